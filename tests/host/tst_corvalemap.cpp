// End to end: the corvale command on the example flow cases, with the
// fourteen plug-ins of the build's plug-in directory.

#include "calculateregimeinterface.h"
#include "commandtext.h"
#include "data.h"
#include "mapcommand.h"
#include "plugincopies.h"
#include "pluginset.h"
#include "temporarydir.h"
#include "trickledevice.h"
#include "utf16text.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextStream>
#include <QtTest/QtTest>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a finished run of the command left. An exit code of -1 marks a run that did not start,
// timed out or crashed, so a test that compares the exit code fails instead of taking empty output
// for an answer.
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
    // The first three fields are set by position, as in Setting{text, QString(), QString()}, so
    // their order must stay and new fields belong at the end.
    QByteArray input;
    QString workingDirectory;
    QString outputFile;
    // Run as nobody when the test runs as root, whom no file permission
    // stops.
    bool unprivileged = false;
    // stderr into stdout, in the order written.
    bool merged = false;
};

// Runs the command to its end and returns both streams decoded as UTF-8. Arguments pass through
// QString here; names with bytes that are no UTF-8 go through spawn() instead.
Result corvale(const QStringList &arguments, const Setting &setting = {})
{
    QProcess process;
    if (!setting.workingDirectory.isEmpty())
        process.setWorkingDirectory(setting.workingDirectory);
    if (!setting.outputFile.isEmpty())
        process.setStandardOutputFile(setting.outputFile);
    if (setting.merged)
        process.setProcessChannelMode(QProcess::MergedChannels);
    // A test run by an ordinary user needs no change: file permissions already bind it, and it
    // could not change its user anyway.
    if (setting.unprivileged && geteuid() == 0) {
        // This runs in the child between fork and exec. The group goes first, because after
        // setuid() the process has lost the right to change it. When either fails, exit code 127
        // keeps the command from running as root and passing a permission test by mistake.
        process.setChildProcessModifier([] {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(127);
        });
    }
    process.start(QStringLiteral(CORVALE_COMMAND), arguments);
    // The write is buffered and the channel closes only once it is all sent. A command that reads
    // stdin thus gets the whole input and then its end, at once when the input is empty.
    process.write(setting.input);
    process.closeWriteChannel();
    Result result;
    // Four minutes allow for slow builds. A run that is still going is killed when `process` is
    // destroyed.
    if (!process.waitForFinished(240000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    // With merged channels both streams arrive here, and err stays empty.
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The command run with arguments as bytes, which need not be UTF-8, spawned
// and reaped here, so that wait4() gives the peak resident size of this one
// process.  Its output goes to files in `directory`; it runs in
// `workingDirectory`, a name of any bytes, when one is given, and with at
// most `openFiles` descriptors when that is positive.
struct Spawned
{
    // As in Result, -1 stands for a command that was not started or was ended by a signal.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    // On Linux ru_maxrss counts in KiB.
    long maxResidentKiB = 0;
};

// Gives an empty array both for an empty file and for one that cannot be opened; the exit code
// tells whether the command ran.
QByteArray readBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts the command with posix_spawn(), waits for it with wait4() and reads its two output files
// back. A later call in the same directory overwrites those files, which does no harm since their
// content is already in the Spawned returned.
Spawned spawn(const QList<QByteArray> &arguments, const QString &directory,
              const QByteArray &workingDirectory = QByteArray(), int openFiles = 0)
{
    // A limit on open files is set by a shell that then becomes the command.
    const QByteArray corvaleCommand = QByteArrayLiteral(CORVALE_COMMAND);
    const QByteArray shell = QByteArrayLiteral("/bin/sh");
    // The shell takes the limit as $0 and the command with its arguments as "$@". With a limit of
    // 5 the call is: /bin/sh -c script 5 corvale --plugins DIR plugins. exec keeps the process id,
    // so wait4() still measures the command and not a shell around it.
    const QByteArray script = QByteArrayLiteral("ulimit -n \"$0\" && exec \"$@\"");
    const QByteArray limit = QByteArray::number(openFiles);
    const QByteArray command = openFiles > 0 ? shell : corvaleCommand;
    // The pointers borrow the bytes of the arrays above and of `arguments`, so these must stay
    // alive and unchanged until posix_spawn() returns. The casts only fit the C signature, which
    // takes char * but does not write through it.
    QList<char *> argv{const_cast<char *>(command.constData())};
    if (openFiles > 0)
        argv << const_cast<char *>("-c") << const_cast<char *>(script.constData())
             << const_cast<char *>(limit.constData()) << const_cast<char *>(corvaleCommand.constData());
    for (const QByteArray &argument : arguments)
        argv << const_cast<char *>(argument.constData());
    // The null pointer ends the list for exec; `envp` below ends the same way.
    argv << nullptr;
    const QString outFile = directory + QStringLiteral("/spawned.out");
    const QString errFile = directory + QStringLiteral("/spawned.err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The command finds stdin at its end at once, so a run that reads it by mistake cannot wait on
    // the terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The call copies the path, so the temporary byte array may go at the end of the statement.
    posix_spawn_file_actions_addopen(&actions, 1, QFile::encodeName(outFile).constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, QFile::encodeName(errFile).constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in the order they were added: the output files are opened before the
    // directory changes.
    if (!workingDirectory.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.constData());
    // AddressSanitizer holds freed memory back to catch its later use, 256 MB
    // of it by default; a small hold lets the peak be the command's own.
    QList<QByteArray> environment;
    // Options the caller set are kept and this one is put behind them: with "a=1" set, the child
    // gets "ASAN_OPTIONS=a=1:quarantine_size_mb=1".
    const QByteArray sanitizer = qgetenv("ASAN_OPTIONS");
    // The old entry is left out of the copy, or the child would find the variable twice.
    for (char **variable = environ; *variable; ++variable) {
        if (!QByteArray(*variable).startsWith("ASAN_OPTIONS="))
            environment << QByteArray(*variable);
    }
    environment << "ASAN_OPTIONS=" + sanitizer + (sanitizer.isEmpty() ? "" : ":") + "quarantine_size_mb=1";
    QList<char *> envp;
    // The loop runs over references, so the pointers are into the list's own arrays; the list must
    // not change from here on.
    for (QByteArray &variable : environment)
        envp << variable.data();
    envp << nullptr;
    pid_t child = 0;
    // posix_spawn() returns an error number and 0 for success; it does not answer with -1 and
    // errno.
    const int spawned = posix_spawn(&child, command.constData(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Spawned result;
    int status = 0;
    rusage usage{};
    // The order counts: wait4() is reached only when there is a child, and the status is looked at
    // only once it has been filled in. `usage` covers this one child, whatever ran before it.
    if (spawned != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status))
        return result;
    result.exitCode = WEXITSTATUS(status);
    result.out = readBytes(outFile);
    result.err = readBytes(errFile);
    result.maxResidentKiB = usage.ru_maxrss;
    return result;
}

// The path of an example by its bare name, such as "horizontal" or "vertical".
QString example(const QString &name)
{
    return QStringLiteral(CORVALE_EXAMPLES_DIR "/") + name + QStringLiteral(".txt");
}

// As readBytes(), but decoded. A file that cannot be read gives an empty string, which the tests
// notice as a failed comparison.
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
    // Counting from 1 matches the command's messages: column 11 is what they call "cell 11
    // (Diameter)". The column must be within the line's 19 cells, and a ';' in `text` would add a
    // cell.
    QStringList cells = exampleLine(1).split(QLatin1Char(';'));
    cells[column - 1] = text;
    return cells.join(QLatin1Char(';'));
}

// What follows the count in the line that ends each case's report.
const char withoutResult[] = " values without a result (nan: no bracket, no crossing, or a gas "
                             "fraction outside [0, 1]; inf: beyond the range of a double)";

bool writeFile(const QString &fileName, const QByteArray &text)
{
    // Opening truncates, so a second call replaces the content. The file closes on return, so the
    // bytes are out before a command is started on it.
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

// Most tests write a case file or a plug-in directory, run the command as a process of its own and
// compare its exit code, stdout and stderr with exact texts. Exit code 0 means that everything
// worked, 1 that a case, the plug-ins or the output failed, 2 that the command line or the case
// file's name was refused. A few tests ask the library classes in-process instead, either for
// expected values or to reach a failure that no file gives.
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
    void readsHugeInputInLittleMemory_data();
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
    void readsTheLinesOfAnyFile_data();
    void readsTheLinesOfAnyFile();
    void mapsUtf16AsItsUtf8Copy_data();
    void mapsUtf16AsItsUtf8Copy();
    void reportsAReadErrorAndNotTheLineItCut();
    void mapsEachCaseAsItArrives();
    void namesTheSystemsReasonForAFile_data();
    void namesTheSystemsReasonForAFile();
    void writesItsHelp();
    void findsNoCrossingAtEitherEnd_data();
    void findsNoCrossingAtEitherEnd();
    void findsNoCrossingWhereDoublesLieApart();
    void opensNamesThatAreNotUtf8_data();
    void opensNamesThatAreNotUtf8();
    void namesPluginPathsByTheirBytes();
    void loadsWhatTheNameGivenReaches_data();
    void loadsWhatTheNameGivenReaches();
    void namesWantOfDescriptors();
    void escapesNamesInItsOutput();
    void countsEveryValueWithoutAResult_data();
    void countsEveryValueWithoutAResult();
    void numbersTheCasesItMaps_data();
    void numbersTheCasesItMaps();

private:
    // The build's plug-ins loaded into the test itself, once, by initTestCase(). The tests take
    // names, regimes and gas fractions from them to hold against what the command prints.
    PluginSet m_plugins;
};

// QtTest runs this before the other tests and runs none of them when it fails, so they may rely on
// m_plugins being loaded.
void TestCorvaleMap::initTestCase()
{
    // The in-process regime checks need none of the models' messages.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.warning=false"));
    QVERIFY2(m_plugins.load(QStringLiteral(CORVALE_PLUGIN_DIR)),
             qPrintable(m_plugins.errors().join(QLatin1Char('\n'))));
}

// The two examples differ in their inclination, 0 degrees and 90 degrees; the other values
// compared for both are the same.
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
    // Three parts mean two lines that both end in a line feed: the last part is what follows the
    // second one and must be empty.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(2).isEmpty());
    // readData() gives an object the caller owns, or null for a line that is no flow case.
    std::unique_ptr<Data> flowCase(Data::readData(lines.at(1), true));
    QVERIFY(flowCase);
    QString written;
    QTextStream stream(&written);
    flowCase->writeData(stream, true);
    stream.flush();
    // Comparing the whole text covers the header, the order of the cells and the way each number
    // is written.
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
    // The swept range is pinned for this example only, because
    // writesCsvNumbersThatReadBackExactly() counts on 0.1 to 30.
    if (name == QLatin1String("horizontal")) {
        QCOMPARE(flowCase->variableMin(), 0.1);
        QCOMPARE(flowCase->variableMax(), 30.0);
    }
}

// Both examples must give complete output, so the counts in the test hold for either.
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
    // No --points here: the 30 points for each transition are the command's default.
    const Result result = corvale({QStringLiteral("map"), QStringLiteral("--csv"), example(name)});
    QCOMPARE(result.exitCode, 0);
    QStringList rows = result.out.split(QLatin1Char('\n'));
    QVERIFY2(rows.size() >= 2, qPrintable(result.out));
    // The output ends in a line feed, which leaves an empty last part. It is taken off first, then
    // the header, so the loop sees data rows only.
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
        // Only nan is counted here, while the command's count takes in inf as well, so the
        // comparison of stderr below also says that these examples give no inf.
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
    // 30 points for 7 transitions make 210 rows.
    QCOMPARE(sections.value(QStringLiteral("map")), 30 * 7);
    QCOMPARE(sections.value(QStringLiteral("point")), 7);
    QCOMPARE(sections.value(QStringLiteral("model")), 3);
    // Together with the count for each name this rules out a transition that appears twice while
    // another is left out.
    QCOMPARE(pointsPerTransition.size(), 7);
    for (int count : std::as_const(pointsPerTransition))
        QCOMPARE(count, 30);
    // The path is put in as it stands, without shownName(), which holds while the examples'
    // directory has no character that needs quotes.
    QCOMPARE(result.err, QStringLiteral("corvale: case 1 (%1:2): %2%3\n")
                                 .arg(example(name)).arg(nans).arg(QLatin1String(withoutResult)));

    // The table form holds the same case.
    const Result table = corvale({QStringLiteral("map"), example(name)});
    QCOMPARE(table.exitCode, 0);
    // The table goes through the same calculation, so its report on stderr must be the same text
    // as for the CSV.
    QVERIFY(table.out.startsWith(QStringLiteral("Case 1 (%1:2): Usg from ").arg(example(name))));
    QCOMPARE(table.err, result.err);
}

// Where a stratified-slug line crosses a gas velocity of the map, a point
// at half its boundary liquid velocity is stratified and one at twice it is
// slug flow.
void TestCorvaleMap::stratifiedBelowSlugAboveItsLines()
{
    // Takes the boundaries from the command's CSV and asks the transitions in the test's own
    // process on which side of them a point lies. Both must agree for the map to mean anything.
    const Result result = corvale({QStringLiteral("map"), QStringLiteral("--csv"), example(QStringLiteral("horizontal"))});
    QCOMPARE(result.exitCode, 0);
    std::unique_ptr<Data> flowCase(Data::readData(readAll(example(QStringLiteral("horizontal"))).section(QLatin1Char('\n'), 1, 1), true));
    QVERIFY(flowCase);

    int checked = 0;
    for (const PluginSet::Transition &entry : m_plugins.transitions()) {
        if (entry.transition->transitionDescription() != QLatin1String("Stratified - Slug"))
            continue;
        // The command shows names without the '&' that a plug-in's name may carry, so it has to go
        // before the comparison.
        const QString name = entry.transition->pluginName().remove(QLatin1Char('&'));
        for (const QString &row : result.out.split(QLatin1Char('\n'))) {
            const QStringList cells = row.split(QLatin1Char(','));
            // The size check drops the empty part after the last line feed; the header drops out
            // because its third cell is "section". A nan boundary has no two sides to test.
            if (cells.size() != 10 || cells.at(2) != QLatin1String("map") || cells.at(3) != name
                    || cells.at(6) == QLatin1String("nan"))
                continue;
            const double usg = cells.at(4).toDouble();
            const double boundary = cells.at(6).toDouble();
            // For a boundary of 0.1 m/s the points are 0.05, which must be stratified, and 0.2,
            // which must be slug flow. Both keep away from the boundary itself, where the
            // tolerance of the bisection would decide.
            for (double factor : {0.5, 2.0}) {
                // Each point starts from a Data of its own, so it cannot see what the calculation
                // for the point before it wrote.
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
    // Without this the test would pass when no name matched or when each boundary was nan.
    QVERIFY(checked >= 30);
}

// Compares the listing with the transitions loaded in-process, so a new plug-in is covered without
// a change here.
void TestCorvaleMap::listsThePlugins()
{
    const Result result = corvale({QStringLiteral("plugins")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QString());
    for (const PluginSet::Transition &entry : m_plugins.transitions()) {
        // Passing the three texts in one arg() call fills the places in a single pass, so a '%' in
        // a name is not taken for a place. They are escaped because a name may hold characters
        // with a meaning in a pattern.
        const QRegularExpression row(QStringLiteral("^%1 +RegimeTransitionInterface +%2 +%3$")
                                             .arg(entry.library,
                                                  QRegularExpression::escape(entry.transition->pluginName().remove(QLatin1Char('&'))),
                                                  QRegularExpression::escape(entry.transition->transitionDescription())),
                                     QRegularExpression::MultilineOption);
        QVERIFY2(row.match(result.out).hasMatch(), qPrintable(entry.library));
    }
    // The models and the slip relation are checked by one line each. Without --slip the relation
    // is Malnes.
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
    // The first two cells of the example are one digit each, so three characters cover both of
    // them with the ';' between. The second cell selects the input that is swept.
    density.replace(0, 3, QStringLiteral("3;2"));   // sweeps the liquid density
    QString outside = lines.at(1);
    outside.replace(0, 3, QStringLiteral("3;99"));  // a selector outside the table sweeps Usg
    QTemporaryDir directory;
    // The file name is shown as it is, '%' and digits included.
    const QString fileName = directory.filePath(QStringLiteral("cases %1b%2.txt"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((lines.at(0) + QStringLiteral("\n1;2;3\n") + lines.at(1) + QLatin1Char('\n') + density
                + QLatin1Char('\n') + outside + QLatin1Char('\n')).toUtf8());
    file.close();

    const Result result = corvale({QStringLiteral("map"), QStringLiteral("--csv"), QStringLiteral("--points"),
                                   QStringLiteral("3"), fileName});
    // Exit code 1 although two cases were mapped: a skipped line counts as a failure.
    QCOMPARE(result.exitCode, 1);
    const QStringList errors = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two lines are skipped and two mapped, reported in the order of the file. The case numbers
    // run 1 and 2 because skipped lines take none.
    QCOMPARE(errors.size(), 4);
    QCOMPARE(errors.at(0), QStringLiteral("corvale: %1:2: not a flow case (19 cells separated by ';' expected), skipped").arg(CommandText::shownName(fileName)));
    QVERIFY(errors.at(1).startsWith(QStringLiteral("corvale: case 1 (%1:3): ").arg(CommandText::shownName(fileName))));
    QCOMPARE(errors.at(2), QStringLiteral("corvale: %1:4: the case sweeps Liquid Density; only Usg can be swept, skipped").arg(CommandText::shownName(fileName)));
    QVERIFY(errors.at(3).startsWith(QStringLiteral("corvale: case 2 (%1:5): ").arg(CommandText::shownName(fileName))));
    // Two mapped cases at 3 points for 7 transitions: 42 rows.
    QCOMPARE(result.out.count(QStringLiteral(",map,")), 2 * 3 * 7);
}

// A row gives the arguments and the whole of stderr. These are errors found before any case is
// read, hence one message and no output.
void TestCorvaleMap::rejectsBadInput_data()
{
    const QString horizontal = example(QStringLiteral("horizontal"));
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing file") << QStringList{"map", "/nonexistent/cases.txt"}
                                  << "corvale: cannot open /nonexistent/cases.txt: no such file\n";
    // Zero, negative, nan and infinite values share one message, which quotes the text as it was
    // typed.
    QTest::newRow("zero tolerance") << QStringList{"map", "--tolerance", "0", horizontal}
                                    << "corvale: --tolerance must be a positive, finite number, not '0'\n";
    QTest::newRow("negative tolerance") << QStringList{"map", "--tolerance", "-1e-4", horizontal}
                                        << "corvale: --tolerance must be a positive, finite number, not '-1e-4'\n";
    QTest::newRow("tolerance not a number") << QStringList{"map", "--tolerance", "nan", horizontal}
                                            << "corvale: --tolerance must be a positive, finite number, not 'nan'\n";
    QTest::newRow("infinite tolerance") << QStringList{"map", "--tolerance", "inf", horizontal}
                                        << "corvale: --tolerance must be a positive, finite number, not 'inf'\n";
    // A boundary at 0 then no longer tells itself from a crossing.
    QTest::newRow("tolerance below the normal doubles")
            << QStringList{"map", "--tolerance", "1e-309", horizontal}
            << "corvale: --tolerance must be at least 2.2250738585072014e-308 (the smallest normal "
               "double), not '1e-309'\n";
    QTest::newRow("no points") << QStringList{"map", "--points", "0", horizontal}
                               << "corvale: --points must be a whole number of at least 1, not '0'\n";
    QTest::newRow("points not a number") << QStringList{"map", "--points", "ten", horizontal}
                                         << "corvale: --points must be a whole number of at least 1, not 'ten'\n";
    // 10001 is the first number refused for its size; the cap of 10000 itself is allowed.
    QTest::newRow("too many points") << QStringList{"map", "--points", "10001", horizontal}
                                     << "corvale: --points must be at most 10000, not '10001'\n";
    QTest::newRow("points beyond int") << QStringList{"map", "--points", "99999999999", horizontal}
                                       << "corvale: --points must be at most 10000, not '99999999999'\n";
    // The number does not fit an int, so the sign has to decide between "at least 1" and "at most
    // 10000".
    QTest::newRow("negative points beyond int") << QStringList{"map", "--points", "-99999999999", horizontal}
                                                << "corvale: --points must be a whole number of at least 1, "
                                                   "not '-99999999999'\n";
    // With a tolerance this large a bisection ends at once, so the size of the output is the only
    // cost left. The cap on the points must hold there too.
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
    // The help does not offer it.
    QTest::newRow("help of Qt's options") << QStringList{"--help-all"}
                                          << "corvale: Unknown option 'help-all'.\n";
    // The message lists the relations that did load, so a misspelt name can be corrected from it.
    QTest::newRow("unknown slip relation") << QStringList{"map", "--slip", "Slip3", horizontal}
                                           << "corvale: --slip: no slip relation is shown as \"Slip3\"; "
                                              "loaded: \"Slip1\", \"Slip2\", \"Malnes\"\n";
    // A positive number too small for a double is no number to QtCore.
    QTest::newRow("tolerance below the doubles") << QStringList{"map", "--tolerance", "1e-400", horizontal}
                                                 << "corvale: --tolerance must be at least 2.2250738585072014e-308 "
                                                    "(the smallest normal double), not '1e-400'\n";
    // An exponent of nineteen digits may overflow a 64-bit integer; it
    // still tells a small number from a large one.
    QTest::newRow("tolerance with an exponent of nineteen digits")
            << QStringList{"map", "--tolerance", "1e-9999999999999999999", horizontal}
            << "corvale: --tolerance must be at least 2.2250738585072014e-308 (the smallest normal double), "
               "not '1e-9999999999999999999'\n";

    // Names and values reach the terminal as text, one line each.
    QTest::newRow("file name with an escape and a line feed") << QStringList{"map", "\x1b[31mRED\nfake line"}
                                                              << "corvale: cannot open '\\x1b[31mRED\\x0afake line': "
                                                                 "no such file\n";
    // Quotes make the empty name visible; without them the message would read "cannot open : no
    // such file".
    QTest::newRow("empty file name") << QStringList{"map", ""} << "corvale: cannot open '': no such file\n";
    QTest::newRow("slip relation with an escape") << QStringList{"map", "--slip", "\x1b[2J", horizontal}
                                                  << "corvale: --slip: no slip relation is shown as \"\\x1b[2J\"; "
                                                     "loaded: \"Slip1\", \"Slip2\", \"Malnes\"\n";
    QTest::newRow("command with an escape") << QStringList{"\x1b[2Jdraw"}
                                            << "corvale: unknown command '\\x1b[2Jdraw'; use plugins or map "
                                               "CASEFILE (see --help)\n";
    QTest::newRow("points with a line feed") << QStringList{"map", "--points", "3\nfake", horizontal}
                                             << "corvale: --points must be a whole number of at least 1, "
                                                "not '3\\x0afake'\n";
    QTest::newRow("tolerance with an escape") << QStringList{"map", "--tolerance", "\x1b[2J", horizontal}
                                              << "corvale: --tolerance must be a positive, finite number, "
                                                 "not '\\x1b[2J'\n";
    QTest::newRow("option with an escape") << QStringList{"map", "--\x1b[2J", horizontal}
                                           << "corvale: Unknown option '\\x1b[2J'.\n";
    QTest::newRow("two unknown options") << QStringList{"map", "--a", "--b\x1b", horizontal}
                                         << "corvale: Unknown options: 'a', 'b\\x1b'.\n";
    // Each name of a list stands between its own quotes: no two lists read
    // alike.
    QTest::newRow("unknown option with a comma, then another") << QStringList{"map", "--a, b", "--c", horizontal}
                                                               << "corvale: Unknown options: 'a, b', 'c'.\n";
    QTest::newRow("unknown option, then one with a comma") << QStringList{"map", "--a", "--b, c", horizontal}
                                                           << "corvale: Unknown options: 'a', 'b, c'.\n";
    QTest::newRow("unknown options with quotes") << QStringList{"map", "--a', 'b", "--c'", horizontal}
                                                 << "corvale: Unknown options: 'a\\', \\'b', 'c\\''.\n";
    // The option stands last, after the file, so nothing is left to take as its value.
    QTest::newRow("missing value") << QStringList{"map", horizontal, "--points"}
                                   << "corvale: Missing value after '--points'.\n";
    QTest::newRow("C1 control in a file name") << QStringList{"map", QStringLiteral("a\u0080.txt")}
                                               << "corvale: cannot open 'a\\u0080.txt': no such file\n";

    // A quote cannot end the quotes around a value.
    QTest::newRow("points of a quote") << QStringList{"map", "--points", "'", horizontal}
                                       << "corvale: --points must be a whole number of at least 1, not '\\''\n";
    QTest::newRow("option with a quote") << QStringList{"map", "--a' is x", horizontal}
                                         << "corvale: Unknown option 'a\\' is x'.\n";
    QTest::newRow("command with a quote") << QStringList{"it's"}
                                          << "corvale: unknown command 'it\\'s'; use plugins or map CASEFILE "
                                             "(see --help)\n";
    QTest::newRow("slip relation with a double quote") << QStringList{"map", "--slip", "a\" b", horizontal}
                                                       << "corvale: --slip: no slip relation is shown as \"a\\\" b\"; "
                                                          "loaded: \"Slip1\", \"Slip2\", \"Malnes\"\n";
    QTest::newRow("file name of two quotes") << QStringList{"map", "''"}
                                             << "corvale: cannot open '\\'\\'': no such file\n";

    // What may stand around a number is what QtCore passes over around a
    // double, any Unicode space, whichever value it is.
    QTest::newRow("no points, after a no-break space") << QStringList{"map", "--points", QStringLiteral("\u00a00"), horizontal}
                                                       << QStringLiteral("corvale: --points must be a whole number of at "
                                                                         "least 1, not '\u00a00'\n");
    QTest::newRow("tolerance below the doubles, after a no-break space")
            << QStringList{"map", "--tolerance", QStringLiteral("\u00a01e-400"), horizontal}
            << QStringLiteral("corvale: --tolerance must be at least 2.2250738585072014e-308 (the smallest normal "
                              "double), not '\u00a01e-400'\n");
    // Beyond the largest double, in the words a cell gets.
    for (const char *tolerance : {"1e400", "17.976931348623159e307", "1e+0400", "-1e400", "\u30001e400",
                                  "1e9999999999999999999"}) {
        const QString text = QString::fromUtf8(tolerance);
        QTest::addRow("tolerance %s", tolerance)
                << QStringList{"map", "--tolerance", text, horizontal}
                << "corvale: --tolerance '" + text + "' is out of the range of a double (too large)\n";
    }
}

// Here the command refuses to start: exit code 2, the exact message and nothing on stdout, not
// even a CSV header or a first case.
void TestCorvaleMap::rejectsBadInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const Result result = corvale(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.err, error);
    QCOMPARE(result.out, QString());
}

// A row replaces one cell of the good example, counted from 1 as in the messages, and gives the
// reason the command must name for skipping the line.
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
    // An empty cell is refused too. It must not pass for 0, and its quotes show where the text
    // would be.
    QTest::newRow("empty") << 18 << "" << "cell 18 (DensityLiquid) '' is not a number";
    QTest::newRow("fraction in a whole-number cell") << 2 << "2.5"
                                                     << "cell 2 (VariableType) '2.5' is not a number";
    // 3000000000 lies above 2147483647, the largest int; it must not wrap round to some other
    // selector.
    QTest::newRow("regime type beyond int") << 1 << "3000000000"
                                            << "cell 1 (RegimeType) '3000000000' is not a number";
    QTest::newRow("swept value") << 3 << "one" << "cell 3 (Variable) 'one' is not a number";

    // What a cell holds reaches the terminal as text, and not all of it.
    QTest::newRow("escape sequence") << 11 << "\x1b[2J0.05" << "cell 11 (Diameter) '\\x1b[2J0.05' is not a number";
    // The length is given because the text holds a NUL, at which a plain C string would end: '0',
    // NUL, ".05" and DEL make six characters.
    QTest::newRow("NUL and DEL") << 11 << QString::fromUtf8("0\0.05\x7f", 6)
                                 << "cell 11 (Diameter) '0\\x00.05\\x7f' is not a number";
    // U+202E turns the direction of the text after it, so shown raw it could make the message read
    // differently from what the cell holds.
    QTest::newRow("bidirectional override") << 11 << QStringLiteral("\u202e50.0")
                                            << "cell 11 (Diameter) '\\u202e50.0' is not a number";
    QTest::newRow("backslash") << 11 << "\\x1b" << "cell 11 (Diameter) '\\\\x1b' is not a number";
    QTest::newRow("non-ASCII letters as they are") << 11 << QStringLiteral("5\u00a0cm")
                                                   << QStringLiteral("cell 11 (Diameter) '5\u00a0cm' is not a number");
    // With 60000 characters in one cell the line is still within the 65536 that are read, so it is
    // the cell that is reported, cut to 40 characters and with its full length.
    QTest::newRow("long cell") << 11 << QString(60000, QLatin1Char('x'))
                               << "cell 11 (Diameter) '" + QString(40, QLatin1Char('x'))
                                          + "'... (60000 characters) is not a number";
    // One more than is shown: the cut costs one character and adds the count. The next row has
    // exactly 40 and is shown whole, without a count.
    QTest::newRow("cell of forty-one characters") << 11 << QString(41, QLatin1Char('x'))
                                                  << "cell 11 (Diameter) '" + QString(40, QLatin1Char('x'))
                                                             + "'... (41 characters) is not a number";
    QTest::newRow("cell of forty characters") << 11 << QString(40, QLatin1Char('x'))
                                              << "cell 11 (Diameter) '" + QString(40, QLatin1Char('x'))
                                                         + "' is not a number";
    // Characters beyond U+FFFF are one character each, shown or escaped.
    QTest::newRow("emoji as it is") << 11 << QStringLiteral("5\U0001f600")
                                    << QStringLiteral("cell 11 (Diameter) '5\U0001f600' is not a number");
    // In the QString these are 82 units; the cut after 40 and the count of 41 are in characters,
    // and no surrogate pair is split.
    QTest::newRow("forty-one format characters beyond U+FFFF")
            << 11 << QStringLiteral("\U0001d173").repeated(41)
            << "cell 11 (Diameter) '" + QStringLiteral("\\U0001d173").repeated(40) + "'... (41 characters) is not a number";

    // Numbers that no double holds.
    QTest::newRow("too large for a double") << 11 << "1e400"
                                            << "cell 11 (Diameter) '1e400' is out of the range of a double (too large)";
    QTest::newRow("too small for a double") << 11 << "1e-400"
                                            << "cell 11 (Diameter) '1e-400' is out of the range of a double (too small)";
    // Too large goes by magnitude: a negative number beyond the range is "too large", not "too
    // small".
    QTest::newRow("negative and too large") << 4 << "-1.5E+400"
                                            << "cell 4 (VariableMax) '-1.5E+400' is out of the range of a double "
                                               "(too large)";
    // The value is about 1e400 times 1e-1, so 1e399 and too large, though its exponent is
    // negative. The long run of zeros in the exponent must not count for its size.
    QTest::newRow("many digits, too large") << 19 << "1" + QString(400, QLatin1Char('0')) + ".5e-0000000000000000000001"
                                            << "cell 19 (SurfaceTension) '1" + QString(39, QLatin1Char('0'))
                                                       + "'... (427 characters) is out of the range of a double (too large)";
    // An exponent of twenty digits is beyond a 64-bit integer. Its sign must survive that, or the
    // message would say too large.
    QTest::newRow("exponent of twenty digits, too small") << 11 << "0.5e-10000000000000000000"
                                                          << "cell 11 (Diameter) '0.5e-10000000000000000000' is out of "
                                                             "the range of a double (too small)";
    // An exponent of nineteen digits may overflow a 64-bit integer; it
    // still tells a small number from a large one.
    QTest::newRow("exponent of nineteen digits, too small")
            << 11 << "1e-9999999999999999999"
            << "cell 11 (Diameter) '1e-9999999999999999999' is out of the range of a double (too small)";
    // The mirror of the row before: the same digits without the minus must give the other answer.
    QTest::newRow("exponent of nineteen digits, too large")
            << 11 << "1e9999999999999999999"
            << "cell 11 (Diameter) '1e9999999999999999999' is out of the range of a double (too large)";
    // An exponent that long alone decides, whatever the digits before it.
    QTest::newRow("whole digit, exponent of twenty digits, too small")
            << 11 << "5e-10000000000000000000"
            << "cell 11 (Diameter) '5e-10000000000000000000' is out of the range of a double (too small)";
    QTest::newRow("fraction, exponent of twenty digits, too large")
            << 11 << "0.5e10000000000000000000"
            << "cell 11 (Diameter) '0.5e10000000000000000000' is out of the range of a double (too large)";
    // A cell for a double may have a Unicode space before the number, so the number is recognised
    // and its range is what gets reported. The next row shows a whole-number cell refusing the
    // same space.
    QTest::newRow("too large, after a no-break space") << 11 << QStringLiteral("\u00a01e400")
                                                       << QStringLiteral("cell 11 (Diameter) '\u00a01e400' is out of "
                                                                         "the range of a double (too large)");
    // The format reads a whole number with ASCII blanks around it only.
    QTest::newRow("whole number after a no-break space") << 2 << QStringLiteral("\u00a00")
                                                         << QStringLiteral("cell 2 (VariableType) '\u00a00' is not a "
                                                                           "number");
    QTest::newRow("C1 control") << 11 << QStringLiteral("0.05\u0080")
                                << "cell 11 (Diameter) '0.05\\u0080' is not a number";
    QTest::newRow("quote") << 11 << "x'y" << "cell 11 (Diameter) 'x\\'y' is not a number";

    // A range that cannot be swept log-spaced, and numbers that no pipe
    // flow has.
    QTest::newRow("VariableMax infinite") << 4 << "inf" << "VariableMax must be a finite number, not inf";
    QTest::newRow("VariableMax nan") << 4 << "nan" << "VariableMax must be a finite number, not nan";
    QTest::newRow("VariableMin zero") << 5 << "0" << "VariableMin must be positive, not 0";
    // However small, a negative minimum is refused and shown with its exponent, not rounded to 0.
    QTest::newRow("VariableMin negative") << 5 << "-1e-300" << "VariableMin must be positive, not -1e-300";
    QTest::newRow("Usg nan") << 8 << "nan" << "Usg must be a finite number, not nan";
    QTest::newRow("angle nan") << 10 << "nan" << "Angle must be a finite number, not nan";
    QTest::newRow("gas viscosity infinite") << 13 << "inf" << "ViscosityGas must be a finite number, not inf";
    QTest::newRow("Usl minus infinity") << 7 << "-inf" << "Usl must be a finite number, not -inf";
    QTest::newRow("no diameter") << 11 << "0" << "Diameter must be positive, not 0";
    QTest::newRow("negative diameter") << 11 << "-0.05" << "Diameter must be positive, not -0.05";
    QTest::newRow("no liquid density") << 18 << "0" << "DensityLiquid must be positive, not 0";
    QTest::newRow("no gas density") << 14 << "0" << "DensityGas must be positive, not 0";
    QTest::newRow("negative liquid viscosity") << 17 << "-0.001" << "ViscosityLiquid must be positive, not -0.001";
    // Zero is allowed for Usl, Usg, the roughness and the surface tension, unlike for the
    // densities, viscosities and the diameter; the rows that are mapped further below hold the
    // other side of this limit.
    QTest::newRow("negative Usl") << 7 << "-0.1" << "Usl must be 0 or more, not -0.1";
    QTest::newRow("negative Usg") << 8 << "-1" << "Usg must be 0 or more, not -1";
    QTest::newRow("negative roughness") << 12 << "-1e-05" << "Roughness must be 0 or more, not -1e-05";
    QTest::newRow("negative surface tension") << 19 << "-0.072"
                                              << "SurfaceTension must be 0 or more, not -0.072";
    // The limits are inclusive: 90 is the vertical example, and -90 is mapped in
    // mapsWhateverTheUnusedCellsHold().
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
    // stderr must be this one line: after its only case is skipped the command does not add that
    // no flow case was found.
    QCOMPARE(result.err, QStringLiteral("corvale: %1:2: %2, skipped\n").arg(CommandText::shownName(fileName), reason));
    // Not even the heading of a case is printed, as the table starts only with a case that can be
    // mapped.
    QCOMPARE(result.out, QString());
}

// The counterpart of skipsCasesItCannotMap_data(): values that look as odd but must not stop a
// case.
void TestCorvaleMap::mapsWhateverTheUnusedCellsHold_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");

    // The sixth cell only names the swept input for a reader; the selector in the second cell
    // decides what is swept.
    QTest::newRow("label of the swept input") << 6 << "anything at all";
    QTest::newRow("alpha nan, solved for anyway") << 9 << "nan";
    // An infinite pressure or temperature is accepted while an infinite gas viscosity is refused,
    // because the check covers only inputs the models use.
    QTest::newRow("gas pressure infinite") << 15 << "inf";
    QTest::newRow("gas temperature minus infinity") << 16 << "-inf";
    QTest::newRow("no liquid") << 7 << "0";
    QTest::newRow("smooth wall") << 12 << "0";
    QTest::newRow("no surface tension") << 19 << "0";
    QTest::newRow("vertical downward") << 10 << "-90";
    QTest::newRow("blanks around a number") << 11 << " 0.05 ";
    QTest::newRow("Unicode spaces around a number") << 11 << QStringLiteral("\u30000.05\u00a0");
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
    QVERIFY(result.out.startsWith(QStringLiteral("Case 1 (%1:1): ").arg(CommandText::shownName(fileName))));
}

// A line of the longest length is read (and refused as no case), a longer
// one is skipped unread, blank lines are passed over like headers, and a
// carriage return before a line feed is no part of the line.
void TestCorvaleMap::skipsLongAndBlankLines()
{
    // The cap is written out here, as the message below names it, so a change to the reader's
    // limit shows up as a failure.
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
    // 65536 separators make 65537 cells: the line was read in full and refused for its cells, not
    // for its length.
    QCOMPARE(errors.at(0), QStringLiteral("corvale: %1:2: not a flow case (19 cells separated by ';' expected), skipped").arg(CommandText::shownName(fileName)));
    QCOMPARE(errors.at(1), QStringLiteral("corvale: %1:3: line longer than 65536 characters, skipped").arg(CommandText::shownName(fileName)));
    QVERIFY2(errors.at(2).startsWith(QStringLiteral("corvale: case 1 (%1:6): ").arg(CommandText::shownName(fileName))), qPrintable(errors.at(2)));

    // Blank lines alone spoil nothing.
    QVERIFY(writeFile(fileName, exampleLine(1).toUtf8() + "\n\n  \n\t\n"));
    const Result blank = corvale({QStringLiteral("map"), QStringLiteral("--points"), QStringLiteral("2"), fileName});
    // Exit code 0 shows that blank lines are not counted as skipped, since one skipped line would
    // make it 1.
    QVERIFY2(blank.exitCode == 0, qPrintable(blank.err));
}

// A file of bad lines reports the first hundred and counts the rest, so the
// report stays readable and its cost does not grow with each line.
void TestCorvaleMap::reportsTheFirstHundredSkippedLines()
{
    QTemporaryDir directory;
    const QString fileName = directory.filePath(QStringLiteral("cases.txt"));
    QByteArray text;
    // Fifty lines more than are reported one by one.
    for (int i = 0; i < 150; ++i)
        text += "1;2;3\n";
    QVERIFY(writeFile(fileName, text));
    const Result result = corvale({QStringLiteral("map"), fileName});
    QCOMPARE(result.exitCode, 1);
    const QStringList errors = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A hundred messages and one line for the rest.
    QCOMPARE(errors.size(), 101);
    QCOMPARE(errors.at(99), QStringLiteral("corvale: %1:100: not a flow case (19 cells separated by ';' expected), skipped").arg(CommandText::shownName(fileName)));
    QCOMPARE(errors.at(100), QStringLiteral("corvale: %1: 50 more lines skipped; only the first 100 are reported").arg(CommandText::shownName(fileName)));
}

// A row gives the first bytes of the file, the line that fills it and the last message expected.
// Earlier messages are not compared, since one row has a hundred of them.
void TestCorvaleMap::readsHugeInputInLittleMemory_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("line"); // repeated to fill the file; none: a sparse file
    QTest::addColumn<QString>("lastError"); // FILE stands for the file's name

    const QString tooLong = QStringLiteral("corvale: FILE:1: line longer than 65536 characters, skipped\n");
    const QString noCase = QStringLiteral("corvale: FILE: no flow case found\n");
    QTest::newRow("one line too long, UTF-8") << QByteArray() << QByteArray() << tooLong;
    // Behind the mark the zeros are read as two-byte units, so the skipping of a long line has to
    // work in that encoding as well.
    QTest::newRow("one line too long, UTF-16") << QByteArray("\xFF\xFE") << QByteArray() << tooLong;
    // Every line is read, and none may be kept once it is done with.
    QTest::newRow("blank lines") << QByteArray() << QByteArray("\n") << noCase;
    QTest::newRow("header lines") << QByteArray() << QByteArray("\"h\"\n") << noCase;
    // The block of 1048576 bytes holds 174762 lines of 6 bytes, and 32 blocks hold 5592384. Less
    // the 100 reported that leaves 5592284.
    QTest::newRow("lines that are no case") << QByteArray() << QByteArray("1;2;3\n")
                                            << "corvale: FILE: 5592284 more lines skipped; only the first 100 "
                                               "are reported\n";
}

// A gigabyte without a line feed (a sparse file, read as zeros) is one line
// far too long: skipped without being held.  32 MB of short lines would
// hold far more than the bound if they were kept.  Either is read in a
// small and steady memory.
void TestCorvaleMap::readsHugeInputInLittleMemory()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, line);
    QFETCH(QString, lastError);
    QTemporaryDir directory;
    const QString fileName = directory.filePath(QStringLiteral("huge.txt"));
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(start), qint64(start.size()));
    if (line.isEmpty()) {
        // Growing the file writes nothing: the gigabyte is a hole that takes no room on the disk
        // and reads as zeros.
        QVERIFY(file.resize(qint64(1) << 30));
    } else {
        // The division drops the remainder, so a block ends at a line end and no line is cut where
        // two blocks meet.
        const QByteArray block = line.repeated((1 << 20) / line.size());
        for (int i = 0; i < 32; ++i)
            QCOMPARE(file.write(block), qint64(block.size()));
    }
    // Closed before the command runs, so that the buffered end of the file is written.
    file.close();

    // Run through spawn() and not corvale(), because the peak memory comes from wait4().
    const Spawned result = spawn({QByteArrayLiteral("map"), QFile::encodeName(fileName)}, directory.path());
    QCOMPARE(result.exitCode, 1);
    const QString err = QString::fromUtf8(result.err);
    QVERIFY2(err.endsWith(QString(lastError).replace(QLatin1String("FILE"), CommandText::shownName(fileName))), qPrintable(err.right(200)));
    // 100 MiB is a tenth of the sparse file, and holding the 33554432 blank lines one by one would
    // pass it too. The check for more than 0 makes sure that a peak was measured at all.
    QVERIFY2(result.maxResidentKiB > 0 && result.maxResidentKiB < 100 * 1024,
             qPrintable(QStringLiteral("%1 KiB").arg(result.maxResidentKiB)));
}

void TestCorvaleMap::readsAnyReadableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("standard input") << "stdin";
    QTest::newRow("named pipe") << "fifo";
}

// The same text reaches the command through stdin or a named pipe. Neither can be rewound or has a
// size, so the reader must do with one pass.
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
        // The pipe has to exist before the command starts, or it would report a missing file.
        QCOMPARE(mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
        QProcess process;
        process.start(QStringLiteral(CORVALE_COMMAND),
                      {QStringLiteral("map"), QStringLiteral("--points"), QStringLiteral("2"), fileName});
        // Opened without blocking, so a command that never reads cannot
        // hang the test: that fails while no reader has the pipe open.
        int fd = -1;
        // Each round waits 10 ms for the command to end, then tries the pipe. If the command ends
        // early, fd stays -1 and the check below shows what it wrote on stderr.
        while (fd < 0 && !process.waitForFinished(10))
            fd = open(QFile::encodeName(fileName).constData(), O_WRONLY | O_NONBLOCK);
        QVERIFY2(fd >= 0, qPrintable(QString::fromUtf8(process.readAllStandardError())));
        QFile pipe;
        // The QFile takes over the descriptor, so closing it closes the pipe. That gives the
        // command its end of input; with the pipe left open it would wait for more lines.
        QVERIFY(pipe.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        QCOMPARE(pipe.write(text), qint64(text.size()));
        pipe.close();
        QVERIFY(process.waitForFinished(240000));
        result.exitCode = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
    }
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY(result.out.startsWith(QStringLiteral("Case 1 (%1:2): ").arg(CommandText::shownName(fileName))));

    // An empty file reads, and has no case.
    const Result empty = corvale({QStringLiteral("map"), QStringLiteral("/dev/null")});
    QCOMPARE(empty.exitCode, 1);
    QCOMPARE(empty.err, QStringLiteral("corvale: /dev/null: no flow case found\n"));
}

// Each row is a command that writes to stdout, so none of them may end with 0 when that fails.
void TestCorvaleMap::reportsOutputThatCannotBeWritten_data()
{
    const QString horizontal = example(QStringLiteral("horizontal"));
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("map") << QStringList{"map", "--points", "2", horizontal};
    QTest::newRow("map as CSV") << QStringList{"map", "--points", "2", "--csv", horizontal};
    QTest::newRow("plugins") << QStringList{"plugins"};
    QTest::newRow("help") << QStringList{"--help"};
}

// A full disk takes the output, and a closed stdout none at all: the command
// says so and fails rather than report success.
void TestCorvaleMap::reportsOutputThatCannotBeWritten()
{
    QFETCH(QStringList, arguments);
    // Opening /dev/full works, and each write to it fails for want of space.
    const Result full = corvale(arguments, Setting{QByteArray(), QString(), QStringLiteral("/dev/full")});
    QCOMPARE(full.exitCode, 1);
    // Only the end is compared, because a mapped case may have put its own report on stderr
    // before.
    QVERIFY2(full.err.endsWith(QStringLiteral("corvale: cannot write the output: no space left on device\n")),
             qPrintable(full.err));

    QProcess closed;
    // ">&-" closes stdout and exec then turns the shell into the command, with $0 as its path and
    // "$@" as its arguments. The command starts without a descriptor 1.
    closed.start(QStringLiteral("sh"), QStringList{QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$@\" >&-"),
                                                   QStringLiteral(CORVALE_COMMAND)} + arguments);
    QVERIFY(closed.waitForFinished(240000));
    QCOMPARE(closed.exitCode(), 1);
    // The system's reason is left open here, as the words after the prefix are not what this run
    // is about.
    QVERIFY2(QString::fromUtf8(closed.readAllStandardError()).contains(QStringLiteral("corvale: cannot write the output: ")),
             "no report of the closed output");
}

