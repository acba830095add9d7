#ifndef SLUGUNIT_H
#define SLUGUNIT_H

#include "calculateregimeshared.h"
#include "corvalelog.h"
#include "data.h"
#include "frictionfunctions.h"
#include "interfacefrictioninterface.h"
#include "stratifiedgeometry.h"
#include "wallfrictioninterface.h"

#include <cmath>

// The closed-form pieces of the slug unit: a liquid slug body carrying
// dispersed gas, followed by a bubble zone where an elongated bubble rides
// over a stratified film.  None of them keeps state; RegimeModelSlug chains
// them into one solve, and their messages carry its class name.
namespace SlugUnit {

// Inclination in radians, with the truncated pi used throughout the system.
inline double inclination(const Data *data)
{
    return data->angle() * 3.14159265 / 180.0f;
}

inline double interfaceAngle(double alpha)
{
    return StratifiedGeometry::interfaceAngle("RegimeModelSlug", alpha);
}

inline void geometryStratified(Data *data, double delta, double *SL, double *SG, double *Si)
{
    StratifiedGeometry::perimeters("RegimeModelSlug", data, delta, SL, SG, Si);
}

// Gas fraction of the slug body from the mixture velocity, capped at 0.7,
// the packing limit of dispersed bubbles.
inline double alphaCalc(double usl, double usg)
{
    corvaleDebug() << "RegimeModelSlug::alphaCalc()";
    double aS = 1.0 - std::pow(std::fabs(usl + usg) / 8.66 + 1.0, -1.39);
    if (aS > 0.7)
        aS = 0.7;
    corvaleDebug() << "returning =" << aS;
    return aS;
}

// Translational velocity of the elongated bubble: the larger of two
// drift-flux closures, one with a horizontal drift term and an
// inclination-dependent distribution parameter, one with C0 = 1.2.
inline double bubbleGasVelocity(const Data *data)
{
    corvaleDebug() << "RegimeModelSlug::bubbleGasVelocity()";
    const double s = std::sqrt(9.81 * data->diameter());
    const double Um = data->Usl() + data->Usg();
    const double theta = inclination(data);
    const double sinTheta = std::sin(theta);

    const double c0A = 1.05 + 0.15 * (sinTheta * sinTheta);
    const double vdA = 0.54 * s * std::cos(theta) + 0.35 * s * sinTheta;
    const double VtA = c0A * Um + vdA;

    const double vdB = 0.35 * s * sinTheta;
    const double VtB = 1.2 * Um + vdB;

    return VtA > VtB ? VtA : VtB;
}

// Film and gas velocities of the bubble zone from the liquid and gas mass
// balances in the frame of the bubble moving at Vt.
inline void velocitiesInBubble(double aS, double aB, double ULS, double UGS, double Vt,
                               double *UlB, double *UgB)
{
    corvaleDebug() << "RegimeModelSlug::velocitiesInBubble()";
    *UlB = Vt - (1 - aS) / (1 - aB) * (Vt - ULS);
    *UgB = Vt - aS / aB * (Vt - UGS);
}

// Momentum balance of film and gas layer in the bubble zone at the trial gas
// fraction x; params holds {aS, Vt, ULS, UGS}.  The record carries x while the
// friction objects see it.
inline double voidBubble(Data *data, FrictionFunctions *friction, double x, double *params,
                         int nParams)
{
    corvaleDebug() << "RegimeModelSlug::voidBubble()";
    if (nParams != 4) {
        corvaleDebug() << "incorrect number of arguments passed, bailing out!";
        return -1.0;
    }
    data->setAlpha(x);
    const double aS = params[0];
    const double Vt = params[1];
    const double ULS = params[2];
    const double UGS = params[3];

    const double delta = interfaceAngle(x);
    double SL, SG, Si;
    geometryStratified(data, delta, &SL, &SG, &Si);
    double UlB, UgB;
    velocitiesInBubble(aS, x, ULS, UGS, Vt, &UlB, &UgB);

    const double A = data->area();
    const double DhL = CalculateRegimeShared::hydraulicDiameter(1.0 - x, A, SL);
    const double DhG = CalculateRegimeShared::hydraulicDiameter(x, A, SG + Si);
    const double rhoL = data->densityLiquid();
    const double rhoG = data->densityGas();
    const double ReL = CalculateRegimeShared::reynolds(rhoL, DhL, UlB, data->viscosityLiquid());
    const double ReG = CalculateRegimeShared::reynolds(rhoG, DhG, UgB, data->viscosityGas());

    const double fwl = friction->wallFrictionLiquid->calculateLiquidFrictionFactor(data, ReL, DhL);
    const double fwg = friction->wallFrictionGas->calculateGasFrictionFactor(data, ReG, DhG);
    const double fi = friction->interfaceFriction->calculateFrictionFactor(data, data->alpha(), ReG,
                                                                           DhG, 0.0, fwg);

    const double A8 = 8.0f * A;
    const double Ur = UgB - UlB;
    const double r = 9.81 * std::sin(inclination(data)) * x * (1 - x) * (rhoG - rhoL)
            - x * rhoL * fwl * UlB * std::fabs(UlB) * SL / A8
            + (1 - x) * rhoG * fwg * UgB * std::fabs(UgB) * SG / A8
            + rhoG * fi * Ur * std::fabs(Ur) * Si / A8;
    corvaleDebug() << "returning=" << r;
    return r;
}

// Slug fraction from the liquid balance of the unit; the slug body is fifteen
// pipe diameters long, whatever the flow.
inline void slugGeometry(double D, double aS, double aB, double usl, double UlB, double Vt,
                         double *beta, double *Ls, double *Lf)
{
    corvaleDebug() << "RegimeModelSlug::slugGeometry()";
    *beta = (usl - (1 - aB) * UlB) / ((aB - aS) * Vt);
    *Ls = 15.0f * D;
    *Lf = *Ls * (1 - *beta) / *beta;
}

// Pressure gradient of the unit: wall shear of the bubble zone, friction of
// the slug body, the acceleration of the film liquid picked up by the slug,
// and gravity of the mean mixture.  The interfacial shear cancels over the
// whole cross-section and does not appear.
inline double dpdxSlug(Data *data, FrictionFunctions *friction, double aS, double aB, double ULS,
                       double Vt, double UlB, double UgB, double beta, double Ls, double Lf)
{
    corvaleDebug() << "RegimeModelSlug::dpdxSlug()";
    const double delta = interfaceAngle(aB);
    double SL, SG, Si;
    geometryStratified(data, delta, &SL, &SG, &Si);

    const double D = data->diameter();
    const double A = data->area();
    const double rhoL = data->densityLiquid();
    const double rhoG = data->densityGas();
    const double muL = data->viscosityLiquid();
    const double DhL = CalculateRegimeShared::hydraulicDiameter(1.0 - aB, A, SL);
    const double DhG = CalculateRegimeShared::hydraulicDiameter(aB, A, SG + Si);
    const double ReL = CalculateRegimeShared::reynolds(rhoL, DhL, UlB, muL);
    const double ReG = CalculateRegimeShared::reynolds(rhoG, DhG, UgB, data->viscosityGas());
    const double fwl = friction->wallFrictionLiquid->calculateLiquidFrictionFactor(data, ReL, DhL);
    const double fwg = friction->wallFrictionGas->calculateGasFrictionFactor(data, ReG, DhG);

    const double A8 = 8.0f * A;
    const double C = (1 - beta) * (rhoG * fwg * UgB * std::fabs(UgB) * SG / A8
                                   + rhoL * fwl * UlB * std::fabs(UlB) * SL / A8);

    const double rhoS = rhoG * aS + rhoL * (1 - aS);
    const double ReS = CalculateRegimeShared::reynolds(rhoS, D, ULS, muL);
    const double fs = friction->slugFriction->calculateSlugFrictionFactor(data, aS, ReS, D, ULS, muL);

    // Rising bubbles in an inclined slug body raise its friction; the square
    // of the root keeps a negative Y from passing as a valid correction.
    const double vinf = CalculateRegimeShared::relativeVelocityRisingBubbles(
            aS, data->surfaceTension(), rhoL, rhoG, data->angle());
    const double Y = 1 + 15.3 * aS * vinf / ((1 - aS) * ULS);
    const double rootY = std::sqrt(Y);
    const double M = rootY * rootY;
    const double F = beta * 0.5f * fs * rhoS * (1 - aS) * ULS * std::fabs(ULS) * M / D;

    const double Acc = rhoL * (1 - aS) * (Vt - ULS) * (ULS - UlB) / (Ls + Lf);
    const double G = 9.81 * std::sin(inclination(data))
            * (rhoG * (beta * aS + (1 - beta) * aB)
               + rhoL * (beta * (1 - aS) + (1 - beta) * (1 - aB)));

    const double r = -(G + F + C + Acc);
    corvaleDebug() << "returning=" << r;
    return r;
}

} // namespace SlugUnit

#endif // SLUGUNIT_H
