#ifndef CALCULATEREGIMEINTERFACE_H
#define CALCULATEREGIMEINTERFACE_H

#include "plugininterface.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QtPlugin>

class Data;
class FrictionFunctions;

// A regime model: the gas fraction its momentum balance admits, the pressure
// gradient along the pipe (Pa/m, negative for a loss) and named results.
class CalculateRegimeInterface : public PluginInterface
{
public:
    virtual ~CalculateRegimeInterface() {}
    virtual double calculateAlpha(Data *data, FrictionFunctions *friction, double tolerance) = 0;
    virtual QList<QPair<QString, double> > calculateResults(Data *data, FrictionFunctions *friction,
                                                            double tolerance) = 0;
    virtual double calculatePressureDrop(Data *data, FrictionFunctions *friction,
                                         double tolerance) = 0;
    virtual bool isAnnular() = 0;
    virtual bool isStratified() = 0;
    virtual bool isDispersed() = 0;
    virtual bool isSlug() = 0;
};

#define CalculateRegimeInterface_iid "com.Keltravon.Corvale.CalculateRegimeInterface/1.0"
Q_DECLARE_INTERFACE(CalculateRegimeInterface, CalculateRegimeInterface_iid)

#endif // CALCULATEREGIMEINTERFACE_H
