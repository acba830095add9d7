#include "messagerecorder.h"
#include "realmodels.h"

#include <QtTest/QtTest>

#include <cmath>
#include <limits>

namespace {
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double tolerance = 1e-4;

// "Taitel ... (1980) ... AIChE Journal 26, 345-354." and the report of 1962:
// one line each, closed by a full stop.
bool isJournalReference(const QString &line)
{
    return line.contains(QLatin1String("Taitel")) && line.contains(QLatin1String("Dukler"))
            && line.contains(QLatin1String("1980"))
            && line.contains(QLatin1String("Modelling flow pattern transitions for steady upward "
                                           "gas-liquid flow in vertical tubes"))
            && line.contains(QLatin1String("AIChE Journal")) && line.contains(QLatin1String("26"))
            && line.contains(QLatin1String("345")) && line.contains(QLatin1String("354"))
            && line.endsWith(QLatin1Char('.'));
}

bool isReportReference(const QString &line)
{
    return line.contains(QLatin1String("Radovcich")) && line.contains(QLatin1String("Moissis"))
            && line.contains(QLatin1String("The transition from two phase bubble flow to slug flow"))
            && line.contains(QLatin1String("7-7673-22"))
            && line.contains(QLatin1String("Cambridge, Massachusetts"))
            && line.contains(QLatin1String("1962)")) && line.endsWith(QLatin1Char('.'));
}
} // namespace

// What every transition shows the host, and the rule by which it classifies
// a point against its line.
class TestTransitionContract : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void texts_data();
    void texts();
    void references();
    void regimeCodes_data();
    void regimeCodes();
    void objectLifetime_data();
    void objectLifetime();
};

void TestTransitionContract::initTestCase()
{
    for (const char *library : transitionLibraries) {
        QString error;
        QVERIFY2(qobject_cast<RegimeTransitionInterface *>(
                         PluginLoading::instance(QString::fromLatin1(library), &error)),
                 qPrintable(library + QStringLiteral(": ") + error));
    }
    RealModels models;
    QVERIFY(models.complete());
}

void TestTransitionContract::cleanupTestCase()
{
    deletePluginObjects();
}

void TestTransitionContract::texts_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("longText");    // the whole text, or what precedes the references
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("borders");     // annular, stratified, dispersed, slug

    const QString bendiksen = QStringLiteral("Bendiksen Espedal places the regime transition where "
                                             "holdup for stratified flow equals holdup for slug flow");
    const QString minimum = QStringLiteral("Minimum Holdup locates the velocity where holdup is "
                                           "equal for annular and stratified flow");
    const QString vertical = QStringLiteral("Simular to Taitel Dukler for high liquid velocities but "
                                            "with correlations for pipe angle");

    QTest::newRow("WaveInstability") << "waveinstability" << "WaveInstability"
            << "&Kelvin Helmholz" << "Stratified - Slug" << "" << "" << "FTFT";
    QTest::newRow("Ostrevin") << "ostrevin" << "Ostrevin"
            << "&Ostrevin" << "Annular - Slug" << "" << "" << "TFFT";
    QTest::newRow("HoldupCrossing") << "holdupcrossing" << "HoldupCrossing"
            << "&Bendiksen Espedal" << "Stratified - Slug" << bendiksen << bendiksen << "FTFT";
    QTest::newRow("Vannock") << "vannock" << "Vannock"
            << "&Vannock" << "Smooth - Wavy Stratified" << "" << "" << "FFTF";
    QTest::newRow("MinimumHoldup") << "holdupminimum" << "MinimumHoldup"
            << "&Minimum Holdup (Ostrevin)" << "Stratified - Annular" << minimum << minimum
            << "TTFF";
    QTest::newRow("RadovocichMoissis") << "bubbleslugvertical" << "RadovocichMoissis"
            << "&Radovicich Moissis (vertical only)" << "Dispersed - Slug"
            << vertical + QStringLiteral(". \n\n") << vertical << "FFTT";
    QTest::newRow("DispersedSlugLimit") << "dispersedsluglimit" << "DispersedSlugLimit"
            << "&Taitel Dukler" << "Dispersed - Slug"
            << "Taitel Dukler for high liquid velocities.\n Usl = Usg * ((1-0.52)/0.52) \n\n"
            << "Taitel Dukler for high liquid velocities.\n Usl = Usg * (0.48/0.52) " << "FFTT";
}

// The name and the line's description each write their qualified name; the
// help texts and the border flags write nothing.
void TestTransitionContract::texts()
{
    QFETCH(QString, library);
    QFETCH(QString, className);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, longText);
    QFETCH(QString, shortText);
    QFETCH(QString, borders);

    RegimeTransitionInterface *transition = loadTransition(qPrintable(library));
    MessageRecorder recorder;

    QCOMPARE(transition->pluginName(), name);
    const QList<MessageRecorder::Message> nameMessages = recorder.messages();
    recorder.clear();

    QCOMPARE(transition->transitionDescription(), description);
    const QList<MessageRecorder::Message> descriptionMessages = recorder.messages();
    recorder.clear();

    if (longText.endsWith(QLatin1String("\n\n")))
        QVERIFY(transition->longDescription().startsWith(longText));
    else
        QCOMPARE(transition->longDescription(), longText);
    QCOMPARE(transition->shortDescription(), shortText);
    QString flags;
    for (bool flag : {transition->bordersAnnular(), transition->bordersStratified(),
                      transition->bordersDispersed(), transition->bordersSlug()})
        flags += flag ? QLatin1Char('T') : QLatin1Char('F');
    QCOMPARE(flags, borders);

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(nameMessages,
             QList<MessageRecorder::Message>({{QtDebugMsg, className + "::pluginName()"}}));
    QCOMPARE(descriptionMessages,
             QList<MessageRecorder::Message>({{QtDebugMsg, className + "::transitionDescription()"}}));
    QCOMPARE(recorder.count(), 0);
}

