#include "secondsliprelation.h"

#include "driftflux.h"

namespace {
const char *const className = "SecondSlipRelation";
}

SecondSlipRelation::SecondSlipRelation()
    : QObject(nullptr)
{
    corvaleDebug() << "SecondSlipRelation::SecondSlipRelation()";
}

SecondSlipRelation::~SecondSlipRelation()
{
    corvaleDebug() << "SecondSlipRelation::~SecondSlipRelation()";
}

double SecondSlipRelation::calculateLiquidVelocity(Data *data, double Usl, double Usg, double alpha)
{
    return DriftFlux::liquidVelocity(className, data, Usl, Usg, alpha);
}

// The gas drifts at the Froude velocity of the pipe, sqrt(g D drho / rhoL),
// concentrated into the gas-filled part of the section.  The slip
// distribution is shown only; the liquid velocity argument is not used.
double SecondSlipRelation::calculateGasVelocity(Data *data, double, double alpha)
{
    DriftFlux::beginGasVelocity(className, data, alpha);
    const double uG = data->Usl()
            + std::sqrt(9.81 * data->diameter() * (data->densityLiquid() - data->densityGas())
                        / data->densityLiquid())
                    * (0.35 / (1.0f - alpha));
    return DriftFlux::endGasVelocity(uG);
}

double SecondSlipRelation::calculateAlpha(Data *data, double alpha, double Usl, double Usg)
{
    return DriftFlux::residual(className, data, alpha, Usl, Usg, false);
}

QString SecondSlipRelation::pluginName()
{
    corvaleDebug() << "SecondSlipRelation::pluginName()";
    return QStringLiteral("Slip2");
}

bool SecondSlipRelation::isSlipRelationFriction()
{
    corvaleDebug() << "SecondSlipRelation::isSlipRelationFriction()";
    return true;
}
