/*
 * Keeps the geometry, colours and alpha of a patch consistent while its properties change.
 * buildGeometry must first turn coordinates into faces and vertices, or the reverse; until it has
 * set geometryReady, validation and setting raise an error. A single change passes
 * validateProperty and then updates the properties that depend on it, while applyProperties
 * handles a group and restores the saved state when a step throws. Derived values are stored
 * through DrawObject::setProperty, which avoids starting the derivation again. When a style is
 * read, updateColors resolves the colour data into colorRows, which the line, marker and legend
 * records then share.
 */
#include "objects/patch_object.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <string>

#include <zelvara/zv_builtin_graph/color_mapping.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "objects/axes.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/line_objects.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/name_value.hpp"

namespace zelv::graph {

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

// A column-major double matrix.
struct Dense {
    long rows = 0, cols = 0;
    std::vector<double> v;
    Dense() = default;
    Dense(long r, long c, double fill = 0) : rows(r), cols(c), v(static_cast<std::size_t>(r * c), fill) {}
    double& at(long i, long j) { return v[static_cast<std::size_t>(i + j * rows)]; }
    double at(long i, long j) const { return v[static_cast<std::size_t>(i + j * rows)]; }
};

// The range test relies on the order of the type codes: a class counts as an array class if its
// code lies from ZA_INT8 to ZA_LOGICAL, and strings are added by name.
bool arrayClass(const value_ptr& v) {
    if (!v) return false;
    const int t = v->type();
    return (t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING;
}

bool complexClass(const value_ptr& v) { return v && (v->type() == ZA_COMPLEX_DOUBLE || v->type() == ZA_COMPLEX_SINGLE); }

bool numericClass(const value_ptr& v) { return v && v->type() >= ZA_INT8 && v->type() <= ZA_COMPLEX_SINGLE; }

// A null value or one without payload gives an empty list, which the size helpers below turn into
// 0.
std::vector<long> dimsOf(const value_ptr& v) { return v && v->has_payload() ? valueDims(*v) : std::vector<long>{}; }

long countOf(const value_ptr& v) {
    const std::vector<long> d = dimsOf(v);
    if (d.empty()) return 0;
    long n = 1;
    for (long k : d) n *= k;
    return n;
}

bool emptyValue(const value_ptr& v) { return countOf(v) == 0; }

long rowsOf(const value_ptr& v) {
    const std::vector<long> d = dimsOf(v);
    return d.empty() ? 0 : d[0];
}

// This is the second dimension alone, unlike tailOf: a 2-by-3-by-4 value has 3 columns here but a
// tail of 12.
long colsOf(const value_ptr& v) {
    const std::vector<long> d = dimsOf(v);
    return d.size() < 2 ? 0 : d[1];
}

// Product of the dimensions after the first.
long tailOf(const value_ptr& v) {
    const std::vector<long> d = dimsOf(v);
    if (d.empty()) return 0;
    long n = 1;
    for (std::size_t k = 1; k < d.size(); ++k) n *= d[k];
    return n;
}

// A 1-by-1 value counts as a vector, while a 1-by-0 value does not.
bool isVector(const value_ptr& v) {
    const std::vector<long> d = dimsOf(v);
    return d.size() == 2 && ((d[0] == 1 && d[1] >= 1) || (d[1] == 1 && d[0] >= 1));
}

template <class T> void appendComplex(const za_obj& value, std::vector<double>& out) {
    const auto& m = value.payload<matrix<std::complex<T>>>();
    out.reserve(static_cast<std::size_t>(m.size()));
    for (long k = 0; k < m.size(); ++k) out.push_back(static_cast<double>(m(k).real()));
}

// Every element as a real double, column-major: complex values give their real parts.
std::vector<double> realDoubles(const value_ptr& v) {
    std::vector<double> out;
    if (!v || !v->has_payload()) return out;
    switch (v->type()) {
        case ZA_COMPLEX_DOUBLE:
            appendComplex<double>(*v, out);
            return out;
        case ZA_COMPLEX_SINGLE:
            appendComplex<float>(*v, out);
            return out;
        case ZA_CHAR: {
            const auto& m = v->payload<matrix<char>>();
            // Going through unsigned char keeps character codes above 127 from turning negative.
            for (long k = 0; k < m.size(); ++k) out.push_back(static_cast<unsigned char>(m(k)));
            return out;
        }
        default:
            return numbersOf(*v);
    }
}

// The data must hold at least as many elements as the dimensions ask for, in column-major order,
// because the loop reads one for each element without a check.
value_ptr doubleArray(const std::vector<long>& dims, const std::vector<double>& data) {
    auto* m = new matrix<double>(dims);
    for (long k = 0; k < m->size(); ++k) (*m)(k) = data[static_cast<std::size_t>(k)];
    return GraphicsBase::wrapMatrixValue(ZA_DOUBLE, m);
}

value_ptr denseValue(const Dense& d) { return doubleArray({d.rows, d.cols}, d.v); }

value_ptr emptyMatrix() { return denseValue(Dense{}); }

// The value as a real double array of the same size; a real double value is kept as it is.
value_ptr realDoubleValue(const value_ptr& v) {
    if (!v || v->type() == ZA_DOUBLE) return v;
    // Other classes, such as strings, go back unchanged, so the caller still has to reckon with a
    // value that is not double.
    if (!numericClass(v) && v->type() != ZA_LOGICAL && v->type() != ZA_CHAR) return v;
    std::vector<long> dims = dimsOf(v);
    if (dims.empty()) dims = {0, 0};
    return doubleArray(dims, realDoubles(v));
}

// Higher dimensions are folded into the columns: a 2-by-3-by-4 value becomes 2 rows and 12
// columns. A value without dimensions becomes 0-by-0.
Dense denseOf(const value_ptr& v) {
    Dense d;
    const std::vector<long> dims = dimsOf(v);
    if (dims.empty()) return d;
    d.rows = dims[0];
    d.cols = tailOf(v);
    d.v = realDoubles(v);
    // Makes the storage match the dimensions, so at() stays in range for valid indices even if
    // fewer numbers were read; the gaps are NaN.
    d.v.resize(static_cast<std::size_t>(d.rows * d.cols), nan);
    return d;
}

// The width is passed in because an empty row list can't tell it. Short rows are filled up with
// NaN, and entries beyond the width are dropped.
Dense denseOfRows(const MatrixRows& rows, long cols) {
    Dense d(static_cast<long>(rows.size()), cols, nan);
    for (long i = 0; i < d.rows; ++i)
        for (long j = 0; j < cols && j < static_cast<long>(rows[static_cast<std::size_t>(i)].size()); ++j)
            d.at(i, j) = rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    return d;
}

MatrixRows rowsOfDense(const Dense& d) {
    MatrixRows rows(static_cast<std::size_t>(d.rows), std::vector<double>(static_cast<std::size_t>(d.cols)));
    for (long i = 0; i < d.rows; ++i)
        for (long j = 0; j < d.cols; ++j) rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = d.at(i, j);
    return rows;
}

bool textIs(const value_ptr& v, const char* word) {
    if (!v || !isTextScalar(*v)) return false;
    const auto t = textOf(*v);
    return t && equalsIgnoringCase(*t, word);
}

bool isText(const value_ptr& v) { return v && isTextScalar(*v); }

bool dataDriven(const value_ptr& v) { return textIs(v, "flat") || textIs(v, "interp"); }

// The first of the names that equals `name` in any letter case; null when none does.
const char* canonicalOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (equalsIgnoringCase(name, n)) return n;
    return nullptr;
}

// The order is significant: applyPropertiesInOrder uses the position in this list as an index
// through its enum X, Y, Z, VX, FC, C, FV, so both must change together.
const std::initializer_list<const char*> geometryNames = {"XData", "YData", "ZData", "Vertices", "Faces",
                                                          "CData", "FaceVertexCData"};

std::string vertexCountText(long v) { return std::to_string(v < 0 ? 0 : v); }

[[noreturn]] void faceIndexError(long vertices) {
    msg::arg_error("属性 Faces 的取值存在大于 Vertices 的最大索引 %s 或小于 1 的值。", vertexCountText(vertices).c_str());
}

// Every face entry must name a vertex: 1 to `vertices` after truncation, NaN refused.
void checkFaceIndices(const Dense& faces, long vertices) {
    for (double e : faces.v) {
        if (std::isnan(e)) faceIndexError(vertices);
        // Truncation comes before the test: with 4 vertices, 4.9 names vertex 4 and is accepted,
        // while 0.9 becomes 0 and is refused.
        const double k = std::trunc(e);
        if (k < 1 || k > static_cast<double>(vertices)) faceIndexError(vertices);
    }
}

// Finds the limits of the finite values. An empty list leaves lo and hi as they were, so the
// caller's earlier range survives.
void colorDataRangeOf(const std::vector<double>& values, double& lo, double& hi) {
    bool seen = false;
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        if (!seen) lo = hi = v, seen = true;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (seen) {
        // A constant range is widened so that the limits differ: values that are all 5 give 4 to
        // 6.
        if (lo == hi) lo -= 1, hi += 1;
        return;
    }
    if (values.empty()) return;
    // No value is finite here, so the first one decides: NaN makes both limits NaN, and an
    // infinity stays infinite after adding or subtracting 1.
    const double v = values.front();
    if (std::isnan(v)) {
        lo = hi = nan;
    } else {
        lo = v - 1;
        hi = v + 1;
    }
}

// Gives null when the parent handle doesn't lead to an Axis, so callers must test the result.
const Axis* axisOf(const GraphicsBase& o) { return dynamic_cast<const Axis*>(HandleRegistry::instance().find(o.parent)); }

// The first row of a colour matrix as a 1-by-K row; other values as they are.
value_ptr firstRowOnly(const value_ptr& v) {
    if (!v || v->type() != ZA_DOUBLE || rowsOf(v) <= 1) return v;
    return makeRealVectorValue(rowsOfDense(denseOf(v)).front(), 1);
}

// The state that applyProperties copies before a group of changes and puts back on failure. The
// sizes are in the order x, y, z, each with rows before columns.
struct Snapshot {
    PropertyMap properties;
    MatrixRows colorRows, vertexRows;
    double colorDataMin, colorDataMax;
    std::int64_t sizes[6];
};

}  // namespace

