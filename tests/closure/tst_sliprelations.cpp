/*
 * Checks three slip relation plugins through one shared interface: liquid velocity, gas velocity
 * and the residual whose zero is the wanted alpha, along with the debug messages the calls write.
 * initTestCase fills a hash from library name to instance, and the tests look their relation up
 * there by the name in the data row. The tests that compute something build a fresh Data with
 * fluids(), so no row sees changes made by another. Where a quantity can't be reached through the
 * interface, it is read back out of the recorded messages by position.
 */
#include "data.h"
#include "messagerecorder.h"
#include "pluginloading.h"
#include "sliprelationinterface.h"

#include <QtTest/QtTest>

#include <limits>

// The three drift-flux slip relations, loaded as the host loads them.  The
// fluids are water and air in a 0.1 m pipe: A = 0.162975, and at alpha 0.5
// in a vertical pipe URel = 0.135984.
class TestSlipRelations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void velocities_data();
    void velocities();
    void residualRoot_data();
    void residualRoot();
    void residualEnds_data();
    void residualEnds();
    void distributionParameter_data();
    void distributionParameter();
    void ieeePaths_data();
    void ieeePaths();
    void downwardPipe_data();
    void downwardPipe();
    void messages_data();
    void messages();
    void names_data();
    void names();

private:
    // Filled once in initTestCase. value() returns null for an unknown name, so the library
    // strings in the data rows must match the entries of libraries.
    QHash<QString, SlipRelationInterface *> m_relations;
};

namespace {

// Serves both as the names to load and as the hash keys. Tables that loop over it take in an added
// relation by themselves, while those of velocities, messages and names list theirs by hand.
const char *const libraries[] = {"firstsliprelation", "secondsliprelation", "thirdsliprelation"};

// The angle is in degrees, 90 for a vertical pipe and 0 for a horizontal one. Usl and Usg start at
// 1, but calculateLiquidVelocity and calculateAlpha are also handed superficial velocities as
// arguments, so a test can vary those without touching the record.
Data fluids(double angle)
{
    Data data;
    data.setAngle(angle);
    data.setSurfaceTension(0.072);
    data.setDensityLiquid(1000);
    data.setDensityGas(1.2);
    data.setDiameter(0.1);
    data.setUsg(1);
    data.Usl() = 1;
    return data;
}

// The value after the label of a message "label= value ...".
double shownValue(const QString &message)
{
    // Splitting at spaces makes the label field 0 and the number field 1: "URel= 0.135984" gives
    // 0.135984. Text that is no number gives 0, which the caller's check for a positive value
    // rejects.
    return message.section(QLatin1Char(' '), 1, 1).toDouble();
}

// The tolerance is absolute and inclusive. A NaN makes the comparison false, so it fails the
// check.
bool within(double actual, double expected, double tolerance)
{
    return qAbs(actual - expected) <= tolerance;
}

} // namespace

void TestSlipRelations::initTestCase()
{
    for (const char *library : libraries) {
        QString error;
        auto *relation = qobject_cast<SlipRelationInterface *>(PluginLoading::instance(library, &error));
        QVERIFY2(relation, qPrintable(error));
        m_relations.insert(library, relation);
    }
}

// Vertical (C0 = 1) and horizontal (C0 = 0.95, URel = 0) pipes at alpha 0.5
// with Usl = Usg = 1, to the figures the closed forms give.  Only the third
// relation reads the liquid velocity it is handed.
void TestSlipRelations::velocities_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("liquidVelocity");
    QTest::addColumn<double>("gasVelocity");
    QTest::addColumn<double>("residual");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("readsLiquidVelocity");

    // Third: sD * (URel + uL) with the uL the relation has just returned.
    QTest::newRow("first vertical") << "firstsliprelation" << 90.0 << 1.93 << 2.25 << 0.0340 << 5e-3 << false;
    QTest::newRow("second vertical") << "secondsliprelation" << 90.0 << 1.93 << 1.69 << 0.0340 << 5e-3 << false;
    QTest::newRow("third vertical") << "thirdsliprelation" << 90.0 << 1.93 << 2.07 << 0.0340 << 5e-3 << true;
    // With URel = 0 and a slip distribution of 0.5 / (0.95 - 0.5) = 10/9, the liquid velocity is 2
    // / (0.5 + 0.5 * 10/9) = 36/19, about 1.8947. That is exact, so a tolerance of 1e-12 can hold.
    QTest::newRow("first horizontal") << "firstsliprelation" << 0.0 << 36.0 / 19 << 2.0 << 0.05 << 1e-12 << false;
    QTest::newRow("second horizontal") << "secondsliprelation" << 0.0 << 36.0 / 19 << 1.6929019930697 << 0.05 << 1e-12 << false;
    QTest::newRow("third horizontal") << "thirdsliprelation" << 0.0 << 36.0 / 19 << 10.0 / 9 * 36 / 19 << 0.05 << 1e-12 << true;
}

