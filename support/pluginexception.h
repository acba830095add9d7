#ifndef PLUGINEXCEPTION_H
#define PLUGINEXCEPTION_H

#include "corvalesupport_global.h"

#include <QtCore/QString>

// An exception type offered to the host; nothing in the system throws it.
class CORVALESUPPORT_EXPORT PluginException
{
public:
    PluginException();

    virtual QString what() const;
    virtual void setWhat(QString message) noexcept;

private:
    QString message;
};

#endif // PLUGINEXCEPTION_H
