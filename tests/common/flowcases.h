#ifndef FLOWCASES_H
#define FLOWCASES_H

#include "data.h"

// Air and water at ambient conditions in a horizontal, smooth 5 cm pipe.
inline Data airWater(double usl, double usg)
{
    Data data;
    data.setDiameter(0.05);
    data.setDensityLiquid(998);
    data.setDensityGas(1.2);
    data.setViscosityLiquid(1.0e-3);
    data.setViscosityGas(1.8e-5);
    data.setSurfaceTension(0.072);
    data.Usl() = usl;
    data.setUsg(usg);
    return data;
}

#endif // FLOWCASES_H
