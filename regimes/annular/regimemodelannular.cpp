/*
 * Finds the gas fraction of annular flow by bisecting on the core diameter, and gives the pressure
 * gradient for a known fraction. Both paths end in the AnnularBalance functions, which the static
 * members forward to. The two steps are linked only through Data: calculateAlpha returns its
 * fraction without storing it, while calculatePressureDrop reads the fraction from Data, so the
 * caller has to store it there in between.
 */
#include "regimemodelannular.h"

#include "annularbalance.h"

RegimeModelAnnular::RegimeModelAnnular()
{
    corvaleDebug() << "RegimeModelAnnular::RegimeModelAnnular()";
}

RegimeModelAnnular::~RegimeModelAnnular()
{
    corvaleDebug() << "RegimeModelAnnular::~RegimeModelAnnular()";
}

QString RegimeModelAnnular::pluginName()
{
    corvaleDebug() << "RegimeModelAnnular::pluginName()";
    return QStringLiteral("Default Annular");
}

bool RegimeModelAnnular::isAnnular()
{
    corvaleDebug() << "RegimeModelAnnular::isAnnular()";
    return true;
}

bool RegimeModelAnnular::isStratified()
{
    corvaleDebug() << "RegimeModelAnnular::isStratified()";
    return false;
}

bool RegimeModelAnnular::isDispersed()
{
    corvaleDebug() << "RegimeModelAnnular::isDispersed()";
    return false;
}

bool RegimeModelAnnular::isSlug()
{
    corvaleDebug() << "RegimeModelAnnular::isSlug()";
    return false;
}

void RegimeModelAnnular::geometryAnnular(double alpha, double D, double *SL, double *Si,
                                         double *delta)
{
    AnnularGeometry::geometry("RegimeModelAnnular", alpha, D, SL, Si, delta);
}

void RegimeModelAnnular::frictionAnnular(Data *data, FrictionFunctions *friction, double Usl,
                                         double Usg, double alpha, double *frictionWall,
                                         double *frictionInterface, double *frictionGravityLiquid,
                                         double *frictionGravityGas)
{
    AnnularBalance::terms(data, friction, Usl, Usg, alpha, frictionWall, frictionInterface,
                          frictionGravityLiquid, frictionGravityGas);
}

// Static, so that calculateAlpha can hand it to the bisection as a plain function; the flow values
// therefore travel in params.
double RegimeModelAnnular::diameterGasAnnular(Data *data, FrictionFunctions *friction, double x,
                                              double *params, int nParams)
{
    return AnnularBalance::residual(data, friction, x, params, nParams);
}

double RegimeModelAnnular::calculateAlpha(Data *data, FrictionFunctions *friction, double tolerance)
{
    corvaleDebug() << "RegimeModelAnnular::calculateAlpha()";
    const double D = data->diameter();
    // The order is fixed by the residual, which reads the liquid velocity first and the gas
    // velocity second, and gives up with -1 unless the count is 2.
    double *params = new double[2];
    params[0] = data->Usl();
    params[1] = data->Usg();
    // The unknown is a length: widened trials beyond the pipe wall or the
    // axis become 0.9999 D or 0.0001 D, so every gas fraction tried lies in
    // (0, 1) whatever the pipe size.
    const double x = CalculateRegimeShared::bisectvoid(data, friction, diameterGasAnnular, params, 2,
                                                       tolerance, 0.5f * D, D);
    delete[] params;
    // Areas go with the square of the diameter: a core of 0.09 in a pipe of 0.1 gives a gas
    // fraction of 0.81.
    const double ratio = x / D;
    const double alpha = ratio * ratio;
    corvaleDebug() << "returning =: " << alpha;
    return alpha;
}

QList<QPair<QString, double> > RegimeModelAnnular::calculateResults(Data *data,
                                                                    FrictionFunctions *friction,
                                                                    double tolerance)
{
    // Solves afresh on each call and does not look at the fraction held in Data.
    return {qMakePair(QStringLiteral("Alpha"), calculateAlpha(data, friction, tolerance))};
}

// Adds the film and core balances, each weight scaled by its phase fraction. With a fraction of
// 0.8, weights of 1000 and 10 and a wall shear of 50, the result is -(200 + 50 + 8) = -258. The
// tolerance is unnamed because nothing is iterated here.
double RegimeModelAnnular::calculatePressureDrop(Data *data, FrictionFunctions *friction, double)
{
    corvaleDebug() << "RegimeModelAnnular::calculatePressureDrop()";
    // Must lie strictly between 0 and 1, as the phase velocities are found by dividing by it and
    // by 1 - alpha.
    const double alpha = data->alpha();
    double frictionWall, frictionInterface, frictionGravityLiquid, frictionGravityGas;
    frictionAnnular(data, friction, data->Usl(), data->Usg(), alpha, &frictionWall,
                    &frictionInterface, &frictionGravityLiquid, &frictionGravityGas);
    // The interface shear is internal to the pipe cross-section.
    const double dpdx = -((1.0f - alpha) * frictionGravityLiquid + frictionWall
                          + alpha * frictionGravityGas);
    corvaleDebug() << "returning =: " << dpdx;
    return dpdx;
}
