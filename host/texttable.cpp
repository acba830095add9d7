/*
 * Prints the collected rows in two passes: the first finds the widest cell of each column, the
 * second pads the cells to those widths and writes the lines.
 */
#include "texttable.h"

#include <QtCore/QTextStream>

TextTable::TextTable(const QList<bool> &rightAligned)
    : m_rightAligned(rightAligned)
{
}

void TextTable::write(QTextStream &stream) const
{
    QList<qsizetype> widths;
    for (const QStringList &row : m_rows) {
        for (qsizetype column = 0; column < row.size(); ++column) {
            // Rows may differ in length: a longer one opens new columns, which start at width 0.
            if (column == widths.size())
                widths << 0;
            widths[column] = qMax(widths.at(column), row.at(column).size());
        }
    }
    for (const QStringList &row : m_rows) {
        QString line;
        for (qsizetype column = 0; column < row.size(); ++column) {
            if (column > 0)
                line += QLatin1String("  ");
            // A column past the end of the alignment list counts as text, so an empty list
            // left-aligns the whole table.
            const bool right = column < m_rightAligned.size() && m_rightAligned.at(column);
            const int width = int(widths.at(column));
            line += right ? row.at(column).rightJustified(width)
                          : row.at(column).leftJustified(width);
        }
        // No trailing blanks after a left-aligned last column.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        stream << line << '\n';
    }
}
