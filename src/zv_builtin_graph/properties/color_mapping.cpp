/*
 * Turns numbers into RGB colours through colour maps. A value is clamped into the limits lo to hi,
 * and its place between them picks a colour from the anchors by one of four rules: blending of
 * neighbours, equal bins, cyclic entries or the colour cube. lookupColors is the bulk routine
 * behind colorsFromColormap and resolveColorData; it first offers interpolated maps to
 * lookupRising and otherwise works value by value. discreteColormapColor and expandColorBands
 * treat the cyclic and cube maps as 256 numbered entries, one for a single value, the other to
 * rewrite a whole anchor list. In the bulk lookup NaN gives a NaN colour, and a position no
 * anchors cover gives black.
 */
#include <zelvara/zv_builtin_graph/color_mapping.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "objects/property_map.hpp"

namespace zelv::graph {

namespace {

using A = ColormapAnchor;
using R = ColormapRule;

// Positions and colours as the maps were designed; the hsv positions are decimals, not sixths.
constexpr A parula[] = {{0, {0, 0, 0.847}},        {0.2, {0, 0.5019, 1}},        {0.4, {0, 0.847, 0.8235}},
                        {0.6, {0, 0.847, 0.4}},    {0.8, {1, 0.6156, 0.3019}},   {1, {1, 0.9647, 0.3019}}};
constexpr A turbo[] = {{0, {0, 0, 0.4}},       {0.2, {0.1529, 0.6196, 1}},  {0.4, {0.6, 1, 0.6}},
                       {0.6, {1, 0.9607, 0.6}}, {0.8, {1, 0.5529, 0.1529}}, {1, {0.4, 0, 0}}};
// The first and last anchors are the same red, so the two ends of the limits get the same colour.
constexpr A hsv[] = {{0, {1, 0, 0}},     {0.167, {1, 1, 0}}, {0.333, {0, 1, 0}}, {0.5, {0, 1, 1}},
                     {0.667, {0, 0, 1}}, {0.833, {1, 0, 1}}, {1, {1, 0, 0}}};
constexpr A hot[] = {{0, {0.4, 0, 0}}, {0.3, {0.7607, 0.0823, 0}}, {0.7, {1, 0.7725, 0}}, {1, {1, 0.9607, 0.6}}};
constexpr A cool[] = {{0, {0.6, 1, 0.9607}},
                      {0.3, {0.1529, 0.6196, 1}},
                      {0.7, {0.5882, 0.3019, 1}},
                      {1, {0.9372, 0.196, 0.8509}}};
constexpr A spring[] = {{0, {0.2745, 0.5921, 0.5568}}, {0.5, {0.5882, 0.7882, 0.2392}}, {1, {0.9333, 1, 0.2549}}};
constexpr A summer[] = {{0, {0.8313, 0.1882, 0.1882}}, {0.5, {0.847, 0.4, 0}}, {1, {1, 0.9215, 0.2313}}};
constexpr A autumn[] = {{0, {0.5607, 0.2784, 0}}, {0.5, {0.9921, 0.7843, 0.1882}}, {1, {1, 0.9607, 0.6}}};
constexpr A winter[] = {{0, {0.1019, 0.1607, 0.5019}}, {0.5, {0.1529, 0.6196, 1}}, {1, {0.6, 0.8784, 1}}};
// Starts just above black.
constexpr A gray[] = {{0, {0.0039, 0.0078, 0.0117}}, {0.5, {0.5607, 0.5607, 0.5607}}, {1, {1, 1, 1}}};
constexpr A bone[] = {{0, {0.0078, 0.1294, 0.2117}}, {0.5, {0.3215, 0.4392, 0.5019}}, {1, {1, 1, 1}}};
constexpr A copper[] = {{0, {0.4196, 0.0078, 0.0078}}, {0.5, {0.698, 0.6235, 0.5803}}, {1, {1, 1, 1}}};
constexpr A pink[] = {{0, {0.2117, 0, 0.2509}}, {0.5, {0.8509, 0.5254, 0.6078}}, {1, {1, 1, 1}}};
constexpr A jet[] = {{0, {0, 0, 0.4}}, {0.2, {0, 0, 1}},     {0.4, {0.3019, 1, 0.9647}},
                     {0.6, {1, 1, 0}}, {0.8, {0.847, 0, 0}}, {1, {0.4, 0, 0}}};
constexpr A sky[] = {{0, {1, 1, 1}}, {0.5, {0.1568, 0.7058, 0.9803}}, {1, {0, 0.5803, 0.8666}}};
constexpr A abyss[] = {{0, {0, 0.047, 0.149}}, {0.5, {0.0823, 0.2392, 0.5764}}, {1, {0.4274, 0.5686, 0.8705}}};
// Cyclic maps: colours only.
constexpr A lines[] = {{0, {0.2588, 0.647, 0.9607}}, {0, {0.9098, 0.3921, 0.3215}}, {0, {0.9647, 0.7411, 0.0862}},
                       {0, {0.4941, 0.3411, 0.7607}}, {0, {0.6117, 0.8, 0.396}},     {0, {0.1411, 0.6274, 0.8}},
                       {0, {0.7176, 0.1098, 0.1098}}};
constexpr A prism[] = {{0, {1, 0.1176, 0}}, {0, {1, 0.749, 0}},    {0, {1, 0.9019, 0}},
                       {0, {0.5333, 1, 0}}, {0, {0, 0.1333, 1}}, {0, {0.7843, 0, 1}}};
constexpr A flag[] = {{0, {1, 0, 0}}, {0, {1, 1, 1}}, {0, {0, 0, 1}}, {0, {0, 0, 0}}};
// With a single anchor lookupColors skips the entry arithmetic and gives this colour to every
// value that is not NaN.
constexpr A white[] = {{0, {1, 1, 1}}};
// Positions are the last entry (of 256) of each block: 35 cube segments, then the red, green,
// blue and grey ramps. The blue at 161 is 0.8275 as designed.
constexpr A colorcube[] = {
    {5, {0.312941, 0.312941, 0.141176}},   {10, {0.484706, 0.312941, 0.141176}},  {15, {0.656471, 0.312941, 0.141176}},
    {20, {0.828236, 0.312941, 0.141176}},  {25, {1, 0.312941, 0.141176}},         {30, {0.141176, 0.312941, 0.312941}},
    {35, {0.312941, 0.141176, 0.312941}},  {41, {0.484706, 0.141176, 0.312941}},  {47, {0.656471, 0.141176, 0.312941}},
    {53, {0.828236, 0.141176, 0.312941}},  {59, {1, 0.141176, 0.312941}},         {64, {0.141176, 0.312941, 0.484706}},
    {70, {0.312941, 0.141176, 0.484706}},  {75, {0.484706, 0.141176, 0.484706}},  {81, {0.656471, 0.141176, 0.484706}},
    {87, {0.828236, 0.141176, 0.484706}},  {93, {1, 0.141176, 0.484706}},         {98, {0.141176, 0.312941, 0.656471}},
    {104, {0.312941, 0.141176, 0.656471}}, {110, {0.484706, 0.141176, 0.656471}}, {115, {0.656471, 0.141176, 0.656471}},
    {121, {0.828236, 0.141176, 0.656471}}, {127, {1, 0.141176, 0.656471}},        {132, {0.141176, 0.312941, 0.828236}},
    {138, {0.312941, 0.141176, 0.828236}}, {144, {0.484706, 0.141176, 0.828236}}, {150, {0.656471, 0.141176, 0.828236}},
    {155, {0.828236, 0.141176, 0.828236}}, {161, {1, 0.141176, 0.8275}},          {166, {0.141176, 0.312941, 1}},
    {172, {0.312941, 0.141176, 1}},        {178, {0.484706, 0.141176, 1}},        {184, {0.656471, 0.141176, 1}},
    {190, {0.828236, 0.141176, 1}},        {195, {1, 0.141176, 1}},               {210, {0.2, 0.141176, 0.141176}},
    {225, {0.141176, 0.2, 0.141176}},      {240, {0.141176, 0.141176, 0.2}},      {256, {0.142857, 0.142857, 0.142857}}};
constexpr A nebula[] = {{0, {0.145, 0.4666, 0.9803}}, {0.5, {0.545, 0.2196, 0.7568}}, {1, {0.9882, 0.0784, 0.3372}}};

// The rule column has to agree with colormapRuleOf, which repeats the names of the cyclic and cube
// maps. A new map of either sort must be entered in both places, or discreteColormapColor takes it
// for an interpolated map and answers black.
const NamedColormap table[] = {
    {"parula", R::interpolated, parula}, {"turbo", R::interpolated, turbo},   {"hsv", R::interpolated, hsv},
    {"hot", R::interpolated, hot},       {"cool", R::interpolated, cool},     {"spring", R::interpolated, spring},
    {"summer", R::interpolated, summer}, {"autumn", R::interpolated, autumn}, {"winter", R::interpolated, winter},
    {"gray", R::interpolated, gray},     {"bone", R::interpolated, bone},     {"copper", R::interpolated, copper},
    {"pink", R::interpolated, pink},     {"jet", R::interpolated, jet},       {"sky", R::interpolated, sky},
    {"abyss", R::interpolated, abyss},   {"lines", R::cyclic, lines},         {"prism", R::cyclic, prism},
    {"flag", R::cyclic, flag},           {"white", R::cyclic, white},         {"colorcube", R::colorcube, colorcube},
    {"nebula", R::interpolated, nebula},
};

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr std::array<double, 3> black = {0, 0, 0};
// Rise per entry in the last four blocks of the colour cube. Fourteen steps from 0.2 give
// 1.000002, which is why cubeColor has a cap.
constexpr double rampStep = 0.057143;
// Distance between neighbouring green levels in a cube segment: 0.141176, 0.312941, 0.484706 and
// so on, up to 1.000001 after five steps.
constexpr double cubeStep = 0.171765;

// NaN fails both comparisons and comes back as NaN, so callers can still detect it afterwards.
// Infinite values end at the nearer limit.
double clampInto(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The entry number 1..256 of a position t in [0, 1]: e = 256 t rounded up, one more when e is
// whole and below 256, so that entry k - 1 = min(floor(e), 255).
long entryOf(double t) {
    // For example t = 0.3 gives e = 76.8 and entry 77; t = 0.5 gives e = 128, which is whole, and
    // so entry 129; t = 0 gives entry 1 and t = 1 stays at 256.
    const double e = t * 256.0;
    const double up = std::ceil(e);
    return static_cast<long>(up) + (up == e && e < 256.0 ? 1 : 0);
}

// The colour of entry g of a colour cube; with capped, channels stop at 1 and an entry beyond the
// last anchor is black, else it is reported through `found`.
std::array<double, 3> cubeColor(std::span<const A> anchors, long g, bool capped, bool* found = nullptr) {
    const std::size_t n = anchors.size();
    // Finds the block of g: the first anchor whose last entry is not below g. The linear search
    // needs the positions in rising order.
    std::size_t i = 0;
    while (i < n && anchors[i].position < static_cast<double>(g)) ++i;
    if (found) *found = i < n;
    if (i == n) return black;
    // d becomes the zero-based place of g inside its block. Entry 7 lies in the block that ends at
    // 10 after one that ends at 5, so d = 7 - 5 - 1 = 1. The first block has no predecessor and
    // counts from entry 1.
    double d = i == 0 ? static_cast<double>(g) : static_cast<double>(g) - anchors[i - 1].position;
    if (d > 0) d -= 1;
    std::array<double, 3> c = anchors[i].color;
    const auto cap = [capped](double x) { return capped ? std::min(1.0, x) : x; };
    // The blocks are told apart by their distance from the end of the list: the last four are the
    // red, green, blue and grey ramps, all before them are cube segments. Anchors added after the
    // ramps would shift this choice.
    switch (n - i) {
        case 4:
            c[0] = cap(c[0] + rampStep * d);
            break;
        case 3:
            c[1] = cap(c[1] + rampStep * d);
            break;
        case 2:
            c[2] = cap(c[2] + rampStep * d);
            break;
        case 1:
            // The three channels are set from red alone, which keeps the ramp grey. Entry 256 has
            // d = 15 and reaches 0.142857 + 15 * 0.057143 = 1.000002 before the cap.
            c[0] = c[1] = c[2] = cap(c[0] + rampStep * d);
            break;
        default: {
            double g2 = c[1] + cubeStep * d;
            // When red equals blue, the green level that would make a grey is left out by moving
            // one level further. Entry 74 has red and blue 0.484706 and d = 3, so green goes from
            // 0.656471 to 0.828236.
            if (c[0] == c[2] && c[0] <= g2) g2 += cubeStep;
            c[1] = cap(g2);
        }
    }
    return c;
}

// Colour of a position under the cyclic rule, with any other rule read as the colour cube;
// interpolated and binned lookups must be sorted out before the call.
std::array<double, 3> discreteColor(ColormapRule rule, std::span<const A> anchors, double t) {
    // An empty list would make the modulo below divide by zero, and a non-finite t, as an empty
    // span between the limits produces, has no entry number.
    if (anchors.empty() || !std::isfinite(t)) return black;
    const long g = entryOf(t);
    // Entries are numbered from 1, hence g - 1. With the seven colours of lines, t = 0.5 is entry
    // 129, and 128 % 7 = 2 picks the third colour.
    if (rule == R::cyclic) return anchors[static_cast<std::size_t>(g - 1) % anchors.size()].color;
    return cubeColor(anchors, g, true);
}

// The anchors of a colour matrix: its rows, or the consecutive triples of a vector; false when it
// is no non-empty real double matrix or a vector does not hold whole triples.
bool matrixAnchors(const za_obj* value, std::vector<A>& out) {
    if (!value || value->type() != ZA_DOUBLE || !value->has_payload()) return false;
    const auto& m = value->payload<matrix<double>>();
    if (m.is_empty()) return false;
    // NaN components count as 0, so a partly filled colour row still gives a usable colour.
    const auto component = [](double x) { return std::isnan(x) ? 0.0 : x; };
    if (m.ndims() == 2 && (m.rows() == 1 || m.cols() == 1)) {
        // A vector is read as colours one after the other: six numbers are two colours, seven are
        // refused. A 1 by 3 matrix comes this way too and gives one colour.
        if (m.size() % 3 != 0) return false;
        for (long k = 0; k + 2 < m.size(); k += 3)
            out.push_back({0, {component(m(k)), component(m(k + 1)), component(m(k + 2))}});
        return true;
    }
    // Rows beyond the third column are ignored; a matrix of fewer columns reads 0 for the rest.
    const long rows = m.rows();
    // Elements lie column by column, so the channel j of row i is at i + j * rows. The positions
    // stay 0 because the binned rule, which these anchors are used with, goes by their order
    // alone.
    for (long i = 0; i < rows; ++i) {
        std::array<double, 3> c = black;
        for (long j = 0; j < 3 && j < m.cols(); ++j) c[j] = component(m(i + j * rows));
        out.push_back({0, c});
    }
    return true;
}

constexpr double binEdgeTolerance = 2.220446049250313e-16;

// The interpolated rule over K strictly rising anchor positions, as lookupColors computes it:
// the pair of value t is the first p[j] <= t <= p[j + 1], found by counting the inner positions
// below t, and the colour a + (b - a) (t - p[j]) / (p[j + 1] - p[j]) with the differences taken
// once.
struct RisingAnchors {
    // Per-channel tables indexed by pair number j. The last anchor starts no pair, so its width
    // and rise stay unset; j must stay at K - 2 or below.
    double pos[16], width[16], base[3][16], rise[3][16];
};

// K is a compile-time constant, so the counting loop has a fixed length and needs no early exit.
template <std::size_t K>
void lookupRisingOf(const RisingAnchors& a, std::span<const double> values, double lo, double hi, double* red,
                    double* green, double* blue) {
    const double span = hi - lo, first = a.pos[0], last = a.pos[K - 1];
    const std::size_t n = values.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double v = values[i];
        const double t = (clampInto(v, lo, hi) - lo) / span;
        // Written as a negated test so that a NaN t fails it too. That covers a NaN value as well
        // as equal limits, where 0 / 0 gives NaN for an ordinary value and the colour is black.
        if (!(first <= t && t <= last)) {
            // NaN takes NaN; a position outside the anchors black.
            red[i] = green[i] = blue[i] = std::isnan(v) ? nan : 0.0;
            continue;
        }
        std::size_t j = 0;
        // Counting the inner positions alone keeps j between 0 and K - 2. For parula at t = 0.5
        // the positions 0.2 and 0.4 lie below, so j = 2.
        for (std::size_t m = 1; m + 1 < K; ++m) j += a.pos[m] < t ? 1 : 0;
        // Share of the way through the pair, from 0 to 1. In the parula example f = (0.5 - 0.4) /
        // 0.2 = 0.5, and blue becomes 0.8235 - 0.4235 * 0.5 = 0.61175.
        const double f = (t - a.pos[j]) / a.width[j];
        red[i] = a.base[0][j] + a.rise[0][j] * f;
        green[i] = a.base[1][j] + a.rise[1][j] * f;
        blue[i] = a.base[2][j] + a.rise[2][j] * f;
    }
}

// False, with nothing written, when the anchors do not suit (positions not strictly rising, fewer
// than two or more than eight anchors).
bool lookupRising(std::span<const A> anchors, std::span<const double> values, double lo, double hi, double* red,
                  double* green, double* blue) {
    const std::size_t k = anchors.size();
    // The limit of eight matches the last index of byCount; raising it needs more instantiations
    // there, and the arrays of RisingAnchors hold sixteen.
    if (k < 2 || k > 8) return false;
    // Equal positions would give a zero width to divide by. The negated comparison turns NaN
    // positions away as well.
    for (std::size_t j = 0; j + 1 < k; ++j)
        if (!(anchors[j].position < anchors[j + 1].position)) return false;
    RisingAnchors a;
    for (std::size_t j = 0; j < k; ++j) a.pos[j] = anchors[j].position;
    for (std::size_t j = 0; j + 1 < k; ++j) {
        a.width[j] = a.pos[j + 1] - a.pos[j];
        for (int ch = 0; ch < 3; ++ch) {
            a.base[ch][j] = anchors[j].color[ch];
            a.rise[ch][j] = anchors[j + 1].color[ch] - anchors[j].color[ch];
        }
    }
    using Lookup = void (*)(const RisingAnchors&, std::span<const double>, double, double, double*, double*, double*);
    // Indexed directly by the anchor count; 0 and 1 are null because the check above has already
    // refused them.
    static constexpr Lookup byCount[] = {nullptr,           nullptr,           &lookupRisingOf<2>, &lookupRisingOf<3>,
                                         &lookupRisingOf<4>, &lookupRisingOf<5>, &lookupRisingOf<6>, &lookupRisingOf<7>,
                                         &lookupRisingOf<8>};
    byCount[k](a, values, lo, hi, red, green, blue);
    return true;
}

}  // namespace

std::span<const NamedColormap> namedColormaps() { return table; }

// The comparison is exact, so the name has to be in lower case already; resolveColorData lowers it
// before asking. The result points into the static table and needs no release.
const NamedColormap* findNamedColormap(std::string_view name) {
    for (const NamedColormap& map : table)
        if (map.name == name) return &map;
    return nullptr;
}

// Unlike the table lookup this ignores letter case and does not fail: an unknown name counts as
// interpolated. It never returns the binned rule.
ColormapRule colormapRuleOf(std::string_view name) {
    const std::string lower = lowerAscii(name);
    if (lower == "lines" || lower == "prism" || lower == "flag" || lower == "white") return R::cyclic;
    if (lower == "colorcube") return R::colorcube;
    return R::interpolated;
}

// Writes one colour per value into three columns of out, which start ld elements apart; ld must be
// at least the number of values or the columns overwrite each other.
void lookupColors(ColormapRule rule, std::span<const A> anchors, std::span<const double> values, double lo, double hi,
                  double* out, std::size_t ld) {
    const std::size_t n = values.size(), k = anchors.size();
    double* red = out;
    double* green = out + ld;
    double* blue = out + 2 * ld;
    // The interpolated maps of the table have three to seven strictly rising anchors and finish
    // here. The loop below serves the other rules and anchor lists with equal or unordered
    // positions, or with more than eight entries.
    if (rule == R::interpolated && lookupRising(anchors, values, lo, hi, red, green, blue)) return;
    const double span = hi - lo;
    // Start of the pair found last. It is changed only to a j with j + 1 < k, so reading anchors[j
    // + 1] from it stays within bounds.
    std::size_t last = 0;
    // Equal neighbours still count as sorted, which keeps the binary search usable for lists with
    // doubled positions.
    const bool ascending =
        std::is_sorted(anchors.begin(), anchors.end(), [](const A& a, const A& b) { return a.position < b.position; });
    for (std::size_t i = 0; i < n; ++i) {
        const double v = values[i];
        std::array<double, 3> c = black;
        if (std::isnan(v)) {
            c = {nan, nan, nan};
        } else if (k == 1) {
            c = anchors[0].color;
        } else if (k > 1) {
            const double x = clampInto(v, lo, hi);
            if (rule == R::binned) {
                const double step = span / static_cast<double>(k);
                // Values at the two ends are settled first. The one at hi needs it: no bin's upper
                // edge lies above hi, so the search below would run past the last bin and leave
                // black.
                if (std::abs(x - lo) < binEdgeTolerance) {
                    c = anchors[0].color;
                } else if (std::abs(x - hi) < binEdgeTolerance) {
                    c = anchors[k - 1].color;
                } else {
                    // The first bin whose upper edge lo + (b + 1) step lies above x; the edges
                    // rise with b, so a guess from the quotient is corrected by a step or two.
                    const double q = (x - lo) / step;
                    // The guess is held to k - 1 before the conversion, as an oversized or
                    // non-finite quotient must not become an index. With limits 0 to 1 and four
                    // colours, x = 0.5 gives b = 2: a value on an inner edge belongs to the bin
                    // above it.
                    std::size_t b = std::isfinite(q) && q > 0 ? static_cast<std::size_t>(std::min(q, double(k - 1))) : 0;
                    while (b > 0 && lo + static_cast<double>(b) * step > x) --b;
                    while (b < k && !(lo + static_cast<double>(b + 1) * step > x)) ++b;
                    if (b < k) c = anchors[b].color;
                }
            } else if (rule == R::interpolated) {
                const double t = (x - lo) / span;
                // The first pair p1 <= t <= p2. The pair of the previous value is that pair when
                // t lies above its start (no earlier pair reaches t then), which sorted values
                // hit almost always.
                std::size_t j = last;
                const bool afterStart = j == 0 ? anchors[0].position <= t : anchors[j].position < t;
                if (!(afterStart && t <= anchors[j + 1].position)) {
                    if (ascending) {
                        // In sorted anchors the first pair is the one before the first later
                        // anchor at or above t.
                        const auto above = std::lower_bound(anchors.begin() + 1, anchors.end(), t,
                                                            [](const A& a, double v) { return a.position < v; });
                        j = static_cast<std::size_t>(above - anchors.begin()) - 1;
                        // Fails when t lies before the first anchor, or is NaN; j = k then marks
                        // that no pair was found, and the colour stays black. A t past the last
                        // anchor gives j = k - 1, which the test below refuses too.
                        if (!(anchors[j].position <= t)) j = k;
                    } else {
                        // Unsorted positions rule out a binary search, so the pairs are tried in
                        // list order and the first that encloses t wins.
                        for (j = 0; j + 1 < k && !(anchors[j].position <= t && t <= anchors[j + 1].position); ++j) {
                        }
                    }
                }
                if (j + 1 < k) {
                    last = j;
                    const double p1 = anchors[j].position, p2 = anchors[j + 1].position;
                    const double s = (t - p1) / (p2 - p1);
                    for (int ch = 0; ch < 3; ++ch)
                        c[ch] = anchors[j].color[ch] + (anchors[j + 1].color[ch] - anchors[j].color[ch]) * s;
                }
            } else {
                c = discreteColor(rule, anchors, (x - lo) / span);
            }
        }
        red[i] = c[0];
        green[i] = c[1];
        blue[i] = c[2];
    }
}

std::vector<std::vector<double>> colorsFromColormap(std::span<const double> values, std::span<const double> limits,
                                                    std::string_view name) {
    std::vector<std::vector<double>> rows;
    // The name is looked up as given, without lowering it. An unknown name, or limits that are not
    // two rising numbers, give an empty result; NaN limits fail the comparison too.
    const NamedColormap* map = findNamedColormap(name);
    if (!map || limits.size() != 2 || !(limits[0] < limits[1])) return rows;
    std::vector<double> flat(values.size() * 3);
    lookupColors(map->rule, map->anchors, values, limits[0], limits[1], flat.data(), values.size());
    rows.reserve(values.size());
    // flat holds all reds, then all greens, then all blues; each row gathers one value's triple
    // from the three columns.
    for (std::size_t i = 0; i < values.size(); ++i)
        rows.push_back({flat[i], flat[i + values.size()], flat[i + 2 * values.size()]});
    return rows;
}

std::shared_ptr<za_obj> resolveColorData(std::string_view name, const za_obj* colorMatrix,
                                         std::span<const double> values, std::span<const double> limits) {
    // Without limits the range is 0 to 1. Two limits must rise, and any other count gives null.
    double lo = 0, hi = 1;
    if (limits.size() == 2) {
        lo = limits[0];
        hi = limits[1];
        if (!(lo < hi)) return nullptr;
    } else if (!limits.empty()) {
        return nullptr;
    }
    // The binned rule is for colours from a matrix; a named map replaces it with its own rule. A
    // non-empty name takes precedence, and colorMatrix is then not looked at.
    ColormapRule rule = R::binned;
    std::span<const A> anchors;
    // anchors may refer to this vector, so it has to live until lookupColors has returned.
    std::vector<A> fromMatrix;
    if (!name.empty()) {
        const NamedColormap* map = findNamedColormap(lowerAscii(name));
        if (!map) return nullptr;
        rule = map->rule;
        anchors = map->anchors;
    } else {
        if (!matrixAnchors(colorMatrix, fromMatrix)) return nullptr;
        anchors = fromMatrix;
    }
    std::vector<double> standard;
    // Without values the map itself is sampled at 256 points, from 0 to exactly 1. standard is
    // declared outside the block because values keeps referring to it.
    if (values.empty()) {
        standard.resize(256);
        for (int k = 0; k < 256; ++k) standard[k] = k / 255.0;
        values = standard;
    }
    const long n = static_cast<long>(values.size());
    // lookupColors writes all three channels for every value, NaN included, so no element of the n
    // by 3 matrix is left without a value.
    auto* result = new matrix<double>(matrix<double>::for_overwrite({n, 3}));
    auto value = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), result);
    lookupColors(rule, anchors, values, lo, hi, result->data(), static_cast<std::size_t>(n));
    return value;
}

