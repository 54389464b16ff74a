#pragma once
// Automatic tick values and labels of axes, the number tidy of every label, and lengths between
// the units of graphics properties. Results are appended to the vectors passed in.
#include <string>
#include <vector>

namespace zelv::graph {

// The smallest of 1, 2, 5 and 10 times a power of ten not below (hi - lo) / intervals (|hi| when
// hi = lo); fewer than one interval count as one.
double niceStep(int intervals, double hi, double lo);

// Multiples of the step from the largest one not above lo to the first one not below hi; a
// zero-width range at c spans -2c to 4c. count is the number of steps (count + 1 ticks). A limit
// that is not finite, or a range no step divides, gives count -1 and no ticks; first, last and
// step are then left as they are.
void niceTicks(int intervals, double hi, double lo, double& first, double& last, int& count, double& step,
               std::vector<double>& ticks);

// Labels of first + i * step, i = 0 ... count, scaled by a common power of ten when the larger
// end is at least 10000 or at most 0.0001; returns that power (0 when unscaled). count < 0 or a
// value that is not finite appends nothing.
int tickLabels(int count, double last, double first, double step, std::vector<std::string>& labels);

// Decade ticks between lo and hi (both of one sign; mirrored for a negative axis), linear ticks
// when they lie within one or two decades. Limits that touch zero, are not finite or do not
// increase append nothing and leave first and last as they are.
void logTicks(double hi, double lo, double& first, double& last, std::vector<double>& ticks);

// Minor ticks between and around the major ticks of a logarithmic axis, ascending.
void logMinorTicks(const std::vector<double>& major, std::vector<double>& minor);

// "10^{k}" (or "-10^{k}") for every tick when all are exact powers of ten, else plain numbers.
void formatPowerOfTenLabels(const std::vector<double>& ticks, std::vector<std::string>& labels);

// Lengths between "points", "pixels", "inches", "centimeters" and "normalized" (a fraction of
// `reference` pixels), at the root's ScreenPixelsPerInch (96 when it is not a real scalar); empty
// for any other unit, or "normalized" against a reference not above 0. The same unit on both sides
// returns the values as they are. Reads the root: the caller holds graphicsMutex.
std::vector<double> convertLengths(const std::vector<double>& values, const std::string& from, const std::string& to,
                                   double reference);

// Without the trailing zeros after a decimal point, and without a dangling point; an exponent
// part stays. Texts without a point are returned as they are.
std::string trimTrailingZeros(const std::string& text);

}  // namespace zelv::graph
