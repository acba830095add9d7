/*
 * Swaps Qt's message handler for one that appends to the innermost live recorder. Constructor and
 * destructor form a stack through current and m_outer, so recorders must be destroyed in reverse
 * order of construction.
 */
#include "messagerecorder.h"

namespace {
MessageRecorder *current = nullptr;
}

MessageRecorder::MessageRecorder()
    : m_outer(current)
{
    current = this;
    m_previous = qInstallMessageHandler(&MessageRecorder::handler);
}

MessageRecorder::~MessageRecorder()
{
    qInstallMessageHandler(m_previous);
    current = m_outer;
}

void MessageRecorder::handler(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // Nothing is passed on to the earlier handler, so an outer recorder misses these messages.
    if (current)
        current->m_messages.append(Message{type, text});
}

QStringList MessageRecorder::texts() const
{
    QStringList result;
    for (const Message &message : m_messages)
        result.append(message.text);
    return result;
}

QStringList MessageRecorder::texts(QtMsgType type) const
{
    QStringList result;
    for (const Message &message : m_messages) {
        if (message.type == type)
            result.append(message.text);
    }
    return result;
}

QString MessageRecorder::last() const
{
    return m_messages.isEmpty() ? QString() : m_messages.constLast().text;
}

QString MessageRecorder::last(QtMsgType type) const
{
    const QStringList all = texts(type);
    // An empty list asks for index -1, for which value() returns an empty string.
    return all.value(all.size() - 1);
}

int MessageRecorder::count(QtMsgType type) const
{
    return int(texts(type).size());
}
