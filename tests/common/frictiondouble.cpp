/*
 * Answers friction factor calls with preset or simple values. The three calculate methods pack
 * their arguments into a list in parameter order and hand it to answer(), which logs if asked,
 * records the call and picks the factor.
 */
#include "frictiondouble.h"

#include <QtCore/QDebug>

#include <cmath>

FrictionDouble::FrictionDouble(Law law)
    : law(law)
{
}

QString FrictionDouble::pluginName()
{
    return QStringLiteral("FrictionDouble");
}

double FrictionDouble::smoothPipe(double reynolds)
{
    // Written as a negation so that NaN also gives 0 instead of reaching pow.
    if (!(reynolds > 0))
        return 0;
    if (reynolds < 2300)
        return 64 / reynolds;
    // The two laws don't meet: at 2300 the factor steps from about 0.028 to 0.046. At 10000 it is
    // 0.316 / 10 = 0.0316.
    return 0.316 * std::pow(reynolds, -0.25);
}

double FrictionDouble::answer(const char *operation, Data *data, const QList<double> &arguments,
                              double fixed, double reynolds)
{
    if (logs)
        qDebug().nospace() << "FrictionDouble::" << operation << "()";
    // The record is kept as a bare pointer, so it shows later changes and must still be alive when
    // a test reads through it.
    calls.append(Call{QString::fromLatin1(operation), data, arguments});
    return law == Fixed ? fixed : smoothPipe(reynolds);
}

double FrictionDouble::calculateLiquidFrictionFactor(Data *data, double reynolds, double hydraulicDiameter)
{
    return answer("calculateLiquidFrictionFactor", data, {reynolds, hydraulicDiameter},
                  liquidFactor, reynolds);
}

double FrictionDouble::calculateGasFrictionFactor(Data *data, double reynolds, double hydraulicDiameter)
{
    return answer("calculateGasFrictionFactor", data, {reynolds, hydraulicDiameter},
                  gasFactor, reynolds);
}

double FrictionDouble::calculateSlugFrictionFactor(Data *data, double alphaSlug, double reynolds,
                                                   double diameter, double velocityLiquidSlug,
                                                   double viscosityLiquid)
{
    return answer("calculateSlugFrictionFactor", data,
                  {alphaSlug, reynolds, diameter, velocityLiquidSlug, viscosityLiquid},
                  slugFactor, reynolds);
}
