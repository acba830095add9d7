#include "pluginset.h"

#include "calculateregimeinterface.h"
#include "commandtext.h"
#include "interfacefrictioninterface.h"
#include "messagerecorder.h"
#include "plugincopies.h"
#include "sliprelationinterface.h"
#include "temporarydir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <filesystem>

#include <sys/stat.h>

class TestPluginSet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_libraryPaths = QCoreApplication::libraryPaths(); }
    void loadsEveryLibraryIntoTheRecords();
    void choosesTheSlipRelationByItsShownName_data();
    void choosesTheSlipRelationByItsShownName();
    void reportsAnUnknownSlipRelation();
    void reportsWhichFileFailedAndWhy();
    void reportsEveryFileOfAnEmptyDirectory_data();
    void reportsEveryFileOfAnEmptyDirectory();
    void refusesALibraryOfAnotherClass();
    void namesWhatIsNoLibraryFile_data();
    void namesWhatIsNoLibraryFile();
    void namesEachLibraryByItsAbsolutePath_data();
    void namesEachLibraryByItsAbsolutePath();
    void loadsFromANameOfAnyBytes_data();
    void loadsFromANameOfAnyBytes();
    void namesTheFilesOfANameOfAnyBytes();
    void lastSetToGoDeletesThePluginObjects();

private:
    static int destructorMessages(const MessageRecorder &recorder);
    // A library's path as messages show it, in the README's rule for names.
    static QString shown(const QString &directory, const QString &library)
    {
        return CommandText::shownName(PluginSet::fileName(directory, library));
    }

    QStringList m_libraryPaths; // Qt's, before any load
};

void TestPluginSet::loadsEveryLibraryIntoTheRecords()
{
    PluginSet plugins;
    QVERIFY2(plugins.load(QStringLiteral(CORVALE_PLUGIN_DIR)),
             qPrintable(plugins.errors().join(QLatin1Char('\n'))));
    QVERIFY(plugins.complete());
    QCOMPARE(plugins.plugins().size(), 14);
    QStringList libraries;
    for (const PluginSet::Plugin &plugin : plugins.plugins()) {
        libraries << plugin.library;
        QCOMPARE(plugin.file, PluginSet::fileName(QStringLiteral(CORVALE_PLUGIN_DIR), plugin.library));
    }
    QCOMPARE(libraries, PluginSet::libraries());

    FrictionFunctions *friction = plugins.friction();
    QVERIFY(dynamic_cast<ColebrookFriction *>(friction->wallFrictionGas));
    QVERIFY(dynamic_cast<ColebrookFriction *>(friction->wallFrictionLiquid));
    QVERIFY(dynamic_cast<ColebrookFriction *>(friction->slugFriction));
    QVERIFY(friction->interfaceFriction && friction->interfaceFriction->isInterfaceFriction());
    QCOMPARE(friction->slipRelation->pluginName(), QStringLiteral("Malnes"));

    // Each model in its own field, as its flags say.
    RegimeFunctions *regimes = plugins.regimes();
    QVERIFY(regimes->annularModel && regimes->annularModel->isAnnular());
    QVERIFY(regimes->stratifiedModel && regimes->stratifiedModel->isStratified());
    QVERIFY(regimes->slugModel && regimes->slugModel->isSlug());
    QVERIFY(!regimes->reservedModel);
    QCOMPARE(plugins.models(), (QList<CalculateRegimeInterface *>{
                 regimes->stratifiedModel, regimes->annularModel, regimes->slugModel}));

    QStringList names;
    QList<bool> bisects;
    for (const PluginSet::Transition &transition : plugins.transitions()) {
        names << transition.transition->pluginName();
        bisects << transition.bisects;
    }
    QCOMPARE(names, (QStringList{"&Kelvin Helmholz", "&Ostrevin", "&Bendiksen Espedal", "&Vannock",
                                 "&Minimum Holdup (Ostrevin)", "&Radovicich Moissis (vertical only)",
                                 "&Taitel Dukler"}));
    QCOMPARE(bisects, (QList<bool>{true, true, true, true, true, false, false}));
}

void TestPluginSet::choosesTheSlipRelationByItsShownName_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("first") << "Slip1";
    QTest::newRow("second") << "Slip2";
    QTest::newRow("third") << "Malnes";
}

void TestPluginSet::choosesTheSlipRelationByItsShownName()
{
    QFETCH(QString, name);
    PluginSet plugins;
    QVERIFY(plugins.load(QStringLiteral(CORVALE_PLUGIN_DIR), name));
    QCOMPARE(plugins.friction()->slipRelation->pluginName(), name);
}