PatchObject::PatchObject(std::int32_t parentHandle, const std::string& type, const std::string& kind)
    : DrawObject(parentHandle, type, kind) {}

// ---- Geometry ----

void PatchObject::buildGeometry(const std::unordered_map<std::string, value_ptr>& properties) {
    const auto get = [&](const char* name) -> value_ptr {
        const auto it = properties.find(name);
        return it == properties.end() ? nullptr : it->second;
    };
    // Coordinates take precedence: when both pairs are given, Faces and Vertices in the map are
    // not read.
    if (properties.count("XData") && properties.count("YData")) {
        const value_ptr x = realDoubleValue(get("XData")), y = realDoubleValue(get("YData"));
        const bool hasZ = properties.count("ZData") != 0;
        const value_ptr z = hasZ ? realDoubleValue(get("ZData")) : nullptr;
        // Whole dimension lists are compared, so a 1-by-4 XData does not match a 4-by-1 YData
        // although both hold 4 numbers.
        if (dimsOf(x) != dimsOf(y)) msg::arg_error("属性 XData 与 YData 的 value 的 size 必须相同。");
        if (hasZ && dimsOf(z) != dimsOf(x)) msg::arg_error("属性 XData 、 YData  与 zData 的 value 的 size 必须相同。");
        if (hasZ) {
            zDataRows = rowsOf(z);
            zDataCols = colsOf(z);
            DrawObject::setProperty("ZData", z);
        }
        xDataRows = rowsOf(x);
        xDataCols = tailOf(x);
        yDataRows = rowsOf(y);
        yDataCols = tailOf(y);
        DrawObject::setProperty("XData", x);
        DrawObject::setProperty("YData", y);
        const long n = countOf(x);
        if (n == 0) return;
        Dense faces;
        // A vector describes a single face that runs through its points in order.
        if (isVector(x)) {
            faces = Dense(1, n);
            for (long k = 0; k < n; ++k) faces.at(0, k) = static_cast<double>(k + 1);
        } else {
            const long m = rowsOf(x), cols = tailOf(x);
            faces = Dense(cols, m);
            // Each column of a matrix is a face. For a 3-by-2 XData, m is 3, so the face rows
            // become 1 2 3 and 4 5 6.
            for (long k = 0; k < cols; ++k)
                for (long j = 0; j < m; ++j) faces.at(k, j) = static_cast<double>(k * m + j + 1);
        }
        DrawObject::setProperty("Faces", denseValue(faces));
        const std::vector<double> xs = realDoubles(x), ys = realDoubles(y);
        const std::vector<double> zs = hasZ ? realDoubles(z) : std::vector<double>{};
        Dense vertices(n, hasZ ? 3 : 2);
        // Vertices follow the column-major element order, the same order in which the face indices
        // were numbered above.
        for (long k = 0; k < n; ++k) {
            vertices.at(k, 0) = xs[static_cast<std::size_t>(k)];
            vertices.at(k, 1) = ys[static_cast<std::size_t>(k)];
            if (hasZ) vertices.at(k, 2) = zs[static_cast<std::size_t>(k)];
        }
        DrawObject::setProperty("Vertices", denseValue(vertices));
        refreshVertexRows();
        geometryReady = true;
        return;
    }
    if (properties.count("Faces") && properties.count("Vertices")) {
        const value_ptr f = realDoubleValue(get("Faces")), v = realDoubleValue(get("Vertices"));
        const Dense F = denseOf(f), V = denseOf(v);
        // Coordinates can be derived only from non-empty faces and vertices with 2 or 3 columns;
        // other input is stored as given and leaves the coordinate data alone.
        if (!V.v.empty() && (V.cols == 2 || V.cols == 3) && !F.v.empty()) {
            // This must precede the loop below, which uses the entries as row numbers of V without
            // testing them.
            checkFaceIndices(F, V.rows);
            // Coordinates have a column for each face and a row for each corner, the transpose of
            // Faces. Two triangles over 4 shared vertices give 3-by-2 arrays, with shared points
            // repeated.
            Dense X(F.cols, F.rows), Y(F.cols, F.rows), Z(V.cols == 3 ? F.cols : 0, V.cols == 3 ? F.rows : 0);
            for (long i = 0; i < F.rows; ++i)
                for (long j = 0; j < F.cols; ++j) {
                    const long r = static_cast<long>(std::trunc(F.at(i, j))) - 1;
                    X.at(j, i) = V.at(r, 0);
                    Y.at(j, i) = V.at(r, 1);
                    if (V.cols == 3) Z.at(j, i) = V.at(r, 2);
                }
            xDataRows = yDataRows = X.rows;
            xDataCols = yDataCols = X.cols;
            DrawObject::setProperty("Faces", f);
            DrawObject::setProperty("Vertices", v);
            refreshVertexRows();
            DrawObject::setProperty("XData", denseValue(X));
            DrawObject::setProperty("YData", denseValue(Y));
            if (V.cols == 3) {
                zDataRows = Z.rows;
                zDataCols = Z.cols;
                DrawObject::setProperty("ZData", denseValue(Z));
            }
        } else {
            DrawObject::setProperty("Faces", f);
            DrawObject::setProperty("Vertices", v);
            refreshVertexRows();
        }
        geometryReady = true;
        return;
    }
    // Reached when neither pair is complete, for example with XData alone.
    msg::arg_error("Patch 属性类初始化失败。");
}

