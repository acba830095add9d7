#ifndef DISPERSEDSLUGLIMIT_H
#define DISPERSEDSLUGLIMIT_H

#include "regimetransitioninterface.h"

#include <QtCore/QObject>

// The dispersed-slug boundary at high liquid velocities: bubbles stay
// dispersed while the gas fraction of a no-slip mixture stays below the
// packing limit 0.52, which is the line Usl = Usg * (1 - 0.52) / 0.52.
class DispersedSlugLimit : public QObject, public RegimeTransitionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RegimeTransitionInterface_iid)
    Q_INTERFACES(RegimeTransitionInterface)

public:
    DispersedSlugLimit();
    ~DispersedSlugLimit() override;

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

#endif // DISPERSEDSLUGLIMIT_H
