#include "messagerecorder.h"
#include "transitionfixture.h"

#include <QtTest/QtTest>

#include <cmath>

// The stratified-slug line by wave growth, with a stand-in stratified model.
class TestWaveInstability : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void criterion_data();
    void criterion();
    void stepMessages();
    void recordWrites();
    void modelCallOrder();
    void noStep();
    void cleanupTestCase();

private:
    RegimeTransitionInterface *transition = nullptr;
};

void TestWaveInstability::init()
{
    MessageRecorder quiet;
    transition = loadTransition("waveinstability");
    QVERIFY(transition);
}

void TestWaveInstability::criterion_data()
{
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("densityGas");
    QTest::addColumn<double>("theta");   // NaN: not checked
    QTest::addColumn<double>("Ug");
    QTest::addColumn<double>("UgKH");    // NaN: the criterion is NaN
    QTest::addColumn<bool>("raisesLowerBound");

    const double nan = qQNaN();
    // Half the pipe filled: the layer is stable well beyond Ug = 2.
    QTest::newRow("alpha 0.5") << 0.5 << 0.0 << 1.2 << 90.0 << 2.0 << 8.95 << true;
    // A deeper layer and a faster gas: just unstable.
    QTest::newRow("alpha 0.25") << 0.25 << 0.0 << 1.2 << 114.0 << 4.0 << 3.95 << false;
    // Vertical: cos of the inclination is only about 1.8e-9.
    QTest::newRow("vertical") << 0.5 << 90.0 << 1.2 << 90.0 << 2.0 << 0.0 << false;
    // Negative driving term: downhill beyond the vertical, or gas heavier
    // than liquid.
    QTest::newRow("angle 120") << 0.5 << 120.0 << 1.2 << 90.0 << 2.0 << nan << false;
    QTest::newRow("gas heavier") << 0.5 << 0.0 << 2000.0 << 90.0 << 2.0 << nan << false;
    // No gas at all: an infinite gas velocity.
    QTest::newRow("alpha 0") << 0.0 << 0.0 << 1.2 << 180.0 << qInf() << 0.0 << false;
}

void TestWaveInstability::criterion()
{
    QFETCH(double, alpha);
    QFETCH(double, angle);
    QFETCH(double, densityGas);
    QFETCH(double, theta);
    QFETCH(double, Ug);
    QFETCH(double, UgKH);
    QFETCH(bool, raisesLowerBound);

    Data data = pipeCase();
    data.setAngle(angle);
    data.setDensityGas(densityGas);
    FrictionFunctions friction;
    ModelDoubles models;
    models.stratified.alpha = [alpha](Data *) { return alpha; };
    MessageRecorder recorder;

    const double result = transition->calculateRegimeTransition(&data, &friction, &models.regimes,
                                                                0.01, 1.0);

    // A fixed gas fraction gives the same verdict at every step: the result
    // lies in the outermost step of the bracket on that side.
    const double halfLastWidth = 100.0 / (1 << 15);
    QCOMPARE(result, raisesLowerBound ? 100 - halfLastWidth : halfLastWidth);

    // The first step's messages: [5] the half angle, [6] alpha, UgKH, Ug.
    SKIP_WITHOUT_MESSAGES();
    const QStringList texts = recorder.texts();
    QVERIFY(texts.size() > 6);
    const QList<double> angleLine = numbersIn(texts.at(5));
    const QList<double> step = numbersIn(texts.at(6));
    QCOMPARE(angleLine.size(), 1);
    QCOMPARE(step.size(), 3);
    QCOMPARE(qRound(angleLine.at(0)), qRound(theta));
    QCOMPARE(step.at(0), alpha);
    QCOMPARE(step.at(2), Ug);
    if (std::isnan(UgKH))
        QVERIFY(std::isnan(step.at(1)));
    else
        QVERIFY2(std::fabs(step.at(1) - UgKH) < 0.005, qPrintable(texts.at(6)));
}

