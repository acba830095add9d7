/*
 * Tests the stratified flow model, in which liquid lies below gas with a flat interface between
 * them. The path under test leads from the gas fraction to the interface angle, from there to the
 * wall and interface perimeters, then to hydraulic diameters, Reynolds numbers and friction
 * factors, and last to a residual that the solver brings to zero or to a pressure gradient.
 * Geometry and balance functions are called directly where a single step is checked, and the
 * loaded plug-in where the whole chain matters. The plug-in pointers are set before the first test
 * and must not be used after the cleanup slot.
 */
#include "regimefixtures.h"

#include "messagerecorder.h"
#include "stratifiedbalance.h"
#include "stratifiedgeometry.h"

#include <QtTest/QtTest>

#include <cmath>

// The slots run in declaration order between initTestCase() and cleanupTestCase(). A test with a
// _data partner runs once for each row that the partner adds.
class TestRegimeModelStratified : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pluginShell();
    void interfaceAngle_data();
    void interfaceAngle();
    void interfaceAngleSymmetry();
    void perimetersAtHalfFill();
    void workedResidual();
    void inclinedResidual_data();
    void inclinedResidual();
    void frictionCallArguments();
    void pressureDrop_data();
    void pressureDrop();
    void wrongParameterCount();
    void alphaLeavesRecordAndResults();
    void airWaterSolve();
    void noBracket();
    void cleanupTestCase();

private:
    // Neither pointer expresses ownership. The objects behind them are deleted in
    // cleanupTestCase(), and both pointers dangle from then on.
    CalculateRegimeInterface *model = nullptr;
    InterfaceFrictionInterface *russel = nullptr;
};

// If either check fails, Qt Test does not run the test functions, which is why none of them looks
// for null pointers.
void TestRegimeModelStratified::initTestCase()
{
    MessageRecorder quiet;
    model = loadModel("regimemodelstratified");
    russel = loadRussel();
    QVERIFY(model);
    QVERIFY(russel);
}

// Checks how the plug-in object presents itself: its casts, its display name and the regime it
// claims, with one debug message for each query.
void TestRegimeModelStratified::pluginShell()
{
    QObject *object = PluginLoading::instance(QStringLiteral("regimemodelstratified"));
    QCOMPARE(object, dynamic_cast<QObject *>(model));
    QCOMPARE(object->qt_metacast("RegimeModelStratified"), static_cast<void *>(object));
    // Here the interface is looked up by its identifier string, the key that qobject_cast uses for
    // an interface. The result is the address of the interface part, which need not equal that of
    // the QObject.
    QCOMPARE(object->qt_metacast(CalculateRegimeInterface_iid), static_cast<void *>(model));
    // Asking for an interface the class does not declare must give null and not some pointer into
    // the object.
    QVERIFY(!object->qt_metacast("com.Keltravon.Corvale.RegimeTransitionInterface/1.0"));

    MessageRecorder recorder;
    QCOMPARE(model->pluginName(), QStringLiteral("Default Stratified"));
    QVERIFY(!model->isAnnular());
    QVERIFY(model->isStratified());
    QVERIFY(!model->isDispersed());
    QVERIFY(!model->isSlug());

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(recorder.texts(), QStringList({"RegimeModelStratified::pluginName()",
                                            "RegimeModelStratified::isAnnular()",
                                            "RegimeModelStratified::isStratified()",
                                            "RegimeModelStratified::isDispersed()",
                                            "RegimeModelStratified::isSlug()"}));
}

// The angle is half of the one that the liquid spans at the pipe's centre, in degrees. The
// liquid's share of the section is (d - sin d cos d) / pi with d in radians; for d = 114 degrees
// that is (1.990 + 0.372) / 3.1416 = 0.75, hence a quarter gas.
void TestRegimeModelStratified::interfaceAngle_data()
{
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("within");

    QTest::newRow("full of liquid") << 0.0 << 180.0 << 1e-9;
    QTest::newRow("quarter gas") << 0.25 << 114.0 << 0.5;
    QTest::newRow("half") << 0.5 << 90.0 << 1e-9;
    QTest::newRow("full of gas") << 1.0 << 0.0 << 1e-9;
    // No angle belongs to a fraction above one, so the result must be NaN. The tolerance in this
    // row is not used.
    QTest::newRow("above one") << 1.2 << qQNaN() << 0.0;
}

