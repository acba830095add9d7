#ifndef PLUGINCOPIES_H
#define PLUGINCOPIES_H

#include "pluginset.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// A new directory of that name, which may be relative or not UTF-8, with a
// copy of each of the build's libraries; an empty file for the library
// `empty`, none for `missing`.  False when any of it fails.
inline bool copyLibraries(const QByteArray &directory, const QString &empty = QString(),
                          const QString &missing = QString())
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::create_directory(directory.toStdString(), error))
        return false;
    for (const QString &library : PluginSet::libraries()) {
        if (library == missing)
            continue;
        const std::string target = (directory + "/lib" + library.toLatin1() + ".so").toStdString();
        if (library == empty) {
            if (!std::ofstream(target))
                return false;
            continue;
        }
        const std::string source =
                QFile::encodeName(PluginSet::fileName(QStringLiteral(CORVALE_PLUGIN_DIR), library)).toStdString();
        if (!fs::copy_file(source, target, error))
            return false;
    }
    return true;
}

#endif // PLUGINCOPIES_H
