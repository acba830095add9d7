// Names as the system gives them, bytes that need not be UTF-8: decoded
// and encoded back to the same bytes, and shown with what is no UTF-8 or
// acts on a terminal escaped.

#include "commandtext.h"

#include <QtTest/QtTest>

class TestCommandText : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheBytesOfAName_data();
    void keepsTheBytesOfAName();
};

void TestCommandText::keepsTheBytesOfAName_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");

    QTest::newRow("ASCII") << QByteArray("cases.txt") << "cases.txt";
    QTest::newRow("UTF-8 of every length") << QByteArray("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80")
                                           << QStringLiteral("\u00e9\u20ac\U0001f600");
    QTest::newRow("Latin-1 byte") << QByteArray("bad\xff.txt") << "'bad\\xff.txt'";
    QTest::newRow("continuation byte alone") << QByteArray("\x80x") << "'\\x80x'";
    QTest::newRow("sequence cut short") << QByteArray("\xe2\x82x") << "'\\xe2\\x82x'";
    QTest::newRow("sequence cut by the end") << QByteArray("x\xf0\x9f\x98") << "'x\\xf0\\x9f\\x98'";
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << "'\\xc0\\xaf'";
    QTest::newRow("overlong of three bytes") << QByteArray("\xe0\x80\xaf") << "'\\xe0\\x80\\xaf'";
    // A surrogate's own UTF-8 form is no UTF-8; its bytes must not decode to
    // the code points that stand for bytes.
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xb3\xbf") << "'\\xed\\xb3\\xbf'";
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << "'\\xf4\\x90\\x80\\x80'";
    QTest::newRow("escape and line feed") << QByteArray("\x1b[2J\n") << "'\\x1b[2J\\x0a'";
    QTest::newRow("backslash") << QByteArray("a\\b") << "'a\\\\b'";
    QTest::newRow("empty") << QByteArray() << "''";
    QTest::newRow("blanks and quotes as they are") << QByteArray("my cases 'new'.txt") << "my cases 'new'.txt";
}

void TestCommandText::keepsTheBytesOfAName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString name = CommandText::fromName(bytes);
    QCOMPARE(CommandText::toName(name), bytes);
    QCOMPARE(CommandText::shownName(name), shown);
}

QTEST_GUILESS_MAIN(TestCommandText)
#include "tst_commandtext.moc"