// Both commands need the plug-ins, so both must stop with the same message.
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
    // The directory that exists is empty; the other is a name below it that was never created.
    const QString plugins = exists ? directory.path() : directory.filePath(QStringLiteral("none"));
    QStringList arguments{QStringLiteral("--plugins"), plugins, command};
    if (command == QLatin1String("map"))
        arguments << example(QStringLiteral("horizontal"));
    const Result result = corvale(arguments);
    // A directory without plug-ins gives 1, while a case file that cannot be opened gives 2.
    QCOMPARE(result.exitCode, 1);
    // Comparing the whole of stderr makes sure that the 14 libraries are not listed one by one.
    QCOMPARE(result.err, QStringLiteral("corvale: no plug-ins in %1: %2\n")
                                 .arg(CommandText::shownName(plugins), exists ? QStringLiteral("none of the 14 plug-in libraries is there")
                                                      : QStringLiteral("no such directory")));
    QCOMPARE(result.out, QString());
}

// An empty library file is reported once, by corvale; Qt's loader speaks
// only under --debug.
void TestCorvaleMap::keepsQtLoaderWarningsOutOfTheReport()
{
    QTemporaryDir directory;
    // Builds a complete plug-in directory in which only one library is a file without content.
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
    // One line: the other libraries loaded, and a warning by Qt's loader would be a second line.
    QCOMPARE(errors.size(), 1);
    // What follows the prefix is the loader's own reason and is left open.
    QVERIFY2(errors.at(0).startsWith(QStringLiteral("corvale: %1: not a plug-in: ")
                                             .arg(CommandText::shownName(PluginSet::fileName(directory.path(), QStringLiteral("vannock"))))),
             qPrintable(errors.at(0)));
}

