#include "data.h"
#include "frictiondouble.h"
#include "frictionfunctions.h"
#include "messagerecorder.h"
#include "modeldouble.h"
#include "pluginloading.h"
#include "regimetransitioninterface.h"

#include <QtTest/QtTest>

#include <cmath>
#include <limits>

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

bool same(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// An air-water case in a 5 cm pipe, the gas velocity swept.  The wall
// friction double answers both wall factors; the annular model is a double,
// and the other model entries stay null so any read of them would crash.
struct Fixture
{
    Fixture()
    {
        data.setDiameter(0.05);
        data.setDensityLiquid(1000);
        data.setViscosityLiquid(1e-3);
        data.setDensityGas(1.2);
        data.setViscosityGas(1.8e-5);
        data.setUsg(1);
        data.Usl() = 0.123;
        friction.wallFrictionLiquid = &wall;
        friction.wallFrictionGas = &wall;
    }

    double run(double tolerance, double usg)
    {
        return transition->calculateRegimeTransition(&data, &friction, &regimes, tolerance, usg);
    }

    RegimeTransitionInterface *transition =
            qobject_cast<RegimeTransitionInterface *>(PluginLoading::instance("ostrevin"));
    Data data;
    FrictionDouble wall;
    FrictionFunctions friction;
    ModelDouble annular{QStringLiteral("Annular")};
    RegimeFunctions regimes{&annular, nullptr, nullptr, nullptr};
};
} // namespace

class TestOstrevin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void filmCriterion_data();
    void filmCriterion();
    void frictionCalls();
    void stepsAndRecord_data();
    void stepsAndRecord();
    void messagesOfOneCall();
    void nanModelRaisesLowerBound();
    void loopEnds_data();
    void loopEnds();
};

void TestOstrevin::initTestCase()
{
    QString error;
    QVERIFY2(qobject_cast<RegimeTransitionInterface *>(PluginLoading::instance("ostrevin", &error)),
             qPrintable(error));
}

// Qt 6 deletes a plug-in's object when it unloads the library at exit, after
// the logging category that the destructor's message needs has gone; delete
// it here, while messages can still be written.
void TestOstrevin::cleanupTestCase()
{
    delete PluginLoading::instance("ostrevin");
}

// One step at the midpoint 32 (usg 0.64, tolerance 32): the result is 16 when
// the upper bound moves and 48 when the lower one does.  With unit densities,
// a record Usg of 2 and a gas factor of 0.5, the liquid factor X / 32 makes
// the friction ratio exactly X.
void TestOstrevin::filmCriterion_data()
{
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("X");
    QTest::addColumn<double>("expected");

    // At HL = 0.5 the film value is a - 8 X and the critical value 8 X, both
    // exact, so X = a / 16 makes them equal to the last bit.
    const double a = 76.0 * 0.5 / (0.5 * std::pow(0.5, 2.5));

    QTest::newRow("film 92.0 over critical 21.3 (X 1, alpha 0.75)") << 0.75 << 1.0 << 16.0;
    QTest::newRow("film -484 under critical 213 (X 10, alpha 0.75)") << 0.75 << 10.0 << 48.0;
    QTest::newRow("equal values move the upper bound") << 0.5 << a / 16 << 16.0;
    QTest::newRow("X 0: film 76/alpha^2.5 over critical 0") << 0.5 << 0.0 << 16.0;
    // The crossing lies at X = 26.87 with 76 and at 26.52 with 75.
    QTest::newRow("just below the crossing") << 0.5 << 26.7 << 16.0;
    QTest::newRow("just above the crossing") << 0.5 << 27.0 << 48.0;
    QTest::newRow("alpha 1: 0/0 raises the lower bound") << 1.0 << 1.0 << 48.0;
    QTest::newRow("NaN gas fraction raises the lower bound") << NaN << 1.0 << 48.0;
}

