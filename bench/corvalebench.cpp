// corvalebench: the cost of the system's messages on a full regime map.
//
// The workload is the map of one flow case: every transition's boundary and
// every regime model's gas fraction and pressure gradient at 30 log-spaced
// gas velocities, at corvale's default tolerance.  It is timed in three modes, each as the
// median of several runs:
//
//   handler  every message is built and delivered to a handler that drops it
//   filter   debug and warning messages off through the logging filter rules
//   floor    the messages compiled out (a build with CORVALE_NO_MESSAGES=ON)
//
// The floor needs the other build: --floor names its corvalebench, which is
// run with --mode floor.  Every mode must give bit-identical results; the
// digest of the results is compared across all runs and both builds.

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
#include <memory>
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
                                        QStringLiteral("Runs per mode (default 9)."),
                                        QStringLiteral("n"), QStringLiteral("9"));
    const QCommandLineOption floorOption(QStringLiteral("floor"),
                                         QStringLiteral("The corvalebench of a build with the messages "
                                                        "compiled out."),
                                         QStringLiteral("program"));
    const QCommandLineOption modeOption(QStringLiteral("mode"),
                                        QStringLiteral("Time one mode only and print its median: "
                                                       "floor (in the compiled-out build), handler or filter."),
                                        QStringLiteral("mode"));
    parser.addOptions({pluginsOption, caseOption, runsOption, floorOption, modeOption});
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
    auto time = [&](bool messages) {
        setMessages(messages);
        const Run run = runMap(plugins, *flowCase);
        if (digest.isEmpty())
            digest = run.digest;
        identical = identical && run.digest == digest;
        return run.seconds;
    };

    if (parser.isSet(modeOption)) {
        const QString mode = parser.value(modeOption);
        std::vector<double> seconds;
        for (int i = 0; i < runs; ++i)
            seconds.push_back(time(mode == QLatin1String("handler")));
        out << "median " << QString::number(median(seconds), 'g', 6) << '\n'
            << "digest " << digest << '\n';
        return identical ? 0 : 1;
    }

    // Floor first, in its own process: its plug-ins and support library
    // cannot share this process with the ones built with messages.
    double floor = -1;
    QByteArray floorDigest;
    if (parser.isSet(floorOption)) {
        QProcess process;
        process.start(parser.value(floorOption),
                      {QStringLiteral("--mode"), QStringLiteral("floor"),
                       QStringLiteral("--runs"), QString::number(runs),
                       QStringLiteral("--case"), caseFile});
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            err << "corvalebench: the floor build failed: " << process.readAllStandardError()
                << process.errorString() << Qt::endl;
            return 1;
        }
        for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
            if (line.startsWith("median "))
                floor = line.mid(7).toDouble();
            else if (line.startsWith("digest "))
                floorDigest = line.mid(7);
        }
    }

    // The two in-process modes alternate, so drifts of the machine hit both.
    std::vector<double> handler;
    std::vector<double> filter;
    for (int i = 0; i < runs; ++i) {
        handler.push_back(time(true));
        filter.push_back(time(false));
    }
    const double handlerMedian = median(handler);
    const double filterMedian = median(filter);

    out << "Full map of " << caseFile << ": " << plugins.transitions().size() << " transitions and "
        << plugins.models().size() << " models at " << mapPoints << " points, tolerance "
        << mapTolerance << "; median of " << runs << " runs\n";
    out << "  messages to a discarding handler  " << QString::number(handlerMedian, 'f', 4) << " s\n";
    out << "  messages off by the filter rules  " << QString::number(filterMedian, 'f', 4) << " s\n";
    if (floor > 0) {
        out << "  messages compiled out (floor)     " << QString::number(floor, 'f', 4) << " s\n";
        out << "  handler / floor  " << QString::number(handlerMedian / floor, 'f', 2) << '\n';
        out << "  filter / floor   " << QString::number(filterMedian / floor, 'f', 2)
            << "  (target: at most 1.2)\n";
        identical = identical && floorDigest == digest;
    } else {
        out << "  no floor: pass --floor with the corvalebench of a CORVALE_NO_MESSAGES build\n";
    }
    out << "  results " << (identical ? "identical in every run" : "DIFFER between runs") << '\n';
    return identical ? 0 : 1;
}