void TestCorvaleMap::loadsPluginsFromARelativeDirectory()
{
    // The directory is split into its parent, in which the command runs, and its last name, which
    // is all it is given.
    const QFileInfo plugins(QStringLiteral(CORVALE_PLUGIN_DIR));
    const Result result = corvale({QStringLiteral("--plugins"), plugins.fileName(), QStringLiteral("plugins")},
                                  Setting{QByteArray(), plugins.path(), QString()});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    // The heading repeats the name as it was given, not the absolute path it leads to.
    QVERIFY(result.out.startsWith(QStringLiteral("Plug-ins in %1\n").arg(plugins.fileName())));
}

// The CSV is for machines: every number in it reads back as the double the
// command computed.
void TestCorvaleMap::writesCsvNumbersThatReadBackExactly()
{
    // Seven points keep the run short and make the expected sweep differ from the default one.
    const Result result = corvale({QStringLiteral("map"), QStringLiteral("--csv"), QStringLiteral("--points"),
                                   QStringLiteral("7"), example(QStringLiteral("horizontal"))});
    QCOMPARE(result.exitCode, 0);
    std::unique_ptr<Data> flowCase(Data::readData(exampleLine(1), true));
    QVERIFY(flowCase);

    QList<double> usgs;
    QMap<QString, double> alphas;
    for (const QString &row : result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList cells = row.split(QLatin1Char(','));
        QVERIFY2(cells.size() == 10, qPrintable(row));
        // One transition's rows are enough to collect the gas velocities, as each transition is
        // mapped at the same ones. The name is spelt as the plug-in shows it.
        if (cells.at(2) == QLatin1String("map") && cells.at(3) == QLatin1String("Kelvin Helmholz"))
            usgs << cells.at(4).toDouble();
        if (cells.at(2) == QLatin1String("model"))
            alphas.insert(cells.at(3), cells.at(8).toDouble());
    }
    // 0.1 and 30 are the example's VariableMin and VariableMax, and 7 is the --points given above.
    QCOMPARE(usgs, MapCommand::sweep(0.1, 30, 7));

    QCOMPARE(alphas.size(), 3);
    for (CalculateRegimeInterface *model : m_plugins.models()) {
        Data work(flowCase.get());
        // The command ran without --tolerance, so the same default has to be used here for the
        // numbers to agree.
        const double alpha = model->calculateAlpha(&work, m_plugins.friction(), MapCommand::defaultTolerance);
        QVERIFY2(alphas.contains(model->pluginName()), qPrintable(model->pluginName()));
        // A model without a solution answers nan, and the CSV has to show nan as well.
        if (std::isnan(alpha))
            QVERIFY(std::isnan(alphas.value(model->pluginName())));
        else
            QCOMPARE(alphas.value(model->pluginName()), alpha);
    }
}

