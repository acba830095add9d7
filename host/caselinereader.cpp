#include "caselinereader.h"

#include <QtCore/QIODevice>

#include <cstring>

namespace {

// Bytes asked of one read.
const qsizetype rawSize = 65536;

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

} // namespace

// The buffer holds the longest line, at two UTF-16 units a character, and
// what one read decodes to behind it.
CaseLineReader::CaseLineReader(QIODevice *device)
    : m_device(device),
      m_raw(rawSize, Qt::Uninitialized),
      m_buffer(2 * (maxLength + 1) + 2 * rawSize, Qt::Uninitialized)
{
}

qint64 CaseLineReader::read(char *data, qint64 size)
{
    const qint64 count = m_device->read(data, size);
    if (count < 0)
        m_error = m_device->errorString();
    else if (count == 0)
        m_atEnd = true;
    return count;
}

bool CaseLineReader::startDecoding()
{
    m_decoding = true;
    static const char *const marks[] = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"};
    static const QStringConverter::Encoding encodings[] = {
        QStringConverter::Utf8, QStringConverter::Utf16LE, QStringConverter::Utf16BE};
    char prefix[3];
    qsizetype size = 0;
    int mark = -1;
    // One byte at a time while the bytes so far may begin a mark, so that a
    // pipe delivering a short first line is not waited on for more.
    for (bool mayBeMark = true; mayBeMark;) {
        if (read(prefix + size, 1) <= 0)
            break;
        ++size;
        mayBeMark = false;
        for (int m = 0; m < 3; ++m) {
            const qsizetype length = qsizetype(std::strlen(marks[m]));
            if (std::memcmp(prefix, marks[m], size_t(size)) != 0)
                continue;
            if (size == length)
                mark = m;
            else
                mayBeMark = true;
        }
    }
    if (!m_error.isEmpty())
        return false;
    // A mark is kept out of the text; a second one would be a character.
    m_decoder = Decoder(encodings[mark < 0 ? 0 : mark], QStringConverter::Flag::ConvertInitialBom);
    const qsizetype skipped = mark < 0 ? 0 : qsizetype(std::strlen(marks[mark]));
    QChar *end = m_decoder.appendToBuffer(m_buffer.data() + m_end,
                                          QByteArrayView(prefix + skipped, size - skipped));
    m_end = end - m_buffer.constData();
    return true;
}

bool CaseLineReader::fill()
{
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.constData() + m_begin,
                     size_t(m_end - m_begin) * sizeof(QChar));
        m_end -= m_begin;
        m_begin = 0;
    }
    if (!m_error.isEmpty())
        return false;
    if (!m_decoding)
        return startDecoding();
    if (m_atEnd)
        return false;
    qsizetype size = rawSize;
    while (size > 1 && m_decoder.requiredSpace(size) > m_buffer.size() - m_end)
        size /= 2;
    const qint64 count = read(m_raw.data(), size);
    if (count < 0)
        return false;
    if (count == 0) {
        // The input ends inside a character: one replacement character, as
        // the decoder gives for any bytes it cannot take.
        if (!m_decoder.pending())
            return false;
        m_buffer[m_end++] = QChar::ReplacementCharacter;
        return true;
    }
    QChar *end = m_decoder.appendToBuffer(m_buffer.data() + m_end,
                                          QByteArrayView(m_raw.constData(), count));
    m_end = end - m_buffer.constData();
    return true;
}

qsizetype CaseLineReader::findLineEnd(qsizetype from, qsizetype *characters,
                                      bool *afterHighSurrogate) const
{
    const QChar *text = m_buffer.constData() + m_begin;
    const qsizetype size = m_end - m_begin;
    for (qsizetype i = from; i < size; ++i) {
        const QChar c = text[i];
        if (isLineEnd(c))
            return i;
        // The second half of a surrogate pair is no character of its own.
        if (!(c.isLowSurrogate() && *afterHighSurrogate))
            ++*characters;
        *afterHighSurrogate = c.isHighSurrogate();
    }
    return -1;
}

CaseLineReader::Result CaseLineReader::next(QString *line)
{
    qsizetype scanned = 0;
    qsizetype characters = 0;
    bool afterHighSurrogate = false;
    qsizetype end = -1;
    for (;;) {
        if (m_afterCarriageReturn && m_begin < m_end) {
            m_afterCarriageReturn = false;
            if (m_buffer.at(m_begin) == QLatin1Char('\n'))
                ++m_begin;
        }
        end = findLineEnd(scanned, &characters, &afterHighSurrogate);
        scanned = m_end - m_begin;
        if (end >= 0 || characters > maxLength)
            break;
        if (!fill()) {
            if (!m_error.isEmpty() || m_begin == m_end)
                return End;
            break; // the last line, without a line end
        }
    }

    if (characters > maxLength) {
        // Skip to the line's end, a buffer at a time.
        while (end < 0) {
            m_begin = m_end;
            if (!fill()) {
                if (!m_error.isEmpty())
                    return End;
                ++m_lineNumber;
                return TooLong;
            }
            end = findLineEnd(0, &characters, &afterHighSurrogate);
        }
    }
    ++m_lineNumber;
    const qsizetype size = end < 0 ? m_end - m_begin : end;
    if (characters <= maxLength)
        *line = QString(m_buffer.constData() + m_begin, size);
    if (end >= 0)
        m_afterCarriageReturn = m_buffer.at(m_begin + end) == QLatin1Char('\r');
    m_begin = end < 0 ? m_end : m_begin + end + 1;
    return characters <= maxLength ? Line : TooLong;
}
