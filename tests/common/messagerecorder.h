#ifndef MESSAGERECORDER_H
#define MESSAGERECORDER_H

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

// Records every message delivered to Qt's message handler while it lives, so
// a test can compare an operation's messages, type and text, exactly as Qt
// delivers them.  Recorders nest: an inner one takes over and hands the
// handler back when it goes.
class MessageRecorder
{
public:
    struct Message
    {
        QtMsgType type;
        QString text;
        bool operator==(const Message &other) const
        {
            return type == other.type && text == other.text;
        }
    };

    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    QList<Message> messages() const { return m_messages; }
    // The texts of all messages, or of those of one type.
    QStringList texts() const;
    QStringList texts(QtMsgType type) const;
    // The text of the last message, or of the last one of a type; empty
    // when there is none, so that a missing message fails a comparison
    // instead of crashing the test.
    QString last() const;
    QString last(QtMsgType type) const;
    int count(QtMsgType type) const;
    int count() const { return int(m_messages.size()); }
    void clear() { m_messages.clear(); }

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text);

    QList<Message> m_messages;
    MessageRecorder *m_outer;
    QtMessageHandler m_previous;
};

// A build with CORVALE_NO_MESSAGES compiles the system's debug and warning
// messages out, so a test of what they say has nothing to read there.
#ifdef CORVALE_NO_MESSAGES
#define SKIP_WITHOUT_MESSAGES() \
    QSKIP("needs the system's messages, which this build compiles out (CORVALE_NO_MESSAGES)")
#else
#define SKIP_WITHOUT_MESSAGES() \
    do {                        \
    } while (false)
#endif

#endif // MESSAGERECORDER_H
