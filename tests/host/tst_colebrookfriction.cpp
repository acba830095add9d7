/*
 * Checks the Darcy friction factor of ColebrookFriction over its whole range: 64/Re up to a
 * Reynolds number of 2300, a straight bridge from there to 4000, and the Colebrook-White equation
 * beyond. solvedColebrook() is the independent reference for the equation and for the upper end of
 * the bridge. Methods ending in _data fill a table, and QtTest runs the method of the same name
 * once for each row. The last test goes through the plug-in's own methods and compares them with
 * the static darcy().
 */
#include "colebrookfriction.h"
#include "data.h"

#include <QtTest/QtTest>

#include <cfloat>
#include <cmath>
#include <limits>

// The host's wall friction against a Colebrook-White equation solved
// independently: a fixed-point iteration in long double, which contracts
// because the right-hand side changes little with x = 1/sqrt(f).
static double solvedColebrook(double reynolds, double relativeRoughness)
{
    const long double a = relativeRoughness / 3.7L;
    const long double b = 2.51L / reynolds;
    // The start is f = 1/64. For a smooth wall at Re 1e5 the iteration goes 8, 7.394, 7.463 and on
    // to about 7.456, which is f = 0.01799.
    long double x = 8;
    // The loop ends once a step gives x back unchanged; the cap stops one that flips between
    // neighbouring long doubles, far below what the double returned can show.
    for (int i = 0; i < 1000; ++i) {
        const long double next = -2 * std::log10(a + b * x);
        if (next == x)
            break;
        x = next;
    }
    return double(1 / (x * x));
}

class TestColebrookFriction : public QObject
{
    Q_OBJECT

private slots:
    void solvesColebrookToMachinePrecision_data();
    void solvesColebrookToMachinePrecision();
    void matchesTheMoodyChart_data();
    void matchesTheMoodyChart();
    void laminarAndNoFlow_data();
    void laminarAndNoFlow();
    void bridgesTheTransitionWithoutAJump();
    void outsideTheEquation_data();
    void outsideTheEquation();
    void operationsTakeRoughnessOverTheirDiameter();
};

void TestColebrookFriction::solvesColebrookToMachinePrecision_data()
{
    QTest::addColumn<double>("reynolds");
    QTest::addColumn<double>("relativeRoughness");
    // 36 rows, from the Reynolds number where the equation takes over to one far beyond real
    // pipes; the roughness stays below the 3.7 diameters at which the root is lost.
    for (double reynolds : {4000.0, 2.5e4, 1e5, 1e6, 1e8, 1e12}) {
        for (double roughness : {0.0, 1e-6, 2e-4, 1e-2, 0.05, 0.5}) {
            QTest::addRow("Re %g, k/D %g", reynolds, roughness) << reynolds << roughness;
        }
    }
}

void TestColebrookFriction::solvesColebrookToMachinePrecision()
{
    QFETCH(double, reynolds);
    QFETCH(double, relativeRoughness);
    const double f = ColebrookFriction::darcy(reynolds, relativeRoughness);
    const double reference = solvedColebrook(reynolds, relativeRoughness);
    // The bound is relative, a few units in the last place: about 1.6e-17 for f = 0.018.
    QVERIFY2(std::fabs(f - reference) <= 4 * DBL_EPSILON * reference,
             qPrintable(QStringLiteral("%1 against %2").arg(f, 0, 'g', 17).arg(reference, 0, 'g', 17)));
}

void TestColebrookFriction::matchesTheMoodyChart_data()
{
    QTest::addColumn<double>("reynolds");
    QTest::addColumn<double>("relativeRoughness");
    QTest::addColumn<double>("factor");
    // Colebrook-White values as tabulated to four figures.
    QTest::newRow("smooth, Re 1e5") << 1e5 << 0.0 << 0.01799;
    QTest::newRow("smooth, Re 1e6") << 1e6 << 0.0 << 0.01165;
    QTest::newRow("k/D 1e-3, Re 1e6") << 1e6 << 1e-3 << 0.01994;
    QTest::newRow("k/D 0.01, Re 1e5") << 1e5 << 0.01 << 0.03850;
}

void TestColebrookFriction::matchesTheMoodyChart()
{
    QFETCH(double, reynolds);
    QFETCH(double, relativeRoughness);
    QFETCH(double, factor);
    // The table's own rounding is at most 5e-6, so the bound mostly leaves room for how the
    // tabulated values were worked out.
    QVERIFY(std::fabs(ColebrookFriction::darcy(reynolds, relativeRoughness) - factor) < 6e-5);
}

void TestColebrookFriction::laminarAndNoFlow_data()
{
    QTest::addColumn<double>("reynolds");
    QTest::addColumn<double>("factor");
    // Without flow the answer is 0, not the infinity that 64/Re would give.
    QTest::newRow("no flow") << 0.0 << 0.0;
    QTest::newRow("negative zero") << -0.0 << 0.0;
    QTest::newRow("negative") << -500.0 << 0.0;
    QTest::newRow("creeping") << 1e-3 << 64000.0;
    QTest::newRow("laminar") << 1000.0 << 0.064;
    // The limit itself still counts as laminar: 64/2300 is about 0.0278.
    QTest::newRow("laminar limit") << 2300.0 << 64 / 2300.0;
}

