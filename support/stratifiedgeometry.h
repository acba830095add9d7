#ifndef STRATIFIEDGEOMETRY_H
#define STRATIFIEDGEOMETRY_H

#include "corvalelog.h"
#include "data.h"

#include <cmath>

// Geometry of a stratified layer: liquid below a flat interface, gas above.
// Header-only, so that plug-ins which do not link the support library share
// the one computation; each caller passes its own class name, which leads the
// first message.
namespace StratifiedGeometry {

// Half angle, in degrees at the pipe axis, of the wall arc wetted by the
// liquid layer, from the gas fraction alone: an explicit approximation of the
// inverse of the circular-segment area, 180 for a full pipe, 90 at half, 0
// when empty.  NaN outside [0, 1].
inline double interfaceAngle(const char *className, double alpha)
{
    corvaleDebug().nospace() << className << "::interfaceAngle()2";
    corvaleDebug() << "alpha = " << alpha;
    const double pi = 3.14159265;
    const double HL = 1 - alpha;
    const double delta = (pi * HL + 1.6765391924945365
                          * (1 + (-2.0f) * HL + std::pow(HL, 0.3333333333)
                             - std::pow(alpha, 0.3333333333)))
            * 180.0f / pi;
    corvaleDebug() << "returning: " << delta;
    return delta;
}

// Wetted liquid perimeter SL, wetted gas perimeter SG and interface chord Si
// of the pipe for the interface half angle delta (degrees).
inline void perimeters(const char *className, Data *data, double delta,
                       double *SL, double *SG, double *Si)
{
    corvaleDebug().nospace() << className << "::geometryStratified()";
    corvaleDebug() << "angleInterface=" << delta;
    const double pi = 3.14159265;
    const double d = delta * pi / 180.0f;
    const double D = data->diameter();
    *SL = d * D;
    *SG = pi * D - *SL;
    *Si = std::sin(d) * D;
}

} // namespace StratifiedGeometry

#endif // STRATIFIEDGEOMETRY_H
