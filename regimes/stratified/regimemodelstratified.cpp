/*
 * Finds the stratified gas fraction by bisection on the layer balance, and the pressure gradient
 * from the same wall and gravity terms. The static members forward to StratifiedGeometry and
 * StratifiedBalance, and the class keeps no solution between calls. The two results are linked
 * only through the record: calculateAlpha returns its root without storing it, and
 * calculatePressureDrop reads data->alpha(), so the caller has to set the fraction in between.
 */
#include "regimemodelstratified.h"

#include "stratifiedbalance.h"

RegimeModelStratified::RegimeModelStratified()
{
    corvaleDebug() << "RegimeModelStratified::RegimeModelStratified()";
}

RegimeModelStratified::~RegimeModelStratified()
{
    corvaleDebug() << "RegimeModelStratified::~RegimeModelStratified()";
}

QString RegimeModelStratified::pluginName()
{
    corvaleDebug() << "RegimeModelStratified::pluginName()";
    return QStringLiteral("Default Stratified");
}

bool RegimeModelStratified::isAnnular()
{
    corvaleDebug() << "RegimeModelStratified::isAnnular()";
    return false;
}

bool RegimeModelStratified::isStratified()
{
    corvaleDebug() << "RegimeModelStratified::isStratified()";
    return true;
}

bool RegimeModelStratified::isDispersed()
{
    corvaleDebug() << "RegimeModelStratified::isDispersed()";
    return false;
}

bool RegimeModelStratified::isSlug()
{
    corvaleDebug() << "RegimeModelStratified::isSlug()";
    return false;
}

double RegimeModelStratified::interfaceAngle(double alpha)
{
    return StratifiedGeometry::interfaceAngle("RegimeModelStratified", alpha);
}

void RegimeModelStratified::geometryStratified(Data *data, double delta, double *SL, double *SG,
                                               double *Si)
{
    StratifiedGeometry::perimeters("RegimeModelStratified", data, delta, SL, SG, Si);
}

void RegimeModelStratified::frictionStratified(Data *data, FrictionFunctions *friction, double alpha,
                                               double *frictionLiquid, double *frictionGas,
                                               double *frictionInterface,
                                               double *frictionGravityLiquid,
                                               double *frictionGravityGas)
{
    StratifiedBalance::terms(data, friction, alpha, frictionLiquid, frictionGas, frictionInterface,
                             frictionGravityLiquid, frictionGravityGas);
}

// Static, so that it can be handed to bisectvoid as a plain function. nParams must be 0; any other
// count gives -1 at every trial, so no sign change is found and the search ends in NaN.
double RegimeModelStratified::staticAlphaStratified(Data *data, FrictionFunctions *friction,
                                                    double alpha, double *params, int nParams)
{
    return StratifiedBalance::residual(data, friction, alpha, params, nParams);
}

double RegimeModelStratified::calculateAlpha(Data *data, FrictionFunctions *friction, double tolerance)
{
    corvaleDebug() << "RegimeModelStratified::calculateAlpha()";
    // The first trials are 0.45 and 0.55. If they show no sign change the bracket widens, and
    // trials outside 0 to 1 are moved to 0.0001 or 0.9999. With a sign change in the first bracket
    // and tolerance 0.001, six halvings bring the width from 0.1 to about 0.0016, below the limit
    // of 0.002. Without any sign change the result is NaN.
    const double alpha = CalculateRegimeShared::bisectvoid(data, friction, staticAlphaStratified,
                                                           nullptr, 0, tolerance, 0.5);
    corvaleDebug() << "RegimeModelStratified::calculateAlpha()::end";
    corvaleDebug() << "returning =: " << alpha;
    return alpha;
}

QList<QPair<QString, double> > RegimeModelStratified::calculateResults(Data *data,
                                                                       FrictionFunctions *friction,
                                                                       double tolerance)
{
    return {qMakePair(QStringLiteral("Alpha"), calculateAlpha(data, friction, tolerance))};
}

// The tolerance is unnamed because nothing is solved here. The fraction in the record must lie
// strictly between 0 and 1, as the balance divides the superficial velocities by alpha and by 1 -
// alpha.
double RegimeModelStratified::calculatePressureDrop(Data *data, FrictionFunctions *friction, double)
{
    corvaleDebug() << "RegimeModelStratified::calculatePressureDrop()";
    double frictionLiquid, frictionGas, frictionInterface, frictionGravityLiquid, frictionGravityGas;
    // All five outputs are written unconditionally, so frictionInterface needs a target even
    // though the sum leaves it out. In a horizontal pipe both gravity terms are 0, and wall terms
    // of 30 and 5 give -35.
    frictionStratified(data, friction, data->alpha(), &frictionLiquid, &frictionGas,
                       &frictionInterface, &frictionGravityLiquid, &frictionGravityGas);
    // Adding the two layer balances cancels the interface shear.
    return -(frictionLiquid + frictionGas + frictionGravityLiquid + frictionGravityGas);
}
