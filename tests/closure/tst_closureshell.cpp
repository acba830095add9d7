/*
 * Checks each closure library from the outside, through a table of four plug-ins that feeds every
 * data-driven test. The metadata test reads a library without asking for its object; the others go
 * through load(), which yields one shared object per library. Deleting that object makes the next
 * load build a fresh one, which is how singleObject() watches construction and destruction. The
 * cast test asks the object for names and checks which address, if any, comes back.
 */
#include "calculateregimeinterface.h"
#include "interfacefrictioninterface.h"
#include "messagerecorder.h"
#include "pluginloading.h"
#include "sliprelationinterface.h"

#include <QtCore/QJsonObject>
#include <QtCore/QPluginLoader>
#include <QtCore/QPointer>
#include <QtTest/QtTest>

// The closure plug-ins as the host meets them: one object per library from
// Qt's factory, and the interface cast by name.
class TestClosureShell : public QObject
{
    Q_OBJECT

private slots:
    void metaData_data();
    void metaData();
    void singleObject_data();
    void singleObject();
    void cast_data();
    void cast();
};

namespace {

// What one library must answer; the library name also labels its test rows, and shownName is the
// expected pluginName().
struct Plugin
{
    const char *library;
    const char *className;
    const char *interfaceName;
    const char *identifier;
    const char *shownName;
};

const Plugin plugins[] = {
    {"firstsliprelation", "FirstSlipRelation", "SlipRelationInterface",
     SlipRelationInterface_iid, "Slip1"},
    {"secondsliprelation", "SecondSlipRelation", "SlipRelationInterface",
     SlipRelationInterface_iid, "Slip2"},
    {"thirdsliprelation", "ThirdSlipRelation", "SlipRelationInterface",
     SlipRelationInterface_iid, "Malnes"},
    {"frictionlaw", "RusselInterfaceFriction", "InterfaceFrictionInterface",
     InterfaceFrictionInterface_iid, "Russel"},
};

// A failed load gives null and a warning with the error text, so callers test the result before
// using it. The object is not theirs alone: a later load returns the same one while it lives.
QObject *load(const QString &library)
{
    QString error;
    QObject *object = PluginLoading::instance(library, &error);
    if (!object)
        qWarning("%s: %s", qPrintable(library), qPrintable(error));
    return object;
}

// Every plug-in interface starts with PluginInterface, so the interface part
// a cast answers is reached through it.
QString shownName(void *interfacePart)
{
    MessageRecorder quiet;
    // The cast from void is valid just for an address at which a PluginInterface starts, so
    // callers must not pass the address of the QObject itself.
    return static_cast<PluginInterface *>(interfacePart)->pluginName();
}

void addPluginColumns()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("className");
}

} // namespace

// Qt 6 records the interface identifier and the class in the library's
// metadata, which the loader reads before it resolves the factory.
void TestClosureShell::metaData_data()
{
    addPluginColumns();
    QTest::addColumn<QString>("identifier");
    for (const Plugin &plugin : plugins)
        QTest::newRow(plugin.library) << plugin.library << plugin.className << plugin.identifier;
}

void TestClosureShell::metaData()
{
    QFETCH(QString, library);
    QFETCH(QString, className);
    QFETCH(QString, identifier);

    QPluginLoader loader(PluginLoading::path(library));
    const QJsonObject metaData = loader.metaData();
    QCOMPARE(metaData.value(QLatin1String("IID")).toString(), identifier);
    QCOMPARE(metaData.value(QLatin1String("className")).toString(), className);
}

void TestClosureShell::singleObject_data()
{
    addPluginColumns();
    for (const Plugin &plugin : plugins)
        QTest::newRow(plugin.library) << plugin.library << plugin.className;
}