void TestRegimeModelStratified::interfaceAngle()
{
    QFETCH(double, alpha);
    QFETCH(double, expected);
    QFETCH(double, within);

    MessageRecorder recorder;
    const double delta = StratifiedGeometry::interfaceAngle("RegimeModelStratified", alpha);
    // NaN compares false with everything, itself included, so that row needs its own branch; the
    // difference test could not pass.
    if (std::isnan(expected))
        QVERIFY(std::isnan(delta));
    else
        QVERIFY2(std::fabs(delta - expected) <= within, qPrintable(QString::number(delta, 'g', 17)));
    // The messages are the same in the NaN row, where the returned value is printed as nan.
    QCOMPARE(recorder.texts(), QStringList({"RegimeModelStratified::interfaceAngle()2",
                                            "alpha =  " + QString::number(alpha),
                                            "returning:  " + QString::number(delta)}));
}

// Swapping the two layers turns the section upside down, so the angles for a and 1 - a must add up
// to 180 degrees. This tests the angle function between the few fractions with known answers.
void TestRegimeModelStratified::interfaceAngleSymmetry()
{
    MessageRecorder quiet;
    for (double a : {0.05, 0.25, 0.4, 0.7, 0.95}) {
        const double sum = StratifiedGeometry::interfaceAngle("RegimeModelStratified", a)
                + StratifiedGeometry::interfaceAngle("RegimeModelStratified", 1 - a);
        QVERIFY2(std::fabs(sum - 180) < 1e-9, qPrintable(QString::number(a)));
    }
}

// At 90 degrees the interface is the pipe's diameter and each layer touches half of the wall, so
// the three lengths follow without the model's formulas: twice 0.15708 and 0.1.
void TestRegimeModelStratified::perimetersAtHalfFill()
{
    Data data = workedCase();
    double SL = 0, SG = 0, Si = 0;
    MessageRecorder recorder;
    StratifiedGeometry::perimeters("RegimeModelStratified", &data, 90, &SL, &SG, &Si);

    // The bounds below are 1e-15, so the same shortened pi is needed here. With full precision the
    // half circumference would differ by about 2e-10.
    const double halfCircumference = 3.14159265 * 0.1 / 2;
    QVERIFY(std::fabs(SL - halfCircumference) < 1e-15);
    QVERIFY(std::fabs(SG - halfCircumference) < 1e-15);
    QVERIFY(std::fabs(Si - 0.1) < 1e-15);
    QCOMPARE(recorder.texts(), QStringList({"RegimeModelStratified::geometryStratified()",
                                            "angleInterface= 90"}));
}