namespace {

// The example's case line padded to `length` characters in the cell that
// the format ignores.
QString paddedCase(int length)
{
    // The sixth cell is filled up until the whole line has `length` characters, so `length` must
    // not be below the example's own length. The line stays a good case whatever is put there.
    const QString line = exampleLine(1);
    QStringList cells = line.split(QLatin1Char(';'));
    cells[5] += QString(length - line.size(), QLatin1Char('x'));
    return cells.join(QLatin1Char(';'));
}

} // namespace

// A row gives the file's bytes, the messages for lines refused and the numbers of the lines
// mapped. No row has both messages and cases, which the order of the expected list in the test
// relies on.
void TestCorvaleMap::readsTheLinesOfAnyFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("errors"); // FILE stands for the file's name
    QTest::addColumn<QStringList>("cases");  // the lines mapped

    const QByteArray header = exampleLine(0).toUtf8();
    const QByteArray flowCase = exampleLine(1).toUtf8();
    const QByteArray mark("\xEF\xBB\xBF");
    // Written out, as in skipsLongAndBlankLines(), because the message names the same number.
    const int longest = 65536;

    QTest::newRow("longest case line, carriage return and line feed")
            << paddedCase(longest).toUtf8() + "\r\n" << QStringList() << QStringList{"1"};
    // One character over the cap makes the only line of the file unread. The command then reports
    // that line and does not add that no case was found.
    QTest::newRow("a character longer") << paddedCase(longest + 1).toUtf8() + "\r\n"
                                        << QStringList{"FILE:1: line longer than 65536 characters, skipped"}
                                        << QStringList();
    // Each é takes two bytes in UTF-8, so the line is well beyond 65536 bytes and still allowed.
    QTest::newRow("longest case line of non-ASCII characters")
            << paddedCase(longest).replace(QLatin1Char('x'), QChar(0x00e9)).toUtf8() + "\n" << QStringList()
            << QStringList{"1"};
    QTest::newRow("byte-order mark, header, case") << mark + header + "\n" + flowCase + "\n" << QStringList()
                                                   << QStringList{"2"};
    // The mark is no character of the line, or this line would be one over the cap.
    QTest::newRow("byte-order mark and the longest case line") << mark + paddedCase(longest).toUtf8()
                                                               << QStringList() << QStringList{"1"};
    QTest::newRow("carriage returns alone") << header + "\r" + flowCase + "\r\r" + flowCase + "\r"
                                            << QStringList() << QStringList{"2", "4"};
    // Three kinds of line end in one file, and a last line without any.
    QTest::newRow("every line end") << header + "\r\n" + flowCase + "\r" + flowCase + "\n" + flowCase
                                    << QStringList() << QStringList{"2", "3", "4"};
}

