/*
 * Checks the Data record, with shorter checks of FrictionFunctions and PluginException.
 * fillDistinct() gives a record recognisable values and field() reads one back through its own
 * getter, not through the swept-input pointer, so a test can see which field setVariable() really
 * wrote. Each test builds the objects it needs, so no state passes from one to the next and their
 * order does not matter. A MessageRecorder is added where the debug output, or its absence, is
 * part of the expected result.
 */
#include "data.h"
#include "frictionfunctions.h"
#include "messagerecorder.h"
#include "pluginexception.h"

#include <QtTest/QtTest>

#include <cmath>
#include <limits>

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// A record whose thirteen values are all distinct, so a test can tell which
// field an operation touched.
void fillDistinct(Data &data)
{
    data.setAlpha(0.25);
    data.setAngle(10);
    data.setViscosityLiquid(0.001);
    data.setViscosityGas(1.8e-5);
    data.setDensityLiquid(998);
    data.setDensityGas(1.2);
    data.setPressureGas(300000);
    data.setTemperatureGas(293);
    data.setSurfaceTension(0.072);
    data.Usl() = 0.7;
    data.setUsg(2.5);
    data.setDiameter(0.05);
    data.setRoughness(1e-5);
}

// Value of every field the swept-input pointer may designate, by selector.
double field(const Data &data, int type)
{
    switch (type) {
    case USL: return data.Usl();
    case DENSITY_LIQUID: return data.densityLiquid();
    case VISCOSITY_LIQUID: return data.viscosityLiquid();
    case DENSITY_GAS: return data.densityGas();
    case VISCOSITY_GAS: return data.viscosityGas();
    case TEMPERATURE_GAS: return data.temperatureGas();
    case PRESSURE_GAS: return data.pressureGas();
    case SURFACE_TENSION: return data.surfaceTension();
    case ANGLE: return data.angle();
    case DIAMETER: return data.diameter();
    case ROUGHNESS: return data.roughness();
    // Serves USG itself as well as selectors outside the table, such as 12 and -1, which the
    // record also resolves to Usg.
    default: return data.Usg();
    }
}
} // namespace

// Qt Test runs each private slot as a test, except that a slot named X_data only fills the table
// for X, which then runs once per row. The two names must stay paired, and the column names and
// types must match the QFETCH lines.
class tst_Data : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void variableType_data();
    void variableType();
    void regimeType_data();
    void regimeType();
    void regimeNameShort_data();
    void regimeNameShort();
    void copies();
    void equals_data();
    void equals();
    void reynoldsLiquid_data();
    void reynoldsLiquid();
    void derivedValues();
    void frictionFunctionsEquals();
    void pluginException();
};

void tst_Data::defaults()
{
    // Created before the record, so that a message from the constructor would be counted too.
    MessageRecorder recorder;
    Data data;
    QCOMPARE(data.alpha(), 0.0);
    QCOMPARE(data.angle(), 0.0);
    QCOMPARE(data.viscosityLiquid(), 0.0);
    QCOMPARE(data.viscosityGas(), 0.0);
    QCOMPARE(data.densityLiquid(), 0.0);
    QCOMPARE(data.densityGas(), 0.0);
    QCOMPARE(data.pressureGas(), 0.0);
    QCOMPARE(data.temperatureGas(), 0.0);
    QCOMPARE(data.surfaceTension(), 0.0);
    QCOMPARE(data.Usl(), 0.0);
    QCOMPARE(data.Usg(), 0.0);
    QCOMPARE(data.diameter(), 0.0);
    QCOMPARE(data.roughness(), 0.0);
    QCOMPARE(data.variableMin(), 0.0);
    QCOMPARE(data.variableMax(), 0.0);
    QCOMPARE(int(data.variableType()), int(USG));
    QCOMPARE(data.variableName(), QStringLiteral("Usg"));
    QCOMPARE(int(data.regimeType()), int(ANNULAR));
    QCOMPARE(data.regimeName(), QStringLiteral("Annular"));
    QVERIFY(data.regimeTransitionName().isEmpty());
    // An empty QString and a null one compare equal, so the difference needs a check of its own.
    QVERIFY(!data.regimeTransitionName().isNull());

    // Without any call to setVariableType(), a new record must already sweep its own Usg.
    data.setVariable(2.5);
    QCOMPARE(data.Usg(), 2.5);
    QCOMPARE(recorder.count(), 0);
}

