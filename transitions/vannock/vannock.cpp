#include "vannock.h"

#include "calculateregimeinterface.h"
#include "corvalelog.h"
#include "data.h"
#include "liquidvelocitybisection.h"
#include "stratifiedgeometry.h"

#include <cmath>

namespace {

// One step: the layer at the trial liquid velocity is still smooth, and the
// boundary lies higher, while its critical velocity reaches the midpoint.
class VannockStep : public LiquidVelocityBisection
{
public:
    VannockStep(Vannock *transition, FrictionFunctions *friction, RegimeFunctions *regimes,
                double tolerance)
        : transition(transition), friction(friction), regimes(regimes), tolerance(tolerance)
    {
    }

    bool raisesLowerBound(Data *data, double midpoint) override
    {
        const double alpha = regimes->stratifiedModel->calculateAlpha(data, friction, tolerance);
        return transition->transVannock(data, alpha) >= midpoint;
    }

    Vannock *transition;
    FrictionFunctions *friction;
    RegimeFunctions *regimes;
    double tolerance;
};

} // namespace

Vannock::Vannock()
    : QObject(nullptr)
{
    corvaleDebug() << "Vannock::Vannock()";
}

Vannock::~Vannock()
{
    corvaleDebug() << "Vannock::~Vannock()";
}

double Vannock::calculateRegimeTransition(Data *data, FrictionFunctions *friction,
                                          RegimeFunctions *regimes, double tolerance, double usg)
{
    corvaleDebug() << "Vannock::calculateRegimeTransition()";
    // The record's Usg must already hold usg: only the bracket is set from it.
    // Without a step the bisection answers the middle of the bracket.
    VannockStep step(this, friction, regimes, tolerance);
    return step.run(data, tolerance, usg, LiquidVelocityBisection::LastMidpoint);
}

int Vannock::determineRegime(Data *data, FrictionFunctions *friction, RegimeFunctions *regimes,
                             double tolerance, double usg, double usl)
{
    return calculateRegimeTransition(data, friction, regimes, tolerance, usg) > usl
            ? STRATIFIED : WAVY_STRATIFIED;
}

QString Vannock::pluginName()
{
    corvaleDebug() << "Vannock::pluginName()";
    return QStringLiteral("&Vannock");
}

QString Vannock::transitionDescription()
{
    corvaleDebug() << "Vannock::transitionDescription()";
    return QStringLiteral("Smooth - Wavy Stratified");
}

QString Vannock::longDescription()
{
    return QString();
}

QString Vannock::shortDescription()
{
    return QString();
}

bool Vannock::bordersAnnular()
{
    return false;
}

bool Vannock::bordersStratified()
{
    return false;
}

bool Vannock::bordersDispersed()
{
    return true;
}

bool Vannock::bordersSlug()
{
    return false;
}

double Vannock::transVannock(Data *data, double alpha)
{
    corvaleDebug() << "Vannock::transVannock()";
    const double delta = interfaceAngle(alpha);
    const double t = delta * 3.14159265 / 180.0f;
    // Depth of the liquid layer below the interface chord.
    const double hL = 0.5f * data->diameter() * (1 - std::cos(t));
    return std::sqrt(hL * 9.81) * 1.5f * (1 - alpha);
}

double Vannock::interfaceAngle(double alpha)
{
    return StratifiedGeometry::interfaceAngle("Vannock", alpha);
}