// The worked balance at alpha 0.5, reached through a solve: an interface law
// that answers 0.4 below alpha 0.52 and nothing above makes the first bracket
// (0.45, 0.55) change sign at once, so the first halving evaluates the
// residual at 0.5 and the solver prints it.
void TestRegimeModelStratified::workedResidual()
{
    Data data = workedCase();
    FrictionDouble wall;
    wall.logs = true;
    InterfaceFrictionStub interface;
    interface.logs = true;
    // The switch at 0.52 lies between the midpoint 0.5 and the upper end 0.55, so the midpoint
    // still gets the factor 0.4 while the upper end loses the interface drag and turns the
    // residual negative.
    interface.rule = [](double alpha, double) { return alpha < 0.52 ? 0.4 : 0.0; };
    FrictionFunctions friction = bundle(&wall, &interface);

    MessageRecorder recorder;
    model->calculateAlpha(&data, &friction, 0.01);

    QVERIFY(interface.calls.size() >= 3);
    // The first two calls belong to the ends of the bracket, so the third one is the midpoint.
    QVERIFY(std::fabs(interface.calls[2].alpha - 0.5) < 1e-15);
    for (const InterfaceFrictionStub::Call &call : interface.calls)
        QCOMPARE(call.thicknessFilm, 0.0);

    SKIP_WITHOUT_MESSAGES();
    const QStringList texts = recorder.texts();
    int start = -1;
    // Each pass continues the search behind the previous hit, so the loop ends at the entry
    // message of the third evaluation.
    for (int evaluations = 0; evaluations < 3; ++evaluations)
        start = texts.indexOf("RegimeModelStratified::staticAlphaStratified()", start + 1);
    QVERIFY(start >= 0);
    // One evaluation writes sixteen messages, friction objects included. The seventeenth comes
    // from the solver and carries the residual.
    const QStringList evaluation = texts.mid(start, 17);
    QCOMPARE(evaluation.size(), 17);
    QCOMPARE(evaluation.mid(0, 14),
             QStringList({"RegimeModelStratified::staticAlphaStratified()",
                          "RegimeModelStratified::frictionStratified()",
                          "RegimeModelStratified::interfaceAngle()2",
                          "alpha =  0.5",
                          "returning:  90",
                          "RegimeModelStratified::geometryStratified()",
                          "angleInterface= 90",
                          "CalculateRegimeShared::hydraulicDiameter()",
                          "CalculateRegimeShared::hydraulicDiameter()",
                          "CalculateRegimeShared::reynolds()",
                          "CalculateRegimeShared::reynolds()",
                          "FrictionDouble::calculateLiquidFrictionFactor()",
                          "FrictionDouble::calculateGasFrictionFactor()",
                          "InterfaceFrictionStub::calculateFrictionFactor()"}));

    QVERIFY(evaluation[14].startsWith("FRICTIONFU frictionLiquid "));
    QVERIFY(evaluation[14].contains(" frictionGas "));
    QVERIFY(evaluation[14].contains(" frictionInterface "));
    const QList<double> terms = numbersIn(evaluation[14]);
    QCOMPARE(terms.size(), 3);
    // At half fill Ul = 0.2 and perimeter over area is 0.15708 / 0.007854 = 20, so the liquid term
    // is 0.5 * 0.02 * 1000 * 0.04 * 20 / 4 = 2.00.
    QVERIFY(std::fabs(terms[0] - 2.00) < 0.005);
    // The gas moves at 2 along an equally long wall: 0.5 * 0.02 * 1 * 4 * 20 / 4 = 0.200.
    QVERIFY(std::fabs(terms[1] - 0.200) < 0.0005);
    // The interface term uses the gas density and the velocity difference 2 - 0.2 = 1.8 over a
    // chord of 0.1: 0.5 * 0.4 * 1 * 3.24 * 12.73 / 4 = 2.06.
    QVERIFY(std::fabs(terms[2] - 2.06) < 0.005);
    QCOMPARE(evaluation[15], QStringLiteral("frictionGravityLiquid 0 frictionGravityGas 0"));

    QVERIFY(evaluation[16].startsWith("inside loop CalculateRegimeShared::bisectvoid n2 "));
    const QList<double> bisection = numbersIn(evaluation[16]);
    QVERIFY2(!bisection.isEmpty(), qPrintable(evaluation[16]));
    // The solver prints the residual as the last number of its line, so the numbers before it do
    // not matter here.
    const double residual = bisection.last();
    // The interface term counts in full and the wall terms weighted by the other layer's share,
    // with opposite signs: 2.06 + 0.5 * 0.200 - 0.5 * 2.00 = 1.16.
    QVERIFY2(std::fabs(residual - 1.16) < 0.005, qPrintable(evaluation[16]));
}

