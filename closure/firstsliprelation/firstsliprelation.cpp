#include "firstsliprelation.h"

#include "driftflux.h"

namespace {
const char *const className = "FirstSlipRelation";
}

FirstSlipRelation::FirstSlipRelation()
    : QObject(nullptr)
{
    corvaleDebug() << "FirstSlipRelation::FirstSlipRelation()";
}

FirstSlipRelation::~FirstSlipRelation()
{
    corvaleDebug() << "FirstSlipRelation::~FirstSlipRelation()";
}

double FirstSlipRelation::calculateLiquidVelocity(Data *data, double Usl, double Usg, double alpha)
{
    return DriftFlux::liquidVelocity(className, data, Usl, Usg, alpha);
}

// The mixture moves as a whole and the bubbles rise through it: the slip
// distribution is shown but does not enter, so neither alpha nor the liquid
// velocity changes the result.
double FirstSlipRelation::calculateGasVelocity(Data *data, double, double alpha)
{
    DriftFlux::beginGasVelocity(className, data, alpha);
    const double A = DriftFlux::bubbleVelocityScale(data->surfaceTension(), data->densityLiquid(),
                                                    data->densityGas());
    const double uG = (data->Usg() + data->Usl())
            + std::sqrt(std::sin(data->angle() * 3.14159265 / 180.0f)) * (A * 1.54);
    return DriftFlux::endGasVelocity(uG);
}

double FirstSlipRelation::calculateAlpha(Data *data, double alpha, double Usl, double Usg)
{
    return DriftFlux::residual(className, data, alpha, Usl, Usg, false);
}

QString FirstSlipRelation::pluginName()
{
    corvaleDebug() << "FirstSlipRelation::pluginName()";
    return QStringLiteral("Slip1");
}

bool FirstSlipRelation::isSlipRelationFriction()
{
    corvaleDebug() << "FirstSlipRelation::isSlipRelationFriction()";
    return true;
}