void TestColebrookFriction::laminarAndNoFlow()
{
    QFETCH(double, reynolds);
    QFETCH(double, factor);
    // Laminar flow does not feel the roughness, not even a meaningless one.
    QCOMPARE(ColebrookFriction::darcy(reynolds, 0.01), factor);
    QCOMPARE(ColebrookFriction::darcy(reynolds, std::numeric_limits<double>::quiet_NaN()), factor);
}

void TestColebrookFriction::bridgesTheTransitionWithoutAJump()
{
    const double k = 1e-4;
    const double laminar = 64 / 2300.0;
    const double turbulent = solvedColebrook(4000, k);
    // The next double above 2300 is the first point of the bridge, which must start where 64/Re
    // stops.
    QCOMPARE(ColebrookFriction::darcy(std::nextafter(2300.0, 3000.0), k), laminar);
    QVERIFY(std::fabs(ColebrookFriction::darcy(std::nextafter(4000.0, 0.0), k) - turbulent)
            < 1e-12);
    // 3150 lies halfway between 2300 and 4000, so a straight bridge gives the mean of its two ends
    // there.
    QVERIFY(qFuzzyCompare(ColebrookFriction::darcy(3150, k), 0.5 * (laminar + turbulent)));
    // The turbulent factor at 4000 lies above the laminar one at 2300, so
    // the bridge rises through the band.
    double previous = laminar;
    for (double reynolds = 2400; reynolds < 4000; reynolds += 100) {
        const double f = ColebrookFriction::darcy(reynolds, k);
        QVERIFY(f > previous);
        previous = f;
    }
}

void TestColebrookFriction::outsideTheEquation_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("reynolds");
    QTest::addColumn<double>("relativeRoughness");
    QTest::addColumn<double>("factor");
    QTest::newRow("NaN Reynolds number") << nan << 0.0 << nan;
    QTest::newRow("NaN roughness") << 1e5 << nan << nan;
    QTest::newRow("negative roughness") << 1e5 << -1e-4 << nan;
    // a = k/3.7 of 1 or more leaves the equation without a positive root.
    QTest::newRow("roughness 3.7 diameters") << 1e5 << 3.7 << nan;
    QTest::newRow("roughness over a zero diameter") << 1e5 << inf << nan;
    // With a = 0 and b = 0 the factor tends to 0; that limit is the answer, not nan.
    QTest::newRow("infinite Re, smooth") << inf << 0.0 << 0.0;
    // At infinite Re the term b * x is gone and the equation gives x directly: 1e-3/3.7 leads to x
    // = 7.136 and f = 0.01964.
    const double rough = -2 * std::log10(1e-3 / 3.7);
    QTest::newRow("infinite Re, fully rough") << inf << 1e-3 << 1 / (rough * rough);
}

void TestColebrookFriction::outsideTheEquation()
{
    QFETCH(double, reynolds);
    QFETCH(double, relativeRoughness);
    QFETCH(double, factor);
    const double f = ColebrookFriction::darcy(reynolds, relativeRoughness);
    if (std::isnan(factor))
        QVERIFY2(std::isnan(f), qPrintable(QString::number(f)));
    else
        QCOMPARE(f, factor);
}

void TestColebrookFriction::operationsTakeRoughnessOverTheirDiameter()
{
    Data data;
    data.setRoughness(1e-5);
    // The pipe's 0.05 differs from each diameter handed in below. The first call must use
    // 1e-5/0.01 = 1e-3; taking the pipe's own would give 2e-4.
    data.setDiameter(0.05);
    ColebrookFriction friction;
    QCOMPARE(friction.pluginName(), QStringLiteral("Colebrook-White"));
    QCOMPARE(friction.calculateLiquidFrictionFactor(&data, 5e4, 0.01),
             ColebrookFriction::darcy(5e4, 1e-3));
    QCOMPARE(friction.calculateGasFrictionFactor(&data, 2e5, 0.04),
             ColebrookFriction::darcy(2e5, 2.5e-4));
    // The slug body: its own Reynolds number and the pipe diameter handed in,
    // whatever the gas fraction, velocity and viscosity.
    QCOMPARE(friction.calculateSlugFrictionFactor(&data, 0.2, 3e4, 0.1, 1.5, 1e-3),
             ColebrookFriction::darcy(3e4, 1e-4));
    // A slug body below Re 2300 is laminar like any other flow, so the roughness drops out.
    QCOMPARE(friction.calculateSlugFrictionFactor(&data, 0.2, 1500, 0.1, 1.5, 1e-3), 64 / 1500.0);
}

// No application object is created; the tests need neither an event loop nor a process.
QTEST_APPLESS_MAIN(TestColebrookFriction)
#include "tst_colebrookfriction.moc"