void tst_Data::variableType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("selects");
    QTest::addColumn<QString>("label");

    QTest::newRow("0 Usg") << 0 << int(USG) << "Usg";
    QTest::newRow("1 Usl") << 1 << int(USL) << "Usl";
    QTest::newRow("2 liquid density") << 2 << int(DENSITY_LIQUID) << "Liquid Density";
    QTest::newRow("3 liquid viscosity") << 3 << int(VISCOSITY_LIQUID) << "Liquid Viscosity";
    QTest::newRow("4 gas density") << 4 << int(DENSITY_GAS) << "Gas Density";
    QTest::newRow("5 gas viscosity") << 5 << int(VISCOSITY_GAS) << "Gas Viscosity";
    QTest::newRow("6 gas temperature") << 6 << int(TEMPERATURE_GAS) << "Gas Temperature";
    QTest::newRow("7 gas pressure") << 7 << int(PRESSURE_GAS) << "Gas Pressure";
    QTest::newRow("8 surface tension") << 8 << int(SURFACE_TENSION) << "Surface Tension";
    QTest::newRow("9 angle") << 9 << int(ANGLE) << "Angle";
    QTest::newRow("10 diameter") << 10 << int(DIAMETER) << "Diameter";
    QTest::newRow("11 roughness") << 11 << int(ROUGHNESS) << "Roughness";
    // Both outside rows fall back to the Usg field and label, while variableType() must still
    // return 12 or -1.
    QTest::newRow("12 outside") << 12 << int(USG) << "Usg";
    QTest::newRow("-1 outside") << -1 << int(USG) << "Usg";
}

// Selecting an input points the sweep at that field of this record, labels
// it and collapses the range onto its present value; the selector keeps the
// value given, also outside the table.
void tst_Data::variableType()
{
    QFETCH(int, type);
    QFETCH(int, selects);
    QFETCH(QString, label);

    Data data;
    fillDistinct(data);
    // No field holds -5 or 5, so the range checks below pass only if setVariableType() really
    // replaced both limits.
    data.setVariableMin(-5);
    data.setVariableMax(5);
    const double present = field(data, selects);

    data.setVariableType(variable_t(type));
    QCOMPARE(int(data.variableType()), type);
    QCOMPARE(data.variableName(), label);
    QCOMPARE(data.variable(), present);
    QCOMPARE(data.variableMin(), present);
    QCOMPARE(data.variableMax(), present);

    // No field starts at -42, so finding it anywhere but in the selected field means that the
    // write went astray.
    data.setVariable(-42);
    QCOMPARE(field(data, selects), -42.0);
    QCOMPARE(data.alpha(), 0.25);
    // The loop needs the selectors from USL to ROUGHNESS to be consecutive. Alpha has no selector
    // and USG lies outside the loop, hence their separate checks before and after it.
    for (int other = USL; other <= ROUGHNESS; ++other) {
        if (other != selects)
            QVERIFY2(field(data, other) != -42.0, qPrintable(QString::number(other)));
    }
    if (selects != USG)
        QCOMPARE(data.Usg(), 2.5);
}

void tst_Data::regimeType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("label");

    QTest::newRow("annular") << 0 << "Annular";
    QTest::newRow("dispersed") << 1 << "Dispersed";
    QTest::newRow("slug") << 2 << "Slug";
    QTest::newRow("stratified") << 3 << "Statified";
    // The labelled codes are not contiguous: 0 to 3 and 10 have a name, while 4, 8, 9 and -3 share
    // the fallback text. The code itself is kept in either case.
    QTest::newRow("4") << 4 << "Unsupported regime type";
    QTest::newRow("wavy stratified") << 8 << "Unsupported regime type";
    QTest::newRow("9") << 9 << "Unsupported regime type";
    QTest::newRow("minimum holdup") << 10 << "Minimum Holdup";
    QTest::newRow("-3") << -3 << "Unsupported regime type";
}

void tst_Data::regimeType()
{
    QFETCH(int, type);
    QFETCH(QString, label);

    Data data;
    data.setRegimeType(regimetype_t(type));
    QCOMPARE(int(data.regimeType()), type);
    QCOMPARE(data.regimeName(), label);
}

void tst_Data::regimeNameShort_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");

    QTest::newRow("3") << 3 << "Ann";
    QTest::newRow("length") << 7 << "Annular";
    QTest::newRow("20") << 20 << "Annular";
    QTest::newRow("0") << 0 << "";
    // A negative length must give an empty text, whereas QString::left(-2) would return the whole
    // string.
    QTest::newRow("-2") << -2 << "";
}

