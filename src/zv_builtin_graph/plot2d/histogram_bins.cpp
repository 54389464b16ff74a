#include "plot2d/histogram_bins.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#include "objects/graph_message.hpp"

namespace zelv::graph {

namespace {

constexpr double integerTolerance = 2.220446049250313e-16;
constexpr double integerBinCap = 65536;
constexpr double autoIntegerRange = 50;

bool isFinite(double v) { return std::fabs(v) <= DBL_MAX; }

// Half away from zero.
double roundHalfAway(double x) { return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5); }

// The element at a 0-based rank of the values, asked for in ascending order of rank: the element
// just before `from` is in its sorted place and nothing after it is smaller. The rank just after the
// last one is the smallest of the rest, found by one scan instead of another partition.
double rankedValue(std::vector<double>& s, std::size_t& from, std::size_t rank) {
    if (rank < from) return s[rank];
    if (from > 0 && rank == from) {
        const auto smallest = std::min_element(s.begin() + static_cast<long>(rank), s.end());
        std::iter_swap(s.begin() + static_cast<long>(rank), smallest);
    } else {
        std::nth_element(s.begin() + static_cast<long>(from), s.begin() + static_cast<long>(rank), s.end());
    }
    from = rank + 1;
    return s[rank];
}

// Positions of the median and quartile rules; i and j are 0-based ranks.
struct RankPair {
    std::size_t i, j;
};
RankPair ranksAt(double h, std::size_t n) {
    const double i = std::max(0.0, roundHalfAway(h - 0.5) - 1);
    const double j = std::min(roundHalfAway(h + 0.4) - 1, static_cast<double>(n) - 1);
    return {static_cast<std::size_t>(i), static_cast<std::size_t>(std::max(j, 0.0))};
}

// Edges left + i*w for i < k, then the right end.
std::vector<double> stepEdges(double left, double w, double k, double right) {
    std::vector<double> e;
    const double count = k > 0 ? k : 0;
    reserveEdges(e, count + 1);
    for (double i = 0; i < count; ++i) e.push_back(left + i * w);
    e.push_back(right);
    return e;
}

double zeroWidthRule(double w, bool fixedLimits, double range, BinRules rules) {
    if (rules == BinRules::counts) return w == 0 ? (fixedLimits ? range : 1) : w;
    return w < integerTolerance ? 1 : w;
}

// The bin of a value inside [e0, em] by arithmetic. A value whose estimated position lies farther
// from the bin's ends than the edges stray from even spacing (plus the rounding of the estimate)
// is inside that bin; only values near an edge are compared with the edges.
struct EvenEdges {
    double first, last, scale;
    // Half the part of a bin whose values need no comparison.
    double inner = 0;
    bool usable = false;
};

EvenEdges evenEdges(std::span<const double> e) {
    EvenEdges even{};
    const std::size_t m = e.size() - 1;
    if (m < 2 || !isFinite(e[0]) || !isFinite(e[m]) || !(e[m] > e[0])) return even;
    const double w = (e[m] - e[0]) / static_cast<double>(m);
    if (!(w > 0) || !isFinite(w)) return even;
    double stray = 0;
    for (std::size_t i = 1; i <= m; ++i) {
        if (!(e[i] > e[i - 1])) return even;
        stray = std::max(stray, std::fabs(e[i] - (e[0] + static_cast<double>(i) * w)) / w);
        if (stray > 0.25) return even;
    }
    even.first = e[0];
    even.last = e[m];
    even.scale = static_cast<double>(m) / (e[m] - e[0]);
    even.usable = even.scale > 0 && isFinite(even.scale);
    even.inner = std::max(0.0, 0.5 - (stray + 1e-12 + static_cast<double>(m) * 1e-15));
    return even;
}

// Searches without branches on the comparisons, which a histogram's data makes unpredictable.
// The last of the count sorted edges at or below x, given that the first is.
const double* lastAtOrBelow(const double* e, std::size_t count, double x) {
    while (count > 1) {
        const std::size_t half = count / 2;
        e = e[half] <= x ? e + half : e;
        count -= half;
    }
    return e;
}
// The last of the count sorted edges below x, given that the first is.
const double* lastBelow(const double* e, std::size_t count, double x) {
    while (count > 1) {
        const std::size_t half = count / 2;
        e = e[half] < x ? e + half : e;
        count -= half;
    }
    return e;
}

template <bool withIndex>
void countLeft(std::span<const double> data, std::span<const double> e, std::uint64_t* counts, double* index) {
    const std::size_t m = e.size() - 1;
    const double* edge = e.data();
    const double first = e[0], last = e[m];
    const EvenEdges even = evenEdges(e);
    const std::size_t n = data.size();
    const double* v = data.data();
    const long top = static_cast<long>(m) - 1;
    if (even.usable) {
        // The bin of x, or -1 when x is outside the edges.
        const auto binOf = [&](double x) -> long {
            if (!(x >= first && x <= last)) return -1;
            const double t = (x - first) * even.scale;
            long j = static_cast<long>(t);
            const double f = t - static_cast<double>(j);
            // x on the last edge has f = 0 and takes the comparisons.
            if (std::fabs(f - 0.5) > even.inner) {
                // At most one bin off, as the edges stray less than a quarter bin.
                j = j > top ? top : j;
                j = j - static_cast<long>(x < edge[j]) + static_cast<long>((x >= edge[j + 1]) & (j < top));
            }
            return j;
        };
        if constexpr (!withIndex) {
            // Two tallies, so that neighbours in one bin do not wait on each other's add; slot m
            // of each takes the values outside the edges.
            std::vector<std::uint64_t> second(m + 1, 0);
            std::uint64_t* tallies[2] = {counts, second.data()};
            std::size_t k = 0;
            for (; k + 1 < n; k += 2) {
                const long a = binOf(v[k]), b = binOf(v[k + 1]);
                tallies[0][a < 0 ? m : static_cast<std::size_t>(a)] += 1;
                tallies[1][b < 0 ? m : static_cast<std::size_t>(b)] += 1;
            }
            if (k < n) {
                const long a = binOf(v[k]);
                if (a >= 0) counts[a] += 1;
            }
            for (std::size_t j = 0; j < m; ++j) counts[j] += second[j];
            return;
        }
        for (std::size_t k = 0; k < n; ++k) {
            const double x = v[k];
            if (!(x >= first && x <= last)) {
                if constexpr (withIndex) index[k] = 0;
                continue;
            }
            const double t = (x - first) * even.scale;
            long j = static_cast<long>(t);
            const double f = t - static_cast<double>(j);
            // x on the last edge has f = 0 and takes the comparisons.
            if (std::fabs(f - 0.5) > even.inner) {
                // At most one bin off, as the edges stray less than a quarter bin.
                j = j > top ? top : j;
                j = j - static_cast<long>(x < edge[j]) + static_cast<long>((x >= edge[j + 1]) & (j < top));
            }
            counts[j] += 1;
            if constexpr (withIndex) index[k] = static_cast<double>(j + 1);
        }
        return;
    }
    for (std::size_t k = 0; k < n; ++k) {
        const double x = v[k];
        if (!(x >= first && x <= last)) {
            if constexpr (withIndex) index[k] = 0;
            continue;
        }
        // The last edge at or below x opens its bin; x on the last edge goes to the last bin.
        long j = static_cast<long>(lastAtOrBelow(edge, m + 1, x) - edge);
        j = j > top ? top : j;
        counts[j] += 1;
        if constexpr (withIndex) index[k] = static_cast<double>(j + 1);
    }
}

template <bool withIndex>
void countRight(std::span<const double> data, std::span<const double> e, std::uint64_t* counts, double* index) {
    const std::size_t m = e.size() - 1;
    const double* edge = e.data();
    const EvenEdges even = evenEdges(e);
    const long top = static_cast<long>(m) - 1;
    const std::size_t n = data.size();
    const double* v = data.data();
    for (std::size_t k = 0; k < n; ++k) {
        const double x = v[k];
        if (std::isnan(x)) {
            if constexpr (withIndex) index[k] = 0;
            continue;
        }
        long j;
        if (even.usable) {
            if (x <= even.first) {
                j = 0;
            } else if (x > even.last) {
                j = top;
            } else {
                const double t = (x - even.first) * even.scale;
                j = static_cast<long>(t);
                const double f = t - static_cast<double>(j);
                if (std::fabs(f - 0.5) > even.inner) {
                    j = j > top ? top : j;
                    j = j - static_cast<long>(x <= edge[j]) + static_cast<long>((x > edge[j + 1]) & (j < top));
                }
            }
        } else {
            // The first inner edge at or above x closes its bin: j inner edges lie below x.
            j = m < 2 || !(edge[1] < x) ? 0 : static_cast<long>(lastBelow(edge + 1, m - 1, x) - edge);
            j = j > top ? top : j;
        }
        counts[j] += 1;
        if constexpr (withIndex) index[k] = static_cast<double>(j + 1);
    }
}

}  // namespace

