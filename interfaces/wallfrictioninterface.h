#ifndef WALLFRICTIONINTERFACE_H
#define WALLFRICTIONINTERFACE_H

#include "plugininterface.h"

class Data;

// The host's wall and slug-body friction objects.  Each operation returns a
// Darcy friction factor: wall shear = f * rho * u * |u| / 8.
class WallFrictionInterface : public PluginInterface
{
public:
    virtual ~WallFrictionInterface() {}
    virtual double calculateLiquidFrictionFactor(Data *data, double reynolds,
                                                 double hydraulicDiameter) = 0;
    virtual double calculateGasFrictionFactor(Data *data, double reynolds,
                                              double hydraulicDiameter) = 0;
    virtual double calculateSlugFrictionFactor(Data *data, double alphaSlug, double reynolds,
                                               double diameter, double velocityLiquidSlug,
                                               double viscosityLiquid) = 0;
};

#endif // WALLFRICTIONINTERFACE_H
