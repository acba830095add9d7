#include "calculateregimeinterface.h"
#include "data.h"
#include "frictiondouble.h"
#include "frictionfunctions.h"
#include "interfacefrictioninterface.h"
#include "messagerecorder.h"
#include "pluginloading.h"
#include "sliprelationinterface.h"

#include <QtTest/QtTest>

#include <cmath>
#include <limits>

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double tolerance = 1e-6;

// Air and water at atmospheric conditions in a 5 cm horizontal pipe.
Data airWater()
{
    Data data;
    data.setDiameter(0.05);
    data.setAngle(0);
    data.setDensityLiquid(1000);
    data.setDensityGas(1.2);
    data.setViscosityLiquid(1e-3);
    data.setViscosityGas(1.8e-5);
    data.setSurfaceTension(0.072);
    data.setPressureGas(1e5);
    data.setTemperatureGas(293);
    data.Usl() = 1;
    data.setUsg(2);
    return data;
}

int solves(const MessageRecorder &recorder)
{
    return int(recorder.texts().count(QStringLiteral("RegimeModelSlug::slugUnit()")));
}

// The trial gas fraction of the last bubble-zone residual evaluation, as its
// interface half angle shows it (six figures).
double lastTrial(const MessageRecorder &recorder)
{
    const QStringList texts = recorder.texts();
    const qsizetype entry = texts.lastIndexOf(QStringLiteral("RegimeModelSlug::voidBubble()"));
    if (entry < 0 || entry + 2 >= texts.size())
        return NaN;
    const QString shown = texts.at(entry + 2);
    const QString label = QStringLiteral("alpha =  ");
    return shown.startsWith(label) ? shown.mid(label.size()).toDouble() : NaN;
}

double sixFigures(double value)
{
    return QString::number(value, 'g', 6).toDouble();
}

// A second interface law object, so that the friction record can point to
// another one with the same law as the shipped plug-in.
class InterfaceDouble : public InterfaceFrictionInterface
{
public:
    QString pluginName() override { return QStringLiteral("InterfaceDouble"); }
    double calculateFrictionFactor(Data *, double, double, double, double,
                                   double frictionFactorGas) override
    {
        return 20 * frictionFactorGas;
    }
    bool isInterfaceFriction() override { return true; }
};
} // namespace

class TestRegimeModelSlug : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void identity();
    void messageFrame();
    void realisticSolve_data();
    void realisticSolve();
    void pressureDropReusesCalculateAlpha();
    void changeSolvesOnceThenReuses_data();
    void changeSolvesOnceThenReuses();
    void sameFrictionPointersElsewhereReuse();
    void nanNeverReuses_data();
    void nanNeverReuses();
    void resultDoesNotDependOnHistory();
    void pressureDropReusesResults();
    void unsolvableBubbleZoneGivesNaN();
    void newObjectSolvesFirstPressureDrop();
    void cleanupTestCase();

private:
    CalculateRegimeInterface *model = nullptr;
    SlipRelationInterface *slips[3] = {};
    InterfaceFrictionInterface *russel = nullptr;
    FrictionDouble wallGas{FrictionDouble::SmoothPipe};
    FrictionDouble wallLiquid{FrictionDouble::SmoothPipe};
    FrictionDouble slugBody{FrictionDouble::SmoothPipe};
    FrictionDouble otherWall{FrictionDouble::SmoothPipe};
    InterfaceDouble otherInterface;
    FrictionFunctions friction;
};

void TestRegimeModelSlug::initTestCase()
{
    QString error;
    model = qobject_cast<CalculateRegimeInterface *>(PluginLoading::instance("regimemodelslug", &error));
    QVERIFY2(model, qPrintable(error));
    const char *libraries[3] = {"firstsliprelation", "secondsliprelation", "thirdsliprelation"};
    for (int i = 0; i < 3; ++i) {
        slips[i] = qobject_cast<SlipRelationInterface *>(PluginLoading::instance(libraries[i], &error));
        QVERIFY2(slips[i], qPrintable(error));
    }
    russel = qobject_cast<InterfaceFrictionInterface *>(PluginLoading::instance("frictionlaw", &error));
    QVERIFY2(russel, qPrintable(error));

    friction.wallFrictionGas = &wallGas;
    friction.wallFrictionLiquid = &wallLiquid;
    friction.interfaceFriction = russel;
    friction.slugFriction = &slugBody;
    friction.slipRelation = slips[0];
}