void reserveEdges(std::vector<double>& edges, double count) {
    // Past 2^31 edges no histogram fits in memory; a count of NaN reserves nothing.
    if (count > 2147483648.0) msg::run_error("内存不足。");
    try {
        if (count > 0) edges.reserve(edges.size() + static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        msg::run_error("内存不足。");
    }
}

bool finiteRange(std::span<const double> data, double& lo, double& hi) {
    double a = DBL_MAX, b = -DBL_MAX;
    bool any = false;
    for (double v : data) {
        if (!isFinite(v)) continue;
        any = true;
        a = v < a ? v : a;
        b = v > b ? v : b;
    }
    if (any) {
        lo = a;
        hi = b;
    }
    return any;
}

// The values at the ascending 0-based ranks. Small inputs are partitioned in a copy; large ones
// are first counted into buckets over their range (the bucket is a monotone function of the
// value, so a rank's bucket follows from the running counts), and only the buckets that hold a
// wanted rank are gathered and partitioned.
std::vector<double> valuesAtRanks(std::span<const double> values, const std::vector<std::size_t>& ranks) {
    std::vector<double> out;
    if (values.size() <= 65536) {
        std::vector<double> s(values.begin(), values.end());
        std::size_t from = 0;
        for (std::size_t r : ranks) out.push_back(rankedValue(s, from, r));
        return out;
    }
    double lo = values[0], hi = values[0];
    for (double v : values) {
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }

    constexpr long buckets = 4096;
    const double scale = hi > lo ? static_cast<double>(buckets) / (hi - lo) : 0;
    // A range wider than DBL_MAX makes the scale 0 and one bucket of everything: still exact.
    const auto bucketOf = [&](double v) {
        const long b = static_cast<long>((v - lo) * scale);
        return b < buckets ? b : buckets - 1;
    };
    std::vector<std::size_t> tally(buckets, 0);
    for (double v : values) ++tally[static_cast<std::size_t>(bucketOf(v))];
    // Each wanted rank's bucket and its rank within the bucket.
    std::vector<long> bucketOfRank;
    std::vector<std::size_t> rankInBucket;
    std::vector<char> wanted(buckets, 0);
    std::size_t below = 0;
    long b = 0;
    for (std::size_t r : ranks) {
        while (below + tally[static_cast<std::size_t>(b)] <= r) below += tally[static_cast<std::size_t>(b++)];
        bucketOfRank.push_back(b);
        rankInBucket.push_back(r - below);
        wanted[static_cast<std::size_t>(b)] = 1;
    }
    std::vector<std::vector<double>> gathered(buckets);
    for (long k = 0; k < buckets; ++k)
        if (wanted[static_cast<std::size_t>(k)]) gathered[static_cast<std::size_t>(k)].reserve(tally[static_cast<std::size_t>(k)]);
    for (double v : values) {
        const long k = bucketOf(v);
        if (wanted[static_cast<std::size_t>(k)]) gathered[static_cast<std::size_t>(k)].push_back(v);
    }
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        std::vector<double>& g = gathered[static_cast<std::size_t>(bucketOfRank[i])];
        std::nth_element(g.begin(), g.begin() + static_cast<long>(rankInBucket[i]), g.end());
        out.push_back(g[rankInBucket[i]]);
    }
    return out;
}

