#include "russelinterfacefriction.h"

#include "corvalelog.h"

RusselInterfaceFriction::RusselInterfaceFriction()
    : QObject(nullptr)
{
    corvaleDebug() << "RusselInterfaceFriction::RusselInterfaceFriction()";
}

RusselInterfaceFriction::~RusselInterfaceFriction()
{
    corvaleDebug() << "RusselInterfaceFriction::~RusselInterfaceFriction()";
}

// Only the gas wall factor matters; the record and the geometry of the
// interface are accepted so that other laws can use them.
double RusselInterfaceFriction::calculateFrictionFactor(Data *, double, double, double, double,
                                                        double frictionFactorGas)
{
    corvaleDebug() << "RusselInterfaceFriction::calculateFrictionFactor()";
    corvaleDebug() << "frictionFactorGas =" << frictionFactorGas;
    const double result = 20.0f * frictionFactorGas;
    corvaleDebug() << "returning: re=" << result;
    return result;
}

QString RusselInterfaceFriction::pluginName()
{
    corvaleDebug() << "RusselInterfaceFriction::pluginName()";
    return QStringLiteral("Russel");
}

bool RusselInterfaceFriction::isInterfaceFriction()
{
    corvaleDebug() << "RusselInterfaceFriction::isInterfaceFriction()";
    return true;
}
