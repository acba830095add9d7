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
    void quotesACell_data();
    void quotesACell();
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
    QTest::newRow("overlong of four bytes") << QByteArray("\xf0\x80\x80\xaf") << "'\\xf0\\x80\\x80\\xaf'";
    // A surrogate's own UTF-8 form is no UTF-8; its bytes must not decode to
    // the code points that stand for bytes.
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xb3\xbf") << "'\\xed\\xb3\\xbf'";
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << "'\\xf4\\x90\\x80\\x80'";
    QTest::newRow("escape and line feed") << QByteArray("\x1b[2J\n") << "'\\x1b[2J\\x0a'";
    QTest::newRow("backslash") << QByteArray("a\\b") << "'a\\\\b'";
    QTest::newRow("empty") << QByteArray() << "''";
    // A C1 control and a kept byte of the same value show differently.
    QTest::newRow("C1 control") << QByteArray("a\xc2\x80.txt") << "'a\\u0080.txt'";
    QTest::newRow("byte of a C1 control's value") << QByteArray("a\x80.txt") << "'a\\x80.txt'";
    QTest::newRow("soft hyphen") << QByteArray("a\xc2\xad") << "'a\\u00ad'";
    QTest::newRow("next line") << QByteArray("a\xc2\x85") << "'a\\u0085'";
    // A quote cannot end the quotes around a name.
    QTest::newRow("single quotes") << QByteArray("my cases 'new'.txt") << "'my cases \\'new\\'.txt'";
    QTest::newRow("two quotes") << QByteArray("''") << "'\\'\\''";
    QTest::newRow("double quote") << QByteArray("a\"b") << "'a\\\"b'";
    QTest::newRow("blanks and letters as they are") << QByteArray("my cases \xc3\xa9.txt")
                                                    << QStringLiteral("my cases \u00e9.txt");
}

void TestCommandText::keepsTheBytesOfAName()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString name = CommandText::fromName(bytes);
    QCOMPARE(CommandText::toName(name), bytes);
    QCOMPARE(CommandText::shownName(name), shown);
}

void TestCommandText::quotesACell_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("shown");

    const QString flag = QStringLiteral("\U0001f1eb\U0001f1f7");
    QTest::newRow("short") << "0.05" << "'0.05'";
    QTest::newRow("empty") << "" << "''";
    QTest::newRow("quote") << "x'y" << "'x\\'y'";
    // A cell cannot forge the rest of its line.
    QTest::newRow("forged end") << "a' is not a number" << "'a\\' is not a number'";
    QTest::newRow("C1 control") << QStringLiteral("0.05\u0080") << "'0.05\\u0080'";
    // The cut and the count are of user-perceived characters.
    QTest::newRow("twenty-one flags, whole") << "x" + flag.repeated(21) << "'x" + flag.repeated(21) + "'";
    QTest::newRow("forty-one flags, cut between two") << "x" + flag.repeated(40)
                                                      << "'x" + flag.repeated(39) + "'... (41 characters)";
    const QString accented = QStringLiteral("e\u0301");
    QTest::newRow("accents stay with their letters") << accented.repeated(41)
                                                     << "'" + accented.repeated(40) + "'... (41 characters)";
    QTest::newRow("forty-one letters") << QString(41, QLatin1Char('x'))
                                       << "'" + QString(40, QLatin1Char('x')) + "'... (41 characters)";
}

void TestCommandText::quotesACell()
{
    QFETCH(QString, cell);
    QFETCH(QString, shown);
    QCOMPARE(CommandText::quoted(cell, 40), shown);
}

QTEST_GUILESS_MAIN(TestCommandText)
#include "tst_commandtext.moc"