void binStatistics(std::span<const double> s, BinStatistics& stats) {
    const std::size_t n = s.size();
    if (n == 0) return;
    double sum = 0;
    for (double v : s) sum += v;
    stats.mean = sum / static_cast<double>(n);
    const double count = static_cast<double>(n);
    const RankPair med = ranksAt((count + 1) / 2, n);
    const RankPair q1 = ranksAt((count + 1) / 4, n);
    const RankPair q3 = ranksAt(3 * (count + 1) / 4, n);
    const std::vector<double> v = valuesAtRanks(s, {q1.i, q1.j, med.i, med.j, q3.i, q3.j});
    stats.median = med.i == med.j ? v[2] : (v[2] + v[3]) / 2;
    double squares = 0;
    for (double x : s) squares += (x - stats.median) * (x - stats.median);
    stats.spread = std::sqrt(squares / count);
    const auto quartile = [](double h, const RankPair& r, double a, double b) {
        if (r.i == r.j) return a;
        return (static_cast<double>(r.j) - h + 1) * a + (h - 1 - static_cast<double>(r.i)) * b;
    };
    stats.interquartileRange = quartile(3 * (count + 1) / 4, q3, v[4], v[5]) - quartile((count + 1) / 4, q1, v[0], v[1]);
}

std::vector<double> niceBinEdges(double& width, double xmin, double xmax, double nbins) {
    const double w0 = width;
    const double p = std::pow(10.0, std::floor(std::log10(w0)));
    const double r = w0 / p;
    double w, k;
    const auto leftOf = [&](double step) { return std::max(std::min(std::floor(xmin / step) * step, xmin), -DBL_MAX); };
    double left;
    if (nbins == 0) {
        w = r < 1.5 ? p : r < 2.5 ? 2 * p : r < 4 ? 3 * p : r < 7.5 ? 5 * p : 10 * p;
        left = leftOf(w);
        k = std::ceil((xmax - left) / w);
        if (!(k > 1)) k = 1;
    } else {
        w = std::floor(r) * p;
        left = leftOf(w);
        if (!isFinite(nbins)) {
            k = 1;
        } else if (nbins > 1) {
            const double lo = (xmax - left) / nbins, hi = (xmax - left) / (nbins - 1);
            const double p10 = std::pow(10.0, std::floor(std::log10(hi - lo)));
            w = std::ceil(lo / p10) * p10;
            k = nbins;
        } else {
            k = nbins;
        }
    }
    const double right = std::min(std::max(left + k * w, xmax), DBL_MAX);
    width = w;
    return stepEdges(left, w, k, right);
}

