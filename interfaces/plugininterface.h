#ifndef PLUGININTERFACE_H
#define PLUGININTERFACE_H

#include <QtCore/QString>

// Base of every plug-in interface: the host shows each model by its name.
class PluginInterface
{
public:
    virtual ~PluginInterface() {}
    virtual QString pluginName() = 0;
};

#endif // PLUGININTERFACE_H