// The rows vary the sign of the slope and the fraction. Fractions other than one half matter,
// because only there would a mix-up of a single weight alpha with 1 - alpha show.
void TestRegimeModelStratified::inclinedResidual_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("alpha");
    QTest::newRow("uphill 10 degrees") << 10.0 << 0.5;
    QTest::newRow("downhill 20 degrees, thin gas layer") << -20.0 << 0.2;
    QTest::newRow("vertical, thick gas layer") << 90.0 << 0.8;
}

// Inclination adds the weights of the two layers, each per its own
// cross-section: alpha (1 - alpha) g sin(theta) (rhoG - rhoL), negative
// uphill, where the liquid's weight drives the gas layer thinner.
void TestRegimeModelStratified::inclinedResidual()
{
    QFETCH(double, angle);
    QFETCH(double, alpha);
    FrictionDouble wall;
    InterfaceFrictionStub interface;
    FrictionFunctions friction = bundle(&wall, &interface);

    MessageRecorder quiet;
    Data data = workedCase();
    // The balance reads the velocities from the record, so it is called with a null array and a
    // count of zero.
    const double horizontal = StratifiedBalance::residual(&data, &friction, alpha, nullptr, 0);
    data.setAngle(angle);
    const double inclined = StratifiedBalance::residual(&data, &friction, alpha, nullptr, 0);

    // For 10 degrees and alpha 0.5 this is 0.25 * 9.81 * 0.1736 * -999 = -425.4; the downhill row
    // gives about +536.3. The last factor is the gas density minus the liquid density of the
    // worked case.
    const double weights = alpha * (1 - alpha) * 9.81 * std::sin(angle * 3.14159265 / 180)
            * (1 - 1000);
    // Friction does not depend on the angle, so it cancels in the difference and only the weights
    // remain.
    QVERIFY2(std::fabs(inclined - horizontal - weights) <= 1e-9 * std::fabs(weights),
             qPrintable(QString::number(inclined - horizontal) + " != " + QString::number(weights)));
}

// Checks what a single pressure drop hands to the friction objects, and that the interface law
// gets the values of the gas wall call unchanged.
void TestRegimeModelStratified::frictionCallArguments()
{
    Data data = workedCase();
    data.setAlpha(0.5);
    FrictionDouble wall;
    // Differs from the worked wall factor 0.02, so the last check can tell that the gas wall's
    // answer was passed on.
    wall.gasFactor = 0.03;
    InterfaceFrictionStub interface;
    FrictionFunctions friction = bundle(&wall, &interface);

    MessageRecorder quiet;
    model->calculatePressureDrop(&data, &friction, 1e-6);

    QCOMPARE(wall.calls.size(), 2);
    const FrictionDouble::Call &liquid = wall.calls[0];
    const FrictionDouble::Call &gas = wall.calls[1];
    QCOMPARE(liquid.operation, QStringLiteral("calculateLiquidFrictionFactor"));
    QCOMPARE(gas.operation, QStringLiteral("calculateGasFrictionFactor"));
    QCOMPARE(liquid.data, &data);
    QCOMPARE(gas.data, &data);

    // Half full: the liquid's hydraulic diameter is the pipe's; the gas half
    // is bounded by its wall arc and the chord, 4 (A/2) / (pi D/2 + D).
    const double dhGas = 0.1 * 3.14159265 / (3.14159265 + 2);
    QVERIFY(std::fabs(liquid.arguments[1] / 0.1 - 1) < 1e-4);
    // The liquid fills half the section and moves at 0.1 / 0.5 = 0.2, so its Reynolds number is
    // 20000.
    QVERIFY(std::fabs(liquid.arguments[0] / (1000 * 0.2 * 0.1 / 1e-3) - 1) < 1e-4);
    QVERIFY(std::fabs(gas.arguments[1] / dhGas - 1) < 1e-4);
    // With the gas at 1 / 0.5 = 2 and a hydraulic diameter of 0.0611 this is about 6789. Leaving
    // the chord out of the gas perimeter would give 0.1 for the diameter and fail.
    QVERIFY(std::fabs(gas.arguments[0] / (1 * 2 * dhGas / 1.8e-5) - 1) < 1e-4);

    QCOMPARE(interface.calls.size(), 1);
    const InterfaceFrictionStub::Call &call = interface.calls[0];
    QCOMPARE(call.data, &data);
    QCOMPARE(call.alpha, 0.5);
    QCOMPARE(call.reynoldsGas, gas.arguments[0]);
    QCOMPARE(call.hdiameterGas, gas.arguments[1]);
    QCOMPARE(call.thicknessFilm, 0.0);
    QCOMPARE(call.frictionFactorGas, 0.03);
}

