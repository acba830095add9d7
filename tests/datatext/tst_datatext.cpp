/*
 * Checks the text forms of a Data record: the header and value lines that writeData produces, the
 * value line that readData takes back, the HTML summary and the debug print. Small helpers build
 * the expected header, a sample record and lines of 19 cells, and the table slots feed them to the
 * test slots. Values are compared as exact text, so number formatting, column order and spelling
 * all count. Where log messages are checked too, checks that hold without them come before
 * SKIP_WITHOUT_MESSAGES.
 */
#include "corvalelog.h"
#include "data.h"
#include "messagerecorder.h"

#include <QtCore/QLocale>
#include <QtTest/QtTest>

#include <cmath>
#include <limits>
#include <memory>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Titles of columns 2 to 19; column 1 depends on the kind of record. The maximum comes before the
// minimum, and the lower-case "pressureGas" is part of the expected text.
const char *const titles[] = {
    "VariableType", "Variable", "VariableMax", "VariableMin", "VariableName", "Usl", "Usg",
    "Alpha", "Angle", "Diameter", "Roughness", "ViscosityGas", "DensityGas", "pressureGas",
    "TemperatureGas", "ViscosityLiquid", "DensityLiquid", "SurfaceTension"
};

// Gives 19 quoted titles and a closing line feed. A caller that passes the header to readData has
// to cut that line feed off first.
QString header(bool isRegime)
{
    QStringList cells{isRegime ? QStringLiteral("\"RegimeType\"")
                               : QStringLiteral("\"Transition Criterion\"")};
    for (const char *title : titles)
        cells.append(QLatin1Char('"') + QLatin1String(title) + QLatin1Char('"'));
    return cells.join(QLatin1Char(';')) + QLatin1Char('\n');
}

// Air and water in a 5 cm pipe, sweeping Usg; every value has at most six
// significant digits, so the text format carries it exactly.
Data airWater()
{
    Data data;
    data.setAlpha(0.25);
    data.setAngle(-1.5);
    data.setViscosityLiquid(0.001);
    data.setViscosityGas(1.8e-5);
    data.setDensityLiquid(998);
    data.setDensityGas(1.2);
    data.setPressureGas(101325);
    data.setTemperatureGas(293.15);
    data.setSurfaceTension(0.072);
    data.Usl() = 0.3;
    data.setUsg(2.5);
    data.setDiameter(0.05);
    data.setRoughness(1e-5);
    // The swept variable is chosen before its bounds, because choosing it sets both bounds to the
    // current value of that field. In the other order, 0.1 and 30 would be lost.
    data.setVariableType(USG);
    data.setVariableMin(0.1);
    data.setVariableMax(30);
    data.setRegimeType(SLUG);
    data.setRegimeTransitionName(QStringLiteral("&Kelvin Helmholz"));
    return data;
}

// Returns the whole output of one writeData call, header line included.
QString written(const Data &data, bool isRegime)
{
    QString text;
    QTextStream stream(&text);
    data.writeData(stream, isRegime);
    stream.flush();
    return text;
}

// The value line of a record, without its line feed.
QString valueLine(const Data &data, bool isRegime)
{
    // Section 0 is the header and section 1 the values. Leaving the line feed out matters, since
    // readData refuses text that holds one.
    return written(data, isRegime).section(QLatin1Char('\n'), 1, 1);
}

// A value line of 19 cells, all "0" except those given.
QString line(const QMap<int, QString> &cells)
{
    // Keys are column numbers counted from 1, so {{2, "8"}} gives "0;8;0;" and so on. An empty map
    // gives 19 zeros and 18 separators.
    QStringList result;
    for (int column = 1; column <= 19; ++column)
        result.append(cells.value(column, QStringLiteral("0")));
    return result.join(QLatin1Char(';'));
}

// Both messages are compared word for word; the quoted line feed in this one is a real line feed
// character.
const QString lineFeedMessage = QStringLiteral("dataStream.contains(\"\n\") == true, reading failed!");
const QString cellCountMessage = QStringLiteral("qsl.size() != 19, reading failed!");

} // namespace

// Registers the type so that test tables can hold whole records in a column.
Q_DECLARE_METATYPE(Data)

class DataTextTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here, and a slot ending in _data fills
    // the table for the slot it is named after.
    void writeLines_data();
    void writeLines();
    void writeFollowsStreamSettings();
    void writeHeaderBeforeEveryRecord();
    void roundTrip_data();
    void roundTrip();
    void roundTripTransitionName();
    void readRejects_data();
    void readRejects();
    void readRejectsManySeparatorsInBoundedMemory();
    void readAcceptsHeaderAndEmptyCells_data();
    void readAcceptsHeaderAndEmptyCells();
    void readCells_data();
    void readCells();
    void readSweptColumnIsOverwritten();
    void transitionNameWithSeparatorDoesNotReadBack();
    void summary_data();
    void summary();
    void debugPrint_data();
    void debugPrint();
};

void DataTextTest::writeLines_data()
{
    QTest::addColumn<Data>("data");
    QTest::addColumn<bool>("isRegime");
    QTest::addColumn<QString>("values");

    // A new record sweeps Usg, code 0, so only the variable name is not zero. In the transition
    // form below, column 1 is the still empty name.
    QTest::newRow("new record, regime") << Data() << true
            << "0;0;0;0;0;Usg;0;0;0;0;0;0;0;0;0;0;0;0;0\n";
    QTest::newRow("new record, transition") << Data() << false
            << ";0;0;0;0;Usg;0;0;0;0;0;0;0;0;0;0;0;0;0\n";
    // Column 1 is the regime code, 2 for SLUG. Columns 3 to 5 hold the swept value, its maximum
    // and its minimum: 2.5, 30 and 0.1.
    QTest::newRow("air-water, regime") << airWater() << true
            << "2;0;2.5;30;0.1;Usg;0.3;2.5;0.25;-1.5;0.05;1e-05;1.8e-05;1.2;101325;293.15;0.001;998;0.072\n";
    QTest::newRow("air-water, transition") << airWater() << false
            << "&Kelvin Helmholz;0;2.5;30;0.1;Usg;0.3;2.5;0.25;-1.5;0.05;1e-05;1.8e-05;1.2;101325;293.15;0.001;998;0.072\n";

    // Choosing the pressure as swept variable replaces the bounds 0.1 and 30 with the current
    // pressure. Columns 3, 4, 5 and 15 therefore all show 1234567.8, cut to six significant digits
    // as 1.23457e+06.
    Data pressure = airWater();
    pressure.setPressureGas(1234567.8);
    pressure.setVariableType(PRESSURE_GAS);
    QTest::newRow("swept pressure, seven digits") << pressure << true
            << "2;7;1.23457e+06;1.23457e+06;1.23457e+06;Gas Pressure;0.3;2.5;0.25;-1.5;0.05;1e-05;1.8e-05;1.2;1.23457e+06;293.15;0.001;998;0.072\n";
}

void DataTextTest::writeLines()
{
    QFETCH(Data, data);
    QFETCH(bool, isRegime);
    QFETCH(QString, values);

    // Set up before the write, so that a message logged by writeData would be counted.
    MessageRecorder recorder;
    QCOMPARE(written(data, isRegime), header(isRegime) + values);
    QCOMPARE(recorder.count(), 0);
}

// Shows that writeData formats with the settings of the stream it is given. In base 16 the regime
// code 10 becomes "a" and the variable code 11 becomes "b"; the German locale brings decimal
// commas, and precision 2 turns 101325 into 1,01E+05.
void DataTextTest::writeFollowsStreamSettings()
{
    Data data = airWater();
    data.setRegimeType(MINIMUM_HOLDUP);
    data.setVariableType(ROUGHNESS);

    QString text;
    QTextStream stream(&text);
    stream.setRealNumberNotation(QTextStream::ScientificNotation);
    stream.setRealNumberPrecision(2);
    stream.setIntegerBase(16);
    stream.setLocale(QLocale(QLocale::German, QLocale::Germany));
    data.writeData(stream, true);
    stream.flush();

    QCOMPARE(text.section(QLatin1Char('\n'), 1),
             QStringLiteral("a;b;1,00E-05;1,00E-05;1,00E-05;Roughness;3,00E-01;2,50E+00;2,50E-01;"
                            "-1,50E+00;5,00E-02;1,00E-05;1,80E-05;1,20E+00;1,01E+05;2,93E+02;"
                            "1,00E-03;9,98E+02;7,20E-02\n"));
    // The caller's settings stay as they were.
    QCOMPARE(stream.integerBase(), 16);
    // A writer that changed the precision for its own numbers would have to put it back to pass
    // here.
    QCOMPARE(stream.realNumberPrecision(), 2);
}

