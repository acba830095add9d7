// scripts/install.sh, scripts/map.sh and bench/run.sh keep stdout for the
// command's own output, and map.sh builds in the repository wherever it is run
// from.  They run against stub dpkg, apt-get, cmake, nproc and corvale
// executables first on PATH, so nothing is really installed or built.  .ci/run
// fails on what a test suite leaves in its TMPDIR; it runs stub test and fuzz
// scripts.  CORVALE_SCRIPTS_DIR, CORVALE_BENCH_DIR and CORVALE_CI_DIR in the
// environment point the test at another copy of the scripts, the bench
// directory or the .ci directory.

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

QString scriptsDir()
{
    const QString dir = qEnvironmentVariable("CORVALE_SCRIPTS_DIR");
    return dir.isEmpty() ? QStringLiteral(SCRIPTS_DIR) : dir;
}

QString benchDir()
{
    const QString dir = qEnvironmentVariable("CORVALE_BENCH_DIR");
    return dir.isEmpty() ? QStringLiteral(BENCH_DIR) : dir;
}

QString ciDir()
{
    const QString dir = qEnvironmentVariable("CORVALE_CI_DIR");
    return dir.isEmpty() ? QStringLiteral(CI_DIR) : dir;
}

// What holds a path is written with printf: sh's echo may take a backslash
// in it for the start of an escape.
const char *const stubs[][2] = {
    // Every package is missing unless STUB_DPKG_STATUS says otherwise.
    {"dpkg", "exit \"${STUB_DPKG_STATUS:-1}\"\n"},
    {"apt-get",
     "printf '%s\\n' \"apt-get $*\" >>\"$STUB_LOG\"\n"
     "echo 'Reading package lists... Done'\n"
     "echo 'Setting up cmake (3.25.1-1) ...'\n"
     "exit \"${STUB_APT_STATUS:-0}\"\n"},
    {"nproc", "echo 2\n"},
    {"cmake",
     "printf '%s\\n' \"cmake $*\" >>\"$STUB_LOG\"\n"
     "if [ \"$1\" != --build ]; then\n"
     // A configure that fails names its log on stdout, as CMake does.
     "    if [ \"$4\" = \"${STUB_CONFIGURE_FAILS:-}\" ]; then\n"
     "        echo 'CMake Error at CMakeLists.txt:1 (project):' >&2\n"
     "        echo '-- Configuring incomplete, errors occurred!'\n"
     "        printf 'See also \"%s/CMakeFiles/CMakeOutput.log\".\\n' \"$4\"\n"
     "        exit 1\n"
     "    fi\n"
     "    echo '-- Configuring done'\n"
     "    printf -- '-- Build files have been written to: %s\\n' \"$BUILD_DIR\"\n"
     "    exit 0\n"
     "fi\n"
     "if [ -n \"${STUB_BUILD_FAILS:-}\" ]; then\n"
     "    echo 'FAILED: host/CMakeFiles/corvale.dir/main.cpp.o'\n"
     "    echo 'main.cpp:1:1: error: expected declaration' >&2\n"
     "    exit 1\n"
     "fi\n"
     "echo '[1/2] Building CXX object host/CMakeFiles/corvale.dir/main.cpp.o'\n"
     "echo '[2/2] Linking CXX executable bin/corvale'\n"
     "mkdir -p \"$2/bin\"\n"
     "cp \"$STUB_CORVALE\" \"$2/bin/corvale\"\n"},
};

const char corvaleStub[] = "#!/bin/sh\nprintf '%s\\n' \"$@\"\n";

// The test command and CTest for .ci/run: each notes the TMPDIR it was given
// and, when STUB_LEAVER names it, leaves a file there whose name holds an
// ESC.  Given none, it leaves the file in STUB_SPILL, so that a run that
// fails to hand its TMPDIR on shows up in the test and not as litter in
// /tmp.  The test command makes the build directory CTest runs in.
const char ciSuiteStub[] = "printf '%s in TMPDIR %s\\n' \"$1\" \"${TMPDIR-}\" >>\"$STUB_LOG\"\n"
                           "if [ \"$STUB_LEAVER\" = \"$1\" ]; then\n"
                           "    : >\"${TMPDIR:-$STUB_SPILL}/left\"$'\\033'over\n"
                           "fi\n";
