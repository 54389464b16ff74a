/*
 * Computes tick positions for linear and logarithmic axes, formats their labels and converts
 * lengths between units. niceStep feeds niceTicks, which also serves logTicks when the limits span
 * too few decades; otherwise decadeTicks places powers of ten. logMinorTicks takes finished major
 * ticks and works out from the ratio of the first two whether they are linear or decade-spaced.
 * Decade ticks and minor ticks of negative axes are computed on magnitudes, then reversed and
 * negated to stay ascending. The tick functions keep no state, while convertLengths reads the
 * resolution from the graphics root.
 */
#include "ticks/ticks.hpp"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "plotting/handle_args.hpp"

namespace zelv::graph {

namespace {

constexpr double epsilon = 0x1p-52;
// From 2^52 on, doubles have no fractional part.
constexpr double exactLimit = 0x1p52;

// floor(x) while it is representable as a distinct integer; x itself beyond.
double floorWhileExact(double x) { return std::fabs(x) < exactLimit ? std::floor(x) : x; }

// Mathematical remainder: 0 ... m - 1 for negative k too.
int mod(int k, int m) { return ((k % m) + m) % m; }
// Both round correctly below zero: for -3 and 5, mod is 2, so floorTo gives -5 and ceilTo gives 0.
int floorTo(int k, int m) { return k - mod(k, m); }
int ceilTo(int k, int m) { return mod(k, m) == 0 ? k : k + m - mod(k, m); }

// "%f": six decimals.
std::string fixedText(double v) {
    // Large enough for any finite double: up to 309 digits before the point, a sign, the point and
    // six decimals.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    return std::string(buf, r.ptr);
}

// All digits for steps too fine for six decimals.
std::string labelText(double v, double scaledStep) {
    return trimTrailingZeros(std::fabs(scaledStep) < 0.00001 ? formatNumber(v) : fixedText(v));
}

// 10^k for each exponent from `from` to `to` in steps of `by`; powers that leave the doubles
// (infinite or zero) are no ticks.
void appendPowers(int from, int to, int by, std::vector<double>& ticks) {
    for (long k = from; k <= to; k += by) {
        const double t = std::pow(10.0, static_cast<double>(k));
        if (std::isfinite(t) && t > 0) ticks.push_back(t);
    }
}

void decadeTicks(int loE, int hiE, std::vector<double>& ticks) {
    // The wider the span, the coarser the step: every decade up to 10, then 5 or 2, then multiples
    // of 5, 10, 20 or 50.
    const int spread = hiE - loE;
    if (spread <= 10) {
        appendPowers(loE, hiE, 1, ticks);
    } else if (spread <= 19) {
        // Steps of 5 are used if both ends are multiples of 5, or if moving one end out by a
        // decade makes them so: 0 to 14 becomes 0, 5, 10, 15. Otherwise both ends widen to even
        // exponents: 1 to 13 becomes 0, 2, ... 14.
        if (mod(loE, 5) == 0 && mod(hiE + 1, 5) == 0)
            appendPowers(loE, hiE + 1, 5, ticks);
        else if (mod(hiE, 5) == 0 && mod(loE - 1, 5) == 0)
            appendPowers(loE - 1, hiE, 5, ticks);
        else if (mod(hiE, 5) == 0 && mod(loE, 5) == 0)
            appendPowers(loE, hiE, 5, ticks);
        else
            appendPowers(floorTo(loE, 2), ceilTo(hiE, 2), 2, ticks);
    } else {
        int factor = 1, reduced = spread;
        // Spans over 200 are judged by a tenth of their size and the step is scaled back up: 300
        // decades reduce to 30 with factor 10, so the step is 50. Exponents of doubles span far
        // less than 2009, so one pass is enough.
        if (spread > 200) {
            int e = spread;
            bool again = true;
            while (again) {
                reduced = e / 10;
                factor *= 10;
                again = e > 2009;
                if (again) e = reduced;
            }
        }
        if (reduced < 50) {
            appendPowers(floorTo(loE, 5), ceilTo(hiE, 5), 5 * factor, ticks);
        } else if (reduced <= 100) {
            // For example 60 decades get a tick every 10.
            appendPowers(floorTo(loE, 10), ceilTo(hiE, 10), 10 * factor, ticks);
        } else if (mod(loE, 50) == 0 && mod(hiE + 10, 50) == 0) {
            appendPowers(loE, hiE + 10, 50 * factor, ticks);
        } else if (mod(hiE, 50) == 0 && mod(loE - 10, 50) == 0) {
            appendPowers(loE - 10, hiE, 50 * factor, ticks);
        } else if (mod(hiE, 50) == 0 && mod(loE, 50) == 0) {
            appendPowers(loE, hiE, 50 * factor, ticks);
        } else {
            // 0 to 120 ends here with a tick every 20, while 0 to 140 is extended to 150 above and
            // gets a tick every 50.
            appendPowers(floorTo(loE, 20), ceilTo(hiE, 20), 20 * factor, ticks);
        }
    }
}

// Minor ticks of linearly spaced majors (the linear fallback of a log axis).
void linearMinorTicks(std::vector<double>& majors, std::vector<double>& minor) {
    const double s = majors[1] - majors[0];
    // An extra major in front yields minor ticks below the first one too; it must stay positive on
    // a log axis. The vector is the caller's working copy, so the real majors do not change.
    if (majors[0] - s > 0) majors.insert(majors.begin(), majors[0] - s);
    // The leading digit of the step: quarters for 2, 4, 6, 8, fifths otherwise.
    double d = s;
    while (d - std::round(d) > epsilon) d *= 10;
    const double n = std::trunc(d);
    const bool quarters = std::fmod(n, 2) == 0 && std::fmod(n, 5) != 0;
    for (double t : majors) {
        // Majors 2 and 4 are 2 apart and give 2.5, 3, 3.5 after the first and 4.5, 5, 5.5 after
        // the last.
        if (quarters) {
            for (double f : {0.25, 0.5, 0.75}) minor.push_back(t + f * s);
        } else {
            for (double f : {0.2, 0.4, 0.6, 0.8}) minor.push_back(t + f * s);
        }
    }
}

// Minor ticks of decade-spaced majors, r decades apart.
void decadeMinorTicks(std::vector<double>& majors, double r, std::vector<double>& minor) {
    const double p = std::trunc(r);
    // As for linear majors, one more in front covers the space below the first, unless it would
    // fall to 10^-308 or lower, at the edge of the normal doubles.
    if (std::log10(majors[0]) - p > -308) majors.insert(majors.begin(), majors[0] / std::pow(10.0, p));
    double v = 1, x = r;
    while (x > 50) {
        x /= 10;
        v *= 10;
    }
    for (double t : majors) {
        if (p == 1) {
            for (int k = 2; k <= 9; ++k) minor.push_back(k * t);
        } else if (p == 2) {
            // 2t to 9t fill the first decade; 10t to 90t fill the second and also mark the decade
            // that has no major.
            for (int k = 2; k <= 9; ++k) minor.push_back(k * t);
            for (int k = 1; k <= 9; ++k) minor.push_back(10 * k * t);
        } else if (p == 5) {
            // The four decades skipped between two majors.
            for (int k = 1; k <= 4; ++k) minor.push_back(t * std::pow(10.0, k));
        } else if (p == 10) {
            minor.push_back(t * std::pow(10.0, 5 * v));
        } else if (p == 20) {
            for (int k = 1; k <= 3; ++k) minor.push_back(t * std::pow(10.0, 5 * v * k));
        } else {
            for (int k = 1; k <= 4; ++k) minor.push_back(t * std::pow(10.0, 10 * v * k));
        }
    }
}

double screenPixelsPerInch() {
    const value_ptr ppi = HandleRegistry::instance().root(false).getPropertyValue("ScreenPixelsPerInch");
    if (ppi && ppi->type() == ZA_DOUBLE && ppi->has_payload()) {
        const auto& m = ppi->payload<matrix<double>>();
        if (m.is_scalar()) return m(0);
    }
    return 96.0;
}

}  // namespace

double niceStep(int intervals, double hi, double lo) {
    // Equal limits have no range to divide, so the magnitude of the value sets the scale; at 0 the
    // step comes out as 0, which niceTicks accepts for equal limits.
    const double raw = hi != lo ? (hi - lo) / std::max(intervals, 1) : std::fabs(hi);
    const double p = floorWhileExact(std::log10(raw));
    const double d = std::pow(10.0, p);
    // An exact power of ten is already a nice step, and returning it here avoids rounding it up to
    // the next one.
    if (raw == d) return raw;
    const double decade = 10 * d;
    // The raw step as a fraction of the next power of ten. For 0 to 37 in 10 intervals, raw is
    // 3.7, decade 10 and e 0.37, so m is 0.5 and the step 5.
    double e = raw / decade;
    int k = 0;
    // Brings e back below 1 should the logarithm have been rounded down across a power of ten.
    while (e >= 1) {
        e /= 10;
        ++k;
    }
    const double m = e <= 0.1 ? 0.1 : e <= 0.2 ? 0.2 : e <= 0.5 ? 0.5 : std::max(1.0, e);
    return (std::pow(10.0, k) * m) * decade;
}

void niceTicks(int intervals, double hi, double lo, double& first, double& last, int& count, double& step,
               std::vector<double>& ticks) {
    // Set first so that an early return reports failure without touching ticks.
    count = -1;
    if (!std::isfinite(hi) || !std::isfinite(lo)) return;
    const double s = niceStep(intervals, hi, lo);
    // Rounding corrections move by a step or two; more would mean the step is lost in the limits.
    constexpr int corrections = 4;
    double low = 0, high = 0, n = 0;
    if (hi != lo) {
        // Reversed limits end here as well, since the logarithm of a negative raw step is not a
        // number.
        if (!std::isfinite(s) || !(s > 0)) return;
        // The quotient may round to either side of a whole number, so low is nudged until it is a
        // multiple not above lo. With lo 3 and step 5 it starts at 0, rises to 5 and steps back to
        // 0.
        low = floorWhileExact(lo / s) * s;
        if (lo < 0) {
            for (int k = 0; low > lo && k < corrections; ++k) low -= s;
        } else {
            for (int k = 0; low < lo && k < corrections; ++k) low += s;
            if (low > lo) low -= s;
        }
        if (hi > low) {
            // Ceiling first, then the same kind of correction: the smallest n whose end reaches
            // hi. From 0 to 37 in steps of 5, n is 8 and the last tick 40.
            n = std::max(1.0, std::ceil((hi - low) / s));
            for (int k = 0; n > 1 && (n - 1) * s + low >= hi && k < corrections; ++k) --n;
            for (int k = 0; n * s + low < hi && k < corrections; ++k) ++n;
            high = n * s + low;
            if (high - s >= hi) {
                high -= s;
                --n;
            }
        } else if (low - s >= hi) {
            first = low;
            last = low - s;
            step = s;
            return;
        } else {
            high = low;
        }
    } else {
        const double c = lo;
        // These are -2c and 4c; min and max put them in order for negative c. With c = 5 the step
        // is 5 and the ticks run from -10 to 20; with c = 0 a single tick at 0 remains.
        low = std::min(c - 3 * c, 3 * c + c);
        const double upper = std::max(c - 3 * c, 3 * c + c);
        if (!std::isfinite(low) || !std::isfinite(upper) || !std::isfinite(s)) return;
        if (s > 0) {
            n = std::max(0.0, std::ceil((upper - low) / s));
            for (int k = 0; n > 0 && (n - 1) * s + low >= upper && k < corrections; ++k) --n;
            for (int k = 0; n * s + low < upper && k < corrections; ++k) ++n;
        }
        high = n * s + low;
    }
    // Written as a negation so that NaN is refused along with counts too large for int.
    if (!(n < INT_MAX)) return;
    first = low;
    last = high;
    step = s;
    count = static_cast<int>(n);
    ticks.reserve(ticks.size() + static_cast<std::size_t>(count) + 1);
    // Multiplying instead of adding up the step keeps rounding errors from growing along the axis.
    for (int i = 0; i <= count; ++i) ticks.push_back(i * s + low);
}

int tickLabels(int count, double last, double first, double step, std::vector<std::string>& labels) {
    if (!std::isfinite(first) || !std::isfinite(last) || !std::isfinite(step)) return 0;
    const auto spread = [](double x) { return x > epsilon ? std::fabs(std::log10(x)) : 0.0; };
    // The end further from 1 in decades decides the scaling, not simply the larger one. Magnitudes
    // up to epsilon count as no distance, so a limit of 0 leaves the choice to the other end.
    const double m = spread(std::fabs(first)) > spread(std::fabs(last)) ? std::fabs(first) : std::fabs(last);
    int e = 0;
    // 50000 gives e = 4 and is labelled 5; 0.00005 gives e = 5, is also labelled 5 and returns -5.
    if (m >= 10000) {
        for (double x = m; x >= 10; x /= 10) ++e;
    } else if (m > 0 && m <= 0.0001) {
        for (double x = m; x <= 1; x *= 10) ++e;
    }
    // A negative count adds no labels, but the exponent is still worked out from the two ends and
    // returned.
    if (count >= 0) {
        labels.reserve(labels.size() + static_cast<std::size_t>(count) + 1);
        const double scale = std::pow(10.0, e);
        for (int i = 0; i <= count; ++i) {
            const double v = first + i * step;
            if (e == 0)
                labels.push_back(labelText(v, step));
            else if (m >= 10000)
                labels.push_back(labelText(v / scale, step / scale));
            else
                labels.push_back(labelText(v * scale, step * scale));
        }
    }
    if (m >= 10000) return e;
    if (m > 0 && m <= 0.0001) return -e;
    return 0;
}

void logTicks(double hi, double lo, double& first, double& last, std::vector<double>& ticks) {
    // Equal limits would fall back to linear ticks of -2c to 4c, zero and below on a log axis.
    if (!std::isfinite(hi) || !std::isfinite(lo) || !(lo < hi)) return;
    const bool negative = hi < 0;
    // a and b are the larger and the smaller magnitude, whichever side of zero the axis lies on.
    const double a = negative ? std::fabs(lo) : hi;
    const double b = negative ? std::fabs(hi) : lo;
    if (a >= 0 && b <= 0) return;
    // Rounding outwards encloses the limits: 3 to 2000 gives exponents 0 to 4, ticks from 1 to
    // 10000.
    const int loE = static_cast<int>(std::floor(std::log10(b)));
    const int hiE = static_cast<int>(std::ceil(std::log10(a)));
    // The caller's vector may already hold values; just the part from here on is mirrored and read
    // back.
    const std::size_t start = ticks.size();
    if (hiE - loE <= 1) {
        double step = 0;
        int count = 0;
        // Takes the signed limits, so these ticks need no mirroring.
        niceTicks(10, hi, lo, first, last, count, step, ticks);
    } else {
        decadeTicks(loE, hiE, ticks);
        if (negative) {
            std::reverse(ticks.begin() + static_cast<long>(start), ticks.end());
            for (std::size_t k = start; k < ticks.size(); ++k) ticks[k] = -ticks[k];
        }
    }
    // Takes the ends from the ticks themselves, as decades may have been widened or dropped for
    // leaving the range of doubles. With no new tick, first and last stay as they were.
    if (ticks.size() > start) {
        first = ticks[start];
        last = ticks.back();
    }
}

void logMinorTicks(const std::vector<double>& major, std::vector<double>& minor) {
    if (major.size() < 2) return;
    // A copy, because it may be mirrored here and the helpers put an extra major in front.
    std::vector<double> majors = major;
    const bool negative = majors[0] < 0;
    if (negative) {
        std::reverse(majors.begin(), majors.end());
        for (double& t : majors) t = -t;
    }
    // The first two majors stand for the spacing of all. A major at 0 or a change of sign between
    // them gives an infinite ratio logarithm or NaN, and no minor ticks.
    const double r = std::log10(majors[1] / majors[0]);
    if (!std::isfinite(r)) return;
    const std::size_t start = minor.size();
    if (r < 1)
        linearMinorTicks(majors, minor);
    else
        decadeMinorTicks(majors, r, minor);
    if (negative) {
        std::reverse(minor.begin() + static_cast<long>(start), minor.end());
        for (std::size_t k = start; k < minor.size(); ++k) minor[k] = -minor[k];
    }
}

void formatPowerOfTenLabels(const std::vector<double>& ticks, std::vector<std::string>& labels) {
    // One tick that is no power of ten switches the whole axis to plain numbers, so the two styles
    // do not mix: 10 and 100 give 10^{1} and 10^{2}, but 1, 2, 5 stay plain. A tick at 0 fails the
    // test too.
    const bool powers = std::all_of(ticks.begin(), ticks.end(), [](double t) {
        const double e = std::log10(std::fabs(t));
        return std::fabs(e - std::round(e)) <= epsilon;
    });
    for (double t : ticks) {
        if (powers)
            labels.push_back((t < 0 ? "-10^{" : "10^{") + trimTrailingZeros(formatNumber(std::log10(std::fabs(t)))) + "}");
        else
            labels.push_back(trimTrailingZeros(formatNumber(t)));
    }
}

std::vector<double> convertLengths(const std::vector<double>& values, const std::string& from, const std::string& to,
                                   double reference) {
    // Comes before the unit checks, so equal names pass even if unknown, and the root is not read.
    if (from == to) return values;
    const double dpi = screenPixelsPerInch();
    // Through points, the pivot unit, one formula per unit on each side.
    double (*toPoints)(double, double, double) = nullptr;
    if (from == "points")
        toPoints = [](double v, double, double) { return v; };
    else if (from == "pixels" && dpi > 0)
        toPoints = [](double v, double ppi, double) { return (72 * v) / ppi; };
    else if (from == "inches")
        toPoints = [](double v, double, double) { return 72 * v; };
    else if (from == "centimeters")
        toPoints = [](double v, double, double) { return (72 * v) / 2.54; };
    else if (from == "normalized" && dpi > 0)
        toPoints = [](double v, double ppi, double size) { return (72 * v * size) / ppi; };
    double (*fromPoints)(double, double, double) = nullptr;
    if (to == "points")
        fromPoints = [](double p, double, double) { return p; };
    else if (to == "pixels")
        fromPoints = [](double p, double ppi, double) { return (ppi * p) / 72; };
    else if (to == "inches")
        fromPoints = [](double p, double, double) { return p / 72; };
    else if (to == "centimeters")
        fromPoints = [](double p, double, double) { return (2.54 * p) / 72; };
    else if (to == "normalized" && reference > 0)
        fromPoints = [](double p, double ppi, double size) { return (ppi * p) / (size * 72); };
    // Checked before the loop, so the result has either a length for each value or none.
    if (!toPoints || !fromPoints) return {};
    std::vector<double> out;
    out.reserve(values.size());
    for (double v : values) out.push_back(fromPoints(toPoints(v, dpi, reference), dpi, reference));
    return out;
}

std::string trimTrailingZeros(const std::string& text) {
    // Without this, the zeros of a whole number such as 100 would be cut.
    if (text.find('.') == std::string::npos) return text;
    const std::size_t exponent = text.find_first_of("eE");
    // The exponent is set aside so that its own zeros survive: 1.50e+10 becomes 1.5e+10. Without
    // one, substr takes the whole text.
    std::string mantissa = text.substr(0, exponent);
    while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
    // Happens when all decimals were zeros: 3.000000 is first cut to "3." and then to 3.
    if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
    if (exponent != std::string::npos) mantissa += text.substr(exponent);
    return mantissa;
}

}  // namespace zelv::graph
