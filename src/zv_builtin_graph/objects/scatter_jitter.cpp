/*
 * Computes the offsets that spread scatter points apart along a coordinate. An axis holds base
 * values for its jitter type, and its offsets are those bases times halfWidth, so a new width
 * needs only rescaleJitter and no new draws. densityJitterBase returns its bases to the caller,
 * while computeRandomJitter fills bases and offsets inside the axis. updatePositions comes last,
 * because it adds the finished offsets to the data.
 */
#include "objects/scatter_jitter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <unordered_map>

namespace zelv::graph::marker {

// Works in three stages: sort the points into runs of equal key, count for each point how many of
// its run share its bin, then scale one random draw per point by that count.
std::vector<double> densityJitterBase(const std::vector<double>& keys, const std::vector<double>& measured,
                                      std::size_t n, bool sparsePointRule,
                                      const std::function<double()>& uniform) {
    n = std::min({n, keys.size(), measured.size()});
    std::vector<double> base(n, 0.0);
    // A NaN key is a distinct value no point matches: its group has no finite range.
    for (std::size_t i = 0; i < n; ++i)
        if (std::isnan(keys[i])) return base;

    // The points in group order (ascending key, then index), with their measured values beside
    // them, so that every group is one contiguous run: keys numbered through a hash table, the
    // distinct keys sorted, the points placed by a counting pass.
    struct Member {
        double key;
        // Position in the caller's arrays, needed to write the result back.
        std::size_t index;
    };
    std::unordered_map<double, std::uint32_t> ids;
    ids.reserve(std::min<std::size_t>(n, 4096));
    std::vector<std::uint32_t> id(n);
    std::vector<double> distinct;
    for (std::size_t i = 0; i < n; ++i) {
        // A new key gets the next number, which is also its place in distinct. Keys {2, 1, 2} give
        // ids {0, 1, 0}.
        const auto [it, added] = ids.try_emplace(keys[i], static_cast<std::uint32_t>(distinct.size()));
        if (added) distinct.push_back(keys[i]);
        id[i] = it->second;
    }
    std::vector<std::uint32_t> byValue(distinct.size());
    std::iota(byValue.begin(), byValue.end(), std::uint32_t{0});
    // A valid ordering only because NaN keys have already returned.
    std::sort(byValue.begin(), byValue.end(), [&](std::uint32_t a, std::uint32_t b) { return distinct[a] < distinct[b]; });
    std::vector<std::size_t> start(distinct.size() + 1, 0);
    // Shifted by one: start[g + 1] holds the size of group g.
    for (std::size_t i = 0; i < n; ++i) ++start[id[i] + 1];
    std::vector<std::size_t> first(distinct.size());
    std::size_t at = 0;
    // For keys {2, 1, 2}, key 1 starts at 0 and key 2 at 1.
    for (std::uint32_t g : byValue) first[g] = at, at += start[g + 1];
    std::vector<Member> order(n);
    // Walking i upwards keeps members in index order; first[g] moves on to the next free slot. The
    // example gives the point order 1, 0, 2.
    for (std::size_t i = 0; i < n; ++i) order[first[id[i]]++] = {keys[i], i};
    std::vector<double> value(n);
    for (std::size_t j = 0; j < n; ++j) value[j] = measured[order[j].index];

    struct Group {
        std::size_t begin, end;
        bool binned;
    };
    std::vector<Group> groups;
    // bin and count follow the group order, as value does, not the caller's point order.
    std::vector<std::int64_t> bin(n, 0), count(n, 0), bins, tally;
    std::int64_t most = 0, least = std::numeric_limits<std::int64_t>::max();
    for (std::size_t b = 0; b < n;) {
        std::size_t e = b + 1;
        while (e < n && order[e].key == order[b].key) ++e;
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        for (std::size_t j = b; j < e; ++j) {
            lo = std::min(lo, value[j]);
            hi = std::max(hi, value[j]);
        }
        // One group without a finite range zeroes the result for all groups, before any random
        // value is drawn.
        if (!std::isfinite(lo) || !std::isfinite(hi)) return std::vector<double>(n, 0.0);
        const double range = hi - lo;
        // Keeps the cast of the range to a 32-bit integer within bounds.
        const bool binned = range < static_cast<double>(std::numeric_limits<std::int32_t>::max());
        groups.push_back({b, e, binned});
        if (binned) {
            // The bin count is the whole part of the range. A range of 2.5 gives k = 2 and width
            // 1.25, so values 0, 1 and 2.5 above lo fall in bins 0, 0 and 2. A range below 1 puts
            // every point in bin 0.
            const auto k = static_cast<std::int32_t>(range);
            double width = k != 0 ? range / k : range / 0.00001;
            // All values equal: avoids dividing 0 by 0.
            if (width == 0) width = 0.00001;
            for (std::size_t j = b; j < e; ++j) bin[j] = static_cast<std::int32_t>((value[j] - lo) / width);
            const std::size_t size = e - b;
            // Keeps the tally in proportion to the group: 10 points over a range of 1000 exceed 40
            // bins and are sorted instead.
            if (static_cast<std::size_t>(k) <= 4 * size) {
                // Few bins: count them directly.
                tally.assign(static_cast<std::size_t>(k) + 2, 0);
                for (std::size_t j = b; j < e; ++j) ++tally[static_cast<std::size_t>(bin[j])];
                for (std::size_t j = b; j < e; ++j) count[j] = tally[static_cast<std::size_t>(bin[j])];
            } else {
                // Many bins: count by sorting the group's bins.
                bins.assign(bin.begin() + static_cast<long>(b), bin.begin() + static_cast<long>(e));
                std::sort(bins.begin(), bins.end());
                for (std::size_t j = b; j < e; ++j) {
                    const auto r = std::equal_range(bins.begin(), bins.end(), bin[j]);
                    count[j] = r.second - r.first;
                }
            }
            for (std::size_t j = b; j < e; ++j) most = std::max(most, count[j]);
            // The lower bound is a count of 1, not the smallest count found.
            least = 1;
        }
        b = e;
    }
    // True only when no group was binned, as most is then still 0.
    if (least > most) return base;
    // With most = 5 the spread is 4, so counts 1, 3 and 5 give densities 0, 0.5 and 1. The
    // fallback of 1 avoids a division by zero when every point is alone in its bin.
    const double spread = most - least != 0 ? static_cast<double>(most - least) : 1.0;
    for (const Group& g : groups) {
        if (!g.binned) continue;
        for (std::size_t j = g.begin; j < g.end; ++j) {
            double density = static_cast<double>(count[j] - least) / spread;
            // A point alone in its bin would not move; the rule gives it the full width instead.
            if (density == 0 && sparsePointRule) density = 1;
            // A draw is taken even for density 0, so each member of a binned group uses exactly
            // one value. A draw of 0.75 at density 0.5 gives 0.25.
            base[order[j].index] = (2 * uniform() - 1) * density;
        }
    }
    return base;
}

void updateAxisSpacing(JitterAxis& axis, const std::vector<double>& data) {
    if (data.empty()) return;
    std::vector<double> sorted(data);
    // NaN last; every NaN stays, since none equals another.
    std::sort(sorted.begin(), sorted.end(), [](double a, double b) {
        return std::isnan(b) ? !std::isnan(a) : a < b;
    });
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    axis.distinct = sorted;
    if (sorted.size() < 2) {
        // A single distinct value has no gap: an earlier spacing is kept, and 1.0 is used only if
        // there was none.
        if (axis.spacing == 0) axis.spacing = 1.0;
        return;
    }
    double gap = std::numeric_limits<double>::infinity();
    // Values 1, 3 and 4.5 give 1.5. A difference with NaN never compares smaller, so it is passed
    // over.
    for (std::size_t i = 1; i < sorted.size(); ++i) gap = std::min(gap, sorted[i] - sorted[i - 1]);
    axis.spacing = gap;
}

namespace {
// Null for types without a random base, such as "none" and "density", which the callers then skip.
std::vector<double>* randomBase(JitterAxis& axis) {
    if (axis.type == "rand") return &axis.randBase;
    if (axis.type == "randn") return &axis.randnBase;
    return nullptr;
}
}  // namespace

void computeRandomJitter(const std::vector<JitterAxis*>& axes, std::size_t n,
                         const std::function<double()>& uniform) {
    std::vector<JitterAxis*> drawing;
    for (JitterAxis* axis : axes) {
        std::vector<double>* base = randomBase(*axis);
        if (!base) continue;
        if (base->empty() || axis->dataChanged || base->size() < n) {
            // A base shorter than the points keeps its values; only the missing ones are drawn.
            if (axis->dataChanged) base->clear();
            axis->offsets.clear();
            for (double b : *base) axis->offsets.push_back(b * axis->halfWidth);
            drawing.push_back(axis);
        } else {
            axis->offsets.assign(n, 0.0);
            for (std::size_t i = 0; i < n; ++i) axis->offsets[i] = (*base)[i] * axis->halfWidth;
        }
    }
    if (drawing.empty()) return;
    // One engine serves all "randn" axes of a call, and draws alternate between axes point by
    // point, so the set of axes being drawn affects each one's values.
    std::linear_congruential_engine<std::uint_fast32_t, 16807, 0, 2147483647> engine(1);
    for (std::size_t i = 0; i < n; ++i) {
        for (JitterAxis* axis : drawing) {
            std::vector<double>& base = *randomBase(*axis);
            // Skips the kept part of a base. A draw happens only when base.size() equals i, so the
            // push lands at index i.
            if (base.size() > i) continue;
            double value;
            if (axis->type == "rand") {
                value = 2 * uniform() - 1;
            } else {
                // A new distribution for each draw carries no spare value over from the last one.
                std::normal_distribution<double> normal(0.0, 1.0);
                // Brings about 99.8 percent of the draws into -1..1; the rest are not clipped.
                value = normal(engine) / 3.1;
            }
            base.push_back(value);
            axis->offsets.push_back(value * axis->halfWidth);
        }
    }
}

void rescaleJitter(JitterAxis& axis) {
    const std::vector<double>* base = axis.type == "density" ? &axis.densityBase : randomBase(axis);
    if (!base) return;
    // Rewrites existing offsets only and never lengthens them, so they must have been sized
    // before.
    for (std::size_t i = 0; i < axis.offsets.size() && i < base->size(); ++i) axis.offsets[i] = (*base)[i] * axis.halfWidth;
}

void updatePositions(JitterAxis& axis, const std::vector<double>& data) {
    if (axis.offsets.empty()) {
        axis.positions = data;
        return;
    }
    // Without an offset for every point, the positions end at the shorter length.
    axis.positions.assign(std::min(axis.offsets.size(), data.size()), 0.0);
    for (std::size_t i = 0; i < axis.positions.size(); ++i) axis.positions[i] = data[i] + axis.offsets[i];
}

}  // namespace zelv::graph::marker
