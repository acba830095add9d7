#include "calculateregimeshared.h"
#include "data.h"
#include "messagerecorder.h"

#include <QtTest/QtTest>

#include <cmath>
#include <limits>

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Residuals for the solver, with a record of every trial point.
QList<double> trials;

double rising(Data *, FrictionFunctions *, double x, double *, int)
{
    trials.append(x);
    return x - 0.3;
}

double falling(Data *, FrictionFunctions *, double x, double *, int)
{
    trials.append(x);
    return 0.52 - x;
}

double zeroThenNegative(Data *, FrictionFunctions *, double x, double *, int)
{
    trials.append(x);
    return x < 0.5 ? 0.0 : -1.0;
}

double positiveThenNan(Data *, FrictionFunctions *, double x, double *, int)
{
    trials.append(x);
    return x < 0.5 ? 1.0 : NaN;
}

double alwaysPositive(Data *, FrictionFunctions *, double x, double *, int)
{
    trials.append(x);
    return 1.0;
}

double alwaysNegative(Data *, FrictionFunctions *, double x, double *, int)
{
    trials.append(x);
    return -1.0;
}

double alwaysNan(Data *, FrictionFunctions *, double x, double *, int)
{
    trials.append(x);
    return NaN;
}

// Passes the parameter array it was given back through the record, so a test
// can see that the solver hands data, friction and params on unchanged.
Data *seenData;
FrictionFunctions *seenFriction;
double *seenParams;
int seenCount;

double passThrough(Data *data, FrictionFunctions *friction, double x, double *params, int nParams)
{
    seenData = data;
    seenFriction = friction;
    seenParams = params;
    seenCount = nParams;
    return x - 0.5;
}

int count(const QStringList &texts, const QString &prefix)
{
    int n = 0;
    for (const QString &text : texts) {
        if (text.startsWith(prefix))
            ++n;
    }
    return n;
}
} // namespace

Q_DECLARE_METATYPE(ResidualFunction)

class tst_CalculateRegimeShared : public QObject
{
    Q_OBJECT

private slots:
    void init() { trials.clear(); }
    void constructorMessages();
    void widensToBracket();
    void bracketsAtOnce();
    void signRules_data();
    void signRules();
    void passesArgumentsThrough();
    void noBracket_data();
    void noBracket();
    void unreachableTolerance_data();
    void unreachableTolerance();
    void nanTolerance();
    void clampsToRange();
    void hydraulicDiameter_data();
    void hydraulicDiameter();
    void reynolds_data();
    void reynolds();
    void risingBubbles();
};

void tst_CalculateRegimeShared::constructorMessages()
{
    SKIP_WITHOUT_MESSAGES();
    MessageRecorder recorder;
    {
        CalculateRegimeShared shared;
        Q_UNUSED(shared);
    }
    QCOMPARE(recorder.texts(QtDebugMsg),
             QStringList({"CalculateRegimeShared::CalculateRegimeShared()",
                          "CalculateRegimeShared::~CalculateRegimeShared()"}));
}

