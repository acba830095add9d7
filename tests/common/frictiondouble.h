#ifndef FRICTIONDOUBLE_H
#define FRICTIONDOUBLE_H

#include "wallfrictioninterface.h"

#include <QtCore/QList>
#include <QtCore/QString>

class Data;

// Stands in for the host's wall and slug-body friction objects.  It answers
// fixed factors set by the test, or a smooth-pipe law (64/Re laminar,
// Blasius 0.316 Re^-0.25 from Re 2300; 0 for Re <= 0), and records every call
// with its arguments in order.  With `logs` set, each call writes its
// qualified name as a debug message, so a test can see where it falls among
// the messages of the caller.
class FrictionDouble : public WallFrictionInterface
{
public:
    enum Law { Fixed, SmoothPipe };

    struct Call
    {
        QString operation;
        Data *data;
        QList<double> arguments;   // everything after the record, in order
    };

    explicit FrictionDouble(Law law = Fixed);

    QString pluginName() override;
    double calculateLiquidFrictionFactor(Data *data, double reynolds, double hydraulicDiameter) override;
    double calculateGasFrictionFactor(Data *data, double reynolds, double hydraulicDiameter) override;
    double calculateSlugFrictionFactor(Data *data, double alphaSlug, double reynolds, double diameter,
                                       double velocityLiquidSlug, double viscosityLiquid) override;

    static double smoothPipe(double reynolds);

    Law law;
    double liquidFactor = 0.02;
    double gasFactor = 0.02;
    double slugFactor = 0.02;
    bool logs = false;
    QList<Call> calls;

private:
    double answer(const char *operation, Data *data, const QList<double> &arguments,
                  double fixed, double reynolds);
};

#endif // FRICTIONDOUBLE_H
