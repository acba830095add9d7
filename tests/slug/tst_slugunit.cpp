#include "slugunit.h"

#include "data.h"
#include "frictiondouble.h"
#include "frictionfunctions.h"
#include "interfacefrictioninterface.h"
#include "messagerecorder.h"

#include <QtTest/QtTest>

#include <cmath>
#include <limits>

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double pi = 3.14159265;

// The value rounded to `figures` significant figures, as worked values are quoted.
double rounded(double value, int figures)
{
    return QString::number(value, 'g', figures).toDouble();
}

// An interface friction law answering a fixed factor and recording what it
// was given.
class InterfaceDouble : public InterfaceFrictionInterface
{
public:
    struct Call
    {
        double alpha;
        double thicknessFilm;
        double frictionFactorGas;
    };

    QString pluginName() override { return QStringLiteral("InterfaceDouble"); }
    double calculateFrictionFactor(Data *, double alpha, double, double, double thicknessFilm,
                                   double frictionFactorGas) override
    {
        calls.append(Call{alpha, thicknessFilm, frictionFactorGas});
        return factor;
    }
    bool isInterfaceFriction() override { return true; }

    double factor = 0.4;
    QList<Call> calls;
};

// Water and a light gas in a 10 cm pipe.
Data pipeCase(double angle)
{
    Data data;
    data.setDiameter(0.1);
    data.setAngle(angle);
    data.setDensityLiquid(1000);
    data.setDensityGas(1);
    data.setViscosityLiquid(1e-3);
    data.setViscosityGas(1e-5);
    data.setSurfaceTension(0.07);
    data.Usl() = 1;
    data.setUsg(1);
    return data;
}
} // namespace

class TestSlugUnit : public QObject
{
    Q_OBJECT

private slots:
    void alphaCalc_data();
    void alphaCalc();
    void bubbleGasVelocity_data();
    void bubbleGasVelocity();
    void velocitiesInBubble_data();
    void velocitiesInBubble();
    void slugGeometry_data();
    void slugGeometry();
    void voidBubbleRejectsWrongParameterCount_data();
    void voidBubbleRejectsWrongParameterCount();
    void voidBubbleEvaluatesAtTrialFraction();
    void voidBubbleWithoutFrictionIsGravity_data();
    void voidBubbleWithoutFrictionIsGravity();
    void dpdxSlugWorked_data();
    void dpdxSlugWorked();
    void dpdxSlugWithoutFrictionIsAcceleration();
};

void TestSlugUnit::alphaCalc_data()
{
    QTest::addColumn<double>("usl");
    QTest::addColumn<double>("usg");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("figures");   // 0: exact

    QTest::newRow("no flow") << 0.0 << 0.0 << 0.0 << 0;
    QTest::newRow("sum 1") << 0.25 << 0.75 << 0.14 << 2;
    QTest::newRow("sum -1") << -0.25 << -0.75 << 0.14 << 2;
    QTest::newRow("sum 10") << 4.0 << 6.0 << 0.66 << 2;
    QTest::newRow("sum 20, capped") << 5.0 << 15.0 << 0.7 << 0;
    QTest::newRow("NaN") << NaN << 1.0 << NaN << 0;
}

void TestSlugUnit::alphaCalc()
{
    QFETCH(double, usl);
    QFETCH(double, usg);
    QFETCH(double, expected);
    QFETCH(int, figures);

    MessageRecorder recorder;
    const double aS = SlugUnit::alphaCalc(usl, usg);
    if (std::isnan(expected))
        QVERIFY(std::isnan(aS));
    else if (figures == 0)
        QVERIFY(aS == expected);
    else
        QCOMPARE(rounded(aS, figures), expected);
    QCOMPARE(recorder.texts(),
             QStringList({QStringLiteral("RegimeModelSlug::alphaCalc()"),
                          QStringLiteral("returning = ") + QString::number(aS, 'g', 6)}));
}

void TestSlugUnit::bubbleGasVelocity_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("um");
    QTest::addColumn<double>("expected");

    // Horizontal: the drift term wins at low mixture velocity, C0 = 1.2 above.
    QTest::newRow("horizontal, Um 2: first set") << 0.0 << 2.0 << 2.63;
    QTest::newRow("horizontal, Um 4: second set") << 0.0 << 4.0 << 4.8;
    // 30 degrees: c0 = 1.0875, vd = (0.54 cos + 0.35 sin) sqrt(9.81 D).
    QTest::newRow("30 degrees, Um 2: first set") << 30.0 << 2.0 << 2.81;
    QTest::newRow("30 degrees, Um 8: second set") << 30.0 << 8.0 << 9.77;
}

