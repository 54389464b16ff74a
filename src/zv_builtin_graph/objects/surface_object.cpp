/*
 * Checks a surface's grids, colours and opacities against one another before storing them, and
 * derives its data ranges and line style. A single value goes through setProperty, which compares
 * it with what is already stored and then hands it to DrawObject. A map goes through
 * applyProperties, which first settles the entries that depend on each other, the data group and
 * then the alpha group, and passes the rest to setProperty in call order. The group steps write
 * through DrawObject::setProperty directly, because the checks of this class would compare new
 * values with old partners. Refusals are thrown as std::invalid_argument.
 */
#include "objects/surface_object.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/graph_message.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

namespace {

const char* const messageX = "x 坐标数据，指定为大小与 ZData 相同的矩阵或长度为 n 的向量，其中 [m,n] = size(ZData)";
const char* const messageY = "y 坐标数据，指定为大小与 ZData 相同的矩阵或长度为 m 的向量，其中 [m,n] = size(ZData)";
const char* const highDimensions = "值必须是数值类型的标量、向量或数组。不支持高维数据";
const char* const alphaShape = "AlphaData 数组的形状或大小错误。";
const char* const alphaSize = "AlphaData 必须为标量或与 CData 大小相等的矩阵。";
// Takes the property name first and the refused word second; the positional markers let a
// translation reorder them.
const char* const alphaGrid = "设置 %1$s 为 '%2$s' 时，AlphaData 必须为与 ZData 大小相同的矩阵。";

std::vector<long> dimsOf(const value_ptr& v) { return v && v->has_payload() ? valueDims(*v) : std::vector<long>{}; }

// count multiplies all dimensions, whereas sameGrid compares the first two alone: a 4-by-5-by-3
// CData has count 60 and still matches a 4-by-5 ZData, which is how true colour passes the checks.
struct Shape {
    long rows = 0, cols = 0, count = 0;
    std::size_t ndims = 0;
    bool vector() const { return ndims == 2 && ((rows == 1 && cols >= 1) || (cols == 1 && rows >= 1)); }
    bool sameGrid(const Shape& o) const { return rows == o.rows && cols == o.cols; }
};

// A missing value gives zeros throughout, so count > 0 also tells whether there is any data.
Shape shapeOf(const value_ptr& v) {
    const std::vector<long> d = dimsOf(v);
    Shape s;
    s.ndims = d.size();
    if (d.empty()) return s;
    s.rows = d[0];
    s.cols = d.size() > 1 ? d[1] : 1;
    s.count = 1;
    for (long k : d) s.count *= k;
    return s;
}

// Gives nothing for numbers and for missing values, so a result means that the property holds a
// word such as "flat" or "none"; the colour and alpha rules below rest on that difference.
std::optional<std::string> wordOf(const value_ptr& v) {
    if (!v || v->type() == ZA_DOUBLE || !isTextScalar(*v)) return std::nullopt;
    return textOf(*v);
}

bool isWord(const value_ptr& v, const char* word) {
    const auto w = wordOf(v);
    return w && equalsIgnoringCase(*w, word);
}

bool flatOrInterp(const std::string& s) { return equalsIgnoringCase(s, "flat") || equalsIgnoringCase(s, "interp"); }

[[noreturn]] void refuse(const std::string& text) { throw std::invalid_argument(text); }

// A coordinate grid fits an m-by-n Z as a vector of `along` elements or as an m-by-n matrix.
bool coordinatesFit(const Shape& c, const Shape& z, long along) {
    // A vector's orientation does not matter, just its length: for a 4-by-5 Z, X may be 1-by-5 or
    // 5-by-1 with along = 5, and Y needs 4 elements.
    return c.vector() ? c.count == along : c.sameGrid(z);
}

// The first page of a numeric array, column-major, as doubles.
std::vector<double> firstPage(const value_ptr& v, long& rows, long& cols) {
    const Shape s = shapeOf(v);
    rows = s.rows;
    cols = s.cols;
    std::vector<double> data = v && v->has_payload() ? numbersOf(*v) : std::vector<double>{};
    // Cuts off the later pages: 60 values of a 4-by-5-by-3 array become the first 20.
    data.resize(std::min<std::size_t>(data.size(), static_cast<std::size_t>(rows * cols)));
    // Too few values reset the extents as well, so rows * cols equals the size of the returned
    // list and callers can index by it.
    if (data.size() != static_cast<std::size_t>(rows * cols)) rows = cols = 0, data.clear();
    return data;
}

}  // namespace