void TestSlipRelations::velocities()
{
    QFETCH(QString, library);
    QFETCH(double, angle);
    QFETCH(double, liquidVelocity);
    QFETCH(double, gasVelocity);
    QFETCH(double, residual);
    QFETCH(double, tolerance);
    QFETCH(bool, readsLiquidVelocity);
    SlipRelationInterface *relation = m_relations.value(library);
    Data data = fluids(angle);
    MessageRecorder quiet;

    const double uL = relation->calculateLiquidVelocity(&data, 1, 1, 0.5);
    QVERIFY2(within(uL, liquidVelocity, tolerance), qPrintable(QString::number(uL, 'g', 17)));
    // Only the superficial mixture velocity enters.
    QCOMPARE(relation->calculateLiquidVelocity(&data, 0.5, 1.5, 0.5), uL);

    const double uG = relation->calculateGasVelocity(&data, uL, 0.5);
    QVERIFY2(within(uG, gasVelocity, tolerance), qPrintable(QString::number(uG, 'g', 17)));
    // Raising the liquid velocity by 1 adds sD to the third relation's answer, 1 or 10/9 in these
    // rows. The other two must return the identical value, as != allows no rounding.
    const double otherUG = relation->calculateGasVelocity(&data, uL + 1, 0.5);
    QCOMPARE(otherUG != uG, readsLiquidVelocity);

    const double r = relation->calculateAlpha(&data, 0.5, 1, 1);
    // The residual is held tighter than the velocities: to 5e-4 in the vertical rows, where
    // 0.0339959 meets the rounded 0.0340, and to 1e-13 in the horizontal ones.
    QVERIFY2(within(r, residual, tolerance / 10), qPrintable(QString::number(r, 'g', 17)));
    QCOMPARE(data.Usl(), 1.0);
    QCOMPARE(data.Usg(), 1.0);
}

// The host's search for the root of the residual in a vertical pipe: there
// the relations give the in-situ velocities Usl / (1 - alpha) and, for the
// third, Usg / alpha.
void TestSlipRelations::residualRoot_data()
{
    QTest::addColumn<QString>("library");
    for (const char *library : libraries)
        QTest::newRow(library) << library;
}

void TestSlipRelations::residualRoot()
{
    QFETCH(QString, library);
    SlipRelationInterface *relation = m_relations.value(library);
    Data data = fluids(90);
    MessageRecorder quiet;

    double low = 0;
    double high = 1;
    QVERIFY(relation->calculateAlpha(&data, low, 1, 1) < 0);
    QVERIFY(relation->calculateAlpha(&data, high, 1, 1) > 0);
    // Bisection: low keeps a negative residual and high one that is not, as the two checks above
    // establish for 0 and 1. Halving the unit interval takes 50 steps to get below 1e-15, a width
    // still well above the spacing of doubles near 0.48, so the loop ends.
    while (high - low > 1e-15) {
        const double middle = 0.5 * (low + high);
        (relation->calculateAlpha(&data, middle, 1, 1) < 0 ? low : high) = middle;
    }
    QVERIFY2(within(high, 0.48, 5e-3), qPrintable(QString::number(high)));

    const double uL = relation->calculateLiquidVelocity(&data, 1, 1, high);
    // Away from the root this equality does not hold: at alpha 0.5 the vertical liquid velocity is
    // 1.932, not 1 / (1 - 0.5) = 2. It therefore also confirms that the search ended on the root.
    QVERIFY(qFuzzyCompare(uL, 1 / (1 - high)));
    if (library == QLatin1String("thirdsliprelation"))
        QVERIFY(qFuzzyCompare(relation->calculateGasVelocity(&data, uL, high), 1 / high));
}