// Two records in one stream give header, values, header, values. The split yields a fifth, empty
// piece after the last line feed.
void DataTextTest::writeHeaderBeforeEveryRecord()
{
    QString text;
    QTextStream stream(&text);
    airWater().writeData(stream, true);
    Data().writeData(stream, true);
    stream.flush();

    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(0) + QLatin1Char('\n'), header(true));
    QCOMPARE(lines.at(2) + QLatin1Char('\n'), header(true));
    QCOMPARE(lines.at(4), QString());
}

void DataTextTest::roundTrip_data()
{
    QTest::addColumn<Data>("data");

    QTest::newRow("air-water") << airWater();
    // The bounds are set last because setVariableType overwrites them. The temperature record
    // below sets none, so both of its bounds are 293.15.
    Data pressure = airWater();
    pressure.setPressureGas(300000);
    pressure.setVariableType(PRESSURE_GAS);
    pressure.setVariableMin(100000);
    pressure.setVariableMax(500000);
    QTest::newRow("swept pressure") << pressure;
    Data temperature = airWater();
    temperature.setVariableType(TEMPERATURE_GAS);
    QTest::newRow("swept temperature") << temperature;
    Data outside = airWater();
    // Neither code has a name of its own, yet both have to come back as the same numbers.
    outside.setVariableType(variable_t(12));
    outside.setRegimeType(regimetype_t(8));
    QTest::newRow("codes outside the tables") << outside;
    Data negative = airWater();
    negative.setAngle(-90);
    negative.Usl() = -0.5;
    negative.setVariableMin(-1e-12);
    QTest::newRow("negative values") << negative;
}

void DataTextTest::roundTrip()
{
    QFETCH(Data, data);

    // readData returns a new record that the caller owns, or null when it refuses the line.
    std::unique_ptr<Data> read(Data::readData(valueLine(data, true), true));
    QVERIFY(read);
    // This has to hold although the source carries a transition name and the copy has none, so
    // equals() must leave that name out.
    QVERIFY(read->equals(&data));
    QCOMPARE(read->variableName(), data.variableName());
    QCOMPARE(read->regimeName(), data.regimeName());
    // The transition name has no column when the regime type is written.
    QCOMPARE(read->regimeTransitionName(), QString());

    // A value with more digits comes back as its six-digit neighbour.
    data.Usl() = 0.123456789;
    // 0.123456789 is written as 0.123457. The difference is about 2e-7, and equals() has to notice
    // it, so a comparison with a coarser tolerance would fail here.
    read.reset(Data::readData(valueLine(data, true), true));
    QVERIFY(read);
    QVERIFY(!read->equals(&data));
    QCOMPARE(read->Usl(), 0.123457);
}

// In this form column 1 holds the name and the regime code is not written. The sample is SLUG, but
// the copy comes back with code 0, ANNULAR.
void DataTextTest::roundTripTransitionName()
{
    const Data data = airWater();
    std::unique_ptr<Data> read(Data::readData(valueLine(data, false), false));
    QVERIFY(read);
    QCOMPARE(read->regimeTransitionName(), QStringLiteral("&Kelvin Helmholz"));
    QCOMPARE(int(read->regimeType()), int(ANNULAR));
    QCOMPARE(read->regimeName(), QStringLiteral("Annular"));
    QCOMPARE(read->Usg(), 2.5);
    QCOMPARE(read->surfaceTension(), 0.072);
}

