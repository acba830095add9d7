/*
 * Declares the plug-in interface for slip laws, which relate phase velocities and gas fraction.
 */
#ifndef SLIPRELATIONINTERFACE_H
#define SLIPRELATIONINTERFACE_H

#include "plugininterface.h"

#include <QtCore/QtPlugin>

class Data;

// A drift-flux slip law tying the gas velocity to the liquid velocity.
class SlipRelationInterface : public PluginInterface
{
public:
    virtual ~SlipRelationInterface() {}
    virtual double calculateLiquidVelocity(Data *data, double Usl, double Usg, double alpha) = 0;
    virtual double calculateGasVelocity(Data *data, double liquidVelocity, double alpha) = 0;
    virtual double calculateAlpha(Data *data, double alpha, double Usl, double Usg) = 0;
    virtual bool isSlipRelationFriction() = 0;
};

#define SlipRelationInterface_iid "com.Keltravon.Corvale.SlipRelationInterface/1.0"
// qobject_cast matches plug-ins by this identifier string, so host and plug-in must be built with
// the same one or the cast gives null.
Q_DECLARE_INTERFACE(SlipRelationInterface, SlipRelationInterface_iid)

#endif // SLIPRELATIONINTERFACE_H
