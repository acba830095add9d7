#ifndef REALMODELS_H
#define REALMODELS_H

#include "calculateregimeinterface.h"
#include "data.h"
#include "flowcases.h"
#include "frictiondouble.h"
#include "frictionfunctions.h"
#include "interfacefrictioninterface.h"
#include "pluginloading.h"
#include "regimetransitioninterface.h"
#include "sliprelationinterface.h"

#include <QtCore/QObject>

#include <initializer_list>

// The seven transition libraries, in the order of the interface's table.
inline const char *const transitionLibraries[] = {
    "waveinstability", "ostrevin", "holdupcrossing", "vannock",
    "holdupminimum", "bubbleslugvertical", "dispersedsluglimit",
};

// The libraries behind the real models and closures of RealModels.
inline const char *const modelLibraries[] = {
    "regimemodelstratified", "regimemodelannular", "regimemodelslug",
    "frictionlaw", "firstsliprelation",
};

inline RegimeTransitionInterface *loadTransition(const char *library)
{
    return qobject_cast<RegimeTransitionInterface *>(
            PluginLoading::instance(QString::fromLatin1(library)));
}

// Qt 6 deletes a plug-in object still alive when it unloads the library at
// exit, after the logging category that the destructor's message needs has
// gone; a test deletes its objects first, as a host does before it exits.
inline void deletePluginObjects()
{
    for (const char *library : transitionLibraries)
        delete PluginLoading::instance(QString::fromLatin1(library));
    for (const char *library : modelLibraries)
        delete PluginLoading::instance(QString::fromLatin1(library));
}

// Air over water in a horizontal 5 cm pipe with the real regime models, the
// real interface friction law and smooth-pipe wall friction, Usg swept.
struct RealModels
{
    RealModels()
    {
        data = airWater(0.1, 1);
        data.setAlpha(0.5);

        friction.wallFrictionGas = &wall;
        friction.wallFrictionLiquid = &wall;
        friction.slugFriction = &wall;
        friction.interfaceFriction = qobject_cast<InterfaceFrictionInterface *>(
                PluginLoading::instance(QStringLiteral("frictionlaw")));
        friction.slipRelation = qobject_cast<SlipRelationInterface *>(
                PluginLoading::instance(QStringLiteral("firstsliprelation")));

        regimes.annularModel = model("regimemodelannular");
        regimes.reservedModel = nullptr;
        regimes.stratifiedModel = model("regimemodelstratified");
        regimes.slugModel = model("regimemodelslug");
    }

    bool complete() const
    {
        return friction.interfaceFriction && friction.slipRelation && regimes.annularModel
                && regimes.stratifiedModel && regimes.slugModel;
    }

    static CalculateRegimeInterface *model(const char *library)
    {
        return qobject_cast<CalculateRegimeInterface *>(
                PluginLoading::instance(QString::fromLatin1(library)));
    }

    // The boundary at usg on a fresh copy of the case, whose Usg holds usg as
    // the transitions that do not store it need.
    double boundary(RegimeTransitionInterface *transition, double tolerance, double usg)
    {
        Data copy(data);
        copy.setUsg(usg);
        return transition->calculateRegimeTransition(&copy, &friction, &regimes, tolerance, usg);
    }

    int regime(RegimeTransitionInterface *transition, double tolerance, double usg, double usl)
    {
        Data copy(data);
        copy.setUsg(usg);
        return transition->determineRegime(&copy, &friction, &regimes, tolerance, usg, usl);
    }

    Data data;
    FrictionDouble wall{FrictionDouble::SmoothPipe};
    FrictionFunctions friction;
    RegimeFunctions regimes;
};

#endif // REALMODELS_H
