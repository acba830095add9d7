/*
 * Loads the frictionlaw plugin once and checks, through its interface, that the friction factor is
 * twenty times the gas wall factor and depends on nothing else. initTestCase stores the instance
 * that the tests share; Qt Test runs it first and pairs a test with the _data function of the same
 * name. A recorder is live during the calls, so the plugin's messages can be compared and stay out
 * of the test output.
 */
#include "data.h"
#include "interfacefrictioninterface.h"
#include "messagerecorder.h"
#include "pluginloading.h"

#include <QtTest/QtTest>

#include <limits>

class TestRusselInterfaceFriction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frictionFactor_data();
    void frictionFactor();
    void onlyGasFactorCounts_data();
    void onlyGasFactorCounts();
    void names();

private:
    InterfaceFrictionInterface *m_law = nullptr;
};

void TestRusselInterfaceFriction::initTestCase()
{
    QString error;
    // qobject_cast gives null for an object that lacks this interface. A failed check here makes
    // Qt Test skip the test functions, so they can use m_law without testing it.
    m_law = qobject_cast<InterfaceFrictionInterface *>(PluginLoading::instance("frictionlaw", &error));
    QVERIFY2(m_law, qPrintable(error));
}

// Twenty times the gas wall factor, signs and IEEE specials passing through,
// with exactly the entry, input and result messages.
void TestRusselInterfaceFriction::frictionFactor_data()
{
    QTest::addColumn<double>("gasFactor");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("shownGas");
    QTest::addColumn<QString>("shownResult");

    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("typical") << 0.02 << 0.4 << "0.02" << "0.4";
    QTest::newRow("zero") << 0.0 << 0.0 << "0" << "0";
    QTest::newRow("negative") << -0.01 << -0.2 << "-0.01" << "-0.2";
    // QCOMPARE on doubles takes two NaN values as equal, which == would not, so NaN can stand as
    // an expected value.
    QTest::newRow("NaN") << qQNaN() << qQNaN() << "nan" << "nan";
    QTest::newRow("+inf") << inf << inf << "inf" << "inf";
    QTest::newRow("-inf") << -inf << -inf << "-inf" << "-inf";
}

void TestRusselInterfaceFriction::frictionFactor()
{
    QFETCH(double, gasFactor);
    QFETCH(double, expected);
    QFETCH(QString, shownGas);
    QFETCH(QString, shownResult);

    Data data;
    MessageRecorder recorder;
    QCOMPARE(m_law->calculateFrictionFactor(&data, 0.6, 25000.0, 0.05, 0.0, gasFactor), expected);
    // The value is compared before this point because the macro leaves the function in a build
    // without messages.
    SKIP_WITHOUT_MESSAGES();
    const QStringList expectedMessages = {
        "RusselInterfaceFriction::calculateFrictionFactor()",
        "frictionFactorGas = " + shownGas,
        "returning: re= " + shownResult,
    };
    QCOMPARE(recorder.texts(QtDebugMsg), expectedMessages);
    // Counts messages of every type, so an extra warning fails here even when the debug texts
    // above match.
    QCOMPARE(recorder.count(), 3);
}

// Neither the record nor the geometry of the interface enters the result:
// the stratified and slug models pass a film thickness of 0, the annular
// model its film, and nothing dereferences the record.
void TestRusselInterfaceFriction::onlyGasFactorCounts_data()
{
    QTest::addColumn<bool>("nullRecord");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("reynoldsGas");
    QTest::addColumn<double>("hdiameterGas");
    QTest::addColumn<double>("thicknessFilm");

    QTest::newRow("stratified") << false << 0.7 << 12000.0 << 0.06 << 0.0;
    QTest::newRow("annular film") << false << 0.9 << 80000.0 << 0.095 << 0.0025;
    QTest::newRow("null record") << true << 0.7 << 12000.0 << 0.06 << 0.0;
    // A NaN that entered the arithmetic would come out as NaN in place of 20 * 0.0125 = 0.25.
    QTest::newRow("IEEE geometry") << true << qQNaN() << -qInf() << qInf() << qQNaN();
}

void TestRusselInterfaceFriction::onlyGasFactorCounts()
{
    QFETCH(bool, nullRecord);
    QFETCH(double, alpha);
    QFETCH(double, reynoldsGas);
    QFETCH(double, hdiameterGas);
    QFETCH(double, thicknessFilm);

    Data data;
    MessageRecorder quiet;
    QCOMPARE(m_law->calculateFrictionFactor(nullRecord ? nullptr : &data, alpha, reynoldsGas,
                                            hdiameterGas, thicknessFilm, 0.0125),
             0.25);
}

void TestRusselInterfaceFriction::names()
{
    MessageRecorder recorder;
    QCOMPARE(m_law->pluginName(), QString("Russel"));
    QVERIFY(m_law->isInterfaceFriction());
    SKIP_WITHOUT_MESSAGES();
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // two macro arguments.
    QCOMPARE(recorder.texts(QtDebugMsg), (QStringList{"RusselInterfaceFriction::pluginName()",
                                                      "RusselInterfaceFriction::isInterfaceFriction()"}));
}

QTEST_GUILESS_MAIN(TestRusselInterfaceFriction)
#include "tst_russelinterfacefriction.moc"
