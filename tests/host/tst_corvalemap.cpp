// End to end: the corvale command on the example flow cases, with the
// fourteen plug-ins of the build's plug-in directory.

#include "data.h"
#include "pluginset.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

namespace {

struct Result
{
    int exitCode = -1;
    QString out;
    QString err;
};

Result corvale(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(CORVALE_COMMAND), arguments);
    Result result;
    if (!process.waitForFinished(240000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QString example(const QString &name)
{
    return QStringLiteral(CORVALE_EXAMPLES_DIR "/") + name + QStringLiteral(".txt");
}

QString readAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestCorvaleMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void examplesAreWrittenByTheRecord_data();
    void examplesAreWrittenByTheRecord();
    void mapsEveryExample_data();
    void mapsEveryExample();
    void stratifiedBelowSlugAboveItsLines();
    void listsThePlugins();
    void reportsBadCaseLines();
    void rejectsBadInput_data();
    void rejectsBadInput();

private:
    PluginSet m_plugins;
};

void TestCorvaleMap::initTestCase()
{
    // The in-process regime checks need none of the models' messages.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.warning=false"));
    QVERIFY2(m_plugins.load(QStringLiteral(CORVALE_PLUGIN_DIR)),
             qPrintable(m_plugins.errors().join(QLatin1Char('\n'))));
}

void TestCorvaleMap::examplesAreWrittenByTheRecord_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("angle");
    QTest::newRow("horizontal") << "horizontal" << 0.0;
    QTest::newRow("vertical") << "vertical" << 90.0;
}

// Each example is a header and a value line that Data::writeData gives
// back unchanged, for air and water in a 5 cm pipe.
void TestCorvaleMap::examplesAreWrittenByTheRecord()
{
    QFETCH(QString, name);
    QFETCH(double, angle);
    const QString text = readAll(example(name));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(2).isEmpty());
    std::unique_ptr<Data> flowCase(Data::readData(lines.at(1), true));
    QVERIFY(flowCase);
    QString written;
    QTextStream stream(&written);
    flowCase->writeData(stream, true);
    stream.flush();
    QCOMPARE(written, text);

    QCOMPARE(flowCase->variableType(), USG);
    QCOMPARE(flowCase->angle(), angle);
    QCOMPARE(flowCase->diameter(), 0.05);
    QCOMPARE(flowCase->densityLiquid(), 998.0);
    QCOMPARE(flowCase->densityGas(), 1.2);
    QCOMPARE(flowCase->viscosityLiquid(), 1.0e-3);
    QCOMPARE(flowCase->viscosityGas(), 1.8e-5);
    QCOMPARE(flowCase->surfaceTension(), 0.072);
    QCOMPARE(flowCase->roughness(), 1e-5);
    if (name == QLatin1String("horizontal")) {
        QCOMPARE(flowCase->variableMin(), 0.1);
        QCOMPARE(flowCase->variableMax(), 30.0);
    }
}

void TestCorvaleMap::mapsEveryExample_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("horizontal") << "horizontal";
    QTest::newRow("vertical") << "vertical";
}

