#ifndef CASELINEREADER_H
#define CASELINEREADER_H

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QFileDevice;

// Reads a flow-case file one line at a time from any readable file, a pipe
// or standard input included, through one buffer of fixed size: a line
// longer than maxLength bytes is skipped in buffer-sized pieces without
// being kept, so no input makes the reader grow, and its time goes with the
// size of the input.
class CaseLineReader
{
public:
    // No value line comes near this: nineteen numbers take a few hundred
    // characters, one byte each.
    static const int maxLength = 65536;

    enum Result { Line, TooLong, End };

    explicit CaseLineReader(QFileDevice *device);

    // The next line, without its line feed and a carriage return before it,
    // and without a byte-order mark at the start of the file.  TooLong for a
    // line of more than maxLength bytes, which is skipped; End after the
    // last line or on a read error (see error()).
    Result next(QString *line);

    // The number of the line next() gave last, counting from 1.
    qint64 lineNumber() const { return m_lineNumber; }

    // Why reading stopped before the end of the input; empty if it did not.
    QString error() const;

private:
    // Reads more of the input behind what the buffer holds; false at the
    // end of the input or on an error.
    bool fill();

    QFileDevice *m_device;
    QByteArray m_buffer;
    qsizetype m_begin = 0; // the unread bytes are [m_begin, m_end)
    qsizetype m_end = 0;
    qint64 m_lineNumber = 0;
};

#endif // CASELINEREADER_H