// Each case is named by the line it stands on, whatever ends the lines.
void TestCorvaleMap::readsTheLinesOfAnyFile()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, errors);
    QFETCH(QStringList, cases);

    QTemporaryDir directory;
    const QString fileName = directory.filePath(QStringLiteral("cases.txt"));
    QVERIFY(writeFile(fileName, text));
    const Result result = corvale({QStringLiteral("map"), QStringLiteral("--csv"), QStringLiteral("--points"),
                                   QStringLiteral("1"), fileName});
    QStringList expected;
    for (const QString &error : std::as_const(errors))
        expected << QStringLiteral("corvale: ") + QString(error).replace(QLatin1String("FILE"), CommandText::shownName(fileName));
    for (int c = 0; c < cases.size(); ++c)
        expected << QStringLiteral("corvale: case %1 (%2:%3): ").arg(QString::number(c + 1), CommandText::shownName(fileName), cases.at(c));
    const QStringList reported = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(reported.size(), expected.size());
    // Only the start is compared, as the message for a case goes on with its count of values
    // without a result.
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(reported.at(i).startsWith(expected.at(i)), qPrintable(reported.at(i)));
    QCOMPARE(result.exitCode, errors.isEmpty() ? 0 : 1);
    // Three models are reported for each case, so this counts the cases that were mapped in stdout
    // as well.
    QCOMPARE(result.out.count(QStringLiteral(",model,")), 3 * cases.size());
}

void TestCorvaleMap::mapsUtf16AsItsUtf8Copy_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    // The local name hides the function, which is why the function is called with "::".
    const QString example = readAll(::example(QStringLiteral("horizontal")));
    // A line at the cap needs two bytes for each character in UTF-16, so a cap on bytes would
    // refuse it here.
    const QString longest = exampleLine(0) + QStringLiteral("\r\n") + paddedCase(65536) + QStringLiteral("\r\n");
    QTest::newRow("UTF-16LE") << int(QStringConverter::Utf16LE) << example;
    QTest::newRow("UTF-16BE") << int(QStringConverter::Utf16BE) << example;
    QTest::newRow("UTF-16LE, longest line") << int(QStringConverter::Utf16LE) << longest;
    QTest::newRow("UTF-16BE, longest line") << int(QStringConverter::Utf16BE) << longest;
}

// A file saved as UTF-16 with its byte-order mark is the same file.
void TestCorvaleMap::mapsUtf16AsItsUtf8Copy()
{
    QFETCH(int, encoding);
    QFETCH(QString, text);
    QTemporaryDir directory;
    const QString utf8 = directory.filePath(QStringLiteral("utf8.txt"));
    const QString utf16File = directory.filePath(QStringLiteral("utf16.txt"));
    QVERIFY(writeFile(utf8, text.toUtf8()));
    QVERIFY(writeFile(utf16File, utf16Text(QStringConverter::Encoding(encoding), text)));
    const QStringList options{QStringLiteral("map"), QStringLiteral("--csv"), QStringLiteral("--points"),
                              QStringLiteral("3")};
    // The UTF-8 run must succeed first, or two equal failures would pass for agreement.
    const Result expected = corvale(options + QStringList{utf8});
    QCOMPARE(expected.exitCode, 0);
    const Result result = corvale(options + QStringList{utf16File});
    QCOMPARE(result.exitCode, 0);
    // The CSV does not hold the file's name, so the two outputs must be the same text.
    QCOMPARE(result.out, expected.out);
    // The messages differ in nothing but the name of the file.
    QCOMPARE(result.err, QString(expected.err)
                                 .replace(CommandText::shownName(utf8), CommandText::shownName(utf16File)));
}

