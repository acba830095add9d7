#ifndef REGIMEMODELSLUG_H
#define REGIMEMODELSLUG_H

#include "calculateregimeinterface.h"
#include "data.h"
#include "frictionfunctions.h"

#include <QtCore/QObject>

#include <memory>

// Slug flow as a chain of identical slug units.  One solve fixes the slug
// body from correlations and the slip relation, the bubble zone from its
// momentum balance, and the slug fraction from the liquid balance.  The last
// solution is kept together with a copy of its inputs, so that a pressure
// gradient asked for the same flow case needs no second bisection.
class RegimeModelSlug : public QObject, public CalculateRegimeInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CalculateRegimeInterface_iid)
    Q_INTERFACES(CalculateRegimeInterface)

public:
    RegimeModelSlug();
    ~RegimeModelSlug() override;

    double calculateAlpha(Data *data, FrictionFunctions *friction, double tolerance) override;
    QList<QPair<QString, double> > calculateResults(Data *data, FrictionFunctions *friction,
                                                    double tolerance) override;
    double calculatePressureDrop(Data *data, FrictionFunctions *friction, double tolerance) override;
    bool isAnnular() override;
    bool isDispersed() override;
    bool isStratified() override;
    bool isSlug() override;
    QString pluginName() override;

private:
    void slugUnit(Data *data, FrictionFunctions *friction, double tolerance, double initialGuess);
    void renewKey(Data *data, FrictionFunctions *friction, double tolerance);

    // Inputs of the held solution: the record as the solve left it, the
    // friction pointers and the tolerance.
    std::unique_ptr<Data> lastData;
    FrictionFunctions lastFriction;
    double lastTolerance;

    double alphaSlug;
    double alphaBubble;
    double velocityLiquidSlug;
    double velocityBubble;
    double velocityLiquidBubble;
    double velocityGasBubble;
    double slugFraction;
    double slugLength;
    double bubbleLength;
};

#endif // REGIMEMODELSLUG_H
