#include "messagerecorder.h"
#include "transitionfixture.h"

#include <QtTest/QtTest>

#include <cmath>

// The two lines where two regime models give the same gas fraction:
// stratified-annular (MinimumHoldup) and stratified-slug (HoldupCrossing).
class TestHoldupComparison : public QObject
{
    Q_OBJECT

private slots:
    void crossing_data();
    void crossing();
    void minimumHoldupCalls();
    void holdupCrossingMessages();
    void holdupCrossingRecord();
    void holdupCrossingNoStep();
    void cleanupTestCase();
};

void TestHoldupComparison::crossing_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<double>("slope");   // stratified alpha = 0.5 + slope * (30 - Usl)
    QTest::addColumn<double>("expected");

    // Equal fractions everywhere: MinimumHoldup (>=) raises the lower bound
    // at every step and ends one step below 100; HoldupCrossing (>) lowers
    // the upper bound and ends in the bottom half step.
    const double lastWidth = 100.0 / (1 << 14);
    QTest::newRow("minimum holdup, equal") << QByteArray("holdupminimum") << 0.0 << 100 - lastWidth;
    QTest::newRow("holdup crossing, equal") << QByteArray("holdupcrossing") << 0.0 << lastWidth / 2;
    // The stratified fraction falls through the other model's 0.5 at Usl 30.
    QTest::newRow("minimum holdup, crossing") << QByteArray("holdupminimum") << 0.01 << 30.0;
    QTest::newRow("holdup crossing, crossing") << QByteArray("holdupcrossing") << 0.01 << 30.0;
}

void TestHoldupComparison::crossing()
{
    QFETCH(QByteArray, library);
    QFETCH(double, slope);
    QFETCH(double, expected);

    MessageRecorder quiet;
    RegimeTransitionInterface *transition = loadTransition(library.constData());
    QVERIFY(transition);
    Data data = pipeCase();
    FrictionFunctions friction;
    ModelDoubles models;
    models.stratified.alpha = [slope](Data *record) { return 0.5 + slope * (30 - record->Usl()); };

    const double result = transition->calculateRegimeTransition(&data, &friction, &models.regimes,
                                                                0.01, 1.0);

    if (slope == 0)
        QCOMPARE(result, expected);
    else
        QVERIFY2(std::fabs(result - expected) <= 0.01, qPrintable(QString::number(result)));
}

void TestHoldupComparison::minimumHoldupCalls()
{
    MessageRecorder recorder;
    RegimeTransitionInterface *transition = loadTransition("holdupminimum");
    QVERIFY(transition);
    Data data = pipeCase();
    Data expected = data;
    FrictionFunctions friction;
    ModelDoubles models;
    models.setLogging(true);
    recorder.clear();

    transition->calculateRegimeTransition(&data, &friction, &models.regimes, 0.01, 1.0);

    QCOMPARE(models.slug.calls.size(), 0);
    // Fourteen steps at this tolerance, each asking both models.
    QCOMPARE(models.stratified.calls.size(), 14);
    QCOMPARE(models.annular.calls.size(), 14);
    // Nothing but Usl is written: the models read the record's own Usg.
    QCOMPARE(models.annular.calls.last().usl, models.stratified.calls.last().usl);
    expected.Usl() = models.stratified.calls.last().usl;
    QVERIFY(data.equals(&expected));

    // Its own entry message only; each step asks the stratified model first.
    SKIP_WITHOUT_MESSAGES();
    QStringList texts = {QStringLiteral("MinimumHoldup::calculateRegimeTransition()")};
    for (int step = 0; step < 14; ++step) {
        texts << QStringLiteral("Stratified::calculateAlpha()")
              << QStringLiteral("Annular::calculateAlpha()");
    }
    QCOMPARE(recorder.texts(), texts);
}

