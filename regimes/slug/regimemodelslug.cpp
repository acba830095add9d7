/*
 * Solves one slug unit and turns it into a mean gas fraction, a list of results or a pressure
 * gradient. The formulas live in SlugUnit and the root search in CalculateRegimeShared; the code
 * here fixes their order and keeps the solution in members. calculateAlpha solves on every call,
 * and calculateResults goes through it, while calculatePressureDrop first checks whether the held
 * solution fits its inputs. A solve writes to the caller's record, so the key is renewed after it,
 * not before.
 */
#include "regimemodelslug.h"

#include "calculateregimeshared.h"
#include "corvalelog.h"
#include "sliprelationinterface.h"
#include "slugunit.h"

#include <limits>

namespace {
// A NaN carries through arithmetic, so a value read before a solve shows up as NaN in the result
// instead of passing for a number.
const double unsolved = std::numeric_limits<double>::quiet_NaN();
}

RegimeModelSlug::RegimeModelSlug()
    : QObject(nullptr), lastTolerance(unsolved), alphaSlug(unsolved), alphaBubble(unsolved),
      velocityLiquidSlug(unsolved), velocityBubble(unsolved), velocityLiquidBubble(unsolved),
      velocityGasBubble(unsolved), slugFraction(unsolved), slugLength(unsolved),
      bubbleLength(unsolved)
{
    corvaleDebug() << "RegimeModelSlug::RegimeModelSlug()";
}

RegimeModelSlug::~RegimeModelSlug()
{
    corvaleDebug() << "RegimeModelSlug::~RegimeModelSlug()";
}

// Each step feeds the next: the slug body gives the parameters of the bubble balance, whose root
// gives the film velocities and then the lengths. If the bisection finds no sign change,
// alphaBubble is NaN and so are the bubble velocities and the slug fraction.
void RegimeModelSlug::slugUnit(Data *data, FrictionFunctions *friction, double tolerance,
                               double initialGuess)
{
    corvaleDebug() << "RegimeModelSlug::slugUnit()";
    alphaSlug = SlugUnit::alphaCalc(data->Usl(), data->Usg());
    velocityLiquidSlug = friction->slipRelation->calculateLiquidVelocity(data, data->Usl(),
                                                                         data->Usg(), alphaSlug);
    const double velocityGasSlug = friction->slipRelation->calculateGasVelocity(
            data, velocityLiquidSlug, alphaSlug);
    velocityBubble = SlugUnit::bubbleGasVelocity(data);

    // voidBubble reads these by position and returns -1 for any count but 4.
    double params[4] = {alphaSlug, velocityBubble, velocityLiquidSlug, velocityGasSlug};
    alphaBubble = CalculateRegimeShared::bisectvoid(data, friction, SlugUnit::voidBubble, params, 4,
                                                    tolerance, initialGuess);

    // voidBubble computed these velocities only for its trial fractions and dropped them, so they
    // are worked out again at the root. With fractions 0.4 and 0.8, bubble velocity 3 and slug
    // liquid velocity 2, the film velocity is 3 - 0.6 / 0.2 * 1 = 0.
    SlugUnit::velocitiesInBubble(alphaSlug, alphaBubble, velocityLiquidSlug, velocityGasSlug,
                                 velocityBubble, &velocityLiquidBubble, &velocityGasBubble);
    // Continuing those numbers with Usl 0.3 and diameter 0.1: the slug fraction is 0.3 / (0.4 * 3)
    // = 0.25, the slug length 1.5 and the bubble length 1.5 * 0.75 / 0.25 = 4.5.
    SlugUnit::slugGeometry(data->diameter(), alphaSlug, alphaBubble, data->Usl(),
                           velocityLiquidBubble, velocityBubble, &slugFraction, &slugLength,
                           &bubbleLength);
}

void RegimeModelSlug::renewKey(Data *data, FrictionFunctions *friction, double tolerance)
{
    lastData = std::make_unique<Data>(data);
    lastTolerance = tolerance;
    lastFriction = *friction;
}

double RegimeModelSlug::calculateAlpha(Data *data, FrictionFunctions *friction, double tolerance)
{
    corvaleDebug() << "RegimeModelSlug::calculateAlpha()";
    slugUnit(data, friction, tolerance, 0.5);
    // Length-weighted mean of slug body and bubble zone.
    const double alpha = 1 - (slugFraction * (1 - alphaSlug)
                              + (1 - slugFraction) * (1 - alphaBubble));
    // Replaces the trial fraction left by the bisection. It has to come before renewKey, so that
    // the key holds the record as the caller gets it back. For the numbers in slugUnit, alpha is 1
    // - (0.25 * 0.6 + 0.75 * 0.2) = 0.7.
    data->setAlpha(alpha);
    renewKey(data, friction, tolerance);
    corvaleDebug() << "returning =" << alpha;
    return alpha;
}

QList<QPair<QString, double> > RegimeModelSlug::calculateResults(Data *data,
                                                                 FrictionFunctions *friction,
                                                                 double tolerance)
{
    // Must run before the list is built, since the other entries read members that this call
    // fills.
    const double alpha = calculateAlpha(data, friction, tolerance);
    return {
        qMakePair(QStringLiteral("Alpha"), alpha),
        qMakePair(QStringLiteral("SlugFraction"), slugFraction),
        qMakePair(QStringLiteral("AlphaSlug"), alphaSlug),
        qMakePair(QStringLiteral("AlphaBubble"), alphaBubble),
        qMakePair(QStringLiteral("SlugLength"), slugLength),
        qMakePair(QStringLiteral("UlInBubble"), velocityLiquidBubble),
        qMakePair(QStringLiteral("UgInBubble"), velocityGasBubble),
        qMakePair(QStringLiteral("UlSlug"), velocityLiquidSlug),
    };
}

double RegimeModelSlug::calculatePressureDrop(Data *data, FrictionFunctions *friction,
                                              double tolerance)
{
    corvaleDebug() << "RegimeModelSlug::calculatePressureDrop()";
    // The held unit is reused only for exactly the inputs it was solved from;
    // a NaN anywhere in the key never compares equal and always solves.
    const bool reuse = lastData && data->equals(lastData.get()) && tolerance == lastTolerance
            && friction->equals(&lastFriction);
    // lastData is empty until the first solve, so the first call always gets here unless
    // calculateAlpha ran before it.
    if (!reuse) {
        // The record keeps the last trial gas fraction of the bisection.
        slugUnit(data, friction, tolerance, 0.5);
        renewKey(data, friction, tolerance);
    }
    // Reuse saves only the bisection: the friction factors are evaluated again here on every call.
    const double r = SlugUnit::dpdxSlug(data, friction, alphaSlug, alphaBubble, velocityLiquidSlug,
                                        velocityBubble, velocityLiquidBubble, velocityGasBubble,
                                        slugFraction, slugLength, bubbleLength);
    corvaleDebug() << "returning =" << r;
    return r;
}

bool RegimeModelSlug::isAnnular()
{
    corvaleDebug() << "RegimeModelSlug::isAnnular()";
    return false;
}

bool RegimeModelSlug::isDispersed()
{
    corvaleDebug() << "RegimeModelSlug::isDispersed()";
    return false;
}

bool RegimeModelSlug::isStratified()
{
    corvaleDebug() << "RegimeModelSlug::isStratified()";
    return false;
}

bool RegimeModelSlug::isSlug()
{
    corvaleDebug() << "RegimeModelSlug::isSlug()";
    return true;
}

QString RegimeModelSlug::pluginName()
{
    corvaleDebug() << "RegimeModelSlug::pluginName()";
    return QStringLiteral("Default Slug");
}
