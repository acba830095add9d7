/*
 * Tests the annular flow model, both through its plug-in interface and through the balance and
 * geometry functions called directly. The flow tests build a record, bundle recording friction
 * doubles or the loaded interface law with it, run a solve or a pressure drop, and then check the
 * numbers, the arguments the friction objects received and the messages written. The solver varies
 * the diameter of the gas core, while the model reports the gas fraction, which is the square of
 * core diameter over pipe diameter. The tests share two plug-in pointers, set before the first
 * test and invalid after the cleanup slot.
 */
#include "regimefixtures.h"

#include "annularbalance.h"
#include "annulargeometry.h"
#include "messagerecorder.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>

// Qt Test runs the private slots in declaration order, except that initTestCase() comes first and
// cleanupTestCase() last. A slot whose name ends in _data supplies the rows for the test of the
// same name, which then runs once per row.
class TestRegimeModelAnnular : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pluginShell();
    void geometry_data();
    void geometry();
    void wrongParameterCount_data();
    void wrongParameterCount();
    void oneResidualEvaluation();
    void residualTerms();
    void frictionCallArguments();
    void pressureDrop_data();
    void pressureDrop();
    void alphaLeavesRecordAndResults();
    void highGasVelocitySolve();
    void noBracket_data();
    void noBracket();
    void cleanupTestCase();

private:
    // Both pointers are null until initTestCase() and dangle after cleanupTestCase(), which
    // deletes the objects by asking the loader for them again rather than through these members.
    CalculateRegimeInterface *model = nullptr;
    InterfaceFrictionInterface *russel = nullptr;
};

// A failed check here makes Qt Test leave out the test functions, so they can use both pointers
// without a null check. qobject_cast gives null for an object that does not implement the
// requested interface.
void TestRegimeModelAnnular::initTestCase()
{
    MessageRecorder quiet;
    model = loadModel("regimemodelannular");
    russel = loadRussel();
    QVERIFY(model);
    QVERIFY(russel);
}

// Checks the identity of the plug-in object: what the meta-object system casts it to, its name,
// and that it claims the annular regime alone.
void TestRegimeModelAnnular::pluginShell()
{
    QObject *object = PluginLoading::instance(QStringLiteral("regimemodelannular"));
    // The model is held by its interface type, so a dynamic_cast crosses over to the QObject side.
    // This also proves that the object is not null before it is dereferenced below.
    QCOMPARE(object, dynamic_cast<QObject *>(model));
    QCOMPARE(object->qt_metacast("RegimeModelAnnular"), static_cast<void *>(object));
    // The interface is a separate base class and may sit at another address than the QObject, so
    // the expected value is the interface pointer and not the object pointer.
    QCOMPARE(object->qt_metacast("CalculateRegimeInterface"), static_cast<void *>(model));
    // An interface the class does not declare must give null, otherwise a qobject_cast to it would
    // return a pointer of the wrong type.
    QVERIFY(!object->qt_metacast("com.Keltravon.Corvale.SlipRelationInterface/1.0"));

    MessageRecorder recorder;
    QCOMPARE(model->pluginName(), QStringLiteral("Default Annular"));
    QVERIFY(model->isAnnular());
    QVERIFY(!model->isStratified());
    QVERIFY(!model->isDispersed());
    QVERIFY(!model->isSlug());

    // The value checks stand before this macro, so they count even where the message checks are
    // skipped.
    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(recorder.texts(), QStringList({"RegimeModelAnnular::pluginName()",
                                            "RegimeModelAnnular::isAnnular()",
                                            "RegimeModelAnnular::isStratified()",
                                            "RegimeModelAnnular::isDispersed()",
                                            "RegimeModelAnnular::isSlug()"}));
}

// The core diameter is sqrt(alpha) times D. For alpha 0.25 and D 0.1 it is 0.05, so the interface
// is half the wall perimeter and the film is (0.1 - 0.05) / 2 = 0.025 thick.
void TestRegimeModelAnnular::geometry_data()
{
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("interfaceShare");
    QTest::addColumn<double>("film");

    QTest::newRow("no core") << 0.0 << 0.0 << 0.05;
    QTest::newRow("core of half the diameter") << 0.25 << 0.5 << 0.025;
    QTest::newRow("no film") << 1.0 << 1.0 << 0.0;
}