// The residual brackets its root: r(0) = -C0 Usg and r(1) = Usl + (1 - C0) Usg.
void TestSlipRelations::residualEnds_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("expected");

    const double usl = 0.7;
    const double usg = 1.3;
    // With Usg = 1.3 the residual at alpha 0 is -1.3 vertical and -0.95 * 1.3 = -1.235 horizontal;
    // at alpha 1 it is 0.7 and 0.7 + 0.065 = 0.765. The 30 degree row expects the horizontal
    // value, since C0 is still 0.95 there and the rising velocity has no part in the result at
    // alpha 1.
    for (const char *library : libraries) {
        QTest::addRow("%s vertical 0", library) << library << 90.0 << 0.0 << -usg;
        QTest::addRow("%s vertical 1", library) << library << 90.0 << 1.0 << usl;
        QTest::addRow("%s horizontal 0", library) << library << 0.0 << 0.0 << -0.95 * usg;
        QTest::addRow("%s horizontal 1", library) << library << 0.0 << 1.0 << usl + 0.05 * usg;
        QTest::addRow("%s inclined 30 1", library) << library << 30.0 << 1.0 << usl + 0.05 * usg;
    }
}

void TestSlipRelations::residualEnds()
{
    QFETCH(QString, library);
    QFETCH(double, angle);
    QFETCH(double, alpha);
    QFETCH(double, expected);
    Data data = fluids(angle);
    MessageRecorder quiet;
    QCOMPARE(m_relations.value(library)->calculateAlpha(&data, alpha, 0.7, 1.3), expected);
}

// C0 is 1 only above 60 degrees; the slip distribution at alpha 0.5 shows it
// as 1 or 10/9.
void TestSlipRelations::distributionParameter_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("shownSlip");

    for (const char *library : libraries) {
        QTest::addRow("%s 60", library) << library << 60.0 << "1.11111";
        QTest::addRow("%s just above 60", library) << library << 60.000001 << "1";
        // Every ordered comparison with NaN is false, so a NaN angle does not count as above 60
        // and gets C0 = 0.95, shown as 0.5 / 0.45 = 1.11111.
        QTest::addRow("%s NaN", library) << library << qQNaN() << "1.11111";
        QTest::addRow("%s 180", library) << library << 180.0 << "1";
    }
}

void TestSlipRelations::distributionParameter()
{
    QFETCH(QString, library);
    QFETCH(double, angle);
    QFETCH(QString, shownSlip);
    // C0 shows only in the slip distribution's message.
    SKIP_WITHOUT_MESSAGES();
    Data data = fluids(angle);
    MessageRecorder recorder;
    m_relations.value(library)->calculateLiquidVelocity(&data, 1, 1, 0.5);
    // Message 3 is the slip distribution's result, after the names of the two functions and the
    // inputs. value() gives an empty string when there are fewer messages, so the comparison fails
    // instead of the index.
    QCOMPARE(recorder.texts().value(3), "returning= " + shownSlip);
}

namespace {
enum Operation { LiquidVelocity, GasVelocity, Residual };
}

