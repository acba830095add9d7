#ifndef MODELDOUBLE_H
#define MODELDOUBLE_H

#include "calculateregimeinterface.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class Data;

// Stands in for a regime model in tests of the transitions.  calculateAlpha
// answers `alpha(data)` (a fixed 0.5 unless the test sets a rule), records
// the record's Usl and the tolerance of every call, and with `logs` set writes
// "<name>::calculateAlpha()" so a test sees the order of model calls among
// the transition's own messages.
class ModelDouble : public CalculateRegimeInterface
{
public:
    struct Call
    {
        Data *data;
        FrictionFunctions *friction;
        double usl;
        double tolerance;
    };

    explicit ModelDouble(const QString &name = QStringLiteral("ModelDouble"));

    QString pluginName() override { return name; }
    double calculateAlpha(Data *data, FrictionFunctions *friction, double tolerance) override;
    QList<QPair<QString, double> > calculateResults(Data *data, FrictionFunctions *friction,
                                                    double tolerance) override;
    double calculatePressureDrop(Data *data, FrictionFunctions *friction, double tolerance) override;
    bool isAnnular() override { return false; }
    bool isStratified() override { return false; }
    bool isDispersed() override { return false; }
    bool isSlug() override { return false; }

    QString name;
    std::function<double(Data *)> alpha;
    bool logs = false;
    QList<Call> calls;
};

#endif // MODELDOUBLE_H
