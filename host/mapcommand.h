#ifndef MAPCOMMAND_H
#define MAPCOMMAND_H

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class Data;
class PluginSet;
class QIODevice;
class QTextStream;

// `corvale map`: the flow-regime map of every flow case in a file.  For each
// case it sweeps Usg log-spaced over the case's range and gives every
// transition's boundary superficial liquid velocity at each point, then, at
// the case's own point, each transition's regime and each regime model's gas
// fraction and pressure gradient.
class MapCommand
{
public:
    enum Format { Table, Csv };

    // Exit codes of run().
    enum Status { Success = 0, CaseFailed = 1 };

    // More gas velocities per case than any map needs; the rows of a case
    // are held until it is written, so this also bounds the memory.
    static const int maxPoints = 10000;

    // Skipped lines and cases reported one by one; the rest are counted.
    static const int maxSkipReports = 100;

    MapCommand(PluginSet *plugins, QTextStream &out, QTextStream &err);

    // The tolerance corvale maps at unless told otherwise.  It is absolute:
    // the bracket width of every boundary Usl in m/s, and the width the
    // annular model solves its gas-core diameter to in metres.  The smooth-
    // wavy line of a horizontal pipe drops to about 1e-5 m/s before it leaves
    // the map, and a coarse core diameter shifts the annular-slug line by
    // several per cent, so it sits far below the boundaries themselves: at
    // 1e-8 each is within about 0.01 % of its converged value, for 2 to 2.5
    // times the run time of 1e-4.
    static constexpr double defaultTolerance = 1e-8;

    int points = 30;
    double tolerance = defaultTolerance;
    Format format = Table;

    // Maps every case of the open device, named fileName in the messages.
    // Header lines (starting with a double quote) and blank lines are
    // skipped; a line that is too long or does not read, a case with a cell
    // that is not a number or an input no pipe flow has, and a case that
    // cannot be swept are reported with their line number and skipped.  The
    // cases mapped are numbered 1, 2, ... in the order of the file.  Mapping
    // stops when the output can no longer be written.
    Status run(QIODevice *file, const QString &fileName);

    // `points` values from `from` to `to`, evenly spaced in their logarithm,
    // both ends exact.
    static QList<double> sweep(double from, double to, int points);

    // A bisecting transition's boundary that lies within the tolerance of an
    // end of its search interval [0, 100 * usg]: its criterion held, or
    // failed, everywhere in it (a model without a solution fails it too),
    // so the line does not cross this gas velocity.  Where the doubles near
    // the upper end lie further apart than the tolerance, the bisection stops
    // a few of them short of it, so the margin there is never less than a
    // few units in the last place.
    static bool noCrossing(double boundary, double usg, double tolerance);

private:
    struct TransitionName
    {
        QString name;
        QString line;
    };

    void mapCase(const Data &flowCase, qint64 lineNumber, int caseNumber);
    double boundary(int transition, const Data &flowCase, double usg);
    // A result, counted when it is not a finite number; text() formats an
    // input.
    QString number(double value);
    // Six significant digits in the tables; in the CSV, which is for
    // machines, the shortest text that reads back as the same double.
    QString text(double value) const;
    static QString csvField(const QString &text);
    void csvRow(const QStringList &cells);
    // "FILE:LINE" of a line of the file being mapped.
    QString where(qint64 lineNumber) const;
    void reportSkipped(qint64 lineNumber, const QString &reason);

    PluginSet *m_plugins;
    QTextStream &m_out;
    QTextStream &m_err;
    QList<TransitionName> m_transitionNames;
    QStringList m_modelNames;
    QString m_fileName; // as the messages show it
    int m_withoutResult = 0;
    qint64 m_skipped = 0;
};

#endif // MAPCOMMAND_H