void DataTextTest::readRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // Nineteen zeros are an acceptable line, so each row below is refused only for the change made
    // to it.
    const QString good = line({});
    QTest::newRow("line feed at the end") << good + QLatin1Char('\n') << lineFeedMessage;
    // Position 3 is the second separator, so replacing it also leaves just 18 cells. The expected
    // message is still the line feed one, which means that check has to come first.
    QTest::newRow("line feed inside") << QString(good).replace(3, 1, QLatin1Char('\n'))
                                      << lineFeedMessage;
    QTest::newRow("line feed alone") << QStringLiteral("\n") << lineFeedMessage;
    QTest::newRow("whole two-line text") << written(airWater(), true) << lineFeedMessage;
    QTest::newRow("18 cells") << good.section(QLatin1Char(';'), 0, 17) << cellCountMessage;
    QTest::newRow("20 cells") << good + QStringLiteral(";0") << cellCountMessage;
    // A separator at the end opens a 20th, empty cell.
    QTest::newRow("trailing separator") << good + QLatin1Char(';') << cellCountMessage;
    // An empty text counts as one cell, not as none.
    QTest::newRow("empty line") << QString() << cellCountMessage;
}

void DataTextTest::readRejects()
{
    QFETCH(QString, text);
    QFETCH(QString, message);

    // The refusal, in every build; then, where the messages exist, its reason.
    for (bool isRegime : {true, false}) {
        MessageRecorder quiet;
        // The unique_ptr takes the result, so a record returned by mistake is freed as the check
        // fails.
        QVERIFY(!std::unique_ptr<Data>(Data::readData(text, isRegime)));
    }

    SKIP_WITHOUT_MESSAGES();
    for (bool isRegime : {true, false}) {
        MessageRecorder recorder;
        std::unique_ptr<Data> read(Data::readData(text, isRegime));
        QVERIFY(!read);
        // A refusal logs the entry message and then the reason. The total count below also rules
        // out messages of other levels.
        QCOMPARE(recorder.texts(QtDebugMsg), QStringList({QStringLiteral("Data::readData()"), message}));
        QCOMPARE(recorder.count(), 2);
    }
}

// A line of eight million separators is refused by its count alone: split
// into cells it would take some 200 MB, far beyond the 64 MB the child
// process that reads it may allocate.
void DataTextTest::readRejectsManySeparatorsInBoundedMemory()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves more address space than any useful limit");
#elif defined(__has_feature)
#  if __has_feature(address_sanitizer)
    // The nested condition keeps __has_feature(...) from preprocessors that do not know it; they
    // could not parse it even after a defined() test on the same line.
    QSKIP("AddressSanitizer reserves more address space than any useful limit");
#  endif
#endif
    // The text takes 16 MB as UTF-16. It is built before the size of the process is read, so it is
    // part of the baseline and does not use up the child's allowance.
    const QString separators(8000000, QLatin1Char(';'));
    MessageRecorder recorder;
    long pages = 0;
    QFile statm(QStringLiteral("/proc/self/statm"));
    QVERIFY(statm.open(QIODevice::ReadOnly));
    // The first field of statm is the total virtual size in pages, the same quantity that
    // RLIMIT_AS limits once converted to bytes.
    pages = statm.readAll().split(' ').value(0).toLong();
    QVERIFY(pages > 0);

    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // Current size plus 64 MiB (64 << 20 is 67108864 bytes). The limit is set in the child
        // only, so the rest of the suite runs without it.
        const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (64 << 20);
        const rlimit bound{limit, limit};
        setrlimit(RLIMIT_AS, &bound);
        // The child must end here whatever happens: Qt Test would otherwise
        // catch an allocation failure and carry on with a copy of the suite.
        try {
            std::unique_ptr<Data> read(Data::readData(separators, true));
            // _exit ends the child without running exit handlers or flushing buffers copied from
            // the parent. Status 0 means the line was refused, 1 that a record came back.
            _exit(read ? 1 : 0);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only after a normal exit, so a child killed by a signal is caught
    // here first.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0); // 2: it ran out of memory
}

void DataTextTest::readAcceptsHeaderAndEmptyCells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isRegime");
    QTest::addColumn<QString>("transitionName");

    // The header has the right number of cells, so it is read as a record. Its titles are not
    // numbers and give 0 in every numeric field; in the transition form the first title, quotes
    // included, becomes the name.
    QTest::newRow("header, regime") << header(true).chopped(1) << true << QString();
    QTest::newRow("header, transition") << header(false).chopped(1) << false
                                        << QStringLiteral("\"Transition Criterion\"");
    // Eighteen separators enclose nineteen empty cells, which is enough for the count check.
    QTest::newRow("18 separators, regime") << QString(18, QLatin1Char(';')) << true << QString();
    QTest::newRow("18 separators, transition") << QString(18, QLatin1Char(';')) << false << QString();
}