SurfaceObject::SurfaceObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {}

// Each branch checks one property against its stored partners and throws before that property is
// written; names without a branch go straight to the base. The name is compared in lower case but
// stored as given.
bool SurfaceObject::setProperty(const std::string& name, const value_ptr& value) {
    value_ptr v = value;
    const std::string key = lowerAscii(name);
    // The heights as stored before this call; for ZData itself the new shape is in s.
    const Shape z = shapeOf(getPropertyValue("ZData"));
    const Shape s = shapeOf(v);
    if (key == "xdata" || key == "ydata") {
        const bool x = key == "xdata";
        const char* message = x ? messageX : messageY;
        // Coordinates are accepted unchecked while there are no heights, which lets X and Y be
        // stored first. Once Z is there, a new grid size has to come through applyProperties with
        // X, Y and Z together.
        if (z.count > 0) {
            if (!v || v->type() != ZA_DOUBLE) refuse(msg::tr(message));
            if (s.ndims > 2) refuse(msg::tr(highDimensions));
            if (!coordinatesFit(s, z, x ? z.cols : z.rows)) refuse(msg::tr(message));
        }
    } else if (key == "zdata") {
        if (s.ndims > 2) refuse(msg::tr(highDimensions));
        // A 1-by-1 value counts as a vector and is refused here too.
        if (s.vector()) refuse(msg::tr("Z 必须为矩阵，不能是标量或向量。"));
        const Shape x = shapeOf(getPropertyValue("XData")), y = shapeOf(getPropertyValue("YData"));
        // X and Y must already fit the new heights: a 4-by-5 Z needs 5 X values and 4 Y values, or
        // full 4-by-5 grids.
        if (!coordinatesFit(x, s, s.cols) || !coordinatesFit(y, s, s.rows)) refuse(msg::tr("数据维度必须一致。"));
        // Under automatic colours CData follows the heights. The base setter is needed, since the
        // CData check of this class would still compare with the old ZData.
        if (isWord(getPropertyValue("CDataMode"), "auto")) DrawObject::setProperty("CData", v);
    } else if (key == "cdata") {
        if (!s.sameGrid(z)) refuse(msg::tr("输入的 CData 的格式不对！"));
    } else if (key == "cdatamode") {
        // Switching to automatic colours copies the present heights into CData at once instead of
        // waiting for the next ZData.
        if (v && wordOf(v) == std::optional<std::string>("auto")) DrawObject::setProperty("CData", getPropertyValue("ZData"));
    } else if (key == "alphadata") {
        if (s.count == 1) {
            // A single opacity value cannot serve "flat" or "interp", which need one per grid
            // point, so it is refused while either alpha property holds a word.
            if (wordOf(getPropertyValue("FaceAlpha")) || wordOf(getPropertyValue("EdgeAlpha"))) refuse(msg::tr(alphaShape));
        } else if (s.ndims > 2 || !s.sameGrid(shapeOf(getPropertyValue("CData")))) {
            refuse(msg::tr(alphaSize));
        }
    } else if (key == "facealpha" || key == "edgealpha") {
        if (const auto word = wordOf(v)) {
            // Opacity per point needs an AlphaData entry for each height, so its grid must already
            // match before the word is accepted.
            if (flatOrInterp(*word) && !shapeOf(getPropertyValue("AlphaData")).sameGrid(z))
                refuse(formatText2(alphaGrid, name, *word));
            const char* partner = key == "facealpha" ? "FaceColor" : "EdgeColor";
            const auto colour = wordOf(getPropertyValue(partner));
            // Two words must agree: with FaceColor "flat", FaceAlpha "flat" passes and "interp" is
            // refused. A numeric colour or "none" goes with any alpha word.
            if (colour && !equalsIgnoringCase(*colour, "none") && !equalsIgnoringCase(*colour, *word))
                refuse(formatText3("当 %1$s 为 '%2$s' 时，%3$s 也必须为 '%2$s' 或颜色值。", name, *word, partner));
        }
    } else if (key == "facecolor" || key == "edgecolor") {
        if (auto word = wordOf(v)) {
            if (key == "facecolor" && equalsIgnoringCase(*word, "texturemap")) {
                write_to_cout(msg::tr("警告：FaceColor 暂不支持设置为 'texturemap'。设置未成功。\n"));
                // The stored colour replaces the refused word, and setting word to "none" skips
                // the partner check below, so the final store writes back what was already there.
                v = getPropertyValue("FaceColor");
                word = "none";
            }
            const char* partner = key == "facecolor" ? "FaceAlpha" : "EdgeAlpha";
            const auto alpha = wordOf(getPropertyValue(partner));
            // The same agreement seen from the colour's side. Changing both properties from "flat"
            // to "interp" one by one would therefore fail at the first, which is why
            // applyAlphaGroup handles the pair.
            if (!equalsIgnoringCase(*word, "none") && alpha && !equalsIgnoringCase(*alpha, *word))
                refuse(formatText3("当 %1$s 为 '%2$s' 时，%3$s 也必须为 '%2$s' 或 0 到 1 之间的数值。", name, *word,
                                   partner));
        }
    }
    return DrawObject::setProperty(name, v);
}

