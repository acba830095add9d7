// End to end: the corvale command on the example flow cases, with the
// fourteen plug-ins of the build's plug-in directory.

#include "calculateregimeinterface.h"
#include "data.h"
#include "mapcommand.h"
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

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

struct Result
{
    int exitCode = -1;
    QString out;
    QString err;
};

// How the command is run besides its arguments: what it reads on stdin, the
// directory it runs in, and a file that takes its stdout.
struct Setting
{
    QByteArray input;
    QString workingDirectory;
    QString outputFile;
};

Result corvale(const QStringList &arguments, const Setting &setting = {})
{
    QProcess process;
    if (!setting.workingDirectory.isEmpty())
        process.setWorkingDirectory(setting.workingDirectory);
    if (!setting.outputFile.isEmpty())
        process.setStandardOutputFile(setting.outputFile);
    process.start(QStringLiteral(CORVALE_COMMAND), arguments);
    process.write(setting.input);
    process.closeWriteChannel();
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

// The horizontal example's header and value line, without line feeds.
QString exampleLine(int line)
{
    return readAll(example(QStringLiteral("horizontal"))).section(QLatin1Char('\n'), line, line);
}

// The horizontal example's value line with one cell, counted from 1, replaced.
QString withCell(int column, const QString &text)
{
    QStringList cells = exampleLine(1).split(QLatin1Char(';'));
    cells[column - 1] = text;
    return cells.join(QLatin1Char(';'));
}

bool writeFile(const QString &fileName, const QByteArray &text)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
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
    void skipsCasesItCannotMap_data();
    void skipsCasesItCannotMap();
    void mapsWhateverTheUnusedCellsHold_data();
    void mapsWhateverTheUnusedCellsHold();
    void skipsLongAndBlankLines();
    void reportsTheFirstHundredSkippedLines();
    void readsHugeInputInLittleMemory();
    void readsAnyReadableFile_data();
    void readsAnyReadableFile();
    void reportsOutputThatCannotBeWritten_data();
    void reportsOutputThatCannotBeWritten();
    void namesAPluginDirectoryWithoutPlugins_data();
    void namesAPluginDirectoryWithoutPlugins();
    void keepsQtLoaderWarningsOutOfTheReport();
    void loadsPluginsFromARelativeDirectory();
    void writesCsvNumbersThatReadBackExactly();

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
    QTest::newRow("too many points") << QStringList{"map", "--points", "10001", horizontal}
                                     << "corvale: --points must be at most 10000, not '10001'\n";
    QTest::newRow("ten million points, no bisection step")
            << QStringList{"map", "--points", "10000000", "--tolerance", "1e300", horizontal}
            << "corvale: --points must be at most 10000, not '10000000'\n";
    QTest::newRow("directory as case file") << QStringList{"map", CORVALE_EXAMPLES_DIR}
                                            << "corvale: cannot open " CORVALE_EXAMPLES_DIR
                                               ": is a directory\n";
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

void TestCorvaleMap::skipsCasesItCannotMap_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");

    // Cells the text format would silently read as 0.
    QTest::newRow("decimal comma") << 11 << "0,05" << "cell 11 (Diameter) '0,05' is not a number";
    QTest::newRow("letters") << 19 << "abc" << "cell 19 (SurfaceTension) 'abc' is not a number";
    QTest::newRow("decimal comma, surface tension") << 19 << "0,072"
                                                    << "cell 19 (SurfaceTension) '0,072' is not a number";
    QTest::newRow("unit") << 11 << "2.5cm" << "cell 11 (Diameter) '2.5cm' is not a number";
    QTest::newRow("empty") << 18 << "" << "cell 18 (DensityLiquid) '' is not a number";
    QTest::newRow("fraction in a whole-number cell") << 2 << "2.5"
                                                     << "cell 2 (VariableType) '2.5' is not a number";
    QTest::newRow("regime type beyond int") << 1 << "3000000000"
                                            << "cell 1 (RegimeType) '3000000000' is not a number";
    QTest::newRow("swept value") << 3 << "one" << "cell 3 (Variable) 'one' is not a number";

    // Numbers that no pipe flow has.
    QTest::newRow("Usg nan") << 8 << "nan" << "Usg must be a finite number, not nan";
    QTest::newRow("angle nan") << 10 << "nan" << "Angle must be a finite number, not nan";
    QTest::newRow("gas viscosity infinite") << 13 << "inf" << "ViscosityGas must be a finite number, not inf";
    QTest::newRow("Usl minus infinity") << 7 << "-inf" << "Usl must be a finite number, not -inf";
    QTest::newRow("no diameter") << 11 << "0" << "Diameter must be positive, not 0";
    QTest::newRow("negative diameter") << 11 << "-0.05" << "Diameter must be positive, not -0.05";
    QTest::newRow("no liquid density") << 18 << "0" << "DensityLiquid must be positive, not 0";
    QTest::newRow("no gas density") << 14 << "0" << "DensityGas must be positive, not 0";
    QTest::newRow("negative liquid viscosity") << 17 << "-0.001" << "ViscosityLiquid must be positive, not -0.001";
    QTest::newRow("negative Usl") << 7 << "-0.1" << "Usl must be 0 or more, not -0.1";
    QTest::newRow("negative Usg") << 8 << "-1" << "Usg must be 0 or more, not -1";
    QTest::newRow("negative roughness") << 12 << "-1e-05" << "Roughness must be 0 or more, not -1e-05";
    QTest::newRow("negative surface tension") << 19 << "-0.072"
                                              << "SurfaceTension must be 0 or more, not -0.072";
    QTest::newRow("beyond upward") << 10 << "90.5" << "Angle must lie within [-90, 90] degrees, not 90.5";
    QTest::newRow("beyond downward") << 10 << "-180" << "Angle must lie within [-90, 90] degrees, not -180";
}

