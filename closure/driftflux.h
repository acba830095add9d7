#ifndef DRIFTFLUX_H
#define DRIFTFLUX_H

#include "corvalelog.h"
#include "data.h"

#include <cmath>

// The drift-flux model the slip relations share: the gas moves at the slip
// distribution sD = (1 - alpha) / (C0 - alpha) times the sum of the liquid
// velocity and the rising-bubble velocity URel.  C0 is the distribution
// parameter of the inclination, A the velocity scale of a bubble rising
// through the liquid under buoyancy and surface tension.  Every message
// carries the name of the calling class.  Nothing here reads beyond the
// record's inline accessors, so the slip relations need no support library.
class DriftFlux
{
public:
    // Steep pipes carry the bubbles in the fast core of the profile.
    static double distributionParameter(const Data *data)
    {
        return data->angle() > 60.0f ? 1.0f : 0.95;
    }

    static double bubbleVelocityScale(double surfaceTension, double densityLiquid,
                                      double densityGas)
    {
        return std::pow(9.81 * surfaceTension * (densityLiquid - densityGas)
                                / (densityLiquid * densityLiquid),
                        0.25);
    }

    // The absolute sine keeps URel real for any inclination.
    static double relativeVelocityRisingBubbles(const char *className, double alpha,
                                                double surfaceTension, double densityLiquid,
                                                double densityGas, double angle)
    {
        enter(className, "relativeVelocityRisingBubbles");
        corvaleDebug() << "surfaceTension=" << surfaceTension << " densityLiquid=" << densityLiquid
                       << " densityLiquid=" << densityLiquid << " alpha=" << alpha
                       << " angle=" << angle;
        const double A = bubbleVelocityScale(surfaceTension, densityLiquid, densityGas);
        const double URel =
                std::sqrt((1.0f - alpha) * std::fabs(std::sin(angle * 3.14159265 / 180.0f)))
                * (A * 1.18);
        corvaleDebug() << "returning=" << URel;
        return URel;
    }

    // The diameter is shown only; the profile does not scale with the pipe.
    static double slipDistribution(const char *className, double alpha, double diameter,
                                   double slipRelationParameter)
    {
        enter(className, "slipDistribution");
        corvaleDebug() << "alpha=" << alpha << " diameter=" << diameter;
        const double sD = (1.0f - alpha) / (slipRelationParameter - alpha);
        corvaleDebug() << "returning=" << sD;
        return sD;
    }

    // The liquid velocity uL for which gas at sD * (uL + URel) and liquid at
    // uL together carry the superficial mixture velocity Usl + Usg.
    static double liquidVelocity(const char *className, const Data *data, double Usl,
                                 double Usg, double alpha)
    {
        enter(className, "calculateLiquidVelocity");
        const double sD = slipDistribution(className, alpha, data->diameter(),
                                           distributionParameter(data));
        showSlip(data, sD);
        const double URel = relativeVelocityRisingBubbles(className, alpha, data->surfaceTension(),
                                                          data->densityLiquid(),
                                                          data->densityGas(), data->angle());
        corvaleDebug() << "URel=" << URel;
        double u = Usg + Usl;
        u = u - alpha * sD * URel;
        const double uL = u / (1.0 + (sD - 1.0) * alpha);
        corvaleDebug() << "returning=" << uL;
        return uL;
    }

    // The opening every gas velocity shares: its entry message and the slip
    // distribution at alpha, shown with the record's fluid values.
    static double beginGasVelocity(const char *className, const Data *data, double alpha)
    {
        enter(className, "calculateGasVelocity");
        const double sD = slipDistribution(className, alpha, data->diameter(),
                                           distributionParameter(data));
        showSlip(data, sD);
        return sD;
    }

    static double endGasVelocity(double uG)
    {
        corvaleDebug() << "returning=" << uG;
        return uG;
    }

    // The slip law as a residual in alpha, multiplied through by alpha and
    // (1 - alpha) so that it stays finite on the closed interval [0, 1]:
    // r(0) = -C0 * Usg, r(1) = Usl + (1 - C0) * Usg.  Unlike URel the sine is
    // taken as it is, so a downward pipe gives NaN.
    static double residual(const char *className, const Data *data, double alpha, double Usl,
                           double Usg, bool showsDistributionParameter)
    {
        enter(className, "calculateAlpha");
        showFluids(data);
        corvaleDebug() << " alpha=" << alpha << " Usg=" << Usg << " data.angle=" << data->angle();
        corvaleDebug() << "Usl" << Usl << "Usg" << Usg;
        const double A = bubbleVelocityScale(data->surfaceTension(), data->densityLiquid(),
                                             data->densityGas());
        const double C0 = distributionParameter(data);
        if (showsDistributionParameter)
            corvaleDebug() << "A=" << A << "data.slipRelationParameter()" << C0;
        else
            corvaleDebug() << "A=" << A;
        const double s = std::sqrt(std::sin(3.14159265 * data->angle() / 180.0f) * (1.0f - alpha));
        double r = (alpha * Usg - C0 * Usg) + alpha * Usl;
        r = r + s * ((alpha - alpha * alpha) * 1.18 * A);
        corvaleDebug() << "returning =" << r;
        return r;
    }

private:
    static void enter(const char *className, const char *operation)
    {
        corvaleDebug().nospace() << className << "::" << operation << "()";
    }

    static void showFluids(const Data *data)
    {
        corvaleDebug() << " data.surfaceTension=" << data->surfaceTension()
                       << " data.densityLiquid=" << data->densityLiquid()
                       << " data.densityGas=" << data->densityGas();
    }

    static void showSlip(const Data *data, double sD)
    {
        corvaleDebug() << "sD=" << sD << " data.angle=" << data->angle();
        showFluids(data);
    }
};

#endif // DRIFTFLUX_H