void DataTextTest::readAcceptsHeaderAndEmptyCells()
{
    QFETCH(QString, text);
    QFETCH(bool, isRegime);
    QFETCH(QString, transitionName);

    MessageRecorder recorder;
    std::unique_ptr<Data> read(Data::readData(text, isRegime));
    QVERIFY(read);

    Data zero;
    QVERIFY(read->equals(&zero));
    QCOMPARE(int(read->variableType()), int(USG));
    QCOMPARE(read->variableName(), QStringLiteral("Usg"));
    QCOMPARE(int(read->regimeType()), int(ANNULAR));
    QCOMPARE(read->regimeTransitionName(), transitionName);
    // QCOMPARE treats a null and an empty string as equal, so the difference needs a check of its
    // own.
    QVERIFY(!read->regimeTransitionName().isNull());

    SKIP_WITHOUT_MESSAGES();
    // An accepted line logs the entry message alone; cells that are not numbers cause no message.
    QCOMPARE(recorder.texts(), QStringList({QStringLiteral("Data::readData()")}));
}

void DataTextTest::readCells_data()
{
    QTest::addColumn<QString>("column1");
    QTest::addColumn<QString>("column2");
    QTest::addColumn<int>("regimeType");
    QTest::addColumn<QString>("regimeName");
    QTest::addColumn<int>("variableType");
    QTest::addColumn<QString>("variableName");

    QTest::newRow("stratified, liquid density") << "3" << "2" << 3 << "Statified" << 2 << "Liquid Density";
    QTest::newRow("minimum holdup, gas temperature") << "10" << "6" << 10 << "Minimum Holdup" << 6 << "Gas Temperature";
    // Unknown codes are kept as numbers and only their names fall back: to "Unsupported regime
    // type" for the regime and to "Usg" for the variable.
    QTest::newRow("unnamed codes") << "7" << "12" << 7 << "Unsupported regime type" << 12 << "Usg";
    QTest::newRow("negative codes") << "-1" << "-1" << -1 << "Unsupported regime type" << -1 << "Usg";
    // A fraction is no valid integer, so "2.5" gives code 0 and is not cut down to 2.
    QTest::newRow("fractions") << "2.5" << "2.5" << 0 << "Annular" << 0 << "Usg";
    QTest::newRow("letters") << "Slug" << "abc" << 0 << "Annular" << 0 << "Usg";
    QTest::newRow("empty") << "" << "" << 0 << "Annular" << 0 << "Usg";
}

void DataTextTest::readCells()
{
    QFETCH(QString, column1);
    QFETCH(QString, column2);
    QFETCH(int, regimeType);
    QFETCH(QString, regimeName);
    QFETCH(int, variableType);
    QFETCH(QString, variableName);

    MessageRecorder recorder;
    // Column 6 holds a name that fits no variable. The name read back has to come from the code in
    // column 2.
    std::unique_ptr<Data> read(Data::readData(line({{1, column1}, {2, column2}, {6, "ignored"}}), true));
    // Counted now, because the second read below adds a message of its own to the same recorder.
    const int regimeReadMessages = recorder.count();
    QVERIFY(read);
    QCOMPARE(int(read->regimeType()), regimeType);
    QCOMPARE(read->regimeName(), regimeName);
    QCOMPARE(int(read->variableType()), variableType);
    QCOMPARE(read->variableName(), variableName);

    // With the transition name in column 1, the whole cell is the name.
    read.reset(Data::readData(line({{1, column1}, {2, column2}}), false));
    QVERIFY(read);
    QCOMPARE(read->regimeTransitionName(), column1);
    QCOMPARE(int(read->regimeType()), int(ANNULAR));
    QCOMPARE(int(read->variableType()), variableType);

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(regimeReadMessages, 1);
}