void TestWaveInstability::stepMessages()
{
    SKIP_WITHOUT_MESSAGES();
    Data data = pipeCase();
    FrictionFunctions friction;
    ModelDoubles models;
    MessageRecorder recorder;

    transition->calculateRegimeTransition(&data, &friction, &models.regimes, 0.01, 1.0);

    // The entry message, six per step for 14 steps, the closing line; all
    // debug messages.
    const QStringList texts = recorder.texts();
    QCOMPARE(recorder.count(QtDebugMsg), 2 + 14 * 6);
    QCOMPARE(recorder.count(), 2 + 14 * 6);
    QCOMPARE(texts.first(), QStringLiteral("WaveInstability::calculateRegimeTransition()"));
    const QString UgKH = QString::number(numbersIn(texts.at(6)).value(1));
    const QStringList firstStep = {
        QStringLiteral("WaveInstability::limitGasVelocity()"),
        QStringLiteral("WaveInstability::interfaceAngle()2"),
        QStringLiteral("alpha =  0.5"),
        QStringLiteral("returning:  90"),
        QStringLiteral("theta 90"),
        QStringLiteral("AlphaUgKHUg 0.5 ") + UgKH + QStringLiteral("   2"),
    };
    QCOMPARE(texts.mid(1, 6), firstStep);
    QCOMPARE(texts.mid(7, 6), firstStep);
    QCOMPARE(texts.last(),
             QStringLiteral("asdf2k3a alpha= 0.5  UgKH= %1  Ug 2  Usg= 1  Usl= %2")
                     .arg(UgKH, QString::number(data.Usl())));
}

void TestWaveInstability::recordWrites()
{
    // The model sees usg in the swept variable before it is asked, and its
    // gas fraction, which here follows Usl, lands in the record.
    Data data = pipeCase();
    FrictionFunctions friction;
    ModelDoubles models;
    QList<double> usgSeen;
    models.stratified.alpha = [&usgSeen](Data *record) {
        usgSeen.append(record->Usg());
        return 0.3 + record->Usl() / 400;
    };
    MessageRecorder quiet;

    const double result = transition->calculateRegimeTransition(&data, &friction, &models.regimes,
                                                                0.01, 1.0);

    QCOMPARE(usgSeen, QList<double>(14, 1.0));
    QCOMPARE(data.Usg(), 1.0);
    QCOMPARE(data.Usl(), models.stratified.calls.last().usl);
    QCOMPARE(data.alpha(), 0.3 + data.Usl() / 400);
    QVERIFY(result != data.Usl());
}

void TestWaveInstability::modelCallOrder()
{
    SKIP_WITHOUT_MESSAGES();
    Data data = pipeCase();
    FrictionFunctions friction;
    ModelDoubles models;
    models.setLogging(true);
    MessageRecorder recorder;

    transition->calculateRegimeTransition(&data, &friction, &models.regimes, 25.0, 1.0);

    // 100 / 2^2 is no wider than 25: two steps, each opening with the model.
    const QStringList texts = recorder.texts();
    QCOMPARE(texts.size(), 2 + 2 * 7);
    QCOMPARE(texts.at(1), QStringLiteral("Stratified::calculateAlpha()"));
    QCOMPARE(texts.at(2), QStringLiteral("WaveInstability::limitGasVelocity()"));
    QCOMPARE(texts.at(8), QStringLiteral("Stratified::calculateAlpha()"));
    QVERIFY(texts.at(14).startsWith(QLatin1String("AlphaUgKHUg ")));
}

void TestWaveInstability::noStep()
{
    // A tolerance as wide as the bracket: no step, no model call, an
    // untouched record and a closing line without step values.
    Data data = pipeCase();
    const Data before = data;
    FrictionFunctions friction;
    ModelDoubles models;
    MessageRecorder recorder;

    const double result = transition->calculateRegimeTransition(&data, &friction, &models.regimes,
                                                                100.0, 1.0);

    QCOMPARE(result, 50.0);
    QVERIFY(data.equals(const_cast<Data *>(&before)));
    QCOMPARE(models.stratified.calls.size(), 0);

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(recorder.texts(),
             QStringList({QStringLiteral("WaveInstability::calculateRegimeTransition()"),
                          QStringLiteral("asdf2k3a alpha= nan  UgKH= nan  Ug nan  Usg= 1  Usl= nan")}));
}

void TestWaveInstability::cleanupTestCase()
{
    MessageRecorder quiet;
    deletePluginObjects({"waveinstability"});
}

QTEST_GUILESS_MAIN(TestWaveInstability)
#include "tst_waveinstability.moc"
