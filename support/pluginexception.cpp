/*
 * Stores one message text and hands back a copy of it.
 */
#include "pluginexception.h"

PluginException::PluginException()
{
}

QString PluginException::what() const
{
    return message;
}

void PluginException::setWhat(QString message) noexcept
{
    this->message = message;
}
