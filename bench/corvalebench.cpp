// corvalebench: the cost of the system's messages on a full regime map.
//
// The workload is the map of one flow case: every transition's boundary and
// every regime model's gas fraction and pressure gradient at 30 log-spaced
// gas velocities, at corvale's default tolerance.  It is timed in three
// modes:
//
//   handler  every message is built and delivered to a handler that drops it
//   filter   debug and warning messages off through the logging filter rules
//   floor    the messages compiled out (a build with CORVALE_NO_MESSAGES=ON)
//
// The floor needs the other build: --floor names its corvalebench, which is
// started once with --mode floor --paced and times one run each time it is
// asked.  The modes take turns round by round, floor, filter, then handler,
// so that the machine's drifts hit all three alike; the ratios to the floor
// are the medians of each round's own ratios.  Every mode must give
// bit-identical results; the digest of the results is compared across all
// runs and both builds.

#include "calculateregimeinterface.h"
#include "data.h"
#include "mapcommand.h"
#include "pluginset.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QProcess>
#include <QtCore/QTextStream>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

const int mapPoints = 30;
// corvale's own default, so the benchmark times the map users get.
const double mapTolerance = MapCommand::defaultTolerance;

void discard(QtMsgType, const QMessageLogContext &, const QString &)
{
}

struct Run
{
    double seconds;
    QByteArray digest;
};

// The first flow case of the file.
std::unique_ptr<Data> readCase(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return nullptr;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.startsWith(QLatin1Char('"')))
            return std::unique_ptr<Data>(Data::readData(line, true));
    }
    return nullptr;
}

Run runMap(PluginSet &plugins, const Data &flowCase)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    auto add = [&digest](double value) {
        digest.addData(QByteArrayView(reinterpret_cast<const char *>(&value), sizeof value));
    };
    // The gas velocities of corvale's map.
    const QList<double> usgs = MapCommand::sweep(flowCase.variableMin(), flowCase.variableMax(),
                                                 mapPoints);

    QElapsedTimer timer;
    timer.start();
    for (double usg : usgs) {
        for (const PluginSet::Transition &entry : plugins.transitions()) {
            Data work(&flowCase);
            work.setUsg(usg);
            add(entry.transition->calculateRegimeTransition(&work, plugins.friction(),
                                                            plugins.regimes(), mapTolerance, usg));
        }
        for (CalculateRegimeInterface *model : plugins.models()) {
            Data work(&flowCase);
            work.setUsg(usg);
            const double alpha = model->calculateAlpha(&work, plugins.friction(), mapTolerance);
            Data atAlpha(&flowCase);
            atAlpha.setUsg(usg);
            atAlpha.setAlpha(alpha);
            add(alpha);
            add(model->calculatePressureDrop(&atAlpha, plugins.friction(), mapTolerance));
        }
    }
    const double seconds = timer.nsecsElapsed() * 1e-9;
    return Run{seconds, digest.result().toHex()};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Waits for a line on standard input; false at its end.
bool awaitLine()
{
    std::string line;
    return bool(std::getline(std::cin, line));
}

void setMessages(bool on)
{
    QLoggingCategory::setFilterRules(on ? QStringLiteral("default.debug=true\ndefault.warning=true")
                                        : QStringLiteral("default.debug=false\ndefault.warning=false"));
}

} // namespace

