#ifndef LIQUIDVELOCITYBISECTION_H
#define LIQUIDVELOCITYBISECTION_H

#include "data.h"

#include <limits>

// The search shared by the bisecting regime transitions: halve the
// superficial liquid velocity between 0 and 100 * usg, writing every midpoint
// into the record's Usl before the transition's criterion is evaluated there,
// until the bracket is no wider than the tolerance.
//
// A transition derives a small step object from this class, implements
// raisesLowerBound() with its criterion and its per-step record writes, and
// calls run().  Header-only: several transitions link nothing but Qt Core.
class LiquidVelocityBisection
{
public:
    enum Result {
        LastMidpoint,   // the midpoint of the last step
        BracketMiddle   // the middle of the final bracket
    };

    virtual ~LiquidVelocityBisection() {}

    // Evaluates the criterion at the midpoint that the record's Usl now
    // holds; true moves the lower bound up to it, false the upper bound down.
    virtual bool raisesLowerBound(Data *data, double midpoint) = 0;

    double run(Data *data, double tolerance, double usg, Result result)
    {
        lower = 0;
        upper = usg * 100.0f;
        midpoint = std::numeric_limits<double>::quiet_NaN();
        steps = 0;
        // The width test alone would not end for a tolerance of 0 or below,
        // nor for an infinite bracket: stop as well once the midpoint can no
        // longer differ from a bound, with a hard cap behind that.
        while (upper - lower > tolerance && steps < maxSteps) {
            const double next = (lower + upper) * 0.5f;
            if (next == lower || next == upper)
                break;
            midpoint = next;
            ++steps;
            data->Usl() = midpoint;
            if (raisesLowerBound(data, midpoint))
                lower = midpoint;
            else
                upper = midpoint;
        }
        // Without a single step there is no midpoint; every transition then
        // answers the middle of the untouched bracket, 50 * usg.
        if (result == LastMidpoint && steps > 0)
            return midpoint;
        return (lower + upper) * 0.5f;
    }

    // Far above the at most about 2100 steps that halving 100 * usg down to
    // adjacent doubles can take (about 1100 for a usg near 1).
    static const int maxSteps = 4096;

    double lower = 0;
    double upper = 0;
    double midpoint = std::numeric_limits<double>::quiet_NaN();
    int steps = 0;
};

#endif // LIQUIDVELOCITYBISECTION_H
