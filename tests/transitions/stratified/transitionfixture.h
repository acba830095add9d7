#ifndef TRANSITIONFIXTURE_H
#define TRANSITIONFIXTURE_H

#include "data.h"
#include "frictionfunctions.h"
#include "modeldouble.h"
#include "pluginloading.h"
#include "regimetransitioninterface.h"

#include <QtCore/QObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <initializer_list>

// The transition of a plug-in library, reached as the host reaches it.
inline RegimeTransitionInterface *loadTransition(const char *library)
{
    return qobject_cast<RegimeTransitionInterface *>(
            PluginLoading::instance(QString::fromLatin1(library)));
}

// Deletes the plug-in objects of the given libraries, as a host does before
// it exits.  Qt 6 deletes an object still alive when it unloads the library
// at exit, after its logging category is gone, and the destructor's message
// would then reach a destroyed category.
inline void deletePluginObjects(std::initializer_list<const char *> libraries)
{
    for (const char *library : libraries)
        delete PluginLoading::instance(QString::fromLatin1(library));
}

// Air over water in a horizontal 10 cm pipe, Usg the swept input.  Usg and
// Usl hold marker values that no bisection produces.
inline Data pipeCase()
{
    Data data;
    data.setDiameter(0.1);
    data.setDensityLiquid(1000);
    data.setDensityGas(1.2);
    data.setViscosityLiquid(1e-3);
    data.setViscosityGas(1.8e-5);
    data.setAngle(0);
    data.setUsg(3.25);
    data.Usl() = 0.125;
    data.setAlpha(0.375);
    return data;
}

// Stand-ins for the three regime models, lent in the host's record.
struct ModelDoubles
{
    ModelDoubles()
        : annular(QStringLiteral("Annular")), stratified(QStringLiteral("Stratified")),
          slug(QStringLiteral("Slug"))
    {
        regimes.annularModel = &annular;
        regimes.reservedModel = nullptr;
        regimes.stratifiedModel = &stratified;
        regimes.slugModel = &slug;
    }

    void setLogging(bool on)
    {
        annular.logs = stratified.logs = slug.logs = on;
    }

    ModelDouble annular;
    ModelDouble stratified;
    ModelDouble slug;
    RegimeFunctions regimes;
};

// The numbers of a message, in order ("AlphaUgKHUg 0.5 8.95   2" gives
// 0.5, 8.95, 2); "nan" and "inf" count as numbers.
inline QList<double> numbersIn(const QString &message)
{
    QList<double> numbers;
    const QStringList words = message.split(QRegularExpression(QStringLiteral("[ =:,]+")),
                                            Qt::SkipEmptyParts);
    for (const QString &word : words) {
        bool ok = false;
        const double value = word.toDouble(&ok);
        if (ok)
            numbers.append(value);
        else if (word == QLatin1String("nan"))
            numbers.append(qQNaN());
        else if (word == QLatin1String("inf"))
            numbers.append(qInf());
    }
    return numbers;
}

#endif // TRANSITIONFIXTURE_H