// The remaining rows keep their order but move up, so vertex numbers after a removed row shift. A
// row without entries counts as all NaN and goes too.
void PatchObject::removeAllNaNRows(MatrixRows& rows) {
    MatrixRows kept;
    kept.reserve(rows.size());
    for (auto& r : rows) {
        const bool allNaN = std::all_of(r.begin(), r.end(), [](double d) { return std::isnan(d); });
        if (!allNaN) kept.push_back(std::move(r));
    }
    rows = std::move(kept);
}

// ---- Checks ----

bool PatchObject::validateColorData(long vertices, long faces, value_ptr& value, bool lenient, bool skip) {
    if (!value || !value->has_payload()) return false;
    const std::vector<long> dims = dimsOf(value);
    // In skip mode no count is tested. A three-dimensional value whose third size isn't 3 is
    // replaced through the reference by an empty matrix, and false tells that no full check took
    // place.
    if (skip) {
        if (dims.size() == 3 && dims[2] != 3) value = emptyMatrix();
        return false;
    }
    if (dims.size() < 2) msg::arg_error("向量长度必须相同。");
    // The number of colours is rows times columns; a third dimension holds components and is not
    // counted.
    const long r = dims[0], c = dims[1], n = r * c;
    const bool counted = n == vertices || n == faces || n == 1;
    const auto rgbTest = [&] {
        for (double d : realDoubles(value))
            if (std::isnan(d) || d < 0 || d > 1) msg::arg_error("RGB 三元组无效。指定由 0 到 1 之间的值组成的三元素向量。");
    };
    if (dims.size() == 2) {
        // A 1-by-3 row is taken as one RGB colour whatever the counts are, so its values must lie
        // from 0 to 1.
        const bool triplet = r == 1 && c == 3;
        // The strict form wants a column of vertex colours for each face, a vector with an entry
        // per face, or one colour. With 6 vertices and 2 faces, a 3-by-2 matrix fits.
        const bool fits = lenient ? counted
                                  : (n == vertices && c == faces) || n == 1 ||
                                        (n == faces && ((r == 1 && c > 0) || (c == 1 && r > 0)));
        if (!fits && !triplet) msg::arg_error("向量长度必须相同。");
        if (triplet) rgbTest();
        return true;
    }
    if (dims.size() == 3) {
        const long d = dims[2];
        if (d == 1 && c == 3) {
            const bool triplet = r == 1;
            if (!counted && !triplet) msg::arg_error("向量长度必须相同。");
            if (triplet) rgbTest();
        } else if (d == 1) {
            if (!counted) msg::arg_error("向量长度必须相同。");
        } else if (d == 3) {
            if (!counted) msg::arg_error("向量长度必须相同。");
            // With three planes the value holds true colours, so the range test covers all its
            // elements.
            rgbTest();
        } else {
            msg::arg_error("向量长度必须相同。");
        }
        return true;
    }
    msg::arg_error("向量长度必须相同。");
}