void TestOstrevin::filmCriterion()
{
    QFETCH(double, alpha);
    QFETCH(double, X);
    QFETCH(double, expected);

    Fixture f;
    f.data.setDensityLiquid(1);
    f.data.setDensityGas(1);
    f.data.setVariableType(TEMPERATURE_GAS);
    f.data.setUsg(2);
    f.wall.liquidFactor = X / 32;
    f.wall.gasFactor = 0.5;
    f.annular.alpha = [alpha](Data *) { return alpha; };

    QCOMPARE(f.run(32, 0.64), expected);
    QCOMPARE(f.annular.calls.size(), 1);
    QCOMPARE(f.annular.calls.at(0).usl, 32.0);
}

// The film and core friction factors are asked for, liquid first, with the
// film's hydraulic diameter and the core diameter.
void TestOstrevin::frictionCalls()
{
    Fixture f;
    f.annular.alpha = [](Data *) { return 0.75; };
    f.run(50, 1);

    const double D = 0.05;
    const double A = D * (3.1415 * D) * 0.25;
    const double DhL = 0.25 * 4 * A / (D * 3.14159265);
    const double Dc = D * std::sqrt(0.75);
    QCOMPARE(f.wall.calls.size(), 2);
    const FrictionDouble::Call liquid = f.wall.calls.at(0);
    const FrictionDouble::Call gas = f.wall.calls.at(1);
    QCOMPARE(liquid.operation, QStringLiteral("calculateLiquidFrictionFactor"));
    QCOMPARE(liquid.data, &f.data);
    QCOMPARE(liquid.arguments.size(), 2);
    QCOMPARE(liquid.arguments.at(0), 1000 * (50 / 0.25) * DhL / 1e-3);
    QCOMPARE(liquid.arguments.at(1), DhL);
    QCOMPARE(gas.operation, QStringLiteral("calculateGasFrictionFactor"));
    QCOMPARE(gas.arguments.size(), 2);
    QCOMPARE(gas.arguments.at(0), 1.2 * (1 / 0.75) * Dc / 1.8e-5);
    QCOMPARE(gas.arguments.at(1), Dc);
}

void TestOstrevin::stepsAndRecord_data()
{
    QTest::addColumn<double>("usg");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<int>("steps");

    QTest::newRow("usg 1, tolerance 0.01") << 1.0 << 0.01 << 14;
    QTest::newRow("usg 1, tolerance 100/2^10 (strict test)") << 1.0 << 100.0 / 1024 << 10;
    QTest::newRow("usg 2, tolerance 0.01") << 2.0 << 0.01 << 15;
}

// Every step writes its midpoint into Usl before the model is asked; the
// result is the middle of the final bracket, half its width away from the
// last midpoint that stays in the record.
void TestOstrevin::stepsAndRecord()
{
    QFETCH(double, usg);
    QFETCH(double, tolerance);
    QFETCH(int, steps);

    Fixture f;
    // Below Usl 10 a NaN gas fraction raises the lower bound; above it a thin
    // film friction keeps the film value over the critical one.
    f.annular.alpha = [](Data *data) { return data->Usl() < 10 ? NaN : 0.75; };
    f.wall.liquidFactor = 1e-9;
    const double result = f.run(tolerance, usg);

    QCOMPARE(f.annular.calls.size(), steps);
    QCOMPARE(f.annular.calls.at(0).usl, 50 * usg);
    for (const ModelDouble::Call &call : f.annular.calls) {
        QCOMPARE(call.data, &f.data);
        QCOMPARE(call.friction, &f.friction);
        QCOMPARE(call.tolerance, tolerance);
    }
    QCOMPARE(f.data.Usl(), f.annular.calls.last().usl);
    QCOMPARE(std::fabs(result - f.data.Usl()), 100 * usg / std::pow(2.0, steps + 1));
    QVERIFY(std::fabs(result - 10) <= tolerance);
    QCOMPARE(f.data.Usg(), usg);
}

