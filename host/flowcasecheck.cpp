#include "flowcasecheck.h"

#include "data.h"

#include <QtCore/QLocale>
#include <QtCore/QTextStream>

#include <cmath>

namespace {

// The exact value, so that what the message shows is what was read.
QString exact(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

enum Bound { Positive, NotNegative, Inclination };

struct Input
{
    int column;
    double (Data::*value)() const;
    Bound bound;
};

} // namespace

QStringList FlowCaseCheck::titles()
{
    static const QStringList titles = [] {
        QString header;
        QTextStream stream(&header);
        Data().writeData(stream, true);
        stream.flush();
        QStringList cells = header.section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(';'));
        for (QString &cell : cells)
            cell = cell.mid(1, cell.size() - 2);
        return cells;
    }();
    return titles;
}

QString FlowCaseCheck::cellError(const QString &line)
{
    const QStringList cells = line.split(QLatin1Char(';'));
    for (int column = 1; column <= cells.size(); ++column) {
        // Column 6 is the swept input's label, which the format ignores.
        if (column == 6)
            continue;
        const QString &cell = cells.at(column - 1);
        bool ok = false;
        // The converters the format reads the cells with; QString's integer
        // conversion refuses a value beyond int, which would wrap.
        if (column <= 2)
            cell.toInt(&ok);
        else
            cell.toDouble(&ok);
        if (!ok)
            return QStringLiteral("cell %1 (%2) '%3' is not a number")
                    .arg(column)
                    .arg(titles().value(column - 1), cell);
    }
    return QString();
}

QString FlowCaseCheck::inputError(const Data &flowCase)
{
    // The inputs the models use, in the order of their columns.  Pressure and
    // temperature of the gas are carried but enter no calculation, and the
    // gas fraction is what the models solve for.
    static const Input inputs[] = {
        {7, &Data::Usl, NotNegative},
        {8, &Data::Usg, NotNegative},
        {10, &Data::angle, Inclination},
        {11, &Data::diameter, Positive},
        {12, &Data::roughness, NotNegative},
        {13, &Data::viscosityGas, Positive},
        {14, &Data::densityGas, Positive},
        {17, &Data::viscosityLiquid, Positive},
        {18, &Data::densityLiquid, Positive},
        {19, &Data::surfaceTension, NotNegative},
    };
    for (const Input &input : inputs) {
        const QString title = titles().value(input.column - 1);
        const double value = (flowCase.*input.value)();
        if (!std::isfinite(value))
            return QStringLiteral("%1 must be a finite number, not %2").arg(title, exact(value));
        switch (input.bound) {
        case Positive:
            if (!(value > 0))
                return QStringLiteral("%1 must be positive, not %2").arg(title, exact(value));
            break;
        case NotNegative:
            if (value < 0)
                return QStringLiteral("%1 must be 0 or more, not %2").arg(title, exact(value));
            break;
        case Inclination:
            if (value < -90 || value > 90)
                return QStringLiteral("%1 must lie within [-90, 90] degrees, not %2")
                        .arg(title, exact(value));
            break;
        }
    }
    return QString();
}