const char ciTestStub[] = "mkdir -p \"${BUILD_DIR:-build}\"\n"
                          "source \"$STUB_SUITE\" test.sh\n";
const char ciCtestStub[] = "#!/bin/bash\nsource \"$STUB_SUITE\" ctest\n";

bool writeExecutable(const QString &fileName, const QByteArray &text)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size()
        && file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

struct Result
{
    int exitCode = -1;
    QString out;
    QString err;
};

// A temporary directory with the stubs in stubs/, the corvale stub that the
// build installs, a build directory and the log of stub calls.
class Sandbox
{
public:
    bool setUp()
    {
        if (!m_dir.isValid() || !QDir(m_dir.path()).mkpath(QStringLiteral("stubs")))
            return false;
        for (const auto &stub : stubs) {
            if (!writeExecutable(path(QStringLiteral("stubs/") + QLatin1String(stub[0])),
                                 QByteArray("#!/bin/sh\n") + stub[1]))
                return false;
        }
        return writeExecutable(path(QStringLiteral("corvale.stub")), corvaleStub);
    }

    // Runs the scripts from copies in repo/scripts and repo/bench, so that
    // repo is their repository.
    bool copyRepository()
    {
        const QString scripts = path(QStringLiteral("repo/scripts"));
        const QString bench = path(QStringLiteral("repo/bench"));
        if (!copyFiles(scriptsDir(), scripts) || !copyFiles(benchDir(), bench))
            return false;
        m_scripts = scripts;
        m_bench = bench;
        return true;
    }

    // For runCi: a copy of .ci/run in repo/.ci, in repo/scripts the
    // ciTestStub suite and fuzzers that do nothing, and a ctest stub.  tmp/
    // serves as a caller's TMPDIR, spill/ as the stubs' when they are given
    // none.
    bool setUpCi()
    {
        const QString scripts = path(QStringLiteral("repo/scripts"));
        if (!copyFiles(ciDir(), path(QStringLiteral("repo/.ci"))) || !QDir().mkpath(scripts)
            || !QDir().mkpath(path(QStringLiteral("tmp")))
            || !QDir().mkpath(path(QStringLiteral("spill"))))
            return false;
        return writeExecutable(path(QStringLiteral("suite.sh")), ciSuiteStub)
            && writeExecutable(scripts + QStringLiteral("/test.sh"), ciTestStub)
            && writeExecutable(scripts + QStringLiteral("/fuzz.sh"), QByteArray())
            && writeExecutable(path(QStringLiteral("stubs/ctest")), ciCtestStub);
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString buildDir() const { return path(QStringLiteral("build")); }

    bool installCorvale() const
    {
        return QDir().mkpath(buildDir() + QStringLiteral("/bin"))
            && writeExecutable(buildDir() + QStringLiteral("/bin/corvale"), corvaleStub);
    }

    QString log() const
    {
        QFile file(path(QStringLiteral("calls.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    Result run(const QString &script, const QStringList &arguments,
               const QStringList &settings = {}) const
    {
        return runFile(m_scripts + QLatin1Char('/') + script, arguments, settings);
    }

    Result runBench(const QStringList &settings) const
    {
        return runFile(m_bench + QStringLiteral("/run.sh"), {}, settings);
    }

    Result runCi(const QStringList &settings, const QStringList &unset) const
    {
        QStringList environment = settings;
        environment << QStringLiteral("STUB_SPILL=") + path(QStringLiteral("spill"))
                    << QStringLiteral("STUB_SUITE=") + path(QStringLiteral("suite.sh"));
        return runFile(path(QStringLiteral("repo/.ci/run")), {}, environment, unset);
    }

private:
    static bool copyFiles(const QString &from, const QString &to)
    {
        if (!QDir().mkpath(to))
            return false;
        const QDir source(from);
        for (const QString &name : source.entryList(QDir::Files)) {
            if (!QFile::copy(source.filePath(name), to + QLatin1Char('/') + name))
                return false;
        }
        return true;
    }

    Result runFile(const QString &fileName, const QStringList &arguments,
                   const QStringList &settings, const QStringList &unset = {}) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), path(QStringLiteral("stubs")) + QLatin1Char(':')
                                                       + environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("BUILD_DIR"), buildDir());
        environment.insert(QStringLiteral("STUB_LOG"), path(QStringLiteral("calls.log")));
        environment.insert(QStringLiteral("STUB_CORVALE"), path(QStringLiteral("corvale.stub")));
        for (const QString &setting : settings)
            environment.insert(setting.section(QLatin1Char('='), 0, 0),
                               setting.section(QLatin1Char('='), 1));
        for (const QString &name : unset)
            environment.remove(name);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral("bash"), QStringList{fileName} + arguments);
        Result result;
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.exitCode = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    QTemporaryDir m_dir;
    QString m_scripts = scriptsDir();
    QString m_bench = benchDir();
};

const QString basePackages = QStringLiteral("qt6-base-dev cmake make g++");

} // namespace