bool SurfaceObject::setProperties(const std::unordered_map<std::string, value_ptr>& values) {
    return applyAsMap(values);
}

// Lets the whole grid change size in one call, for example from 4-by-5 to 10-by-20, where storing
// X alone would be refused against the old Z. It needs all three coordinates in the map; otherwise
// it does nothing and the entries are handled one by one.
void SurfaceObject::storeDataGroup(NameValueMap& batch, std::vector<std::string>& done) {
    const value_ptr xv = batch.find("XData"), yv = batch.find("YData"), zv = batch.find("ZData");
    if (!xv || !yv || !zv) return;
    value_ptr cv = batch.find("CData");
    // Without CData in the map the colours follow the heights while CDataMode is "auto"; a
    // manual CData stays as it is.
    if (!cv && isWord(getPropertyValue("CDataMode"), "auto")) cv = zv;
    const Shape z = shapeOf(zv);
    if (!coordinatesFit(shapeOf(xv), z, z.cols)) refuse(msg::tr(messageX));
    if (!coordinatesFit(shapeOf(yv), z, z.rows)) refuse(msg::tr(messageY));
    if (cv && !shapeOf(cv).sameGrid(z)) refuse(msg::tr("输入的CData的格式不对！"));
    // All shapes have been compared by now, so a refusal leaves the stored grid untouched.
    DrawObject::setProperty("XData", xv);
    DrawObject::setProperty("YData", yv);
    DrawObject::setProperty("ZData", zv);
    if (cv) DrawObject::setProperty("CData", cv);
    // Names listed here are passed over by the later steps, which would otherwise check and store
    // them again.
    done.insert(done.end(), {"XData", "YData", "ZData", "CData"});
}

