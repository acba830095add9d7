#ifndef CORVALELOG_H
#define CORVALELOG_H

#include <QtCore/QDebug>
#include <QtCore/QLoggingCategory>

// Every message of the system goes through Qt's default logging category, so
// a host sees exactly what qDebug()/qWarning() would deliver.  Unlike the bare
// qDebug() stream, these macros test the category first and build nothing when
// it is disabled (for example under the rule "default.debug=false"): a regime
// map writes hundreds of thousands of messages, and formatting them for a
// handler that drops them would dominate its cost.

namespace Corvale {
inline const QLoggingCategory &defaultLog()
{
    return *QLoggingCategory::defaultCategory();
}
}

#define corvaleDebug() qCDebug(Corvale::defaultLog)
#define corvaleWarning() qCWarning(Corvale::defaultLog)

#endif // CORVALELOG_H