void TestSlugUnit::bubbleGasVelocity()
{
    QFETCH(double, angle);
    QFETCH(double, um);
    QFETCH(double, expected);

    Data data = pipeCase(angle);
    data.Usl() = um / 2;
    data.setUsg(um / 2);
    MessageRecorder recorder;
    QCOMPARE(rounded(SlugUnit::bubbleGasVelocity(&data), 3), expected);
    QCOMPARE(recorder.texts(), QStringList(QStringLiteral("RegimeModelSlug::bubbleGasVelocity()")));
}

void TestSlugUnit::velocitiesInBubble_data()
{
    QTest::addColumn<double>("aS");
    QTest::addColumn<double>("aB");
    QTest::addColumn<double>("ULS");
    QTest::addColumn<double>("UGS");
    QTest::addColumn<double>("Vt");

    QTest::newRow("aB = aS, slow") << 0.3 << 0.3 << 1.2 << 1.5 << 2.0;
    QTest::newRow("aB = aS, fast") << 0.65 << 0.65 << 4.0 << 5.5 << 7.1;
    QTest::newRow("bubble zone") << 0.2 << 0.8 << 2.0 << 2.4 << 3.0;
}

// Liquid and gas cross the rear of the bubble at the same rates as the front
// of the slug: (1 - a) (Vt - u) and a (Vt - u) are the same in both zones.
void TestSlugUnit::velocitiesInBubble()
{
    QFETCH(double, aS);
    QFETCH(double, aB);
    QFETCH(double, ULS);
    QFETCH(double, UGS);
    QFETCH(double, Vt);

    double UlB = NaN;
    double UgB = NaN;
    MessageRecorder recorder;
    SlugUnit::velocitiesInBubble(aS, aB, ULS, UGS, Vt, &UlB, &UgB);
    QCOMPARE((1 - aB) * (Vt - UlB), (1 - aS) * (Vt - ULS));
    QCOMPARE(aB * (Vt - UgB), aS * (Vt - UGS));
    if (aB == aS) {
        QCOMPARE(UlB, ULS);
        QCOMPARE(UgB, UGS);
    }
    QCOMPARE(recorder.texts(), QStringList(QStringLiteral("RegimeModelSlug::velocitiesInBubble()")));
}

void TestSlugUnit::slugGeometry_data()
{
    QTest::addColumn<double>("aS");
    QTest::addColumn<double>("aB");
    QTest::addColumn<double>("UlB");
    QTest::addColumn<double>("Vt");
    QTest::addColumn<double>("beta");
    QTest::addColumn<double>("Lf");

    QTest::newRow("beta 0.5") << 0.2 << 0.8 << 0.5 << 3.0 << 0.5 << 1.5;
    // Binary-exact inputs: beta is exactly 1 and the bubble zone vanishes.
    QTest::newRow("beta 1") << 0.25 << 0.75 << 0.5 << 1.75 << 1.0 << 0.0;
}

void TestSlugUnit::slugGeometry()
{
    QFETCH(double, aS);
    QFETCH(double, aB);
    QFETCH(double, UlB);
    QFETCH(double, Vt);
    QFETCH(double, beta);
    QFETCH(double, Lf);

    double b = NaN, ls = NaN, lf = NaN;
    MessageRecorder recorder;
    SlugUnit::slugGeometry(0.1, aS, aB, 1.0, UlB, Vt, &b, &ls, &lf);
    QCOMPARE(b, beta);
    QVERIFY(ls == 15 * 0.1);
    if (Lf == 0)
        QVERIFY(lf == 0);
    else
        QCOMPARE(lf, Lf);
    QCOMPARE(recorder.texts(), QStringList(QStringLiteral("RegimeModelSlug::slugGeometry()")));
}

void TestSlugUnit::voidBubbleRejectsWrongParameterCount_data()
{
    QTest::addColumn<int>("nParams");
    QTest::newRow("none") << 0;
    QTest::newRow("three") << 3;
    QTest::newRow("five") << 5;
}

