#ifndef WAVEINSTABILITY_H
#define WAVEINSTABILITY_H

#include "regimetransitioninterface.h"

#include <QtCore/QObject>

// Stratified-slug boundary by wave growth: a stratified layer stays stable
// while the actual gas velocity usg / alpha stays below the critical gas
// velocity that the layer's depth, the density difference and gravity allow.
class WaveInstability : public QObject, public RegimeTransitionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RegimeTransitionInterface_iid)
    Q_INTERFACES(RegimeTransitionInterface)

public:
    WaveInstability();
    ~WaveInstability() override;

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

    // The actual gas velocity Ug = usg / alpha and the critical one UgKH of
    // the layer at gas fraction alpha in a pipe inclined by angle degrees.
    void limitGasVelocity(Data *data, double usg, double alpha, double angle,
                          double *UgKH, double *Ug);
    double interfaceAngle(double alpha);
};

#endif // WAVEINSTABILITY_H
