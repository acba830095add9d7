// The case file's lines as the reader gives them: every line end, the
// encodings a byte-order mark announces, the length cap, and a read that
// fails, with the input arriving in pieces of every size, as from a pipe.

#include "caselinereader.h"
#include "trickledevice.h"
#include "utf16text.h"

#include <QtTest/QtTest>

namespace {

// Stands in the expected lists for a TooLong result, so that one QStringList can hold both line
// texts and refusals. No row feeds this text as input, so it cannot be mistaken for a line that
// was read.
const QString tooLong = QStringLiteral("(too long)");

} // namespace

class TestCaseLineReader : public QObject
{
    Q_OBJECT

private slots:
    void readsLines_data();
    void readsLines();
};

// A row holds the raw bytes, whether the device then fails instead of ending, and the lines next()
// must give before End.
void TestCaseLineReader::readsLines_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QStringList>("lines");

    // Exactly at the cap, so one 'x' more is the shortest line that must be refused.
    const QString longest(CaseLineReader::maxLength, QLatin1Char('x'));
    // A character beyond U+FFFF takes two units in a QString and four bytes in UTF-8, so it tells
    // a cap on characters from one on units or bytes.
    const QString face = QStringLiteral("\U0001F600");

    QTest::newRow("line feeds") << QByteArray("a\nb\n") << false << QStringList{"a", "b"};
    QTest::newRow("last line without a line end") << QByteArray("a\nb") << false << QStringList{"a", "b"};
    QTest::newRow("carriage return and line feed") << QByteArray("a\r\nb\r\n") << false << QStringList{"a", "b"};
    QTest::newRow("carriage return alone") << QByteArray("a\rb\r") << false << QStringList{"a", "b"};
    // The ends here are "\n", "\r\n", "\r\n" and "\n": four lines. Counting a carriage return and
    // its line feed apart would give six.
    QTest::newRow("blank lines of every end") << QByteArray("\n\r\n\r\n\n") << false
                                              << QStringList{"", "", "", ""};
    QTest::newRow("UTF-8 mark") << QByteArray("\xEF\xBB\xBF\"h\"\n1") << false << QStringList{"\"h\"", "1"};
    // The literal is split before the "b" because a hex escape takes every hex digit that follows
    // it.
    QTest::newRow("a mark later is a character") << QByteArray("a\n\xEF\xBB\xBF" "b") << false
                                                 << QStringList{"a", QStringLiteral("\uFEFFb")};
    // Each byte of a broken mark becomes its own U+FFFD when another character follows, while a
    // sequence cut by the end of the input, as in the next row, becomes one.
    QTest::newRow("first bytes of a mark only") << QByteArray("\xEF\xBB" "a\n") << false
                                                << QStringList{QStringLiteral("\uFFFD\uFFFDa")};
    QTest::newRow("UTF-8 cut inside a character") << QByteArray("a\xE2\x82") << false
                                                  << QStringList{QStringLiteral("a\uFFFD")};
    for (QStringConverter::Encoding encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        const char *name = encoding == QStringConverter::Utf16LE ? "UTF-16LE" : "UTF-16BE";
        QTest::addRow("%s", name) << utf16Text(encoding, QStringLiteral("\"h\";\u00e9\r\n1;") + face + QStringLiteral("\r2\n"))
                                  << false << QStringList{QStringLiteral("\"h\";\u00e9"), QStringLiteral("1;") + face, "2"};
        QTest::addRow("%s, longest line", name) << utf16Text(encoding, longest + QStringLiteral("\r\ny"))
                                                << false << QStringList{longest, "y"};
        QTest::addRow("%s, one character too many", name)
                << utf16Text(encoding, longest + QStringLiteral("x\ny")) << false << QStringList{tooLong, "y"};
    }
    // The size is given because the literal holds a NUL: after the mark come 'a' as a whole unit
    // and the first byte of another.
    QTest::newRow("UTF-16 cut inside a unit") << QByteArray("\xFF\xFE" "a\0b", 5) << false
                                              << QStringList{QStringLiteral("a\uFFFD")};

    // The cap counts characters: not bytes, not a mark, not the line end.
    QTest::newRow("longest line, line feed") << (longest + QStringLiteral("\ny")).toUtf8() << false
                                             << QStringList{longest, "y"};
    QTest::newRow("longest line, carriage return and line feed")
            << (longest + QStringLiteral("\r\ny")).toUtf8() << false << QStringList{longest, "y"};
    QTest::newRow("longest line after a mark") << QByteArray("\xEF\xBB\xBF") + longest.toUtf8() << false
                                               << QStringList{longest};
    // The line is 2 * maxLength units long in the QString and still within the cap.
    QTest::newRow("longest line of four-byte characters")
            << (face.repeated(CaseLineReader::maxLength) + QStringLiteral("\ny")).toUtf8() << false
            << QStringList{face.repeated(CaseLineReader::maxLength), "y"};
    QTest::newRow("one character too many") << (longest + QStringLiteral("x\r\ny")).toUtf8() << false
                                            << QStringList{tooLong, "y"};
    QTest::newRow("one four-byte character too many")
            << (face.repeated(CaseLineReader::maxLength + 1) + QStringLiteral("\ny")).toUtf8() << false
            << QStringList{tooLong, "y"};
    QTest::newRow("far too long, last") << QByteArray(300000, 'x') << false << QStringList{tooLong};

    // What arrived of a line whose reading failed is not the line.
    QTest::newRow("read error inside a line") << QByteArray("a\nb\nc;d") << true << QStringList{"a", "b"};
    QTest::newRow("read error after a line end") << QByteArray("a\n") << true << QStringList{"a"};
    // The cap is passed long before the reading fails, yet the unfinished line must not be
    // reported as TooLong either.
    QTest::newRow("read error inside a long line") << QByteArray("a\n") + QByteArray(300000, 'x') << true
                                                   << QStringList{"a"};
    QTest::newRow("read error at once") << QByteArray() << true << QStringList{};
}

// Reads the same input three times, cut differently, and expects the same lines, line numbers and
// error each time.
void TestCaseLineReader::readsLines()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, fails);
    QFETCH(QStringList, lines);

    // One byte at a time splits each mark, multi-byte character and "\r\n"; three bytes move the
    // cuts; 1 << 20 is more than the longest row has, so it arrives at once.
    for (qint64 piece : {qint64(1), qint64(3), qint64(1) << 20}) {
        TrickleDevice device(input, piece, fails);
        CaseLineReader reader(&device);
        QStringList read;
        QString line;
        // End closes the loop both after the last line and after a read error; only error() tells
        // the two apart.
        for (CaseLineReader::Result result; (result = reader.next(&line)) != CaseLineReader::End;) {
            read << (result == CaseLineReader::TooLong ? tooLong : line);
            // A refused line counts as well, so the numbers stay those of the file.
            QCOMPARE(reader.lineNumber(), read.size());
        }
        // Only sizes go into the message, since a line can be maxLength characters long.
        QVERIFY2(read == lines, qPrintable(QStringLiteral("in pieces of %1 bytes: %2 lines, the first %3 characters")
                                                   .arg(piece).arg(read.size())
                                                   .arg(read.value(0).size())));
        QCOMPARE(reader.lineNumber(), lines.size());
        QCOMPARE(reader.error(), fails ? QStringLiteral("Input/output error") : QString());
        // End is final: asking again neither reads on nor gives the line that an error cut.
        QCOMPARE(reader.next(&line), CaseLineReader::End);
    }
}

QTEST_GUILESS_MAIN(TestCaseLineReader)
#include "tst_caselinereader.moc"