// Checks the alpha and colour words of one call against the values that will hold after it, not
// against those being replaced. What it stores is added to done; the remaining entries are left to
// the last loop of applyProperties.
void SurfaceObject::applyAlphaGroup(const NameValueMap& call, NameValueMap& batch, std::vector<std::string>& done) {
    const auto held = [&](const char* name) {
        return batch.contains(name) && std::find(done.begin(), done.end(), name) == done.end();
    };
    // The value as it will be after the call: the one given, or else the one already stored.
    const auto fresh = [&](const char* name) {
        const value_ptr v = call.find(name);
        return v ? v : getPropertyValue(name);
    };
    // Bypasses the checks of setProperty, so the caller has to have made the matching comparison
    // first.
    const auto store = [&](const char* name) {
        DrawObject::setProperty(name, batch.find(name));
        done.emplace_back(name);
    };
    if (!call.contains("ZData") && !call.contains("AlphaData")) {
        const char* pairs[2][3] = {{"FaceAlpha", "FaceColor", "当 FaceColor 为 '%1$s' 时，FaceAlpha 也必须为 '%2$s' 或 0 到 1 之间的数值。"},
                                   {"EdgeAlpha", "EdgeColor", "当 EdgeColor 为 '%1$s' 时，EdgeAlpha 也必须为 '%2$s' 或 0 到 1 之间的数值。"}};
        for (const auto& p : pairs) {
            if (!held(p[0]) || !held(p[1])) continue;
            const auto alpha = wordOf(batch.find(p[0])), colour = wordOf(batch.find(p[1]));
            if (alpha && colour && !equalsIgnoringCase(*colour, "none")) {
                if (!equalsIgnoringCase(*alpha, *colour)) refuse(formatText2(p[2], *colour, *colour));
                // Just the colour is stored here. The alpha word follows later through
                // setProperty, which then finds the new colour as its partner and still checks the
                // AlphaData grid.
                store(p[1]);
            }
            return;
        }
        return;
    }
    // Without an alpha property to settle, a new AlphaData is left to setProperty.
    if (!held("FaceAlpha") && !held("EdgeAlpha")) return;
    const Shape newZ = shapeOf(fresh("ZData")), newAlpha = shapeOf(fresh("AlphaData"));
    bool faceStored = false;
    if (held("FaceAlpha"))
        if (const auto fa = wordOf(batch.find("FaceAlpha"))) {
            if (flatOrInterp(*fa)) {
                if (!newAlpha.sameGrid(newZ)) refuse(formatText2(alphaGrid, "FaceAlpha", *fa));
                store("FaceAlpha");
                faceStored = true;
            }
            const auto fc = wordOf(fresh("FaceColor"));
            if (fc) {
                if (!equalsIgnoringCase(*fc, "none") && !equalsIgnoringCase(*fc, *fa))
                    refuse(formatText2("当 FaceAlpha 为 '%1$s' 时，FaceColor 也必须为 '%2$s' 或颜色值。", *fa, *fa));
                if (held("FaceColor")) store("FaceColor");
            }
        }
    if (held("EdgeAlpha"))
        if (const auto ea = wordOf(batch.find("EdgeAlpha")); ea && flatOrInterp(*ea)) {
            // After a stored FaceAlpha the same two shapes have already been compared, so
            // EdgeAlpha is left for setProperty, which runs after AlphaData has been stored below.
            if (!faceStored) {
                if (!newAlpha.sameGrid(newZ)) refuse(formatText2(alphaGrid, "EdgeAlpha", *ea));
                store("EdgeAlpha");
            }
            const auto ec = wordOf(fresh("EdgeColor"));
            if (ec) {
                if (!equalsIgnoringCase(*ec, "none") && !equalsIgnoringCase(*ec, *ea))
                    refuse(formatText2("当 EdgeAlpha 为 '%1$s' 时，EdgeColor 也必须为 '%2$s' 或颜色值。\n", *ea, *ea));
                if (held("EdgeColor")) store("EdgeColor");
            }
        }
    if (held("AlphaData")) {
        const Shape ad = shapeOf(batch.find("AlphaData"));
        if (ad.count == 1) {
            if (wordOf(call.find("FaceAlpha")) || wordOf(call.find("EdgeAlpha"))) refuse(msg::tr(alphaShape));
        } else if (ad.ndims > 2 || !ad.sameGrid(shapeOf(fresh("CData")))) {
            refuse(msg::tr(alphaSize));
        }
        store("AlphaData");
    }
}

