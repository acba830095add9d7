/*
 * Computes the line between dispersed and slug flow in closed form: three times the gas velocity,
 * corrected by a bubble velocity scaled with the sine of the pipe angle. determineRegime places a
 * point by comparing its liquid velocity with that line, and the border flags name the same two
 * regimes.
 */
#include "radovocichmoissis.h"

#include "corvalelog.h"
#include "data.h"

#include <cmath>

RadovocichMoissis::RadovocichMoissis()
    : QObject(nullptr)
{
    corvaleDebug() << "RadovocichMoissis::RadovocichMoissis()";
}

RadovocichMoissis::~RadovocichMoissis()
{
    corvaleDebug() << "RadovocichMoissis::~RadovocichMoissis()";
}

// Nothing is iterated, so the friction laws, regime models and tolerance go unused.
double RadovocichMoissis::calculateRegimeTransition(Data *data, FrictionFunctions *,
                                                    RegimeFunctions *, double, double usg)
{
    corvaleDebug() << "RadovocichMoissis::calculateRegimeTransition()";
    const double densityLiquid = data->densityLiquid();
    // Velocity scale of a rising bubble, (g sigma drho / rhoL^2)^(1/4).
    const double k = std::pow((densityLiquid - data->densityGas()) * 9.81
                              * data->surfaceTension() / (densityLiquid * densityLiquid), 0.25);
    const double s = std::sin(data->angle() * 3.14159265 / 180.0);
    // Reduces to 3 usg - 1.1475 s k: positive angles lower the line, negative ones raise it. At 90
    // degrees with densities 1000 and 1.2 and surface tension 0.072, k is about 0.163; usg 0.1
    // then gives 0.113, while usg 0.05 gives -0.037 and is returned as 0.001.
    const double usl = usg * 0.75f * 4.0f + s * (k * 1.53 * -0.75f);
    // Downward flow can push the line below zero; keep it just above.
    if (usl < 0)
        return 0.001;
    return usl;
}

int RadovocichMoissis::determineRegime(Data *data, FrictionFunctions *friction,
                                       RegimeFunctions *regimes, double tolerance, double usg,
                                       double usl)
{
    // A point exactly on the line counts as dispersed, and so does every point when the line is
    // NaN, as for a gas denser than the liquid.
    if (calculateRegimeTransition(data, friction, regimes, tolerance, usg) > usl)
        return SLUG;
    return DISPERSED;
}

QString RadovocichMoissis::pluginName()
{
    corvaleDebug() << "RadovocichMoissis::pluginName()";
    // In a Qt menu or button text the ampersand makes the next letter the keyboard mnemonic.
    return QStringLiteral("&Radovicich Moissis (vertical only)");
}

QString RadovocichMoissis::transitionDescription()
{
    corvaleDebug() << "RadovocichMoissis::transitionDescription()";
    return QStringLiteral("Dispersed - Slug");
}

QString RadovocichMoissis::longDescription()
{
    return QStringLiteral(
        "Simular to Taitel Dukler for high liquid velocities but with correlations for pipe angle. \n\n"
        "Taitel, Y., Bornea, D. and Dukler, A. E. (1980) Modelling flow pattern transitions for "
        "steady upward gas-liquid flow in vertical tubes. AIChE Journal 26, 345-354.\n"
        "Radovcich, N. A. and Moissis, R. The transition from two phase bubble flow to slug flow. "
        "Report 7-7673-22, Department of Mechanical Engineering, Massachusetts Institute of "
        "Technology (Cambridge, Massachusetts, 1962).");
}

QString RadovocichMoissis::shortDescription()
{
    return QStringLiteral(
        "Simular to Taitel Dukler for high liquid velocities but with correlations for pipe angle");
}

// The four flags must agree with the regimes determineRegime can return.
bool RadovocichMoissis::bordersAnnular()
{
    return false;
}

bool RadovocichMoissis::bordersStratified()
{
    return false;
}

bool RadovocichMoissis::bordersDispersed()
{
    return true;
}

bool RadovocichMoissis::bordersSlug()
{
    return true;
}
