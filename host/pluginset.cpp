#include "pluginset.h"

#include "calculateregimeinterface.h"
#include "commandtext.h"
#include "interfacefrictioninterface.h"
#include "sliprelationinterface.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonObject>
#include <QtCore/QPluginLoader>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum Kind { SlipRelation, InterfaceFriction, RegimeModel, RegimeTransition };

struct Library
{
    const char *name;
    const char *className;
    Kind kind;
    bool bisects;
};

// Every library of the system; the transitions in the order the host shows
// their lines.
const Library libraryTable[PluginSet::libraryCount] = {
    {"firstsliprelation", "FirstSlipRelation", SlipRelation, false},
    {"secondsliprelation", "SecondSlipRelation", SlipRelation, false},
    {"thirdsliprelation", "ThirdSlipRelation", SlipRelation, false},
    {"frictionlaw", "RusselInterfaceFriction", InterfaceFriction, false},
    {"regimemodelstratified", "RegimeModelStratified", RegimeModel, false},
    {"regimemodelannular", "RegimeModelAnnular", RegimeModel, false},
    {"regimemodelslug", "RegimeModelSlug", RegimeModel, false},
    {"waveinstability", "WaveInstability", RegimeTransition, true},
    {"ostrevin", "Ostrevin", RegimeTransition, true},
    {"holdupcrossing", "HoldupCrossing", RegimeTransition, true},
    {"vannock", "Vannock", RegimeTransition, true},
    {"holdupminimum", "MinimumHoldup", RegimeTransition, true},
    {"bubbleslugvertical", "RadovocichMoissis", RegimeTransition, false},
    {"dispersedsluglimit", "DispersedSlugLimit", RegimeTransition, false},
};

const char *interfaceName(Kind kind)
{
    switch (kind) {
    case SlipRelation:
        return "SlipRelationInterface";
    case InterfaceFriction:
        return "InterfaceFrictionInterface";
    case RegimeModel:
        return "CalculateRegimeInterface";
    case RegimeTransition:
        break;
    }
    return "RegimeTransitionInterface";
}

const char *interfaceId(Kind kind)
{
    switch (kind) {
    case SlipRelation:
        return SlipRelationInterface_iid;
    case InterfaceFriction:
        return InterfaceFrictionInterface_iid;
    case RegimeModel:
        return CalculateRegimeInterface_iid;
    case RegimeTransition:
        break;
    }
    return RegimeTransitionInterface_iid;
}

// Qt names files in UTF-8, and its loader opens a plug-in by its canonical
// path: a library whose canonical path is no UTF-8 (in a directory named in
// another encoding, or reached through a link to one), or has none that the
// process may follow (below a directory it may not search, or longer than a
// path may be), cannot be named to it.  Such libraries are loaded by their
// bare names instead, with their directory, as the name given reaches it,
// made the current one and the only place the loader looks, for as long as
// this lives.  Qt knows a library by the name it was loaded by, so only one
// such directory can be loaded from at a time.
class CurrentDirectory
{
public:
    explicit CurrentDirectory(const QByteArray &directory)
        : m_previous(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_previous < 0 || ::chdir(directory.isEmpty() ? "." : directory.constData()) != 0) {
            m_error = errno;
            return;
        }
        m_libraryPaths = QCoreApplication::libraryPaths();
        QCoreApplication::setLibraryPaths({QStringLiteral(".")});
    }
    ~CurrentDirectory()
    {
        if (entered()) {
            QCoreApplication::setLibraryPaths(m_libraryPaths);
            if (::fchdir(m_previous) != 0)
                qWarning("cannot return to the directory the plug-ins were loaded from");
        }
        if (m_previous >= 0)
            ::close(m_previous);
    }
    CurrentDirectory(const CurrentDirectory &) = delete;
    CurrentDirectory &operator=(const CurrentDirectory &) = delete;

    bool entered() const { return m_error == 0; }
    // Why the directory could not be entered, as an error number.
    int error() const { return m_error; }

private:
    int m_previous;
    int m_error = 0;
    QStringList m_libraryPaths;
};

// The directory as an absolute name, in the bytes the system knows it by:
// "." and empty components dropped.  ".." stays, as only the system knows
// where it leads through a link.
QByteArray absoluteName(const QByteArray &directory)
{
    QByteArray path = directory;
    if (!path.startsWith('/')) {
        std::unique_ptr<char, decltype(&std::free)> current(getcwd(nullptr, 0), &std::free);
        if (current)
            path = QByteArray(current.get()) + '/' + path;
    }
    QList<QByteArray> components;
    for (const QByteArray &component : path.split('/')) {
        if (!component.isEmpty() && component != ".")
            components << component;
    }
    return (path.startsWith('/') ? QByteArray("/") : QByteArray()) + components.join('/');
}

