#include "mapcommand.h"

#include "calculateregimeinterface.h"
#include "caselinereader.h"
#include "commandtext.h"
#include "data.h"
#include "flowcasecheck.h"
#include "pluginset.h"
#include "texttable.h"

#include <QtCore/QIODevice>
#include <QtCore/QLocale>
#include <QtCore/QTextStream>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

const double noResult = std::numeric_limits<double>::quiet_NaN();

// The host's own names for the regime codes of determineRegime.
QString regimeLabel(int code)
{
    switch (code) {
    case ANNULAR:
        return QStringLiteral("annular");
    case DISPERSED:
        return QStringLiteral("dispersed");
    case SLUG:
        return QStringLiteral("slug");
    case STRATIFIED:
        return QStringLiteral("stratified");
    case WAVY_STRATIFIED:
        return QStringLiteral("wavy stratified");
    default:
        break;
    }
    return QStringLiteral("unknown");
}

} // namespace

MapCommand::MapCommand(PluginSet *plugins, QTextStream &out, QTextStream &err)
    : m_plugins(plugins), m_out(out), m_err(err)
{
    for (const PluginSet::Transition &transition : plugins->transitions())
        m_transitionNames << TransitionName{PluginSet::shownName(transition.transition),
                                            transition.transition->transitionDescription()};
    for (CalculateRegimeInterface *model : plugins->models())
        m_modelNames << model->pluginName();
}

QList<double> MapCommand::sweep(double from, double to, int points)
{
    QList<double> values;
    if (points < 1)
        return values;
    values << from;
    if (points == 1)
        return values;
    const double logFrom = std::log(from);
    const double step = (std::log(to) - logFrom) / (points - 1);
    for (int i = 1; i < points - 1; ++i)
        values << std::exp(logFrom + i * step);
    values << to;
    return values;
}

bool MapCommand::noCrossing(double boundary, double usg, double tolerance)
{
    const double end = usg * 100;
    const double unitInTheLastPlace =
            std::nextafter(end, std::numeric_limits<double>::infinity()) - end;
    return boundary <= tolerance || boundary >= end - std::max(tolerance, 4 * unitInTheLastPlace);
}

QString MapCommand::text(double value) const
{
    return format == Csv ? QString::number(value, 'g', QLocale::FloatingPointShortest)
                         : QString::number(value, 'g', 6);
}

QString MapCommand::number(double value)
{
    if (!std::isfinite(value))
        ++m_withoutResult;
    return text(value);
}

QString MapCommand::csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void MapCommand::csvRow(const QStringList &cells)
{
    QStringList fields;
    for (const QString &cell : cells)
        fields << csvField(cell);
    m_out << fields.join(QLatin1Char(',')) << '\n';
}

QString MapCommand::where(qint64 lineNumber) const
{
    // One substitution: a file name may hold a '%' and a digit.
    return QStringLiteral("%1:%2").arg(m_fileName, QString::number(lineNumber));
}

void MapCommand::reportSkipped(qint64 lineNumber, const QString &reason)
{
    // A file of millions of bad lines would bury the first reports under a
    // flood of its own; the count of the rest comes at the end.
    if (++m_skipped <= maxSkipReports)
        m_err << "corvale: " << where(lineNumber) << ": " << reason << ", skipped" << Qt::endl;
}

