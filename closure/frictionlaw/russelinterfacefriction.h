#ifndef RUSSELINTERFACEFRICTION_H
#define RUSSELINTERFACEFRICTION_H

#include "interfacefrictioninterface.h"

#include <QtCore/QObject>

// Interfacial friction as a fixed multiple of the gas wall friction factor
// the caller has just obtained.
class RusselInterfaceFriction : public QObject, public InterfaceFrictionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID InterfaceFrictionInterface_iid)
    Q_INTERFACES(InterfaceFrictionInterface)

public:
    RusselInterfaceFriction();
    ~RusselInterfaceFriction() override;

    double calculateFrictionFactor(Data *data, double alpha, double reynoldsGas,
                                   double hdiameterGas, double thicknessFilm,
                                   double frictionFactorGas) override;
    QString pluginName() override;
    bool isInterfaceFriction() override;
};

#endif // RUSSELINTERFACEFRICTION_H
