// The benchmark measures its ratios side by side: the floor process is
// driven one run a round, between the rounds' other modes.  The benchmark's
// own build stands in for the floor build here; it computes the same map.

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

class TestCorvaleBench : public QObject
{
    Q_OBJECT

private slots:
    void pacesTheFloorRoundByRound();
};

void TestCorvaleBench::pacesTheFloorRoundByRound()
{
    // The floor as a script that logs its arguments and the request of
    // every run it is asked for.  It hands each request on to the real floor
    // only after a pause in which no other may arrive, so a benchmark that
    // asks for a run before the last one is answered fails.  From a request
    // to its answer the benchmark, the script's parent, should be waiting:
    // its CPU time in /proc all but still.  One that asks for the next run as
    // soon as an answer comes times the filter and the handler meanwhile, and
    // uses far more than the 50 ms allowed over the pause and the run.  The
    // log's stem and the real floor reach it in the environment, which the
    // benchmark hands on, not in its text: a path may hold any character,
    // the shell's quotes included.
    static const char stub[] = R"(#!/bin/bash
echo "$*" > "$FLOOR_LOG.arguments"
coproc floor { "$FLOOR_REAL" "$@"; }
pid=$floor_PID
exec {answers}<&"${floor[0]}"
perSecond=$(getconf CLK_TCK)
benchTicks() {
    local stat
    read -r -a stat < "/proc/$PPID/stat" && ticks=$(( stat[13] + stat[14] ))
}
while IFS= read -r request; do
    printf '%s\n' "$request" >> "$FLOOR_LOG.requests"
    benchTicks || exit 1
    asked=$ticks
    sleep 0.3
    if read -r -t 0; then
        echo 'floor.sh: a run requested before the last one was answered' >&2
        exit 1
    fi
    printf '%s\n' "$request" >&"${floor[1]}"
    IFS= read -r answer <&"$answers" || exit 1
    benchTicks || exit 1
    if (( (ticks - asked) * 20 > perSecond )); then
        echo "floor.sh: the benchmark used $(( (ticks - asked) * 1000 / perSecond )) ms of CPU while a floor run was asked for and timed; it must wait for the answer" >&2
        exit 1
    fi
    printf '%s\n' "$answer"
done
exec {floor[1]}>&-
cat <&"$answers"
wait "$pid"
)";
    QTemporaryDir directory;
    const QString log = directory.filePath(QStringLiteral("floor"));
    const QString floor = directory.filePath(QStringLiteral("floor.sh"));
    QFile script(floor);
    QVERIFY(script.open(QIODevice::WriteOnly));
    QVERIFY(script.write(stub) == qint64(sizeof stub - 1));
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));

    QProcess bench;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FLOOR_LOG"), log);
    environment.insert(QStringLiteral("FLOOR_REAL"), QStringLiteral(CORVALE_BENCH));
    bench.setProcessEnvironment(environment);
    bench.start(QStringLiteral(CORVALE_BENCH), {QStringLiteral("--runs"), QStringLiteral("2"),
                                                QStringLiteral("--floor"), floor});
    QVERIFY(bench.waitForFinished(280000));
    const QString out = QString::fromUtf8(bench.readAllStandardOutput());
    QVERIFY2(bench.exitCode() == 0, qPrintable(out + bench.readAllStandardError()));

    QFile arguments(log + QStringLiteral(".arguments"));
    QVERIFY(arguments.open(QIODevice::ReadOnly));
    QVERIFY2(arguments.readAll().startsWith("--mode floor --paced --runs 2 "), "the floor is not paced");
    QFile requests(log + QStringLiteral(".requests"));
    QVERIFY(requests.open(QIODevice::ReadOnly));
    QCOMPARE(requests.readAll(), QByteArray("\n\n"));

    QVERIFY2(out.contains(QStringLiteral("; medians of 2 rounds, each ratio taken within a round\n")), qPrintable(out));
    QVERIFY2(out.contains(QRegularExpression(QStringLiteral("\n  messages compiled out \\(floor\\) +[0-9.]+ s\n"))),
             qPrintable(out));
    QVERIFY2(out.contains(QRegularExpression(QStringLiteral("\n  filter / floor +[0-9.]+  \\(target: at most 1.2\\)\n"))),
             qPrintable(out));
    QVERIFY2(out.endsWith(QStringLiteral("  results identical in every run\n")), qPrintable(out));
}

QTEST_GUILESS_MAIN(TestCorvaleBench)
#include "tst_corvalebench.moc"
