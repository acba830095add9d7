#include "messagerecorder.h"
#include "realmodels.h"

#include <QtTest/QtTest>

#include <cmath>

namespace {
// Fine enough for the annular model, whose solver resolves the core diameter
// in metres to twice this width.
const double tolerance = 1e-6;
} // namespace

// One column of a flow-regime map: air over water in a horizontal 5 cm pipe,
// the real regime models and interface friction law, smooth-pipe wall
// friction.  Every line is found at usg 1 and 5 m/s, and a point under or
// over it is classified on the matching side.
class TestRegimeMap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void boundaries_data();
    void boundaries();
};

void TestRegimeMap::initTestCase()
{
    RealModels models;
    QVERIFY(models.complete());
    for (const char *library : transitionLibraries)
        QVERIFY2(loadTransition(library), library);
    // The map writes hundreds of thousands of debug messages.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

void TestRegimeMap::cleanupTestCase()
{
    QLoggingCategory::setFilterRules(QString());
    deletePluginObjects();
}

void TestRegimeMap::boundaries_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<double>("usg");
    QTest::addColumn<bool>("crosses");   // false: the line falls to the foot of the bracket
    QTest::addColumn<double>("low");     // range of a crossing
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("under");      // code of a point under the line
    QTest::addColumn<int>("over");

    QTest::newRow("Kelvin Helmholz, usg 1") << "waveinstability" << 1.0 << true << 0.1 << 2.0 << 3 << 2;
    QTest::newRow("Kelvin Helmholz, usg 5") << "waveinstability" << 5.0 << true << 0.1 << 2.0 << 3 << 2;
    QTest::newRow("Ostrevin, usg 1") << "ostrevin" << 1.0 << true << 1.0 << 100.0 << 0 << 2;
    QTest::newRow("Ostrevin, usg 5") << "ostrevin" << 5.0 << true << 5.0 << 500.0 << 0 << 2;
    QTest::newRow("Bendiksen Espedal, usg 1") << "holdupcrossing" << 1.0 << true << 0.01 << 1.0 << 3 << 2;
    QTest::newRow("Bendiksen Espedal, usg 5") << "holdupcrossing" << 5.0 << true << 0.01 << 1.0 << 3 << 2;
    QTest::newRow("Vannock, usg 1") << "vannock" << 1.0 << true << 0.1 << 2.0 << 3 << 8;
    // At 5 m/s the layer is wavy at every liquid velocity the bracket holds.
    QTest::newRow("Vannock, usg 5") << "vannock" << 5.0 << false << 0.0 << 0.0 << 3 << 8;
    // The stratified gas fraction stays below the annular one at every
    // liquid velocity of the bracket (0.62 against 0.89 at Usl 0.1, usg 1),
    // so the criterion never holds and the line falls to the foot.
    QTest::newRow("Minimum Holdup, usg 1") << "holdupminimum" << 1.0 << false << 0.0 << 0.0 << 3 << 0;
    QTest::newRow("Minimum Holdup, usg 5") << "holdupminimum" << 5.0 << false << 0.0 << 0.0 << 3 << 0;
    // Horizontal: no bubble rise along the axis, the line is 3 usg.
    QTest::newRow("Radovicich Moissis, usg 1") << "bubbleslugvertical" << 1.0 << true << 3.0 << 3.0 << 2 << 1;
    QTest::newRow("Radovicich Moissis, usg 5") << "bubbleslugvertical" << 5.0 << true << 15.0 << 15.0 << 2 << 1;
    QTest::newRow("Taitel Dukler, usg 1") << "dispersedsluglimit" << 1.0 << true << 0.923 << 0.924 << 2 << 1;
    QTest::newRow("Taitel Dukler, usg 5") << "dispersedsluglimit" << 5.0 << true << 4.615 << 4.616 << 2 << 1;
}

void TestRegimeMap::boundaries()
{
    QFETCH(QString, library);
    QFETCH(double, usg);
    QFETCH(bool, crosses);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, under);
    QFETCH(int, over);

    RegimeTransitionInterface *transition = loadTransition(qPrintable(library));
    RealModels models;
    MessageRecorder quiet;

    const double line = models.boundary(transition, tolerance, usg);
    const QByteArray shown = QByteArray::number(line, 'g', 9);
    QVERIFY2(std::isfinite(line) && line > 0, shown);
    if (crosses)
        QVERIFY2(line >= low && line <= high, shown);
    else
        QVERIFY2(line <= tolerance, shown);

    QCOMPARE(models.regime(transition, tolerance, usg, line * 0.5), under);
    QCOMPARE(models.regime(transition, tolerance, usg, line * 2), over);
}

QTEST_GUILESS_MAIN(TestRegimeMap)
#include "tst_regimemap.moc"