void TestRegimeModelStratified::pressureDrop_data()
{
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("within");

    // The gradient is the negative sum of the two wall terms of the worked case, 2.00 + 0.200. The
    // next row repeats it with a coarse tolerance, which must change nothing.
    QTest::newRow("half, fine tolerance") << 0.5 << 0.0 << 1e-9 << -2.20 << 0.005;
    QTest::newRow("half, coarse tolerance") << 0.5 << 0.0 << 10.0 << -2.20 << 0.005;
    // The liquid now moves at 0.1333 and the gas at 4. The wall terms are about 1.12 and 0.59.
    QTest::newRow("quarter gas") << 0.25 << 0.0 << 1e-6 << -1.71 << 0.005;
    // Vertical: both layers' weight, 0.5 * 9.81 * (1000 + 1), on top.
    QTest::newRow("half, vertical") << 0.5 << 90.0 << 1e-6 << -4912.1 << 0.05;
}

// Russel's 20 x 0.02 is the worked interface factor 0.4; the interface term
// does not enter the pressure gradient.
void TestRegimeModelStratified::pressureDrop()
{
    QFETCH(double, alpha);
    QFETCH(double, angle);
    QFETCH(double, tolerance);
    QFETCH(double, expected);
    QFETCH(double, within);

    Data data = workedCase();
    data.setAlpha(alpha);
    data.setAngle(angle);
    const Data before(data);
    FrictionDouble wall;
    FrictionFunctions friction = bundle(&wall, russel);

    MessageRecorder recorder;
    const double dpdx = model->calculatePressureDrop(&data, &friction, tolerance);
    QVERIFY2(std::fabs(dpdx - expected) < within, qPrintable(QString::number(dpdx, 'g', 17)));
    QVERIFY(data.equals(const_cast<Data *>(&before)));

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(recorder.texts().value(0), QStringLiteral("RegimeModelStratified::calculatePressureDrop()"));
    // The closing message reports the interface friction factor and not the gradient that is
    // returned.
    QCOMPARE(recorder.last(), QStringLiteral("returning: re= 0.4"));
}

// The stratified balance accepts no parameters, so a single one must be refused before any
// friction object is called.
void TestRegimeModelStratified::wrongParameterCount()
{
    Data data = workedCase();
    FrictionDouble wall;
    InterfaceFrictionStub interface;
    FrictionFunctions friction = bundle(&wall, &interface);
    double params[1] = {0.5};

    MessageRecorder recorder;
    // A residual could be -1 by itself, so the messages and the empty call lists are what prove
    // the refusal.
    QCOMPARE(StratifiedBalance::residual(&data, &friction, 0.5, params, 1), -1.0);
    QCOMPARE(recorder.texts(), QStringList({"RegimeModelStratified::staticAlphaStratified()",
                                            "incorrect number of arguments passed, bailing out!"}));
    QVERIFY(wall.calls.isEmpty());
    QVERIFY(interface.calls.isEmpty());
}

