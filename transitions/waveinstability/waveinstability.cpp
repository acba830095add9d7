/*
 * Finds the stratified-slug boundary by bisecting the liquid velocity until the gas over the layer
 * moves as fast as a wave-stability limit allows. Each step stores usg in the record, obtains the
 * stratified gas fraction and passes it to limitGasVelocity(), which returns the limit and the
 * actual gas velocity for comparison. The step keeps its last values for the closing log line, and
 * the record is left holding the data of the last trial.
 */
#include "waveinstability.h"

#include "calculateregimeinterface.h"
#include "corvalelog.h"
#include "data.h"
#include "liquidvelocitybisection.h"
#include "stratifiedgeometry.h"

#include <cmath>
#include <limits>

namespace {

// One step: store usg and the stratified gas fraction in the record, then
// the layer is stable, and the boundary lies higher, while UgKH > Ug.
class WaveInstabilityStep : public LiquidVelocityBisection
{
public:
    WaveInstabilityStep(WaveInstability *transition, FrictionFunctions *friction,
                        RegimeFunctions *regimes, double tolerance, double usg)
        : transition(transition), friction(friction), regimes(regimes),
          tolerance(tolerance), usg(usg)
    {
    }

    bool raisesLowerBound(Data *data, double) override
    {
        // Stored afresh before the model runs, because calculateRegimeTransition() does not put
        // usg in the record itself.
        data->setVariable(usg);
        alpha = regimes->stratifiedModel->calculateAlpha(data, friction, tolerance);
        // After the search this alpha belongs to the last midpoint, not to the returned middle of
        // the bracket.
        data->setAlpha(alpha);
        transition->limitGasVelocity(data, usg, alpha, data->angle(), &UgKH, &Ug);
        corvaleDebug() << "AlphaUgKHUg" << alpha << UgKH << " " << Ug;
        // A NaN limit compares false, so the layer counts as unstable and the upper bound falls;
        // if that happens at every step the result shrinks towards 0.
        return UgKH > Ug;
    }

    WaveInstability *transition;
    FrictionFunctions *friction;
    RegimeFunctions *regimes;
    double tolerance;
    double usg;
    double alpha = std::numeric_limits<double>::quiet_NaN();
    double UgKH = std::numeric_limits<double>::quiet_NaN();
    double Ug = std::numeric_limits<double>::quiet_NaN();
};

} // namespace

WaveInstability::WaveInstability()
    : QObject(nullptr)
{
    corvaleDebug() << "WaveInstability::WaveInstability()";
}

WaveInstability::~WaveInstability()
{
    corvaleDebug() << "WaveInstability::~WaveInstability()";
}

double WaveInstability::calculateRegimeTransition(Data *data, FrictionFunctions *friction,
                                                  RegimeFunctions *regimes, double tolerance,
                                                  double usg)
{
    corvaleDebug() << "WaveInstability::calculateRegimeTransition()";
    WaveInstabilityStep step(this, friction, regimes, tolerance, usg);
    const double result = step.run(data, tolerance, usg, LiquidVelocityBisection::BracketMiddle);
    // These members are still NaN if the bracket was within the tolerance from the start and no
    // step ran.
    corvaleDebug() << "asdf2k3a alpha=" << step.alpha << " UgKH=" << step.UgKH << " Ug" << step.Ug
                   << " Usg=" << usg << " Usl=" << step.midpoint;
    return result;
}

int WaveInstability::determineRegime(Data *data, FrictionFunctions *friction,
                                     RegimeFunctions *regimes, double tolerance, double usg,
                                     double usl)
{
    // Equality counts as slug; usl is the argument, since the record's Usl now holds a trial
    // value.
    return calculateRegimeTransition(data, friction, regimes, tolerance, usg) > usl
            ? STRATIFIED : SLUG;
}

QString WaveInstability::pluginName()
{
    corvaleDebug() << "WaveInstability::pluginName()";
    return QStringLiteral("&Kelvin Helmholz");
}

QString WaveInstability::transitionDescription()
{
    corvaleDebug() << "WaveInstability::transitionDescription()";
    return QStringLiteral("Stratified - Slug");
}

QString WaveInstability::longDescription()
{
    return QString();
}

QString WaveInstability::shortDescription()
{
    return QString();
}

bool WaveInstability::bordersAnnular()
{
    return false;
}

bool WaveInstability::bordersStratified()
{
    return true;
}

bool WaveInstability::bordersDispersed()
{
    return false;
}

bool WaveInstability::bordersSlug()
{
    return true;
}

// Takes usg, alpha and angle as arguments and only diameter and densities from the record. With D
// = 0.1, alpha = 0.5, theta = 90, a horizontal pipe and densities 1000 and 10, v is about 38.1 and
// UgKH about 3.09; usg = 1 gives Ug = 2, so the layer is stable.
void WaveInstability::limitGasVelocity(Data *data, double usg, double alpha, double angle,
                                       double *UgKH, double *Ug)
{
    corvaleDebug() << "WaveInstability::limitGasVelocity()";
    const double D = data->diameter();
    const double rhoL = data->densityLiquid();
    const double rhoG = data->densityGas();
    *Ug = usg / alpha;
    // Gas cross-section, with the pipe area formed as the record forms it.
    const double AG = D * (3.1415 * D) * 0.25f * alpha;
    // Half the angle the layer spans at the pipe centre, in degrees: 90 puts the interface at
    // mid-height.
    const double theta = interfaceAngle(alpha);
    corvaleDebug() << "theta" << theta;
    const double t = theta * 3.14159265 / 180.0f;
    // The pipe angle is in degrees as well, with 0 horizontal. Near 90 the cosine, and with it the
    // limit, goes to almost 0, so hardly any gas flow counts as stable.
    const double b = 3.14159265 * angle / 180.0f;
    // D * sin(t) is the width of the interface; a negative v (downhill
    // beyond the vertical, or gas heavier than liquid) leaves UgKH NaN.
    const double v = std::cos(b) * (rhoL - rhoG) * 9.81 * AG / (rhoG * std::sin(t) * D);
    // Layer depth from the half angle: 60 degrees gives hL = 0.25 * D, so the last factor is 0.75.
    // A deeper layer lowers the limit through that factor.
    const double hL = (1 - std::cos(t)) * D * 0.5;
    *UgKH = std::sqrt(v) * (1 - hL / D);
}

double WaveInstability::interfaceAngle(double alpha)
{
    return StratifiedGeometry::interfaceAngle("WaveInstability", alpha);
}
