#ifndef PLUGINLOADING_H
#define PLUGINLOADING_H

#include <QtCore/QObject>
#include <QtCore/QString>

// The plug-ins as the host reaches them: the real libraries of the build's
// plug-in directory, loaded through QPluginLoader.
namespace PluginLoading {

// Full path of lib<library>.so in the build's plug-in directory.
QString path(const QString &library);

// The library's single plug-in object, or null; on failure the loader's
// error text is written to `error` when given.
QObject *instance(const QString &library, QString *error = nullptr);

} // namespace PluginLoading

#endif // PLUGINLOADING_H
