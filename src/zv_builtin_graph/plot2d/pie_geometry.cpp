/*
 * Turns the numbers of a pie into wedges ready to draw. pieLayout drops the elements that are not
 * at least zero, scales the rest to fractions of a circle and walks round from the top, each wedge
 * starting at the angle where the one before ended. Each outline is then shifted if exploded, and
 * alignFlat or placeRaised settles its label. pieLabelPlace works later from the stored anchor and
 * reads the sign of its z as the side placeRaised chose.
 */
#include "plot2d/pie_geometry.hpp"

#include <cmath>
#include <cstddef>
#include <regex>

#include "objects/graph_message.hpp"
#include "plotting/format_text.hpp"

namespace zelv::graph {

namespace {

constexpr double pi = 3.14159265358979323846;
// 2π/100 as the double the outline steps by.
constexpr double angleStep = 0.06283185307179587;

// Bisectors start from pi/2, so a full pie covers 4 to 20 eighths and the band tests below begin
// at the top, not at angle 0.
double eighths(int i) { return pi * (i / 8.0); }

std::string percentText(double fraction, const std::string& format) {
    const double q = 100 * fraction;
    // The format plays no part below one percent: a fraction of 0.004 gives q = 0.4 and reads
    // "<1%", and so does a zero element.
    if (q < 1) return "<1%";
    // The first call only measures; the second writes into a buffer one character longer, which
    // the resize then trims.
    const int n = formatBuffer(nullptr, 0, format.c_str(), q);
    if (n < 0) return {};
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    formatBuffer(out.data(), out.size(), format.c_str(), q);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// The bands are tested in rising order, so each test relies on the ones before having failed. A
// first wedge of a quarter has its bisector at pi/2 + pi/4, 6 eighths, and gets "right" and
// "bottom": the text ends at the anchor and stands above it.
void alignFlat(PieWedge& w) {
    const double t = w.bisector;
    w.horizontalAlignment = t <= eighths(5)    ? "center"
                            : t <= eighths(11) ? "right"
                            : t <= eighths(13) ? "center"
                            : t <= eighths(19) ? "left"
                                               : "center";
    w.verticalAlignment = t <= eighths(7)    ? "bottom"
                          : t <= eighths(9)  ? "middle"
                          : t <= eighths(15) ? "top"
                          : t <= eighths(17) ? "middle"
                                             : "bottom";
}

// pie3 labels sit on the front (+0.35) or rear (-0.35) of the disc, pushed 0.1 sideways where a
// flat label would be aligned to one side.
void placeRaised(PieWedge& w) {
    const double t = w.bisector;
    const double c = w.labelRadius * std::cos(t), s = w.labelRadius * std::sin(t);
    // At 8 eighths with radius 1.1, c = -1.1 and s = 0, so the label goes to the rear; at 6
    // eighths s is about 0.778 and it stays in front.
    const bool rear = (c <= 0 && s < 0.7071) || (c > 0 && c <= 0.7071 && s < -0.7071);
    const double z = rear ? -0.35 : 0.35;
    w.labelPosition = {c, s, z};
    w.anchor = {c, s, z};
    // Only the anchor moves; labelPosition keeps the unshifted place. At 6 eighths the anchor goes
    // from about (-0.778, 0.778) to (-0.878, 0.878).
    if (t > eighths(5) && t <= eighths(11)) w.anchor.x -= 0.1;
    if (t > eighths(13) && t <= eighths(19)) w.anchor.x += 0.1;
    if (t <= eighths(7) || t > eighths(17)) w.anchor.y += 0.1;
    if (t > eighths(9) && t <= eighths(15)) w.anchor.y -= 0.1;
    w.horizontalAlignment = "center";
    w.verticalAlignment = "middle";
}

}  // namespace

// Finds the one "%" that is not part of a "%%" pair, then tests the conversion there. "%.1f%%"
// passes; "%d", "%%" alone and a text with two conversions do not.
bool isLabelFormat(const std::string& text) {
    static const std::regex conversion("%([+ 0#])*([-])*(\\d+)?(\\.)?(\\d+)?([fFeEgG])");
    std::size_t found = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        if (found != std::string::npos) return false;
        found = i;
    }
    if (found == std::string::npos) return false;
    std::smatch m;
    const std::string rest = text.substr(found);
    // The match must begin at the sign found: a free search in "%d%%f" would accept the "%f"
    // inside the pair.
    return std::regex_search(rest, m, conversion, std::regex_constants::match_continuous);
}

PieLayout pieLayout(const std::vector<double>& X, const std::vector<double>& explode,
                    const std::vector<std::string>& labels, bool formatFlag, bool threeD) {
    const std::size_t n = X.size();
    if (explode.size() != n) msg::arg_error("X 和 EXPLODE 的长度必须相同。");
    std::string format = "%.0f%%";
    // A flat pie with formatFlag set needs at least one label here; pie3 keeps the default format
    // even with the flag.
    if (!threeD && formatFlag) format = labels.front();
    const bool noLabels = labels.empty() || (threeD && labels.size() == 1 && labels[0].empty());
    if (!formatFlag && !noLabels && labels.size() != n)
        msg::arg_error(threeD ? "字符向量元胞数组的长度必须与 X 的长度相同。"
                              : "标签必须具有与 X 相同数量的元素，或是有效的格式字符串。");
    PieLayout layout;
    double s = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // NaN fails this test as well, so it is dropped and sets negativesIgnored.
        if (X[k] >= 0) {
            PieWedge w;
            // Dropping elements shifts the wedges against X, so explode and labels are looked up
            // by this position: {2, -1, 3} gives positions 0 and 2.
            w.position = static_cast<long>(k);
            layout.wedges.push_back(w);
            s += X[k];
        } else {
            layout.negativesIgnored = true;
        }
    }
    if (layout.wedges.empty()) msg::arg_error("X 至少包含 1 个非负值。");
    // A sum below 1 leaves the pie open: {0.2, 0.3} fills half the circle. The divisor 1 also
    // keeps an all-zero X from dividing by zero.
    const double d = (s < 1 || std::abs(s - 1) < 1e-8) ? 1 : s;
    double a = pi / 2;
    for (PieWedge& w : layout.wedges) {
        const std::size_t k = static_cast<std::size_t>(w.position);
        const double p = X[k] / d;
        const double a0 = a;
        const double a1 = ((100 * p) * angleStep) + a0;
        w.fraction = p;
        w.startAngle = a0;
        w.x = {0, std::cos(a0)};
        w.y = {0, std::sin(a0)};
        // The last rim point is put exactly on a1, where the next wedge starts. A fraction of
        // 0.025 is 2.5 steps: two full ones and a cut one. A zero fraction skips the loop.
        while (a < a1) {
            a += angleStep;
            if (a > a1) {
                w.x.push_back(std::cos(a1));
                w.y.push_back(std::sin(a1));
                a = a1;
                break;
            }
            w.x.push_back(std::cos(a));
            w.y.push_back(std::sin(a));
        }
        w.x.push_back(0);
        w.y.push_back(0);
        w.endAngle = a1;
        w.bisector = (pi * p) + a0;
        // Any nonzero entry counts the same; its size does not change the 0.1 offset, which the
        // label radius follows.
        const bool exploded = explode[k] != 0;
        if (exploded) {
            const double dx = 0.1 * std::cos(w.bisector), dy = 0.1 * std::sin(w.bisector);
            for (double& v : w.x) v += dx;
            for (double& v : w.y) v += dy;
        }
        w.label = (formatFlag || noLabels) ? percentText(p, format) : labels[k];
        w.labelRadius = exploded ? 1.1 + 0.1 : 1.1;
        if (threeD) {
            placeRaised(w);
        } else {
            const Point3 at{w.labelRadius * std::cos(w.bisector), w.labelRadius * std::sin(w.bisector), 0};
            w.labelPosition = w.anchor = at;
            alignFlat(w);
        }
    }
    return layout;
}

Point3 pieLabelPlace(const Point3& anchor, double sx, double sy, double lineHeightPixels) {
    // Heights are pixels at 96 to the inch: a front anchor at 0.35 with a 24-pixel line goes to
    // 0.475.
    if (anchor.z > 0) return {anchor.x, anchor.y, anchor.z + 0.5 * (lineHeightPixels / 96)};
    if (anchor.z < 0) return {anchor.x, anchor.y, -0.5 * (lineHeightPixels / 96)};
    return {anchor.x * sx, anchor.y * sy, 0};
}

}  // namespace zelv::graph
