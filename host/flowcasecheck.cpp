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

// A cell as a message shows it: between quotes, with every character that
// would act on a terminal rather than show (controls, format characters,
// line and paragraph separators, halves of a surrogate pair) written as an
// escape, \x1b or \u202e, and a backslash as two; a long cell cut to its
// start, followed by its length.
QString shown(const QString &cell)
{
    const qsizetype shownCharacters = 40;
    QString text;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        char32_t c = cell.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < cell.size() && cell.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(cell.at(i), cell.at(i + 1));
            ++i;
        }
        if (++characters > shownCharacters)
            continue;
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            text += c <= 0xff ? QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'))
                  : c <= 0xffff ? QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'))
                                : QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
            break;
        default:
            if (c == U'\\')
                text += QLatin1String("\\\\");
            else
                text += QStringView(QChar::fromUcs4(c));
            break;
        }
    }
    text = QLatin1Char('\'') + text + QLatin1Char('\'');
    if (characters > shownCharacters)
        text += QStringLiteral("... (%1 characters)").arg(characters);
    return text;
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
            return QStringLiteral("cell %1 (%2) %3 is not a number")
                    .arg(QString::number(column), titles().value(column - 1), shown(cell));
    }
    return QString();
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
