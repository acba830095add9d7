#include "colebrookfriction.h"

#include "data.h"

#include <cmath>
#include <limits>

QString ColebrookFriction::pluginName()
{
    return QStringLiteral("Colebrook-White");
}

double ColebrookFriction::calculateLiquidFrictionFactor(Data *data, double reynolds,
                                                        double hydraulicDiameter)
{
    return darcy(reynolds, data->roughness() / hydraulicDiameter);
}

double ColebrookFriction::calculateGasFrictionFactor(Data *data, double reynolds,
                                                     double hydraulicDiameter)
{
    return darcy(reynolds, data->roughness() / hydraulicDiameter);
}

double ColebrookFriction::calculateSlugFrictionFactor(Data *data, double, double reynolds,
                                                      double diameter, double, double)
{
    return darcy(reynolds, data->roughness() / diameter);
}

double ColebrookFriction::darcy(double reynolds, double relativeRoughness)
{
    if (std::isnan(reynolds))
        return std::numeric_limits<double>::quiet_NaN();
    if (reynolds <= 0)
        return 0;
    if (reynolds <= laminarLimit)
        return 64 / reynolds;
    if (reynolds >= turbulentLimit)
        return colebrook(reynolds, relativeRoughness);
    const double laminar = 64 / laminarLimit;
    const double turbulent = colebrook(turbulentLimit, relativeRoughness);
    return laminar + (turbulent - laminar) * ((reynolds - laminarLimit)
                                              / (turbulentLimit - laminarLimit));
}

// Newton's method on g(x) = x + 2 log10(a + b x) with x = 1/sqrt(f),
// a = k/3.7 and b = 2.51/Re.  g rises and is concave, so a step from any
// point left of the root lands left of it again, nearer: the iterates rise
// to the root.  Once they are left of it, a point that evaluates right of it
// can only come from rounding, and the root is then as close as doubles get.
double ColebrookFriction::colebrook(double reynolds, double relativeRoughness)
{
    const double a = relativeRoughness / 3.7;
    const double b = 2.51 / reynolds;
    if (!(a >= 0 && a < 1) || !(reynolds > 0))
        return std::numeric_limits<double>::quiet_NaN();
    if (b == 0) {
        // Infinite Reynolds number: the fully rough limit, 0 for a smooth pipe.
        const double x = -2 * std::log10(a);
        return 1 / (x * x);
    }

    // Swamee-Jain's explicit factor as the start, within a few per cent of
    // the root wherever it is positive; otherwise the fully rough limit,
    // which lies right of the root.
    double x = -2 * std::log10(a + 5.74 / std::pow(reynolds, 0.9));
    if (!(x > 0))
        x = -2 * std::log10(a);

    const double ln10 = std::log(10.0);
    bool left = false;
    for (int step = 0; step < 100; ++step) {
        const double s = a + b * x;
        const double g = x + 2 * std::log10(s);
        if (g == 0 || (g > 0 && left))
            break;
        left = g < 0;
        double next = x - g / (1 + 2 * b / (s * ln10));
        // A step from far right may overshoot past the pole at -a/b; any
        // point between the pole and the root is a good left start.
        if (!(a + b * next > 0))
            next = 0.5 * (x - a / b);
        if (next == x)
            break;
        x = next;
    }
    return 1 / (x * x);
}
