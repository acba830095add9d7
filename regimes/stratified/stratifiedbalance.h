#ifndef STRATIFIEDBALANCE_H
#define STRATIFIEDBALANCE_H

#include "calculateregimeshared.h"
#include "corvalelog.h"
#include "data.h"
#include "frictionfunctions.h"
#include "interfacefrictioninterface.h"
#include "stratifiedgeometry.h"
#include "wallfrictioninterface.h"

#include <cmath>

// The two-fluid momentum balance of stratified flow, header-only so that the
// residual can be evaluated on its own; RegimeModelStratified's static members
// are these functions.
namespace StratifiedBalance {

// Wall, interface and gravity terms of the two layers at the gas fraction
// alpha, as forces per unit pipe volume.
inline void terms(Data *data, FrictionFunctions *friction, double alpha, double *frictionLiquid,
                  double *frictionGas, double *frictionInterface, double *frictionGravityLiquid,
                  double *frictionGravityGas)
{
    corvaleDebug() << "RegimeModelStratified::frictionStratified()";
    const double pi = 3.14159265;
    const double g = 9.81;

    const double delta = StratifiedGeometry::interfaceAngle("RegimeModelStratified", alpha);
    const double Ug = data->Usg() / alpha;
    const double Ul = data->Usl() / (1 - alpha);

    double SL, SG, Si;
    StratifiedGeometry::perimeters("RegimeModelStratified", data, delta, &SL, &SG, &Si);

    const double A = data->area();
    // The gas is bounded by its wall arc and by the interface.
    const double DhL = CalculateRegimeShared::hydraulicDiameter(1 - alpha, A, SL);
    const double DhG = CalculateRegimeShared::hydraulicDiameter(alpha, A, SG + Si);
    const double ReL = CalculateRegimeShared::reynolds(data->densityLiquid(), DhL, Ul,
                                                       data->viscosityLiquid());
    const double ReG = CalculateRegimeShared::reynolds(data->densityGas(), DhG, Ug,
                                                       data->viscosityGas());

    const double fwL = friction->wallFrictionLiquid->calculateLiquidFrictionFactor(data, ReL, DhL);
    const double fwG = friction->wallFrictionGas->calculateGasFrictionFactor(data, ReG, DhG);
    const double fi = friction->interfaceFriction->calculateFrictionFactor(data, alpha, ReG, DhG,
                                                                            0.0, fwG);

    // Darcy factors: shear f * rho * u|u| / 8 times perimeter, per unit of
    // pipe cross-section.
    const double A8 = A * 8.0f;
    const double Uslip = Ug - Ul;
    *frictionLiquid = Ul * (fwL * data->densityLiquid() * std::fabs(Ul)) * SL / A8;
    *frictionGas = Ug * (fwG * data->densityGas() * std::fabs(Ug)) * SG / A8;
    *frictionInterface = Uslip * (fi * data->densityGas() * std::fabs(Uslip)) * Si / A8;

    const double sinAngle = std::sin(data->angle() * pi / 180.0f);
    *frictionGravityLiquid = sinAngle * (1 - alpha) * data->densityLiquid() * g;
    *frictionGravityGas = sinAngle * alpha * data->densityGas() * g;
}

// The residual whose root is the stratified gas fraction; takes no
// parameters.
inline double residual(Data *data, FrictionFunctions *friction, double alpha, double *, int nParams)
{
    corvaleDebug() << "RegimeModelStratified::staticAlphaStratified()";
    if (nParams != 0) {
        corvaleDebug() << "incorrect number of arguments passed, bailing out!";
        return -1.0;
    }

    double frictionLiquid, frictionGas, frictionInterface, frictionGravityLiquid, frictionGravityGas;
    terms(data, friction, alpha, &frictionLiquid, &frictionGas, &frictionInterface,
          &frictionGravityLiquid, &frictionGravityGas);
    corvaleDebug() << "FRICTIONFU" << "frictionLiquid" << frictionLiquid << "frictionGas" << frictionGas
                   << "frictionInterface" << frictionInterface;
    corvaleDebug() << "frictionGravityLiquid" << frictionGravityLiquid << "frictionGravityGas"
                   << frictionGravityGas;

    // alpha * (1 - alpha) times the difference of the gas and liquid layer
    // balances, each per its own cross-section: positive while the gas layer
    // is too thin.
    return (1 - alpha) * frictionGas + frictionInterface - alpha * frictionLiquid
            + (1 - alpha) * frictionGravityGas - alpha * frictionGravityLiquid;
}

} // namespace StratifiedBalance

#endif // STRATIFIEDBALANCE_H
