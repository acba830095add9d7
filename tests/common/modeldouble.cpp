/*
 * Answers model calls from a replaceable rule and keeps a record of each calculateAlpha call for
 * the test to inspect.
 */
#include "modeldouble.h"

#include "data.h"

#include <QtCore/QDebug>

ModelDouble::ModelDouble(const QString &name)
    : name(name), alpha([](Data *) { return 0.5; })
{
}

double ModelDouble::calculateAlpha(Data *data, FrictionFunctions *friction, double tolerance)
{
    if (logs)
        qDebug().noquote().nospace() << name << "::calculateAlpha()";
    // Recorded before the rule runs, with Usl copied, so later changes to the record leave the
    // entry as it was.
    calls.append(Call{data, friction, data->Usl(), tolerance});
    return alpha(data);
}

QList<QPair<QString, double> > ModelDouble::calculateResults(Data *data, FrictionFunctions *friction,
                                                             double tolerance)
{
    return {qMakePair(QStringLiteral("Alpha"), calculateAlpha(data, friction, tolerance))};
}

double ModelDouble::calculatePressureDrop(Data *, FrictionFunctions *, double)
{
    return 0;
}
