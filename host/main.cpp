// corvale: the command-line host of the flow-regime plug-ins.
//
//   corvale [options] plugins          what loaded, and what failed and why
//   corvale [options] map CASEFILE     the flow-regime map of every case
//
// Exit codes: 0 success; 1 a plug-in, a case line or a case failed; 2 a
// usage error (bad option value, missing file).

#include "mapcommand.h"
#include "pluginset.h"
#include "texttable.h"

#include "sliprelationinterface.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTextStream>

#include <cmath>
#include <cstdio>

namespace {

enum ExitCode { Success = 0, Failed = 1, UsageError = 2 };

void reportErrors(const PluginSet &plugins, QTextStream &err)
{
    for (const QString &error : plugins.errors())
        err << "corvale: " << error << Qt::endl;
}

int listPlugins(PluginSet &plugins, const QString &directory, QTextStream &out, QTextStream &err)
{
    TextTable table;
    table.addRow({QStringLiteral("Library"), QStringLiteral("Interface"),
                  QStringLiteral("Shown name"), QStringLiteral("Line")});
    for (const PluginSet::Plugin &plugin : plugins.plugins()) {
        RegimeTransitionInterface *transition =
                qobject_cast<RegimeTransitionInterface *>(plugin.object);
        table.addRow({plugin.library, plugin.interfaceName,
                      PluginSet::shownName(plugin.interface),
                      transition ? transition->transitionDescription() : QString()});
    }
    out << "Plug-ins in " << directory << '\n';
    table.write(out);
    out << "Wall and slug-body friction (host): "
        << PluginSet::shownName(plugins.friction()->wallFrictionGas) << '\n';
    if (plugins.friction()->slipRelation)
        out << "Slip relation in use: "
            << PluginSet::shownName(plugins.friction()->slipRelation) << '\n';
    out.flush();
    reportErrors(plugins, err);
    return plugins.complete() ? Success : Failed;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvale"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "Flow-regime maps of gas-liquid pipe flow.\n\n"
            "  plugins          list the plug-ins, their interfaces and the lines they draw\n"
            "  map CASEFILE     map every flow case of CASEFILE: the boundary Usl of each\n"
            "                   transition over the case's Usg range, then each transition's\n"
            "                   regime and each model's alpha and dp/dx at the case's point"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("plugins or map"));
    parser.addPositionalArgument(QStringLiteral("casefile"),
                                 QStringLiteral("Flow cases, one value line each (map)."),
                                 QStringLiteral("[CASEFILE]"));
    const QCommandLineOption pluginsOption(
            QStringLiteral("plugins"),
            QStringLiteral("Load the plug-ins from <dir> (default: the build's plug-in directory, "
                           CORVALE_DEFAULT_PLUGIN_DIR ")."),
            QStringLiteral("dir"), QStringLiteral(CORVALE_DEFAULT_PLUGIN_DIR));
    const QCommandLineOption slipOption(
            QStringLiteral("slip"),
            QStringLiteral("The slip relation of the slug model, by its shown name: Slip1, Slip2 "
                           "or Malnes (default)."),
            QStringLiteral("name"), QStringLiteral("Malnes"));
    const QCommandLineOption pointsOption(
            QStringLiteral("points"),
            QStringLiteral("Log-spaced gas velocities per case (default 30)."),
            QStringLiteral("n"), QStringLiteral("30"));
    const QCommandLineOption toleranceOption(
            QStringLiteral("tolerance"),
            QStringLiteral("Tolerance of the transitions' and the models' bisections "
                           "(default %1).").arg(MapCommand::defaultTolerance),
            QStringLiteral("t"), QString::number(MapCommand::defaultTolerance));
    const QCommandLineOption csvOption(QStringLiteral("csv"),
                                       QStringLiteral("Write CSV instead of aligned tables."));
    const QCommandLineOption debugOption(
            QStringLiteral("debug"),
            QStringLiteral("Show the system's debug and warning messages on stderr."));
    parser.addOptions({pluginsOption, slipOption, pointsOption, toleranceOption, csvOption,
                       debugOption});

    if (!parser.parse(app.arguments())) {
        err << "corvale: " << parser.errorText() << Qt::endl;
        return UsageError;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(Success);

    // The system writes a great many messages; the logging guard makes them
    // free while their category is off.
    QLoggingCategory::setFilterRules(parser.isSet(debugOption)
                                             ? QStringLiteral("default.debug=true\n"
                                                              "default.warning=true")
                                             : QStringLiteral("default.debug=false\n"
                                                              "default.warning=false"));

    const QStringList arguments = parser.positionalArguments();
    const QString command = arguments.value(0);
    if (command != QLatin1String("plugins") && command != QLatin1String("map")) {
        err << "corvale: "
            << (command.isEmpty() ? QStringLiteral("no command given")
                                  : QStringLiteral("unknown command '%1'").arg(command))
            << "; use plugins or map CASEFILE (see --help)" << Qt::endl;
        return UsageError;
    }
    const int expected = command == QLatin1String("map") ? 2 : 1;
    if (arguments.size() != expected) {
        err << "corvale: " << command
            << (expected == 2 ? " takes one CASEFILE" : " takes no argument") << Qt::endl;
        return UsageError;
    }

    bool ok = false;
    const QString pointsText = parser.value(pointsOption);
    const int points = pointsText.toInt(&ok);
    if (!ok || points < 1) {
        err << "corvale: --points must be a whole number of at least 1, not '" << pointsText
            << "'" << Qt::endl;
        return UsageError;
    }
    const QString toleranceText = parser.value(toleranceOption);
    const double tolerance = toleranceText.toDouble(&ok);
    if (!ok || !(tolerance > 0) || !std::isfinite(tolerance)) {
        err << "corvale: --tolerance must be a positive number, not '" << toleranceText << "'"
            << Qt::endl;
        return UsageError;
    }
    const QString caseFile = arguments.value(1);
    if (command == QLatin1String("map") && !QFileInfo(caseFile).isFile()) {
        err << "corvale: cannot open " << caseFile << ": no such file" << Qt::endl;
        return UsageError;
    }

    const QString directory = parser.value(pluginsOption);
    PluginSet plugins;
    plugins.load(directory, parser.value(slipOption));
    // With every library loaded, the only error left is a slip relation that
    // none of them shows: a bad option value.
    if (plugins.plugins().size() == PluginSet::libraryCount && !plugins.friction()->slipRelation) {
        err << "corvale: --slip: " << plugins.errors().constLast() << Qt::endl;
        return UsageError;
    }
    if (command == QLatin1String("plugins"))
        return listPlugins(plugins, directory, out, err);

    if (!plugins.complete()) {
        reportErrors(plugins, err);
        err << "corvale: the map needs all " << PluginSet::libraryCount << " plug-ins of "
            << directory << Qt::endl;
        return Failed;
    }
    MapCommand map(&plugins, out, err);
    map.points = points;
    map.tolerance = tolerance;
    map.format = parser.isSet(csvOption) ? MapCommand::Csv : MapCommand::Table;
    return map.run(caseFile);
}