// Each is reported with its line, nothing is mapped, and the exit code says
// that a case failed.
void TestCorvaleMap::skipsCasesItCannotMap()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, reason);

    QTemporaryDir directory;
    const QString fileName = directory.filePath(QStringLiteral("case.txt"));
    QVERIFY(writeFile(fileName, (exampleLine(0) + QLatin1Char('\n') + withCell(column, text)
                                 + QLatin1Char('\n')).toUtf8()));
    const Result result = corvale({QStringLiteral("map"), fileName});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, QStringLiteral("corvale: %1:2: %2, skipped\n").arg(fileName, reason));
    QCOMPARE(result.out, QString());
}

void TestCorvaleMap::mapsWhateverTheUnusedCellsHold_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");

    QTest::newRow("label of the swept input") << 6 << "anything at all";
    QTest::newRow("alpha nan, solved for anyway") << 9 << "nan";
    QTest::newRow("gas pressure infinite") << 15 << "inf";
    QTest::newRow("gas temperature minus infinity") << 16 << "-inf";
    QTest::newRow("no liquid") << 7 << "0";
    QTest::newRow("smooth wall") << 12 << "0";
    QTest::newRow("no surface tension") << 19 << "0";
    QTest::newRow("vertical downward") << 10 << "-90";
    QTest::newRow("blanks around a number") << 11 << " 0.05 ";
}

// Cells the models do not use, and inputs at the ends of their ranges, are
// mapped.
void TestCorvaleMap::mapsWhateverTheUnusedCellsHold()
{
    QFETCH(int, column);
    QFETCH(QString, text);

    QTemporaryDir directory;
    const QString fileName = directory.filePath(QStringLiteral("case.txt"));
    QVERIFY(writeFile(fileName, (withCell(column, text) + QLatin1Char('\n')).toUtf8()));
    const Result result = corvale({QStringLiteral("map"), QStringLiteral("--points"), QStringLiteral("2"), fileName});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY(result.out.startsWith(QStringLiteral("Case 1 (%1:1): ").arg(fileName)));
}

// A line of the longest length is read (and refused as no case), a longer
// one is skipped unread, blank lines are passed over like headers, and a
// carriage return before a line feed is no part of the line.
void TestCorvaleMap::skipsLongAndBlankLines()
{
    const int longest = 65536;
    QTemporaryDir directory;
    const QString fileName = directory.filePath(QStringLiteral("cases.txt"));
    QVERIFY(writeFile(fileName, exampleLine(0).toUtf8() + '\n' + QByteArray(longest, ';') + '\n'
                                        + QByteArray(longest + 1, '7') + "\n \t \n\n"
                                        + exampleLine(1).toUtf8() + "\r\n   \n"));
    const Result result = corvale({QStringLiteral("map"), QStringLiteral("--points"), QStringLiteral("2"), fileName});
    QCOMPARE(result.exitCode, 1);
    const QStringList errors = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 3);
    QCOMPARE(errors.at(0), QStringLiteral("corvale: %1:2: not a flow case (19 cells separated by ';' expected), skipped").arg(fileName));
    QCOMPARE(errors.at(1), QStringLiteral("corvale: %1:3: line longer than 65536 characters, skipped").arg(fileName));
    QVERIFY2(errors.at(2).startsWith(QStringLiteral("corvale: case 1 (%1:6): ").arg(fileName)), qPrintable(errors.at(2)));

    // Blank lines alone spoil nothing.
    QVERIFY(writeFile(fileName, exampleLine(1).toUtf8() + "\n\n  \n\t\n"));
    const Result blank = corvale({QStringLiteral("map"), QStringLiteral("--points"), QStringLiteral("2"), fileName});
    QVERIFY2(blank.exitCode == 0, qPrintable(blank.err));
}

