#ifndef REGIMETRANSITIONINTERFACE_H
#define REGIMETRANSITIONINTERFACE_H

#include "plugininterface.h"

#include <QtCore/QString>
#include <QtCore/QtPlugin>

class CalculateRegimeInterface;
class Data;
class FrictionFunctions;

// The host's regime models, lent to the transitions for one call.
struct RegimeFunctions
{
    CalculateRegimeInterface *annularModel;
    CalculateRegimeInterface *reservedModel;
    CalculateRegimeInterface *stratifiedModel;
    CalculateRegimeInterface *slugModel;
};

// One boundary line of a flow-regime map: the superficial liquid velocity on
// the line at a superficial gas velocity, and the regime of a point.
class RegimeTransitionInterface : public PluginInterface
{
public:
    virtual ~RegimeTransitionInterface() {}
    virtual double calculateRegimeTransition(Data *data, FrictionFunctions *friction,
                                             RegimeFunctions *regimes, double tolerance,
                                             double usg) = 0;
    virtual int determineRegime(Data *data, FrictionFunctions *friction, RegimeFunctions *regimes,
                                double tolerance, double usg, double usl) = 0;
    virtual QString transitionDescription() = 0;
    virtual QString longDescription() = 0;
    virtual QString shortDescription() = 0;
    virtual bool bordersAnnular() = 0;
    virtual bool bordersStratified() = 0;
    virtual bool bordersDispersed() = 0;
    virtual bool bordersSlug() = 0;
};

#define RegimeTransitionInterface_iid "com.Keltravon.Corvale.RegimeTransitionInterface/1.0"
Q_DECLARE_INTERFACE(RegimeTransitionInterface, RegimeTransitionInterface_iid)

#endif // REGIMETRANSITIONINTERFACE_H