namespace {

// What the cross-property rules read of the patch: vertex, face and colour counts and the state
// of its colour properties.
struct CheckContext {
    const PatchObject& patch;
    // V, F and K are the row counts of the stored Vertices, Faces and FaceVertexCData, not of the
    // value under test.
    long V, F, K;
    value_ptr faceColor;
    // A property is driven when its text is flat or interp. otherDriven leaves FaceColor out, so
    // rules can tell marker and edge demands from those of the face.
    bool anyDriven, otherDriven, faceNumericOrNone;
};

void facesRule(const CheckContext& c, const std::string&, value_ptr& value) {
    if (emptyValue(value)) return;
    for (double e : realDoubles(value)) {
        if (std::isinf(e)) msg::arg_error("值必须是数值类型并且大于 1。");
        // NaN entries pass this rule, although checkFaceIndices refuses them when the coordinates
        // are derived.
        if (std::isnan(e)) continue;
        const double k = std::trunc(e);
        if (k < 1 || k > static_cast<double>(c.V)) faceIndexError(c.V);
    }
    // Face colours given as text draw on colour data, so its row count must be 1, the new face
    // count or the vertex count.
    if (isText(c.faceColor) && !(c.K == 1 || c.K == rowsOf(value) || c.K == c.V))
        msg::arg_error("颜色数目必须等于顶点数目或面数目! ");
}

void verticesRule(const CheckContext& c, const std::string&, value_ptr& value) {
    if (emptyValue(value)) return;
    const long W = rowsOf(value);
    // The stored faces must still fit: if one names vertex 5, a matrix of 4 rows is refused.
    for (double e : realDoubles(c.patch.getPropertyValue("Faces")))
        if (!std::isnan(e) && std::trunc(e) > static_cast<double>(W))
            msg::arg_error("设置的点数过少，导致faces中的索引值超出范围。");
    if (c.anyDriven && c.K != W) msg::arg_error("顶点数目与颜色数目必须相等。");
}

void cdataRule(const CheckContext& c, const std::string&, value_ptr& value) {
    // The lenient form is used, and the count tests are skipped if FaceColor is numeric or none.
    // The call may replace value, so the dimensions are read after it.
    PatchObject::validateColorData(c.V, c.F, value, true, c.faceNumericOrNone);
    if (c.faceNumericOrNone) return;
    const std::vector<long> d = dimsOf(value);
    const long n = d.size() >= 2 ? d[0] * d[1] : 0;
    // Driven edges or markers need a colour at each vertex, so neither a single colour nor one for
    // each face is enough.
    if (c.otherDriven && n != c.V) msg::arg_error("当 MarkerFaceColor 为 Flat 或 Interp 时，颜色数目必须等于顶点数目。");
    if (!(n == 1 || n == c.F || n == c.V)) msg::arg_error("颜色数目必须等于顶点数目或面数目!");
}

void faceVertexCDataRule(const CheckContext& c, const std::string&, value_ptr& value) {
    const std::vector<long> d = dimsOf(value);
    // The shape is tested before the early return, so it holds even when FaceColor doesn't use the
    // data.
    if (d.size() > 2 || (d.size() == 2 && d[1] != 1 && d[1] != 3)) msg::arg_error("值必须是数值类型的 Nx1 或 Nx3 数组。");
    if (c.faceNumericOrNone) return;
    const long G = rowsOf(value);
    if (c.otherDriven && G != c.V) msg::arg_error("当 MarkerFaceColor 为 Flat 或 Interp 时，颜色数目必须等于顶点数目。");
    if (!(G == 1 || G == c.F || G == c.V)) msg::arg_error("颜色数目必须等于顶点数目或面数目。");
}

void coordinateRule(const CheckContext&, const std::string&, value_ptr& value) {
    // This warns without failing; the imaginary parts go later, when realDoubleValue converts the
    // value.
    if (complexClass(value)) write_to_cout_flush(msg::tr("警告: 复数 X 和/或 Y 和/或 Z 参数的虚部已忽略。\n"));
}

// Numeric colours pass untested. For 4 vertices and 2 faces, flat accepts 4, 2 or 1 colour rows,
// while interp accepts 4.
void colourRule(const CheckContext& c, const std::string& name, value_ptr& value) {
    if (!isText(value)) return;
    const std::string t = *textOf(*value);
    if (equalsIgnoringCase(t, "flat") && !(c.K == c.V || c.K == c.F || c.K == 1))
        throw std::invalid_argument(formatText2("当 %1$s 为 %2$s 时，颜色数目必须等于顶点数目或面数目。", name, t));
    if (equalsIgnoringCase(t, "interp") && c.K != c.V)
        throw std::invalid_argument(formatText2("当 %1$s 为 %2$s 时，颜色数目必须等于顶点数目。", name, t));
}

// The value is passed by reference because a rule may replace it as well as refuse it.
struct PropertyRule {
    const char* name;
    void (*check)(const CheckContext&, const std::string&, value_ptr&);
};

// The tests a new value must pass against the rest of the patch, by property name.
const PropertyRule propertyRules[] = {
    {"Faces", facesRule},           {"Vertices", verticesRule},     {"CData", cdataRule},
    {"FaceVertexCData", faceVertexCDataRule},                       {"XData", coordinateRule},
    {"YData", coordinateRule},      {"ZData", coordinateRule},      {"FaceColor", colourRule},
    {"EdgeColor", colourRule},      {"MarkerFaceColor", colourRule}, {"MarkerEdgeColor", colourRule},
};

}  // namespace

void PatchObject::validateProperty(const std::string& name, value_ptr& value) const {
    if (!geometryReady) msg::arg_error("Patch 属性对象未进行初始化。");
    const PropertyRule* rule = nullptr;
    for (const PropertyRule& r : propertyRules)
        if (equalsIgnoringCase(name, r.name)) {
            rule = &r;
            break;
        }
    // Names outside the table have no rule that ties them to the rest of the patch and are
    // accepted here.
    if (!rule) return;
    const value_ptr faceColor = getPropertyValue("FaceColor");
    const bool otherDriven = dataDriven(getPropertyValue("EdgeColor")) || dataDriven(getPropertyValue("MarkerEdgeColor")) ||
                             dataDriven(getPropertyValue("MarkerFaceColor"));
    // The counts come from the stored properties, so during a group of changes a rule sees the
    // geometry as far as it has been written.
    const CheckContext context{*this,
                               rowsOf(getPropertyValue("Vertices")),
                               rowsOf(getPropertyValue("Faces")),
                               rowsOf(getPropertyValue("FaceVertexCData")),
                               faceColor,
                               otherDriven || dataDriven(faceColor),
                               otherDriven,
                               numericClass(faceColor) || textIs(faceColor, "none")};
    rule->check(context, name, value);
}

// ---- Setting ----

bool PatchObject::setProperty(const std::string& name, const value_ptr& value) {
    if (!geometryReady) msg::arg_error("Patch 属性对象未进行初始化。");
    // A copy is needed because the rule may replace the value, and it is the replaced value that
    // gets stored.
    value_ptr v = value;
    validateProperty(name, v);
    const char* geometry = canonicalOf(name, geometryNames);
    // The conversion follows validation so that the complex warning can still see the original
    // class.
    if (geometry) v = realDoubleValue(v);
    const std::string g = geometry ? geometry : "";
    if (g == "XData" || g == "YData" || g == "ZData") return setCoordinateData(g, v);
    if (g == "Faces") {
        // Empty faces are stored alone, leaving the vertices and coordinates in place.
        if (emptyValue(v)) return DrawObject::setProperty("Faces", v);
        buildGeometry({{"Faces", v}, {"Vertices", getPropertyValue("Vertices")}});
    } else if (g == "Vertices") {
        // Without vertices no face can be valid, so the x and y coordinates and the faces are
        // emptied together with them.
        if (emptyValue(v)) {
            for (const char* n : {"XData", "YData", "Faces", "Vertices"}) DrawObject::setProperty(n, emptyMatrix());
            refreshVertexRows();
            return true;
        }
        // Rebuilding with the stored faces refreshes the coordinates that were expanded from the
        // old vertices.
        buildGeometry({{"Faces", getPropertyValue("Faces")}, {"Vertices", v}});
    } else if ((g == "CData" || g == "FaceVertexCData") && !emptyValue(v)) {
        // CData and FaceVertexCData hold the same colours in two shapes, so writing one rewrites
        // the other.
        deriveColorData(g, v);
    }
    // A scalar passes at once. Several double values must form a column with an entry for each
    // face or each vertex.
    if (equalsIgnoringCase(name, "FaceVertexAlphaData") && v && v->type() == ZA_DOUBLE && countOf(v) != 1) {
        const std::vector<long> d = dimsOf(v);
        const bool column = d.size() == 2 && d[1] == 1 && d[0] >= 1;
        if (!column || (d[0] != rowsOf(getPropertyValue("Faces")) && d[0] != rowsOf(getPropertyValue("Vertices"))))
            msg::arg_error("FaceVertexAlphaData 必须为标量或大小与面数或顶点数相等的 mx1 向量。");
    }
    if ((equalsIgnoringCase(name, "FaceAlpha") || equalsIgnoringCase(name, "EdgeAlpha")) && dataDriven(v)) {
        const value_ptr alpha = getPropertyValue("FaceVertexAlphaData");
        // Driven alpha has nothing to read without FaceVertexAlphaData, so that property must be
        // set first.
        if (emptyValue(alpha))
            throw std::invalid_argument(formatText("要设置 %s 为 flat 或 interp 时必须先设置 FaceVertexAlphaData。", name));
        if (textIs(v, "interp") && countOf(alpha) != static_cast<long>(getMatrixProperty("Vertices").size()))
            msg::arg_error("interp 模式下 FaceVertexAlphaData 值的数目必须等于顶点数目");
    }
    // Geometry names are stored in their canonical spelling, whatever letter case the caller used.
    return DrawObject::setProperty(geometry ? g : name, v);
}