void DataTextTest::readSweptColumnIsOverwritten()
{
    // Code 8 sweeps the surface tension, whose own column 19 says 0.07 while column 3 says 5. The
    // field's column wins, and the bounds are still those of columns 4 and 5. The "x" in column 8
    // reads as 0.
    std::unique_ptr<Data> read(Data::readData(
            line({{2, "8"}, {3, "5"}, {4, "0.09"}, {5, "0.01"}, {6, "Usg"}, {19, "0.07"},
                  {7, "0.3"}, {8, "x"}, {11, "0.05"}}), true));
    QVERIFY(read);
    QCOMPARE(read->variableName(), QStringLiteral("Surface Tension"));
    QCOMPARE(read->surfaceTension(), 0.07);
    QCOMPARE(read->variable(), 0.07);
    QCOMPARE(read->variableMax(), 0.09);
    QCOMPARE(read->variableMin(), 0.01);
    QCOMPARE(read->Usl(), 0.3);
    QCOMPARE(read->Usg(), 0.0);
    QCOMPARE(read->diameter(), 0.05);

    // The swept field is the record's own: setting it changes that field only.
    read->setVariable(0.06);
    QCOMPARE(read->surfaceTension(), 0.06);
    QCOMPARE(read->Usg(), 0.0);
}

void DataTextTest::transitionNameWithSeparatorDoesNotReadBack()
{
    // Names are written without quoting, so "a;b" takes up two cells. The line then has 19
    // separators, thus 20 cells, and is refused by the cell count.
    Data data = airWater();
    data.setRegimeTransitionName(QStringLiteral("a;b"));
    const QString values = valueLine(data, false);
    QVERIFY(values.startsWith(QStringLiteral("a;b;0;2.5;")));
    QCOMPARE(values.count(QLatin1Char(';')), 19);

    MessageRecorder recorder;
    QVERIFY(!std::unique_ptr<Data>(Data::readData(values, false)));
    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(recorder.last(), cellCountMessage);
}

void DataTextTest::summary_data()
{
    QTest::addColumn<Data>("data");
    QTest::addColumn<QString>("html");

    QTest::newRow("new record") << Data()
            << "<b>Alpha: </b>0<br><b>Angle: </b>0<br><b>Diameter: </b>0<br>"
               "<b>Gas Density: </b>0<br><b>Gas Pressure: </b>0<br><b>Gas Temperature: </b>0<br>"
               "<b>Gas Viscosity: </b>0<br><b>Liquid Density: </b>0<br><b>Liquid Viscosity: </b>0<br>"
               "<b>Roughness: </b>0<br><b>Surface Tension: </b>0<br><b>Usg: </b>0<br>"
               "<b>Usl: </b>0<br><b>Variable: </b>Usg<br><b>Variable Minumum: </b>0<br>"
               "<b>Variable Maximum: </b>0<br>";

    // Alpha and the pressure show the cut to six digits. The liquid density is the swept field
    // here, so the NaN in Usg appears only in its own row.
    Data data = airWater();
    data.setAlpha(0.123456789);
    data.setPressureGas(1234567);
    data.setVariableType(DENSITY_LIQUID);
    data.setVariableMin(950);
    data.setVariableMax(1000);
    data.setUsg(std::numeric_limits<double>::quiet_NaN());
    QTest::newRow("air-water, swept density") << data
            << "<b>Alpha: </b>0.123457<br><b>Angle: </b>-1.5<br><b>Diameter: </b>0.05<br>"
               "<b>Gas Density: </b>1.2<br><b>Gas Pressure: </b>1.23457e+06<br>"
               "<b>Gas Temperature: </b>293.15<br><b>Gas Viscosity: </b>1.8e-05<br>"
               "<b>Liquid Density: </b>998<br><b>Liquid Viscosity: </b>0.001<br>"
               "<b>Roughness: </b>1e-05<br><b>Surface Tension: </b>0.072<br><b>Usg: </b>nan<br>"
               "<b>Usl: </b>0.3<br><b>Variable: </b>Liquid Density<br>"
               "<b>Variable Minumum: </b>950<br><b>Variable Maximum: </b>1000<br>";
}

