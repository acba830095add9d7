/*
 * Finds the stratified-slug boundary by bisecting the liquid velocity until the stratified and
 * slug models agree on the gas fraction. calculateRegimeTransition() stores usg in the record and
 * starts the search, which writes each trial Usl there and asks the step object which half to
 * keep. The models receive their velocities only through that shared record, so it must be filled
 * before they run. determineRegime() repeats the whole search for each point it classifies.
 */
#include "holdupcrossing.h"

#include "calculateregimeinterface.h"
#include "corvalelog.h"
#include "data.h"
#include "liquidvelocitybisection.h"

#include <limits>

namespace {

// One step: while the stratified layer holds more gas than the slug unit,
// the boundary lies at a higher liquid velocity.  The slug model leaves its
// mean gas fraction in the record's alpha.
class HoldupCrossingStep : public LiquidVelocityBisection
{
public:
    HoldupCrossingStep(FrictionFunctions *friction, RegimeFunctions *regimes, double tolerance)
        : friction(friction), regimes(regimes), tolerance(tolerance)
    {
    }

    bool raisesLowerBound(Data *data, double midpoint) override
    {
        alphaStrat = regimes->stratifiedModel->calculateAlpha(data, friction, tolerance);
        // Runs after the stratified model, so the alpha left in the record at the end of a step is
        // the slug model's.
        alphaSlug = regimes->slugModel->calculateAlpha(data, friction, tolerance);
        corvaleDebug() << "alphaStrat" << alphaStrat << " alphaSlug " << alphaSlug;
        // With usg = 2 the first midpoint is 100; 0.6 > 0.5 keeps 100 to 200 and tries 150 next. A
        // NaN from either model compares false and pulls the upper bound down, so repeated NaNs
        // drive the result towards 0.
        const bool raises = alphaStrat > alphaSlug;
        corvaleWarning() << "alphaStrat = " << alphaStrat << ", alphaSlug = " << alphaSlug
                         << ", UslTemp = " << midpoint;
        return raises;
    }

    FrictionFunctions *friction;
    RegimeFunctions *regimes;
    double tolerance;
    // Kept as members so that the caller can log the last step; they stay NaN when the search ends
    // without one, as for usg = 0.
    double alphaStrat = std::numeric_limits<double>::quiet_NaN();
    double alphaSlug = std::numeric_limits<double>::quiet_NaN();
};

} // namespace

HoldupCrossing::HoldupCrossing()
    : QObject(nullptr)
{
    corvaleDebug() << "HoldupCrossing::HoldupCrossing()";
}

HoldupCrossing::~HoldupCrossing()
{
    corvaleDebug() << "HoldupCrossing::~HoldupCrossing()";
}

double HoldupCrossing::calculateRegimeTransition(Data *data, FrictionFunctions *friction,
                                                 RegimeFunctions *regimes, double tolerance,
                                                 double usg)
{
    corvaleWarning() << "HoldupCrossing::calculateRegimeTransition()"
                     << static_cast<const void *>(data);
    data->setVariable(usg);
    HoldupCrossingStep step(friction, regimes, tolerance);
    // The middle of the final bracket is not a velocity the models were run at: the record's Usl
    // keeps the last midpoint, half a final bracket width away.
    const double result = step.run(data, tolerance, usg, LiquidVelocityBisection::BracketMiddle);
    corvaleDebug() << "qwertyaa" << "alphaStrat" << step.alphaStrat << " alphaSlug "
                   << step.alphaSlug << "Usl" << step.midpoint << "Usg" << usg;
    return result;
}

int HoldupCrossing::determineRegime(Data *data, FrictionFunctions *friction,
                                    RegimeFunctions *regimes, double tolerance, double usg,
                                    double usl)
{
    // The comparison uses the usl argument because the search has overwritten the record's Usl.
    // Equality counts as slug.
    return calculateRegimeTransition(data, friction, regimes, tolerance, usg) > usl
            ? STRATIFIED : SLUG;
}

QString HoldupCrossing::pluginName()
{
    corvaleDebug() << "HoldupCrossing::pluginName()";
    return QStringLiteral("&Bendiksen Espedal");
}

QString HoldupCrossing::transitionDescription()
{
    corvaleDebug() << "HoldupCrossing::transitionDescription()";
    return QStringLiteral("Stratified - Slug");
}

QString HoldupCrossing::longDescription()
{
    return QStringLiteral("Bendiksen Espedal places the regime transition where holdup for "
                          "stratified flow equals holdup for slug flow");
}

QString HoldupCrossing::shortDescription()
{
    return QStringLiteral("Bendiksen Espedal places the regime transition where holdup for "
                          "stratified flow equals holdup for slug flow");
}

bool HoldupCrossing::bordersAnnular()
{
    return false;
}

bool HoldupCrossing::bordersStratified()
{
    return true;
}

bool HoldupCrossing::bordersDispersed()
{
    return false;
}

bool HoldupCrossing::bordersSlug()
{
    return true;
}