// The CSV holds 30 map points for each of the 7 transitions, the 7
// regimes and the 3 models at the case's point.  Every boundary is a
// positive number or nan, and the count of nan the command reports is the
// count in its output.
void TestCorvaleMap::mapsEveryExample()
{
    QFETCH(QString, name);
    const Result result = corvale({QStringLiteral("map"), QStringLiteral("--csv"), example(name)});
    QCOMPARE(result.exitCode, 0);
    QStringList rows = result.out.split(QLatin1Char('\n'));
    QCOMPARE(rows.takeLast(), QString());
    QCOMPARE(rows.takeFirst(), QStringLiteral("case,line,section,name,Usg,Usl,boundary,regime,alpha,dpdx"));

    QMap<QString, int> sections;
    QMap<QString, int> pointsPerTransition;
    int nans = 0;
    for (const QString &row : std::as_const(rows)) {
        const QStringList cells = row.split(QLatin1Char(','));
        QCOMPARE(cells.size(), 10);
        QCOMPARE(cells.at(0), QStringLiteral("1"));
        QCOMPARE(cells.at(1), QStringLiteral("2"));
        ++sections[cells.at(2)];
        nans += cells.count(QStringLiteral("nan"));
        if (cells.at(2) == QLatin1String("map") || cells.at(2) == QLatin1String("point")) {
            bool ok = false;
            const double boundary = cells.at(6).toDouble(&ok);
            QVERIFY2(cells.at(6) == QLatin1String("nan") || (ok && std::isfinite(boundary) && boundary > 0),
                     qPrintable(row));
        }
        if (cells.at(2) == QLatin1String("map"))
            ++pointsPerTransition[cells.at(3)];
        if (cells.at(2) == QLatin1String("model")) {
            bool ok = false;
            const double alpha = cells.at(8).toDouble(&ok);
            QVERIFY2(cells.at(8) == QLatin1String("nan") || (ok && alpha > 0 && alpha < 1), qPrintable(row));
        }
    }
    QCOMPARE(sections.value(QStringLiteral("map")), 30 * 7);
    QCOMPARE(sections.value(QStringLiteral("point")), 7);
    QCOMPARE(sections.value(QStringLiteral("model")), 3);
    QCOMPARE(pointsPerTransition.size(), 7);
    for (int count : std::as_const(pointsPerTransition))
        QCOMPARE(count, 30);
    QCOMPARE(result.err, QStringLiteral("corvale: case 1 (%1:2): %2 values without a result "
                                        "(nan: no bracket or no crossing)\n")
                                 .arg(example(name)).arg(nans));

    // The table form holds the same case.
    const Result table = corvale({QStringLiteral("map"), example(name)});
    QCOMPARE(table.exitCode, 0);
    QVERIFY(table.out.startsWith(QStringLiteral("Case 1 (%1:2): Usg from ").arg(example(name))));
    QCOMPARE(table.err, result.err);
}

// Where a stratified-slug line crosses a gas velocity of the map, a point
// at half its boundary liquid velocity is stratified and one at twice it is
// slug flow.
void TestCorvaleMap::stratifiedBelowSlugAboveItsLines()
{
    const Result result = corvale({QStringLiteral("map"), QStringLiteral("--csv"), example(QStringLiteral("horizontal"))});
    QCOMPARE(result.exitCode, 0);
    std::unique_ptr<Data> flowCase(Data::readData(readAll(example(QStringLiteral("horizontal"))).section(QLatin1Char('\n'), 1, 1), true));
    QVERIFY(flowCase);

    int checked = 0;
    for (const PluginSet::Transition &entry : m_plugins.transitions()) {
        if (entry.transition->transitionDescription() != QLatin1String("Stratified - Slug"))
            continue;
        const QString name = entry.transition->pluginName().remove(QLatin1Char('&'));
        for (const QString &row : result.out.split(QLatin1Char('\n'))) {
            const QStringList cells = row.split(QLatin1Char(','));
            if (cells.size() != 10 || cells.at(2) != QLatin1String("map") || cells.at(3) != name
                    || cells.at(6) == QLatin1String("nan"))
                continue;
            const double usg = cells.at(4).toDouble();
            const double boundary = cells.at(6).toDouble();
            for (double factor : {0.5, 2.0}) {
                Data point(flowCase.get());
                point.setUsg(usg);
                const int regime = entry.transition->determineRegime(
                        &point, m_plugins.friction(), m_plugins.regimes(), 1e-4, usg, factor * boundary);
                QVERIFY2(regime == (factor < 1 ? STRATIFIED : SLUG),
                         qPrintable(QStringLiteral("%1 at Usg %2, Usl %3: %4")
                                            .arg(name).arg(usg).arg(factor * boundary).arg(regime)));
            }
            ++checked;
        }
    }
    QVERIFY(checked >= 30);
}

