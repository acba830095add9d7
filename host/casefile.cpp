/*
 * Wraps one POSIX descriptor as a sequential, read-only QIODevice. open() obtains the descriptor
 * and rejects directories, readData() fetches bytes through it, and close() gives it back. A
 * negative m_descriptor means that none is held.
 */
#include "casefile.h"

#include "commandtext.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CaseFile::CaseFile(const QString &fileName)
    : m_fileName(fileName)
{
}

CaseFile::~CaseFile()
{
    close();
}

bool CaseFile::open(OpenMode mode)
{
    // Unbuffered is masked out, so ReadOnly passes with or without it, while a write or Text flag
    // is refused.
    if (isOpen() || (mode & ~Unbuffered) != ReadOnly) {
        setErrorString(QStringLiteral("can only be opened once, for reading"));
        return false;
    }
    int descriptor;
    do {
        descriptor = ::open(CommandText::toName(m_fileName).constData(), O_RDONLY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        setErrorString(errno == ENOENT ? QStringLiteral("no such file") : CommandText::reason(errno));
        return false;
    }
    // Linux opens a directory for reading; only its reads fail.
    struct stat status;
    const bool known = fstat(descriptor, &status) == 0;
    // Saved now because ::close() below may overwrite errno.
    const int error = errno;
    if (!known || S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        setErrorString(known ? QStringLiteral("is a directory") : CommandText::reason(error));
        return false;
    }
    m_descriptor = descriptor;
    // Unbuffered: QIODevice hands every read straight to readData().
    return QIODevice::open(ReadOnly | Unbuffered);
}

void CaseFile::close()
{
    // Lets the destructor run after an explicit close without closing the descriptor twice.
    if (m_descriptor < 0)
        return;
    QIODevice::close();
    ::close(m_descriptor);
    m_descriptor = -1;
}

qint64 CaseFile::readData(char *data, qint64 maxSize)
{
    ssize_t count;
    // A signal that interrupts the read before data arrives causes a retry, not an error.
    do {
        count = ::read(m_descriptor, data, size_t(maxSize));
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
        return -1;
    }
    // Zero means the end of the input.
    return count;
}

qint64 CaseFile::writeData(const char *, qint64)
{
    return -1;
}