void TestSlugUnit::voidBubbleRejectsWrongParameterCount()
{
    QFETCH(int, nParams);

    Data data = pipeCase(0);
    data.setAlpha(0.123);
    FrictionDouble wall;
    InterfaceDouble interface;
    FrictionFunctions friction;
    friction.wallFrictionLiquid = friction.wallFrictionGas = &wall;
    friction.interfaceFriction = &interface;
    double params[5] = {0.2, 3.0, 2.0, 2.4, 0.0};

    MessageRecorder recorder;
    QCOMPARE(SlugUnit::voidBubble(&data, &friction, 0.6, params, nParams), -1.0);
    QVERIFY(data.alpha() == 0.123);
    QVERIFY(wall.calls.isEmpty());
    QVERIFY(interface.calls.isEmpty());
    QCOMPARE(recorder.texts(),
             QStringList({QStringLiteral("RegimeModelSlug::voidBubble()"),
                          QStringLiteral("incorrect number of arguments passed, bailing out!")}));
}

void TestSlugUnit::voidBubbleEvaluatesAtTrialFraction()
{
    Data data = pipeCase(0);
    data.setAlpha(0.123);
    FrictionDouble wall;
    wall.gasFactor = 0.03;
    InterfaceDouble interface;
    FrictionFunctions friction;
    friction.wallFrictionLiquid = friction.wallFrictionGas = &wall;
    friction.interfaceFriction = &interface;
    double params[4] = {0.2, 3.0, 2.0, 2.4};

    // The balance by hand, at a fraction where the film's and the gas's wall
    // perimeters differ: liquid wall shear against the film, gas wall and
    // interface shear on the gas layer.
    double SL, SG, Si;
    {
        MessageRecorder quiet;
        SlugUnit::geometryStratified(&data, SlugUnit::interfaceAngle(0.6), &SL, &SG, &Si);
    }
    QVERIFY(std::fabs(SL - SG) > 0.01);
    const double UlB = 3.0 - (1 - 0.2) / (1 - 0.6) * (3.0 - 2.0);
    const double UgB = 3.0 - 0.2 / 0.6 * (3.0 - 2.4);
    const double A8 = 8 * data.area();
    const double expected = -0.6 * 1000 * 0.02 * UlB * std::fabs(UlB) * SL / A8
            + 0.4 * 1 * 0.03 * UgB * std::fabs(UgB) * SG / A8
            + 1 * 0.4 * (UgB - UlB) * std::fabs(UgB - UlB) * Si / A8;

    MessageRecorder recorder;
    const double r = SlugUnit::voidBubble(&data, &friction, 0.6, params, 4);
    QVERIFY2(std::fabs(r - expected) <= 1e-12 * std::fabs(expected),
             qPrintable(QString::number(r, 'g', 17) + " != " + QString::number(expected, 'g', 17)));
    QVERIFY(data.alpha() == 0.6);

    QCOMPARE(wall.calls.size(), 2);
    QCOMPARE(wall.calls.at(0).operation, QStringLiteral("calculateLiquidFrictionFactor"));
    QCOMPARE(wall.calls.at(1).operation, QStringLiteral("calculateGasFrictionFactor"));
    QCOMPARE(interface.calls.size(), 1);
    QVERIFY(interface.calls.at(0).alpha == 0.6);
    QVERIFY(interface.calls.at(0).thicknessFilm == 0.0);
    QVERIFY(interface.calls.at(0).frictionFactorGas == 0.03);

    const QStringList texts = recorder.texts();
    QCOMPARE(texts.value(0), QStringLiteral("RegimeModelSlug::voidBubble()"));
    QCOMPARE(texts.value(1), QStringLiteral("RegimeModelSlug::interfaceAngle()2"));
    QVERIFY(texts.contains(QStringLiteral("RegimeModelSlug::geometryStratified()")));
    QVERIFY(texts.contains(QStringLiteral("RegimeModelSlug::velocitiesInBubble()")));
    QCOMPARE(recorder.last(), QStringLiteral("returning= ") + QString::number(r, 'g', 6));
}

void TestSlugUnit::voidBubbleWithoutFrictionIsGravity_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("x");
    QTest::newRow("upward, thin bubble") << 10.0 << 0.3;
    QTest::newRow("upward, thick bubble") << 10.0 << 0.85;
    QTest::newRow("downward") << -5.0 << 0.5;
}

