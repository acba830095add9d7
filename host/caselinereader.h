#ifndef CASELINEREADER_H
#define CASELINEREADER_H

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringDecoder>

class QIODevice;

// Reads a flow-case file one line at a time from any readable device, a pipe
// or standard input included, through buffers of fixed size: a line longer
// than maxLength characters is skipped in buffer-sized pieces without being
// kept, so no input makes the reader grow, and its time goes with the size
// of the input.
//
// The text is UTF-8, or UTF-16 in either byte order when the file starts
// with that byte-order mark; a UTF-8 mark is dropped as well.  A line ends
// with a line feed, a carriage return and a line feed, or a carriage return
// alone, as a file from any system ends its lines.
class CaseLineReader
{
public:
    // No value line comes near this: nineteen numbers take a few hundred
    // characters.  Characters are Unicode code points, whatever the encoding.
    static const int maxLength = 65536;

    enum Result { Line, TooLong, End };

    explicit CaseLineReader(QIODevice *device);

    // The next line, without its line end.  TooLong for a line of more than
    // maxLength characters, which is skipped; End after the last line or on
    // a read error (see error()).  A line whose reading ended in an error is
    // not given at all: what arrived of it is not what the file holds.
    Result next(QString *line);

    // The number of the line next() gave last, counting from 1.
    qint64 lineNumber() const { return m_lineNumber; }

    // Why reading stopped before the end of the input; empty if it did not.
    QString error() const { return m_error; }

private:
    // The decoder, with what QStringDecoder keeps to itself: whether the
    // input so far ends inside a character.
    class Decoder : public QStringDecoder
    {
    public:
        using QStringDecoder::QStringDecoder;
        bool pending() const { return state.remainingChars != 0; }
    };

    // Decodes what one read of the device gives behind the unread text,
    // after moving that to the front; false at the end of the input or on
    // an error, when nothing more will come.
    bool fill();
    // Reads the byte-order mark, or as few bytes as show there is none, and
    // chooses the decoder.
    bool startDecoding();
    qint64 read(char *data, qint64 size);
    // The offset from m_begin of the first line end at or after `from`, or
    // -1; counts the characters it passes in `characters`.
    qsizetype findLineEnd(qsizetype from, qsizetype *characters, bool *afterHighSurrogate) const;

    QIODevice *m_device;
    Decoder m_decoder;
    bool m_decoding = false;
    bool m_atEnd = false;
    QByteArray m_raw;
    QString m_buffer;
    qsizetype m_begin = 0; // the unread text is [m_begin, m_end)
    qsizetype m_end = 0;
    // The last line ended with a carriage return: a line feed first in what
    // follows belongs to it.
    bool m_afterCarriageReturn = false;
    qint64 m_lineNumber = 0;
    QString m_error;
};

#endif // CASELINEREADER_H