void TestRegimeModelSlug::identity()
{
    MessageRecorder recorder;
    QCOMPARE(model->pluginName(), QStringLiteral("Default Slug"));
    QVERIFY(model->isSlug());
    QVERIFY(!model->isAnnular());
    QVERIFY(!model->isStratified());
    QVERIFY(!model->isDispersed());

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(recorder.texts(),
             QStringList({QStringLiteral("RegimeModelSlug::pluginName()"),
                          QStringLiteral("RegimeModelSlug::isSlug()"),
                          QStringLiteral("RegimeModelSlug::isAnnular()"),
                          QStringLiteral("RegimeModelSlug::isStratified()"),
                          QStringLiteral("RegimeModelSlug::isDispersed()")}));
}

void TestRegimeModelSlug::messageFrame()
{
    Data data = airWater();
    MessageRecorder recorder;
    const double alpha = model->calculateAlpha(&data, &friction, tolerance);
    QVERIFY(data.alpha() == alpha);

    SKIP_WITHOUT_MESSAGES();
    const QStringList texts = recorder.texts();
    QVERIFY(texts.size() > 10);
    QCOMPARE(texts.mid(0, 3),
             QStringList({QStringLiteral("RegimeModelSlug::calculateAlpha()"),
                          QStringLiteral("RegimeModelSlug::slugUnit()"),
                          QStringLiteral("RegimeModelSlug::alphaCalc()")}));
    QVERIFY(texts.value(3).startsWith(QStringLiteral("returning = 0.")));
    QCOMPARE(texts.value(4), QStringLiteral("FirstSlipRelation::calculateLiquidVelocity()"));
    const qsizetype bubble = texts.indexOf(QStringLiteral("RegimeModelSlug::bubbleGasVelocity()"));
    QVERIFY(texts.lastIndexOf(QStringLiteral("FirstSlipRelation::calculateGasVelocity()")) < bubble);
    QCOMPARE(texts.value(bubble + 1), QStringLiteral("CalculateRegimeShared::bisectvoid()"));
    QCOMPARE(texts.value(bubble + 2), QStringLiteral("RegimeModelSlug::voidBubble()"));
    QCOMPARE(texts.mid(texts.size() - 3),
             QStringList({QStringLiteral("RegimeModelSlug::velocitiesInBubble()"),
                          QStringLiteral("RegimeModelSlug::slugGeometry()"),
                          QStringLiteral("returning = ") + QString::number(alpha, 'g', 6)}));
    QCOMPARE(recorder.count(QtWarningMsg), 0);
}

void TestRegimeModelSlug::realisticSolve_data()
{
    QTest::addColumn<int>("slip");
    QTest::newRow("Slip1") << 0;
    QTest::newRow("Slip2") << 1;
    QTest::newRow("Malnes") << 2;
}

void TestRegimeModelSlug::realisticSolve()
{
    QFETCH(int, slip);
    FrictionFunctions withSlip = friction;
    withSlip.slipRelation = slips[slip];

    Data data = airWater();
    data.setAlpha(0.05);
    MessageRecorder recorder;
    const QList<QPair<QString, double> > results = model->calculateResults(&data, &withSlip, tolerance);
    const int warnings = recorder.count(QtWarningMsg);

    QStringList names;
    for (const auto &result : results)
        names.append(result.first);
    QCOMPARE(names, QStringList({"Alpha", "SlugFraction", "AlphaSlug", "AlphaBubble", "SlugLength",
                                 "UlInBubble", "UgInBubble", "UlSlug"}));
    const double alpha = results.at(0).second;
    const double beta = results.at(1).second;
    const double aS = results.at(2).second;
    const double aB = results.at(3).second;
    QVERIFY2(0 < aS && aS < aB && aB < 1, qPrintable(QStringLiteral("aS %1, aB %2").arg(aS).arg(aB)));
    QVERIFY2(0 < beta && beta < 1, qPrintable(QString::number(beta)));
    QCOMPARE(alpha, beta * aS + (1 - beta) * aB);
    QVERIFY(data.alpha() == alpha);
    QVERIFY(results.at(4).second == 15 * 0.05);
    // The slug body moves at the slip relation's liquid velocity for the
    // record's superficial velocities and the slug-body gas fraction.
    QVERIFY(results.at(7).second == slips[slip]->calculateLiquidVelocity(&data, 1, 2, aS));

    // The gas fraction the record holds on entry plays no part.
    Data other = airWater();
    other.setAlpha(0.95);
    QVERIFY(model->calculateAlpha(&other, &withSlip, tolerance) == alpha);

    QVERIFY(model->calculatePressureDrop(&other, &withSlip, tolerance) < 0);

    // No warning while solving; without the messages this would hold trivially.
    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(warnings, 0);
}