// The canonical path of an existing file, as Qt names it; empty when Qt
// cannot name it.
QString nameableCanonicalPath(const QByteArray &file)
{
    std::unique_ptr<char, decltype(&std::free)> canonical(realpath(file.constData(), nullptr),
                                                          &std::free);
    const QByteArray path(canonical ? canonical.get() : "");
    const QString name = QString::fromUtf8(path);
    return name.toUtf8() == path ? name : QString();
}

// The loader's reason names the library by the name the loader was handed;
// a message names it as the rest of its line does.
QString loaderReason(const QPluginLoader &loader, const QString &path)
{
    const QString loaded = loader.fileName();
    if (loaded.isEmpty())
        return CommandText::escapedMessage(loader.errorString());
    QStringList parts = loader.errorString().split(loaded);
    for (QString &part : parts)
        part = CommandText::escapedMessage(part);
    return parts.join(CommandText::escaped(path));
}

} // namespace

PluginSet::PluginSet()
{
    reset();
}

PluginSet::~PluginSet()
{
    unload();
}

void PluginSet::unload()
{
    for (QPluginLoader *loader : std::as_const(m_loaders)) {
        loader->unload();
        delete loader;
    }
    m_loaders.clear();
}

QString PluginSet::fileName(const QString &directory, const QString &library)
{
    // A name that ends in a slash, the root among them, needs none added;
    // an empty one stands for the current directory.
    const bool separated = directory.isEmpty() || directory.endsWith(QLatin1Char('/'));
    return directory + (separated ? QString() : QStringLiteral("/")) + QStringLiteral("lib") + library
            + QStringLiteral(".so");
}

QString PluginSet::shownName(PluginInterface *plugin)
{
    return plugin->pluginName().remove(QLatin1Char('&'));
}

QStringList PluginSet::libraries()
{
    QStringList names;
    for (const Library &library : libraryTable)
        names << QString::fromLatin1(library.name);
    return names;
}

void PluginSet::reset()
{
    unload();
    m_friction = FrictionFunctions();
    m_friction.wallFrictionGas = &m_gasFriction;
    m_friction.wallFrictionLiquid = &m_liquidFriction;
    m_friction.slugFriction = &m_slugFriction;
    // No transition reads the reserved entry.
    m_regimes = RegimeFunctions{nullptr, nullptr, nullptr, nullptr};
    m_slipRelations.clear();
    m_plugins.clear();
    m_transitions.clear();
    m_errors.clear();
}