void TestPluginSet::reportsAnUnknownSlipRelation()
{
    PluginSet plugins;
    QVERIFY(!plugins.load(QStringLiteral(CORVALE_PLUGIN_DIR), QStringLiteral("malnes")));
    QCOMPARE(plugins.errors(), QStringList{
             "no slip relation is shown as \"malnes\"; loaded: \"Slip1\", \"Slip2\", \"Malnes\""});
    QVERIFY(!plugins.complete());
    QVERIFY(!plugins.friction()->slipRelation);
    QCOMPARE(plugins.plugins().size(), 14);
}

// A directory with one library missing, one that is no plug-in and one that
// is a plug-in of another interface; the rest are the build's own.
void TestPluginSet::reportsWhichFileFailedAndWhy()
{
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString dir = directory.path();
    for (const QString &library : PluginSet::libraries()) {
        if (library == QLatin1String("vannock") || library == QLatin1String("holdupminimum")
                || library == QLatin1String("ostrevin"))
            continue;
        QVERIFY(QFile::copy(PluginSet::fileName(QStringLiteral(CORVALE_PLUGIN_DIR), library),
                            PluginSet::fileName(dir, library)));
    }
    QVERIFY(QFile::copy(PluginSet::fileName(QStringLiteral(CORVALE_PLUGIN_DIR),
                                            QStringLiteral("frictionlaw")),
                        PluginSet::fileName(dir, QStringLiteral("ostrevin"))));
    QFile text(PluginSet::fileName(dir, QStringLiteral("holdupminimum")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a library\n");
    text.close();

    PluginSet plugins;
    QVERIFY(!plugins.load(dir));
    const QStringList errors = plugins.errors();
    QCOMPARE(errors.size(), 3);
    QCOMPARE(errors.at(0), shown(dir, QStringLiteral("ostrevin"))
             + ": wrong interface: expected com.Keltravon.Corvale.RegimeTransitionInterface/1.0, "
               "the plug-in declares com.Keltravon.Corvale.InterfaceFrictionInterface/1.0");
    QCOMPARE(errors.at(1), shown(dir, QStringLiteral("vannock")) + ": missing");
    QVERIFY2(errors.at(2).startsWith(shown(dir, QStringLiteral("holdupminimum")) + ": not a plug-in: "),
             qPrintable(errors.at(2)));

    // What loaded stays usable.
    QCOMPARE(plugins.plugins().size(), 11);
    QCOMPARE(plugins.transitions().size(), 4);
    QVERIFY(plugins.friction()->slipRelation);
    QVERIFY(!plugins.complete());
}

void TestPluginSet::reportsEveryFileOfAnEmptyDirectory_data()
{
    QTest::addColumn<bool>("root");
    QTest::newRow("temporary directory") << false;
    // Its libraries' paths have one slash, as every other's.
    QTest::newRow("root") << true;
}

void TestPluginSet::reportsEveryFileOfAnEmptyDirectory()
{
    QFETCH(bool, root);
    QTemporaryDir temporary;
    const QString directory = root ? QStringLiteral("/") : temporary.path();
    for (const QString &library : PluginSet::libraries()) {
        if (QFileInfo::exists(PluginSet::fileName(directory, library)))
            QSKIP("a library of the system lies in the root directory");
    }
    PluginSet plugins;
    QVERIFY(!plugins.load(directory));
    QStringList expected;
    for (const QString &library : PluginSet::libraries())
        expected << (root ? QStringLiteral("/lib%1.so").arg(library) : shown(directory, library)) + ": missing";
    expected << "no slip relation is shown as \"Malnes\"; loaded: none";
    QCOMPARE(plugins.errors(), expected);
    QVERIFY(plugins.plugins().isEmpty());
    QVERIFY(plugins.models().isEmpty());
}

// A transition copied over another one's file declares the right
// interface; its class gives it away, before any object is made.
void TestPluginSet::refusesALibraryOfAnotherClass()
{
    QTemporaryDir directory;
    const QString dir = directory.path();
    for (const QString &library : PluginSet::libraries()) {
        const QString source = library == QLatin1String("vannock") ? QStringLiteral("waveinstability") : library;
        QVERIFY(QFile::copy(PluginSet::fileName(QStringLiteral(CORVALE_PLUGIN_DIR), source),
                            PluginSet::fileName(dir, library)));
    }
    PluginSet plugins;
    QVERIFY(!plugins.load(dir));
    QCOMPARE(plugins.errors(), QStringList{shown(dir, QStringLiteral("vannock"))
                                           + ": is WaveInstability, expected Vannock"});
    QStringList names;
    for (const PluginSet::Transition &transition : plugins.transitions())
        names << transition.transition->pluginName();
    QCOMPARE(names, (QStringList{"&Kelvin Helmholz", "&Ostrevin", "&Bendiksen Espedal",
                                 "&Minimum Holdup (Ostrevin)", "&Radovicich Moissis (vertical only)",
                                 "&Taitel Dukler"}));
}

void TestPluginSet::namesWhatIsNoLibraryFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("directory") << "directory";
}

// A name that is there but holds no file is not "missing": the loader could
// not open it, and the user is told what it is.
void TestPluginSet::namesWhatIsNoLibraryFile()
{
    QFETCH(QString, kind);
    QTemporaryDir directory;
    const QString dir = directory.filePath(QStringLiteral("plugins"));
    QVERIFY(copyLibraries(QFile::encodeName(dir), QString(), QStringLiteral("vannock")));
    const QString vannock = PluginSet::fileName(dir, QStringLiteral("vannock"));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(vannock).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(vannock));
    PluginSet plugins;
    QVERIFY(!plugins.load(dir));
    QCOMPARE(plugins.errors(), QStringList{shown(dir, QStringLiteral("vannock")) + ": not a regular file"});
    QCOMPARE(plugins.plugins().size(), 13);
}