// Nothing is guarded: alpha at C0, alpha 1, a downward pipe or a gas heavier
// than the liquid pass through as NaN or infinity.
void TestSlipRelations::ieeePaths_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<int>("operation");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("densityGas");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("liquidVelocity");
    QTest::addColumn<double>("expected");

    const double nan = qQNaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const char *library : libraries) {
        // At alpha = C0 = 0.95 the slip distribution is 0.05 / 0, infinity, and multiplying it by
        // the horizontal URel of 0 gives NaN. At alpha = C0 = 1 the distribution itself is 0 / 0.
        QTest::addRow("%s liquid at alpha = C0 = 0.95", library)
                << library << int(LiquidVelocity) << 0.0 << 1.2 << 0.95 << 0.0 << nan;
        QTest::addRow("%s liquid at alpha = C0 = 1", library)
                << library << int(LiquidVelocity) << 90.0 << 1.2 << 1.0 << 0.0 << nan;
        // A gas of 1200 against a liquid of 1000 turns the density difference negative, and a root
        // of it is NaN.
        QTest::addRow("%s residual with heavy gas", library)
                << library << int(Residual) << 90.0 << 1200.0 << 0.5 << 0.0 << nan;
    }
    QTest::newRow("first gas downward") << "firstsliprelation" << int(GasVelocity) << -30.0 << 1.2 << 0.5 << 1.0 << nan;
    QTest::newRow("first gas heavy gas") << "firstsliprelation" << int(GasVelocity) << 90.0 << 1200.0 << 0.5 << 1.0 << nan;
    QTest::newRow("second gas at alpha 1") << "secondsliprelation" << int(GasVelocity) << 90.0 << 1.2 << 1.0 << 1.0 << inf;
    QTest::newRow("second gas heavy gas") << "secondsliprelation" << int(GasVelocity) << 0.0 << 1200.0 << 0.5 << 1.0 << nan;
    // The slip distribution is infinite here. Times a sum URel + uL of 0 + 1 it stays infinite;
    // times 0 + 0, in the next row, it becomes NaN.
    QTest::newRow("third gas at C0, finite sum") << "thirdsliprelation" << int(GasVelocity) << 0.0 << 1.2 << 0.95 << 1.0 << inf;
    QTest::newRow("third gas at C0, zero sum") << "thirdsliprelation" << int(GasVelocity) << 0.0 << 1.2 << 0.95 << 0.0 << nan;
}

void TestSlipRelations::ieeePaths()
{
    QFETCH(QString, library);
    QFETCH(int, operation);
    QFETCH(double, angle);
    QFETCH(double, densityGas);
    QFETCH(double, alpha);
    QFETCH(double, liquidVelocity);
    QFETCH(double, expected);
    SlipRelationInterface *relation = m_relations.value(library);
    Data data = fluids(angle);
    data.setDensityGas(densityGas);
    MessageRecorder quiet;

    double result = 0;
    switch (operation) {
    case LiquidVelocity:
        result = relation->calculateLiquidVelocity(&data, 1, 1, alpha);
        break;
    case GasVelocity:
        result = relation->calculateGasVelocity(&data, liquidVelocity, alpha);
        break;
    case Residual:
        result = relation->calculateAlpha(&data, alpha, 1, 1);
        break;
    }
    QCOMPARE(result, expected);
}

// Below the horizontal the residual takes the sine as it is and turns NaN,
// while the rising-bubble velocity uses its magnitude and stays real.
void TestSlipRelations::downwardPipe_data()
{
    residualRoot_data();
}

void TestSlipRelations::downwardPipe()
{
    QFETCH(QString, library);
    SlipRelationInterface *relation = m_relations.value(library);
    Data data = fluids(-30);
    MessageRecorder recorder;

    QVERIFY(qIsNaN(relation->calculateAlpha(&data, 0.5, 1, 1)));
    // Drops the messages of the residual call, so that index 9 below counts from the start of the
    // liquid velocity call.
    recorder.clear();
    QVERIFY(qIsFinite(relation->calculateLiquidVelocity(&data, 1, 1, 0.5)));
    SKIP_WITHOUT_MESSAGES();
    const QString shown = recorder.texts().value(9);
    QVERIFY2(shown.startsWith(QLatin1String("URel= ")), qPrintable(shown));
    const double URel = shownValue(shown);
    QVERIFY2(URel > 0 && qIsFinite(URel), qPrintable(shown));
}