void TestHoldupComparison::holdupCrossingMessages()
{
    SKIP_WITHOUT_MESSAGES();
    MessageRecorder recorder;
    RegimeTransitionInterface *transition = loadTransition("holdupcrossing");
    QVERIFY(transition);
    Data data = pipeCase();
    FrictionFunctions friction;
    ModelDoubles models;
    models.setLogging(true);
    models.stratified.alpha = [](Data *) { return 0.75; };
    models.slug.alpha = [](Data *) { return 0.25; };
    recorder.clear();

    transition->calculateRegimeTransition(&data, &friction, &models.regimes, 25.0, 1.0);

    // Two steps; the stratified fraction stays above the slug one, so the
    // midpoints are 50 and 75.
    const QString address = QString::number(quintptr(&data), 16);
    const QList<MessageRecorder::Message> expected = {
        {QtWarningMsg, QStringLiteral("HoldupCrossing::calculateRegimeTransition() 0x") + address},
        {QtDebugMsg, QStringLiteral("Stratified::calculateAlpha()")},
        {QtDebugMsg, QStringLiteral("Slug::calculateAlpha()")},
        {QtDebugMsg, QStringLiteral("alphaStrat 0.75  alphaSlug  0.25")},
        {QtWarningMsg, QStringLiteral("alphaStrat =  0.75 , alphaSlug =  0.25 , UslTemp =  50")},
        {QtDebugMsg, QStringLiteral("Stratified::calculateAlpha()")},
        {QtDebugMsg, QStringLiteral("Slug::calculateAlpha()")},
        {QtDebugMsg, QStringLiteral("alphaStrat 0.75  alphaSlug  0.25")},
        {QtWarningMsg, QStringLiteral("alphaStrat =  0.75 , alphaSlug =  0.25 , UslTemp =  75")},
        {QtDebugMsg, QStringLiteral("qwertyaa alphaStrat 0.75  alphaSlug  0.25 Usl 75 Usg 1")},
    };
    QCOMPARE(recorder.messages(), expected);

    // n + 1 warnings and n + 1 debug messages of its own for n steps.
    models.setLogging(false);
    recorder.clear();
    transition->calculateRegimeTransition(&data, &friction, &models.regimes, 0.01, 1.0);
    QCOMPARE(recorder.count(QtWarningMsg), 15);
    QCOMPARE(recorder.count(QtDebugMsg), 15);
}

void TestHoldupComparison::holdupCrossingRecord()
{
    MessageRecorder recorder;
    RegimeTransitionInterface *transition = loadTransition("holdupcrossing");
    QVERIFY(transition);
    Data data = pipeCase();
    FrictionFunctions friction;
    ModelDoubles models;
    QList<double> usgSeen;
    models.stratified.alpha = [&usgSeen](Data *record) {
        usgSeen.append(record->Usg());
        return 0.6 - record->Usl() / 100;
    };
    // Like the real slug model, it leaves its gas fraction in the record.
    models.slug.alpha = [](Data *record) {
        const double alpha = 0.4 - record->Usl() / 1000;
        record->setAlpha(alpha);
        return alpha;
    };
    recorder.clear();

    const double result = transition->calculateRegimeTransition(&data, &friction, &models.regimes,
                                                                0.01, 1.0);

    // usg went into the swept variable before the first model call.
    QCOMPARE(usgSeen, QList<double>(14, 1.0));
    QCOMPARE(models.slug.calls.size(), 14);
    QCOMPARE(data.Usg(), 1.0);
    QCOMPARE(data.Usl(), models.slug.calls.last().usl);
    QCOMPARE(std::fabs(result - data.Usl()), 100.0 / (1 << 15));

    // The last step's warning shows the gas fraction and Usl left in the record.
    SKIP_WITHOUT_MESSAGES();
    const QList<double> lastStep = numbersIn(recorder.last(QtWarningMsg));
    QCOMPARE(lastStep.size(), 3);
    QCOMPARE(QString::number(data.alpha()), QString::number(lastStep.at(1)));
    QCOMPARE(QString::number(data.Usl()), QString::number(lastStep.at(2)));
}

void TestHoldupComparison::holdupCrossingNoStep()
{
    MessageRecorder recorder;
    RegimeTransitionInterface *transition = loadTransition("holdupcrossing");
    QVERIFY(transition);
    Data data = pipeCase();
    FrictionFunctions friction;
    ModelDoubles models;
    recorder.clear();

    const double result = transition->calculateRegimeTransition(&data, &friction, &models.regimes,
                                                                100.0, 1.0);

    // usg is still stored; the closing line has no step values to show.
    QCOMPARE(result, 50.0);
    QCOMPARE(data.Usg(), 1.0);
    QCOMPARE(data.Usl(), 0.125);
    QCOMPARE(models.stratified.calls.size() + models.slug.calls.size(), 0);

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(recorder.count(QtWarningMsg), 1);
    QCOMPARE(recorder.texts(QtDebugMsg),
             QStringList(QStringLiteral("qwertyaa alphaStrat nan  alphaSlug  nan Usl nan Usg 1")));
}

void TestHoldupComparison::cleanupTestCase()
{
    MessageRecorder quiet;
    deletePluginObjects({"holdupminimum", "holdupcrossing"});
}

QTEST_GUILESS_MAIN(TestHoldupComparison)
#include "tst_holdupcomparison.moc"