// A file of bad lines reports the first hundred and counts the rest, so the
// report stays readable and its cost does not grow with each line.
void TestCorvaleMap::reportsTheFirstHundredSkippedLines()
{
    QTemporaryDir directory;
    const QString fileName = directory.filePath(QStringLiteral("cases.txt"));
    QByteArray text;
    for (int i = 0; i < 150; ++i)
        text += "1;2;3\n";
    QVERIFY(writeFile(fileName, text));
    const Result result = corvale({QStringLiteral("map"), fileName});
    QCOMPARE(result.exitCode, 1);
    const QStringList errors = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 101);
    QCOMPARE(errors.at(99), QStringLiteral("corvale: %1:100: not a flow case (19 cells separated by ';' expected), skipped").arg(fileName));
    QCOMPARE(errors.at(100), QStringLiteral("corvale: %1: 50 more lines skipped; only the first 100 are reported").arg(fileName));
}

// A gigabyte without a line feed (a sparse file, read as zeros) is one line
// far too long: skipped without being held, in a small and steady memory.
void TestCorvaleMap::readsHugeInputInLittleMemory()
{
    QTemporaryDir directory;
    const QString fileName = directory.filePath(QStringLiteral("huge.txt"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(qint64(1) << 30));
    file.close();
    const Result result = corvale({QStringLiteral("map"), fileName});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, QStringLiteral("corvale: %1:1: line longer than 65536 characters, skipped\n").arg(fileName));

    // The largest resident size of any corvale this test has run.
    rusage usage{};
    QCOMPARE(getrusage(RUSAGE_CHILDREN, &usage), 0);
    QVERIFY2(usage.ru_maxrss > 0 && usage.ru_maxrss < 100 * 1024,
             qPrintable(QStringLiteral("%1 KiB").arg(usage.ru_maxrss)));
}

void TestCorvaleMap::readsAnyReadableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("standard input") << "stdin";
    QTest::newRow("named pipe") << "fifo";
}

void TestCorvaleMap::readsAnyReadableFile()
{
    QFETCH(QString, kind);
    const QByteArray text = readAll(example(QStringLiteral("horizontal"))).toUtf8();
    QTemporaryDir directory;
    Result result;
    QString fileName = QStringLiteral("/dev/stdin");
    if (kind == QLatin1String("stdin")) {
        result = corvale({QStringLiteral("map"), QStringLiteral("--points"), QStringLiteral("2"), fileName},
                         Setting{text, QString(), QString()});
    } else {
        fileName = directory.filePath(QStringLiteral("cases"));
        QCOMPARE(mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
        QProcess process;
        process.start(QStringLiteral(CORVALE_COMMAND),
                      {QStringLiteral("map"), QStringLiteral("--points"), QStringLiteral("2"), fileName});
        // Opened without blocking, so a command that never reads cannot
        // hang the test: that fails while no reader has the pipe open.
        int fd = -1;
        while (fd < 0 && !process.waitForFinished(10))
            fd = open(QFile::encodeName(fileName).constData(), O_WRONLY | O_NONBLOCK);
        QVERIFY2(fd >= 0, qPrintable(QString::fromUtf8(process.readAllStandardError())));
        QFile pipe;
        QVERIFY(pipe.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(pipe.write(text), qint64(text.size()));
        pipe.close();
        QVERIFY(process.waitForFinished(240000));
        result.exitCode = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
    }
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY(result.out.startsWith(QStringLiteral("Case 1 (%1:2): ").arg(fileName)));

    // An empty file reads, and has no case.
    const Result empty = corvale({QStringLiteral("map"), QStringLiteral("/dev/null")});
    QCOMPARE(empty.exitCode, 1);
    QCOMPARE(empty.err, QStringLiteral("corvale: /dev/null: no flow case found\n"));
}

void TestCorvaleMap::reportsOutputThatCannotBeWritten_data()
{
    const QString horizontal = example(QStringLiteral("horizontal"));
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("map") << QStringList{"map", "--points", "2", horizontal};
    QTest::newRow("map as CSV") << QStringList{"map", "--points", "2", "--csv", horizontal};
    QTest::newRow("plugins") << QStringList{"plugins"};
}

// A full disk takes the output, and a closed stdout none at all: the command
// says so and fails rather than report success.
void TestCorvaleMap::reportsOutputThatCannotBeWritten()
{
    QFETCH(QStringList, arguments);
    const Result full = corvale(arguments, Setting{QByteArray(), QString(), QStringLiteral("/dev/full")});
    QCOMPARE(full.exitCode, 1);
    QVERIFY2(full.err.endsWith(QStringLiteral("corvale: cannot write the output: No space left on device\n")),
             qPrintable(full.err));

    QProcess closed;
    closed.start(QStringLiteral("sh"), QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" >&-"),
                                                   QStringLiteral(CORVALE_COMMAND)} + arguments);
    QVERIFY(closed.waitForFinished(240000));
    QCOMPARE(closed.exitCode(), 1);
    QVERIFY2(QString::fromUtf8(closed.readAllStandardError()).contains(QStringLiteral("corvale: cannot write the output: ")),
             "no report of the closed output");
}

