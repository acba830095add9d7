#include "corvalelog.h"
#include "messagerecorder.h"

#include <QtTest/QtTest>

namespace {
// Counts how often it is formatted into a message.
struct Probe
{
};
int formatted = 0;

QDebug operator<<(QDebug debug, const Probe &)
{
    ++formatted;
    return debug << "probe";
}
} // namespace

class tst_Logging : public QObject
{
    Q_OBJECT

private slots:
    void init() { formatted = 0; }
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }
    void sameTextAsQDebug();
    void disabledCategoryFormatsNothing();
};

// The guarded macros deliver what the plain streams would, to the same
// category, with Qt's own spacing (no blank after the last item).
void tst_Logging::sameTextAsQDebug()
{
    MessageRecorder recorder;
    corvaleDebug() << "returning =: " << 0.5;
    qDebug() << "returning =: " << 0.5;
    corvaleWarning() << "alphaStrat = " << 0.25 << Probe();
    qWarning() << "alphaStrat = " << 0.25 << Probe();

    const QList<MessageRecorder::Message> messages = recorder.messages();
    QCOMPARE(messages.size(), 4);
    QCOMPARE(messages.at(0).text, QStringLiteral("returning =:  0.5"));
    QCOMPARE(messages.at(0), messages.at(1));
    QCOMPARE(messages.at(2).type, QtWarningMsg);
    QCOMPARE(messages.at(2).text, QStringLiteral("alphaStrat =  0.25 probe"));
    QCOMPARE(messages.at(2), messages.at(3));
}

void tst_Logging::disabledCategoryFormatsNothing()
{
    MessageRecorder recorder;
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    corvaleDebug() << Probe();
    QCOMPARE(formatted, 0);
    corvaleWarning() << Probe();
    QCOMPARE(formatted, 1);
    QCOMPARE(recorder.texts(), QStringList{"probe"});
}

QTEST_GUILESS_MAIN(tst_Logging)
#include "tst_logging.moc"