// With every shear term zero, the balance of the two layers is the buoyancy
// of the gas over the liquid: negative uphill, positive downhill.
void TestSlugUnit::voidBubbleWithoutFrictionIsGravity()
{
    QFETCH(double, angle);
    QFETCH(double, x);

    Data data = pipeCase(angle);
    FrictionDouble wall;
    wall.liquidFactor = wall.gasFactor = 0;
    InterfaceDouble interface;
    interface.factor = 0;
    FrictionFunctions friction;
    friction.wallFrictionLiquid = friction.wallFrictionGas = &wall;
    friction.interfaceFriction = &interface;
    double params[4] = {0.2, 3.0, 2.0, 2.4};

    const double r = SlugUnit::voidBubble(&data, &friction, x, params, 4);
    QCOMPARE(r, 9.81 * std::sin(angle * pi / 180) * x * (1 - x) * (1.0 - 1000.0));
    QCOMPARE(r < 0, angle > 0);
}

void TestSlugUnit::dpdxSlugWorked_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("expected");
    QTest::newRow("horizontal") << 0.0 << -533.0;
    QTest::newRow("10 degrees") << 10.0 << -1.40e3;
}

// A slug unit of 1.5 m body and 1.5 m bubble zone with every friction factor
// 0.02: bubble-zone wall shear 4.74, slug-body friction 128 (145 at 10
// degrees), acceleration 400, gravity 0 (853).
void TestSlugUnit::dpdxSlugWorked()
{
    QFETCH(double, angle);
    QFETCH(double, expected);

    Data data = pipeCase(angle);
    data.setAlpha(0.42);
    FrictionDouble wall;
    FrictionFunctions friction;
    friction.wallFrictionLiquid = friction.wallFrictionGas = friction.slugFriction = &wall;
    friction.interfaceFriction = nullptr;   // the interfacial shear cancels: never asked

    MessageRecorder recorder;
    const double r = SlugUnit::dpdxSlug(&data, &friction, 0.2, 0.8, 2.0, 3.0, 0.5, 4.0, 0.5, 1.5, 1.5);
    QCOMPARE(rounded(r, 3), expected);
    QVERIFY(data.alpha() == 0.42);

    QCOMPARE(wall.calls.size(), 3);
    QCOMPARE(wall.calls.at(0).operation, QStringLiteral("calculateLiquidFrictionFactor"));
    QCOMPARE(wall.calls.at(1).operation, QStringLiteral("calculateGasFrictionFactor"));
    const FrictionDouble::Call slug = wall.calls.at(2);
    QCOMPARE(slug.operation, QStringLiteral("calculateSlugFrictionFactor"));
    // Slug-body gas fraction, mixture Reynolds number on the pipe diameter
    // with the liquid viscosity, diameter, slug liquid velocity, viscosity.
    const double rhoS = 1.0 * 0.2 + 1000.0 * (1 - 0.2);
    QCOMPARE(slug.arguments, QList<double>({0.2, rhoS * 2.0 * 0.1 / 1e-3, 0.1, 2.0, 1e-3}));

    // The rising-bubble velocity comes from the support library, whose
    // messages the floor build drops; the rest are the header's own.
    SKIP_WITHOUT_MESSAGES();
    const QStringList texts = recorder.texts();
    QCOMPARE(texts.value(0), QStringLiteral("RegimeModelSlug::dpdxSlug()"));
    QCOMPARE(texts.value(1), QStringLiteral("RegimeModelSlug::interfaceAngle()2"));
    QCOMPARE(texts.value(3), QStringLiteral("returning:  60.6377"));
    QCOMPARE(texts.value(texts.size() - 2),
             QStringLiteral("CalculateRegimeDispersed::relativeVelocityRisingBubbles()"));
    QCOMPARE(recorder.last(), QStringLiteral("returning= ") + QString::number(r, 'g', 6));
}

void TestSlugUnit::dpdxSlugWithoutFrictionIsAcceleration()
{
    Data data = pipeCase(0);
    FrictionDouble wall;
    wall.liquidFactor = wall.gasFactor = wall.slugFactor = 0;
    FrictionFunctions friction;
    friction.wallFrictionLiquid = friction.wallFrictionGas = friction.slugFriction = &wall;

    const double aS = 0.25, ULS = 1.8, Vt = 2.9, UlB = 0.4, Ls = 1.5, Lf = 3.1;
    const double r = SlugUnit::dpdxSlug(&data, &friction, aS, 0.7, ULS, Vt, UlB, 3.5, 0.33, Ls, Lf);
    QCOMPARE(r, -(1000.0 * (1 - aS) * (Vt - ULS) * (ULS - UlB) / (Ls + Lf)));
}

QTEST_GUILESS_MAIN(TestSlugUnit)
#include "tst_slugunit.moc"
