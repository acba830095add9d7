/*
 * Answers the dispersed-slug boundary in closed form, as a fixed multiple of the gas velocity,
 * without bisection or flow models. determineRegime() applies the same formula and compares the
 * result with the given liquid velocity, and the border answers name the same two regimes. No
 * fields are kept, so the order of calls does not matter.
 */
#include "dispersedsluglimit.h"

#include "corvalelog.h"
#include "data.h"

DispersedSlugLimit::DispersedSlugLimit()
    : QObject(nullptr)
{
    corvaleDebug() << "DispersedSlugLimit::DispersedSlugLimit()";
}

DispersedSlugLimit::~DispersedSlugLimit()
{
    corvaleDebug() << "DispersedSlugLimit::~DispersedSlugLimit()";
}

// The line depends on the gas velocity alone; the record is not read.
double DispersedSlugLimit::calculateRegimeTransition(Data *, FrictionFunctions *,
                                                     RegimeFunctions *, double, double usg)
{
    corvaleDebug() << "DispersedSlugLimit::calculateRegimeTransition() ";
    // Solves usg / (usg + usl) = 0.52 for usl: usg = 1.3 gives 1.2, and 1.3 / 2.5 is 0.52 again.
    return usg * 0.48 / 0.52;
}

int DispersedSlugLimit::determineRegime(Data *data, FrictionFunctions *friction,
                                        RegimeFunctions *regimes, double tolerance, double usg,
                                        double usl)
{
    // Less liquid than the line means slug; a point exactly on the line, or a NaN on either side,
    // falls through to dispersed.
    if (calculateRegimeTransition(data, friction, regimes, tolerance, usg) > usl)
        return SLUG;
    return DISPERSED;
}

QString DispersedSlugLimit::pluginName()
{
    corvaleDebug() << "DispersedSlugLimit::pluginName()";
    return QStringLiteral("&Taitel Dukler");
}

QString DispersedSlugLimit::transitionDescription()
{
    corvaleDebug() << "DispersedSlugLimit::transitionDescription()";
    return QStringLiteral("Dispersed - Slug");
}

QString DispersedSlugLimit::longDescription()
{
    return QStringLiteral(
        "Taitel Dukler for high liquid velocities.\n Usl = Usg * ((1-0.52)/0.52) \n\n"
        "Taitel, Y., Bornea, D. and Dukler, A. E. (1980) Modelling flow pattern transitions for "
        "steady upward gas-liquid flow in vertical tubes. AIChE Journal 26, 345-354.");
}

QString DispersedSlugLimit::shortDescription()
{
    return QStringLiteral("Taitel Dukler for high liquid velocities.\n Usl = Usg * (0.48/0.52) ");
}

bool DispersedSlugLimit::bordersAnnular()
{
    return false;
}

bool DispersedSlugLimit::bordersStratified()
{
    return false;
}

bool DispersedSlugLimit::bordersDispersed()
{
    return true;
}

bool DispersedSlugLimit::bordersSlug()
{
    return true;
}
