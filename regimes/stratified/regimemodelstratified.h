#ifndef REGIMEMODELSTRATIFIED_H
#define REGIMEMODELSTRATIFIED_H

#include "calculateregimeinterface.h"

#include <QtCore/QObject>

// Stratified flow: a liquid layer below a flat interface, gas above.  The gas
// fraction is the one at which the momentum balances of the two layers agree.
class RegimeModelStratified : public QObject, public CalculateRegimeInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CalculateRegimeInterface_iid)
    Q_INTERFACES(CalculateRegimeInterface)

public:
    RegimeModelStratified();
    ~RegimeModelStratified() override;

    QString pluginName() override;
    double calculateAlpha(Data *data, FrictionFunctions *friction, double tolerance) override;
    QList<QPair<QString, double> > calculateResults(Data *data, FrictionFunctions *friction,
                                                    double tolerance) override;
    double calculatePressureDrop(Data *data, FrictionFunctions *friction, double tolerance) override;
    bool isAnnular() override;
    bool isStratified() override;
    bool isDispersed() override;
    bool isSlug() override;

    static double interfaceAngle(double alpha);
    static void geometryStratified(Data *data, double delta, double *SL, double *SG, double *Si);
    // Wall, interface and gravity terms of the two layers at the gas fraction
    // alpha, as forces per unit pipe volume.
    static void frictionStratified(Data *data, FrictionFunctions *friction, double alpha,
                                   double *frictionLiquid, double *frictionGas,
                                   double *frictionInterface, double *frictionGravityLiquid,
                                   double *frictionGravityGas);
    static double staticAlphaStratified(Data *data, FrictionFunctions *friction, double alpha,
                                        double *params, int nParams);
};

#endif // REGIMEMODELSTRATIFIED_H
