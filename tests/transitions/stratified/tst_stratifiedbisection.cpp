#include "messagerecorder.h"
#include "transitionfixture.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

// The liquid-velocity bisection as the four stratified-side transitions run
// it: the number of steps, the record's Usl afterwards, the value returned
// against the last midpoint, and the end of the loop for every input.
class TestStratifiedBisection : public QObject
{
    Q_OBJECT

private slots:
    void stepCount_data();
    void stepCount();
    void loopEnds_data();
    void loopEnds();
    void cleanupTestCase();
};

namespace {

// Traits in which the plugins' loops differ; both tests compute their expectations from them.
struct Plugin
{
    const char *library;
    // 1 if a step asks the stratified model alone, 2 if it asks one more model as well.
    int modelsPerStep;
    // True if the result is the midpoint tried last, false if it is the middle of the bracket left
    // after that step.
    bool returnsLastMidpoint;
};

const Plugin plugins[] = {
    {"waveinstability", 1, false},
    {"vannock", 1, true},
    {"holdupminimum", 2, true},
    {"holdupcrossing", 2, false},
};

// Sums all three doubles, so a call to a model that the plugin should leave alone upsets the count
// too.
int modelCalls(const ModelDoubles &models)
{
    return int(models.annular.calls.size() + models.stratified.calls.size()
               + models.slug.calls.size());
}

} // namespace

// Qt Test runs this before stepCount and repeats the test for each row. The values streamed into a
// row must follow the order and types of the columns.
void TestStratifiedBisection::stepCount_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<int>("modelsPerStep");
    QTest::addColumn<bool>("returnsLastMidpoint");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<int>("steps");

    for (const Plugin &plugin : plugins) {
        // 100 / 2^13 is still above 0.01, 100 / 2^14 below it; the width test
        // is strict, so a tolerance of exactly 100 / 2^10 stops after 10.
        QTest::addRow("%s tolerance 0.01", plugin.library)
                << QByteArray(plugin.library) << plugin.modelsPerStep
                << plugin.returnsLastMidpoint << 0.01 << 14;
        QTest::addRow("%s tolerance 100/2^10", plugin.library)
                << QByteArray(plugin.library) << plugin.modelsPerStep
                << plugin.returnsLastMidpoint << 100.0 / 1024 << 10;
    }
}

void TestStratifiedBisection::stepCount()
{
    QFETCH(QByteArray, library);
    QFETCH(int, modelsPerStep);
    QFETCH(bool, returnsLastMidpoint);
    QFETCH(double, tolerance);
    QFETCH(int, steps);

    RegimeTransitionInterface *transition = loadTransition(library.constData());
    QVERIFY(transition);
    Data data = pipeCase();
    FrictionFunctions friction;
    ModelDoubles models;
    MessageRecorder quiet;

    const double result = transition->calculateRegimeTransition(&data, &friction, &models.regimes,
                                                                tolerance, 1.0);

    // With two models a step, 14 steps make 28 calls, of which the stratified model must account
    // for 14.
    QCOMPARE(modelCalls(models), steps * modelsPerStep);
    const QList<ModelDouble::Call> &calls = models.stratified.calls;
    // A wrong count ends the test here, before first() and last() could meet an empty list.
    QCOMPARE(calls.size(), steps);
    QCOMPARE(calls.first().usl, 50.0);
    for (const ModelDouble::Call &call : calls) {
        QCOMPARE(call.data, &data);
        QCOMPARE(call.friction, &friction);
        QCOMPARE(call.tolerance, tolerance);
    }
    QCOMPARE(data.Usl(), calls.last().usl);
    // The last midpoint is one end of the final bracket, which is 100 / 2^steps wide, so the
    // middle lies half that width away: 100 / 2^15, about 0.003, after 14 steps.
    if (returnsLastMidpoint)
        QCOMPARE(result, data.Usl());
    else
        QCOMPARE(std::fabs(result - data.Usl()), 100.0 / (1 << (steps + 1)));
}