void PatchObject::deriveColorData(const std::string& name, const value_ptr& value) {
    const std::vector<long> d = dimsOf(value);
    const std::vector<double> data = realDoubles(value);
    if (name == "CData") {
        const long r = d[0], c = d.size() > 1 ? d[1] : 1;
        long k = 1;
        for (std::size_t i = 2; i < d.size(); ++i) k *= d[i];
        // The first two dimensions are merged: a 4-by-5-by-3 CData becomes 20-by-3. The
        // column-major element order is the same in both shapes, so the data is passed on
        // unchanged.
        DrawObject::setProperty("FaceVertexCData", doubleArray({r * c, k}, data));
        // Only two-dimensional data is looked up in a colormap; true colours leave the stored
        // range as it was.
        if (d.size() == 2) colorDataRangeOf(data, colorDataMin, colorDataMax);
        return;
    }
    const long n = d[0], c = d.size() > 1 ? d[1] : 1;
    // Three columns are RGB and become the third dimension: 20-by-3 turns into 20-by-1-by-3, again
    // without moving an element.
    DrawObject::setProperty("CData", doubleArray(c == 3 ? std::vector<long>{n, 1, 3} : std::vector<long>{n, c}, data));
    if (c == 1) colorDataRangeOf(data, colorDataMin, colorDataMax);
}

bool PatchObject::setCoordinateData(const std::string& name, const value_ptr& value) {
    if (arrayClass(value) && emptyValue(value)) {
        xDataRows = xDataCols = yDataRows = yDataCols = 0;
        for (const char* n : {"XData", "YData", "Faces", "Vertices"}) DrawObject::setProperty(n, emptyMatrix());
        refreshVertexRows();
        return true;
    }
    // The coordinate's column in the vertex matrix: 0 for x, 1 for y, 2 for z.
    const long o = name == "XData" ? 0 : name == "YData" ? 1 : 2;
    Dense V = denseOf(getPropertyValue("Vertices"));
    // The old vertex count is kept because it limits the faces built below.
    const long h = V.rows;
    const long n = countOf(value);
    const value_ptr z = getPropertyValue("ZData");
    const bool zInUse = !emptyValue(z) || !arrayClass(z);
    const std::vector<double> data = realDoubles(value);
    // Columns: x and y always; z when it is written, or when the matrix grows while z is in use.
    long cols = V.cols;
    if (o == 2 && cols == 2) cols = 3;
    if (isVector(value) && V.rows < n) cols = o == 2 || zInUse ? 3 : 2;
    // Keeps column o inside the matrix even if the stored vertices are empty and have no columns.
    cols = std::max(cols, std::max(2L, o + 1));
    Dense W(std::max(V.rows, n), cols, nan);
    for (long i = 0; i < V.rows; ++i)
        for (long j = 0; j < V.cols && j < W.cols; ++j) W.at(i, j) = V.at(i, j);
    // The whole column is rewritten. If the new data is shorter than the matrix, the remaining
    // rows lose this coordinate but keep their others.
    for (long i = 0; i < W.rows; ++i) W.at(i, o) = i < n ? data[static_cast<std::size_t>(i)] : nan;
    MatrixRows rows = rowsOfDense(W);
    removeAllNaNRows(rows);
    const long kept = static_cast<long>(rows.size());
    Dense F;
    if (isVector(value)) {
        // The face grows only once the other coordinates can have caught up. With 4 flat vertices,
        // an XData of 6 adds two rows with NaN for y and keeps a face of 4; a following YData of 6
        // finds 6 old rows and gives a face of 6.
        const long k = std::min({kept, n, h});
        F = Dense(1, k);
        for (long j = 0; j < k; ++j) F.at(0, j) = static_cast<double>(j + 1);
    } else {
        const long c = colsOf(value);
        // The corners of a face are limited in the same way, and the numbering below advances by k
        // from one face to the next.
        const long k = std::min({kept, rowsOf(value), h});
        F = Dense(c, k);
        for (long i = 0; i < c; ++i)
            for (long j = 0; j < k; ++j) F.at(i, j) = static_cast<double>(i * k + j + 1);
    }
    // The width is passed so that the matrix keeps its columns even when no row was left.
    DrawObject::setProperty("Vertices", denseValue(denseOfRows(rows, W.cols)));
    refreshVertexRows();
    DrawObject::setProperty("Faces", denseValue(F));
    std::int64_t* size = o == 0 ? &xDataRows : o == 1 ? &yDataRows : &zDataRows;
    size[0] = rowsOf(value);
    size[1] = tailOf(value);
    return DrawObject::setProperty(name, value);
}

bool PatchObject::setProperties(const std::unordered_map<std::string, value_ptr>& values) {
    // The unordered map has no fixed order, so callers for whom the position of a name matters
    // should pass a NameValueMap to applyProperties.
    NameValueMap map;
    for (const auto& [name, value] : values) map.set(name, value);
    return applyProperties(map);
}

bool PatchObject::applyProperties(const NameValueMap& values) {
    // Taken before the first change, because the steps write properties one after another and may
    // throw halfway through.
    Snapshot saved{properties, colorRows, vertexRows, colorDataMin, colorDataMax,
                   {xDataRows, xDataCols, yDataRows, yDataCols, zDataRows, zDataCols}};
    try {
        applyPropertiesInOrder(values);
    } catch (...) {
        properties = std::move(saved.properties);
        colorRows = std::move(saved.colorRows);
        vertexRows = std::move(saved.vertexRows);
        colorDataMin = saved.colorDataMin;
        colorDataMax = saved.colorDataMax;
        std::int64_t* sizes[6] = {&xDataRows, &xDataCols, &yDataRows, &yDataCols, &zDataRows, &zDataCols};
        for (int k = 0; k < 6; ++k) *sizes[k] = saved.sizes[k];
        // The error goes on to the caller once the saved values are back in place.
        throw;
    }
    return true;
}