// x - 0.3 from 0.5: both first values are positive, the fifteenth widening
// iteration is the first whose lower trial lies below 0.3, and 18 halvings
// bring the bracket below 2e-6.
void tst_CalculateRegimeShared::widensToBracket()
{
    MessageRecorder recorder;
    const double root = CalculateRegimeShared::bisectvoid(nullptr, nullptr, rising, nullptr, 0, 1e-6, 0.5);

    QVERIFY(root > 0.3);
    QVERIFY(root - 0.3 < 2e-6);

    // 2 first-bracket values, 14 full widening iterations, the lower trial of
    // the fifteenth, then one evaluation per halving.
    QCOMPARE(trials.size(), 2 + 2 * 14 + 1 + 18);
    const double s14 = 0.5 / 100 * std::pow(1.3, 14);
    const double s15 = s14 * 1.3;
    QVERIFY(qFuzzyCompare(trials.at(2 + 2 * 14), 0.5 - s15));
    QVERIFY(qFuzzyCompare(trials.at(2 + 2 * 14 - 1), 0.5 + s14));

    SKIP_WITHOUT_MESSAGES();
    const QStringList texts = recorder.texts();
    QCOMPARE(recorder.count(QtWarningMsg), 0);
    QCOMPARE(texts.value(0), QStringLiteral("CalculateRegimeShared::bisectvoid()"));
    QCOMPARE(texts.value(1), QStringLiteral("inside loop CalculateRegimeShared::bisectvoid n1 0.15 : 0.25"));
    QCOMPARE(texts.value(2), QStringLiteral("a= 0.45 , b= 0.55"));
    QCOMPARE(count(texts, "inside loop CalculateRegimeShared::bisectvoid n1"), 15);
    QCOMPARE(count(texts, "a="), 15);
    QCOMPARE(count(texts, "inside loop CalculateRegimeShared::bisectvoid n2"), 2 * 18);
    QCOMPARE(texts.size(), 1 + 2 * 15 + 3 * 18);
}

void tst_CalculateRegimeShared::bracketsAtOnce()
{
    MessageRecorder recorder;
    const double root = CalculateRegimeShared::bisectvoid(nullptr, nullptr, falling, nullptr, 0, 1e-6, 0.5);

    QVERIFY(std::fabs(root - 0.52) < 2e-6);
    // The width 0.1 halves 16 times to reach 2e-6.
    QCOMPARE(trials.size(), 2 + 16);
    QCOMPARE(trials.at(0), 0.45);
    QCOMPARE(trials.at(1), 0.55);
    QCOMPARE(trials.at(2), 0.5);

    SKIP_WITHOUT_MESSAGES();
    const QStringList texts = recorder.texts();
    QCOMPARE(count(texts, "inside loop CalculateRegimeShared::bisectvoid n1"), 0);
    QCOMPARE(texts.value(1), QStringLiteral("inside loop CalculateRegimeShared::bisectvoid n2 0.07 : -0.03 : 0.02"));
    QCOMPARE(texts.value(2), QStringLiteral("inside loop CalculateRegimeShared::bisectvoid n2 0.45 : 0.55 : 0.5"));
    QCOMPARE(texts.value(3), QStringLiteral("0.5 0.55 0.5"));
    QCOMPARE(texts.size(), 1 + 3 * 16);
}

void tst_CalculateRegimeShared::signRules_data()
{
    QTest::addColumn<ResidualFunction>("f");
    QTest::addColumn<bool>("bracketsAtOnce");

    // Zero counts as not positive, so zero against a negative value is no
    // sign change; a positive value against NaN is one.
    QTest::newRow("zero and negative") << ResidualFunction(zeroThenNegative) << false;
    QTest::newRow("positive and NaN") << ResidualFunction(positiveThenNan) << true;
}

void tst_CalculateRegimeShared::signRules()
{
    QFETCH(ResidualFunction, f);
    QFETCH(bool, bracketsAtOnce);

    // Only the widening messages tell whether the first bracket held.
    SKIP_WITHOUT_MESSAGES();
    MessageRecorder recorder;
    CalculateRegimeShared::bisectvoid(nullptr, nullptr, f, nullptr, 0, 1e-3, 0.5);
    QCOMPARE(count(recorder.texts(), "inside loop CalculateRegimeShared::bisectvoid n1") == 0,
             bracketsAtOnce);
}

void tst_CalculateRegimeShared::passesArgumentsThrough()
{
    Data data;
    FrictionFunctions *friction = reinterpret_cast<FrictionFunctions *>(&data);
    double params[3] = {1, 2, 3};
    CalculateRegimeShared::bisectvoid(&data, friction, passThrough, params, 3, 1e-3, 0.5);
    QCOMPARE(seenData, &data);
    QCOMPARE(seenFriction, friction);
    QCOMPARE(seenParams, params);
    QCOMPARE(seenCount, 3);
}