bool PluginSet::load(const QString &directory, const QString &slipRelation)
{
    reset();
    // Each library's path as the messages show it, built from the bytes of
    // the directory's name, and the name it is loaded by: its canonical path
    // where Qt can name that, otherwise its bare name in its directory made
    // the current one.  The file is looked for by the name given, which may
    // reach it where its absolute path does not.  A file that is not there
    // or cannot be loaded gets the reason instead.  All are found before
    // the current directory may change.
    struct File
    {
        QString path;
        QString loaded;
        bool bare = false;
        QString problem;
    };
    const QByteArray given = CommandText::toName(directory);
    const QString absolute = CommandText::fromName(absoluteName(given));
    QList<File> files;
    bool bareNames = false;
    for (const Library &library : libraryTable) {
        const QString name = QString::fromLatin1(library.name);
        File file;
        file.path = fileName(absolute, name);
        const QByteArray reached = CommandText::toName(fileName(directory, name));
        struct stat status;
        if (stat(reached.constData(), &status) != 0) {
            file.problem = errno == ENOENT ? QStringLiteral("missing") : CommandText::reason(errno);
        } else if (!S_ISREG(status.st_mode)) {
            file.problem = QStringLiteral("not a regular file");
        } else {
            file.loaded = nameableCanonicalPath(reached);
            file.bare = file.loaded.isEmpty();
            if (file.bare)
                file.loaded = fileName(QStringLiteral("."), name);
        }
        bareNames = bareNames || file.bare;
        files << file;
    }
    std::unique_ptr<CurrentDirectory> current;
    if (bareNames)
        current = std::make_unique<CurrentDirectory>(given);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const Library &library = libraryTable[i];
        const QString name = QString::fromLatin1(library.name);
        const File &found = files.at(i);
        const QString &path = found.path;
        const QString file = CommandText::shownName(path);
        // A bare name needs its directory entered, which fails where its
        // file was found only for want of memory or descriptors.
        const QString problem = found.bare && !current->entered() ? CommandText::reason(current->error())
                                                                   : found.problem;
        if (!problem.isEmpty()) {
            m_errors << QStringLiteral("%1: %2").arg(file, problem);
            continue;
        }
        const QString &loaded = found.loaded;
        QPluginLoader *loader = new QPluginLoader(loaded);
        m_loaders << loader;
        auto wrongInterface = [&](const QString &declared) {
            m_errors << QStringLiteral("%1: wrong interface: expected %2, the plug-in declares %3")
                            .arg(file, QLatin1String(interfaceId(library.kind)),
                                 declared.isEmpty() ? QStringLiteral("none")
                                                    : CommandText::escaped(declared));
        };

        // The metadata tell what a library holds before it is loaded: a
        // plug-in copied over another one's file is refused by its class, so
        // the set never holds one model twice and another not at all.
        const QJsonObject metaData = loader->metaData();
        if (!metaData.isEmpty()) {
            const QString declared = metaData.value(QLatin1String("IID")).toString();
            if (declared != QLatin1String(interfaceId(library.kind))) {
                wrongInterface(declared);
                continue;
            }
            const QString className = metaData.value(QLatin1String("className")).toString();
            if (className != QLatin1String(library.className)) {
                m_errors << QStringLiteral("%1: is %2, expected %3")
                                .arg(file, CommandText::escaped(className),
                                     QLatin1String(library.className));
                continue;
            }
        }

        // An explicit load() counts this loader among the library's users
        // even when another one has loaded it already; instance() alone
        // would not, and the other's unload would delete the object.
        QObject *object = loader->load() ? loader->instance() : nullptr;
        if (!object) {
            m_errors << QStringLiteral("%1: not a plug-in: %2").arg(file, loaderReason(*loader, path));
            continue;
        }

        // The cast by identifier, as Qt's interface cast does it.
        PluginInterface *interface = nullptr;
        switch (library.kind) {
        case SlipRelation:
            if (SlipRelationInterface *slip = qobject_cast<SlipRelationInterface *>(object)) {
                m_slipRelations << slip;
                interface = slip;
            }
            break;
        case InterfaceFriction:
            m_friction.interfaceFriction = qobject_cast<InterfaceFrictionInterface *>(object);
            interface = m_friction.interfaceFriction;
            break;
        case RegimeModel: {
            CalculateRegimeInterface *model = qobject_cast<CalculateRegimeInterface *>(object);
            if (name == QLatin1String("regimemodelstratified"))
                m_regimes.stratifiedModel = model;
            else if (name == QLatin1String("regimemodelannular"))
                m_regimes.annularModel = model;
            else
                m_regimes.slugModel = model;
            interface = model;
            break;
        }
        case RegimeTransition:
            if (RegimeTransitionInterface *transition = qobject_cast<RegimeTransitionInterface *>(object)) {
                m_transitions << Transition{name, transition, library.bisects};
                interface = transition;
            }
            break;
        }
        if (!interface) {
            wrongInterface(metaData.value(QLatin1String("IID")).toString());
            continue;
        }
        m_plugins << Plugin{name, path, QString::fromLatin1(interfaceName(library.kind)), object,
                            interface};
    }

    QStringList shown;
    for (SlipRelationInterface *slip : std::as_const(m_slipRelations)) {
        const QString name = slip->pluginName();
        if (name == slipRelation && !m_friction.slipRelation)
            m_friction.slipRelation = slip;
        shown << QLatin1Char('"') + name + QLatin1Char('"');
    }
    if (!m_friction.slipRelation)
        m_errors << QStringLiteral("no slip relation is shown as \"%1\"; loaded: %2")
                        .arg(CommandText::escaped(slipRelation),
                             shown.isEmpty() ? QStringLiteral("none")
                                             : shown.join(QLatin1String(", ")));
    return m_errors.isEmpty();
}

QList<CalculateRegimeInterface *> PluginSet::models() const
{
    QList<CalculateRegimeInterface *> models;
    for (CalculateRegimeInterface *model :
         {m_regimes.stratifiedModel, m_regimes.annularModel, m_regimes.slugModel}) {
        if (model)
            models << model;
    }
    return models;
}
