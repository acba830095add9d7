#ifndef REGIMEFIXTURES_H
#define REGIMEFIXTURES_H

#include "calculateregimeinterface.h"
#include "data.h"
#include "flowcases.h"
#include "frictiondouble.h"
#include "frictionfunctions.h"
#include "interfacefrictioninterface.h"
#include "pluginloading.h"

#include <QtCore/QDebug>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

// Stands in for the interface friction law: answers rule(alpha, gas wall
// factor), 0.4 unless a test sets another rule, records every call and, with
// `logs` set, writes its qualified name as a debug message.
class InterfaceFrictionStub : public InterfaceFrictionInterface
{
public:
    struct Call
    {
        Data *data;
        double alpha;
        double reynoldsGas;
        double hdiameterGas;
        double thicknessFilm;
        double frictionFactorGas;
    };

    QString pluginName() override { return QStringLiteral("InterfaceFrictionStub"); }
    bool isInterfaceFriction() override { return true; }
    double calculateFrictionFactor(Data *data, double alpha, double reynoldsGas, double hdiameterGas,
                                   double thicknessFilm, double frictionFactorGas) override
    {
        if (logs)
            qDebug("InterfaceFrictionStub::calculateFrictionFactor()");
        calls.append(Call{data, alpha, reynoldsGas, hdiameterGas, thicknessFilm, frictionFactorGas});
        return rule(alpha, frictionFactorGas);
    }

    std::function<double(double, double)> rule = [](double, double) { return 0.4; };
    bool logs = false;
    QList<Call> calls;
};

// A bundle with one object for both wall frictions, so that its call list
// shows the order of the liquid and gas calls.
inline FrictionFunctions bundle(WallFrictionInterface *wall, InterfaceFrictionInterface *interface)
{
    FrictionFunctions friction;
    friction.wallFrictionGas = wall;
    friction.wallFrictionLiquid = wall;
    friction.interfaceFriction = interface;
    return friction;
}

// Water and a light gas in a horizontal 10 cm pipe: the hand-worked case.
inline Data workedCase()
{
    Data data;
    data.setDiameter(0.1);
    data.setDensityLiquid(1000);
    data.setDensityGas(1);
    data.setViscosityLiquid(1e-3);
    data.setViscosityGas(1.8e-5);
    data.Usl() = 0.1;
    data.setUsg(1);
    return data;
}

inline CalculateRegimeInterface *loadModel(const char *library)
{
    return qobject_cast<CalculateRegimeInterface *>(PluginLoading::instance(QLatin1String(library)));
}

inline InterfaceFrictionInterface *loadRussel()
{
    return qobject_cast<InterfaceFrictionInterface *>(PluginLoading::instance(QStringLiteral("frictionlaw")));
}

// How Qt's debug stream writes a pointer, as the messages carrying the
// record's address show it.
inline QString pointerText(const void *pointer)
{
    QString text;
    QDebug(&text).nospace() << pointer;
    return text;
}

// The numbers of a message, in order.
inline QList<double> numbersIn(const QString &message)
{
    QList<double> numbers;
    for (const QString &item : message.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double value = item.toDouble(&ok);
        if (ok)
            numbers.append(value);
    }
    return numbers;
}

#endif // REGIMEFIXTURES_H