// What was read before a read error is mapped; the line the error cut short
// is neither mapped nor named, only the error is.
void TestCorvaleMap::reportsAReadErrorAndNotTheLineItCut()
{
    // The third line is the case again without its last four characters. Its last cell would then
    // be another number or none, so the command must not judge it at all.
    const QByteArray text = (exampleLine(0) + QLatin1Char('\n') + exampleLine(1) + QLatin1Char('\n')
                             + exampleLine(1).chopped(4)).toUtf8();
    // Run in-process, because a device can be made to fail at a chosen place and a file on disk
    // cannot.
    TrickleDevice device(text, 4096, true);
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    MapCommand map(&m_plugins, outStream, errStream);
    map.points = 2;
    map.format = MapCommand::Csv;
    // run() takes the open device and the name to show for it. The result is CaseFailed although
    // one case was mapped.
    QCOMPARE(map.run(&device, QStringLiteral("cases.txt")), MapCommand::CaseFailed);
    errStream.flush();
    const QStringList errors = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors.at(0).startsWith(QStringLiteral("corvale: case 1 (cases.txt:2): ")), qPrintable(errors.at(0)));
    QCOMPARE(errors.at(1), QStringLiteral("corvale: cannot read cases.txt after line 2: Input/output error"));
    QCOMPARE(out.count(QStringLiteral("\n1,2,model,")), 3);
    QCOMPARE(out.count(QStringLiteral(",model,")), 3);

    // A file that fails at its first byte.
    const Result memory = corvale({QStringLiteral("map"), QStringLiteral("/proc/self/mem")});
    QCOMPARE(memory.exitCode, 1);
    QCOMPARE(memory.err, QStringLiteral("corvale: cannot read /proc/self/mem: Input/output error\n"));
    QCOMPARE(memory.out, QString());
}

// A case that has arrived on a pipe whose writer stays is mapped and its
// output flushed at once, not when the pipe fills or closes.
void TestCorvaleMap::mapsEachCaseAsItArrives()
{
    QProcess process;
    // With --points 1 the case is soon done. The write channel stays open, so the command cannot
    // tell that no more lines will come.
    process.start(QStringLiteral(CORVALE_COMMAND), {QStringLiteral("map"), QStringLiteral("--points"),
                                                    QStringLiteral("1"), QStringLiteral("/dev/stdin")});
    QVERIFY(process.waitForStarted());
    process.write((exampleLine(0) + QLatin1Char('\n') + exampleLine(1) + QLatin1Char('\n')).toUtf8());
    QString out;
    QString err;
    QElapsedTimer timer;
    timer.start();
    // The loop ends with the first whole line on stderr, which is the report for the case, or
    // after a minute, or when the command ends.
    while (!err.contains(QLatin1Char('\n')) && timer.elapsed() < 60000 && process.state() == QProcess::Running) {
        // The wait also passes the written input on to the command, as no event loop runs here to
        // do it.
        process.waitForReadyRead(100);
        out += QString::fromUtf8(process.readAllStandardOutput());
        err += QString::fromUtf8(process.readAllStandardError());
    }
    // This has to be noted before the channel is closed: after that the command ends as it should,
    // and nobody could tell whether it had waited.
    const bool running = process.state() == QProcess::Running;
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(running, "the command ended before its input did");
    QVERIFY2(err.startsWith(QStringLiteral("corvale: case 1 (/dev/stdin:2): ")), qPrintable(err));
    // For a single point the heading names the start of the range as the gas velocity used, and it
    // shows the default tolerance.
    QVERIFY2(out.startsWith(QStringLiteral("Case 1 (/dev/stdin:2): Usg 0.1 m/s, the start of its range to 30 m/s, "
                                           "tolerance 1e-08\n")),
             qPrintable(out));
    // The models come last for a case, so finding one shows that the output was flushed to its end
    // and not only its first block.
    QVERIFY2(out.contains(QStringLiteral("\nDefault Slug ")), qPrintable(out));
    QCOMPARE(process.exitCode(), 0);
}

void TestCorvaleMap::namesTheSystemsReasonForAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("plugins"); // the plug-in directory, not the case file
    QTest::addColumn<QString>("reason");
    // Each obstacle is tried for both kinds of name, since the command opens a case file and
    // searches a plug-in directory in different ways.
    for (bool plugins : {false, true}) {
        const char *what = plugins ? "plug-in directory" : "case file";
        QTest::addRow("%s, symbolic link loop", what) << "loop" << plugins << "too many levels of symbolic links";
        QTest::addRow("%s, below a file", what) << "below a file" << plugins << "not a directory";
        QTest::addRow("%s, name too long", what) << "too long" << plugins << "file name too long";
        QTest::addRow("%s, below a directory that may not be searched", what)
                << "locked" << plugins << "permission denied";
    }
    // This one makes sense for a directory only: the name itself can be reached, but not what lies
    // in it.
    QTest::newRow("plug-in directory that may not be searched") << "unsearchable" << true << "permission denied";
}

// Why the system could not open a case file or search a plug-in directory,
// in its own words.
void TestCorvaleMap::namesTheSystemsReasonForAFile()
{
    QFETCH(QString, kind);
    QFETCH(bool, plugins);
    QFETCH(QString, reason);
    QTemporaryDir directory;
    // Run as nobody, the command must reach what lies below it.
    QVERIFY(QFile::setPermissions(directory.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                            | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                            | QFileDevice::ExeOther));
    QString name;
    QString locked;
    if (kind == QLatin1String("loop")) {
        name = directory.filePath(QStringLiteral("loop"));
        // The link points to itself, so following it never arrives.
        QVERIFY(QFile::link(name, name));
    } else if (kind == QLatin1String("below a file")) {
        QVERIFY(writeFile(directory.filePath(QStringLiteral("file")), exampleLine(1).toUtf8()));
        // "file" exists and is a regular file, so a name below it cannot be looked up.
        name = directory.filePath(QStringLiteral("file/case.txt"));
    } else if (kind == QLatin1String("too long")) {
        // A single name of PATH_MAX letters is beyond what a file system takes.
        name = directory.filePath(QString(PATH_MAX, QLatin1Char('a')));
    } else {
        locked = directory.filePath(QStringLiteral("locked"));
        QVERIFY(QDir(directory.path()).mkdir(QStringLiteral("locked")));
        // For "unsearchable" the locked directory itself is given; for "locked" the name is one
        // below it, and looking that up is what fails.
        name = plugins && kind == QLatin1String("unsearchable") ? locked : locked + QStringLiteral("/case.txt");
        // A file is put in place while the directory is still open, so that the lack of permission
        // is the only thing that stops the command.
        QVERIFY(writeFile(plugins ? PluginSet::fileName(locked, QStringLiteral("vannock")) : name,
                          exampleLine(1).toUtf8()));
        // Without the right to execute, a directory may be listed but not searched. Others keep
        // the right to read, which shows that reading alone does not help.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ReadOther));
    }
    Setting setting;
    // Root passes over permissions, so only the locked kinds need the change of user.
    setting.unprivileged = !locked.isEmpty();
    const QStringList arguments = plugins ? QStringList{QStringLiteral("--plugins"), name, QStringLiteral("plugins")}
                                          : QStringList{QStringLiteral("map"), name};
    const Result result = corvale(arguments, setting);
    // The right is given back before the comparisons, because one that fails leaves the function
    // at once, and the temporary directory could then not be cleared.
    if (!locked.isEmpty())
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(result.err, plugins ? QStringLiteral("corvale: no plug-ins in %1: %2\n").arg(CommandText::shownName(name), reason)
                                 : QStringLiteral("corvale: cannot open %1: %2\n").arg(CommandText::shownName(name), reason));
    // A plug-in directory that fails gives 1 and a case file that cannot be opened gives 2.
    QCOMPARE(result.exitCode, plugins ? 1 : 2);
}

// The help names every option and no other, and goes to stdout.
void TestCorvaleMap::writesItsHelp()
{
    // Help that was asked for is output like any other: stdout, exit code 0 and nothing on stderr.
    const Result result = corvale({QStringLiteral("--help")});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QString());
    QVERIFY2(result.out.startsWith(QStringLiteral("Usage: ")), qPrintable(result.out));
    for (const char *option : {"-?, -h, --help", "--plugins <dir>", "--slip <name>", "--points <n>", "--tolerance <t>",
                               "--csv", "--debug"})
        QVERIFY2(result.out.contains(QLatin1String(option)), option);
    // The rejected input has a row for the same option, so the help and the parser agree on it.
    QVERIFY2(!result.out.contains(QStringLiteral("--help-all")), qPrintable(result.out));
}

// The search runs over [0, 100 Usg], so with Usg = 1 its top is 100. A bisection that ends at
// either end found no crossing there, and noCrossing() has to tell that from a boundary close by.
void TestCorvaleMap::findsNoCrossingAtEitherEnd_data()
{
    QTest::addColumn<double>("boundary");
    QTest::addColumn<double>("usg");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("noCrossing");

    const double end = 1e9;
    // Doubles near 1e9 lie 2^-23 apart, twelve times the tolerance of 1e-8 used with them. A
    // bisection cannot bring its interval below that distance.
    const double unit = std::nextafter(end, 2 * end) - end; // 1.2e-7
    QTest::newRow("crossing") << 0.5 << 1.0 << 1e-8 << false;
    // The limit is inclusive: a boundary exactly at the tolerance still counts as the end. Twice
    // the tolerance, in the next row, is a crossing.
    QTest::newRow("within the tolerance of 0") << 1e-8 << 1.0 << 1e-8 << true;
    QTest::newRow("beyond the tolerance of 0") << 2e-8 << 1.0 << 1e-8 << false;
    QTest::newRow("within the tolerance of the top") << 100 - 1e-8 << 1.0 << 1e-8 << true;
    QTest::newRow("beyond the tolerance of the top") << 100 - 1e-6 << 1.0 << 1e-8 << false;
    // Where the doubles lie further apart than the tolerance.
    QTest::newRow("one unit below a wide top") << end - unit << end / 100 << 1e-8 << true;
    // Four units are about 4.8e-7, far more than the tolerance, and still count as the top; 64
    // units, about 7.6e-6, do not. A test by the tolerance alone would take the first for a
    // crossing.
    QTest::newRow("four units below a wide top") << end - 4 * unit << end / 100 << 1e-8 << true;
    QTest::newRow("a crossing near a wide top") << end - 64 * unit << end / 100 << 1e-8 << false;
}

void TestCorvaleMap::findsNoCrossingAtEitherEnd()
{
    QFETCH(double, boundary);
    QFETCH(double, usg);
    QFETCH(double, tolerance);
    QFETCH(bool, noCrossing);
    QCOMPARE(MapCommand::noCrossing(boundary, usg, tolerance), noCrossing);
}

// A dense gas at high velocities: every bisecting boundary of the map is
// nan or lies well inside its search interval [0, 100 Usg].
void TestCorvaleMap::findsNoCrossingWhereDoublesLieApart()
{
    // The gas is made denser than the liquid, 2000 against 998, and the sweep runs from 1e4 to 1e8
    // m/s: cells[3] is VariableMax and cells[4] VariableMin.
    QString line = withCell(14, QStringLiteral("2000"));
    QStringList cells = line.split(QLatin1Char(';'));
    cells[3] = QStringLiteral("1e8");
    cells[4] = QStringLiteral("1e4");
    QTemporaryDir directory;
    const QString fileName = directory.filePath(QStringLiteral("dense.txt"));
    QVERIFY(writeFile(fileName, cells.join(QLatin1Char(';')).toUtf8() + '\n'));
    const Result result = corvale({QStringLiteral("map"), QStringLiteral("--csv"), QStringLiteral("--points"),
                                   QStringLiteral("5"), fileName});
    QCOMPARE(result.exitCode, 0);
    // Only transitions that bisect have a search interval; one with a closed formula may lie
    // anywhere.
    QSet<QString> bisecting;
    for (const PluginSet::Transition &entry : m_plugins.transitions()) {
        if (entry.bisects)
            bisecting << PluginSet::shownName(entry.transition);
    }
    int checked = 0;
    for (const QString &row : result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList cells = row.split(QLatin1Char(','));
        QVERIFY2(cells.size() == 10, qPrintable(row));
        if (cells.at(2) != QLatin1String("map") || !bisecting.contains(cells.at(3)))
            continue;
        ++checked;
        const double usg = cells.at(4).toDouble();
        const double boundary = cells.at(6).toDouble();
        // At Usg = 1e8 the top is 1e10, where doubles lie about 1.9e-6 apart. The factor keeps a
        // boundary at least 0.01 below it, so one that merely ran into the top and was printed as
        // a result fails here.
        QVERIFY2(std::isnan(boundary) || boundary < 100 * usg * (1 - 1e-12), qPrintable(row));
    }
    // Five bisecting transitions at five points. The count also guards against names that no
    // longer match.
    QCOMPARE(checked, 5 * 5);
}