void PatchObject::applyPropertiesInOrder(const NameValueMap& values) {
    if (!geometryReady) msg::arg_error("Patch 属性对象未进行初始化。");
    // Positions (1-based; -1 when not given) and values of the geometry names.
    long pos[7] = {-1, -1, -1, -1, -1, -1, -1};
    value_ptr given[7];
    // Indices into pos and given, in the order of geometryNames.
    enum { X, Y, Z, VX, FC, C, FV };
    bool drivenFlag = false;
    long place = 0;
    for (const std::string& n : values.order) {
        ++place;
        const value_ptr v = values.find(n);
        int k = 0;
        for (const char* g : geometryNames) {
            if (equalsIgnoringCase(n, g)) {
                pos[k] = place;
                value_ptr w = v;
                // Coordinates can be checked at once because their rule doesn't look at counts;
                // the other geometry values wait until the new geometry is in place.
                if (k <= Z) validateProperty(g, w);
                given[k] = realDoubleValue(w);
            }
            ++k;
        }
        if (canonicalOf(n, {"MarkerFaceColor", "EdgeColor", "MarkerEdgeColor"}) && dataDriven(v)) drivenFlag = true;
    }
    const value_ptr vin = pos[VX] > 0 ? given[VX] : getPropertyValue("Vertices");
    long counts[3];
    std::int64_t* sizes[3] = {&xDataRows, &yDataRows, &zDataRows};
    for (int k = 0; k < 3; ++k) {
        if (pos[k] > 0) {
            counts[k] = countOf(given[k]);
            sizes[k][0] = rowsOf(given[k]);
            sizes[k][1] = tailOf(given[k]);
        } else {
            // A coordinate not given keeps its stored size, which bounds how much of its current
            // column is reused.
            counts[k] = static_cast<long>(sizes[k][0] * sizes[k][1]);
        }
    }
    if (pos[X] > 0 || pos[Y] > 0 || pos[Z] > 0 || pos[VX] > 0 || pos[FC] > 0) {
        const Dense cur = denseOf(getPropertyValue("Vertices"));
        std::vector<double> lists[3];
        for (int k = 0; k < 3; ++k) {
            if (k == 2 && cur.cols != 3) continue;
            if (k >= cur.cols) continue;
            // The starting point is the current vertex columns; given values replace them below.
            for (long i = 0; i < std::min(cur.rows, counts[k]); ++i) lists[k].push_back(cur.at(i, k));
        }
        long nx = counts[X], ny = counts[Y], nz = counts[Z];
        Dense vg;
        // New vertices replace all three lists, and a coordinate given after them then overrides
        // its own column.
        if (pos[VX] > 0) {
            vg = denseOf(given[VX]);
            for (int k = 0; k < 3; ++k) {
                lists[k].clear();
                if (k < vg.cols && (k < 2 || vg.cols == 3))
                    for (long i = 0; i < vg.rows; ++i) lists[k].push_back(vg.at(i, k));
            }
            nx = ny = vg.rows;
            nz = vg.cols == 3 ? vg.rows : 0;
            // Coordinates taken from a vertex matrix count as one column with an entry for each
            // row.
            xDataRows = yDataRows = vg.rows;
            xDataCols = yDataCols = 1;
            zDataRows = vg.cols == 3 ? vg.rows : 0;
            zDataCols = vg.cols == 3 ? 1 : 0;
        }
        long* ns[3] = {&nx, &ny, &nz};
        bool after[3], anyAfter = false;
        for (int k = 0; k < 3; ++k) {
            // pos[VX] is -1 when Vertices isn't given, so a given coordinate then qualifies
            // wherever it stands.
            after[k] = pos[k] > 0 && pos[k] > pos[VX];
            if (!after[k]) continue;
            anyAfter = true;
            lists[k] = realDoubles(given[k]);
            *ns[k] = counts[k];
        }
        // A face may use only points that have both x and y, so the shorter list sets its length;
        // sXYZ does the same with z.
        const long sXY = anyAfter ? std::min(nx, ny) : std::min(counts[X], counts[Y]);
        const long sXYZ = std::min(sXY, anyAfter ? nz : counts[Z]);
        const bool threeD = anyAfter ? colsOf(vin) != 2 : colsOf(getPropertyValue("Vertices")) != 2;
        long N = pos[VX] > 0 ? vg.rows : nx;
        if (pos[VX] > 0 && after[X]) N = std::max(N, nx);
        if (after[Y]) N = std::max(N, ny);
        if (after[Z]) N = std::max(N, nz);
        if (N == 0) N = std::max({nx, ny, nz});
        long W = after[Z] ? 3 : std::max<long>(colsOf(vin), 2);
        Dense M(N, W, 0);
        for (long r = 0; r < N; ++r)
            for (int k = 0; k < 3 && k < W; ++k) {
                if (k == 2 && W != 3) break;
                // Columns of different length are filled with NaN. Starting from flat vertices, an
                // XData of 5 and a YData of 4 give 5 rows, the last without y, and a face of 4
                // corners.
                const bool has = r < *ns[k] && r < static_cast<long>(lists[k].size());
                M.at(r, k) = has ? lists[k][static_cast<std::size_t>(r)] : nan;
            }
        // Faces alone name the vertices the patch has: they stay as they are.
        if (pos[X] < 0 && pos[Y] < 0 && pos[Z] < 0 && pos[VX] < 0 && cur.cols >= 2) M = cur;
        const value_ptr mValue = denseValue(M);
        // Stored before the faces are examined, because the rules read the vertex count from the
        // property.
        DrawObject::setProperty("Vertices", mValue);
        refreshVertexRows();
        // The faces: the given ones when given last, generated from the last coordinate data,
        // else the current ones.
        int d = -1;
        // Picks the coordinate given last, whose shape decides how generated faces look.
        for (int k = 0; k < 3; ++k)
            if (pos[k] > 0 && (d < 0 || pos[k] > pos[d])) d = k;
        Dense faces;
        // The later entry wins: Faces followed by XData has its faces generated anew, while XData
        // followed by Faces uses the given ones.
        if (pos[FC] > 0 && (d < 0 || pos[FC] >= pos[d])) {
            value_ptr f = given[FC];
            validateProperty("Faces", f);
            faces = denseOf(f);
        } else if (d >= 0) {
            long fr, fc;
            if (isVector(given[d])) {
                fr = 1;
                fc = threeD ? sXYZ : sXY;
            } else {
                fr = tailOf(given[d]);
                fc = rowsOf(given[d]);
            }
            // Generated indices run up to fr * fc, so given vertices must have at least that many
            // rows.
            if (pos[VX] > 0 && fr * fc > M.rows)
                msg::arg_error("以下一个或多个属性的值中有错误: Faces Vertices ，面中的值必须位于 1 到顶点数目的范围内。");
            faces = Dense(fr, fc);
            for (long i = 0; i < fr; ++i)
                for (long j = 0; j < fc; ++j) faces.at(i, j) = static_cast<double>(i * fc + j + 1);
        } else {
            // Neither faces nor coordinate data given: the faces stay and must fit the vertices.
            value_ptr m = mValue;
            validateProperty("Vertices", m);
            faces = denseOf(getPropertyValue("Faces"));
        }
        // Must come before the loop below, which reads rows of M by these entries.
        checkFaceIndices(faces, M.rows);
        DrawObject::setProperty("Faces", denseValue(faces));
        Dense xn(faces.cols, faces.rows), yn(faces.cols, faces.rows);
        Dense zn(M.cols == 3 ? faces.cols : 0, M.cols == 3 ? faces.rows : 0);
        for (long i = 0; i < faces.rows; ++i)
            for (long j = 0; j < faces.cols; ++j) {
                // Turns a face entry into a zero-based row: 2.7 gives 1, the second vertex, just
                // as truncating first would.
                const long t = static_cast<long>(std::trunc(faces.at(i, j) - 1));
                xn.at(j, i) = M.at(t, 0);
                yn.at(j, i) = M.at(t, 1);
                if (M.cols == 3) zn.at(j, i) = M.at(t, 2);
            }
        DrawObject::setProperty("XData", denseValue(xn));
        DrawObject::setProperty("YData", denseValue(yn));
        DrawObject::setProperty("ZData", M.cols == 3 ? denseValue(zn) : emptyMatrix());
        // The vertices against the faces they now serve.
        value_ptr m = mValue;
        // If new colours are given, the old ones are about to be replaced and need no test here;
        // otherwise they must suit the new vertices.
        if (pos[C] < 0 && pos[FV] < 0) validateProperty("Vertices", m);
        if (pos[VX] > 0 && (pos[FC] < 0 || pos[VX] >= std::max({pos[X], pos[Y], pos[Z]}))) validateProperty("Vertices", m);
    }
    // The later of the two colour properties wins, and the other is derived from it through
    // setProperty. Applying both would only overwrite the first.
    const int winner = pos[C] < 0 && pos[FV] < 0 ? -1 : pos[C] > pos[FV] ? C : FV;
    if (winner >= 0) {
        const char* name = winner == C ? "CData" : "FaceVertexCData";
        value_ptr v = given[winner];
        validateProperty(name, v);
        setProperty(name, v);
        if (drivenFlag) {
            const std::vector<long> dims = dimsOf(v);
            // The colour count is the rows of FaceVertexCData, or rows times columns of CData.
            const long colours = winner == FV ? rowsOf(v) : dims.size() >= 2 ? dims[0] * dims[1] : 0;
            if (colours < rowsOf(getPropertyValue("Vertices")))
                msg::arg_error("当 MarkerFaceColor 或 MarkerEdgeColor 或 EdgeColor 为 Flat 或 Interp 时，颜色数目必须等于顶点数目。");
        }
    }
    value_ptr faces = getPropertyValue("Faces");
    // With vertices and colours both final, the stored faces are tested once more against their
    // counts.
    validateProperty("Faces", faces);
    // The rest follows in the given order, after the geometry and colours. A FaceColor of interp
    // listed before its colour data is thus judged by the new counts.
    for (const std::string& n : values.order) {
        if (canonicalOf(n, geometryNames)) continue;
        setProperty(n, values.find(n));
    }
}

