#include "calculateregimeshared.h"

#include "corvalelog.h"

#include <cmath>
#include <limits>

namespace {

// Hard limits behind the natural ends of the two loops below; no solvable
// input comes near them (the widening reaches its clamps after a few dozen
// iterations for any ordinary guess, and halving a finite bracket down to
// adjacent doubles takes at most about 2100 steps).
const int maxWideningIterations = 10000;
const int maxHalvingIterations = 10000;

// Positive means greater than zero: zero, -0 and NaN are not positive.
inline bool positive(double value)
{
    return value > 0;
}

inline bool brackets(double fa, double fb)
{
    return positive(fa) != positive(fb);
}

inline double clampTrial(double x, double range)
{
    if (x > range)
        return 0.9999 * range;
    if (x < 0)
        return 0.0001 * range;
    return x;
}

double noBracket(const char *cause)
{
    corvaleWarning() << "CalculateRegimeShared::bisectvoid(): no sign change found," << cause
                     << "- returning nan";
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

CalculateRegimeShared::CalculateRegimeShared()
{
    corvaleDebug() << "CalculateRegimeShared::CalculateRegimeShared()";
}

CalculateRegimeShared::~CalculateRegimeShared()
{
    corvaleDebug() << "CalculateRegimeShared::~CalculateRegimeShared()";
}

double CalculateRegimeShared::bisectvoid(Data *data, FrictionFunctions *friction, ResidualFunction f,
                                         double *params, int nParams, double tolerance, double x0)
{
    return bisectvoid(data, friction, f, params, nParams, tolerance, x0, 1.0);
}

double CalculateRegimeShared::bisectvoid(Data *data, FrictionFunctions *friction, ResidualFunction f,
                                         double *params, int nParams, double tolerance, double x0,
                                         double range)
{
    corvaleDebug() << "CalculateRegimeShared::bisectvoid()";

    // First bracket: ten per cent on either side of the guess, not clamped.
    const double w = x0 / 10;
    double a = x0 - w;
    double fa = f(data, friction, a, params, nParams);
    double b = w + x0;
    double fb = f(data, friction, b, params, nParams);

    if (!brackets(fa, fb)) {
        // Widen around the guess by a factor 1.3 per iteration until a sign
        // change appears.  Once both trial points sit at their clamps, or the
        // step no longer grows (a guess of 0 or NaN), every later iteration
        // would repeat the same evaluations, so the search ends there.
        double s = x0 / 100;
        bool found = false;
        for (int iteration = 0; !found; ++iteration) {
            if (iteration == maxWideningIterations)
                return noBracket("iteration limit reached");
            corvaleDebug() << "inside loop CalculateRegimeShared::bisectvoid n1" << fa << ":" << fb;
            corvaleDebug() << "a=" << a << ", b=" << b;
            s = s * 1.3;
            a = clampTrial(x0 - s, range);
            fa = f(data, friction, a, params, nParams);
            if (brackets(fa, fb))
                break;
            b = clampTrial(x0 + s, range);
            fb = f(data, friction, b, params, nParams);
            found = brackets(fa, fb);
            // s is negative for a negative guess, so the two trials swap
            // sides; the search is over once the lower is below 0 and the
            // upper above the range, whichever is which.
            if (!found && std::fmin(x0 - s, x0 + s) < 0 && std::fmax(x0 - s, x0 + s) > range)
                return noBracket("trial points at both clamps");
            if (!found && (std::isnan(s) || s * 1.3 == s))
                return noBracket("trial points no longer move");
        }
    }

    // Halve until the bracket is narrow enough: absolute below |b| = 1,
    // relative above.  When the midpoint can no longer differ from an end the
    // bracket is as narrow as doubles allow (tolerance 0, negative, or below
    // the spacing of doubles at b), and b is the root to machine precision.
    const double t = 2 * tolerance;
    for (int iteration = 0; iteration < maxHalvingIterations; ++iteration) {
        if (!(std::fabs(b - a) > t * std::fmax(1.0, std::fabs(b))))
            return b;
        const double m = a + (b - a) * 0.5;
        if (m == a || m == b)
            return b;
        const double fm = f(data, friction, m, params, nParams);
        corvaleDebug() << "inside loop CalculateRegimeShared::bisectvoid n2" << fa << ":" << fb << ":" << fm;
        corvaleDebug() << "inside loop CalculateRegimeShared::bisectvoid n2" << a << ":" << b << ":" << m;
        if (positive(fm) == positive(fb)) {
            b = m;
            fb = fm;
        } else {
            a = m;
            fa = fm;
        }
        corvaleDebug() << a << b << m;
    }
    corvaleWarning() << "CalculateRegimeShared::bisectvoid(): halving limit reached, returning" << b;
    return b;
}

double CalculateRegimeShared::hydraulicDiameter(double fraction, double area, double perimeter)
{
    corvaleDebug() << "CalculateRegimeShared::hydraulicDiameter()";
    if (perimeter < 0 || perimeter > 2000000000.0f)
        return 0;
    return fraction * 4.0 * area / perimeter;
}

double CalculateRegimeShared::reynolds(double density, double diameter, double velocity, double viscosity)
{
    corvaleDebug() << "CalculateRegimeShared::reynolds()";
    if (viscosity <= 0 || viscosity > 2000000000.0f)
        return 0;
    return density * std::fabs(velocity) * diameter / viscosity;
}

double CalculateRegimeShared::relativeVelocityRisingBubbles(double alpha, double surfaceTension,
                                                            double densityLiquid, double densityGas,
                                                            double angle)
{
    corvaleDebug() << "CalculateRegimeDispersed::relativeVelocityRisingBubbles()";
    const double c = std::pow(surfaceTension * 9.81 * (densityLiquid - densityGas)
                              / (densityLiquid * densityLiquid), 0.25);
    const double q = (1 - alpha) * std::fabs(std::sin(angle * 3.14159265 / 180));
    return std::sqrt(q) * (c * 1.18);
}
