#include "caselinereader.h"

#include <QtCore/QFileDevice>

#include <cstring>

// Two longest lines with their line ends fit, so a whole line is always
// found in one piece once the unread rest has moved to the front.
CaseLineReader::CaseLineReader(QFileDevice *device)
    : m_device(device), m_buffer(2 * (maxLength + 2), Qt::Uninitialized)
{
}

bool CaseLineReader::fill()
{
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_begin, size_t(m_end - m_begin));
        m_end -= m_begin;
        m_begin = 0;
    }
    const qint64 read = m_device->read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (read <= 0)
        return false;
    m_end += read;
    return true;
}

CaseLineReader::Result CaseLineReader::next(QString *line)
{
    const char *feed = nullptr;
    qsizetype searched = m_begin;
    for (;;) {
        feed = static_cast<const char *>(
                std::memchr(m_buffer.constData() + searched, '\n', size_t(m_end - searched)));
        // A line feed found, or more than the longest line and its line
        // end unread without one: the line is known to be too long.
        if (feed || m_end - m_begin > maxLength + 1)
            break;
        searched = m_end - m_begin;
        if (!fill()) {
            if (m_begin == m_end)
                return End;
            break; // the last line, without a line feed
        }
    }

    ++m_lineNumber;
    const char *begin = m_buffer.constData() + m_begin;
    qsizetype size = (feed ? feed : m_buffer.constData() + m_end) - begin;
    if (size > 0 && begin[size - 1] == '\r')
        --size;
    if (size > maxLength) {
        // Skip to the line's end, a buffer at a time.
        while (!feed) {
            m_begin = m_end;
            if (!fill())
                return TooLong;
            feed = static_cast<const char *>(
                    std::memchr(m_buffer.constData(), '\n', size_t(m_end)));
        }
        m_begin = feed + 1 - m_buffer.constData();
        return TooLong;
    }
    QByteArrayView bytes(begin, size);
    if (m_lineNumber == 1 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    *line = QString::fromUtf8(bytes);
    m_begin = feed ? feed + 1 - m_buffer.constData() : m_end;
    return Line;
}

QString CaseLineReader::error() const
{
    return m_device->error() == QFileDevice::NoError ? QString() : m_device->errorString();
}
