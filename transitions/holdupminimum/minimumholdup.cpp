/*
 * Finds the stratified-annular boundary by bisecting the liquid velocity until both models give
 * the same gas fraction. The search writes each trial Usl into the shared record, and the step
 * object runs the stratified and then the annular model on it to choose the half to keep.
 * determineRegime() performs a full search per call and so changes the record too.
 */
#include "minimumholdup.h"

#include "calculateregimeinterface.h"
#include "corvalelog.h"
#include "data.h"
#include "liquidvelocitybisection.h"

namespace {

// One step: while the stratified layer holds at least as much gas as the
// annular core, the boundary lies at a higher liquid velocity.
class MinimumHoldupStep : public LiquidVelocityBisection
{
public:
    // The step only borrows these pointers for the length of one search; stratifiedModel and
    // annularModel must both be set in regimes.
    MinimumHoldupStep(FrictionFunctions *friction, RegimeFunctions *regimes, double tolerance)
        : friction(friction), regimes(regimes), tolerance(tolerance)
    {
    }

    bool raisesLowerBound(Data *data, double) override
    {
        const double alphaStratified =
                regimes->stratifiedModel->calculateAlpha(data, friction, tolerance);
        const double alphaAnnular = regimes->annularModel->calculateAlpha(data, friction, tolerance);
        // Equal fractions raise the lower bound, while a NaN from either model compares false and
        // lowers the upper one.
        return alphaStratified >= alphaAnnular;
    }

    FrictionFunctions *friction;
    RegimeFunctions *regimes;
    double tolerance;
};

} // namespace

MinimumHoldup::MinimumHoldup()
    : QObject(nullptr)
{
    corvaleDebug() << "MinimumHoldup::MinimumHoldup()";
}

MinimumHoldup::~MinimumHoldup()
{
    corvaleDebug() << "MinimumHoldup::~MinimumHoldup()";
}

double MinimumHoldup::calculateRegimeTransition(Data *data, FrictionFunctions *friction,
                                                RegimeFunctions *regimes, double tolerance,
                                                double usg)
{
    corvaleDebug() << "MinimumHoldup::calculateRegimeTransition()";
    // The record's Usg must already hold usg: only the bracket is set from it.
    // Without a step the bisection answers the middle of the bracket.
    MinimumHoldupStep step(friction, regimes, tolerance);
    // Returns the last velocity tried, which is also the one left in the record. With usg = 2 and
    // a tolerance of 60, the midpoints 100 (raises) and 150 (does not) leave the bracket 100 to
    // 150, and the answer is 150, not 125.
    return step.run(data, tolerance, usg, LiquidVelocityBisection::LastMidpoint);
}

int MinimumHoldup::determineRegime(Data *data, FrictionFunctions *friction,
                                   RegimeFunctions *regimes, double tolerance, double usg,
                                   double usl)
{
    // A point exactly on the boundary, or a NaN boundary, counts as annular.
    return calculateRegimeTransition(data, friction, regimes, tolerance, usg) > usl
            ? STRATIFIED : ANNULAR;
}

QString MinimumHoldup::pluginName()
{
    corvaleDebug() << "MinimumHoldup::pluginName()";
    // Qt menus and buttons read the ampersand as the mnemonic marker for M, so the raw string
    // differs from the text shown.
    return QStringLiteral("&Minimum Holdup (Ostrevin)");
}

QString MinimumHoldup::transitionDescription()
{
    corvaleDebug() << "MinimumHoldup::transitionDescription()";
    return QStringLiteral("Stratified - Annular");
}

QString MinimumHoldup::longDescription()
{
    return QStringLiteral("Minimum Holdup locates the velocity where holdup is equal for annular "
                          "and stratified flow");
}

QString MinimumHoldup::shortDescription()
{
    return QStringLiteral("Minimum Holdup locates the velocity where holdup is equal for annular "
                          "and stratified flow");
}

bool MinimumHoldup::bordersAnnular()
{
    return true;
}

bool MinimumHoldup::bordersStratified()
{
    return true;
}

bool MinimumHoldup::bordersDispersed()
{
    return false;
}

bool MinimumHoldup::bordersSlug()
{
    return false;
}
