#include "commandtext.h"

#include <QtCore/QTextBoundaryFinder>

#include <cstring>

namespace {

// The code points that stand for the bytes which are no part of valid UTF-8.
const char16_t firstByte = 0xdc80;
const char16_t lastByte = 0xdcff;

enum Quotes { QuotesAsTheyAre, QuotesEscaped };

// The text with every character that would act on a terminal escaped; with
// `bytes`, a kept byte is shown as the byte it stands for.
QString escape(const QString &text, bool bytes, Quotes quotes)
{
    QString escaped;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        // \xHH is one byte: an ASCII control, or a byte that is no part of
        // UTF-8.  A code point from U+0080 up is \u00HH, so that a kept byte
        // and a character of the same value never show alike.
        if (bytes && c >= firstByte && c <= lastByte) {
            escaped += QStringLiteral("\\x%1").arg(uint(c - 0xdc00), 2, 16, QLatin1Char('0'));
            continue;
        }
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            escaped += c < 0x80     ? QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'))
                     : c <= 0xffff ? QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'))
                                   : QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
            break;
        default:
            if (c == U'\\' || (quotes == QuotesEscaped && (c == U'\'' || c == U'"')))
                escaped += QLatin1Char('\\');
            escaped += QStringView(QChar::fromUcs4(c));
            break;
        }
    }
    return escaped;
}

} // namespace

QString CommandText::fromName(const QByteArray &bytes)
{
    QString name;
    name.reserve(bytes.size());
    const auto *b = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const uchar lead = b[i];
        const int length = lead < 0x80                   ? 1
                         : lead >= 0xc2 && lead <= 0xdf ? 2
                         : lead >= 0xe0 && lead <= 0xef ? 3
                         : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                         : 0;
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        bool valid = length > 0 && i + length <= size;
        for (int k = 1; valid && k < length; ++k) {
            valid = (b[i + k] & 0xc0) == 0x80;
            c = (c << 6) | (b[i + k] & 0x3f);
        }
        // Overlong forms, surrogates and code points beyond U+10FFFF are
        // no UTF-8 either.
        if (valid && length == 3)
            valid = c >= 0x800 && (c < 0xd800 || c > 0xdfff);
        if (valid && length == 4)
            valid = c >= 0x10000 && c <= 0x10ffff;
        if (!valid) {
            name += QChar(char16_t(0xdc00 + lead));
            ++i;
            continue;
        }
        name += QStringView(QChar::fromUcs4(c));
        i += length;
    }
    return name;
}

QByteArray CommandText::toName(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const qsizetype units =
                QChar::isHighSurrogate(c) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()
                ? 2 : 1;
        if (units == 1 && c >= firstByte && c <= lastByte)
            bytes += char(c - 0xdc00);
        else
            bytes += QStringView(name).mid(i, units).toUtf8();
        i += units - 1;
    }
    return bytes;
}

QString CommandText::escapedMessage(const QString &text)
{
    return escape(text, true, QuotesAsTheyAre);
}

QString CommandText::escaped(const QString &text)
{
    return escape(text, true, QuotesEscaped);
}

QString CommandText::shownName(const QString &name)
{
    const QString text = escaped(name);
    if (text == name && !name.isEmpty())
        return name;
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString CommandText::quoted(const QString &text, qsizetype characters)
{
    // A cut between the code points of one character would leave half a
    // flag or an accent without its letter.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    qsizetype cut = text.size();
    while (graphemes.toNextBoundary() >= 0) {
        if (++count == characters)
            cut = graphemes.position();
    }
    QString quoted = QLatin1Char('\'') + escape(text.left(cut), false, QuotesEscaped)
            + QLatin1Char('\'');
    if (count > characters)
        quoted += QStringLiteral("... (%1 characters)").arg(count);
    return quoted;
}

QString CommandText::reason(int error)
{
    return clause(QString::fromLocal8Bit(std::strerror(error)));
}

QString CommandText::clause(const QString &text)
{
    QString lower = text;
    if (!lower.isEmpty())
        lower[0] = lower.at(0).toLower();
    return lower;
}