std::vector<double> limitBinEdges(double& width, double lo, double hi) {
    const double range = hi - lo;
    double k = std::ceil(range / width);
    if (std::isnan(k)) {
        width = std::numeric_limits<double>::quiet_NaN();
        return {hi};
    }
    if (k < 1) {
        width = range;
        k = 1;
    } else {
        width = range / k;
    }
    return stepEdges(lo, width, k, hi);
}

std::vector<double> integerBinEdges(std::span<const double> values, double& width, bool fixedLimits, double lo,
                                    double hi) {
    if (values.empty()) return {-0.5, 0.5};
    double w = 1, c = lo;
    if (hi - lo > integerBinCap) {
        w = std::pow(10.0, std::ceil(std::log10((hi - lo) / integerBinCap)));
        c = lo / w;
    }
    width = w;
    if (!fixedLimits) {
        const double left = std::floor(roundHalfAway(c) * w) - w / 2;
        const double right = std::ceil(roundHalfAway(hi / w) * w) + w / 2;
        return stepEdges(left, w, std::trunc((right - left) / w), right);
    }
    const double left = std::ceil(c) * w + 0.5;
    const double right = std::ceil(hi / w) * w - 0.5;
    const double m = std::trunc((right - left) / w);
    // The upper limit ends the list, so an inner edge at or past it is left out.
    std::vector<double> e;
    reserveEdges(e, (m > 0 ? m : 0) + 3);
    e.push_back(lo);
    const auto add = [&](double x) {
        if (x > e.back() && x < hi) e.push_back(x);
    };
    for (double i = 0; i < m; ++i) add(left + i * w);
    add(right);
    e.push_back(hi);
    return e;
}

