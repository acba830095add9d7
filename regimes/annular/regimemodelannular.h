#ifndef REGIMEMODELANNULAR_H
#define REGIMEMODELANNULAR_H

#include "calculateregimeinterface.h"

#include <QtCore/QObject>

// Annular flow: a liquid film of uniform thickness on the wall around a
// circular gas core.  The solver seeks the core diameter at which the
// momentum balances of film and core agree.
class RegimeModelAnnular : public QObject, public CalculateRegimeInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CalculateRegimeInterface_iid)
    Q_INTERFACES(CalculateRegimeInterface)

public:
    RegimeModelAnnular();
    ~RegimeModelAnnular() override;

    QString pluginName() override;
    double calculateAlpha(Data *data, FrictionFunctions *friction, double tolerance) override;
    QList<QPair<QString, double> > calculateResults(Data *data, FrictionFunctions *friction,
                                                    double tolerance) override;
    double calculatePressureDrop(Data *data, FrictionFunctions *friction, double tolerance) override;
    bool isAnnular() override;
    bool isStratified() override;
    bool isDispersed() override;
    bool isSlug() override;

    static void geometryAnnular(double alpha, double D, double *SL, double *Si, double *delta);
    // Wall shear on the film, interface shear and the weight of liquid and gas
    // along the pipe, per unit pipe volume and for a phase fraction of 1.
    static void frictionAnnular(Data *data, FrictionFunctions *friction, double Usl, double Usg,
                                double alpha, double *frictionWall, double *frictionInterface,
                                double *frictionGravityLiquid, double *frictionGravityGas);
    // Residual in the gas-core diameter x; params holds {Usl, Usg}.
    static double diameterGasAnnular(Data *data, FrictionFunctions *friction, double x,
                                     double *params, int nParams);
};

#endif // REGIMEMODELANNULAR_H