void TestRegimeModelSlug::pressureDropReusesCalculateAlpha()
{
    Data data = airWater();
    const double alpha = model->calculateAlpha(&data, &friction, tolerance);

    MessageRecorder recorder;
    const double r = model->calculatePressureDrop(&data, &friction, tolerance);
    QVERIFY(data.alpha() == alpha);

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(solves(recorder), 0);
    const QStringList texts = recorder.texts();
    QCOMPARE(texts.mid(0, 2), QStringList({QStringLiteral("RegimeModelSlug::calculatePressureDrop()"),
                                          QStringLiteral("RegimeModelSlug::dpdxSlug()")}));
    QCOMPARE(recorder.last(), QStringLiteral("returning = ") + QString::number(r, 'g', 6));
}

void TestRegimeModelSlug::changeSolvesOnceThenReuses_data()
{
    QTest::addColumn<QString>("change");
    for (const char *change : {"Usl", "densityGas", "variableMax", "regimeType", "tolerance",
                               "wallFrictionGas", "wallFrictionLiquid", "interfaceFriction",
                               "slugFriction", "slipRelation"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

void TestRegimeModelSlug::changeSolvesOnceThenReuses()
{
    QFETCH(QString, change);
    Data data = airWater();
    FrictionFunctions changed = friction;
    double tol = tolerance;
    model->calculateAlpha(&data, &friction, tolerance);

    if (change == "Usl")
        data.Usl() = 1.2;
    else if (change == "densityGas")
        data.setDensityGas(1.3);
    else if (change == "variableMax")
        data.setVariableMax(10);
    else if (change == "regimeType")
        data.setRegimeType(SLUG);
    else if (change == "tolerance")
        tol = 2 * tolerance;
    else if (change == "wallFrictionGas")
        changed.wallFrictionGas = &otherWall;
    else if (change == "wallFrictionLiquid")
        changed.wallFrictionLiquid = &otherWall;
    else if (change == "interfaceFriction")
        changed.interfaceFriction = &otherInterface;
    else if (change == "slugFriction")
        changed.slugFriction = &otherWall;
    else if (change == "slipRelation")
        changed.slipRelation = slips[2];

    MessageRecorder recorder;
    const double first = model->calculatePressureDrop(&data, &changed, tol);
    const int firstSolves = solves(recorder);
    const double trial = lastTrial(recorder);
    const double alphaAfterFirst = data.alpha();

    recorder.clear();
    const double second = model->calculatePressureDrop(&data, &changed, tol);
    QVERIFY(second == first);

    // Only the messages tell a solve from a reuse.
    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(firstSolves, 1);
    // No mean gas fraction is stored: the record keeps the last trial value.
    QVERIFY(sixFigures(alphaAfterFirst) == trial);
    QCOMPARE(solves(recorder), 0);
}

void TestRegimeModelSlug::sameFrictionPointersElsewhereReuse()
{
    Data data = airWater();
    model->calculateAlpha(&data, &friction, tolerance);
    FrictionFunctions copy = friction;

    MessageRecorder recorder;
    model->calculatePressureDrop(&data, &copy, tolerance);
    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(solves(recorder), 0);
}

void TestRegimeModelSlug::nanNeverReuses_data()
{
    QTest::addColumn<bool>("nanRecord");
    QTest::addColumn<double>("tol");
    // Roughness enters no formula, so the solve itself is unaffected.
    QTest::newRow("roughness") << true << tolerance;
    QTest::newRow("tolerance") << false << NaN;
}

void TestRegimeModelSlug::nanNeverReuses()
{
    QFETCH(bool, nanRecord);
    QFETCH(double, tol);
    Data data = airWater();
    if (nanRecord)
        data.setRoughness(NaN);
    model->calculateAlpha(&data, &friction, tol);

    MessageRecorder recorder;
    const double first = model->calculatePressureDrop(&data, &friction, tol);
    const double second = model->calculatePressureDrop(&data, &friction, tol);
    QVERIFY(std::isfinite(first));
    QVERIFY(second == first);

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(solves(recorder), 2);
}

void TestRegimeModelSlug::resultDoesNotDependOnHistory()
{
    Data a = airWater();
    Data b = airWater();
    b.Usl() = 0.6;
    b.setUsg(3);

    model->calculateAlpha(&a, &friction, tolerance);
    const double reference = model->calculatePressureDrop(&a, &friction, tolerance);

    MessageRecorder recorder;
    const double other = model->calculatePressureDrop(&b, &friction, tolerance);
    const double again = model->calculatePressureDrop(&a, &friction, tolerance);
    QVERIFY(other != reference);
    QVERIFY(again == reference);

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(solves(recorder), 2);
}

void TestRegimeModelSlug::pressureDropReusesResults()
{
    Data data = airWater();
    data.Usl() = 0.8;
    model->calculateResults(&data, &friction, tolerance);

    MessageRecorder recorder;
    model->calculatePressureDrop(&data, &friction, tolerance);
    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(solves(recorder), 0);
}

// Without any shear a horizontal bubble zone balances at every gas fraction:
// the residual is 0 throughout, the bisection finds no sign change and gives
// up with one warning.  The NaN reaches the record, so that unit is never
// taken for a solved one.
void TestRegimeModelSlug::unsolvableBubbleZoneGivesNaN()
{
    FrictionDouble frictionless;
    frictionless.liquidFactor = frictionless.gasFactor = frictionless.slugFactor = 0;
    FrictionFunctions none = friction;
    none.wallFrictionGas = none.wallFrictionLiquid = none.slugFriction = &frictionless;
    none.interfaceFriction = &otherInterface;
    Data data = airWater();

    MessageRecorder recorder;
    QVERIFY(std::isnan(model->calculateAlpha(&data, &none, tolerance)));
    QVERIFY(std::isnan(data.alpha()));
    const int warnings = recorder.count(QtWarningMsg);

    recorder.clear();
    QVERIFY(std::isnan(model->calculatePressureDrop(&data, &none, tolerance)));

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(warnings, 1);
    QCOMPARE(solves(recorder), 1);
}

// Deleting the object releases its stored copy (the sanitizer build reports
// a leak otherwise); the next object starts without a key.
void TestRegimeModelSlug::newObjectSolvesFirstPressureDrop()
{
    Data data = airWater();
    model->calculateAlpha(&data, &friction, tolerance);

    MessageRecorder recorder;
    delete PluginLoading::instance("regimemodelslug");
    model = qobject_cast<CalculateRegimeInterface *>(PluginLoading::instance("regimemodelslug"));
    QVERIFY(model);
    const QStringList lifetime = recorder.texts();

    recorder.clear();
    QVERIFY(model->calculatePressureDrop(&data, &friction, tolerance) < 0);

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(lifetime, QStringList({QStringLiteral("RegimeModelSlug::~RegimeModelSlug()"),
                                    QStringLiteral("RegimeModelSlug::RegimeModelSlug()")}));
    QCOMPARE(solves(recorder), 1);
}

// The host deletes the plug-in objects it is done with.  Left alive, Qt
// deletes them while it unloads the libraries at exit, after its logging has
// gone, and their destructor messages would have nowhere to go.
void TestRegimeModelSlug::cleanupTestCase()
{
    for (const char *library : {"regimemodelslug", "firstsliprelation", "secondsliprelation",
                                "thirdsliprelation", "frictionlaw"})
        delete PluginLoading::instance(library);
}

QTEST_GUILESS_MAIN(TestRegimeModelSlug)
#include "tst_regimemodelslug.moc"
