#ifndef UTF16TEXT_H
#define UTF16TEXT_H

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringEncoder>

// The text as a UTF-16 file in the given byte order holds it: its byte-order
// mark, then the text.
inline QByteArray utf16Text(QStringConverter::Encoding encoding, const QString &text)
{
    QStringEncoder encoder(encoding);
    return (encoding == QStringConverter::Utf16LE ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF"))
         + QByteArray(encoder.encode(text));
}

#endif // UTF16TEXT_H
