#ifndef OSTREVIN_H
#define OSTREVIN_H

#include "regimetransitioninterface.h"

#include <QtCore/QObject>

// The annular-slug boundary by film stability: at each trial liquid velocity
// the annular model gives the gas fraction, and the wall friction of film and
// core decide whether the film there can still be carried by the gas core.
class Ostrevin : public QObject, public RegimeTransitionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RegimeTransitionInterface_iid)
    Q_INTERFACES(RegimeTransitionInterface)

public:
    Ostrevin();
    ~Ostrevin() override;

    double calculateRegimeTransition(Data *data, FrictionFunctions *friction,
                                     RegimeFunctions *regimes, double tolerance,
                                     double usg) override;
    int determineRegime(Data *data, FrictionFunctions *friction, RegimeFunctions *regimes,
                        double tolerance, double usg, double usl) override;
    QString pluginName() override;
    QString transitionDescription() override;
    QString longDescription() override;
    QString shortDescription() override;
    bool bordersAnnular() override;
    bool bordersStratified() override;
    bool bordersDispersed() override;
    bool bordersSlug() override;

    // Film value and critical value of the film at the gas fraction alpha;
    // the film is unstable (the boundary lies lower) once the film value
    // reaches the critical one.
    static void stabilityAnnular(Data *data, FrictionFunctions *friction, double alpha,
                                 double *film, double *critical);
    static void geometryAnnular(double alpha, double D, double *surfaceLiquid,
                                double *surfaceInterface, double *thicknessFilm);
};

#endif // OSTREVIN_H
