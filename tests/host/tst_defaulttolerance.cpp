// End to end: corvale's default tolerance has converged every regime
// boundary it maps.  The tolerance is absolute (m/s for a boundary, metres
// for the annular core), so a default that is too coarse shows as boundaries
// that still move when it is tightened a hundredfold.

#include "mapcommand.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>

namespace {

struct Boundary
{
    double usg;
    QString text;
};

// The boundary column of every map and point row with the row's Usg, keyed
// by section, name and Usg; an empty hash if the command did not finish with
// exit code 0.
QHash<QString, Boundary> mapBoundaries(const QStringList &arguments, QString *failure)
{
    QProcess process;
    process.start(QStringLiteral(CORVALE_COMMAND), arguments);
    QHash<QString, Boundary> boundaries;
    if (!process.waitForFinished(240000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
        *failure = QStringLiteral("corvale %1 failed: %2")
                           .arg(arguments.join(QLatin1Char(' ')),
                                QString::fromUtf8(process.readAllStandardError()));
        return boundaries;
    }
    const QStringList rows = QString::fromUtf8(process.readAllStandardOutput())
                                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &row : rows) {
        const QStringList cells = row.split(QLatin1Char(','));
        if (cells.size() != 10 || (cells.at(2) != QLatin1String("map")
                                   && cells.at(2) != QLatin1String("point")))
            continue;
        boundaries.insert(cells.at(2) + QLatin1Char(' ') + cells.at(3) + QStringLiteral(" at Usg ")
                                  + cells.at(4),
                          Boundary{cells.at(4).toDouble(), cells.at(6)});
    }
    return boundaries;
}

} // namespace

class TestDefaultTolerance : public QObject
{
    Q_OBJECT

private slots:
    void boundariesConvergedAtDefault_data();
    void boundariesConvergedAtDefault();
};

void TestDefaultTolerance::boundariesConvergedAtDefault_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QString>("diameter");   // empty: the example's own 5 cm
    QTest::newRow("horizontal 5 cm") << "horizontal" << QString();
    QTest::newRow("vertical 5 cm") << "vertical" << QString();
    // The thinner pipe puts the annular film and the stratified layer closer
    // to the absolute tolerance.
    QTest::newRow("horizontal 2.5 cm") << "horizontal" << "0.025";
}

// Every boundary at the default lies within 1 % of its value at a hundred
// times tighter tolerance, wherever both runs find one; where only one run
// finds it, it lies at an end of its search interval.
void TestDefaultTolerance::boundariesConvergedAtDefault()
{
    QFETCH(QString, example);
    QFETCH(QString, diameter);

    QString fileName = QStringLiteral(CORVALE_EXAMPLES_DIR "/") + example + QStringLiteral(".txt");
    QTemporaryDir directory;
    if (!diameter.isEmpty()) {
        QVERIFY(directory.isValid());
        QFile source(fileName);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
        QVERIFY(lines.size() >= 2);
        QCOMPARE(lines.at(0).split(QLatin1Char(';')).value(10), QStringLiteral("\"Diameter\""));
        QStringList cells = lines.at(1).split(QLatin1Char(';'));
        QCOMPARE(cells.size(), 19);
        cells[10] = diameter;
        fileName = directory.filePath(QStringLiteral("case.txt"));
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((lines.at(0) + QLatin1Char('\n') + cells.join(QLatin1Char(';')) + QLatin1Char('\n')).toUtf8());
    }

    const double tight = MapCommand::defaultTolerance / 100;
    QString failure;
    const QHash<QString, Boundary> atDefault =
            mapBoundaries({QStringLiteral("map"), QStringLiteral("--csv"), fileName}, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QHash<QString, Boundary> atTight =
            mapBoundaries({QStringLiteral("map"), QStringLiteral("--csv"), QStringLiteral("--tolerance"),
                           QString::number(tight, 'g', 17), fileName}, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // 30 map points and the case's own point for each of the 7 transitions.
    QCOMPARE(atDefault.size(), 31 * 7);
    QCOMPARE(atTight.size(), atDefault.size());

    // A boundary that only one run finds is a line leaving the map through
    // an end of the search interval [0, 100 * Usg] at this Usg.  Each run's
    // bisection stops within its own tolerance of the crossing, and the
    // other run's nan puts that crossing within about its tolerance of the
    // end, so the boundary found lies within about twice the default
    // tolerance of it; twice that again is allowed.
    const double endBand = 4 * MapCommand::defaultTolerance;
    int compared = 0;
    QStringList outside;
    for (auto it = atDefault.cbegin(); it != atDefault.cend(); ++it) {
        QVERIFY2(atTight.contains(it.key()), qPrintable(it.key()));
        const QString tightText = atTight.value(it.key()).text;
        bool okDefault = false;
        bool okTight = false;
        const double value = it->text.toDouble(&okDefault);
        const double converged = tightText.toDouble(&okTight);
        QVERIFY2(okDefault && okTight,
                 qPrintable(QStringLiteral("%1: %2 or %3 does not read as a number")
                                    .arg(it.key(), it->text, tightText)));
        if (std::isnan(value) && std::isnan(converged))
            continue;
        if (std::isnan(value) || std::isnan(converged)) {
            const double found = std::isnan(value) ? converged : value;
            const double end = 100 * it->usg;
            const double offEnd = std::min(std::fabs(found), std::fabs(end - found));
            if (!(offEnd <= endBand))
                outside << QStringLiteral("%1: %2 at the default %3, %4 at %5 (found at one "
                                          "tolerance only, %6 m/s from the nearest end of [0, %7])")
                                   .arg(it.key(), it->text)
                                   .arg(MapCommand::defaultTolerance)
                                   .arg(tightText)
                                   .arg(tight)
                                   .arg(offEnd)
                                   .arg(end);
            continue;
        }
        ++compared;
        if (!(std::fabs(value - converged) <= 0.01 * std::fabs(converged)))
            outside << QStringLiteral("%1: %2 at the default %3, %4 at %5 (%6 % apart)")
                               .arg(it.key(), it->text)
                               .arg(MapCommand::defaultTolerance)
                               .arg(tightText)
                               .arg(tight)
                               .arg(100 * std::fabs(value / converged - 1), 0, 'f', 2);
    }
    outside.sort();
    QVERIFY2(outside.isEmpty(),
             qPrintable(QStringLiteral("%1 boundaries differ between the tolerances "
                                       "(%2 compared):\n")
                                .arg(outside.size()).arg(compared)
                        + outside.join(QLatin1Char('\n'))));
    // Most boundaries cross the map; a run that compares few has lost them.
    QVERIFY2(2 * compared >= atDefault.size(),
             qPrintable(QStringLiteral("only %1 of %2 boundaries compared").arg(compared).arg(atDefault.size())));
}

QTEST_GUILESS_MAIN(TestDefaultTolerance)
#include "tst_defaulttolerance.moc"