// ---- Colours and alpha ----

bool PatchObject::queryRangeFirst(double* low, double* high) const {
    *low = colorDataMin;
    *high = colorDataMax;
    return true;
}

bool PatchObject::queryRangeSecond(double* low, double* high) const {
    const std::string mapping = getStringProperty("AlphaDataMapping");
    // With other mappings the alpha data isn't looked up by limits, so it contributes no range.
    if (!equalsIgnoringCase(mapping, "scaled") && !equalsIgnoringCase(mapping, "direct")) return false;
    const value_ptr alpha = getPropertyValue("FaceVertexAlphaData");
    const std::vector<double> data = realDoubles(alpha);
    // A single value is widened as for colours: 0.5 gives -0.5 to 1.5.
    if (alpha && alpha->type() == ZA_DOUBLE && data.size() == 1) {
        *low = data[0] - 1;
        *high = data[0] + 1;
        return true;
    }
    // Without alpha data there is no range to take part in the axes' alpha limits.
    if (data.empty()) return false;
    *low = *std::min_element(data.begin(), data.end());
    *high = *std::max_element(data.begin(), data.end());
    return true;
}

void PatchObject::updateColors() const {
    bool driven = false;
    for (const char* n : {"FaceColor", "EdgeColor", "MarkerEdgeColor", "MarkerFaceColor"})
        if (dataDriven(getPropertyValue(n))) {
            driven = true;
            break;
        }
    // With no driven colour the rows aren't needed and stay as they are.
    if (!driven) return;
    if (vertexRows.empty() && getMatrixProperty("Vertices").empty()) {
        colorRows.clear();
        // Marking the source invalid forces a new resolution once vertices exist again.
        colourSource_.valid = false;
        return;
    }
    const value_ptr cdata = getPropertyValue("CData");
    const std::vector<long> dims = dimsOf(cdata);
    // Collects the inputs of the resolved rows; colormap and limits are added only for indexed
    // data, since true colours don't use them.
    ColourSource source{cdata, getPropertyValue("Vertices"), nullptr, {}, true};
    const Axis* axes = dims.size() <= 2 ? axisOf(*this) : nullptr;
    if (axes) {
        source.colormap = axes->getPropertyValue("Colormap");
        source.limits = axes->effectiveCLim();
    }
    // Indexed colours need the colormap and limits of the axes, so without axes the earlier rows
    // are kept.
    if (dims.size() <= 2 && countOf(cdata) > 0 && !axes) return;
    // Unchanged inputs mean that colorRows is still current, which spares resolving it again for
    // each style that is read.
    if (source == colourSource_) return;
    colourSource_ = source;
    const std::vector<double> values = realDoubles(cdata);
    if (dims.size() <= 2) {
        if (values.empty()) {
            colorRows.clear();
            return;
        }
        const value_ptr& colormap = source.colormap;
        const auto name = colormap && isTextScalar(*colormap) ? textOf(*colormap) : std::nullopt;
        const std::vector<double>& limits = source.limits;
        // The colormap goes in either by name or as a matrix, never both.
        const std::shared_ptr<za_obj> mapped =
            resolveColorData(name ? *name : std::string(), name ? nullptr : colormap.get(), values, limits);
        if (!mapped) return;
        const value_ptr mappedValue = mapped;
        const MatrixRows rows = rowsOfDense(denseOf(mappedValue));
        const std::size_t R = std::min(rows.size(), values.size());
        colorRows.resize(R);
        // NaN gets a white placeholder so that rows and values stay aligned by index;
        // colorRowsValue relies on this to drop those rows.
        for (std::size_t i = 0; i < R; ++i) colorRows[i] = std::isnan(values[i]) ? std::vector<double>{1, 1, 1} : rows[i];
        return;
    }
    if (dims.size() != 3 || dims[2] != 3) {
        colorRows.clear();
        return;
    }
    const std::size_t n = static_cast<std::size_t>(dims[0] * dims[1]);
    colorRows.assign(n, std::vector<double>(3));
    // The planes lie one after another: with 4 colours, colour 1 takes elements 1, 5 and 9.
    for (std::size_t j = 0; j < n; ++j)
        for (std::size_t c = 0; c < 3; ++c) colorRows[j][c] = values[j + c * n];
}

