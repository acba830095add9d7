#ifndef RADOVOCICHMOISSIS_H
#define RADOVOCICHMOISSIS_H

#include "regimetransitioninterface.h"

#include <QtCore/QObject>

// The dispersed-slug boundary of upward flow: bubbles coalesce into slugs
// once the gas fraction reaches the packing limit, which puts the line at
// three times the gas velocity, lowered by the rise velocity of the bubbles
// along an inclined pipe.
class RadovocichMoissis : public QObject, public RegimeTransitionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RegimeTransitionInterface_iid)
    Q_INTERFACES(RegimeTransitionInterface)

public:
    RadovocichMoissis();
    ~RadovocichMoissis() override;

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

#endif // RADOVOCICHMOISSIS_H