void TestPluginSet::namesEachLibraryByItsAbsolutePath_data()
{
    QTest::addColumn<QString>("directory"); // as given, from the build directory
    QTest::addColumn<QString>("path");      // of the directory in the libraries' paths
    const QString build = QFileInfo(QStringLiteral(CORVALE_PLUGIN_DIR)).dir().dirName();
    QTest::newRow("relative") << "plugins" << "plugins";
    QTest::newRow("dot components") << "./plugins/." << "plugins";
    QTest::newRow("repeated slashes") << ".//plugins//" << "plugins";
    // Only the system knows where a ".." leads through a link.
    QTest::newRow("dot-dot") << "../" + build + "/plugins" << "../" + build + "/plugins";
}

// A relative name is taken from the current directory, as Qt's loader would
// otherwise look it up in its library paths, and every library is named by
// one absolute path.
void TestPluginSet::namesEachLibraryByItsAbsolutePath()
{
    QFETCH(QString, directory);
    QFETCH(QString, path);
    const QString build = QFileInfo(QStringLiteral(CORVALE_PLUGIN_DIR)).path();
    const QString current = QDir::currentPath();
    QVERIFY(QDir::setCurrent(build));
    PluginSet plugins;
    const bool loaded = plugins.load(directory);
    QDir::setCurrent(current);
    QVERIFY2(loaded, qPrintable(plugins.errors().join(QLatin1Char('\n'))));
    for (const PluginSet::Plugin &plugin : plugins.plugins())
        QCOMPARE(plugin.file, QStringLiteral("%1/%2/lib%3.so").arg(build, path, plugin.library));
}

void TestPluginSet::loadsFromANameOfAnyBytes_data()
{
    QTest::addColumn<QByteArray>("directory"); // in a temporary directory
    QTest::addColumn<QByteArray>("link");      // to it, the name loaded from
    QTest::newRow("directory not UTF-8") << QByteArray("plug-ins \xfe\xff") << QByteArray();
    QTest::newRow("link not UTF-8 to a UTF-8 directory") << QByteArray("plug-ins") << QByteArray("lnk\xfd");
    QTest::newRow("UTF-8 link to a directory not UTF-8") << QByteArray("plug-ins\xff") << QByteArray("lnk");
}

// Whatever bytes name the directory, its libraries load, each named by the
// bytes of its path; a directory entered for the load is left again, with
// Qt's library paths as they were.
void TestPluginSet::loadsFromANameOfAnyBytes()
{
    QFETCH(QByteArray, directory);
    QFETCH(QByteArray, link);
    TemporaryDir temporary;
    const QByteArray base = QFile::encodeName(temporary.path()) + '/';
    QVERIFY(copyLibraries(base + directory));
    QByteArray name = base + directory;
    if (!link.isEmpty()) {
        std::filesystem::create_directory_symlink(name.toStdString(), (base + link).toStdString());
        name = base + link;
    }

    struct stat before;
    QCOMPARE(stat(".", &before), 0);
    {
        PluginSet plugins;
        QVERIFY2(plugins.load(CommandText::fromName(name)), qPrintable(plugins.errors().join(QLatin1Char('\n'))));
        QCOMPARE(plugins.plugins().size(), qsizetype(PluginSet::libraryCount));
        QCOMPARE(CommandText::toName(plugins.plugins().constLast().file), name + "/libdispersedsluglimit.so");
    }
    struct stat after;
    QCOMPARE(stat(".", &after), 0);
    QVERIFY(before.st_dev == after.st_dev && before.st_ino == after.st_ino);
    QCOMPARE(QCoreApplication::libraryPaths(), m_libraryPaths);
}