void tst_CalculateRegimeShared::noBracket_data()
{
    QTest::addColumn<ResidualFunction>("f");
    QTest::addColumn<double>("x0");
    QTest::addColumn<QString>("warning");

    const QString clamps = "CalculateRegimeShared::bisectvoid(): no sign change found, "
                           "trial points at both clamps - returning nan";
    const QString stuck = "CalculateRegimeShared::bisectvoid(): no sign change found, "
                          "trial points no longer move - returning nan";
    QTest::newRow("positive everywhere") << ResidualFunction(alwaysPositive) << 0.5 << clamps;
    QTest::newRow("negative everywhere") << ResidualFunction(alwaysNegative) << 0.5 << clamps;
    QTest::newRow("NaN everywhere") << ResidualFunction(alwaysNan) << 0.5 << clamps;
    QTest::newRow("guess 0") << ResidualFunction(rising) << 0.0 << stuck;
    QTest::newRow("guess NaN") << ResidualFunction(rising) << NaN << stuck;
    QTest::newRow("guess far above the range") << ResidualFunction(alwaysPositive) << 1e300 << clamps;
    QTest::newRow("tiny guess") << ResidualFunction(alwaysPositive) << 1e-300 << clamps;
    QTest::newRow("negative guess") << ResidualFunction(alwaysPositive) << -0.5 << clamps;
}

// Without a sign change the search ends once no later iteration could try a
// new point, and answers NaN with one warning.
void tst_CalculateRegimeShared::noBracket()
{
    QFETCH(ResidualFunction, f);
    QFETCH(double, x0);
    QFETCH(QString, warning);

    MessageRecorder recorder;
    const double root = CalculateRegimeShared::bisectvoid(nullptr, nullptr, f, nullptr, 0, 1e-6, x0);
    QVERIFY(std::isnan(root));
    for (int i = 2; i < trials.size(); ++i)
        QVERIFY(!(trials.at(i) < 0 || trials.at(i) > 1));
    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(recorder.texts(QtWarningMsg), QStringList{warning});
}

void tst_CalculateRegimeShared::unreachableTolerance_data()
{
    QTest::addColumn<double>("tolerance");

    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -1.0;
    QTest::newRow("below the spacing of doubles") << 1e-300;
}

// A stop rule the bracket cannot reach ends the halving once the midpoint
// equals an end: the result is then the root to machine precision.
void tst_CalculateRegimeShared::unreachableTolerance()
{
    QFETCH(double, tolerance);

    MessageRecorder recorder;
    const double root = CalculateRegimeShared::bisectvoid(nullptr, nullptr, falling, nullptr, 0, tolerance, 0.5);
    QVERIFY(std::fabs(root - 0.52) <= 2 * std::numeric_limits<double>::epsilon());
    QVERIFY(trials.size() < 200);
    QCOMPARE(recorder.count(QtWarningMsg), 0);
}

void tst_CalculateRegimeShared::nanTolerance()
{
    const double root = CalculateRegimeShared::bisectvoid(nullptr, nullptr, falling, nullptr, 0, NaN, 0.5);
    QCOMPARE(root, 0.55);
    QCOMPARE(trials.size(), 2);
}

// With a range the widened trials stay inside (0, range), at 0.0001 and
// 0.9999 of it once the steps pass the ends.
void tst_CalculateRegimeShared::clampsToRange()
{
    const double range = 0.05;
    const double root = CalculateRegimeShared::bisectvoid(nullptr, nullptr, alwaysPositive, nullptr, 0,
                                                          1e-6, 0.5 * range, range);
    QVERIFY(std::isnan(root));
    for (int i = 2; i < trials.size(); ++i)
        QVERIFY(trials.at(i) > 0 && trials.at(i) < range);
    QVERIFY(trials.contains(0.0001 * range));
    QVERIFY(trials.contains(0.9999 * range));

    trials.clear();
    CalculateRegimeShared::bisectvoid(nullptr, nullptr, alwaysPositive, nullptr, 0, 1e-6, 0.5);
    // For a guess of 0.5 both trials sit at their clamps from iteration 18 on.
    QCOMPARE(trials.size(), 2 + 2 * 18);
    QCOMPARE(trials.last(), 0.9999);
    QCOMPARE(trials.at(trials.size() - 2), 0.0001);
}