void tst_Data::regimeNameShort()
{
    QFETCH(int, n);
    QFETCH(QString, expected);

    // A default record is annular, so every row cuts the seven letters of "Annular": 3 gives
    // "Ann", and 7 or more gives all of it.
    const Data data;
    const QString result = data.regimeNameShort(n);
    QCOMPARE(result, expected);
    QVERIFY(!result.isNull());
}

// Every form of copy designates its own field, derives the labels from the
// selectors and carries the range, regime and transition name.
void tst_Data::copies()
{
    Data source;
    fillDistinct(source);
    source.setVariableType(DENSITY_LIQUID);
    // The limits must be set after the selector, because setVariableType() collapses the range,
    // here onto 998.
    source.setVariableMin(900);
    source.setVariableMax(1100);
    source.setRegimeType(SLUG);
    source.setRegimeTransitionName(QStringLiteral("&Vannock"));

    Data fromPointer(&source);
    Data copied(source);
    Data assigned;
    assigned = source;

    for (Data *copy : {&fromPointer, &copied, &assigned}) {
        QVERIFY(copy->equals(&source));
        QCOMPARE(copy->variableName(), QStringLiteral("Liquid Density"));
        QCOMPARE(copy->variableMin(), 900.0);
        QCOMPARE(copy->variableMax(), 1100.0);
        QCOMPARE(copy->regimeName(), QStringLiteral("Slug"));
        QCOMPARE(copy->regimeTransitionName(), QStringLiteral("&Vannock"));

        // A pointer copied as it stands would still designate the density in source: writing 500
        // would change source and leave the copy at 998. The equals() check of the next copy also
        // relies on source being untouched.
        copy->setVariable(500);
        QCOMPARE(copy->densityLiquid(), 500.0);
        QCOMPARE(source.densityLiquid(), 998.0);
    }

    // A selector outside the table must survive copying as 12, with the copy reading its own Usg
    // and deriving the label again.
    Data outside;
    outside.setVariableType(variable_t(12));
    outside.setUsg(3);
    const Data copy(&outside);
    QCOMPARE(int(copy.variableType()), 12);
    QCOMPARE(copy.variableName(), QStringLiteral("Usg"));
    QCOMPARE(copy.variable(), 3.0);

    // Self-assignment must leave the sweep on the record's own liquid density, which the write of
    // 7 then shows.
    Data &self = assigned;
    assigned = self;
    assigned.setVariable(7);
    QCOMPARE(assigned.densityLiquid(), 7.0);
}

void tst_Data::equals_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("equal");

    QTest::newRow("nothing") << "" << true;
    QTest::newRow("transition name") << "name" << true;
    QTest::newRow("Usl") << "Usl" << false;
    QTest::newRow("roughness") << "roughness" << false;
    QTest::newRow("alpha NaN in both") << "nan" << false;
    QTest::newRow("+0 against -0") << "zero" << true;
    QTest::newRow("variableMin") << "min" << false;
    QTest::newRow("regime type") << "regime" << false;
    QTest::newRow("variable type, same value") << "type" << false;
}

void tst_Data::equals()
{
    QFETCH(QString, change);
    QFETCH(bool, equal);

    Data a;
    fillDistinct(a);
    // Copied after the fill, so the records start equal and the change named by the row is what
    // decides the result.
    Data b(&a);
    if (change == "name") {
        b.setRegimeTransitionName(QStringLiteral("other"));
    } else if (change == "Usl") {
        // A difference of 1e-7 already makes the records unequal.
        b.Usl() = 0.7000001;
    } else if (change == "roughness") {
        b.setRoughness(2e-5);
    } else if (change == "nan") {
        a.setAlpha(NaN);
        b.setAlpha(NaN);
    } else if (change == "zero") {
        a.setAngle(0.0);
        b.setAngle(-0.0);
    } else if (change == "min") {
        b.setVariableMin(1);
    } else if (change == "regime") {
        b.setRegimeType(SLUG);
    } else if (change == "type") {
        // Both selectors sweep Usg, so value, label and collapsed range (2.5 to 2.5) agree and the
        // selector alone differs.
        a.setVariableType(variable_t(12));
        b.setVariableType(USG);
    }
    QCOMPARE(a.equals(&b), equal);
    QCOMPARE(b.equals(&a), equal);
    QVERIFY(!a.equals(nullptr));
    // NaN is unequal to itself, so a record holding one does not even equal itself.
    if (change == "nan")
        QVERIFY(!a.equals(&a));
}