// The rule comes from the name but the colours from the caller's anchors. For flag with its own
// four colours, value 5 in limits 0 to 10 is entry 129, and 128 % 4 = 0 gives red.
std::array<double, 3> discreteColormapColor(std::string_view name, std::span<const A> anchors, double value,
                                            double lo, double hi) {
    const ColormapRule rule = colormapRuleOf(name);
    // Interpolated names, a NaN value and limits that do not rise are all answered with black,
    // before the division by hi - lo.
    if (rule == R::interpolated || std::isnan(value) || !(lo < hi)) return black;
    return discreteColor(rule, anchors, (clampInto(value, lo, hi) - lo) / (hi - lo));
}

// Replaces the anchors by flat bands, one per entry, so that a reader which blends between
// positions still shows hard steps. cyclic takes precedence when both flags are set; with neither,
// or with no anchors, the list stays as it is.
void expandColorBands(std::vector<A>& anchors, bool cyclic, bool colorCube) {
    if (!cyclic && !colorCube) return;
    if (anchors.empty()) return;
    std::vector<A> bands;
    // Room for 256 bands of four anchors each.
    bands.reserve(1024);
    // Both ends of a band appear twice with one colour, so neighbouring bands meet at a shared
    // position and the colour changes there at once.
    const auto band = [&bands](double from, double to, const std::array<double, 3>& c) {
        bands.insert(bands.end(), {{from, c}, {from, c}, {to, c}, {to, c}});
    };
    if (cyclic) {
        for (int c = 0; c < 256; ++c) band(c / 256.0, (c + 1) / 256.0, anchors[static_cast<std::size_t>(c) % anchors.size()].color);
    } else {
        for (long g = 1; g <= 256; ++g) {
            bool found = false;
            // Taken without the cap, so a channel can come out slightly above 1, such as 1.000002
            // at the end of a ramp. Entries past the last anchor get no band instead of a black
            // one.
            const std::array<double, 3> c = cubeColor(anchors, g, false, &found);
            if (found) band((g - 1) / 256.0, g / 256.0, c);
        }
    }
    anchors.swap(bands);
}

}  // namespace zelv::graph
