#ifndef TRICKLEDEVICE_H
#define TRICKLEDEVICE_H

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>

#include <algorithm>
#include <cstring>

// A device that gives its bytes at most `piece` at a time, as a pipe does,
// and then ends, or fails as a disk that cannot be read.
class TrickleDevice : public QIODevice
{
public:
    TrickleDevice(const QByteArray &bytes, qint64 piece, bool fails)
        : m_bytes(bytes), m_piece(piece), m_fails(fails)
    {
        open(ReadOnly | Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_at == m_bytes.size()) {
            if (!m_fails)
                return 0;
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 size = std::min({maxSize, m_piece, qint64(m_bytes.size()) - m_at});
        std::memcpy(data, m_bytes.constData() + m_at, size_t(size));
        m_at += size;
        return size;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_piece;
    bool m_fails;
    qint64 m_at = 0;
};

#endif // TRICKLEDEVICE_H
