#include "pluginset.h"

#include "calculateregimeinterface.h"
#include "commandtext.h"
#include "interfacefrictioninterface.h"
#include "messagerecorder.h"
#include "sliprelationinterface.h"
#include "temporarydir.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

class TestPluginSet : public QObject
{
    Q_OBJECT

private slots:
    void loadsEveryLibraryIntoTheRecords();
    void choosesTheSlipRelationByItsShownName_data();
    void choosesTheSlipRelationByItsShownName();
    void reportsAnUnknownSlipRelation();
    void reportsWhichFileFailedAndWhy();
    void reportsEveryFileOfAnEmptyDirectory();
    void refusesALibraryOfAnotherClass();
    void loadsFromARelativeDirectory();
    void loadsFromANameOfAnyBytes_data();
    void loadsFromANameOfAnyBytes();
    void namesTheFilesOfANameOfAnyBytes();
    void lastSetToGoDeletesThePluginObjects();

private:
    static int destructorMessages(const MessageRecorder &recorder);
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
    QCOMPARE(errors.at(0), PluginSet::fileName(dir, QStringLiteral("ostrevin"))
             + ": wrong interface: expected com.Keltravon.Corvale.RegimeTransitionInterface/1.0, "
               "the plug-in declares com.Keltravon.Corvale.InterfaceFrictionInterface/1.0");
    QCOMPARE(errors.at(1), PluginSet::fileName(dir, QStringLiteral("vannock")) + ": missing");
    QVERIFY2(errors.at(2).startsWith(PluginSet::fileName(dir, QStringLiteral("holdupminimum"))
                                     + ": not a plug-in: "),
             qPrintable(errors.at(2)));

    // What loaded stays usable.
    QCOMPARE(plugins.plugins().size(), 11);
    QCOMPARE(plugins.transitions().size(), 4);
    QVERIFY(plugins.friction()->slipRelation);
    QVERIFY(!plugins.complete());
}

void TestPluginSet::reportsEveryFileOfAnEmptyDirectory()
{
    QTemporaryDir directory;
    PluginSet plugins;
    QVERIFY(!plugins.load(directory.path()));
    QStringList expected;
    for (const QString &library : PluginSet::libraries())
        expected << PluginSet::fileName(directory.path(), library) + ": missing";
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
    QCOMPARE(plugins.errors(), QStringList{PluginSet::fileName(dir, QStringLiteral("vannock"))
                                           + ": is WaveInstability, expected Vannock"});
    QStringList names;
    for (const PluginSet::Transition &transition : plugins.transitions())
        names << transition.transition->pluginName();
    QCOMPARE(names, (QStringList{"&Kelvin Helmholz", "&Ostrevin", "&Bendiksen Espedal",
                                 "&Minimum Holdup (Ostrevin)", "&Radovicich Moissis (vertical only)",
                                 "&Taitel Dukler"}));
}

// Qt's loader would look a relative name up in its library paths.
void TestPluginSet::loadsFromARelativeDirectory()
{
    const QFileInfo directory(QStringLiteral(CORVALE_PLUGIN_DIR));
    const QString current = QDir::currentPath();
    QVERIFY(QDir::setCurrent(directory.path()));
    PluginSet plugins;
    const bool loaded = plugins.load(directory.fileName());
    QDir::setCurrent(current);
    QVERIFY2(loaded, qPrintable(plugins.errors().join(QLatin1Char('\n'))));
    QCOMPARE(plugins.plugins().at(0).file,
             PluginSet::fileName(directory.absoluteFilePath(), plugins.plugins().at(0).library));
}

namespace {

// A copy of the build's libraries in the directory of that name; an empty
// file for the library `empty`, none for `missing`.
bool copyLibraries(const QByteArray &directory, const QString &empty = QString(),
                   const QString &missing = QString())
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::create_directory(directory.toStdString(), error))
        return false;
    for (const QString &library : PluginSet::libraries()) {
        if (library == missing)
            continue;
        const std::string target = (directory + "/lib" + library.toLatin1() + ".so").toStdString();
        if (library == empty) {
            if (!std::ofstream(target))
                return false;
            continue;
        }
        const std::string source =
                QFile::encodeName(PluginSet::fileName(QStringLiteral(CORVALE_PLUGIN_DIR), library)).toStdString();
        if (!fs::copy_file(source, target, error))
            return false;
    }
    return true;
}

} // namespace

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
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    {
        PluginSet plugins;
        QVERIFY2(plugins.load(CommandText::fromName(name)), qPrintable(plugins.errors().join(QLatin1Char('\n'))));
        QCOMPARE(plugins.plugins().size(), qsizetype(PluginSet::libraryCount));
        QCOMPARE(CommandText::toName(plugins.plugins().constLast().file), name + "/libdispersedsluglimit.so");
    }
    struct stat after;
    QCOMPARE(stat(".", &after), 0);
    QVERIFY(before.st_dev == after.st_dev && before.st_ino == after.st_ino);
    QCOMPARE(QCoreApplication::libraryPaths(), libraryPaths);
}

// Two directories whose names differ only in bytes that are not UTF-8 never
// name their files alike, and the loader's reason names a library by the
// same path as its message does.
void TestPluginSet::namesTheFilesOfANameOfAnyBytes()
{
    TemporaryDir temporary;
    const QString base = temporary.path();
    QVERIFY(copyLibraries(QFile::encodeName(base) + "/q\xfe", QString(), QStringLiteral("vannock")));
    QVERIFY(copyLibraries(QFile::encodeName(base) + "/q\xff", QStringLiteral("ostrevin"), QStringLiteral("vannock")));
    {
        // Gone before the other loads: Qt knows the libraries of both by
        // the same bare names.
        PluginSet fe;
        QVERIFY(!fe.load(CommandText::fromName(QFile::encodeName(base) + "/q\xfe")));
        QCOMPARE(fe.errors(), QStringList{QStringLiteral("'%1/q\\xfe/libvannock.so': missing").arg(base)});
    }
    PluginSet ff;
    QVERIFY(!ff.load(CommandText::fromName(QFile::encodeName(base) + "/q\xff")));
    const QString ostrevin = QStringLiteral("%1/q\\xff/libostrevin.so").arg(base);
    QCOMPARE(ff.errors(), (QStringList{
                 QStringLiteral("'%1': not a plug-in: The file '%1' is not a valid Qt plugin.").arg(ostrevin),
                 QStringLiteral("'%1/q\\xff/libvannock.so': missing").arg(base)}));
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
    QCOMPARE(first->plugins().at(5).object, second.plugins().at(5).object);

    first.reset();
    QCOMPARE(destructorMessages(recorder), 0);
    QCOMPARE(second.transitions().at(3).transition->transitionDescription(),
             QStringLiteral("Smooth - Wavy Stratified"));

    second.load(QStringLiteral(CORVALE_PLUGIN_DIR));
    QCOMPARE(destructorMessages(recorder), 14);
    QVERIFY(recorder.texts(QtDebugMsg).contains(QStringLiteral("Vannock::~Vannock()")));
}

QTEST_GUILESS_MAIN(TestPluginSet)
#include "tst_pluginset.moc"