void DataTextTest::summary()
{
    QFETCH(Data, data);
    QFETCH(QString, html);

    // The C form whatever the default locale: no decimal comma, no grouping.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    MessageRecorder recorder;
    const QString summary = data.dataInformation();
    // The default locale belongs to the whole process. It is restored before the comparisons
    // because a failing QCOMPARE returns at once and would leave the German one for later tests.
    QLocale::setDefault(previous);

    QCOMPARE(summary, html);
    QCOMPARE(recorder.count(), 0);
}

void DataTextTest::debugPrint_data()
{
    QTest::addColumn<Data>("data");
    QTest::addColumn<QString>("message");

    // %1 stands for Usg and %2 for Ug. Ul is 0.3 / (1 - 0.25) = 0.4 and Ug is 2.5 / 0.25 = 10. The
    // area is 3.1415 * 0.05 * 0.05 / 4, which prints as 0.00196344; a more exact pi would give
    // 0.0019635.
    const QString common = QStringLiteral(
            "Data:\nalpha=0.25, angle=-1.5, viscosityLiquid=0.001, viscosityGas=1.8e-05, "
            "densityLiquid=998, densityGas=1.2, temperatureGas=293.15, surfaceTension=0.072, "
            "Usl=0.3, Usg=%1, diameter=0.05, roughness=1e-05, Ul=0.4, Ug=%2, area=0.00196344");

    QTest::newRow("swept value set") << airWater()
            << common.arg(QStringLiteral("2.5"), QStringLiteral("10"))
                    + ", variable=2.5, variableMax=30, variableMin=0.1, variableType=0 after";

    // A swept value of 0 drops the whole tail from "variable=" on, even though the bounds are not
    // zero.
    Data zero = airWater();
    zero.setUsg(0);
    QTest::newRow("swept value 0") << zero << common.arg(QStringLiteral("0"), QStringLiteral("0")) + " after";
    Data negativeZero = airWater();
    negativeZero.setUsg(-0.0);
    // The stream writes -0 as 0.
    QTest::newRow("swept value -0") << negativeZero
            << common.arg(QStringLiteral("0"), QStringLiteral("0")) + " after";
    // NaN is not equal to 0, so the tail is printed, with the bounds unchanged.
    Data nan = airWater();
    nan.setUsg(std::numeric_limits<double>::quiet_NaN());
    QTest::newRow("swept value NaN") << nan << common.arg(QStringLiteral("nan"), QStringLiteral("nan"))
                    + ", variable=nan, variableMax=30, variableMin=0.1, variableType=0 after";

    // Usg itself is 0 but the swept input is another field.
    Data other = zero;
    // The tail depends on the swept field, not on Usg. Choosing the angle also sets both bounds to
    // -1.5.
    other.setVariableType(ANGLE);
    QTest::newRow("swept angle") << other << common.arg(QStringLiteral("0"), QStringLiteral("0"))
                    + ", variable=-1.5, variableMax=-1.5, variableMin=-1.5, variableType=9 after";

    // With alpha 0, Ug is 3 / 0 and prints as inf. Code 12 has no field of its own, so the swept
    // value is that of Usg, 3, and the bounds follow it. Diameter 2 makes the area the bare factor
    // 3.1415.
    Data unit;
    unit.setDiameter(2);
    unit.Usl() = 1;
    unit.setUsg(3);
    unit.setVariableType(variable_t(12));
    QTest::newRow("alpha 0, diameter 2") << unit
            << "Data:\nalpha=0, angle=0, viscosityLiquid=0, viscosityGas=0, densityLiquid=0, "
               "densityGas=0, temperatureGas=0, surfaceTension=0, Usl=1, Usg=3, diameter=2, "
               "roughness=0, Ul=1, Ug=inf, area=3.1415, variable=3, variableMax=3, variableMin=3, "
               "variableType=12 after";
}

void DataTextTest::debugPrint()
{
    QFETCH(Data, data);
    QFETCH(QString, message);

    MessageRecorder recorder;
    // The text streamed after the record shows that exactly one space follows the print and that
    // the stream's spacing still works.
    corvaleDebug() << data << "after";
    // Alone in its statement, the print ends with its last value.
    corvaleDebug() << data;
    // Chopping 6 characters removes " after", the space included, so the second print must not end
    // in a space.
    QCOMPARE(recorder.texts(QtDebugMsg), QStringList({message, message.chopped(6)}));
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(DataTextTest)
#include "tst_datatext.moc"
