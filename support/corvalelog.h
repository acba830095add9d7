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
//
// During Qt's own shutdown the default category no longer exists while
// plug-in objects are still being destroyed; their messages are then dropped.

#define CORVALE_MESSAGE(enabled, level) \
    for (const QLoggingCategory *corvaleCategory = QLoggingCategory::defaultCategory(); \
         corvaleCategory && corvaleCategory->enabled(); corvaleCategory = nullptr) \
        QMessageLogger(QT_MESSAGELOG_FILE, QT_MESSAGELOG_LINE, QT_MESSAGELOG_FUNC, \
                       corvaleCategory->categoryName()).level()

#if defined(QT_NO_DEBUG_OUTPUT)
#  define corvaleDebug() QT_NO_QDEBUG_MACRO()
#else
#  define corvaleDebug() CORVALE_MESSAGE(isDebugEnabled, debug)
#endif

#if defined(QT_NO_WARNING_OUTPUT)
#  define corvaleWarning() QT_NO_QDEBUG_MACRO()
#else
#  define corvaleWarning() CORVALE_MESSAGE(isWarningEnabled, warning)
#endif

#endif // CORVALELOG_H