void tst_Data::reynoldsLiquid_data()
{
    QTest::addColumn<double>("usl");
    QTest::addColumn<double>("alpha");
    QTest::addColumn<double>("expected");

    // The velocity 1.8 enters as the whole number 1.
    QTest::newRow("truncated") << 0.9 << 0.5 << 1000000.0;
    // -0.9 / (1 - 0.5) = -1.8 is cut towards zero to -1 and its magnitude taken: 1000 * 1 / 0.001
    // = 1e6. Rounding down would give 2e6.
    QTest::newRow("negative velocity") << -0.9 << 0.5 << 1000000.0;
    QTest::newRow("below one") << 0.4 << 0.5 << 0.0;
    // 0.9 / (1 - 1) is infinite. A velocity that is not finite has no whole part, and the result
    // is NaN instead.
    QTest::newRow("alpha 1") << 0.9 << 1.0 << NaN;
    QTest::newRow("NaN velocity") << NaN << 0.5 << NaN;
    QTest::newRow("infinite velocity") << -inf << 0.0 << NaN;
    // 3e9 exceeds a 32-bit integer, so the whole part needs a wider type. The fraction 0.75 must
    // still be dropped; QCOMPARE's relative tolerance of about 1e-12 is tight enough to notice it.
    QTest::newRow("beyond 32 bits") << 3e9 + 0.75 << 0.0 << 3e9 * 1e6;
}

void tst_Data::reynoldsLiquid()
{
    QFETCH(double, usl);
    QFETCH(double, alpha);
    QFETCH(double, expected);

    Data data;
    data.Usl() = usl;
    data.setAlpha(alpha);
    data.setDensityLiquid(1000);
    data.setViscosityLiquid(0.001);

    // Created after the setters, so that just the messages of reynoldsLiquid() are compared below.
    // The number is checked before the message macro and so does not depend on it.
    MessageRecorder recorder;
    const double result = data.reynoldsLiquid();
    if (std::isnan(expected))
        QVERIFY(std::isnan(result));
    else
        QCOMPARE(result, expected);
    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(recorder.texts(QtDebugMsg), QStringList{"Data::reynoldsLiquid()"});
}

void tst_Data::derivedValues()
{
    Data data;
    data.setDiameter(2);
    // Diameter 2 means radius 1, so the area equals the value used for pi. It is 3.1415 exactly; a
    // more precise pi would fail the comparison.
    QCOMPARE(data.area(), 3.1415);
    data.Usl() = 1;
    data.setUsg(2);
    data.setAlpha(0.5);
    // The liquid fills 1 - alpha of the pipe and the gas alpha: 1 / 0.5 = 2 and 2 / 0.5 = 4.
    QCOMPARE(data.Ul(), 2.0);
    QCOMPARE(data.Ug(), 4.0);
    // Without gas, Ug() follows floating-point division: 2 / 0 is infinite and 0 / 0 is NaN.
    // Callers get these values, not an error.
    data.setAlpha(0);
    QCOMPARE(data.Ug(), inf);
    data.setUsg(0);
    QVERIFY(std::isnan(data.Ug()));
}

void tst_Data::frictionFunctionsEquals()
{
    FrictionFunctions a;
    FrictionFunctions b;
    QVERIFY(a.equals(&b));
    QVERIFY(!a.equals(nullptr));

    // The array only lends five distinct addresses. No interface object lives there, so the
    // pointers may be copied and compared but never called through.
    int objects[5];
    a.wallFrictionGas = reinterpret_cast<WallFrictionInterface *>(&objects[0]);
    a.wallFrictionLiquid = reinterpret_cast<WallFrictionInterface *>(&objects[1]);
    a.interfaceFriction = reinterpret_cast<InterfaceFrictionInterface *>(&objects[2]);
    a.slugFriction = reinterpret_cast<WallFrictionInterface *>(&objects[3]);
    a.slipRelation = reinterpret_cast<SlipRelationInterface *>(&objects[4]);
    b = a;
    QVERIFY(a.equals(&b));
    b.slipRelation = nullptr;
    QVERIFY(!a.equals(&b));
    b = a;
    // Both pointers are valid members of a, so equals() must compare role by role; the same
    // function in another role is a difference.
    b.wallFrictionGas = a.wallFrictionLiquid;
    QVERIFY(!a.equals(&b));
}

void tst_Data::pluginException()
{
    PluginException exception;
    // Before the first setWhat() the text is null, not merely empty; a later call replaces the
    // text instead of adding to it.
    QVERIFY(exception.what().isNull());
    exception.setWhat(QStringLiteral("first"));
    QCOMPARE(exception.what(), QStringLiteral("first"));
    exception.setWhat(QStringLiteral("second"));
    QCOMPARE(exception.what(), QStringLiteral("second"));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_Data)
#include "tst_data.moc"