class TestScripts : public QObject
{
    Q_OBJECT

private slots:
    void installWritesOnlyToStderr_data();
    void installWritesOnlyToStderr();
    void mapKeepsStdoutForCorvale_data();
    void mapKeepsStdoutForCorvale();
    void mapBuildsInTheRepository_data();
    void mapBuildsInTheRepository();
    void mapReportsBuildErrorsOnStderr();
    void benchReportsConfigureErrorsOnStderr_data();
    void benchReportsConfigureErrorsOnStderr();
    void ciFailsOnWhatASuiteLeaves_data();
    void ciFailsOnWhatASuiteLeaves();
};

void TestScripts::installWritesOnlyToStderr_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("calls");

    const QString install = QStringLiteral("install.sh: installing %1 (apt-get)\n");
    const QString calls = QStringLiteral("apt-get update\napt-get install -y %1\n");
    QTest::newRow("missing") << QStringList() << QStringList() << true
                             << install.arg(basePackages) << calls.arg(basePackages);
    const QString withExtra = basePackages + QStringLiteral(" clang");
    QTest::newRow("missing, extra package") << QStringList{QStringLiteral("clang")} << QStringList()
                                            << true << install.arg(withExtra) << calls.arg(withExtra);
    QTest::newRow("all there") << QStringList() << QStringList{QStringLiteral("STUB_DPKG_STATUS=0")}
                               << true << QString() << QString();
    QTest::newRow("apt-get fails") << QStringList() << QStringList{QStringLiteral("STUB_APT_STATUS=100")}
                                   << false << install.arg(basePackages)
                                   << QStringLiteral("apt-get update\n");
}

void TestScripts::installWritesOnlyToStderr()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, settings);
    QFETCH(bool, succeeds);
    QFETCH(QString, note);
    QFETCH(QString, calls);

    Sandbox sandbox;
    QVERIFY(sandbox.setUp());
    const Result result = sandbox.run(QStringLiteral("install.sh"), arguments, settings);
    QVERIFY2(result.exitCode >= 0, "install.sh did not finish");
    QCOMPARE(result.exitCode == 0, succeeds);
    QCOMPARE(result.out, QString());
    QCOMPARE(sandbox.log(), calls);
    if (note.isEmpty()) {
        QCOMPARE(result.err, QString());
    } else {
        QVERIFY2(result.err.startsWith(note), qPrintable(result.err));
        QVERIFY2(result.err.contains(QStringLiteral("Reading package lists... Done\n")),
                 qPrintable(result.err));
    }
}