void TestRegimeModelAnnular::geometry()
{
    QFETCH(double, alpha);
    QFETCH(double, interfaceShare);
    QFETCH(double, film);

    double SL = 0, Si = 0, delta = 0;
    MessageRecorder recorder;
    AnnularGeometry::geometry("RegimeModelAnnular", alpha, 0.1, &SL, &Si, &delta);

    // The shortened pi is part of the expected result: QCOMPARE accepts a relative difference of
    // about 1e-12, and a full-precision pi differs by about 1e-9.
    QCOMPARE(SL, 0.1 * 3.14159265);
    // The comparison is relative, so the rows that expect zero here or for the film thickness
    // accept only an exact zero.
    QCOMPARE(Si, interfaceShare * SL);
    QCOMPARE(delta, film);
    QCOMPARE(recorder.texts(),
             QStringList({"RegimeModelAnnular::geometryAnnular()",
                          "returning = surfaceLiquid = " + QString::number(SL)
                                  + " , surfaceInterface = " + QString::number(Si)
                                  + " , thicknessFilm = " + QString::number(delta)}));
}

// The annular balance takes exactly two parameters, the superficial liquid and gas velocities, so
// the rows lie on both sides of two.
void TestRegimeModelAnnular::wrongParameterCount_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
}

void TestRegimeModelAnnular::wrongParameterCount()
{
    QFETCH(int, count);
    Data data = workedCase();
    FrictionDouble wall;
    InterfaceFrictionStub interface;
    FrictionFunctions friction = bundle(&wall, &interface);
    // The third element keeps the array as long as the largest count passed.
    double params[3] = {0.1, 1, 0};

    MessageRecorder recorder;
    // The refusal is the value -1, which could also be an ordinary residual. Only the message and
    // the untouched friction objects tell the two apart.
    QCOMPARE(AnnularBalance::residual(&data, &friction, 0.05, params, count), -1.0);
    QCOMPARE(recorder.texts(), QStringList({"RegimeModelAnnular::diameterGasAnnular",
                                            "incorrect number of arguments passed, bailing out!"}));
    QVERIFY(wall.calls.isEmpty());
    QVERIFY(interface.calls.isEmpty());
}

