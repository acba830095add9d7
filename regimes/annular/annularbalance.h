#ifndef ANNULARBALANCE_H
#define ANNULARBALANCE_H

#include "annulargeometry.h"
#include "calculateregimeshared.h"
#include "corvalelog.h"
#include "data.h"
#include "frictionfunctions.h"
#include "interfacefrictioninterface.h"
#include "wallfrictioninterface.h"

#include <cmath>

// The momentum balances of film and gas core in annular flow, header-only so
// that the residual can be evaluated on its own; RegimeModelAnnular's static
// members are these functions.
namespace AnnularBalance {

// Wall shear on the film, interface shear and the weight of liquid and gas
// along the pipe, per unit pipe volume and for a phase fraction of 1.
inline void terms(Data *data, FrictionFunctions *friction, double Usl, double Usg, double alpha,
                  double *frictionWall, double *frictionInterface, double *frictionGravityLiquid,
                  double *frictionGravityGas)
{
    corvaleDebug() << "RegimeModelAnnular::frictionAnnular()";
    const double D = data->diameter();
    const double A = data->area();
    const double Ul = Usl / (1.0f - alpha);
    const double Ug = Usg / alpha;

    double SL, Si, delta;
    AnnularGeometry::geometry("RegimeModelAnnular", alpha, D, &SL, &Si, &delta);
    const double DhL = CalculateRegimeShared::hydraulicDiameter(1.0f - alpha, A, SL);
    // The core is a full circle: its hydraulic diameter is its diameter.
    const double Dg = -2.0f * delta + D;
    corvaleDebug() << data << "Ul=" << Ul;
    const double ReL = CalculateRegimeShared::reynolds(data->densityLiquid(), DhL, Ul,
                                                       data->viscosityLiquid());
    const double ReG = CalculateRegimeShared::reynolds(data->densityGas(), Dg, Ug,
                                                       data->viscosityGas());
    corvaleDebug() << "reynoldsLiquid=" << ReL;
    corvaleDebug() << data;
    corvaleDebug() << "thicknessFilm=" << delta << "hdiameterGas" << Dg;

    const double fL = friction->wallFrictionLiquid->calculateLiquidFrictionFactor(data, ReL, DhL);
    const double fG = friction->wallFrictionGas->calculateGasFrictionFactor(data, ReG, Dg);
    const double fI = friction->interfaceFriction->calculateFrictionFactor(data, alpha, ReG, Dg,
                                                                            delta, fG);

    const double Uslip = Ug - Ul;
    corvaleDebug() << "data->densityLiquid()=" << data->densityLiquid()
                   << ", frictionFactorWallLiquid=" << fL;
    corvaleDebug() << "Ul=" << Ul << ", surfaceLiquid=" << SL << ", data->area()=" << A;
    corvaleDebug() << "frictionFactorInterface=" << fI << ", fabs(Ug-Ul)=" << std::fabs(Uslip);
    corvaleDebug() << "surfaceInterface=" << Si;
    corvaleDebug() << "(1/2)*data->densityLiquid()*frictionFactorWallLiquid*Ul*Ul*surfaceLiquid/(4*data->area())="
                   << 0.5f * data->densityLiquid() * fL * Ul * Ul * SL / (4.0f * A);

    // The interface shear carries the liquid density, like the wall shear.
    *frictionWall = 0.5f * data->densityLiquid() * fL * std::fabs(Ul) * Ul * SL / (4.0f * A);
    *frictionInterface = 0.5f * data->densityLiquid() * fI * std::fabs(Uslip) * Uslip * Si
            / (4.0f * A);
    const double theta = data->angle() * 3.14159265 / 180.0f;
    *frictionGravityLiquid = std::sin(theta) * 9.81 * data->densityLiquid();
    *frictionGravityGas = std::sin(theta) * 9.81 * data->densityGas();
    corvaleDebug() << "returning = frictionWall =" << *frictionWall << ", frictionInterface ="
                   << *frictionInterface;
    corvaleDebug() << "\t\tfrictionGravityLiquid =" << *frictionGravityLiquid
                   << ", frictionGravityGas =" << *frictionGravityGas;
}

// Residual in the gas-core diameter x; params holds {Usl, Usg}.
inline double residual(Data *data, FrictionFunctions *friction, double x, double *params,
                       int nParams)
{
    corvaleDebug() << "RegimeModelAnnular::diameterGasAnnular";
    if (nParams != 2) {
        corvaleDebug() << "incorrect number of arguments passed, bailing out!";
        return -1.0;
    }

    const double ratio = x / data->diameter();
    const double alpha = ratio * ratio;
    const double HL = 1.0f - alpha;
    double frictionWall, frictionInterface, frictionGravityLiquid, frictionGravityGas;
    terms(data, friction, params[0], params[1], alpha, &frictionWall, &frictionInterface,
          &frictionGravityLiquid, &frictionGravityGas);
    corvaleDebug() << "frictionWall =" << frictionWall << ", frictionInterface =" << frictionInterface
                   << ", alpha=" << alpha;
    corvaleDebug() << "(frictionGravityLiquid-frictionGravityGas) =" << frictionGravityLiquid << "-"
                   << frictionGravityGas;

    // Film balance per film cross-section minus core balance per core
    // cross-section: the pressure gradient drops out.
    const double r = -frictionWall / HL + (1 / HL + 1 / alpha) * frictionInterface
            + (frictionGravityLiquid - frictionGravityGas);
    corvaleDebug() << "returning =" << r;
    return r;
}

} // namespace AnnularBalance

#endif // ANNULARBALANCE_H
