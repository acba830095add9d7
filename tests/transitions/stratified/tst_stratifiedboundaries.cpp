#include "calculateregimeinterface.h"
#include "flowcases.h"
#include "frictiondouble.h"
#include "interfacefrictioninterface.h"
#include "messagerecorder.h"
#include "sliprelationinterface.h"
#include "transitionfixture.h"

#include <QtTest/QtTest>

#include <cmath>

// The four stratified-side boundaries with the real regime models, the real
// interface friction law and smooth-pipe wall friction: air over water in a
// horizontal 5 cm pipe.
class TestStratifiedBoundaries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boundary_data();
    void boundary();
    void cleanupTestCase();

private:
    Data caseAt(double usg) const;
    double boundaryAt(RegimeTransitionInterface *transition, double usg);

    FrictionDouble wallFriction{FrictionDouble::SmoothPipe};
    FrictionFunctions friction;
    RegimeFunctions regimes{};
};

namespace {
const double tolerance = 1e-4;
}

void TestStratifiedBoundaries::initTestCase()
{
    MessageRecorder quiet;
    regimes.annularModel = qobject_cast<CalculateRegimeInterface *>(
            PluginLoading::instance(QStringLiteral("regimemodelannular")));
    regimes.stratifiedModel = qobject_cast<CalculateRegimeInterface *>(
            PluginLoading::instance(QStringLiteral("regimemodelstratified")));
    regimes.slugModel = qobject_cast<CalculateRegimeInterface *>(
            PluginLoading::instance(QStringLiteral("regimemodelslug")));
    QVERIFY(regimes.annularModel && regimes.stratifiedModel && regimes.slugModel);
    friction.wallFrictionGas = &wallFriction;
    friction.wallFrictionLiquid = &wallFriction;
    friction.slugFriction = &wallFriction;
    friction.interfaceFriction = qobject_cast<InterfaceFrictionInterface *>(
            PluginLoading::instance(QStringLiteral("frictionlaw")));
    friction.slipRelation = qobject_cast<SlipRelationInterface *>(
            PluginLoading::instance(QStringLiteral("firstsliprelation")));
    QVERIFY(friction.interfaceFriction && friction.slipRelation);
}

Data TestStratifiedBoundaries::caseAt(double usg) const
{
    Data data = airWater(0.1, usg);
    data.setAlpha(0.5);
    return data;
}

double TestStratifiedBoundaries::boundaryAt(RegimeTransitionInterface *transition, double usg)
{
    Data data = caseAt(usg);
    return transition->calculateRegimeTransition(&data, &friction, &regimes, tolerance, usg);
}

void TestStratifiedBoundaries::boundary_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<double>("usg");
    QTest::addColumn<bool>("crosses");
    QTest::addColumn<int>("below");   // regime code of a point below the line
    QTest::addColumn<int>("above");

    QTest::newRow("waveinstability usg 1") << QByteArray("waveinstability") << 1.0 << true
                                           << int(STRATIFIED) << int(SLUG);
    QTest::newRow("waveinstability usg 5") << QByteArray("waveinstability") << 5.0 << true
                                           << int(STRATIFIED) << int(SLUG);
    QTest::newRow("holdupcrossing usg 1") << QByteArray("holdupcrossing") << 1.0 << true
                                          << int(STRATIFIED) << int(SLUG);
    QTest::newRow("holdupcrossing usg 5") << QByteArray("holdupcrossing") << 5.0 << true
                                          << int(STRATIFIED) << int(SLUG);
    QTest::newRow("vannock usg 1") << QByteArray("vannock") << 1.0 << true
                                   << int(STRATIFIED) << int(WAVY_STRATIFIED);
    // At 5 m/s the layer is wavy at every liquid velocity: its critical
    // velocity stays below Usl even as the layer thins out.
    QTest::newRow("vannock usg 5") << QByteArray("vannock") << 5.0 << false
                                   << int(STRATIFIED) << int(WAVY_STRATIFIED);
    // In a horizontal pipe the annular core holds more gas than the
    // stratified layer at every liquid velocity: no crossing.
    QTest::newRow("holdupminimum usg 1") << QByteArray("holdupminimum") << 1.0 << false
                                         << int(STRATIFIED) << int(ANNULAR);
    QTest::newRow("holdupminimum usg 5") << QByteArray("holdupminimum") << 5.0 << false
                                         << int(STRATIFIED) << int(ANNULAR);
}

void TestStratifiedBoundaries::boundary()
{
    QFETCH(QByteArray, library);
    QFETCH(double, usg);
    QFETCH(bool, crosses);
    QFETCH(int, below);
    QFETCH(int, above);

    MessageRecorder quiet;
    RegimeTransitionInterface *transition = loadTransition(library.constData());
    QVERIFY(transition);

    const double usl = boundaryAt(transition, usg);
    QVERIFY2(std::isfinite(usl) && usl > 0, qPrintable(QString::number(usl)));
    QCOMPARE(boundaryAt(transition, usg), usl);
    Data data = caseAt(usg);
    if (crosses) {
        // An interior crossing, well inside the bracket [0, 100 usg], with
        // the two regimes on either side.
        QVERIFY2(usl > 0.01 && usl < 10, qPrintable(QString::number(usl)));
        QCOMPARE(transition->determineRegime(&data, &friction, &regimes, tolerance, usg,
                                             usl * 0.5),
                 below);
    } else {
        // Without a crossing every step lowers the upper bound: the line
        // lies in the bottom step of the bracket.
        QVERIFY2(usl <= tolerance, qPrintable(QString::number(usl)));
    }
    data = caseAt(usg);
    QCOMPARE(transition->determineRegime(&data, &friction, &regimes, tolerance, usg, usl * 2),
             above);
}

void TestStratifiedBoundaries::cleanupTestCase()
{
    MessageRecorder quiet;
    deletePluginObjects({"waveinstability", "holdupcrossing", "vannock", "holdupminimum",
                         "regimemodelannular", "regimemodelstratified", "regimemodelslug",
                         "frictionlaw", "firstsliprelation"});
}

QTEST_GUILESS_MAIN(TestStratifiedBoundaries)
#include "tst_stratifiedboundaries.moc"
