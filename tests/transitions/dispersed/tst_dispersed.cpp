#include "data.h"
#include "messagerecorder.h"
#include "pluginloading.h"
#include "regimetransitioninterface.h"

#include <QtTest/QtTest>

#include <cmath>
#include <limits>

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();

RegimeTransitionInterface *load(const char *library)
{
    return qobject_cast<RegimeTransitionInterface *>(PluginLoading::instance(library));
}
} // namespace

// The two closed-form dispersed-slug lines.  Neither reads the friction
// bundle, the model record or the tolerance, so the tests hand in nulls.
class TestDispersed : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void bubbleRise_data();
    void bubbleRise();
    void packingLimit_data();
    void packingLimit();
};

void TestDispersed::initTestCase()
{
    QVERIFY(load("bubbleslugvertical"));
    QVERIFY(load("dispersedsluglimit"));
}

// Qt 6 deletes a plug-in's object when it unloads the library at exit, after
// the logging category that the destructor's message needs has gone; delete
// them here, while messages can still be written.
void TestDispersed::cleanupTestCase()
{
    delete PluginLoading::instance("bubbleslugvertical");
    delete PluginLoading::instance("dispersedsluglimit");
}

void TestDispersed::bubbleRise_data()
{
    QTest::addColumn<double>("densityGas");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("usg");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("within");   // 0: exactly

    // Water and air, surface tension 0.072: the bubble velocity scale is 0.16.
    QTest::newRow("vertical, usg 1") << 1.2 << 90.0 << 1.0 << 2.81 << 0.005;
    QTest::newRow("horizontal: 3 usg exactly") << 1.2 << 0.0 << 1.0 << 3.0 << 0.0;
    QTest::newRow("downward") << 1.2 << -90.0 << 1.0 << 3.19 << 0.005;
    QTest::newRow("30 degrees, usg 0.1") << 1.2 << 30.0 << 0.1 << 0.21 << 0.005;
    QTest::newRow("below zero (-3.70e-2): floor 0.001") << 1.2 << 90.0 << 0.05 << 0.001 << 0.0;
    QTest::newRow("usg 0 horizontal: 0, no floor") << 1.2 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("NaN usg") << 1.2 << 0.0 << NaN << NaN << 0.0;
    QTest::newRow("gas denser than liquid: NaN") << 1200.0 << 0.0 << 1.0 << NaN << 0.0;
}

// The line 3 usg, lowered by the bubble rise velocity along the pipe axis,
// from the record's fluids and inclination; nothing in the record changes.
void TestDispersed::bubbleRise()
{
    QFETCH(double, densityGas);
    QFETCH(double, angle);
    QFETCH(double, usg);
    QFETCH(double, expected);
    QFETCH(double, within);

    Data data;
    data.setDensityLiquid(1000);
    data.setDensityGas(densityGas);
    data.setSurfaceTension(0.072);
    data.setAngle(angle);
    data.Usl() = 0.7;
    const Data before(data);

    MessageRecorder recorder;
    const double result = load("bubbleslugvertical")
            ->calculateRegimeTransition(&data, nullptr, nullptr, NaN, usg);

    if (std::isnan(expected))
        QVERIFY2(std::isnan(result), qPrintable(QString::number(result)));
    else if (within == 0)
        QCOMPARE(result, expected);
    else
        QVERIFY2(std::fabs(result - expected) < within, qPrintable(QString::number(result)));
    QVERIFY(data.equals(const_cast<Data *>(&before)));
    QCOMPARE(data.Usl(), 0.7);

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(recorder.texts(), QStringList{"RadovocichMoissis::calculateRegimeTransition()"});
}

void TestDispersed::packingLimit_data()
{
    QTest::addColumn<double>("usg");
    QTest::addColumn<double>("expected");

    QTest::newRow("usg 0.52") << 0.52 << 0.48;
    QTest::newRow("usg 1") << 1.0 << 0.48 / 0.52;
    QTest::newRow("usg -1: no clamp") << -1.0 << -(0.48 / 0.52);
    QTest::newRow("usg 0") << 0.0 << 0.0;
    QTest::newRow("NaN usg") << NaN << NaN;
}

// A line through the origin; the record is never read, so a null one and a
// filled one give the same value.
void TestDispersed::packingLimit()
{
    QFETCH(double, usg);
    QFETCH(double, expected);

    RegimeTransitionInterface *transition = load("dispersedsluglimit");
    Data data;
    data.setDensityLiquid(1000);
    data.setDensityGas(1.2);

    MessageRecorder recorder;
    const double withNull = transition->calculateRegimeTransition(nullptr, nullptr, nullptr, 0.01, usg);
    const double withRecord = transition->calculateRegimeTransition(&data, nullptr, nullptr, 0.01, usg);

    if (std::isnan(expected)) {
        QVERIFY(std::isnan(withNull));
        QVERIFY(std::isnan(withRecord));
    } else {
        QCOMPARE(withNull, expected);
        QCOMPARE(withRecord, withNull);
    }

    SKIP_WITHOUT_MESSAGES();
    const QString entry = QStringLiteral("DispersedSlugLimit::calculateRegimeTransition() ");
    QCOMPARE(recorder.texts(), QStringList({entry, entry}));
}

QTEST_GUILESS_MAIN(TestDispersed)
#include "tst_dispersed.moc"
