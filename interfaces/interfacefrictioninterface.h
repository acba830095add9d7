/*
 * Declares the plug-in call from which the annular momentum balance takes its interface friction
 * factor.
 */
#ifndef INTERFACEFRICTIONINTERFACE_H
#define INTERFACEFRICTIONINTERFACE_H

#include "plugininterface.h"

#include <QtCore/QtPlugin>

class Data;

// The friction factor of the gas-liquid interface.
class InterfaceFrictionInterface : public PluginInterface
{
public:
    virtual ~InterfaceFrictionInterface() {}
    // The annular balance passes values of the gas core here, and the gas wall friction factor it
    // has just computed as the last argument.
    virtual double calculateFrictionFactor(Data *data, double alpha, double reynoldsGas,
                                           double hdiameterGas, double thicknessFilm,
                                           double frictionFactorGas) = 0;
    virtual bool isInterfaceFriction() = 0;
};

#define InterfaceFrictionInterface_iid "com.Keltravon.Corvale.InterfaceFrictionInterface/1.0"
Q_DECLARE_INTERFACE(InterfaceFrictionInterface, InterfaceFrictionInterface_iid)

#endif // INTERFACEFRICTIONINTERFACE_H