bool SurfaceObject::applyProperties(const NameValueMap& values) {
    // The flag is cleared before anything is stored, so it covers this one call even if a store
    // throws.
    if (skipChecksOnce) {
        skipChecksOnce = false;
        for (const std::string& name : values.order) DrawObject::setProperty(name, values.entries.at(name));
        return true;
    }
    NameValueMap batch = values;
    std::vector<std::string> done;
    storeDataGroup(batch, done);
    applyAlphaGroup(values, batch, done);
    // Entries go through the full checks in call order, each seeing those stored before it; a
    // refusal here does not undo the earlier ones.
    for (const std::string& name : values.order)
        if (std::find(done.begin(), done.end(), name) == done.end()) setProperty(name, values.entries.at(name));
    return true;
}

bool SurfaceObject::queryRangeFirst(double* low, double* high) const {
    long rows = 0, cols = 0;
    const std::vector<double> data = firstPage(getPropertyValue("CData"), rows, cols);
    // Starting from +Inf and -Inf lets the first finite value set both ends: 3, NaN, 7, Inf gives
    // 3 and 7. True is returned even when no value was finite, so a caller has to be ready for low
    // > high.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (double v : data)
        if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
    if (low) *low = lo;
    if (high) *high = hi;
    return true;
}

bool SurfaceObject::queryRangeSecond(double* low, double* high) const {
    const std::string mapping = getStringProperty("AlphaDataMapping");
    if (!equalsIgnoringCase(mapping, "scaled") && !equalsIgnoringCase(mapping, "direct")) return false;
    const value_ptr alpha = getPropertyValue("AlphaData");
    const std::vector<double> data = alpha && alpha->has_payload() ? numbersOf(*alpha) : std::vector<double>{};
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    // A single value is widened so that the range has a width: 0.5 gives -0.5 and 1.5. A NaN stays
    // NaN and fails the comparison below. With several values infinities count here, unlike in the
    // colour range.
    if (data.size() == 1) {
        lo = data[0] - 1;
        hi = data[0] + 1;
    } else {
        for (double v : data)
            if (!std::isnan(v)) lo = std::min(lo, v), hi = std::max(hi, v);
    }
    // Only a meaningful range takes part in the automatic alpha limits.
    if (!(lo <= hi)) return false;
    if (low) *low = lo;
    if (high) *high = hi;
    return true;
}

DrawRecord SurfaceObject::lineStyleRecord() const {
    DrawRecord r;
    r.lineWidth = getDoubleProperty("LineWidth");
    const value_ptr edge = getPropertyValue("EdgeColor");
    r.color = edge;
    // "flat" edges take their colours from the data, so the word is replaced by the first page of
    // CData as a matrix; unusable data gives a 0-by-0 one.
    if (isWord(edge, "flat")) {
        long rows = 0, cols = 0;
        const std::vector<double> page = firstPage(getPropertyValue("CData"), rows, cols);
        auto* m = new matrix<double>(rows, cols);
        for (long k = 0; k < rows * cols; ++k) (*m)(k) = page[static_cast<std::size_t>(k)];
        r.color = wrapMatrixValue(ZA_DOUBLE, m);
    }
    // A word or a missing EdgeColor has no components to give, so the style gets an empty row.
    r.style.edgeColor = rowValue(edge && !wordOf(edge) ? numbersOf(*edge) : std::vector<double>{});
    r.style.faceColor = rowValue({1, 1, 0});
    return r;
}

}  // namespace zelv::graph
