#ifndef CALCULATEREGIMESHARED_H
#define CALCULATEREGIMESHARED_H

#include "corvalesupport_global.h"

class Data;
class FrictionFunctions;

// The residual of a regime model's momentum balance at the trial value x.
// params/nParams are the caller's parameter array, passed through unchanged.
typedef double (*ResidualFunction)(Data *data, FrictionFunctions *friction, double x,
                                   double *params, int nParams);

// Calculations shared by the regime models: the bracketing bisection that
// solves every momentum balance, hydraulic diameters, Reynolds numbers and the
// rise velocity of bubbles.
class CORVALESUPPORT_EXPORT CalculateRegimeShared
{
public:
    CalculateRegimeShared();
    ~CalculateRegimeShared();

    // Finds a sign change of f around x0 and halves it; returns the upper end
    // of the final bracket, or NaN (with a warning) when no bracket exists.
    // Widened trial points are kept inside (0, 1).
    static double bisectvoid(Data *data, FrictionFunctions *friction, ResidualFunction f,
                             double *params, int nParams, double tolerance, double x0);
    // The same search with the widened trial points kept inside (0, range):
    // a trial above range becomes 0.9999 * range, one below 0 becomes
    // 0.0001 * range.  A range of 1 is the form above.
    static double bisectvoid(Data *data, FrictionFunctions *friction, ResidualFunction f,
                             double *params, int nParams, double tolerance, double x0,
                             double range);

    static double hydraulicDiameter(double fraction, double area, double perimeter);
    static double reynolds(double density, double diameter, double velocity, double viscosity);
    static double relativeVelocityRisingBubbles(double alpha, double surfaceTension,
                                                double densityLiquid, double densityGas,
                                                double angle);
};

#endif // CALCULATEREGIMESHARED_H