void TestCorvaleMap::namesAPluginDirectoryWithoutPlugins_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("exists");
    QTest::newRow("plugins, no such directory") << "plugins" << false;
    QTest::newRow("plugins, empty directory") << "plugins" << true;
    QTest::newRow("map, no such directory") << "map" << false;
    QTest::newRow("map, empty directory") << "map" << true;
}

// One line naming the directory, not one for each library.
void TestCorvaleMap::namesAPluginDirectoryWithoutPlugins()
{
    QFETCH(QString, command);
    QFETCH(bool, exists);
    QTemporaryDir directory;
    const QString plugins = exists ? directory.path() : directory.filePath(QStringLiteral("none"));
    QStringList arguments{QStringLiteral("--plugins"), plugins, command};
    if (command == QLatin1String("map"))
        arguments << example(QStringLiteral("horizontal"));
    const Result result = corvale(arguments);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, QStringLiteral("corvale: no plug-ins in %1: %2\n")
                                 .arg(plugins, exists ? QStringLiteral("none of the 14 plug-in libraries is there")
                                                      : QStringLiteral("no such directory")));
    QCOMPARE(result.out, QString());
}

// An empty library file is reported once, by corvale; Qt's loader speaks
// only under --debug.
void TestCorvaleMap::keepsQtLoaderWarningsOutOfTheReport()
{
    QTemporaryDir directory;
    for (const QString &library : PluginSet::libraries()) {
        const QString target = PluginSet::fileName(directory.path(), library);
        if (library == QLatin1String("vannock"))
            QVERIFY(writeFile(target, QByteArray()));
        else
            QVERIFY(QFile::copy(PluginSet::fileName(QStringLiteral(CORVALE_PLUGIN_DIR), library), target));
    }
    const Result result = corvale({QStringLiteral("--plugins"), directory.path(), QStringLiteral("plugins")});
    QCOMPARE(result.exitCode, 1);
    const QStringList errors = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.at(0).startsWith(QStringLiteral("corvale: %1: not a plug-in: ")
                                             .arg(PluginSet::fileName(directory.path(), QStringLiteral("vannock")))),
             qPrintable(errors.at(0)));
}

void TestCorvaleMap::loadsPluginsFromARelativeDirectory()
{
    const QFileInfo plugins(QStringLiteral(CORVALE_PLUGIN_DIR));
    const Result result = corvale({QStringLiteral("--plugins"), plugins.fileName(), QStringLiteral("plugins")},
                                  Setting{QByteArray(), plugins.path(), QString()});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY(result.out.startsWith(QStringLiteral("Plug-ins in %1\n").arg(plugins.fileName())));
}

// The CSV is for machines: every number in it reads back as the double the
// command computed.
void TestCorvaleMap::writesCsvNumbersThatReadBackExactly()
{
    const Result result = corvale({QStringLiteral("map"), QStringLiteral("--csv"), QStringLiteral("--points"),
                                   QStringLiteral("7"), example(QStringLiteral("horizontal"))});
    QCOMPARE(result.exitCode, 0);
    std::unique_ptr<Data> flowCase(Data::readData(exampleLine(1), true));
    QVERIFY(flowCase);

    QList<double> usgs;
    QMap<QString, double> alphas;
    for (const QString &row : result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList cells = row.split(QLatin1Char(','));
        if (cells.at(2) == QLatin1String("map") && cells.at(3) == QLatin1String("Kelvin Helmholz"))
            usgs << cells.at(4).toDouble();
        if (cells.at(2) == QLatin1String("model"))
            alphas.insert(cells.at(3), cells.at(8).toDouble());
    }
    QCOMPARE(usgs, MapCommand::sweep(0.1, 30, 7));

    QCOMPARE(alphas.size(), 3);
    for (CalculateRegimeInterface *model : m_plugins.models()) {
        Data work(flowCase.get());
        const double alpha = model->calculateAlpha(&work, m_plugins.friction(), MapCommand::defaultTolerance);
        QVERIFY2(alphas.contains(model->pluginName()), qPrintable(model->pluginName()));
        if (std::isnan(alpha))
            QVERIFY(std::isnan(alphas.value(model->pluginName())));
        else
            QCOMPARE(alphas.value(model->pluginName()), alpha);
    }
}

QTEST_GUILESS_MAIN(TestCorvaleMap)
#include "tst_corvalemap.moc"