void TestScripts::mapKeepsStdoutForCorvale_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("built");
    QTest::addColumn<bool>("example");

    QTest::newRow("first build, example") << QStringList{QStringLiteral("--csv")} << false << true;
    QTest::newRow("first build, named case")
        << QStringList{QStringLiteral("--points"), QStringLiteral("10"), QStringLiteral("case.txt")}
        << false << false;
    QTest::newRow("built, option value is no case")
        << QStringList{QStringLiteral("--csv"), QStringLiteral("--points"), QStringLiteral("10")}
        << true << true;
    QTest::newRow("built, named case") << QStringList{QStringLiteral("case.txt")} << true << false;
}

void TestScripts::mapKeepsStdoutForCorvale()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, built);
    QFETCH(bool, example);

    Sandbox sandbox;
    QVERIFY(sandbox.setUp());
    if (built)
        QVERIFY(sandbox.installCorvale());
    const Result result = sandbox.run(QStringLiteral("map.sh"), arguments);
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));

    QStringList received = QStringList{QStringLiteral("map")} + arguments;
    if (example)
        received << QDir::cleanPath(scriptsDir() + QStringLiteral("/../examples/horizontal.txt"));
    QCOMPARE(result.out, received.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    QVERIFY2(result.err.contains(QStringLiteral("install.sh: installing ") + basePackages),
             qPrintable(result.err));
    QCOMPARE(result.err.contains(QStringLiteral("map.sh: building corvale in ") + sandbox.buildDir()),
             !built);
    QVERIFY2(sandbox.log().contains(QStringLiteral("cmake --build ") + sandbox.buildDir()),
             qPrintable(sandbox.log()));
}

void TestScripts::mapBuildsInTheRepository_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("build");

    QTest::newRow("default") << QStringLiteral("BUILD_DIR=") << QStringLiteral("build");
    QTest::newRow("relative") << QStringLiteral("BUILD_DIR=out/build")
                              << QStringLiteral("out/build");
}

// A build directory that is not absolute lies in the repository, whatever
// directory map.sh is run from.
void TestScripts::mapBuildsInTheRepository()
{
    QFETCH(QString, setting);
    QFETCH(QString, build);

    Sandbox sandbox;
    QVERIFY(sandbox.setUp());
    QVERIFY(sandbox.copyRepository());
    // Run from the sandbox, the parent of the repository.
    const Result result = sandbox.run(QStringLiteral("map.sh"), {QStringLiteral("--csv")},
                                      {setting, QStringLiteral("STUB_DPKG_STATUS=0")});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));

    const QString repository = sandbox.path(QStringLiteral("repo"));
    const QString buildDir = repository + QLatin1Char('/') + build;
    QCOMPARE(sandbox.log(),
             QStringLiteral("cmake -S %1 -B %2\ncmake --build %2 --target corvale -j2\n")
                     .arg(repository, buildDir));
    QCOMPARE(result.out,
             QStringLiteral("map\n--csv\n%1/examples/horizontal.txt\n").arg(repository));
}

void TestScripts::mapReportsBuildErrorsOnStderr()
{
    Sandbox sandbox;
    QVERIFY(sandbox.setUp());
    const Result result = sandbox.run(QStringLiteral("map.sh"), {QStringLiteral("--csv")},
                                      {QStringLiteral("STUB_BUILD_FAILS=1")});
    QVERIFY(result.exitCode > 0);
    QCOMPARE(result.out, QString());
    // Both the generator's report of the failing step (on its stdout) and the
    // compiler's error (on its stderr) reach stderr.
    QVERIFY2(result.err.contains(QStringLiteral("FAILED: host/CMakeFiles/corvale.dir/main.cpp.o\n")),
             qPrintable(result.err));
    QVERIFY2(result.err.contains(QStringLiteral("main.cpp:1:1: error: expected declaration\n")),
             qPrintable(result.err));
}

void TestScripts::benchReportsConfigureErrorsOnStderr_data()
{
    QTest::addColumn<QString>("failing");

    QTest::newRow("build") << QStringLiteral("build");
    // After the first build, whose output goes to stderr as well.
    QTest::newRow("floor") << QStringLiteral("floor");
}