// The rows cover a name given directly and through links, with the bytes that are no UTF-8 in the
// file, the directory, the link's target or the link itself.
void TestCorvaleMap::opensNamesThatAreNotUtf8_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("case file") << "case file";
    QTest::newRow("plug-in directory") << "plug-in directory";
    QTest::newRow("link to a plug-in directory") << "link";
    QTest::newRow("link not UTF-8 to a UTF-8 plug-in directory") << "link not UTF-8";
}

// A name is opened by the bytes the command line gave, UTF-8 or not, and
// shown with each byte that is no UTF-8 escaped.
void TestCorvaleMap::opensNamesThatAreNotUtf8()
{
    namespace fs = std::filesystem;
    QFETCH(QString, kind);
    TemporaryDir directory;
    // Paths are put together as bytes from here on, because "\xff" has no place in a QString made
    // from UTF-8.
    const QByteArray base = QFile::encodeName(directory.path());
    // A path made from a std::string keeps its bytes unchanged on this platform.
    auto path = [](const QByteArray &bytes) { return fs::path(bytes.toStdString()); };
    QByteArray caseFile = QFile::encodeName(example(QStringLiteral("horizontal")));
    QByteArray plugins = QByteArrayLiteral(CORVALE_PLUGIN_DIR);
    QString shown = example(QStringLiteral("horizontal"));
    if (kind == QLatin1String("case file")) {
        const QByteArray target = base + "/bad\xff.txt";
        fs::copy_file(path(caseFile), path(target));
        caseFile = target;
        // The quotes stand around the whole path, so the directory is only escaped here;
        // shownName() would put quotes of its own inside.
        shown = QLatin1Char('\'') + CommandText::escaped(directory.path()) + QStringLiteral("/bad\\xff.txt'");
    } else if (kind == QLatin1String("link not UTF-8")) {
        // The link has the odd name and its target the plain one; the command must open the link
        // and show its name.
        fs::create_directory_symlink(path(plugins), path(base + "/lnk\xfd"));
        plugins = base + "/lnk\xfd";
        shown = QLatin1Char('\'') + CommandText::escaped(directory.path()) + QStringLiteral("/lnk\\xfd'");
    } else {
        plugins = base + "/plug-ins \xfe\xff";
        // The libraries are copied and not linked, so that they really lie in a directory with
        // that name.
        QVERIFY(copyLibraries(plugins));
        shown = QLatin1Char('\'') + CommandText::escaped(directory.path()) + QStringLiteral("/plug-ins \\xfe\\xff'");
        if (kind == QLatin1String("link")) {
            fs::create_directory_symlink(path(plugins), path(base + "/plug-ins"));
            plugins = base + "/plug-ins";
            // Given through a link with a plain name, the directory is shown by that name; the
            // bytes of the target do not appear.
            shown = CommandText::shownName(directory.path() + QStringLiteral("/plug-ins"));
        }
    }

    const Spawned mapped = spawn({"--plugins", plugins, "--points", "1", "map", caseFile}, directory.path());
    QVERIFY2(mapped.exitCode == 0, mapped.err.constData());
    if (kind == QLatin1String("case file")) {
        QVERIFY2(mapped.out.startsWith(QStringLiteral("Case 1 (%1:2): ").arg(shown).toUtf8()), mapped.out.left(200).constData());
    } else {
        // A model's row in the map shows that the plug-ins were loaded and used, not only found.
        QVERIFY2(mapped.out.contains("\nDefault Slug "), mapped.out.constData());
        const Spawned listed = spawn({"--plugins", plugins, "plugins"}, directory.path());
        QCOMPARE(listed.exitCode, 0);
        QCOMPARE(listed.err, QByteArray());
        QVERIFY2(listed.out.startsWith(QStringLiteral("Plug-ins in %1\n").arg(shown).toUtf8()), listed.out.constData());
    }

    // A directory that is not there has to be named by its bytes as well.
    const Spawned missing = spawn({"--plugins", base + "/none\xff", "plugins"}, directory.path());
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(QString::fromUtf8(missing.err),
             QStringLiteral("corvale: no plug-ins in '%1/none\\xff': no such directory\n")
                     .arg(CommandText::escaped(directory.path())));
}

// The path of each library a message names is built from the bytes of the
// names given, a relative plug-in directory's from those of the current
// directory: directories whose names differ only in bytes that are no
// UTF-8 are never named alike.
void TestCorvaleMap::namesPluginPathsByTheirBytes()
{
    TemporaryDir directory;
    const QByteArray base = QFile::encodeName(directory.path());
    // "/cwd\xff" stands before "/cwd\xff/sub" because create_directory() makes one level only.
    for (const QByteArray &name : {QByteArray("/q\xfe"), QByteArray("/q\xff"), QByteArray("/cwd\xff"),
                                   QByteArray("/cwd\xff/sub")}) {
        std::filesystem::create_directory((base + name).toStdString());
        // One empty library keeps each of these from being a directory without plug-ins, which
        // would give a single line. So the command goes through the libraries one by one and names
        // the path of each.
        if (name.startsWith("/q") || name.endsWith("/sub"))
            QVERIFY(std::ofstream((base + name + "/libfrictionlaw.so").toStdString()));
    }
    // Builds the whole of stderr for such a directory: a line for each library in the order of
    // PluginSet::libraries(), where the empty one is no plug-in and the others are missing, then
    // the line about the slip relation, as none was loaded.
    const auto missing = [&](const QString &directoryShown) {
        QString lines;
        for (const QString &library : PluginSet::libraries()) {
            lines += QStringLiteral("corvale: '%1/lib%2.so': ").arg(directoryShown, library)
                   + (library == QLatin1String("frictionlaw")
                              ? QStringLiteral("not a plug-in: The file '%1/lib%2.so' is not a valid Qt plugin.\n")
                                        .arg(directoryShown, library)
                              : QStringLiteral("missing\n"));
        }
        return lines + QStringLiteral("corvale: no slip relation is shown as \"Malnes\"; loaded: none\n");
    };
    // Were the odd bytes replaced on the way, both directories would be shown by the same name.
    for (const char *name : {"q\xfe", "q\xff"}) {
        const Spawned listed = spawn({"--plugins", base + '/' + name, "plugins"}, directory.path());
        QCOMPARE(listed.exitCode, 1);
        QCOMPARE(QString::fromUtf8(listed.err),
                 missing(CommandText::escaped(directory.path()) + QStringLiteral("/q\\x")
                         + QString::number(uchar(name[1]), 16)));
    }
    // "sub" is given, but the messages must show the absolute path with the byte of the current
    // directory in it.
    const Spawned relative = spawn({"--plugins", "sub", "plugins"}, directory.path(), base + "/cwd\xff");
    QCOMPARE(relative.exitCode, 1);
    QCOMPARE(QString::fromUtf8(relative.err), missing(CommandText::escaped(directory.path()) + QStringLiteral("/cwd\\xff/sub")));
}

void TestCorvaleMap::loadsWhatTheNameGivenReaches_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("below a directory that may not be searched") << "locked";
    QTest::newRow("current directory deeper than a path may be") << "deep";
}