void TestRegimeModelStratified::alphaLeavesRecordAndResults()
{
    Data data = airWater(0.05, 2);
    // A fraction the solve is not expected to return, so that an answer stored in the caller's
    // record would be noticed.
    data.setAlpha(0.123);
    const Data before(data);
    FrictionDouble wall(FrictionDouble::SmoothPipe);
    FrictionFunctions friction = bundle(&wall, russel);

    MessageRecorder recorder;
    const double alpha = model->calculateAlpha(&data, &friction, 1e-6);
    QVERIFY(data.equals(const_cast<Data *>(&before)));
    // The messages are copied because the recorder is cleared before the second run.
    const QStringList alphaTexts = recorder.texts();

    recorder.clear();
    const QList<QPair<QString, double> > results = model->calculateResults(&data, &friction, 1e-6);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0].first, QStringLiteral("Alpha"));
    // Both entry points must run the same solve, so record, friction and tolerance are the same
    // for both calls.
    QCOMPARE(results[0].second, alpha);
    QVERIFY(data.equals(const_cast<Data *>(&before)));

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(alphaTexts.value(0), QStringLiteral("RegimeModelStratified::calculateAlpha()"));
    QCOMPARE(alphaTexts.mid(alphaTexts.size() - 2),
             QStringList({"RegimeModelStratified::calculateAlpha()::end",
                          "returning =:  " + QString::number(alpha)}));
    QCOMPARE(recorder.texts().value(0), QStringLiteral("RegimeModelStratified::calculateAlpha()"));
}

// No reference value is needed here: a root lies where the residual changes sign, so two
// evaluations next to the answer are enough.
void TestRegimeModelStratified::airWaterSolve()
{
    const double tolerance = 1e-6;
    Data data = airWater(0.05, 2);
    FrictionDouble wall(FrictionDouble::SmoothPipe);
    FrictionFunctions friction = bundle(&wall, russel);

    MessageRecorder quiet;
    const double alpha = model->calculateAlpha(&data, &friction, tolerance);
    QVERIFY2(alpha > 0 && alpha < 1, qPrintable(QString::number(alpha)));
    // The residual changes sign within the solver's final bracket.
    const double at = StratifiedBalance::residual(&data, &friction, alpha, nullptr, 0);
    // The second point lies below the answer only, so the sign change must be found at or just
    // under the returned fraction, within twice the tolerance.
    const double below = StratifiedBalance::residual(&data, &friction, alpha - 2 * tolerance,
                                                     nullptr, 0);
    QVERIFY2((at > 0) != (below > 0), qPrintable(QString("%1 %2").arg(at).arg(below)));
}

// No gas flow: every term pushes the same way, so no gas fraction closes the
// balance and the solver's no-bracket answer comes back.
void TestRegimeModelStratified::noBracket()
{
    Data data = airWater(0.05, 0);
    FrictionDouble wall(FrictionDouble::SmoothPipe);
    FrictionFunctions friction = bundle(&wall, russel);

    MessageRecorder recorder;
    const double alpha = model->calculateAlpha(&data, &friction, 1e-6);
    // NaN marks the failed solve. It can be taken neither for a gas fraction nor for the -1 that
    // the balance returns for a wrong count.
    QVERIFY(std::isnan(alpha));

    SKIP_WITHOUT_MESSAGES();
    // Giving up must produce exactly one warning, although the solver has tried several brackets
    // by then.
    QCOMPARE(recorder.count(QtWarningMsg), 1);
    QVERIFY(recorder.last(QtWarningMsg).startsWith("CalculateRegimeShared::bisectvoid()"));
    QCOMPARE(recorder.last(), QStringLiteral("returning =:  nan"));
}

// Qt deletes plug-in objects left alive when it unloads the libraries at
// exit, after the logging their destructors write to has gone; a host deletes
// them first, as the test does.
void TestRegimeModelStratified::cleanupTestCase()
{
    MessageRecorder quiet;
    // The loader is asked again because it returns the root object as a QObject, the same one that
    // pluginShell() compares with the model.
    delete PluginLoading::instance(QStringLiteral("regimemodelstratified"));
    delete PluginLoading::instance(QStringLiteral("frictionlaw"));
}

// Provides main() with a QCoreApplication, so the tests run without a display. The include below
// supplies the meta-object code of the class, which has to be compiled here because the class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestRegimeModelStratified)
#include "tst_regimemodelstratified.moc"
