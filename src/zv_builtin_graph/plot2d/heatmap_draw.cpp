// The "Heatmap" draw handler: the cells, labels and colour bar the chart prepared, drawn in
// figure pixels; only the placement and fitting of the labels is worked out here.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "objects/heatmap_chart.hpp"
#include "objects/type_handlers.hpp"
#include "objects/value_text.hpp"
#include "plot2d/heatmap_plots.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "render/opengl_render.hpp"
#include "text/text_measure.hpp"

namespace zelv::graph {

namespace {

using Rgb = std::array<double, 3>;
// Colour channels run from 0 to 1. edge is also the fallback font colour, and placeholder fills
// cells that have no colour of their own.
const Rgb white{1, 1, 1}, edge{0.15, 0.15, 0.15}, placeholder{0.95, 0.95, 0.95}, black{0, 0, 0};

// Cuts trailing zeros after a decimal point: "2.5000" becomes "2.5" and "3.0000" becomes "3". The
// test for a point keeps a text like "100" from shrinking to "1".
std::string trimmed(std::string s) {
    if (s.find('.') == std::string::npos) return s;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// A null value, a text or fewer than three numbers gives the fallback; numbers after the third are
// ignored.
Rgb colourOf(const value_ptr& v, const Rgb& fallback) {
    const std::vector<double> c = v && !isTextScalar(*v) ? numbersOf(*v) : std::vector<double>{};
    return c.size() >= 3 ? Rgb{c[0], c[1], c[2]} : fallback;
}

std::array<double, 4> rgba(const Rgb& c) { return {c[0], c[1], c[2], 1}; }

// Holds what one drawing pass shares: target, chart, font and pixel ratio. cells() has to run
// before labels(), because it measures the row and column labels that the axis titles must clear.
// The target and chart are kept by reference and must outlive the painter.
class HeatmapPainter {
public:
    HeatmapPainter(OpenglRender& render, HeatmapChartObject& chart)
        : t_(render.target()), chart_(chart), ratio_(render.pixelRatio_ > 0 ? render.pixelRatio_ : 1) {
        // An empty font name replaces the whole font by the default one, so size and colour are
        // set after it. A size that is not finite and positive keeps the font's own size.
        font_.fontName = chart.getStringProperty("FontName");
        if (font_.fontName.empty()) font_ = GraphFont();
        const double size = chart.getDoubleProperty("FontSize");
        if (std::isfinite(size) && size > 0) font_.fontSize = size;
        font_.textColor = chart.getPropertyValue("FontColor");
        fontColour_ = colourOf(font_.textColor, edge);
    }

    void quad(double x0, double y0, double x1, double y1, const Rgb& c, bool fill) {
        t_.setColor(c[0], c[1], c[2], 1);
        // The corners go round the rectangle in order, so the same four points serve as a filled
        // quad and as a closed outline.
        t_.draw(fill ? Primitive::Quads : Primitive::LineLoop, {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}}, {4});
    }
    void text(const std::string& s, const GraphFont& f, const Rgb& c, double x, double y, double angle = 0) {
        t_.drawText({s}, f, rgba(c), x, y, angle);
    }

    // Raises widest and tallest to the extent of the largest row and column label drawn and does
    // not lower them, so the caller starts both at 0.
    void cells(double& widest, double& tallest);
    void labels(double widest, double tallest);
    void colorbar();

private:
    DrawTarget& t_;
    HeatmapChartObject& chart_;
    GraphFont font_;
    Rgb fontColour_;
    double ratio_ = 1;
};

// The visible range [lo, hi) of a display list from its limits.
void visibleRange(const std::vector<std::string>& shown, const std::vector<std::string>& limits, std::size_t& lo,
                  std::size_t& hi) {
    // The whole list is the starting answer, and it stands when there are fewer than two limits.
    lo = 0;
    hi = shown.size();
    if (shown.empty() || limits.size() < 2) return;
    const auto a = std::find(shown.begin(), shown.end(), limits.front());
    const auto b = std::find(shown.begin(), shown.end(), limits.back());
    // A limit that is not in the list, or a pair in reverse order, leaves the whole list visible.
    if (a == shown.end() || b == shown.end() || b < a) return;
    // hi is one past the last visible entry: for a, b, c, d with limits b and c, lo is 1 and hi is
    // 3.
    lo = static_cast<std::size_t>(a - shown.begin());
    hi = static_cast<std::size_t>(b - shown.begin()) + 1;
}

void HeatmapPainter::cells(double& widest, double& tallest) {
    const double x = chart_.innerPixelBox[0], y = chart_.innerPixelBox[1], w = chart_.innerPixelBox[2],
                 h = chart_.innerPixelBox[3];
    quad(x, y, x + w, y + h, white, true);
    quad(x, y, x + w, y + h, edge, false);
    const bool grid = equalsIgnoringCase(chart_.getStringProperty("GridVisible"), "on");
    const value_ptr labelColour = chart_.getPropertyValue("CellLabelColor");
    // An unset or textual CellLabelColor means that each label takes black or white according to
    // its cell; numbers give one fixed colour for all labels.
    const bool autoColour = !labelColour || isTextScalar(*labelColour);
    const Rgb fixedLabel = colourOf(labelColour, black);
    const Rgb missing = colourOf(chart_.getPropertyValue("MissingDataColor"), placeholder);
    std::vector<std::string> xl = chart_.getStringVectorProperty("XDisplayLabels");
    std::vector<std::string> yl = chart_.getStringVectorProperty("YDisplayLabels");
    const std::vector<std::vector<double>> data = chart_.getMatrixProperty("ColorDisplayData");
    const std::size_t rows = data.size();
    // These offsets count in the display lists and are used again below to find a visible cell's
    // row and column in the full data.
    std::size_t c0, c1, r0, r1;
    visibleRange(chart_.getStringVectorProperty("XDisplayData"), chart_.getStringVectorProperty("XLimits"), c0, c1);
    visibleRange(chart_.getStringVectorProperty("YDisplayData"), chart_.getStringVectorProperty("YLimits"), r0, r1);
    const auto slice = [](std::vector<std::string>& v, std::size_t lo, std::size_t hi) {
        // A label list shorter than the range is left whole, which keeps the iterators inside the
        // vector.
        if (hi <= v.size() && lo <= hi) v = std::vector<std::string>(v.begin() + lo, v.begin() + hi);
    };
    slice(xl, c0, c1);
    slice(yl, r0, r1);
    // From here on the counts are those of the visible labels, and the cell area is divided by
    // them. Either may be 0, which picks one of the branches further down.
    const std::size_t nC = xl.size(), nR = yl.size();

    const auto rowLabel = [&](std::size_t k, double bottom, double top) {
        const TextExtent e = measureText(yl[k], font_);
        // Row labels end 8 pixels left of the cell area and are centred on their row.
        text(yl[k], font_, fontColour_, x - 8 - e.width, (bottom + top) / 2 - e.height / 2);
        widest = std::max(widest, e.width);
    };
    const auto columnLabel = [&](std::size_t j, double left, double right) {
        const TextExtent e = measureText(xl[j], font_);
        if (chart_.xLabelsRotated) {
            // The factors are the cosine and sine of 30 degrees. A label 40 pixels wide is
            // anchored about 34.6 pixels left of the column centre and 28 pixels below the cell
            // area: 8 of gap and 20 for the slant.
            text(xl[j], font_, fontColour_, (left + right) / 2 - 0.8660254037844387 * e.width,
                 y - 8 - 0.49999999999999994 * e.width, -30);
            tallest = std::max(tallest, 0.49999999999999994 * e.height);
        } else {
            text(xl[j], font_, fontColour_, (left + right) / 2 - e.width / 2, y - 8 - e.height);
            tallest = std::max(tallest, e.height);
        }
    };

    if (nC > 0 && nR > 0) {
        const double cw = w / static_cast<double>(nC), ch = h / static_cast<double>(nR);
        // A cell lower or narrower than one digit at the smallest size tried takes no label: the
        // texts are not even made then.
        GraphFont smallest = font_;
        // One shrinking step takes the font to 0.8 of its size; a second would give 0.64, under
        // the limit of 0.7, so 0.8 is the smallest size that can be used.
        smallest.fontSize *= 0.8;
        const TextExtent digit = measureText("1", smallest);
        const bool room = digit.width <= cw && digit.height <= ch;
        // Texts are stored column by column, cell (k, j) at j * nR + k. Without room the vector is
        // empty, so it may be indexed only while cellLabels is true.
        std::vector<std::string> texts(room ? nC * nR : 0);
        const std::string* longest = nullptr;
        for (std::size_t j = 0; j < nC && room; ++j)
            for (std::size_t k = 0; k < nR; ++k) {
                const std::size_t r = r0 + k, c = c0 + j;
                std::string& s = texts[j * nR + k];
                // A position outside the data counts as NaN, for which the text is empty and no
                // label is drawn.
                s = heatmapCellText(r < rows && c < data[r].size() ? data[r][c] : std::nan(""));
                // The pointer stays valid because texts has its full size already and is not
                // resized. It marks the text with the most characters, which need not be the
                // widest one when drawn.
                if (!s.empty() && (!longest || s.size() > longest->size())) longest = &s;
            }
        // The labels are shrunk by 0.8 while the widest does not fit, and dropped below 0.7 of the
        // base size. A text that does not fit rules a size out before all are measured.
        GraphFont cellFont = font_;
        // No longest text means that there was no room or that all texts are empty, and the search
        // for a size is skipped.
        bool cellLabels = longest != nullptr;
        for (int step = 0; cellLabels; ++step) {
            if (step > 0) cellFont.fontSize *= 0.8;
            // With a base size of 10 the sizes tried are 10 and 8; the next, 6.4, is below 7 and
            // ends the search without labels.
            if (cellFont.fontSize < 0.7 * font_.fontSize) {
                cellLabels = false;
                break;
            }
            const TextExtent sample = measureText(*longest, cellFont);
            // The step is given up after one measurement, and the loop goes on with the next
            // smaller size.
            if (sample.width > cw || sample.height > ch) continue;
            bool fits = true;
            // Passing the sample is not enough, since a text with fewer characters can still be
            // wider, so each one that is not empty is measured.
            for (const std::string& s : texts) {
                if (s.empty()) continue;
                const TextExtent e = measureText(s, cellFont);
                if (e.width > cw || e.height > ch) {
                    fits = false;
                    break;
                }
            }
            if (fits) break;
        }
        // Without any values the cells are drawn in the placeholder colour instead of counting as
        // missing data.
        const bool anyValues = !chart_.cellValues.empty();
        std::vector<Point3> corners;
        std::vector<std::array<double, 4>> colours;
        const auto fillOf = [&](std::size_t k, std::size_t j, double& value) {
            // cellValues and cellColors run column by column over the full data, so the stride is
            // rows and not the visible nR. With 5 rows, r0 = 1 and c0 = 2, the first visible cell
            // has index 1 + 2 * 5 = 11.
            const std::size_t index = (r0 + k) + (c0 + j) * rows;
            // The value also goes back to the caller, which needs it to choose the label colour.
            // An index past the end reads as NaN.
            value = index < chart_.cellValues.size() ? chart_.cellValues[index] : std::nan("");
            if (anyValues && std::isnan(value)) return missing;
            if (anyValues && index < chart_.cellColors.size() && chart_.cellColors[index].size() >= 3)
                return Rgb{chart_.cellColors[index][0], chart_.cellColors[index][1], chart_.cellColors[index][2]};
            return placeholder;
        };
        const bool subPixel = cw < 1 || ch < 1;
        if (subPixel) {
            // Cells below a pixel: an image of the cell area, each pixel the colour of the cell
            // under its centre.
            const int W = std::max(1, static_cast<int>(std::lround(w * ratio_))), H = std::max(1, static_cast<int>(std::lround(h * ratio_)));
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(W) * static_cast<std::size_t>(H));
            // Clamping comes first so that a channel outside 0 to 1 cannot spill into the
            // neighbouring byte; 0.15 becomes 38.
            const auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
            for (int a = 0; a < H; ++a) {
                // Image row 0 stands for the first visible data row. With 100 pixel rows for 400
                // cells, row 0 takes cell 2 and row 99 cell 398; the minimum keeps rounding from
                // going past the last cell.
                const std::size_t k = std::min(nR - 1, static_cast<std::size_t>((a + 0.5) / H * static_cast<double>(nR)));
                for (int b = 0; b < W; ++b) {
                    const std::size_t j = std::min(nC - 1, static_cast<std::size_t>((b + 0.5) / W * static_cast<double>(nC)));
                    double value = 0;
                    const Rgb c = fillOf(k, j, value);
                    // Each pixel is packed as opaque alpha, red, green and blue, from the highest
                    // byte down.
                    pixels[static_cast<std::size_t>(a) * W + b] =
                        0xFF000000u | channel(c[0]) << 16 | channel(c[1]) << 8 | channel(c[2]);
                }
            }
            t_.drawImage(W, H, pixels, x, y, 0);
        } else {
            corners.reserve(4 * nC * nR);
            colours.reserve(4 * nC * nR);
        }
        // A label keeps the index of its text instead of a copy. Labels are collected here and
        // drawn after the fills and grid lines, so that neither covers them.
        struct Label {
            std::size_t text;
            double cx, cy;
            Rgb colour;
        };
        std::vector<Label> cellTexts;
        for (std::size_t k = 0; k < nR && !subPixel; ++k) {
            // y grows upwards while rows are counted from the top: with h = 200 and four rows, row
            // 0 spans y + 150 to y + 200.
            const double bottom = y + h - static_cast<double>(k + 1) * ch, top = bottom + ch;
            for (std::size_t j = 0; j < nC; ++j) {
                const double left = x + static_cast<double>(j) * cw, right = left + cw;
                double value = 0;
                const Rgb fill = fillOf(k, j, value);
                corners.insert(corners.end(), {{left, bottom, 0}, {left, top, 0}, {right, top, 0}, {right, bottom, 0}});
                // The colour is repeated for each of the four corners, which keeps colours and
                // corners the same length and the cell evenly filled.
                colours.insert(colours.end(), 4, rgba(fill));
                // The same column by column index as when the texts were made, although this loop
                // runs row by row.
                const std::size_t t = j * nR + k;
                if (cellLabels && !texts[t].empty())
                    cellTexts.push_back({t, (left + right) / 2, (bottom + top) / 2,
                                         autoColour ? (heatmapLabelIsBlack({fill[0], fill[1], fill[2]}, value) ? black : white)
                                                    : fixedLabel});
            }
        }
        // All cells go out in one call with the total corner count, 24 for a 2-by-3 map.
        if (!corners.empty()) t_.drawColoured(Primitive::Quads, corners, colours, {static_cast<int>(corners.size())});
        // Grid lines between cells below a pixel would cover the cells.
        if (grid && !subPixel) {
            std::vector<Point3> lines;
            // The loop includes nC, since nC columns have nC + 1 boundaries; the outer two lie on
            // the edges of the cell area.
            for (std::size_t j = 0; j <= nC; ++j) {
                const double at = x + static_cast<double>(j) * cw;
                lines.insert(lines.end(), {{at, y, 0}, {at, y + h, 0}});
            }
            for (std::size_t k = 0; k <= nR; ++k) {
                const double at = y + static_cast<double>(k) * ch;
                lines.insert(lines.end(), {{x, at, 0}, {x + w, at, 0}});
            }
            t_.setColor(edge[0], edge[1], edge[2], 1);
            t_.draw(Primitive::Lines, lines, {static_cast<int>(lines.size())});
        }
        for (const Label& l : cellTexts) {
            // Measured again in the size finally chosen, because centring needs the extent of that
            // font.
            const TextExtent e = measureText(texts[l.text], cellFont);
            text(texts[l.text], cellFont, l.colour, l.cx - e.width / 2, l.cy - e.height / 2);
        }
        for (std::size_t j = 0; j < nC; ++j) {
            const double left = x + static_cast<double>(j) * cw;
            columnLabel(j, left, left + cw);
        }
        for (std::size_t k = 0; k < nR; ++k) {
            const double bottom = y + h - static_cast<double>(k + 1) * ch;
            rowLabel(k, bottom, bottom + ch);
        }
    } else if (nR > 0) {
        // Rows without columns: a single column of placeholder boxes, a quarter of the width and
        // centred. For w = 400 it runs from x + 150 to x + 250.
        const double left = x + 0.375 * w, right = left + 0.25 * w, ch = h / static_cast<double>(nR);
        for (std::size_t k = 0; k < nR; ++k) {
            const double bottom = y + h - static_cast<double>(k + 1) * ch, top = bottom + ch;
            quad(left, bottom, right, top, placeholder, true);
            if (grid) quad(left, bottom, right, top, edge, false);
            rowLabel(k, bottom, top);
        }
    } else if (nC > 0) {
        // Columns without rows: the same layout turned, one row of boxes a quarter of the height,
        // centred vertically.
        const double bottom = y + 0.375 * h, top = bottom + 0.25 * h, cw = w / static_cast<double>(nC);
        for (std::size_t j = 0; j < nC; ++j) {
            const double left = x + static_cast<double>(j) * cw, right = left + cw;
            quad(left, bottom, right, top, placeholder, true);
            if (grid) quad(left, bottom, right, top, edge, false);
            columnLabel(j, left, right);
        }
    } else {
        // Neither rows nor columns: one placeholder box in the middle, a quarter of the area's
        // width and height.
        quad(x + 0.375 * w, y + 0.375 * h, x + 0.625 * w, y + 0.625 * h, placeholder, true);
        quad(x + 0.375 * w, y + 0.375 * h, x + 0.625 * w, y + 0.625 * h, edge, false);
    }
    // The cell fills reach the edge of the area and cover part of the outline drawn at the start,
    // so it is drawn again on top.
    if (nC > 0 && nR > 0) quad(x, y, x + w, y + h, edge, false);
}

void HeatmapPainter::labels(double widest, double tallest) {
    const double x = chart_.innerPixelBox[0], y = chart_.innerPixelBox[1], w = chart_.innerPixelBox[2],
                 h = chart_.innerPixelBox[3];
    const std::vector<std::string> title = chart_.getStringVectorProperty("Title");
    // Lines from the top down, the last one just above the cell area.
    double height = 0;
    // The total height is needed first because the lines are placed downwards. Two lines of height
    // 15 start from y + h + 34 and land at y + h + 19 and y + h + 4.
    for (const std::string& line : title) height += measureText(line, font_).height;
    double current = y + h + 4 + height;
    for (const std::string& line : title) {
        const TextExtent e = measureText(line, font_);
        current -= e.height;
        text(line, font_, fontColour_, x + w / 2 - e.width / 2, current);
    }
    // Starts at the lower edge of the tallest column label, which hangs 8 pixels below the cells.
    // With tallest = 12 and a line height of 15, the first line is drawn at y - 35.
    current = y - tallest - 8;
    for (const std::string& line : chart_.getStringVectorProperty("XLabel")) {
        const TextExtent e = measureText(line, font_);
        current -= e.height;
        text(line, font_, fontColour_, x + w / 2 - e.width / 2, current);
    }
    // The widest row label begins at x - widest - 8, so 12 leaves a gap of 4 pixels.
    current = x - widest - 12;
    for (const std::string& line : chart_.getStringVectorProperty("YLabel")) {
        const TextExtent e = measureText(line, font_);
        // The text is turned by 90 degrees, so its height uses up horizontal space and each
        // further line moves left, while its width centres it vertically.
        current -= e.height;
        text(line, font_, fontColour_, current, y + h / 2 - e.width / 2, 90);
    }
}

// Draws geometry that the chart has already worked out. The size of each list is tested before it
// is indexed, so a part that was not prepared is left out and the others still appear.
void HeatmapPainter::colorbar() {
    GraphFont font = font_;
    font.fontSize *= 0.9;
    if (chart_.hasMissingData && chart_.missingDataSwatch.size() == 4) {
        const Rgb c = colourOf(chart_.getPropertyValue("MissingDataColor"), placeholder);
        t_.setColor(c[0], c[1], c[2], 1);
        t_.draw(Primitive::Quads, chart_.missingDataSwatch, {4});
        t_.draw(Primitive::LineLoop, chart_.missingDataSwatch, {4});
        if (chart_.missingDataLabelPosition.size() >= 2)
            text(chart_.getStringProperty("MissingDataLabel"), font, fontColour_, chart_.missingDataLabelPosition[0],
                 chart_.missingDataLabelPosition[1]);
    }
    const std::vector<Point3>& v = chart_.colorbarVertices;
    // Needs one colour for each vertex. The counts list holds a 4 for each quad, so 8 vertices
    // give two entries.
    if (v.size() > 2 && chart_.colorbarQuadColors.size() == v.size()) {
        std::vector<std::array<double, 4>> colours;
        for (const auto& c : chart_.colorbarQuadColors) colours.push_back({c[0], c[1], c[2], 1});
        t_.drawColoured(Primitive::Quads, v, colours, std::vector<int>(v.size() / 4, 4));
    }
    if (chart_.colorbarOutline.size() == 4) {
        t_.setColor(0, 0, 0, 1);
        t_.draw(Primitive::LineLoop, chart_.colorbarOutline, {4});
    }
    // Without tick labels a warning is printed and the function ends, so the exponent text is left
    // out as well.
    if (chart_.colorbarTickLabels.empty()) {
        write_to_cout(msg::tr("警告：色条刻度值精度不够无法显示！\n"));
        return;
    }
    t_.setColor(0, 0, 0, 1);
    for (std::size_t i = 0; i < chart_.colorbarTickLabels.size(); ++i) {
        // A tick line is six numbers, x, y and z of both ends. If it is absent or too short, the
        // label of that tick can still be drawn.
        if (i < chart_.colorbarTickLines.size() && chart_.colorbarTickLines[i].size() >= 6) {
            const auto& l = chart_.colorbarTickLines[i];
            t_.setColor(0, 0, 0, 1);
            t_.draw(Primitive::Lines, {{l[0], l[1], l[2]}, {l[3], l[4], l[5]}}, {2});
        }
        if (i < chart_.colorbarTickLabelPositions.size() && chart_.colorbarTickLabelPositions[i].size() >= 2)
            text(chart_.colorbarTickLabels[i], font, fontColour_, chart_.colorbarTickLabelPositions[i][0],
                 chart_.colorbarTickLabelPositions[i][1]);
    }
    // Only a positive exponent is shown. The text is set 5 pixels right of and above the third
    // corner of the last colour bar quad.
    if (chart_.colorbarExponent > 0 && v.size() >= 2) {
        const Point3& corner = v[v.size() - 2];
        t_.drawScriptText("x10^{" + std::to_string(chart_.colorbarExponent) + "}", font, rgba(fontColour_),
                          corner.x + 5, corner.y + 5, 0);
    }
}

void drawHeatmap(GraphicsBase* object) {
    if (!object) return;
    // An object without a render target is skipped without an error.
    if (OpenglRender* render = renderTargetOf(object)) drawHeatmapOn(*render, object);
}

const TypeHandlerRow heatmapTypeHandlers[] = {{"Heatmap", &drawHeatmap, nullptr}};
// The integer exists so that its initialiser registers the handler during static initialisation.
// The table must stay above it, since variables in one source file are initialised in the order of
// their definition.
const int heatmapTypeHandlersEntered = (registerTypeHandlers(heatmapTypeHandlers), 0);

}  // namespace