std::vector<double> binEdgesByMethod(std::span<const double> data, const std::string& method, double& width,
                                     bool fixedLimits, double lo, double hi, BinRules rules) {
    bool integer = true;
    std::size_t finiteCount = 0;
    for (double v : data) {
        if (integer && std::fabs(roundHalfAway(v) - v) > integerTolerance) integer = false;
        finiteCount += isFinite(v);
    }
    // The finite values: the data itself when every value is finite.
    std::vector<double> copied;
    if (finiteCount != data.size()) {
        copied.reserve(finiteCount);
        for (double v : data)
            if (isFinite(v)) copied.push_back(v);
    }
    const std::span<const double> finite = finiteCount == data.size() ? data : std::span<const double>(copied);
    integer = integer && (rules == BinRules::counts ? !finite.empty() : !data.empty());
    const double n = static_cast<double>(data.size());
    const double range = hi - lo;
    if (method == "integers" || (method == "auto" && integer && range <= autoIntegerRange))
        return integerBinEdges(finite, width, fixedLimits, lo, hi);

    if (method == "auto" || method == "scott" || method == "fd") {
        BinStatistics stats;
        binStatistics(finite, stats);
        double w = 1;
        if (method != "fd")
            w = 3.5 * stats.spread * std::pow(n, -1.0 / 3);
        else if (n >= 2)
            w = 2 * stats.interquartileRange * std::pow(n, -1.0 / 3);
        w = zeroWidthRule(w, fixedLimits, range, rules);
        std::vector<double> e = fixedLimits ? limitBinEdges(w, lo, hi) : niceBinEdges(w, lo, hi, 0);
        width = w;
        return e;
    }
    if (method == "sturges" || method == "sqrt") {
        const double f = static_cast<double>(finite.size());
        double k = method == "sturges" ? std::ceil(std::log2(f) + 1) : std::ceil(std::sqrt(f));
        double w;
        if (method == "sturges" && k < 1) {
            k = 1;
            w = range;
        } else {
            w = range / k;
        }
        if (std::isinf(w)) w = 1;
        if (fixedLimits) {
            width = w;
            return stepEdges(lo, w, k, hi);
        }
        std::vector<double> e = niceBinEdges(w, lo, hi, 0);
        width = w;
        return e;
    }
    return {};
}

void countIntoBins(std::span<const double> data, std::span<const double> edges, BinSide side, double* counts,
                   double* binIndex) {
    if (edges.size() < 2) {
        if (binIndex) std::fill(binIndex, binIndex + data.size(), 0.0);
        return;
    }
    // Whole-number tallies: an integer add is quicker than a floating one on the path each value takes.
    // One slot past the bins, for the kernel to drop values into without a branch.
    std::vector<std::uint64_t> tally(edges.size(), 0);
    if (side == BinSide::left) {
        if (binIndex)
            countLeft<true>(data, edges, tally.data(), binIndex);
        else
            countLeft<false>(data, edges, tally.data(), nullptr);
    } else {
        if (binIndex)
            countRight<true>(data, edges, tally.data(), binIndex);
        else
            countRight<false>(data, edges, tally.data(), nullptr);
    }
    for (std::size_t j = 0; j + 1 < tally.size(); ++j) counts[j] += static_cast<double>(tally[j]);
}

}  // namespace zelv::graph
