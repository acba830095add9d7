#ifndef FLOWCASECHECK_H
#define FLOWCASECHECK_H

#include <QtCore/QString>
#include <QtCore/QStringList>

class Data;

// What corvale checks of a flow case before it maps it.  The text format
// reads a cell that is not a number as 0, and the models take any double;
// a map of such a case looks plausible and means nothing.
class FlowCaseCheck
{
public:
    // The titles of the format's nineteen columns, as the record writes its
    // header line.
    static QStringList titles();

    // The first cell of a value line of nineteen cells that the format reads
    // as a number but that is none (columns 1 and 2 are whole numbers,
    // 3 to 5 and 7 to 19 doubles, nan and inf included), as
    // "cell K (Title) 'text' is not a number", or "is out of the range of a
    // double (too large)" for a decimal number that no double holds; empty
    // when there is none.  The text is shown with its control characters
    // escaped, and cut short when it is long.
    static QString cellError(const QString &line);

    // Of a text that QtCore does not read as a double: 1 when it is a
    // decimal number too large for a double to hold, -1 when it is too
    // small (it would round to 0), 0 when it is no number at all.
    static int outOfRange(const QString &text);
    // What a message says of a number that outOfRange() finds too large (1)
    // or too small (-1): "is out of the range of a double (too large)".
    static QString rangeError(int range);

    // The first input of the case that cannot describe a pipe flow, or a
    // bound of its Usg range that cannot be swept log-spaced, e.g.
    // "Diameter must be positive, not 0"; empty when there is none.
    static QString inputError(const Data &flowCase);
};

#endif // FLOWCASECHECK_H
