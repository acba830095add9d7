/*
 * Implements the slip relation interface by forwarding to the stateless DriftFlux helpers, to
 * which it hands className so that the shared messages name this plug-in.
 */
#include "thirdsliprelation.h"

#include "driftflux.h"

namespace {
const char *const className = "ThirdSlipRelation";
}

ThirdSlipRelation::ThirdSlipRelation()
    : QObject(nullptr)
{
    corvaleDebug() << "ThirdSlipRelation::ThirdSlipRelation()";
}

ThirdSlipRelation::~ThirdSlipRelation()
{
    corvaleDebug() << "ThirdSlipRelation::~ThirdSlipRelation()";
}

double ThirdSlipRelation::calculateLiquidVelocity(Data *data, double Usl, double Usg, double alpha)
{
    return DriftFlux::liquidVelocity(className, data, Usl, Usg, alpha);
}

// The drift-flux law itself: at a root of the residual, with the liquid
// velocity it gives there, this is the in-situ gas velocity Usg / alpha.
double ThirdSlipRelation::calculateGasVelocity(Data *data, double liquidVelocity, double alpha)
{
    // alpha must stay below C0, the divisor being C0 - alpha: at 90 degrees and alpha 0.5, sD is
    // 0.5 / (1 - 0.5) = 1.
    const double sD = DriftFlux::beginGasVelocity(className, data, alpha);
    const double URel = DriftFlux::relativeVelocityRisingBubbles(
            className, alpha, data->surfaceTension(), data->densityLiquid(), data->densityGas(),
            data->angle());
    corvaleDebug() << "URel=" << URel;
    return DriftFlux::endGasVelocity(sD * (URel + liquidVelocity));
}

double ThirdSlipRelation::calculateAlpha(Data *data, double alpha, double Usl, double Usg)
{
    // Gives the residual at the alpha passed in, not a gas fraction; the caller has to search for
    // its root. The final true only adds C0 to the debug message.
    return DriftFlux::residual(className, data, alpha, Usl, Usg, true);
}

QString ThirdSlipRelation::pluginName()
{
    corvaleDebug() << "ThirdSlipRelation::pluginName()";
    return QStringLiteral("Malnes");
}

bool ThirdSlipRelation::isSlipRelationFriction()
{
    corvaleDebug() << "ThirdSlipRelation::isSlipRelationFriction()";
    return true;
}
