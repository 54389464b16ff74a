/*
 * Checks joinContourSegments, which links loose contour segments of each level into chains,
 * against a slow version that spells out the rule. The hand-made cases fix the rule on a unit
 * square, and the random rounds then compare both versions on many small inputs. The order of
 * chains and of points within them counts as part of the result, so a faster join must reproduce
 * it exactly. Points meet only when their coordinates are equal, with no tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "objects/contour_join.hpp"

namespace {

using namespace zelv::graph;

const double nan = std::numeric_limits<double>::quiet_NaN();

// Exact comparison has two effects that the joining depends on: a point with a NaN coordinate
// equals nothing, itself included, and -0.0 equals 0.0.
bool same(const Point3& a, const Point3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The joining written out step by step, walks and pairwise comparisons included.
ContourLineMap joinDirectly(const ContourLineMap& levels) {
    // Works level by level in two stages. Segments are first walked into chains by looking at each
    // chain's tail, and chains that share a point anywhere are then merged until nothing changes.
    ContourLineMap out;
    for (const auto& [level, segs] : levels) {
        // A level without segments gets no entry in the result at all, not an empty one.
        if (segs.empty()) continue;
        std::vector<ContourPoints> chains;
        std::vector<bool> used(segs.size(), false);
        // Only the last two points of the chain count, that is, the segment appended last. Either
        // end of the new segment may touch them, and it is appended as stored, never reversed.
        // Each segment needs at least two points, or the index size() - 2 would wrap around.
        const auto touches = [](const ContourPoints& chain, const ContourPoints& s) {
            const Point3& p = chain[chain.size() - 2];
            const Point3& q = chain.back();
            return same(s[0], p) || same(s[0], q) || same(s[1], p) || same(s[1], q);
        };
        for (std::size_t i = 0; i < segs.size(); ++i) {
            if (used[i]) continue;
            used[i] = true;
            ContourPoints chain = segs[i];
            for (;;) {
                bool appended = false;
                // The tail moves during the pass, so a later segment is tested against the one
                // just added. From c-d with a-b, d-a, b-c left, the first pass takes only d-a; the
                // second takes a-b and then b-c.
                for (std::size_t k = 0; k < segs.size(); ++k)
                    if (!used[k] && touches(chain, segs[k])) {
                        chain.insert(chain.end(), segs[k].begin(), segs[k].end());
                        used[k] = true;
                        appended = true;
                    }
                if (!appended) break;
                bool more = false;
                // Looks for unused segments that the pass went by before the tail reached them. If
                // one touches the present tail, another pass is worth making.
                for (std::size_t k = 0; k < segs.size(); ++k) more |= !used[k] && touches(chain, segs[k]);
                if (!more) break;
            }
            chains.push_back(chain);
        }
        // Each round may bring together chains that had no common point before, so rounds go on
        // until one merges nothing.
        for (bool merged = true; merged;) {
            merged = false;
            std::vector<ContourPoints> next;
            std::vector<bool> taken(chains.size(), false);
            for (std::size_t f = 0; f < chains.size(); ++f) {
                if (taken[f]) continue;
                ContourPoints chain = chains[f];
                for (std::size_t j = f + 1; j < chains.size(); ++j) {
                    if (taken[j]) continue;
                    bool share = false;
                    // The comparison uses chains[f] as it was when the round began, not the
                    // growing copy. A chain that meets only a piece absorbed in this round
                    // therefore waits for the next one, and this affects the order of the points.
                    for (const Point3& a : chains[f])
                        for (const Point3& b : chains[j]) share |= same(a, b);
                    if (share) {
                        chain.insert(chain.end(), chains[j].begin(), chains[j].end());
                        taken[j] = true;
                        merged = true;
                    }
                }
                next.push_back(chain);
            }
            chains = next;
        }
        out[level] = chains;
    }
    return out;
}

// Bitwise comparison, so that NaN coordinates compare as stored.
bool identical(const ContourLineMap& a, const ContourLineMap& b) {
    if (a.size() != b.size()) return false;
    // The sizes were found equal above, so both iterators reach their ends together; both maps run
    // through their levels in ascending order.
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || i->second.size() != j->second.size()) return false;
        for (std::size_t c = 0; c < i->second.size(); ++c) {
            const ContourPoints& p = i->second[c];
            const ContourPoints& q = j->second[c];
            if (p.size() != q.size()) return false;
            // Two points also match when both x values are NaN and the y values agree. That is
            // enough here because the tests put NaN in x only.
            for (std::size_t k = 0; k < p.size(); ++k)
                if (!(same(p[k], q[k]) || (std::isnan(p[k].x) && std::isnan(q[k].x) && p[k].y == q[k].y)))
                    return false;
        }
    }
    return true;
}

// Four corners of a unit square, in order around it, and a point e well away from them.
const Point3 a{0, 0, 0}, b{1, 0, 0}, c{1, 1, 0}, d{0, 1, 0}, e{5, 5, 0};

TEST(ContourJoin, ChainsFollowTheTouchingRule) {
    EXPECT_TRUE(joinContourSegments({}).empty());
    // Level 2.0 comes in empty and must be missing from the result, hence the size of 1.
    const ContourLineMap out = joinContourSegments({{1.0, {{a, b}, {b, c}, {c, d}}}, {2.0, {}}});
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out.at(1.0).size(), 1u);
    EXPECT_TRUE(identical(out, {{1.0, {{a, b, b, c, c, d}}}}));
    // e-a does not touch b-c, so it becomes its own chain and is merged afterwards.
    EXPECT_TRUE(identical(joinContourSegments({{1.0, {{a, b}, {b, c}, {e, a}}}}), {{1.0, {{a, b, b, c, e, a}}}}));
    // A loop out of order still starts from its first segment.
    EXPECT_TRUE(identical(joinContourSegments({{0.0, {{c, d}, {a, b}, {d, a}, {b, c}}}}),
                          {{0.0, {{c, d, d, a, a, b, b, c}}}}));
}

TEST(ContourJoin, LevelsAndNaNNeverJoin) {
    // Both levels contain the point b, yet each keeps its own chain, because joining never looks
    // across levels.
    const ContourLineMap out = joinContourSegments({{1.0, {{a, b}}}, {2.0, {{b, c}}}});
    EXPECT_EQ(out.at(1.0).size(), 1u);
    EXPECT_EQ(out.at(2.0).size(), 1u);
    const Point3 hole{nan, 0, 0};
    // All three segments hold the same NaN point and have nothing else in common, so three chains
    // must remain.
    const ContourLineMap holes = joinContourSegments({{1.0, {{a, hole}, {hole, c}, {e, hole}}}});
    EXPECT_EQ(holes.at(1.0).size(), 3u);
}

TEST(ContourJoin, MatchesTheDirectJoinOnRandomSegments) {
    // The fixed seed makes every run use the same sequence, and the round number in the message
    // points to the failing input.
    std::mt19937 rng(12345);
    for (int round = 0; round < 300; ++round) {
        // The coordinates are whole numbers from 0 to side, at most 6, so that up to 40 segments
        // share many end points. A wide range would hardly ever produce a join.
        const int side = 2 + round % 5;
        std::uniform_int_distribution<int> coord(0, side);
        std::uniform_int_distribution<int> count(0, 40);
        ContourLineMap in;
        for (int level = 0; level < 3; ++level) {
            // Taking the reference creates the level even when n turns out to be 0, so empty
            // levels are tried as well.
            std::vector<ContourPoints>& segs = in[level * 0.5];
            const int n = count(rng);
            for (int k = 0; k < n; ++k) {
                Point3 p{double(coord(rng)), double(coord(rng)), 0}, q{double(coord(rng)), double(coord(rng)), 0};
                if (coord(rng) == 0 && round % 3 == 0) q.x = nan;
                // Turns p.x into negative zero, which has to join with a plain zero although its
                // bits differ.
                if (coord(rng) == 0 && round % 4 == 0) p.x = -0.0 * p.x;
                segs.push_back({p, q});
            }
        }
        ASSERT_TRUE(identical(joinContourSegments(in), joinDirectly(in))) << "round " << round;
    }
}

}  // namespace