// Leaves out untouched when there are no rows, so the caller's default remains. updateColors must
// have run before it.
void PatchObject::colorRowsValue(value_ptr& out) const {
    if (colorRows.empty()) return;
    // A legend shows one sample, so the first row is enough.
    if (legendColorPass) {
        out = makeRealVectorValue(colorRows.front(), 1);
        return;
    }
    const std::vector<double> values = realDoubles(getPropertyValue("CData"));
    // Equal counts mean one row for each indexed value, so rows can be matched to NaN entries.
    // Values 2, NaN, 7 keep the first and third rows.
    if (colorRows.size() == values.size()) {
        const std::size_t before = colorRows.size();
        std::size_t k = 0;
        for (std::size_t i = 0; i < before; ++i)
            if (!std::isnan(values[i])) {
                if (k != i) colorRows[k] = std::move(colorRows[i]);
                ++k;
            }
        colorRows.resize(k);
        // The rows no longer match the data one to one, so the next updateColors has to rebuild
        // the full set.
        if (k != before) colourSource_.valid = false;
    }
    out = makeRowsMatrixValue(colorRows);
}

std::vector<double> PatchObject::alphaValues() const {
    std::vector<double> out;
    const Axis* axes = axisOf(*this);
    if (!axes) return out;
    const std::string mapping = getStringProperty("AlphaDataMapping");
    const std::vector<double> data = realDoubles(getPropertyValue("FaceVertexAlphaData"));
    value_ptr alphamap = axes->getPropertyValue("Alphamap");
    // The figure's map serves when the axes have none.
    if (!alphamap)
        if (const GraphicsBase* figure = HandleRegistry::instance().findFigure(figureOf(axes->handle)))
            alphamap = figure->getPropertyValue("Alphamap");
    const std::vector<double> map = realDoubles(alphamap);
    const std::size_t n = map.size();
    out.reserve(data.size());
    if (mapping == "none") {
        // Values are opacities already and are clamped to 0..1; NaN becomes 0.
        for (double e : data) out.push_back(std::isnan(e) || e < 0 ? 0.0 : e > 1 ? 1.0 : e);
    } else if (mapping == "direct") {
        // Values are 1-based positions in the map: 2.7 takes its second entry, values past the end
        // the last, and NaN or anything up to 1 the first.
        for (double e : data) {
            if (n == 0) {
                out.push_back(1);
            } else if (e > static_cast<double>(n)) {
                out.push_back(map.back());
            } else if (e > 1) {
                out.push_back(map[static_cast<std::size_t>(std::trunc(e)) - 1]);
            } else {
                out.push_back(map.front());
            }
        }
    } else if (mapping == "scaled") {
        const std::vector<double> lim = axes->effectiveALim();
        const double lo = lim.size() >= 2 ? lim[0] : 0, hi = lim.size() >= 2 ? lim[1] : 1;
        for (double e : data) {
            // Without a map or with a NaN value the result is opaque, unlike the unmapped case,
            // where NaN gives 0.
            if (n == 0 || std::isnan(e)) {
                out.push_back(1);
            } else if (lo >= e) {
                out.push_back(map.front());
            } else if (e >= hi) {
                out.push_back(map.back());
            } else {
                // Here e lies between lo and hi, so the divisor isn't zero. With limits 0 to 1, 64
                // entries and e = 0.5, k is 32; the clamp below keeps rounding from passing the
                // last entry.
                const double k = std::floor((e - lo) / (hi - lo) * static_cast<double>(n));
                out.push_back(map[std::min(n - 1, static_cast<std::size_t>(std::max(0.0, k)))]);
            }
        }
    }
    return out;
}

// ---- Styles ----

value_ptr PatchObject::styleColour(const value_ptr& stored) const {
    // Numeric colours and null need no lookup and go back as stored.
    if (!stored || !isTextScalar(*stored)) return stored;
    if (textIs(stored, "none")) return std::make_shared<const za_obj>("none", ZA_CHAR);
    updateColors();
    // The stored text is the fallback if no colour rows could be resolved.
    value_ptr out = stored;
    colorRowsValue(out);
    return out;
}

DrawRecord PatchObject::lineStyleRecord() const {
    DrawRecord r;
    r.style.faceColor = styleColour(getPropertyValue("FaceColor"));
    r.style.edgeColor = styleColour(getPropertyValue("EdgeColor"));
    r.style.faceAlpha = getPropertyValue("FaceAlpha");
    r.style.edgeAlpha = getPropertyValue("EdgeAlpha");
    // Line style and width go into both the nested style and the record itself, so a change must
    // keep the two alike.
    r.style.marker = getStringProperty("LineStyle");
    r.style.edgeWidth = getDoubleProperty("LineWidth");
    r.lineStyle = getStringProperty("LineStyle");
    r.lineWidth = getDoubleProperty("LineWidth");
    return r;
}

StyleRecord PatchObject::markerStyle() const {
    StyleRecord s;
    s.marker = getStringProperty("Marker");
    s.markerSize = getPropertyValue("MarkerSize");
    const value_ptr edge = getPropertyValue("MarkerEdgeColor");
    s.edgeColor = edge;
    // An edge of auto follows EdgeColor, which may itself be driven, so it takes the same path as
    // other text; a numeric colour stays as set.
    if (isText(edge)) s.edgeColor = styleColour(textIs(edge, "auto") ? getPropertyValue("EdgeColor") : edge);
    const value_ptr face = getPropertyValue("MarkerFaceColor");
    s.faceColor = face;
    if (isText(face)) {
        // A face of auto takes the background colour of the axes rather than the patch's
        // FaceColor.
        if (textIs(face, "auto")) {
            // Without parent axes the text "auto" stays.
            if (const Axis* axes = axisOf(*this))
                if (const value_ptr colour = axes->getPropertyValue("Color")) s.faceColor = colour;
        } else {
            s.faceColor = styleColour(face);
        }
    }
    return s;
}

LegendIcon PatchObject::legendIcon() const {
    LegendIcon icon;
    DrawRecord face = lineStyleRecord();
    // The entries of parts and styles correspond by position, so each part must be pushed with its
    // style. An unfilled patch is shown as a line.
    icon.parts.push_back(equalsIgnoringCase(getStringProperty("FaceColor"), "none") ? "line" : "rectangle");
    // Driven colours may bring a row for each vertex or face, while an icon has room for one.
    face.style.edgeColor = firstRowOnly(face.style.edgeColor);
    face.style.faceColor = firstRowOnly(face.style.faceColor);
    icon.styles.push_back(face);
    icon.parts.push_back("marker");
    DrawRecord marker;
    marker.style = markerStyle();
    marker.style.edgeColor = firstRowOnly(marker.style.edgeColor);
    marker.style.faceColor = firstRowOnly(marker.style.faceColor);
    icon.styles.push_back(marker);
    return icon;
}

}  // namespace zelv::graph
