#ifndef CASEFILE_H
#define CASEFILE_H

#include <QtCore/QIODevice>
#include <QtCore/QString>

// A case file opened by name and read as the system delivers it: each read
// is one read(2), which on a pipe or a terminal returns what has arrived
// instead of waiting until the request is filled, and an error ends the read
// that meets it rather than showing as a short read that went well.
class CaseFile : public QIODevice
{
public:
    // The name as CommandText::fromName() gives it, so that a name which is
    // no UTF-8 opens the file it names.
    explicit CaseFile(const QString &fileName);
    ~CaseFile() override;

    // Opens the file for reading: a regular file, a named pipe, a device
    // such as /dev/stdin.  False with the system's reason in errorString(),
    // "no such file" and "is a directory" in words of their own.
    bool open(OpenMode mode = ReadOnly) override;
    void close() override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QString m_fileName;
    int m_descriptor = -1;
};

#endif // CASEFILE_H