// The plug-ins load where the name given reaches them, though their
// absolute paths do not: from below a directory the user may not search,
// or beyond the length a path may have.
void TestCorvaleMap::loadsWhatTheNameGivenReaches()
{
    QFETCH(QString, kind);
    TemporaryDir directory;
    // Run as nobody, the command must reach what lies below it.
    QVERIFY(QFile::setPermissions(directory.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                            | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                            | QFileDevice::ExeOther));
    const bool locked = kind == QLatin1String("locked");
    // With a PATH_MAX of 4096 this makes 22 names of 200 letters. With their slashes they take
    // 4422 bytes, more than one path may have.
    const QStringList components = locked ? QStringList{QStringLiteral("locked"), QStringLiteral("inner")}
                                          : QStringList(PATH_MAX / 200 + 2, QString(200, QLatin1Char('d')));
    // Entered one relative name at a time: only those are short enough.
    const QString current = QDir::currentPath();
    bool entered = QDir::setCurrent(directory.path());
    for (const QString &component : components) {
        const QByteArray name = QFile::encodeName(component);
        // Each step depends on the one before. After a failure nothing more is created or entered,
        // so no directory ends up in the wrong place.
        entered = entered && mkdir(name.constData(), 0755) == 0 && chdir(name.constData()) == 0;
    }
    // "p" is relative to the directory just entered, which is the only way to name it in the deep
    // case.
    entered = entered && copyLibraries("p");
    const QString lockedDirectory = directory.filePath(QStringLiteral("locked"));
    // Locked only after it was entered: a process keeps its current directory, while the absolute
    // path can no longer be looked up by the user the command runs as.
    if (locked)
        QFile::setPermissions(lockedDirectory, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Setting setting;
    setting.unprivileged = locked;
    // No working directory is set, so the command inherits the current one. To enter it by its
    // path would fail for the very reason under test.
    const Result result = entered ? corvale({QStringLiteral("--plugins"), QStringLiteral("p"), QStringLiteral("plugins")},
                                            setting)
                                  : Result();
    // Permissions and current directory are put back before `entered` and the result are checked,
    // as a failed check would leave the function with both still changed.
    if (locked)
        QFile::setPermissions(lockedDirectory, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(QDir::setCurrent(current));
    QVERIFY(entered);
    // Not a word on stderr: a failed attempt at an absolute path must not show when the name given
    // works.
    QCOMPARE(result.err, QString());
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.startsWith(QStringLiteral("Plug-ins in p\n")), qPrintable(result.out));
}

// A directory whose name is not UTF-8 is entered for the load, which takes a
// descriptor.  Short of descriptors, each library gets the system's reason,
// never "missing": the limit rises until everything loads.
void TestCorvaleMap::namesWantOfDescriptors()
{
#ifdef __SANITIZE_ADDRESS__
    QSKIP("short of descriptors, the sanitizers' runtime reports errors of its own");
#endif
    TemporaryDir directory;
    // The byte that is no UTF-8 makes the command enter the directory, and that is the step that
    // needs the extra descriptor.
    const QByteArray plugins = QFile::encodeName(directory.path()) + "/plug-ins\xff";
    QVERIFY(copyLibraries(plugins));
    const QRegularExpression missing(QStringLiteral(": missing$"), QRegularExpression::MultilineOption);
    // Any library's line would do; this one stands for the failure to open a file because of the
    // limit.
    const QRegularExpression wanting(QStringLiteral("^corvale: '.*/libvannock.so': too many open files$"),
                                     QRegularExpression::MultilineOption);
    bool named = false;
    // Three leaves room for stdin, stdout and stderr only.
    int openFiles = 3;
    // At the lowest limits the command may not even get to its plug-ins. Whatever it says there
    // must not call a library missing that lies in the directory.
    for (; openFiles <= 64; ++openFiles) {
        const Spawned listed = spawn({"--plugins", plugins, "plugins"}, directory.path(), QByteArray(), openFiles);
        const QString err = QString::fromUtf8(listed.err);
        QVERIFY2(!err.contains(missing), qPrintable(QStringLiteral("%1 descriptors:\n%2").arg(openFiles).arg(err)));
        // At least one limit on the way up has to give the system's reason, or the loop would have
        // shown nothing about it.
        named = named || err.contains(wanting);
        if (listed.exitCode == 0)
            break;
    }
    // When no limit was enough the loop leaves 65 behind, so this tells success from running out.
    QVERIFY2(openFiles <= 64, "the plug-ins did not load with 64 descriptors");
    QVERIFY2(named, "no limit left the directory unentered");
}

// A name with characters that act on a terminal is quoted and escaped
// wherever the output names it.
void TestCorvaleMap::escapesNamesInItsOutput()
{
    QTemporaryDir directory;
    const QString fileName = directory.filePath(QStringLiteral("\x1b[2J\ncase.txt"));
    QVERIFY(writeFile(fileName, "1;2;3\n" + exampleLine(1).toUtf8() + '\n'));
    const QString shown = QStringLiteral("'%1/\\x1b[2J\\x0acase.txt'").arg(CommandText::escaped(directory.path()));
    const Result result = corvale({QStringLiteral("map"), QStringLiteral("--points"), QStringLiteral("1"), fileName});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.out.startsWith(QStringLiteral("Case 1 (%1:2): ").arg(shown)), qPrintable(result.out.left(200)));
    const QStringList errors = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors.at(0), QStringLiteral("corvale: %1:1: not a flow case (19 cells separated by ';' expected), skipped")
                                   .arg(shown));
    QVERIFY2(errors.at(1).startsWith(QStringLiteral("corvale: case 1 (%1:2): ").arg(shown)), qPrintable(errors.at(1)));

    // The plug-in directory, and a library path in it.
    const QString name = QStringLiteral("\x1b]0;title\x07\nforged");
    const QString plugins = directory.filePath(name);
    const QString escapedName = QStringLiteral("\\x1b]0;title\\x07\\x0aforged");
    // The opening quote is there and the closing one is not, so the same text can be continued:
    // with "'" for the directory and with "/lib... .so'" for a library in it.
    const QString shownPlugins = QStringLiteral("'%1/%2").arg(CommandText::escaped(directory.path()), escapedName);
    // The directory does not exist yet; it is created only after this run.
    const Result none = corvale({QStringLiteral("--plugins"), plugins, QStringLiteral("plugins")});
    QCOMPARE(none.err, QStringLiteral("corvale: no plug-ins in %1': no such directory\n").arg(shownPlugins));
    QVERIFY(QDir(directory.path()).mkdir(name));
    // One library is copied so that the directory has a plug-in and the others are reported
    // missing, each with its path.
    QVERIFY(QFile::copy(PluginSet::fileName(QStringLiteral(CORVALE_PLUGIN_DIR), QStringLiteral("vannock")),
                        PluginSet::fileName(plugins, QStringLiteral("vannock"))));
    const Result one = corvale({QStringLiteral("--plugins"), plugins, QStringLiteral("plugins")});
    QCOMPARE(one.exitCode, 1);
    QVERIFY2(one.out.startsWith(QStringLiteral("Plug-ins in %1'\n").arg(shownPlugins)), qPrintable(one.out));
    QVERIFY2(one.err.startsWith(QStringLiteral("corvale: %1/libfirstsliprelation.so': missing\n").arg(shownPlugins)),
             qPrintable(one.err));

    // Qt's own messages about such a path, shown with --debug, are escaped
    // the same way, their own quotes as they are: each message is one line,
    // and nothing in it acts on the terminal.
    QVERIFY(writeFile(PluginSet::fileName(plugins, QStringLiteral("ostrevin")), QByteArray()));
    const Result debug = corvale({QStringLiteral("--debug"), QStringLiteral("--plugins"), plugins, QStringLiteral("plugins")});
    QCOMPARE(debug.exitCode, 1);
    // escapedMessage() is used here where escaped() served above, because the message is Qt's own
    // text and quotes in it stay as they are.
    QVERIFY2(debug.err.contains(QStringLiteral("qt.core.plugin.loader: %1/%2/libostrevin.so: failed to map to memory")
                                        .arg(CommandText::escapedMessage(directory.path()), escapedName)),
             qPrintable(debug.err));
    // The pattern finds "forged" at the start of a line, which it reaches only if the line feed of
    // the name came through raw.
    QVERIFY2(!debug.err.contains(QRegularExpression(QStringLiteral("^forged"), QRegularExpression::MultilineOption)),
             qPrintable(debug.err));
    // The line feed, \x0a, is left out of the set because it ends each message; no other control
    // character may appear.
    const QRegularExpression control(QStringLiteral("[\\x00-\\x09\\x0b-\\x1f\\x7f]"));
    QVERIFY2(!debug.err.contains(control), qPrintable(debug.err));
}

void TestCorvaleMap::countsEveryValueWithoutAResult_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("model"); // whose gas fraction leaves [0, 1]
    QTest::addColumn<QString>("shown"); // a value the map must show

    // The 5 cm air-water pipe, vertical and downward: the slug model's
    // bubble velocity nears 0 and its slug fraction leaves [0, 1].
    const QString downward = QStringLiteral("2;0;1;20;0.05;Usg;0.1;0.1;0;-90;0.05;1e-05;1.8e-05;1.2;101325;293.15;"
                                            "0.001;998;0.072");
    QStringList cells = downward.split(QLatin1Char(';'));
    // Usl becomes 0.01 and Usg 0.5: more gas and less liquid, which takes the fraction past 1
    // where the first row takes it below 0.
    cells[6] = QStringLiteral("0.01");
    cells[7] = QStringLiteral("0.5");
    QTest::newRow("gas fraction below 0") << downward << "Default Slug" << "nan";
    QTest::newRow("gas fraction above 1") << cells.join(QLatin1Char(';')) << "Default Slug" << "nan";
    // A closed-form line beyond the largest double.
    QTest::newRow("infinite boundary") << withCell(4, QStringLiteral("1.7976931348623157e308")) << QString() << "inf";
    QTest::newRow("horizontal example") << exampleLine(1) << QString() << "nan";
}

// A model's gas fraction outside [0, 1] solves no flow: it is shown as nan
// with its dp/dx.  The count after the case covers every value that is not
// a finite number.
void TestCorvaleMap::countsEveryValueWithoutAResult()
{
    QFETCH(QString, line);
    QFETCH(QString, model);
    QFETCH(QString, shown);
    QTemporaryDir directory;
    const QString fileName = directory.filePath(QStringLiteral("case.txt"));
    QVERIFY(writeFile(fileName, line.toUtf8() + '\n'));
    const Result result = corvale({QStringLiteral("map"), QStringLiteral("--csv"), QStringLiteral("--points"),
                                   QStringLiteral("3"), fileName});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));

    int notFinite = 0;
    bool found = false;
    // mid(1) leaves out the header.
    for (const QString &row : result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1)) {
        const QStringList cells = row.split(QLatin1Char(','));
        QVERIFY2(cells.size() == 10, qPrintable(row));
        // These are the columns boundary, alpha and dpdx. A row without one of them has an empty
        // cell, which does not convert and is not counted, whereas "nan" and "inf" do convert and
        // are.
        for (int column : {6, 8, 9}) {
            bool ok = false;
            const double value = cells.at(column).toDouble(&ok);
            if (ok && !std::isfinite(value))
                ++notFinite;
        }
        found = found || cells.contains(shown);
        if (cells.at(2) == QLatin1String("model")) {
            const double alpha = cells.at(8).toDouble();
            QVERIFY2(std::isnan(alpha) || (alpha >= 0 && alpha <= 1), qPrintable(row));
            // The row names the model that must have no result; both its gas fraction and its
            // pressure gradient are then nan, as one without the other would mislead.
            if (cells.at(3) == model)
                QCOMPARE(cells.mid(8), QStringList({QStringLiteral("nan"), QStringLiteral("nan")}));
        }
    }
    // Without this a change in the models could leave the counting of nan or inf untested.
    QVERIFY2(found, qPrintable(shown));
    QCOMPARE(result.err, QStringLiteral("corvale: case 1 (%1:1): %2%3\n")
                                 .arg(CommandText::shownName(fileName)).arg(notFinite).arg(QLatin1String(withoutResult)));

    // The model itself answers a number outside [0, 1] there.
    if (!model.isEmpty()) {
        // Asks the model directly, to show that the number was there and that it was the command
        // that turned it into nan. If the model learnt to answer nan itself, the row would no
        // longer test that.
        std::unique_ptr<Data> flowCase(Data::readData(line, true));
        QVERIFY(flowCase);
        for (CalculateRegimeInterface *regime : m_plugins.models()) {
            if (regime->pluginName() != model)
                continue;
            const double alpha = regime->calculateAlpha(flowCase.get(), m_plugins.friction(),
                                                        MapCommand::defaultTolerance);
            QVERIFY2(alpha < 0 || alpha > 1, qPrintable(QString::number(alpha)));
        }
    }
}

// A row gives a first line that is skipped for one reason or another; a good case follows it in
// the file.
void TestCorvaleMap::numbersTheCasesItMaps_data()
{
    QTest::addColumn<QString>("skipped"); // the first line
    QTest::addColumn<bool>("csv");
    QTest::newRow("a cell no number") << withCell(11, QStringLiteral("0,05")) << false;
    QTest::newRow("an input no pipe has") << withCell(11, QStringLiteral("0")) << false;
    // The second cell selects the swept input, and 2 is the liquid density.
    QTest::newRow("another input swept") << withCell(2, QStringLiteral("2")) << false;
    QTest::newRow("no flow case") << QStringLiteral("1;2;3") << false;
    QTest::newRow("a cell no number, CSV") << withCell(11, QStringLiteral("0,05")) << true;
    QTest::newRow("an input no pipe has, CSV") << withCell(11, QStringLiteral("0")) << true;
}

// The cases mapped are numbered 1, 2, ... whatever kept a line from being
// one; a table starts with its first case, a CSV with its header, even
// where stderr and stdout go to one place.
void TestCorvaleMap::numbersTheCasesItMaps()
{
    QFETCH(QString, skipped);
    QFETCH(bool, csv);
    QTemporaryDir directory;
    const QString fileName = directory.filePath(QStringLiteral("cases.txt"));
    QVERIFY(writeFile(fileName, (skipped + QLatin1Char('\n') + exampleLine(1) + QLatin1Char('\n')).toUtf8()));
    QStringList arguments{QStringLiteral("map"), QStringLiteral("--points"), QStringLiteral("1"), fileName};
    // Options may stand before the command as well as after it.
    if (csv)
        arguments.prepend(QStringLiteral("--csv"));
    Setting setting;
    setting.merged = csv;
    const Result result = corvale(arguments, setting);
    QCOMPARE(result.exitCode, 1);
    // The line feed at the front makes the text match at the start of a line only.
    const QString reported = QStringLiteral("\ncorvale: case 1 (%1:2): ").arg(CommandText::shownName(fileName));
    if (csv) {
        // The first line of the merged output has to be the header, though the first thing that
        // happens is a skipped line.
        QCOMPARE(result.out.section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("case,line,section,name,Usg,Usl,boundary,regime,alpha,dpdx"));
        QVERIFY2(result.out.contains(QStringLiteral("\n1,2,model,Default Slug,")), qPrintable(result.out));
        QVERIFY2(result.out.contains(reported), qPrintable(result.out));
    } else {
        // For the table the streams stay apart, and stdout must begin with the heading of the case
        // that was mapped.
        QVERIFY2(result.out.startsWith(QStringLiteral("Case 1 (%1:2): ").arg(CommandText::shownName(fileName))), qPrintable(result.out.left(200)));
        // A line feed is put before stderr so that a report on its first line could match too.
        QVERIFY2(('\n' + result.err).contains(reported), qPrintable(result.err));
    }
}

// The tests need an application object for processes and plug-ins but no display.
QTEST_GUILESS_MAIN(TestCorvaleMap)
#include "tst_corvalemap.moc"
