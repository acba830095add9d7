/*
 * Declares a Qt plugin that serves the stratified-annular boundary through the common transition
 * interface, without fields of its own.
 */
#ifndef MINIMUMHOLDUP_H
#define MINIMUMHOLDUP_H

#include "regimetransitioninterface.h"

#include <QtCore/QObject>

// Stratified-annular boundary: the superficial liquid velocity at which the
// stratified and annular models give the same gas fraction.
class MinimumHoldup : public QObject, public RegimeTransitionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RegimeTransitionInterface_iid)
    Q_INTERFACES(RegimeTransitionInterface)

public:
    MinimumHoldup();
    ~MinimumHoldup() override;

    // Leaves the last trial velocity in the Usl of data, equal to the returned value. If 100 * usg
    // is already within the tolerance, no trial is made, Usl stays untouched and the answer is 50
    // * usg.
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

#endif // MINIMUMHOLDUP_H
