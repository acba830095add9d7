#include "flowcasecheck.h"

#include "commandtext.h"
#include "data.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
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
        if (ok)
            continue;
        const int range = column <= 2 ? 0 : outOfRange(cell);
        return QStringLiteral("cell %1 (%2) %3 %4")
                .arg(QString::number(column), titles().value(column - 1),
                     CommandText::quoted(cell, 40),
                     range ? rangeError(range) : QStringLiteral("is not a number"));
    }
    return QString();
}

int FlowCaseCheck::outOfRange(const QString &text)
{
    // A decimal number as QtCore reads one, with the blanks around it that
    // QtCore passes over: any Unicode space, as trimmed() removes.
    static const QRegularExpression decimal(
            QStringLiteral("^[+-]?([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?$"));
    const QRegularExpressionMatch match = decimal.match(text.trimmed());
    if (!match.hasMatch())
        return 0;
    // The power of ten of the first significant digit tells the two apart:
    // no decimal that reads falls outside the doubles on the other side.
    const auto firstNonZero = [](QStringView digits) {
        for (qsizetype i = 0; i < digits.size(); ++i) {
            if (digits.at(i) != QLatin1Char('0'))
                return i;
        }
        return qsizetype(-1);
    };
    const QStringView whole = match.capturedView(1);
    const QStringView fraction = match.capturedView(2);
    const qsizetype leading = firstNonZero(whole);
    qint64 power = 0;
    if (leading >= 0) {
        power = whole.size() - leading - 1;
    } else {
        const qsizetype zeros = firstNonZero(fraction);
        if (zeros < 0)
            return 0; // no digit, or only zeros
        power = -zeros - 1;
    }
    QStringView exponent = match.capturedView(3);
    const bool negative = exponent.startsWith(QLatin1Char('-'));
    if (exponent.startsWith(QLatin1Char('-')) || exponent.startsWith(QLatin1Char('+')))
        exponent = exponent.mid(1);
    const qsizetype significant = firstNonZero(exponent);
    exponent = significant < 0 ? QStringView() : exponent.mid(significant);
    // Beyond 18 digits the exponent alone decides.
    if (exponent.size() > 18)
        return negative ? -1 : 1;
    const qint64 shift = exponent.isEmpty() ? 0 : exponent.toLongLong();
    power += negative ? -shift : shift;
    return power >= 0 ? 1 : -1;
}

QString FlowCaseCheck::rangeError(int range)
{
    return range > 0 ? QStringLiteral("is out of the range of a double (too large)")
                     : QStringLiteral("is out of the range of a double (too small)");
}

QString FlowCaseCheck::inputError(const Data &flowCase)
{
    // The range of the sweep of Usg, which is log-spaced, and the inputs the
    // models use, in the order of their columns.  Pressure and temperature
    // of the gas are carried but enter no calculation, and the gas fraction
    // is what the models solve for.
    static const Input inputs[] = {
        {4, &Data::variableMax, Positive},
        {5, &Data::variableMin, Positive},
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
