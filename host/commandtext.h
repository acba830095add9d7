#ifndef COMMANDTEXT_H
#define COMMANDTEXT_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

// Text between the system and corvale's messages.  The system names files
// and passes arguments as bytes, mostly UTF-8 but not always; a terminal
// acts on some characters instead of showing them.
class CommandText
{
public:
    // An argument or a file name as the system gives it: UTF-8 decoded, and
    // each byte that is no part of valid UTF-8 kept as a code point of its
    // own, U+DC80 to U+DCFF (halves of a surrogate pair, which no valid
    // UTF-8 decodes to), so that toName() gives back the same bytes.
    static QString fromName(const QByteArray &bytes);
    static QByteArray toName(const QString &name);

    // A text of someone else's, such as Qt's own messages, with every
    // character that would act on a terminal rather than show written as an
    // escape: a control, a format character, a line or paragraph separator
    // as \x1b, \u0085, \u202e or \U0001d173, a byte that fromName() kept as
    // \xff (\xHH is always one byte: that, or an ASCII control), a
    // backslash as two.
    static QString escapedMessage(const QString &text);
    // A name or a value that a message puts between quotes: escaped as
    // above, and each quote, single or double, after a backslash, so that
    // the text cannot end the quotes around it.
    static QString escaped(const QString &text);
    // A name as a message shows it: as it is when escaped() leaves it so and
    // it is not empty, otherwise escaped between single quotes.
    static QString shownName(const QString &name);
    // A cell of a case file between single quotes, escaped as a value (a
    // half of a surrogate pair that the file holds as \udc80), cut after
    // `characters` user-perceived characters (grapheme clusters: a letter
    // with its accents, a flag) and followed by their count when it is
    // longer: '0.05x...'... (60000 characters).
    static QString quoted(const QString &text, qsizetype characters);

    // The system's reason for an error number as a clause of a message:
    // "permission denied".
    static QString reason(int error);
    // A reason in someone else's words as such a clause, its first letter
    // in lower case: "no space left on device".
    static QString clause(const QString &text);
};

#endif // COMMANDTEXT_H