void TestCorvaleMap::listsThePlugins()
{
    const Result result = corvale({QStringLiteral("plugins")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QString());
    for (const PluginSet::Transition &entry : m_plugins.transitions()) {
        const QRegularExpression row(QStringLiteral("^%1 +RegimeTransitionInterface +%2 +%3$")
                                             .arg(entry.library,
                                                  QRegularExpression::escape(entry.transition->pluginName().remove(QLatin1Char('&'))),
                                                  QRegularExpression::escape(entry.transition->transitionDescription())),
                                     QRegularExpression::MultilineOption);
        QVERIFY2(row.match(result.out).hasMatch(), qPrintable(entry.library));
    }
    QVERIFY(result.out.contains(QStringLiteral("\nregimemodelslug ")));
    QVERIFY(result.out.contains(QStringLiteral("Slip relation in use: Malnes\n")));
}

// A file with a line that does not read and a case that sweeps another
// input: both are reported by line number and skipped, the good case is
// still mapped, and the exit code says that something failed.
void TestCorvaleMap::reportsBadCaseLines()
{
    const QStringList lines = readAll(example(QStringLiteral("horizontal"))).split(QLatin1Char('\n'));
    QString density = lines.at(1);
    density.replace(0, 3, QStringLiteral("3;2"));   // sweeps the liquid density
    QString outside = lines.at(1);
    outside.replace(0, 3, QStringLiteral("3;99"));  // a selector outside the table sweeps Usg
    QTemporaryDir directory;
    const QString fileName = directory.filePath(QStringLiteral("cases.txt"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((lines.at(0) + QStringLiteral("\n1;2;3\n") + lines.at(1) + QLatin1Char('\n') + density
                + QLatin1Char('\n') + outside + QLatin1Char('\n')).toUtf8());
    file.close();

    const Result result = corvale({QStringLiteral("map"), QStringLiteral("--csv"), QStringLiteral("--points"),
                                   QStringLiteral("3"), fileName});
    QCOMPARE(result.exitCode, 1);
    const QStringList errors = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 4);
    QCOMPARE(errors.at(0), QStringLiteral("corvale: %1:2: not a flow case (19 cells separated by ';' expected), skipped").arg(fileName));
    QVERIFY(errors.at(1).startsWith(QStringLiteral("corvale: case 1 (%1:3): ").arg(fileName)));
    QCOMPARE(errors.at(2), QStringLiteral("corvale: %1:4: the case sweeps Liquid Density; only Usg can be swept, skipped").arg(fileName));
    QVERIFY(errors.at(3).startsWith(QStringLiteral("corvale: case 3 (%1:5): ").arg(fileName)));
    QCOMPARE(result.out.count(QStringLiteral(",map,")), 2 * 3 * 7);
}

void TestCorvaleMap::rejectsBadInput_data()
{
    const QString horizontal = example(QStringLiteral("horizontal"));
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing file") << QStringList{"map", "/nonexistent/cases.txt"}
                                  << "corvale: cannot open /nonexistent/cases.txt: no such file\n";
    QTest::newRow("zero tolerance") << QStringList{"map", "--tolerance", "0", horizontal}
                                    << "corvale: --tolerance must be a positive number, not '0'\n";
    QTest::newRow("negative tolerance") << QStringList{"map", "--tolerance", "-1e-4", horizontal}
                                        << "corvale: --tolerance must be a positive number, not '-1e-4'\n";
    QTest::newRow("tolerance not a number") << QStringList{"map", "--tolerance", "nan", horizontal}
                                            << "corvale: --tolerance must be a positive number, not 'nan'\n";
    QTest::newRow("no points") << QStringList{"map", "--points", "0", horizontal}
                               << "corvale: --points must be a whole number of at least 1, not '0'\n";
    QTest::newRow("points not a number") << QStringList{"map", "--points", "ten", horizontal}
                                         << "corvale: --points must be a whole number of at least 1, not 'ten'\n";
    QTest::newRow("no command") << QStringList{}
                                << "corvale: no command given; use plugins or map CASEFILE (see --help)\n";
    QTest::newRow("unknown command") << QStringList{"draw"}
                                     << "corvale: unknown command 'draw'; use plugins or map CASEFILE (see --help)\n";
    QTest::newRow("map without file") << QStringList{"map"} << "corvale: map takes one CASEFILE\n";
    QTest::newRow("unknown option") << QStringList{"map", "--colour", horizontal}
                                    << "corvale: Unknown option 'colour'.\n";
    QTest::newRow("unknown slip relation") << QStringList{"map", "--slip", "Slip3", horizontal}
                                           << "corvale: --slip: no slip relation is shown as \"Slip3\"; "
                                              "loaded: \"Slip1\", \"Slip2\", \"Malnes\"\n";
}

void TestCorvaleMap::rejectsBadInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const Result result = corvale(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.err, error);
    QCOMPARE(result.out, QString());
}

QTEST_GUILESS_MAIN(TestCorvaleMap)
#include "tst_corvalemap.moc"