// Every message of one call, vertical pipe, alpha 0.5, Usl = Usg = 1; the
// gas velocities are asked with a liquid velocity of 1.
void TestSlipRelations::messages_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QStringList>("expected");

    const QString fluidsShown =
            " data.surfaceTension= 0.072  data.densityLiquid= 1000  data.densityGas= 1.2";
    // Holds what differs between the relations. gasTail ends the gas velocity messages: the first
    // two go straight to the result, while the third asks for URel first and returns 1 * (0.135984
    // + 1) = 1.13598. Its residual also appends the slip relation parameter to the line with A.
    const struct
    {
        const char *library;
        const char *className;
        QString parameterShown;
        QStringList gasTail;
    } relations[] = {
        {"firstsliprelation", "FirstSlipRelation", "", {"returning= 2.25098"}},
        {"secondsliprelation", "SecondSlipRelation", "", {"returning= 1.6929"}},
        {"thirdsliprelation", "ThirdSlipRelation", " data.slipRelationParameter() 1",
         {"%1::relativeVelocityRisingBubbles()",
          "surfaceTension= 0.072  densityLiquid= 1000  densityLiquid= 1000  alpha= 0.5  angle= 90",
          "returning= 0.135984", "URel= 0.135984", "returning= 1.13598"}},
    };
    // Both velocity operations write these right after their own name. %1 stands for the class
    // name until named() fills it in on a copy, so the list can serve the next relation too.
    const QStringList slipShown = {"%1::slipDistribution()", "alpha= 0.5  diameter= 0.1",
                                   "returning= 1", "sD= 1  data.angle= 90", fluidsShown};

    for (const auto &relation : relations) {
        auto named = [&relation](QStringList texts) {
            for (QString &text : texts)
                text = text.arg(relation.className);
            return texts;
        };
        // With alpha 0.5 and both superficial velocities 1, the residual equals 0.5 * 0.5 *
        // 0.135984 = 0.033996, the share of the rising bubbles alone.
        QTest::addRow("%s residual", relation.library)
                << relation.library << int(Residual)
                << named({"%1::calculateAlpha()", fluidsShown,
                          " alpha= 0.5  Usg= 1  data.angle= 90", "Usl 1 Usg 1",
                          "A= 0.162975" + relation.parameterShown,
                          "returning = 0.0339959"});
        // As sD is 1, the mixture velocity of 2 loses alpha times URel: 2 - 0.5 * 0.135984 =
        // 1.93201.
        QTest::addRow("%s liquid velocity", relation.library)
                << relation.library << int(LiquidVelocity)
                << named(QStringList{"%1::calculateLiquidVelocity()"} + slipShown
                         + QStringList{"%1::relativeVelocityRisingBubbles()",
                                       "surfaceTension= 0.072  densityLiquid= 1000  "
                                       "densityLiquid= 1000  alpha= 0.5  angle= 90",
                                       "returning= 0.135984", "URel= 0.135984",
                                       "returning= 1.93201"});
        QTest::addRow("%s gas velocity", relation.library)
                << relation.library << int(GasVelocity)
                << named(QStringList{"%1::calculateGasVelocity()"} + slipShown + relation.gasTail);
    }
}

void TestSlipRelations::messages()
{
    QFETCH(QString, library);
    QFETCH(int, operation);
    QFETCH(QStringList, expected);
    SKIP_WITHOUT_MESSAGES();
    SlipRelationInterface *relation = m_relations.value(library);
    Data data = fluids(90);
    MessageRecorder recorder;

    switch (operation) {
    case LiquidVelocity:
        relation->calculateLiquidVelocity(&data, 1, 1, 0.5);
        break;
    case GasVelocity:
        relation->calculateGasVelocity(&data, 1, 0.5);
        break;
    case Residual:
        relation->calculateAlpha(&data, 0.5, 1, 1);
        break;
    }
    QCOMPARE(recorder.texts(), expected);
    // The texts above cover all message types; an equal count of debug messages shows that none of
    // them came as another type.
    QCOMPARE(recorder.count(QtDebugMsg), int(expected.size()));
}

void TestSlipRelations::names_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("shownName");
    QTest::newRow("first") << "firstsliprelation" << "FirstSlipRelation" << "Slip1";
    QTest::newRow("second") << "secondsliprelation" << "SecondSlipRelation" << "Slip2";
    QTest::newRow("third") << "thirdsliprelation" << "ThirdSlipRelation" << "Malnes";
}

void TestSlipRelations::names()
{
    QFETCH(QString, library);
    QFETCH(QString, className);
    QFETCH(QString, shownName);
    SlipRelationInterface *relation = m_relations.value(library);
    MessageRecorder recorder;
    QCOMPARE(relation->pluginName(), shownName);
    QVERIFY(relation->isSlipRelationFriction());
    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(recorder.texts(QtDebugMsg), (QStringList{className + "::pluginName()",
                                            className + "::isSlipRelationFriction()"}));
}

QTEST_GUILESS_MAIN(TestSlipRelations)
#include "tst_sliprelations.moc"
