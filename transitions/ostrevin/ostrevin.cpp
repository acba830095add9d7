/*
 * Finds the annular-slug boundary by bisecting the liquid velocity with a stability test on the
 * liquid film. For each trial Usl the annular model supplies a gas fraction, stabilityAnnular()
 * turns it into film geometry, Reynolds numbers and wall friction, and the step compares the
 * resulting film and critical values. The shared record carries the velocities and fluid
 * properties between these parts, so usg must be stored before the search begins.
 */
#include "ostrevin.h"

#include "annulargeometry.h"
#include "calculateregimeinterface.h"
#include "calculateregimeshared.h"
#include "corvalelog.h"
#include "data.h"
#include "frictionfunctions.h"
#include "liquidvelocitybisection.h"
#include "wallfrictioninterface.h"

#include <cmath>

namespace {

// One bisection step: the annular gas fraction at the trial Usl, then the
// film test.  The lower bound rises unless the film value reaches the
// critical value, so a NaN on either side raises it.
class FilmStabilityStep : public LiquidVelocityBisection
{
public:
    FilmStabilityStep(FrictionFunctions *friction, RegimeFunctions *regimes, double tolerance)
        : friction(friction), regimes(regimes), tolerance(tolerance)
    {
    }

    bool raisesLowerBound(Data *data, double) override
    {
        const double alpha = regimes->annularModel->calculateAlpha(data, friction, tolerance);
        corvaleWarning() << "WELCOMEHERE holdup:" << 1.0f - alpha << " lowerbound:" << lower
                         << " higherbound:" << upper << " Usl:" << data->Usl()
                         << " Usg:" << data->Usg();
        double film;
        double critical;
        Ostrevin::stabilityAnnular(data, friction, alpha, &film, &critical);
        // Written as a negated >= rather than as <, which would treat NaN the other way. Repeated
        // NaNs therefore push the result towards 100 * usg: for usg = 2 the midpoints run 100,
        // 150, 175 and so on towards 200.
        return !(film >= critical);
    }

private:
    FrictionFunctions *friction;
    RegimeFunctions *regimes;
    double tolerance;
};

} // namespace

Ostrevin::Ostrevin()
    : QObject(nullptr)
{
    corvaleDebug() << "Ostrevin::Ostrevin()";
}

Ostrevin::~Ostrevin()
{
    corvaleDebug() << "Ostrevin::~Ostrevin()";
}

double Ostrevin::calculateRegimeTransition(Data *data, FrictionFunctions *friction,
                                           RegimeFunctions *regimes, double tolerance, double usg)
{
    corvaleDebug() << "Ostrevin::calculateRegimeTransition()";
    // The annular model reads the gas velocity from the record: store it in
    // the swept input once, before the search.
    data->setVariable(usg);
    FilmStabilityStep step(friction, regimes, tolerance);
    // The models saw the last midpoint, not this middle value, so the record's Usl and the result
    // differ slightly.
    return step.run(data, tolerance, usg, LiquidVelocityBisection::BracketMiddle);
}

int Ostrevin::determineRegime(Data *data, FrictionFunctions *friction, RegimeFunctions *regimes,
                              double tolerance, double usg, double usl)
{
    // A point exactly on the boundary, or a NaN boundary, counts as slug.
    if (calculateRegimeTransition(data, friction, regimes, tolerance, usg) > usl)
        return ANNULAR;
    return SLUG;
}

QString Ostrevin::pluginName()
{
    corvaleDebug() << "Ostrevin::pluginName()";
    return QStringLiteral("&Ostrevin");
}

QString Ostrevin::transitionDescription()
{
    corvaleDebug() << "Ostrevin::transitionDescription()";
    return QStringLiteral("Annular - Slug");
}

QString Ostrevin::longDescription()
{
    // A null QString, for which isEmpty() is true.
    return QString();
}

QString Ostrevin::shortDescription()
{
    return QString();
}

bool Ostrevin::bordersAnnular()
{
    return true;
}

bool Ostrevin::bordersStratified()
{
    return false;
}

bool Ostrevin::bordersDispersed()
{
    return false;
}

bool Ostrevin::bordersSlug()
{
    return true;
}

// Reads Usl and Usg from the record, so alpha must belong to the velocities stored there. Static,
// so the bisection step can call it without an Ostrevin object; film and critical are written
// unconditionally and must not be null.
void Ostrevin::stabilityAnnular(Data *data, FrictionFunctions *friction, double alpha,
                                double *film, double *critical)
{
    // The liquid fraction appears as a divisor below. At alpha = 1 it is 0, both results become
    // NaN, and the step raises the lower bound.
    const double HL = 1 - alpha;
    // Actual phase velocities, superficial velocity over the share of the cross-section: Usl = 0.2
    // with HL = 0.1 gives 2. They feed the Reynolds numbers, while X further down uses the
    // superficial ones.
    const double uL = data->Usl() / HL;
    const double uG = data->Usg() / alpha;
    const double D = data->diameter();

    double SL;
    double Si;
    double delta;
    geometryAnnular(alpha, D, &SL, &Si, &delta);
    const double DhL = CalculateRegimeShared::hydraulicDiameter(HL, data->area(), SL);
    // The film lies on both sides of the core, so its thickness counts twice: D = 0.1 and delta =
    // 0.005 leave a core of 0.09.
    const double Dc = -2.0f * delta + D;
    const double ReL = CalculateRegimeShared::reynolds(data->densityLiquid(), DhL, uL,
                                                       data->viscosityLiquid());
    const double ReG = CalculateRegimeShared::reynolds(data->densityGas(), Dc, uG,
                                                       data->viscosityGas());
    // Each phase uses its own length scale and friction model: the film its hydraulic diameter,
    // the core Dc. For HL = 0.1, an X of 0.05 then gives film 48.9 against critical 5.6, which
    // lowers the upper bound; an X of 0.2 gives -101.1 against 22.2, which raises the lower one.
    const double fL = friction->wallFrictionLiquid->calculateLiquidFrictionFactor(data, ReL, DhL);
    const double fG = friction->wallFrictionGas->calculateGasFrictionFactor(data, ReG, Dc);

    // Ratio of the film's wall shear to the core's, with the superficial
    // velocities to the first power.
    const double X = (fL * data->densityLiquid() * data->Usl())
            / (fG * data->densityGas() * data->Usg());
    // The gas fraction enters as 1 - HL, recomputed from the holdup.
    *film = 76.0f * HL / (HL * std::pow(1.0f - HL, 2.5)) + (-1.0f / std::pow(HL, 3.0)) * X;
    *critical = X * (HL / (std::pow(HL, 3.0) * (1.0f - HL)));
}

void Ostrevin::geometryAnnular(double alpha, double D, double *surfaceLiquid,
                               double *surfaceInterface, double *thicknessFilm)
{
    AnnularGeometry::geometry("Ostrevin", alpha, D, surfaceLiquid, surfaceInterface,
                              thicknessFilm);
}