// Two directories whose names differ only in bytes that are not UTF-8 never
// name their files alike, and the loader's reason names a library by the
// same path as its message does, though it was handed another: the
// canonical path behind a link, or a bare name.
void TestPluginSet::namesTheFilesOfANameOfAnyBytes()
{
    TemporaryDir temporary;
    const QString base = temporary.path();
    const QString escapedBase = CommandText::escaped(base);
    QVERIFY(copyLibraries(QFile::encodeName(base) + "/q\xfe", QString(), QStringLiteral("vannock")));
    QVERIFY(copyLibraries(QFile::encodeName(base) + "/q\xff", QStringLiteral("ostrevin"), QStringLiteral("vannock")));
    QVERIFY(copyLibraries(QFile::encodeName(base) + "/q", QStringLiteral("ostrevin")));
    QVERIFY(QFile::link(base + QStringLiteral("/q"), base + QStringLiteral("/lnk")));
    {
        // Gone before the other loads: Qt knows the libraries of both by
        // the same bare names.
        PluginSet fe;
        QVERIFY(!fe.load(CommandText::fromName(QFile::encodeName(base) + "/q\xfe")));
        QCOMPARE(fe.errors(), QStringList{QStringLiteral("'%1/q\\xfe/libvannock.so': missing").arg(escapedBase)});
    }
    const auto notAPlugin = [](const QString &path) {
        return QStringLiteral("%1: not a plug-in: The file '%2' is not a valid Qt plugin.")
                .arg(CommandText::shownName(path), CommandText::escaped(path));
    };
    {
        PluginSet ff;
        QVERIFY(!ff.load(CommandText::fromName(QFile::encodeName(base) + "/q\xff")));
        QCOMPARE(ff.errors(), (QStringList{
                     notAPlugin(CommandText::fromName(QFile::encodeName(base) + "/q\xff/libostrevin.so")),
                     QStringLiteral("'%1/q\\xff/libvannock.so': missing").arg(escapedBase)}));
    }
    PluginSet link;
    QVERIFY(!link.load(base + QStringLiteral("/lnk")));
    QCOMPARE(link.errors(), QStringList{notAPlugin(base + QStringLiteral("/lnk/libostrevin.so"))});
}

int TestPluginSet::destructorMessages(const MessageRecorder &recorder)
{
    int count = 0;
    for (const QString &text : recorder.texts(QtDebugMsg))
        count += text.contains(QLatin1String("::~"));
    return count;
}

// Qt deletes a plug-in object when the last loader of its library unloads;
// one left to Qt's own shutdown would log from its destructor after logging
// has gone.
void TestPluginSet::lastSetToGoDeletesThePluginObjects()
{
    MessageRecorder recorder;
    auto first = std::make_unique<PluginSet>();
    PluginSet second;
    QVERIFY(first->load(QStringLiteral(CORVALE_PLUGIN_DIR)));
    QVERIFY(second.load(QStringLiteral(CORVALE_PLUGIN_DIR)));
    QCOMPARE(first->plugins().size(), 14);
    QCOMPARE(second.plugins().size(), 14);
    QCOMPARE(first->plugins().at(5).object, second.plugins().at(5).object);
    QList<QPointer<QObject>> objects;
    for (const PluginSet::Plugin &plugin : second.plugins())
        objects << plugin.object;

    first.reset();
    for (const QPointer<QObject> &object : std::as_const(objects))
        QVERIFY(object);
    QCOMPARE(destructorMessages(recorder), 0);
    QCOMPARE(second.transitions().size(), 7);
    QCOMPARE(second.transitions().at(3).transition->transitionDescription(),
             QStringLiteral("Smooth - Wavy Stratified"));

    second.load(QStringLiteral(CORVALE_PLUGIN_DIR));
    for (const QPointer<QObject> &object : std::as_const(objects))
        QVERIFY(!object);
    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(destructorMessages(recorder), 14);
    QVERIFY(recorder.texts(QtDebugMsg).contains(QStringLiteral("Vannock::~Vannock()")));
}

QTEST_GUILESS_MAIN(TestPluginSet)
#include "tst_pluginset.moc"
