// corvale: the command-line host of the flow-regime plug-ins.
//
//   corvale [options] plugins          what loaded, and what failed and why
//   corvale [options] map CASEFILE     the flow-regime map of every case
//
// Exit codes: 0 success; 1 a plug-in, a case line or a case failed, or the
// output could not be written; 2 a usage error (bad option value, a case
// file that cannot be opened).

#include "casefile.h"
#include "commandtext.h"
#include "flowcasecheck.h"
#include "mapcommand.h"
#include "pluginset.h"
#include "texttable.h"

#include "sliprelationinterface.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum ExitCode { Success = 0, Failed = 1, UsageError = 2 };

void reportErrors(const PluginSet &plugins, QTextStream &err)
{
    for (const QString &error : plugins.errors())
        err << "corvale: " << error << Qt::endl;
}

// Why no plug-in can load from the directory, in one line instead of one a
// library, in the system's words where the system refused it ("permission
// denied", "not a directory"); empty when at least one library file is
// there.
QString pluginDirectoryProblem(const QString &directory)
{
    const QByteArray name = CommandText::toName(directory);
    struct stat status;
    if (stat(name.constData(), &status) != 0)
        return errno == ENOENT ? QStringLiteral("no such directory") : CommandText::reason(errno);
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("not a directory");
    // A directory that may not be searched hides its files.
    if (faccessat(AT_FDCWD, name.constData(), X_OK, AT_EACCESS) != 0)
        return CommandText::reason(errno);
    for (const QString &library : PluginSet::libraries()) {
        if (stat(CommandText::toName(PluginSet::fileName(directory, library)).constData(), &status) == 0)
            return QString();
    }
    return QStringLiteral("none of the %1 plug-in libraries is there").arg(PluginSet::libraryCount);
}

// Writes a message of the system or of Qt's as Qt's own handler would, with
// what in it would act on a terminal escaped: a plug-in's path and Qt's
// texts about it may hold anything.
void writeMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray text =
            (CommandText::escapedMessage(qFormatLogMessage(type, context, message)) + QLatin1Char('\n'))
                    .toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
}

// Qt's parser error with the options it names escaped: they are what the
// user typed, and Qt's quotes around them would not hold.  Each of a list
// stands between quotes of its own, so that no two lists read alike.
QString parserError(const QCommandLineParser &parser)
{
    QStringList unknown = parser.unknownOptionNames();
    for (QString &option : unknown)
        option = QLatin1Char('\'') + CommandText::escaped(option) + QLatin1Char('\'');
    if (unknown.size() == 1)
        return QStringLiteral("Unknown option %1.").arg(unknown.constFirst());
    if (unknown.size() > 1)
        return QStringLiteral("Unknown options: %1.").arg(unknown.join(QLatin1String(", ")));
    return CommandText::escapedMessage(parser.errorText());
}

