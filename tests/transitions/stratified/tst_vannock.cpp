#include "messagerecorder.h"
#include "transitionfixture.h"

#include <QtTest/QtTest>

#include <cmath>

// The smooth-wavy line, with a stand-in stratified model.
class TestVannock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void criterion_data();
    void criterion();
    void messages();
    void recordUntouched();
    void cleanupTestCase();

private:
    RegimeTransitionInterface *transition = nullptr;
};

void TestVannock::init()
{
    MessageRecorder quiet;
    transition = loadTransition("vannock");
    QVERIFY(transition);
}

void TestVannock::criterion_data()
{
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("boundary");

    // 1.5 sqrt(g hL) (1 - alpha) in a 10 cm pipe: hL = 0.05 at alpha 0.5,
    // the full diameter at alpha 0; an empty layer never turns wavy.
    QTest::newRow("alpha 0.5") << 0.5 << 0.53;
    QTest::newRow("alpha 0.25") << 0.25 << 0.93;
    QTest::newRow("alpha 0") << 0.0 << 1.49;
    QTest::newRow("alpha 1") << 1.0 << 0.0;
}

void TestVannock::criterion()
{
    QFETCH(double, alpha);
    QFETCH(double, boundary);

    Data data = pipeCase();
    FrictionFunctions friction;
    ModelDoubles models;
    models.stratified.alpha = [alpha](Data *) { return alpha; };
    MessageRecorder quiet;

    // With a fixed gas fraction the criterion is one number, and the
    // bisection closes in on it.
    const double tolerance = 1e-6;
    const double result = transition->calculateRegimeTransition(&data, &friction, &models.regimes,
                                                                tolerance, 1.0);

    QVERIFY2(std::fabs(result - boundary) < 0.005, qPrintable(QString::number(result)));
    QCOMPARE(result, data.Usl());
}

void TestVannock::messages()
{
    SKIP_WITHOUT_MESSAGES();
    Data data = pipeCase();
    FrictionFunctions friction;
    ModelDoubles models;
    models.setLogging(true);
    MessageRecorder recorder;

    transition->calculateRegimeTransition(&data, &friction, &models.regimes, 0.01, 1.0);

    // The entry message, then per step the model and four of the
    // criterion's own; nothing after the loop.
    const QStringList texts = recorder.texts();
    QCOMPARE(recorder.count(QtDebugMsg), 1 + 14 * 5);
    QCOMPARE(recorder.count(), 1 + 14 * 5);
    QCOMPARE(texts.first(), QStringLiteral("Vannock::calculateRegimeTransition()"));
    const QStringList firstStep = {
        QStringLiteral("Stratified::calculateAlpha()"),
        QStringLiteral("Vannock::transVannock()"),
        QStringLiteral("Vannock::interfaceAngle()2"),
        QStringLiteral("alpha =  0.5"),
        QStringLiteral("returning:  90"),
    };
    QCOMPARE(texts.mid(1, 5), firstStep);
    QCOMPARE(texts.mid(texts.size() - 5), firstStep);
}

void TestVannock::recordUntouched()
{
    // Only Usl changes; the model reads the record's own Usg, not usg.
    Data data = pipeCase();
    Data expected = data;
    FrictionFunctions friction;
    ModelDoubles models;
    QList<double> usgSeen;
    models.stratified.alpha = [&usgSeen](Data *record) {
        usgSeen.append(record->Usg());
        return 0.5;
    };
    MessageRecorder quiet;

    transition->calculateRegimeTransition(&data, &friction, &models.regimes, 0.01, 1.0);

    QCOMPARE(usgSeen, QList<double>(14, 3.25));
    expected.Usl() = models.stratified.calls.last().usl;
    QVERIFY(data.equals(&expected));
}

void TestVannock::cleanupTestCase()
{
    MessageRecorder quiet;
    deletePluginObjects({"vannock"});
}

QTEST_GUILESS_MAIN(TestVannock)
#include "tst_vannock.moc"