// Both dispersed-slug lines cite the same article, one line each, after the
// two line feeds; the vertical one also cites the report it rests on.  The
// texts end without a line feed.
void TestTransitionContract::references()
{
    const QString vertical = loadTransition("bubbleslugvertical")->longDescription();
    const QString limit = loadTransition("dispersedsluglimit")->longDescription();

    const QStringList verticalLines = vertical.section(QStringLiteral("\n\n"), 1).split('\n');
    const QStringList limitLines = limit.section(QStringLiteral("\n\n"), 1).split('\n');
    QCOMPARE(verticalLines.size(), 2);
    QCOMPARE(limitLines.size(), 1);
    QVERIFY2(isJournalReference(verticalLines.at(0)), qPrintable(verticalLines.at(0)));
    QVERIFY2(isReportReference(verticalLines.at(1)), qPrintable(verticalLines.at(1)));
    QCOMPARE(limitLines.at(0), verticalLines.at(0));
}

void TestTransitionContract::regimeCodes_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<int>("belowLine");   // the line lies above the point
    QTest::addColumn<int>("otherwise");

    QTest::newRow("WaveInstability") << "waveinstability" << 3 << 2;
    QTest::newRow("Ostrevin") << "ostrevin" << 0 << 2;
    QTest::newRow("HoldupCrossing") << "holdupcrossing" << 3 << 2;
    QTest::newRow("Vannock") << "vannock" << 3 << 8;
    QTest::newRow("MinimumHoldup") << "holdupminimum" << 3 << 0;
    QTest::newRow("RadovocichMoissis") << "bubbleslugvertical" << 2 << 1;
    QTest::newRow("DispersedSlugLimit") << "dispersedsluglimit" << 2 << 1;
}

// determineRegime asks for the line the same way and compares strictly: a
// point under the line gets the first code; one on it, above it, or facing a
// NaN on either side gets the second.  The line at usg 1 of the air-water case
// is found first with the real models, so the points can be placed around it;
// a NaN usg makes every line NaN (no bisection step, or NaN in a closed form).
void TestTransitionContract::regimeCodes()
{
    QFETCH(QString, library);
    QFETCH(int, belowLine);
    QFETCH(int, otherwise);

    RegimeTransitionInterface *transition = loadTransition(qPrintable(library));
    RealModels models;
    MessageRecorder quiet;
    const double line = models.boundary(transition, tolerance, 1);
    QVERIFY2(std::isfinite(line), qPrintable(QString::number(line)));

    QCOMPARE(models.regime(transition, tolerance, 1, line - 0.5), belowLine);
    QCOMPARE(models.regime(transition, tolerance, 1, line), otherwise);
    QCOMPARE(models.regime(transition, tolerance, 1, line + 0.5), otherwise);
    QCOMPARE(models.regime(transition, tolerance, 1, NaN), otherwise);

    QVERIFY(std::isnan(models.boundary(transition, tolerance, NaN)));
    QCOMPARE(models.regime(transition, tolerance, NaN, -1e300), otherwise);
}

void TestTransitionContract::objectLifetime_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("className");

    QTest::newRow("WaveInstability") << "waveinstability" << "WaveInstability";
    QTest::newRow("Ostrevin") << "ostrevin" << "Ostrevin";
    QTest::newRow("HoldupCrossing") << "holdupcrossing" << "HoldupCrossing";
    QTest::newRow("Vannock") << "vannock" << "Vannock";
    QTest::newRow("MinimumHoldup") << "holdupminimum" << "MinimumHoldup";
    QTest::newRow("RadovocichMoissis") << "bubbleslugvertical" << "RadovocichMoissis";
    QTest::newRow("DispersedSlugLimit") << "dispersedsluglimit" << "DispersedSlugLimit";
}

// The host may delete the object through its interface; the library then
// makes a new one on the next request.  Both carry the class's name.
void TestTransitionContract::objectLifetime()
{
    QFETCH(QString, library);
    QFETCH(QString, className);

    MessageRecorder recorder;
    delete loadTransition(qPrintable(library));
    const QStringList deleted = recorder.texts();
    recorder.clear();

    QObject *object = PluginLoading::instance(library);
    QVERIFY(object);
    QCOMPARE(object->metaObject()->className(), qPrintable(className));
    const QStringList created = recorder.texts();
    QCOMPARE(PluginLoading::instance(library), object);

    SKIP_WITHOUT_MESSAGES();
    QCOMPARE(deleted, QStringList{className + "::~" + className + "()"});
    QCOMPARE(created, QStringList{className + "::" + className + "()"});
    // Asking again makes no new object, so it writes nothing.
    QCOMPARE(recorder.count(), 1);
}

QTEST_GUILESS_MAIN(TestTransitionContract)
#include "tst_transitioncontract.moc"
