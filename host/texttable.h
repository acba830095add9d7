#ifndef TEXTTABLE_H
#define TEXTTABLE_H

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QTextStream;

// A plain table for the terminal: columns as wide as their widest cell,
// separated by two blanks; text columns left-aligned, number columns right.
class TextTable
{
public:
    explicit TextTable(const QList<bool> &rightAligned = {});

    void addRow(const QStringList &cells) { m_rows << cells; }
    void write(QTextStream &stream) const;

private:
    QList<bool> m_rightAligned;
    QList<QStringList> m_rows;
};

#endif // TEXTTABLE_H