// Entry message, then per step the model's messages, the warning with the
// bounds before the step's update, the geometry and the friction calls.  The
// swept input is the gas temperature, so the warning shows the record's own
// Usg, not the argument.
void TestOstrevin::messagesOfOneCall()
{
    Fixture f;
    f.data.setVariableType(TEMPERATURE_GAS);
    f.data.setUsg(1.5);
    f.annular.logs = true;
    f.wall.logs = true;

    MessageRecorder recorder;
    const double result = f.run(25, 1);

    QCOMPARE(result, 87.5);
    QCOMPARE(f.data.temperatureGas(), 1.0);
    QCOMPARE(f.data.Usg(), 1.5);

    SKIP_WITHOUT_MESSAGES();
    const QStringList step = {
        QStringLiteral("Ostrevin::geometryAnnular()"),
        QStringLiteral("returning = surfaceLiquid = 0.15708 , surfaceInterface = 0.111072 , "
                       "thicknessFilm = 0.00732233"),
        QStringLiteral("CalculateRegimeShared::hydraulicDiameter()"),
        QStringLiteral("CalculateRegimeShared::reynolds()"),
        QStringLiteral("CalculateRegimeShared::reynolds()"),
        QStringLiteral("FrictionDouble::calculateLiquidFrictionFactor()"),
        QStringLiteral("FrictionDouble::calculateGasFrictionFactor()"),
    };
    QStringList expected = {QStringLiteral("Ostrevin::calculateRegimeTransition()"),
                            QStringLiteral("Annular::calculateAlpha()"),
                            QStringLiteral("WELCOMEHERE holdup: 0.5  lowerbound: 0  higherbound: "
                                           "100  Usl: 50  Usg: 1.5")};
    expected += step;
    expected += QStringLiteral("Annular::calculateAlpha()");
    expected += QStringLiteral("WELCOMEHERE holdup: 0.5  lowerbound: 50  higherbound: 100  "
                               "Usl: 75  Usg: 1.5");
    expected += step;
    QCOMPARE(recorder.texts(), expected);
    QCOMPARE(recorder.texts(QtWarningMsg).size(), 2);
    QCOMPARE(recorder.messages().at(2).type, QtWarningMsg);
}

// A NaN gas fraction at every step raises the lower bound every time.
void TestOstrevin::nanModelRaisesLowerBound()
{
    Fixture f;
    f.annular.alpha = [](Data *) { return NaN; };
    const double result = f.run(0.01, 1);

    QCOMPARE(f.annular.calls.size(), 14);
    QCOMPARE(f.data.Usl(), 100 - 100 / std::pow(2.0, 14));
    QCOMPARE(result, 100 - 100 / std::pow(2.0, 15));
}

void TestOstrevin::loopEnds_data()
{
    QTest::addColumn<double>("usg");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("searches");
    QTest::addColumn<double>("expected");   // without a step

    QTest::newRow("tolerance 0") << 1.0 << 0.0 << true << 0.0;
    QTest::newRow("negative tolerance") << 1.0 << -1.0 << true << 0.0;
    QTest::newRow("NaN tolerance") << 1.0 << NaN << false << 50.0;
    QTest::newRow("tolerance equal to the bracket") << 1.0 << 100.0 << false << 50.0;
    QTest::newRow("usg 0") << 0.0 << 0.01 << false << 0.0;
    QTest::newRow("negative usg") << -1.0 << 0.01 << false << -50.0;
    QTest::newRow("infinite usg") << inf << 0.01 << false << inf;
    QTest::newRow("NaN usg") << NaN << 0.01 << false << NaN;
}

// Every input ends the search.  Without a step there is no midpoint: the
// result is the middle of the untouched bracket, Usl keeps its value, nothing
// is called, and usg is still stored in the swept input.
void TestOstrevin::loopEnds()
{
    QFETCH(double, usg);
    QFETCH(double, tolerance);
    QFETCH(bool, searches);
    QFETCH(double, expected);

    Fixture f;
    const double result = f.run(tolerance, usg);

    if (searches) {
        // Halving goes on until the bracket is two adjacent doubles.
        QVERIFY(f.annular.calls.size() > 14);
        QVERIFY(result >= 0 && result <= 100);
        QCOMPARE(f.data.Usl(), f.annular.calls.last().usl);
        return;
    }
    QVERIFY2(same(result, expected), qPrintable(QString::number(result)));
    QVERIFY(f.annular.calls.isEmpty());
    QVERIFY(f.wall.calls.isEmpty());
    QCOMPARE(f.data.Usl(), 0.123);
    QVERIFY(same(f.data.Usg(), usg));
}

QTEST_GUILESS_MAIN(TestOstrevin)
#include "tst_ostrevin.moc"