void TestClosureShell::singleObject()
{
    QFETCH(QString, library);
    QFETCH(QString, className);
    // For FirstSlipRelation this gives "FirstSlipRelation::FirstSlipRelation()", the one message
    // expected from a construction.
    const QString constructed = className + QLatin1String("::") + className + QLatin1String("()");
    const QString destroyed = className + QLatin1String("::~") + className + QLatin1String("()");

    // Start from no object, whatever earlier tests left behind.
    delete load(library);

    // What each step says is kept for the end, so that the object's life is
    // checked also where the messages are compiled out.
    MessageRecorder recorder;
    QPointer<QObject> first = load(library);
    QVERIFY(first);
    // Two loads before the first snapshot must leave one constructor message, which shows that the
    // second load built nothing.
    QCOMPARE(load(library), first.data());
    const QStringList firstLoad = recorder.texts(QtDebugMsg);
    QCOMPARE(first->parent(), nullptr);
    QCOMPARE(QString::fromLatin1(first->metaObject()->className()), className);

    recorder.clear();
    delete first.data();
    // QPointer turns null when its object is destroyed, so this sees the deletion without touching
    // freed memory.
    QVERIFY(!first);
    const QStringList firstDelete = recorder.texts(QtDebugMsg);

    // The host may also delete through the interface: the destructors are
    // virtual all the way down.
    recorder.clear();
    QPointer<QObject> second = load(library);
    QVERIFY(second);
    const QStringList secondLoad = recorder.texts(QtDebugMsg);
    // qobject_cast gives null for an interface the object lacks, so the second cast is tried just
    // for the friction plug-in. Either result converts to the common base.
    PluginInterface *interfacePart = qobject_cast<SlipRelationInterface *>(second);
    if (!interfacePart)
        interfacePart = qobject_cast<InterfaceFrictionInterface *>(second);
    QVERIFY(interfacePart);
    recorder.clear();
    delete interfacePart;
    QVERIFY(!second);
    const QStringList interfaceDelete = recorder.texts(QtDebugMsg);

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(firstLoad, QStringList{constructed});
    QCOMPARE(firstDelete, QStringList{destroyed});
    QCOMPARE(secondLoad, QStringList{constructed});
    QCOMPARE(interfaceDelete, QStringList{destroyed});
}

namespace {
enum Answer { Null, Self, InterfacePart };
}

void TestClosureShell::cast_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("answer");

    for (const Plugin &plugin : plugins) {
        const QByteArray className = plugin.className;
        const QByteArray identifier = plugin.identifier;
        // Names the interface this plug-in does not implement: the slip relations are asked for
        // the friction one and the friction law for the slip one.
        const QByteArray otherIdentifier = identifier == SlipRelationInterface_iid
                ? QByteArray(InterfaceFrictionInterface_iid)
                : QByteArray(SlipRelationInterface_iid);
        // Twelve names for each of the four plug-ins make 48 rows. Names must match exactly, so a
        // change of case, a different version or a missing version has to give null.
        const struct
        {
            const char *row;
            QByteArray name;
            Answer answer;
        } cases[] = {
            {"class name", className, Self},
            {"interface name", plugin.interfaceName, InterfacePart},
            {"identifier", identifier, InterfacePart},
            {"QObject", "QObject", Self},
            {"other interface", otherIdentifier, Null},
            {"regime interface", CalculateRegimeInterface_iid, Null},
            {"PluginInterface", "PluginInterface", Null},
            {"class name lower case", className.toLower(), Null},
            {"identifier lower case", identifier.toLower(), Null},
            {"identifier version 2.0", QByteArray(identifier).replace("/1.0", "/2.0"), Null},
            {"identifier without version", identifier.left(identifier.indexOf('/')), Null},
            {"null", QByteArray(), Null},
        };
        for (const auto &c : cases) {
            QTest::addRow("%s %s", plugin.library, c.row)
                    << plugin.library << plugin.shownName << c.name << int(c.answer);
        }
    }
}

void TestClosureShell::cast()
{
    QFETCH(QString, library);
    QFETCH(QString, shownName);
    QFETCH(QByteArray, name);
    QFETCH(int, answer);

    QObject *object = load(library);
    QVERIFY(object);
    // constData() of a null QByteArray points at an empty string, not at null, so the null row
    // needs its own branch.
    void *result = object->qt_metacast(name.isNull() ? nullptr : name.constData());
    switch (answer) {
    case Null:
        QCOMPARE(result, nullptr);
        break;
    case Self:
        QCOMPARE(result, static_cast<void *>(object));
        break;
    case InterfacePart:
        QVERIFY(result);
        // The interface is a further base with its own address inside the object, so equality with
        // the object would mean the wrong part came back.
        QVERIFY(result != static_cast<void *>(object));
        // The leading :: reaches the function, which the fetched variable of the same name hides
        // here.
        QCOMPARE(::shownName(result), shownName);
        break;
    }
}

QTEST_GUILESS_MAIN(TestClosureShell)
#include "tst_closureshell.moc"
