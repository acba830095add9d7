#ifndef FIRSTSLIPRELATION_H
#define FIRSTSLIPRELATION_H

#include "sliprelationinterface.h"

#include <QtCore/QObject>

// Drift-flux slip with the gas at the superficial mixture velocity plus a
// rising-bubble term that grows with the inclination.
class FirstSlipRelation : public QObject, public SlipRelationInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SlipRelationInterface_iid)
    Q_INTERFACES(SlipRelationInterface)

public:
    FirstSlipRelation();
    ~FirstSlipRelation() override;

    double calculateLiquidVelocity(Data *data, double Usl, double Usg, double alpha) override;
    double calculateGasVelocity(Data *data, double liquidVelocity, double alpha) override;
    double calculateAlpha(Data *data, double alpha, double Usl, double Usg) override;
    QString pluginName() override;
    bool isSlipRelationFriction() override;
};

#endif // FIRSTSLIPRELATION_H
