#ifndef COLEBROOKFRICTION_H
#define COLEBROOKFRICTION_H

#include "wallfrictioninterface.h"

// The host's wall and slug-body friction: Darcy factors of pipe flow.
//
//   Re <= 0           0: no flow, no wall shear (the support library's
//                     Reynolds number is 0 for a phase that does not move or
//                     whose viscosity it refuses)
//   0 < Re <= 2300    64 / Re, laminar
//   2300 < Re < 4000  linear in Re between 64 / 2300 and the Colebrook-White
//                     factor at 4000, so the factor has no jump for the
//                     bisections that evaluate it on either side
//   Re >= 4000        Colebrook-White, 1/sqrt(f) = -2 log10(k/3.7 + 2.51/(Re sqrt(f)))
//                     with k = roughness / diameter, solved to machine precision
//
// The wall objects take the record's roughness over the hydraulic diameter
// they are given, the slug body the same law with the slug-body Reynolds
// number and the pipe diameter.  A NaN Reynolds number gives NaN.  Above the
// laminar range so do a NaN diameter and a relative roughness that is
// negative or of 3.7 and more, for which the equation has no positive root;
// the laminar factor does not depend on either.
class ColebrookFriction : public WallFrictionInterface
{
public:
    QString pluginName() override;
    double calculateLiquidFrictionFactor(Data *data, double reynolds,
                                         double hydraulicDiameter) override;
    double calculateGasFrictionFactor(Data *data, double reynolds,
                                      double hydraulicDiameter) override;
    double calculateSlugFrictionFactor(Data *data, double alphaSlug, double reynolds,
                                       double diameter, double velocityLiquidSlug,
                                       double viscosityLiquid) override;

    // The Darcy factor of the law above for a Reynolds number and a relative
    // roughness.
    static double darcy(double reynolds, double relativeRoughness);
    // The Colebrook-White factor itself, for turbulent flow: darcy() takes it
    // from 4000 up.  Far below that the equation means nothing physically,
    // and below a Reynolds number of about 7 in a smooth pipe it gives 0.
    static double colebrook(double reynolds, double relativeRoughness);

    static constexpr double laminarLimit = 2300;
    static constexpr double turbulentLimit = 4000;
};

#endif // COLEBROOKFRICTION_H