// What went wrong with the output; the last write to a full disk, a closed
// stream or a broken device fails silently otherwise.
int checkOutput(QTextStream &out, QTextStream &err, int status)
{
    out.flush();
    if (out.status() == QTextStream::Ok)
        return status;
    err << "corvale: cannot write the output: "
        << CommandText::clause(out.device()->errorString()) << Qt::endl;
    return Failed;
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
    out << "Plug-ins in " << CommandText::shownName(directory) << '\n';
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
    qInstallMessageHandler(writeMessage);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "Flow-regime maps of gas-liquid pipe flow.\n\n"
            "  plugins          list the plug-ins, their interfaces and the lines they draw\n"
            "  map CASEFILE     map every flow case of CASEFILE: the boundary Usl of each\n"
            "                   transition over the case's Usg range, then each transition's\n"
            "                   regime and each model's alpha and dp/dx at the case's point"));
    // Not addHelpOption(): its --help-all lists Qt's own options, and
    // showHelp() neither reports a failed write nor returns.
    const QCommandLineOption helpOption(
            {QStringLiteral("?"), QStringLiteral("h"), QStringLiteral("help")},
            QStringLiteral("Displays this help."));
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
            QStringLiteral("Log-spaced gas velocities per case, at most %1 (default 30).")
                    .arg(MapCommand::maxPoints),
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
    parser.addOptions({helpOption, pluginsOption, slipOption, pointsOption, toleranceOption,
                       csvOption, debugOption});

    // The arguments as the system passed them; QCoreApplication's own turn
    // the bytes of a name that is no UTF-8 into U+FFFD, and such a name
    // would no longer open.
    QStringList commandLine;
    for (int i = 0; i < argc; ++i)
        commandLine << CommandText::fromName(QByteArray(argv[i]));
    if (!parser.parse(commandLine)) {
        err << "corvale: " << parserError(parser) << Qt::endl;
        return UsageError;
    }
    if (parser.isSet(helpOption)) {
        out << parser.helpText();
        return checkOutput(out, err, Success);
    }

    // The system writes a great many messages; the logging guard makes them
    // free while their category is off.  Qt's plug-in loader warns about a
    // file that is no library, which the plug-in set reports itself.
    QLoggingCategory::setFilterRules(parser.isSet(debugOption)
                                             ? QStringLiteral("default.debug=true\n"
                                                              "default.warning=true")
                                             : QStringLiteral("default.debug=false\n"
                                                              "default.warning=false\n"
                                                              "qt.core.plugin.*.warning=false"));

    const QStringList arguments = parser.positionalArguments();
    const QString command = arguments.value(0);
    if (command != QLatin1String("plugins") && command != QLatin1String("map")) {
        err << "corvale: "
            << (command.isEmpty() ? QStringLiteral("no command given")
                                  : QStringLiteral("unknown command '%1'")
                                            .arg(CommandText::escaped(command)))
            << "; use plugins or map CASEFILE (see --help)" << Qt::endl;
        return UsageError;
    }
    const int expected = command == QLatin1String("map") ? 2 : 1;
    if (arguments.size() != expected) {
        err << "corvale: " << command
            << (expected == 2 ? " takes one CASEFILE" : " takes no argument") << Qt::endl;
        return UsageError;
    }

    // Around a number may stand what QtCore passes over around a double, any
    // Unicode space; its conversion to an int would allow ASCII blanks only.
    bool ok = false;
    const QString pointsText = parser.value(pointsOption);
    const int points = pointsText.trimmed().toInt(&ok);
    // A whole number too large for an int is too many points, not no number.
    const bool tooMany = ok ? points > MapCommand::maxPoints
                            : QRegularExpression(QStringLiteral("^\\+?[0-9]+$"))
                                      .match(pointsText.trimmed())
                                      .hasMatch();
    if (tooMany) {
        err << "corvale: --points must be at most " << MapCommand::maxPoints << ", not '"
            << CommandText::escaped(pointsText) << "'" << Qt::endl;
        return UsageError;
    }
    if (!ok || points < 1) {
        err << "corvale: --points must be a whole number of at least 1, not '"
            << CommandText::escaped(pointsText) << "'" << Qt::endl;
        return UsageError;
    }
    const QString toleranceText = parser.value(toleranceOption);
    const double tolerance = toleranceText.toDouble(&ok);
    // A number beyond the doubles is no number to QtCore; one too large is
    // named as a cell's would be, and a positive one too small is below
    // the smallest tolerance.
    const int range = ok ? 0 : FlowCaseCheck::outOfRange(toleranceText);
    if (range > 0) {
        err << "corvale: --tolerance '" << CommandText::escaped(toleranceText) << "' "
            << FlowCaseCheck::rangeError(range) << Qt::endl;
        return UsageError;
    }
    const bool underflows = range < 0 && !toleranceText.trimmed().startsWith(QLatin1Char('-'));
    if (!underflows && (!ok || !(tolerance > 0) || !std::isfinite(tolerance))) {
        err << "corvale: --tolerance must be a positive, finite number, not '"
            << CommandText::escaped(toleranceText) << "'" << Qt::endl;
        return UsageError;
    }
    // Below the smallest normal double the bisections' ends lose their
    // precision, and a boundary at 0 no longer tells itself from a crossing.
    if (underflows || tolerance < DBL_MIN) {
        err << "corvale: --tolerance must be at least "
            << QString::number(DBL_MIN, 'g', QLocale::FloatingPointShortest)
            << " (the smallest normal double), not '" << CommandText::escaped(toleranceText)
            << "'" << Qt::endl;
        return UsageError;
    }
    const QString caseFile = arguments.value(1);
    CaseFile file(caseFile);
    if (command == QLatin1String("map") && !file.open()) {
        err << "corvale: cannot open " << CommandText::shownName(caseFile) << ": "
            << file.errorString() << Qt::endl;
        return UsageError;
    }

    const QString directory = parser.value(pluginsOption);
    const QString directoryProblem = pluginDirectoryProblem(directory);
    if (!directoryProblem.isEmpty()) {
        err << "corvale: no plug-ins in " << CommandText::shownName(directory) << ": "
            << directoryProblem << Qt::endl;
        return Failed;
    }
    PluginSet plugins;
    plugins.load(directory, parser.value(slipOption));
    // With every library loaded, the only error left is a slip relation that
    // none of them shows: a bad option value.
    if (plugins.plugins().size() == PluginSet::libraryCount && !plugins.friction()->slipRelation) {
        err << "corvale: --slip: " << plugins.errors().constLast() << Qt::endl;
        return UsageError;
    }
    if (command == QLatin1String("plugins"))
        return checkOutput(out, err, listPlugins(plugins, directory, out, err));

    if (!plugins.complete()) {
        reportErrors(plugins, err);
        err << "corvale: the map needs all " << PluginSet::libraryCount << " plug-ins of "
            << CommandText::shownName(directory) << Qt::endl;
        return Failed;
    }
    MapCommand map(&plugins, out, err);
    map.points = points;
    map.tolerance = tolerance;
    map.format = parser.isSet(csvOption) ? MapCommand::Csv : MapCommand::Table;
    return checkOutput(out, err, map.run(&file, caseFile));
}