// The messages between two residual entries of a solve: eighteen of the
// model, one hydraulic diameter, two Reynolds numbers and the three friction
// objects (liquid wall, gas wall, interface).
void TestRegimeModelAnnular::oneResidualEvaluation()
{
    SKIP_WITHOUT_MESSAGES();
    Data data = airWater(0.01, 20);
    FrictionDouble wall;
    wall.logs = true;
    InterfaceFrictionStub interface;
    interface.logs = true;
    FrictionFunctions friction = bundle(&wall, &interface);

    MessageRecorder recorder;
    // The solve runs to its end, but only the messages of its first evaluation are examined.
    model->calculateAlpha(&data, &friction, 1e-6);

    const QStringList texts = recorder.texts();
    const QString entry = QStringLiteral("RegimeModelAnnular::diameterGasAnnular");
    QCOMPARE(texts.mid(0, 2), QStringList({"RegimeModelAnnular::calculateAlpha()",
                                           "CalculateRegimeShared::bisectvoid()"}));
    QCOMPARE(texts.value(2), entry);
    // The first evaluation runs from its own entry message up to the next one. The search starts
    // at index 3 to step over the entry at index 2.
    const QStringList evaluation = texts.mid(2, texts.indexOf(entry, 3) - 2);

    // The first trial core diameter is 0.45 D: alpha 0.2025.
    const QString address = pointerText(&data);
    // With D = 0.05 the first core is 0.0225 wide: the interface is 0.0225 pi = 0.0706858 and the
    // film (0.05 - 0.0225) / 2 = 0.01375. Entries that end in an equals sign leave the computed
    // number after it open.
    const QStringList expected = {
        entry,
        "RegimeModelAnnular::frictionAnnular()",
        "RegimeModelAnnular::geometryAnnular()",
        "returning = surfaceLiquid = 0.15708 , surfaceInterface = 0.0706858 , thicknessFilm = 0.01375",
        "CalculateRegimeShared::hydraulicDiameter()",
        address + " Ul= ",
        "CalculateRegimeShared::reynolds()",
        "CalculateRegimeShared::reynolds()",
        "reynoldsLiquid= ",
        address,
        "thicknessFilm= 0.01375 hdiameterGas 0.0225",
        "FrictionDouble::calculateLiquidFrictionFactor()",
        "FrictionDouble::calculateGasFrictionFactor()",
        "InterfaceFrictionStub::calculateFrictionFactor()",
        "data->densityLiquid()= 998 , frictionFactorWallLiquid= 0.02",
        "Ul= ",
        "frictionFactorInterface= 0.4 , fabs(Ug-Ul)= ",
        "surfaceInterface= 0.0706858",
        "(1/2)*data->densityLiquid()*frictionFactorWallLiquid*Ul*Ul*surfaceLiquid/(4*data->area())= ",
        "returning = frictionWall = ",
        "\t\tfrictionGravityLiquid = 0 , frictionGravityGas = 0",
        "frictionWall = ",
        "(frictionGravityLiquid-frictionGravityGas) = 0 - 0",
        "returning = ",
    };
    // Equal sizes must be established first, because the loop and the checks after it index into
    // the evaluation.
    QCOMPARE(evaluation.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(evaluation[i].startsWith(expected[i]), qPrintable(evaluation[i]));
    // The prefix test would also accept a longer line here, as the earlier message with the liquid
    // velocity starts with the same address. This message must be the address alone.
    QCOMPARE(evaluation[9], address);
    QVERIFY(evaluation[15].contains(" , surfaceLiquid= 0.15708 , data->area()= "));
    QVERIFY(evaluation[19].contains(" , frictionInterface = "));
    QVERIFY(evaluation[21].endsWith(" , alpha= 0.2025"));
}

// How gravity and the two densities enter the balance, with friction factors
// that do not depend on the flow: a vertical pipe adds the weight difference
// of liquid and gas; both shear terms scale with the liquid density, and the
// gas density does not enter a horizontal balance at all.
void TestRegimeModelAnnular::residualTerms()
{
    FrictionDouble wall;
    wall.gasFactor = 0.03;
    InterfaceFrictionStub interface;
    FrictionFunctions friction = bundle(&wall, &interface);
    // The record is taken by value, so each evaluation works on its own copy and the const
    // variants below stay as they were set.
    const auto residual = [&friction](Data data) {
        double params[2] = {data.Usl(), data.Usg()};
        return AnnularBalance::residual(&data, &friction, 0.04, params, 2);
    };
    const auto close = [](double value, double expected) {
        return std::fabs(value - expected) <= 1e-9 * std::fabs(expected);
    };

    MessageRecorder quiet;
    const Data horizontal = airWater(0.02, 15);
    const double r = residual(horizontal);
    // A residual of zero would let the doubling check further down pass without proving anything.
    QVERIFY(r != 0 && std::isfinite(r));

    Data vertical = horizontal;
    vertical.setAngle(90);
    // The angle is in degrees, so 90 gives the full weight difference, 9.81 * 996.8 = 9778.6.
    // Subtracting the horizontal residual removes the friction terms, which do not depend on the
    // angle.
    QVERIFY(close(residual(vertical) - r, 9.81 * (998 - 1.2)));

    Data denserLiquid = horizontal;
    denserLiquid.setDensityLiquid(2 * 998);
    QVERIFY(close(residual(denserLiquid), 2 * r));

    Data denserGas = horizontal;
    denserGas.setDensityGas(10);
    QCOMPARE(residual(denserGas), r);
}

// Follows one pressure drop through the friction objects. The interface law needs the gas Reynolds
// number, hydraulic diameter and wall factor, so it has to receive the very values of the gas wall
// call.
void TestRegimeModelAnnular::frictionCallArguments()
{
    Data data = workedCase();
    data.setAlpha(0.25);
    FrictionDouble wall;
    // A gas factor other than the 0.02 used for the liquid wall shows which of the two reaches the
    // interface law.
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

    // A core of half the pipe diameter inside a film D/4 thick; the film's
    // hydraulic diameter is 4 * 0.75 A / (pi D).
    QVERIFY(std::fabs(liquid.arguments[1] / 0.075 - 1) < 1e-4);
    // The film moves at 0.1 / 0.75 = 0.1333, which gives a Reynolds number of 10000.
    QVERIFY(std::fabs(liquid.arguments[0] / (1000 * (0.1 / 0.75) * 0.075 / 1e-3) - 1) < 1e-4);
    QVERIFY(std::fabs(gas.arguments[1] - 0.05) < 1e-15);
    // The gas moves at 1 / 0.25 = 4 through the 0.05 core, which gives about 11111.
    QVERIFY(std::fabs(gas.arguments[0] / (1 * 4 * 0.05 / 1.8e-5) - 1) < 1e-12);

    QCOMPARE(interface.calls.size(), 1);
    const InterfaceFrictionStub::Call &call = interface.calls[0];
    QCOMPARE(call.data, &data);
    QCOMPARE(call.alpha, 0.25);
    QCOMPARE(call.reynoldsGas, gas.arguments[0]);
    QCOMPARE(call.hdiameterGas, gas.arguments[1]);
    QCOMPARE(call.thicknessFilm, 0.025);
    QCOMPARE(call.frictionFactorGas, 0.03);
}

void TestRegimeModelAnnular::pressureDrop_data()
{
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("within");

    // Film wall shear 0.5 * 1000 * 0.02 * Ul^2 * pi D / (4 A) with Ul = 0.1 / 0.75.
    QTest::newRow("horizontal, fine tolerance") << 0.25 << 0.0 << 1e-9 << -1.7778 << 0.0005;
    // Only the tolerance differs from the row above, by ten orders of magnitude. The same expected
    // value shows that the pressure drop does not depend on it.
    QTest::newRow("horizontal, coarse tolerance") << 0.25 << 0.0 << 10.0 << -1.7778 << 0.0005;
    // Weight 9.81 * (0.75 * 1000 + 0.25 * 1) on top.
    QTest::newRow("vertical") << 0.25 << 90.0 << 1e-6 << -7361.730 << 0.001;
    // No core: the whole pipe is film moving at Usl.
    QTest::newRow("vertical, no core") << 0.0 << 90.0 << 1e-6 << -9811.000 << 0.001;
}

void TestRegimeModelAnnular::pressureDrop()
{
    QFETCH(double, alpha);
    QFETCH(double, angle);
    QFETCH(double, tolerance);
    QFETCH(double, expected);
    QFETCH(double, within);

    Data data = workedCase();
    data.setAlpha(alpha);
    data.setAngle(angle);
    // The copy is taken after all setters, so that the later comparison shows changes made by the
    // model alone.
    const Data before(data);
    FrictionDouble wall;
    FrictionFunctions friction = bundle(&wall, russel);

    MessageRecorder recorder;
    const double dpdx = model->calculatePressureDrop(&data, &friction, tolerance);
    QVERIFY2(std::fabs(dpdx - expected) < within, qPrintable(QString::number(dpdx, 'g', 17)));
    QVERIFY(data.equals(const_cast<Data *>(&before)));

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(recorder.texts().value(0), QStringLiteral("RegimeModelAnnular::calculatePressureDrop()"));
    QCOMPARE(recorder.last(), "returning =:  " + QString::number(dpdx));
}

// The solve must not store its answer in the record it is given, and calculateResults() must
// report the same gas fraction under the name Alpha.
void TestRegimeModelAnnular::alphaLeavesRecordAndResults()
{
    Data data = airWater(0.01, 20);
    // An arbitrary fraction that the solve is not expected to return, so that a result written
    // into the record would show.
    data.setAlpha(0.123);
    const Data before(data);
    FrictionDouble wall(FrictionDouble::SmoothPipe);
    FrictionFunctions friction = bundle(&wall, russel);

    MessageRecorder recorder;
    const double alpha = model->calculateAlpha(&data, &friction, 1e-6);
    QVERIFY(data.equals(const_cast<Data *>(&before)));
    const QString alphaLast = recorder.last();

    recorder.clear();
    const QList<QPair<QString, double> > results = model->calculateResults(&data, &friction, 1e-6);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results[0].first, QStringLiteral("Alpha"));
    QCOMPARE(results[0].second, alpha);
    QVERIFY(data.equals(const_cast<Data *>(&before)));

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(alphaLast, "returning =:  " + QString::number(alpha));
    QCOMPARE(recorder.texts().value(0), QStringLiteral("RegimeModelAnnular::calculateAlpha()"));
}