// A configure that fails tells on stdout where CMake's log is; that reaches
// stderr, and stdout stays empty for the benchmark's own output.
void TestScripts::benchReportsConfigureErrorsOnStderr()
{
    QFETCH(QString, failing);

    Sandbox sandbox;
    QVERIFY(sandbox.setUp());
    QVERIFY(sandbox.copyRepository());
    const QString failingDir = sandbox.path(failing);
    const Result result = sandbox.runBench(
            {QStringLiteral("STUB_DPKG_STATUS=0"),
             QStringLiteral("FLOOR_BUILD_DIR=") + sandbox.path(QStringLiteral("floor")),
             QStringLiteral("STUB_CONFIGURE_FAILS=") + failingDir});
    QVERIFY(result.exitCode > 0);
    QCOMPARE(result.out, QString());
    for (const QString &line : {QStringLiteral("CMake Error at CMakeLists.txt:1 (project):\n"),
                                QStringLiteral("-- Configuring incomplete, errors occurred!\n"),
                                QStringLiteral("See also \"%1/CMakeFiles/CMakeOutput.log\".\n")
                                        .arg(failingDir)})
        QVERIFY2(result.err.contains(line), qPrintable(result.err));
}

void TestScripts::ciFailsOnWhatASuiteLeaves_data()
{
    QTest::addColumn<bool>("callerTmpdir");
    QTest::addColumn<QString>("leaver"); // the stub that leaves a file

    // A caller's TMPDIR is exported already; only a run without one shows
    // whether .ci/run exports its own.
    QTest::newRow("test command, caller's TMPDIR") << true << "test.sh";
    QTest::newRow("test command, no TMPDIR") << false << "test.sh";
    QTest::newRow("suite again, in a TMPDIR whose name needs quoting") << true << "ctest";
}

// .ci/run runs the test command in a TMPDIR of its own and the suite again
// in one whose name needs quoting, fails the run on what either leaves,
// names it with its control characters escaped, and removes its TMPDIRs on
// the way out.
void TestScripts::ciFailsOnWhatASuiteLeaves()
{
    QFETCH(bool, callerTmpdir);
    QFETCH(QString, leaver);

    Sandbox sandbox;
    QVERIFY(sandbox.setUp());
    QVERIFY(sandbox.setUpCi());
    const QStringList settings{QStringLiteral("STUB_LEAVER=") + leaver};
    const QString tmp = QStringLiteral("TMPDIR=") + sandbox.path(QStringLiteral("tmp"));
    const Result result = callerTmpdir ? sandbox.runCi(settings + QStringList{tmp}, {})
                                       : sandbox.runCi(settings, {QStringLiteral("TMPDIR")});
    QVERIFY2(result.exitCode > 0, qPrintable(result.err));
    QVERIFY2(result.err.contains(QStringLiteral("left\\033over")), qPrintable(result.err));
    QVERIFY2(!result.err.contains(QLatin1Char('\033')), qPrintable(result.err));

    // The run stopped at the stub that left the file: the test command ran
    // once, and CTest once after it when it left the file.  Each ran below
    // the directory .ci/run made, which is gone; CTest in a TMPDIR whose
    // name needs quoting.
    const QStringList calls = sandbox.log().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(calls.size(), leaver == QLatin1String("ctest") ? 2 : 1);
    for (const QString &call : calls) {
        const QString note = call.section(QLatin1Char(' '), 0, 2);
        const QFileInfo tmpdir(call.section(QLatin1Char(' '), 3));
        QVERIFY2(note == (call == calls.constFirst() ? QLatin1String("test.sh in TMPDIR")
                                                      : QLatin1String("ctest in TMPDIR")),
                 qPrintable(call));
        QVERIFY2(!QFileInfo::exists(tmpdir.path()), qPrintable(call));
        if (note.startsWith(QLatin1String("ctest"))) {
            for (const QChar c : {QLatin1Char('\''), QLatin1Char('"'), QLatin1Char(' '), QLatin1Char('\\')})
                QVERIFY2(tmpdir.fileName().contains(c), qPrintable(call));
        }
    }
}

QTEST_GUILESS_MAIN(TestScripts)
#include "tst_scripts.moc"
