#ifndef VANNOCK_H
#define VANNOCK_H

#include "regimetransitioninterface.h"

#include <QtCore/QObject>

// Smooth-wavy boundary inside stratified flow: waves form once the liquid
// layer moves faster than 1.5 times the gravity-wave speed sqrt(g * hL) of
// its depth hL.
class Vannock : public QObject, public RegimeTransitionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RegimeTransitionInterface_iid)
    Q_INTERFACES(RegimeTransitionInterface)

public:
    Vannock();
    ~Vannock() override;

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

    // The superficial liquid velocity at which a layer of gas fraction alpha
    // turns wavy.
    double transVannock(Data *data, double alpha);
    double interfaceAngle(double alpha);
};

#endif // VANNOCK_H