// Tests the solution by its property instead of a stored number: the residual has to change sign
// close to the reported answer.
void TestRegimeModelAnnular::highGasVelocitySolve()
{
    const double tolerance = 1e-6;
    Data data = airWater(0.01, 20);
    FrictionDouble wall(FrictionDouble::SmoothPipe);
    FrictionFunctions friction = bundle(&wall, russel);

    MessageRecorder quiet;
    const double alpha = model->calculateAlpha(&data, &friction, tolerance);
    QVERIFY2(alpha > 0 && alpha < 1, qPrintable(QString::number(alpha)));
    // The core diameter closes the balance within the solver's final bracket.
    const double x = std::sqrt(alpha) * data.diameter();
    double params[2] = {data.Usl(), data.Usg()};
    const double below = AnnularBalance::residual(&data, &friction, x - 2 * tolerance, params, 2);
    const double above = AnnularBalance::residual(&data, &friction, x + 2 * tolerance, params, 2);
    QVERIFY2((below > 0) != (above > 0), qPrintable(QString("%1 %2").arg(below).arg(above)));
}

void TestRegimeModelAnnular::noBracket_data()
{
    QTest::addColumn<double>("diameter");
    QTest::newRow("5 cm") << 0.05;
    // In this pipe the widest trial is 0.9999 * 3 = 2.9997. A limit fixed near 1, instead of
    // scaled by the diameter, would fail the check on the largest fraction.
    QTest::newRow("3 m") << 3.0;
}