void tst_CalculateRegimeShared::hydraulicDiameter_data()
{
    QTest::addColumn<double>("perimeter");
    QTest::addColumn<double>("expected");

    const double area = 0.00785375;
    QTest::newRow("ordinary") << 0.15707963 << 0.5 * 4.0 * area / 0.15707963;
    QTest::newRow("negative") << -1.0 << 0.0;
    QTest::newRow("above 2e9") << 3e9 << 0.0;
    QTest::newRow("exactly 2e9") << 2e9 << 0.5 * 4.0 * area / 2e9;
    QTest::newRow("zero passes") << 0.0 << std::numeric_limits<double>::infinity();
    QTest::newRow("NaN passes") << NaN << NaN;
}

void tst_CalculateRegimeShared::hydraulicDiameter()
{
    QFETCH(double, perimeter);
    QFETCH(double, expected);

    MessageRecorder recorder;
    const double result = CalculateRegimeShared::hydraulicDiameter(0.5, 0.00785375, perimeter);
    if (std::isnan(expected))
        QVERIFY(std::isnan(result));
    else
        QCOMPARE(result, expected);
    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(recorder.texts(QtDebugMsg), QStringList{"CalculateRegimeShared::hydraulicDiameter()"});
}

void tst_CalculateRegimeShared::reynolds_data()
{
    QTest::addColumn<double>("velocity");
    QTest::addColumn<double>("viscosity");
    QTest::addColumn<double>("expected");

    QTest::newRow("velocity by magnitude") << -2.0 << 0.001 << 200000.0;
    QTest::newRow("viscosity 0") << 2.0 << 0.0 << 0.0;
    QTest::newRow("negative viscosity") << 2.0 << -0.001 << 0.0;
    QTest::newRow("viscosity above 2e9") << 2.0 << 3e9 << 0.0;
    QTest::newRow("NaN viscosity passes") << 2.0 << NaN << NaN;
}

void tst_CalculateRegimeShared::reynolds()
{
    QFETCH(double, velocity);
    QFETCH(double, viscosity);
    QFETCH(double, expected);

    MessageRecorder recorder;
    const double result = CalculateRegimeShared::reynolds(1000, 0.1, velocity, viscosity);
    if (std::isnan(expected))
        QVERIFY(std::isnan(result));
    else
        QCOMPARE(result, expected);
    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(recorder.texts(QtDebugMsg), QStringList{"CalculateRegimeShared::reynolds()"});
}

void tst_CalculateRegimeShared::risingBubbles()
{
    MessageRecorder recorder;
    const double vertical = CalculateRegimeShared::relativeVelocityRisingBubbles(0, 0.072, 1000, 1.2, 90);
    QCOMPARE(vertical, 1.18 * std::pow(0.072 * 9.81 * (1000 - 1.2) / (1000.0 * 1000.0), 0.25));
    QCOMPARE(qRound(vertical * 100), 19);
    QCOMPARE(CalculateRegimeShared::relativeVelocityRisingBubbles(0, 0.072, 1000, 1.2, 0), 0.0);
    QVERIFY(std::isnan(CalculateRegimeShared::relativeVelocityRisingBubbles(0.5, 0.072, 1.2, 1000, 90)));
    QVERIFY(std::isnan(CalculateRegimeShared::relativeVelocityRisingBubbles(1.5, 0.072, 1000, 1.2, 90)));
    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(recorder.texts(QtDebugMsg).value(0),
             QStringLiteral("CalculateRegimeDispersed::relativeVelocityRisingBubbles()"));
    QCOMPARE(recorder.count(QtDebugMsg), 4);
}

QTEST_GUILESS_MAIN(tst_CalculateRegimeShared)
#include "tst_calculateregimeshared.moc"
