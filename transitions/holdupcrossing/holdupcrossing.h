/*
 * Declares a Qt plugin that serves the stratified-slug boundary through the common transition
 * interface. It adds no fields or methods of its own to that interface, so everything a
 * calculation needs arrives as arguments.
 */
#ifndef HOLDUPCROSSING_H
#define HOLDUPCROSSING_H

#include "regimetransitioninterface.h"

#include <QtCore/QObject>

// Stratified-slug boundary: the superficial liquid velocity at which the
// stratified and slug models give the same gas fraction.
class HoldupCrossing : public QObject, public RegimeTransitionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RegimeTransitionInterface_iid)
    Q_INTERFACES(RegimeTransitionInterface)

public:
    HoldupCrossing();
    ~HoldupCrossing() override;

    // Overwrites the gas velocity and Usl in data, so a caller that still needs the old values
    // must keep its own copy.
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
};

#endif // HOLDUPCROSSING_H