void TestStratifiedBisection::loopEnds_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<bool>("returnsLastMidpoint");
    QTest::addColumn<double>("usg");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("nanModel");

    const double nan = qQNaN();
    for (const Plugin &plugin : plugins) {
        const QByteArray library(plugin.library);
        const bool last = plugin.returnsLastMidpoint;
        QTest::addRow("%s tolerance 0", plugin.library) << library << last << 1.0 << 0.0 << false;
        QTest::addRow("%s tolerance -1", plugin.library) << library << last << 1.0 << -1.0 << false;
        QTest::addRow("%s tolerance nan", plugin.library) << library << last << 1.0 << nan << false;
        QTest::addRow("%s usg 0", plugin.library) << library << last << 0.0 << 0.01 << false;
        QTest::addRow("%s usg -1", plugin.library) << library << last << -1.0 << 0.01 << false;
        QTest::addRow("%s usg inf", plugin.library) << library << last << qInf() << 0.01 << false;
        QTest::addRow("%s usg nan", plugin.library) << library << last << nan << 0.01 << false;
        QTest::addRow("%s model nan", plugin.library) << library << last << 1.0 << 0.01 << true;
    }
}

void TestStratifiedBisection::loopEnds()
{
    QFETCH(QByteArray, library);
    QFETCH(bool, returnsLastMidpoint);
    QFETCH(double, usg);
    QFETCH(double, tolerance);
    QFETCH(bool, nanModel);

    RegimeTransitionInterface *transition = loadTransition(library.constData());
    QVERIFY(transition);
    Data data = pipeCase();
    FrictionFunctions friction;
    ModelDoubles models;
    if (nanModel) {
        // All three doubles answer NaN, so the criterion is NaN whichever models the plugin
        // compares.
        models.stratified.alpha = models.annular.alpha = models.slug.alpha
                = [](Data *) { return qQNaN(); };
    }
    MessageRecorder quiet;

    const double result = transition->calculateRegimeTransition(&data, &friction, &models.regimes,
                                                                tolerance, usg);
    const QList<ModelDouble::Call> &calls = models.stratified.calls;

    // The comparison is negated rather than written as <= so that a NaN usg or tolerance lands
    // here too. Infinity needs its own test because its width does exceed the tolerance. For usg
    // -1 the width is -100 and the result -50.
    if (!(usg * 100 - 0 > tolerance) || std::isinf(usg)) {
        // No step is possible: the models are not asked, Usl keeps its value
        // and every transition answers the middle of the bracket.
        QCOMPARE(modelCalls(models), 0);
        QCOMPARE(data.Usl(), 0.125);
        if (std::isnan(usg))
            QVERIFY(std::isnan(result));
        else
            QCOMPARE(result, 50 * usg);
    } else if (nanModel) {
        // A NaN criterion never holds: only the upper bound comes down.
        QCOMPARE(calls.size(), 14);
        // The midpoints run 50, 25, 12.5 and so on, down to 100 / 2^14 at the fourteenth step. The
        // bracket left is 0 to that value, with its middle at 100 / 2^15.
        QCOMPARE(data.Usl(), 100.0 / (1 << 14));
        QCOMPARE(result, returnsLastMidpoint ? 100.0 / (1 << 14) : 100.0 / (1 << 15));
    } else {
        // A width test that cannot succeed: the bracket closes down to
        // neighbouring doubles and the search stops there.
        QVERIFY(calls.size() > 14);
        // Halving 100 towards zero reaches the smallest denormal, 2^-1074, after about 1081 steps,
        // so 1100 leaves a little room.
        QVERIFY(calls.size() <= 1100);
        QCOMPARE(data.Usl(), calls.last().usl);
        QVERIFY(result >= 0 && result <= 100);
        // Allows a gap of a few representable values. Next to zero the relative allowance would
        // round to 0, so the smallest denormal takes over.
        QVERIFY(std::fabs(result - data.Usl())
                <= std::max(data.Usl() * 1e-15, std::numeric_limits<double>::denorm_min()));
    }
}

// Qt Test calls this once, after the last test function. The names repeat the plugins table, so a
// plugin added there belongs here as well.
void TestStratifiedBisection::cleanupTestCase()
{
    MessageRecorder quiet;
    deletePluginObjects({"waveinstability", "vannock", "holdupminimum", "holdupcrossing"});
}

QTEST_GUILESS_MAIN(TestStratifiedBisection)
#include "tst_stratifiedbisection.moc"
