#ifndef TEMPORARYDIR_H
#define TEMPORARYDIR_H

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <filesystem>
#include <system_error>

// A temporary directory that removes what it holds by the bytes of their
// names.  QTemporaryDir removes its entries by names decoded as UTF-8, so a
// name that is not UTF-8 stays behind, and the directory with it.
class TemporaryDir : public QTemporaryDir
{
public:
    ~TemporaryDir()
    {
        std::error_code error;
        std::filesystem::remove_all(QFile::encodeName(path()).toStdString(), error);
    }
    TemporaryDir() = default;
    TemporaryDir(const TemporaryDir &) = delete;
    TemporaryDir &operator=(const TemporaryDir &) = delete;
};

#endif // TEMPORARYDIR_H
