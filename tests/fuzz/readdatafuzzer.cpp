// Outside text into Data::readData, and whatever record it returns through
// the text writer, the HTML summary and the debug print.

#include "data.h"

#include <QtCore/QLoggingCategory>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void fail(const char *what)
{
    std::fprintf(stderr, "readdatafuzzer: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ndefault.warning=false"));
    return 0;
}

// The first byte chooses what column 1 holds; the rest is the line, as UTF-8
// (invalid sequences become replacement characters, as for any host text).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool isRegime = bytes[0] & 1;
    const QString line = QString::fromUtf8(reinterpret_cast<const char *>(bytes + 1),
                                           qsizetype(size - 1));

    std::unique_ptr<Data> data(Data::readData(line, isRegime));
    if (!data)
        return 0;

    QString text;
    QTextStream stream(&text);
    data->writeData(stream, isRegime);
    stream.flush();
    const QString summary = data->dataInformation();
    QString printed;
    QDebug(&printed) << *data;

    // Only a transition name can bring a separator into the value line, so
    // every other record reads back, with the same selectors.
    if (!text.endsWith(QLatin1Char('\n')) || text.count(QLatin1Char('\n')) != 2)
        fail("writeData did not write two lines");
    if (summary.count(QStringLiteral("<br>")) < 16)
        fail("dataInformation has fewer than 16 rows");
    if (!printed.startsWith(QStringLiteral("Data:\nalpha=")))
        fail("debug print does not start with its first label");
    const QString values = text.section(QLatin1Char('\n'), 1, 1);
    std::unique_ptr<Data> again(Data::readData(values, isRegime));
    if (isRegime || !data->regimeTransitionName().contains(QLatin1Char(';'))) {
        if (!again)
            fail("the written value line does not read back");
        if (int(again->variableType()) != int(data->variableType())
                || int(again->regimeType()) != int(data->regimeType()))
            fail("the selectors do not survive writing and reading");
    }
    return 0;
}