// NaN gives an empty text, which cells() takes as no label. Infinities are handled before the
// formatting; other values are rounded to four decimals and trimmed, so 1234.56789 gives
// "1234.5679" and 0.00001 gives "0".
std::string heatmapCellText(double v) {
    if (std::isnan(v)) return {};
    if (std::isinf(v)) return v > 0 ? "Inf" : "-Inf";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return trimmed(buf);
}

bool heatmapLabelIsBlack(const std::vector<double>& c, double value) {
    if (std::isnan(value) || c.size() < 3) return false;
    // Black is chosen when the strongest channel is about 0.95 or more: {1, 0.5, 0} gets black,
    // {0.9, 0.2, 0.2} gets white. A NaN value or an incomplete colour has already returned false,
    // which means white.
    return !(1 - std::max({c[0], c[1], c[2]}) > 0.05);
}

void drawHeatmapOn(OpenglRender& render, GraphicsBase* object) {
    auto* chart = dynamic_cast<HeatmapChartObject*>(object);
    if (!chart) return;
    // The target gets the size in device pixels as well as the logical size, and this is set up
    // before the painter draws anything.
    render.target().loadFigureSpace(static_cast<int>(render.width_ * render.pixelRatio_),
                                    static_cast<int>(render.height_ * render.pixelRatio_), render.width_, render.height_);
    HeatmapPainter painter(render, *chart);
    // Both start at 0 and are filled by cells(), then tell labels() how far out to put the axis
    // titles; swapping the two calls would draw the titles over the row and column labels.
    double widest = 0, tallest = 0;
    painter.cells(widest, tallest);
    painter.labels(widest, tallest);
    if (equalsIgnoringCase(chart->getStringProperty("ColorbarVisible"), "on")) painter.colorbar();
}

}  // namespace zelv::graph