MapCommand::Status MapCommand::run(QIODevice *file, const QString &fileName)
{
    // Flushed at once, so that it comes before whatever is said of the first
    // lines when both streams go to one place.
    if (format == Csv)
        m_out << "case,line,section,name,Usg,Usl,boundary,regime,alpha,dpdx" << Qt::endl;

    CaseLineReader reader(file);
    m_fileName = CommandText::shownName(fileName);
    m_skipped = 0;
    Status status = Success;
    int caseNumber = 0;
    QString line;
    for (;;) {
        const CaseLineReader::Result result = reader.next(&line);
        if (result == CaseLineReader::End)
            break;
        const qint64 lineNumber = reader.lineNumber();
        if (result == CaseLineReader::TooLong) {
            reportSkipped(lineNumber, QStringLiteral("line longer than %1 characters")
                                         .arg(CaseLineReader::maxLength));
            status = CaseFailed;
            continue;
        }
        if (line.startsWith(QLatin1Char('"'))
                || std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c.isSpace(); }))
            continue;
        std::unique_ptr<Data> flowCase(Data::readData(line, true));
        if (!flowCase) {
            reportSkipped(lineNumber, QStringLiteral("not a flow case (19 cells separated by ';' expected)"));
            status = CaseFailed;
            continue;
        }
        // The format reads a cell that is no number as 0; such a case is not
        // the one the file meant.
        const QString cellError = FlowCaseCheck::cellError(line);
        if (!cellError.isEmpty()) {
            reportSkipped(lineNumber, cellError);
            status = CaseFailed;
            continue;
        }
        // The record's label names the input its sweep varies; a selector
        // outside the table sweeps Usg as well.
        if (flowCase->variableName() != QLatin1String("Usg")) {
            reportSkipped(lineNumber, QStringLiteral("the case sweeps %1; only Usg can be swept")
                                         .arg(flowCase->variableName()));
            status = CaseFailed;
            continue;
        }
        // The plug-ins take any double and answer NaN or a plausible number
        // for a flow no pipe has; corvale maps only physical cases, over a
        // range it can sweep log-spaced.
        const QString inputError = FlowCaseCheck::inputError(*flowCase);
        if (!inputError.isEmpty()) {
            reportSkipped(lineNumber, inputError);
            status = CaseFailed;
            continue;
        }
        // Only the cases mapped are numbered: case N is the Nth.
        mapCase(*flowCase, lineNumber, ++caseNumber);
        if (m_out.status() != QTextStream::Ok)
            return CaseFailed;
    }
    if (m_skipped > maxSkipReports)
        m_err << "corvale: " << m_fileName << ": " << m_skipped - maxSkipReports
              << " more lines skipped; only the first " << maxSkipReports << " are reported"
              << Qt::endl;
    const QString readError = reader.error();
    if (!readError.isEmpty()) {
        m_err << "corvale: cannot read " << m_fileName;
        if (reader.lineNumber() > 0)
            m_err << " after line " << reader.lineNumber();
        m_err << ": " << readError << Qt::endl;
        status = CaseFailed;
    } else if (caseNumber == 0 && status == Success) {
        m_err << "corvale: " << m_fileName << ": no flow case found" << Qt::endl;
        status = CaseFailed;
    }
    m_out.flush();
    return status;
}

double MapCommand::boundary(int transition, const Data &flowCase, double usg)
{
    const PluginSet::Transition &entry = m_plugins->transitions().at(transition);
    // A fresh copy for every call: the transitions write Usl, alpha and the
    // swept variable while they search.
    Data work(&flowCase);
    work.setUsg(usg);
    const double usl = entry.transition->calculateRegimeTransition(
            &work, m_plugins->friction(), m_plugins->regimes(), tolerance, usg);
    if (entry.bisects && noCrossing(usl, usg, tolerance))
        return noResult;
    return usl;
}