// No gas flow: only the film's wall shear is left, so the residual is
// negative for every core diameter.  The widened trials stay inside the pipe
// and reach 0.9999 D before the solver gives up.
void TestRegimeModelAnnular::noBracket()
{
    QFETCH(double, diameter);
    Data data = airWater(0.05, 0);
    data.setDiameter(diameter);
    FrictionDouble wall(FrictionDouble::SmoothPipe);
    InterfaceFrictionStub interface;
    // The stub answers twenty times the gas wall factor and also records the gas fraction of each
    // trial, which the checks below need.
    interface.rule = [](double, double frictionFactorGas) { return 20 * frictionFactorGas; };
    FrictionFunctions friction = bundle(&wall, &interface);

    MessageRecorder recorder;
    const double alpha = model->calculateAlpha(&data, &friction, 1e-6);
    QVERIFY(std::isnan(alpha));

    // The start values lie at the opposite ends of the range. If the law were never called,
    // largest would stay 0 and its comparison would fail.
    double smallest = 1, largest = 0;
    for (const InterfaceFrictionStub::Call &call : interface.calls) {
        smallest = std::min(smallest, call.alpha);
        largest = std::max(largest, call.alpha);
    }
    QVERIFY(smallest > 0);
    // The law receives the gas fraction and not the diameter, so the limit of 0.9999 D appears
    // squared.
    QCOMPARE(largest, 0.9999 * 0.9999);

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(recorder.count(QtWarningMsg), 1);
    QVERIFY(recorder.last(QtWarningMsg).startsWith("CalculateRegimeShared::bisectvoid()"));
    QCOMPARE(recorder.last(), QStringLiteral("returning =:  nan"));
}

// Qt deletes plug-in objects left alive when it unloads the libraries at
// exit, after the logging their destructors write to has gone; a host deletes
// them first, as the test does.
void TestRegimeModelAnnular::cleanupTestCase()
{
    MessageRecorder quiet;
    // The loader hands back the object that initTestCase() obtained, as pluginShell() verifies, so
    // this deletes the one behind the model pointer.
    delete PluginLoading::instance(QStringLiteral("regimemodelannular"));
    delete PluginLoading::instance(QStringLiteral("frictionlaw"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRegimeModelAnnular)
#include "tst_regimemodelannular.moc"
