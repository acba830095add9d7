#ifndef SECONDSLIPRELATION_H
#define SECONDSLIPRELATION_H

#include "sliprelationinterface.h"

#include <QtCore/QObject>

// Drift-flux slip with the gas at the superficial liquid velocity plus a
// gravity-driven drift velocity divided by the liquid fraction.
class SecondSlipRelation : public QObject, public SlipRelationInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SlipRelationInterface_iid)
    Q_INTERFACES(SlipRelationInterface)

public:
    SecondSlipRelation();
    ~SecondSlipRelation() override;

    double calculateLiquidVelocity(Data *data, double Usl, double Usg, double alpha) override;
    double calculateGasVelocity(Data *data, double liquidVelocity, double alpha) override;
    double calculateAlpha(Data *data, double alpha, double Usl, double Usg) override;
    QString pluginName() override;
    bool isSlipRelationFriction() override;
};

#endif // SECONDSLIPRELATION_H
