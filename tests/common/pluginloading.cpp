/*
 * Builds a plug-in library's path and fetches its root object through QPluginLoader.
 */
#include "pluginloading.h"

#include <QtCore/QPluginLoader>

QString PluginLoading::path(const QString &library)
{
    return QStringLiteral(CORVALE_PLUGIN_DIR "/lib") + library + QStringLiteral(".so");
}

QObject *PluginLoading::instance(const QString &library, QString *error)
{
    QPluginLoader loader(path(library));
    QObject *object = loader.instance();
    if (!object && error)
        *error = loader.errorString();
    // The object outlives the local loader, whose destructor does not unload the library.
    return object;
}