int main(int argc, char *argv[])
{
    // The modes set the filter rules themselves; rules from the environment
    // would override them.
    qunsetenv("QT_LOGGING_RULES");
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times a full regime map with the system's "
                                                    "messages delivered, filtered and compiled out."));
    parser.addHelpOption();
    const QCommandLineOption pluginsOption(QStringLiteral("plugins"),
                                           QStringLiteral("Plug-in directory (default: this build's)."),
                                           QStringLiteral("dir"),
                                           QStringLiteral(CORVALE_DEFAULT_PLUGIN_DIR));
    const QCommandLineOption caseOption(QStringLiteral("case"),
                                        QStringLiteral("Flow-case file (default: the horizontal example)."),
                                        QStringLiteral("file"),
                                        QStringLiteral(CORVALE_EXAMPLES_DIR "/horizontal.txt"));
    const QCommandLineOption runsOption(QStringLiteral("runs"),
                                        QStringLiteral("Rounds of one run per mode, or with --mode "
                                                       "its runs (default 9)."),
                                        QStringLiteral("n"), QStringLiteral("9"));
    const QCommandLineOption floorOption(QStringLiteral("floor"),
                                         QStringLiteral("The corvalebench of a build with the messages "
                                                        "compiled out."),
                                         QStringLiteral("program"));
    const QCommandLineOption modeOption(QStringLiteral("mode"),
                                        QStringLiteral("Time one mode only and print its median: "
                                                       "floor (in the compiled-out build), handler or filter."),
                                        QStringLiteral("mode"));
    const QCommandLineOption pacedOption(QStringLiteral("paced"),
                                         QStringLiteral("With --mode: wait for a line on standard input "
                                                        "before each run and print its time and digest "
                                                        "at once (how --floor drives the floor)."));
    parser.addOptions({pluginsOption, caseOption, runsOption, floorOption, modeOption, pacedOption});
    parser.process(app);

    bool ok = false;
    const int runs = parser.value(runsOption).toInt(&ok);
    if (!ok || runs < 1) {
        err << "corvalebench: --runs must be a whole number of at least 1" << Qt::endl;
        return 2;
    }
    qInstallMessageHandler(discard);
    setMessages(false);
    const QString caseFile = parser.value(caseOption);
    const std::unique_ptr<Data> flowCase = readCase(caseFile);
    if (!flowCase || !(flowCase->variableMin() > 0) || !(flowCase->variableMax() > 0)) {
        err << "corvalebench: no flow case with a positive Usg range in " << caseFile << Qt::endl;
        return 2;
    }

    PluginSet plugins;
    if (!plugins.load(parser.value(pluginsOption))) {
        for (const QString &error : plugins.errors())
            err << "corvalebench: " << error << Qt::endl;
        return 1;
    }

    QByteArray digest;
    bool identical = true;
    auto check = [&](const QByteArray &runDigest) {
        if (digest.isEmpty())
            digest = runDigest;
        identical = identical && runDigest == digest;
    };
    auto time = [&](bool messages) {
        setMessages(messages);
        const Run run = runMap(plugins, *flowCase);
        check(run.digest);
        return run;
    };

    if (parser.isSet(modeOption)) {
        const bool paced = parser.isSet(pacedOption);
        const bool messages = parser.value(modeOption) == QLatin1String("handler");
        std::vector<double> seconds;
        for (int i = 0; i < runs; ++i) {
            if (paced && !awaitLine()) {
                err << "corvalebench: standard input ended before run " << i + 1 << Qt::endl;
                return 1;
            }
            const Run run = time(messages);
            seconds.push_back(run.seconds);
            if (paced)
                out << "run " << QString::number(run.seconds, 'g', 6) << ' ' << run.digest
                    << Qt::endl;
        }
        out << "median " << QString::number(median(seconds), 'g', 6) << '\n'
            << "digest " << digest << '\n';
        return identical ? 0 : 1;
    }

    // The floor in its own process, as its plug-ins and support library
    // cannot share this one with the ones built with messages.  It loads them
    // before its first run; each line written to it then times one run.
    const bool withFloor = parser.isSet(floorOption);
    QProcess floorProcess;
    auto floorFailed = [&]() {
        err << "corvalebench: the floor build failed: " << floorProcess.readAllStandardError()
            << floorProcess.errorString() << Qt::endl;
        return 1;
    };
    if (withFloor) {
        floorProcess.start(parser.value(floorOption),
                           {QStringLiteral("--mode"), QStringLiteral("floor"), QStringLiteral("--paced"),
                            QStringLiteral("--runs"), QString::number(runs),
                            QStringLiteral("--case"), caseFile});
        if (!floorProcess.waitForStarted(-1))
            return floorFailed();
    }
    // One floor run, or a negative time when the floor process fails.
    auto timeFloor = [&]() {
        floorProcess.write("\n");
        while (!floorProcess.canReadLine()) {
            if (!floorProcess.waitForReadyRead(-1))
                return -1.0;
        }
        const QList<QByteArray> fields = floorProcess.readLine().trimmed().split(' ');
        if (fields.size() != 3 || fields[0] != "run")
            return -1.0;
        check(fields[2]);
        return fields[1].toDouble();
    };

    std::vector<double> floor;
    std::vector<double> filter;
    std::vector<double> handler;
    std::vector<double> filterRatio;
    std::vector<double> handlerRatio;
    for (int i = 0; i < runs; ++i) {
        if (withFloor) {
            floor.push_back(timeFloor());
            if (!(floor.back() > 0))
                return floorFailed();
        }
        filter.push_back(time(false).seconds);
        handler.push_back(time(true).seconds);
        if (withFloor) {
            filterRatio.push_back(filter.back() / floor.back());
            handlerRatio.push_back(handler.back() / floor.back());
        }
    }
    if (withFloor) {
        floorProcess.closeWriteChannel();
        if (!floorProcess.waitForFinished(-1) || floorProcess.exitStatus() != QProcess::NormalExit
            || floorProcess.exitCode() != 0)
            return floorFailed();
    }

    out << "Full map of " << caseFile << ": " << plugins.transitions().size() << " transitions and "
        << plugins.models().size() << " models at " << mapPoints << " points, tolerance "
        << mapTolerance << "; medians of " << runs
        << " rounds, each ratio taken within a round\n";
    out << "  messages to a discarding handler  " << QString::number(median(handler), 'f', 4) << " s\n";
    out << "  messages off by the filter rules  " << QString::number(median(filter), 'f', 4) << " s\n";
    if (withFloor) {
        out << "  messages compiled out (floor)     " << QString::number(median(floor), 'f', 4)
            << " s\n";
        out << "  handler / floor  " << QString::number(median(handlerRatio), 'f', 2) << '\n';
        out << "  filter / floor   " << QString::number(median(filterRatio), 'f', 2)
            << "  (target: at most 1.2)\n";
    } else {
        out << "  no floor: pass --floor with the corvalebench of a CORVALE_NO_MESSAGES build\n";
    }
    out << "  results " << (identical ? "identical in every run" : "DIFFER between runs") << '\n';
    return identical ? 0 : 1;
}
