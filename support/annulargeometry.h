#ifndef ANNULARGEOMETRY_H
#define ANNULARGEOMETRY_H

#include "corvalelog.h"

#include <cmath>

// Geometry of annular flow: a liquid film of uniform thickness on the wall
// around a circular gas core.  Header-only and shared by the annular model
// and the film-stability transition; the caller's class name leads the first
// message.
namespace AnnularGeometry {

// Wetted wall perimeter SL, interface perimeter Si and film thickness delta
// for the gas fraction alpha in a pipe of diameter D.
inline void geometry(const char *className, double alpha, double D,
                     double *SL, double *Si, double *delta)
{
    corvaleDebug().nospace() << className << "::geometryAnnular()";
    *SL = D * 3.14159265;
    *Si = std::sqrt(alpha) * *SL;
    *delta = D * 0.5f * (1.0f - std::sqrt(alpha));
    corvaleDebug() << "returning = surfaceLiquid =" << *SL << ", surfaceInterface =" << *Si
                   << ", thicknessFilm =" << *delta;
}

} // namespace AnnularGeometry

#endif // ANNULARGEOMETRY_H
