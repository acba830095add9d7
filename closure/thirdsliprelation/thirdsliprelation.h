#ifndef THIRDSLIPRELATION_H
#define THIRDSLIPRELATION_H

#include "sliprelationinterface.h"

#include <QtCore/QObject>

// Drift-flux slip with the gas at the slip distribution times the sum of
// the liquid velocity and the rising-bubble velocity.
class ThirdSlipRelation : public QObject, public SlipRelationInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SlipRelationInterface_iid)
    Q_INTERFACES(SlipRelationInterface)

public:
    ThirdSlipRelation();
    ~ThirdSlipRelation() override;

    double calculateLiquidVelocity(Data *data, double Usl, double Usg, double alpha) override;
    double calculateGasVelocity(Data *data, double liquidVelocity, double alpha) override;
    double calculateAlpha(Data *data, double alpha, double Usl, double Usg) override;
    QString pluginName() override;
    bool isSlipRelationFriction() override;
};

#endif // THIRDSLIPRELATION_H