void MapCommand::mapCase(const Data &flowCase, qint64 lineNumber, int caseNumber)
{
    const double from = flowCase.variableMin();
    const double to = flowCase.variableMax();
    m_withoutResult = 0;
    const QList<PluginSet::Transition> transitions = m_plugins->transitions();
    const QList<double> usgs = sweep(from, to, points);
    const QString caseText = QString::number(caseNumber);
    const QString lineText = QString::number(lineNumber);

    // The map: one row per gas velocity, one column per transition.
    QList<QStringList> mapRows;
    for (double usg : usgs) {
        QStringList row{text(usg)};
        for (int t = 0; t < transitions.size(); ++t)
            row << number(boundary(t, flowCase, usg));
        mapRows << row;
    }

    // The case's own point.
    const double usg = flowCase.Usg();
    const double usl = flowCase.Usl();
    QList<QStringList> pointRows;
    for (int t = 0; t < transitions.size(); ++t) {
        Data work(&flowCase);
        const int regime = transitions.at(t).transition->determineRegime(
                &work, m_plugins->friction(), m_plugins->regimes(), tolerance, usg, usl);
        pointRows << QStringList{m_transitionNames.at(t).name, m_transitionNames.at(t).line,
                                 number(boundary(t, flowCase, usg)), QString::number(regime),
                                 regimeLabel(regime)};
    }
    QList<QStringList> modelRows;
    const QList<CalculateRegimeInterface *> models = m_plugins->models();
    for (int m = 0; m < models.size(); ++m) {
        Data work(&flowCase);
        double alpha = models.at(m)->calculateAlpha(&work, m_plugins->friction(), tolerance);
        // The stratified and annular gradients are taken at the record's
        // alpha, so it is stored first; the slug model uses its own unit.
        Data atAlpha(&flowCase);
        atAlpha.setAlpha(alpha);
        double dpdx = models.at(m)->calculatePressureDrop(&atAlpha, m_plugins->friction(),
                                                          tolerance);
        // A gas fraction outside [0, 1] solves no flow: in downward flow the
        // slug model's bubble velocity nears 0 and its slug fraction leaves
        // the unit interval.  The model has no solution at the point, and its
        // gradient, taken at that fraction, means nothing either.
        if (alpha < 0 || alpha > 1)
            alpha = dpdx = noResult;
        modelRows << QStringList{m_modelNames.at(m), number(alpha), number(dpdx)};
    }

    if (format == Csv) {
        for (const QStringList &row : mapRows) {
            for (int t = 0; t < transitions.size(); ++t)
                csvRow({caseText, lineText, QStringLiteral("map"), m_transitionNames.at(t).name,
                        row.at(0), QString(), row.at(t + 1), QString(), QString(), QString()});
        }
        for (const QStringList &row : pointRows)
            csvRow({caseText, lineText, QStringLiteral("point"), row.at(0), text(usg),
                    text(usl), row.at(2), row.at(3), QString(), QString()});
        for (const QStringList &row : modelRows)
            csvRow({caseText, lineText, QStringLiteral("model"), row.at(0), text(usg),
                    text(usl), QString(), QString(), row.at(1), row.at(2)});
    } else {
        if (caseNumber > 1)
            m_out << '\n';
        m_out << "Case " << caseNumber << " (" << where(lineNumber) << "): ";
        if (usgs.size() == 1)
            m_out << "Usg " << text(from) << " m/s, the start of its range to " << text(to)
                  << " m/s";
        else
            m_out << "Usg from " << text(from) << " to " << text(to) << " m/s in " << usgs.size()
                  << " log-spaced points";
        m_out << ", tolerance " << tolerance << '\n';
        m_out << "\nBoundary superficial liquid velocity Usl (m/s) of each transition\n";
        QList<bool> right(transitions.size() + 1, true);
        TextTable map(right);
        QStringList header{QStringLiteral("Usg (m/s)")};
        for (const TransitionName &name : std::as_const(m_transitionNames))
            header << name.name;
        map.addRow(header);
        for (const QStringList &row : std::as_const(mapRows))
            map.addRow(row);
        map.write(m_out);

        m_out << "\nRegimes at the case's point Usg = " << text(usg) << " m/s, Usl = "
              << text(usl) << " m/s\n";
        TextTable regimes({false, false, true, true, false});
        regimes.addRow({QStringLiteral("Transition"), QStringLiteral("Line"),
                        QStringLiteral("Boundary Usl (m/s)"), QStringLiteral("Code"),
                        QStringLiteral("Regime")});
        for (const QStringList &row : std::as_const(pointRows))
            regimes.addRow(row);
        regimes.write(m_out);

        m_out << "\nRegime models at the case's point\n";
        TextTable results({false, true, true});
        results.addRow({QStringLiteral("Model"), QStringLiteral("Alpha"),
                        QStringLiteral("dp/dx (Pa/m)")});
        for (const QStringList &row : std::as_const(modelRows))
            results.addRow(row);
        results.write(m_out);
    }
    m_out.flush();
    m_err << "corvale: case " << caseNumber << " (" << where(lineNumber) << "): "
          << m_withoutResult << (m_withoutResult == 1 ? " value" : " values")
          << " without a result (nan: no bracket, no crossing, or a gas fraction outside"
             " [0, 1]; inf: beyond the range of a double)" << Qt::endl;
}
