/*
 * Turns the loose segments of each contour level into connected chains. A level's end points are
 * first reduced to small integer ids, so the later steps compare ids instead of coordinates.
 * chainSegments grows chains greedily through a SegmentIndex, and mergePass then runs over the
 * result until no two chains share a point. Chains stay lists of segment indices throughout, and
 * the points are copied once at the end. The id arrays first and second are read by every step and
 * must stay parallel to the segments.
 */
#include "objects/contour_join.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace zelv::graph {

namespace {

// Holds the bit patterns of the coordinates, so equality is exact with no tolerance. Keys must be
// built through bitsOf, or 0 and -0 would count as different points.
struct PointKey {
    std::uint64_t x, y, z;
    bool operator==(const PointKey& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct PointKeyHash {
    std::size_t operator()(const PointKey& k) const noexcept {
        // Each coordinate is mixed into the running hash in turn, so swapping x and y normally
        // changes the result. The last shift folds high bits into the low ones.
        std::uint64_t h = k.x * 0x9E3779B97F4A7C15ull;
        h ^= (k.y + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2)) * 0xC2B2AE3D27D4EB4Full;
        h ^= (k.z + 0x165667B19E3779F9ull + (h << 6) + (h >> 2)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

std::uint64_t bitsOf(double v) {
    if (v == 0) v = 0;  // -0 equals 0
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Numbers the distinct points; a point with a NaN coordinate matches nothing and gets -1.
class PointIds {
public:
    explicit PointIds(std::size_t expected) { ids_.reserve(expected); }
    int idOf(const Point3& p) {
        if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) return -1;
        // The size is read before the insertion, so a new point gets the next number from 0 up.
        // For a known point emplace changes nothing and returns the entry with its first id.
        const auto [it, added] = ids_.emplace(PointKey{bitsOf(p.x), bitsOf(p.y), bitsOf(p.z)}, static_cast<int>(ids_.size()));
        return it->second;
    }
    // One past the highest id given, which is the table size the indexing steps need.
    int count() const { return static_cast<int>(ids_.size()); }

private:
    std::unordered_map<PointKey, int, PointKeyHash> ids_;
};

// For every point the ascending indices of the segments ending there, with "next unused" links
// so that the lowest unused index at or after a position is found in near-constant time.
class SegmentIndex {
public:
    // Builds one flat array of segment indices grouped by point, in two passes: count, then fill.
    // Segments (0,1) and (1,2) over three points give offset_ = 0,1,3,4 and entries_ = 0,0,1,1, so
    // point 1 owns slots 1 and 2.
    SegmentIndex(const std::vector<int>& first, const std::vector<int>& second, int points)
        : offset_(static_cast<std::size_t>(points) + 1, 0) {
        const std::size_t n = first.size();
        for (std::size_t k = 0; k < n; ++k) {
            // Counts go one place up, so the running sum below turns offset_[p] into the start of
            // p's slots and offset_[p + 1] into their end.
            if (first[k] >= 0) ++offset_[static_cast<std::size_t>(first[k]) + 1];
            // A segment whose two ends are the same point is entered once, and its slotB_ stays
            // -1.
            if (second[k] >= 0 && second[k] != first[k]) ++offset_[static_cast<std::size_t>(second[k]) + 1];
        }
        for (std::size_t p = 1; p < offset_.size(); ++p) offset_[p] += offset_[p - 1];
        entries_.resize(static_cast<std::size_t>(offset_.back()));
        // The extra last element always links to itself, which stops findNext when no unused slot
        // is left.
        next_.resize(entries_.size() + 1);
        for (std::size_t e = 0; e < next_.size(); ++e) next_[e] = static_cast<int>(e);
        slotA_.assign(n, -1);
        slotB_.assign(n, -1);
        std::vector<int> fill(offset_.begin(), offset_.end() - 1);
        // Filling by rising k leaves each point's entries ascending, which the binary search in
        // lowestFrom relies on.
        for (std::size_t k = 0; k < n; ++k) {
            if (first[k] >= 0) {
                slotA_[k] = fill[static_cast<std::size_t>(first[k])]++;
                entries_[static_cast<std::size_t>(slotA_[k])] = static_cast<int>(k);
            }
            if (second[k] >= 0 && second[k] != first[k]) {
                slotB_[k] = fill[static_cast<std::size_t>(second[k])]++;
                entries_[static_cast<std::size_t>(slotB_[k])] = static_cast<int>(k);
            }
        }
    }

    // Takes the segment out of both points' lists by linking its slots to the following one. The
    // link may lead into the next point's slots, so lowestFrom checks the bound.
    void markUsed(int k) {
        for (int slot : {slotA_[static_cast<std::size_t>(k)], slotB_[static_cast<std::size_t>(k)]})
            if (slot >= 0) next_[static_cast<std::size_t>(slot)] = slot + 1;
    }

    // The lowest unused segment index >= from ending at the point; -1 when none.
    int lowestFrom(int point, int from) {
        if (point < 0) return -1;
        const int* begin = entries_.data() + offset_[static_cast<std::size_t>(point)];
        const int* end = entries_.data() + offset_[static_cast<std::size_t>(point) + 1];
        // With the two segments of the constructor's example and segment 0 used, lowestFrom(1, 0)
        // starts at slot 1, is led on to slot 2 and returns segment 1. Once that is used too, the
        // search ends at slot 4, past the point's end of 3, and gives -1.
        const int at = static_cast<int>(std::lower_bound(begin, end, from) - entries_.data());
        const int found = findNext(at);
        return found < offset_[static_cast<std::size_t>(point) + 1] ? entries_[static_cast<std::size_t>(found)] : -1;
    }

private:
    int findNext(int e) {
        int root = e;
        while (next_[static_cast<std::size_t>(root)] != root) root = next_[static_cast<std::size_t>(root)];
        // Points every slot on the walked path straight at the root, so later searches skip the
        // used run in one step.
        while (next_[static_cast<std::size_t>(e)] != root) {
            const int up = next_[static_cast<std::size_t>(e)];
            next_[static_cast<std::size_t>(e)] = root;
            e = up;
        }
        return root;
    }

    std::vector<int> offset_, entries_, next_, slotA_, slotB_;
};

// The smaller of two search results, where a negative one means nothing was found; it is negative
// when both are.
int lower(int a, int b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

// Greedy chains of one level; `chains` receive segment indices in joining order.
std::vector<std::vector<int>> chainSegments(const std::vector<int>& first, const std::vector<int>& second, int points) {
    const int n = static_cast<int>(first.size());
    SegmentIndex index(first, second, points);
    std::vector<char> used(static_cast<std::size_t>(n), 0);
    std::vector<std::vector<int>> chains;
    // Chains start in index order, so i is the lowest unused segment here and each segment lands
    // in exactly one chain.
    for (int i = 0; i < n; ++i) {
        if (used[static_cast<std::size_t>(i)]) continue;
        std::vector<int> chain{i};
        used[static_cast<std::size_t>(i)] = 1;
        index.markUsed(i);
        int p = first[static_cast<std::size_t>(i)], q = second[static_cast<std::size_t>(i)];
        int from = 0;
        for (;;) {
            // Both ends of the last segment are searched, so a chain can go on from either. With
            // segments 0:(A,B), 1:(C,D) and 2:(B,C), segment 0 leads to 2, nothing follows from
            // index 3 on, and the restart finds 1: the chain is 0, 2, 1.
            int k = lower(index.lowestFrom(p, from), index.lowestFrom(q, from));
            // The walk reached the end: it starts again from the first segment.
            if (k < 0 && from > 0) k = lower(index.lowestFrom(p, 0), index.lowestFrom(q, 0));
            if (k < 0) break;
            chain.push_back(k);
            used[static_cast<std::size_t>(k)] = 1;
            index.markUsed(k);
            p = first[static_cast<std::size_t>(k)];
            q = second[static_cast<std::size_t>(k)];
            // The next search looks beyond the segment just taken before it turns to lower
            // indices.
            from = k + 1;
        }
        chains.push_back(std::move(chain));
    }
    return chains;
}

// One merging pass over chains of segment indices: every unmerged chain takes, in index
// order, the later unmerged chains that share a point with it as it was before the pass.
bool mergePass(std::vector<std::vector<int>>& chains, const std::vector<int>& first, const std::vector<int>& second,
               int points) {
    const std::size_t c = chains.size();
    std::vector<int> offset(static_cast<std::size_t>(points) + 1, 0);
    // Holds the last chain that visited each point, so a point repeated within a chain is reported
    // once. It must be reset before each new round over the chains, or the stamps of the round
    // before would hide points.
    std::vector<int> lastSeen(static_cast<std::size_t>(points), -1);
    // Each chain once per point it holds.
    const auto eachPoint = [&](std::size_t f, auto&& visit) {
        for (int k : chains[f])
            for (int p : {first[static_cast<std::size_t>(k)], second[static_cast<std::size_t>(k)]})
                if (p >= 0 && lastSeen[static_cast<std::size_t>(p)] != static_cast<int>(f)) {
                    lastSeen[static_cast<std::size_t>(p)] = static_cast<int>(f);
                    visit(p);
                }
    };
    // The same count, sum and fill layout as in SegmentIndex, here listing for each point the
    // chains that hold it, in ascending order.
    for (std::size_t f = 0; f < c; ++f) eachPoint(f, [&](int p) { ++offset[static_cast<std::size_t>(p) + 1]; });
    for (std::size_t p = 1; p < offset.size(); ++p) offset[p] += offset[p - 1];
    std::vector<int> holders(static_cast<std::size_t>(offset.back()));
    std::vector<int> fill(offset.begin(), offset.end() - 1);
    std::fill(lastSeen.begin(), lastSeen.end(), -1);
    for (std::size_t f = 0; f < c; ++f)
        eachPoint(f, [&](int p) { holders[static_cast<std::size_t>(fill[static_cast<std::size_t>(p)]++)] = static_cast<int>(f); });
    std::fill(lastSeen.begin(), lastSeen.end(), -1);
    std::vector<char> merged(c, 0);
    std::vector<std::vector<int>> result;
    result.reserve(c);
    bool any = false;
    std::vector<int> taken;
    for (std::size_t f = 0; f < c; ++f) {
        if (merged[f]) continue;
        taken.clear();
        // Looks at the points of chain f alone, not at those of the chains it takes. If chain 0
        // holds A, chain 1 holds A and B, and chain 2 holds B, this pass joins 0 and 1, and 2
        // follows in the next pass.
        eachPoint(f, [&](int p) {
            for (int h = offset[static_cast<std::size_t>(p)]; h < offset[static_cast<std::size_t>(p) + 1]; ++h) {
                const int j = holders[static_cast<std::size_t>(h)];
                // Skips f itself and chains already taken. An earlier chain sharing a point would
                // have taken f in its own turn.
                if (j > static_cast<int>(f) && !merged[static_cast<std::size_t>(j)]) {
                    merged[static_cast<std::size_t>(j)] = 1;
                    taken.push_back(j);
                }
            }
        });
        // Moving is possible because later turns take chains with higher indices only, so
        // chains[f] is not read again.
        std::vector<int> chain = std::move(chains[f]);
        if (!taken.empty()) {
            any = true;
            // The chains were found in the order of f's points; sorting restores index order.
            std::sort(taken.begin(), taken.end());
            for (int j : taken) {
                const std::vector<int>& other = chains[static_cast<std::size_t>(j)];
                chain.insert(chain.end(), other.begin(), other.end());
            }
        }
        result.push_back(std::move(chain));
    }
    chains = std::move(result);
    return any;
}

}  // namespace

ContourLineMap joinContourSegments(const ContourLineMap& levels) {
    ContourLineMap out;
    for (const auto& [level, segments] : levels) {
        if (segments.empty()) continue;
        const std::size_t n = segments.size();
        PointIds ids(2 * n);
        std::vector<int> first(n), second(n);
        for (std::size_t k = 0; k < n; ++k) {
            const ContourPoints& s = segments[k];
            // A missing end gets -1 like a NaN point and connects to nothing, so an empty segment
            // still forms a chain of its own.
            first[k] = s.size() > 0 ? ids.idOf(s[0]) : -1;
            second[k] = s.size() > 1 ? ids.idOf(s[1]) : -1;
        }
        std::vector<std::vector<int>> chains = chainSegments(first, second, ids.count());
        // Each pass that returns true has removed at least one chain, so the loop ends.
        while (chains.size() > 1 && mergePass(chains, first, second, ids.count())) {
        }
        std::vector<ContourPoints>& dest = out[level];
        dest.reserve(chains.size());
        for (const auto& chain : chains) {
            ContourPoints pts;
            pts.reserve(2 * chain.size());
            for (int k : chain) {
                const ContourPoints& s = segments[static_cast<std::size_t>(k)];
                // Segments are copied whole, so a shared point appears twice: A-B followed by B-C
                // gives A, B, B, C.
                pts.insert(pts.end(), s.begin(), s.end());
            }
            dest.push_back(std::move(pts));
        }
    }
    return out;
}

}  // namespace zelv::graph
