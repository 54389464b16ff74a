// The object half of the alpha builtin: one table row per transparency kind, and the writes that a
// value of each mode makes on an object of that kind.
#include "builtins/transparency.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/appearance_builtins.hpp"
#include "builtins/axes_builtins.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/property_map.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"

namespace zelv::graph {

namespace {

struct KindRow {
    TransparencyKind kind;
    // Whose rows and columns numeric data must have, and which property receives the data;
    // null where data is refused.
    const char* reference;
    const char* receives;
};

// rowOf indexes this table with the enumerator's value, so the rows must stay in the order of
// TransparencyKind and a new kind needs a row at its own place.
constexpr KindRow kindRows[] = {
    {TransparencyKind::Image, "CData", "AlphaData"},
    {TransparencyKind::Patch, "FaceVertexCData", "FaceVertexAlphaData"},
    {TransparencyKind::Surface, "CData", "AlphaData"},
    {TransparencyKind::Scatter, "XData", "AlphaData"},
    {TransparencyKind::FaceAlphaOnly, nullptr, nullptr},
    {TransparencyKind::Other, "CData", "AlphaData"},
};

const KindRow& rowOf(TransparencyKind kind) { return kindRows[static_cast<int>(kind)]; }

// A missing value counts as 0-by-0, so callers can read the first two dimensions without a null
// check.
std::vector<long> dimsOf(const value_ptr& v) { return v ? internal::getDimVec(v) : std::vector<long>{0, 0}; }

long elementCount(const std::vector<long>& dims) {
    long n = 1;
    for (long d : dims) n *= d;
    return n;
}

// A single element is both a column and a row; an empty array is neither.
bool isColumn(const std::vector<long>& d) { return d.size() == 2 && d[1] == 1 && d[0] >= 1; }
bool isRow(const std::vector<long>& d) { return d.size() == 2 && d[0] == 1 && d[1] >= 1; }

// Copies only as many numbers as both sides have. Surplus data is dropped, which data() relies on
// to cut a three-dimensional array down to its first page.
value_ptr doubleMatrix(const std::vector<long>& dims, const std::vector<double>& data) {
    auto* m = new matrix<double>(dims);
    for (long k = 0; k < m->size() && k < static_cast<long>(data.size()); ++k) (*m)(k) = data[static_cast<std::size_t>(k)];
    return GraphicsBase::wrapMatrixValue(ZA_DOUBLE, m);
}

value_ptr number(double x) { return std::make_shared<const za_obj>(x); }

bool holdsText(const value_ptr& v) { return v && textOf(*v).has_value(); }

// The number of a constant: the real part of the first element of a complex value.
double constantOf(const za_obj& v) {
    // Element 0 is read without a size check, so a complex value must not be empty.
    if (v.type() == ZA_COMPLEX_DOUBLE) return v.payload<matrix<std::complex<double>>>()(0).real();
    if (v.type() == ZA_COMPLEX_SINGLE) return v.payload<matrix<std::complex<float>>>()(0).real();
    return v.as_double();
}

// The minimal standard generator seeded from the system's random source; two draws give one
// number in [0, 1) with 53 bits.
class UnitRandom {
public:
    UnitRandom() {
        std::random_device source("default");
        state_ = static_cast<std::uint32_t>(source()) % modulus;
        // Zero would stay zero under the multiplication in draw(), and each later number would be
        // the same.
        if (state_ == 0) state_ = 1;
    }
    // A draw lies in 1..modulus-1, so subtracting 1 gives a digit in 0..span-1. The two digits
    // form a number in base span, which is divided by span squared.
    double next() {
        const double a = static_cast<double>(draw() - 1);
        const double b = static_cast<double>(draw() - 1);
        const double span = static_cast<double>(modulus - 1);
        const double u = (a + b * span) / (span * span);
        // The largest quotient is so close to 1 that it rounds to 1.0 in a double; it is replaced
        // by the next double below to keep the range half open.
        return u < 1 ? u : std::nextafter(1.0, 0.0);
    }

private:
    static constexpr std::uint64_t modulus = 2147483647;
    // The state stays below 2^31 and the factor below 2^15, so the 64-bit product cannot overflow
    // before the remainder is taken.
    std::uint64_t draw() { return state_ = state_ * 16807 % modulus; }
    std::uint64_t state_;
};

// One generator fills the whole matrix, so the random source is read once and not for each
// element. A zero dimension gives an empty matrix.
value_ptr randomMatrix(long rows, long cols) {
    UnitRandom random;
    std::vector<double> data(static_cast<std::size_t>(std::max(0L, rows * cols)));
    for (double& x : data) x = random.next();
    return doubleMatrix({rows, cols}, data);
}

// These throw std::invalid_argument, and being marked noreturn they can end a path in the planner
// methods without a return value.
[[noreturn]] void fail(const char* fmt, const std::string& type) { throw std::invalid_argument(formatText(fmt, type)); }
[[noreturn]] void fail2(const char* fmt, const std::string& type, const std::string& word) {
    throw std::invalid_argument(formatText2(fmt, type, word));
}

// Works out which properties to write without touching the object, which it holds by const
// reference. A method returns an empty plan when the request does not apply, and throws when it
// must be refused.
struct Planner {
    const GraphicsBase& object;
    TransparencyKind kind;
    TransparencyPlan plan;

    void write(const std::string& name, const value_ptr& v) { plan.writes.emplace_back(name, v); }
    // Moves the plan out, so a Planner serves for one request only.
    TransparencyPlan done() {
        plan.changed = true;
        return std::move(plan);
    }
    const std::string& type() const { return object.typeName; }

    // The first property the object has decides: FaceAlpha, then the marker pair, then AlphaData.
    // An object with MarkerFaceAlpha but no FaceAlpha gets the same number for marker faces and
    // edges.
    TransparencyPlan constant(const za_obj& v) {
        const value_ptr x = number(constantOf(v));
        if (object.hasProperty("FaceAlpha")) {
            write("FaceAlpha", x);
        } else if (object.hasProperty("MarkerFaceAlpha")) {
            write("MarkerFaceAlpha", x);
            write("MarkerEdgeAlpha", x);
        } else if (object.hasProperty("AlphaData")) {
            write("AlphaData", x);
        } else {
            return {};
        }
        return done();
    }

    // Works in two steps: the value, a keyword or numbers, is turned into the matrix `d`, then the
    // switch at the end writes `d` together with the settings that this kind needs. FaceAlphaOnly
    // is refused at the start because its table row has no reference property to look up.
    TransparencyPlan data(const value_ptr& v) {
        if (isComplexClass(v->type())) fail("更新 %s 时出错。'AlphaData' 不支持复数值。", type());
        if (kind == TransparencyKind::FaceAlphaOnly) fail("参数与 %s 对象不兼容。", type());
        value_ptr d;
        if (const auto word = textOf(*v)) {
            const std::string w = *word;
            if (w.size() == 1 && (equalsIgnoringCase(w, "x") || equalsIgnoringCase(w, "y") || equalsIgnoringCase(w, "z"))) {
                if (kind == TransparencyKind::Image) fail("更新 %s 时出错。Image 对象与参数 'x', 'y' 和 'z' 不兼容。", type());
                if (kind == TransparencyKind::Patch) {
                    // The letter picks the vertex column: 'x' is 0, 'Y' is 1 and 'z' is 2.
                    // Vertices with only two columns therefore give an empty plan for 'z'.
                    const std::size_t column = static_cast<std::size_t>(std::tolower(static_cast<unsigned char>(w[0])) - 'x');
                    const auto vertices = object.getMatrixProperty("Vertices");
                    // A column, one value per vertex: the patch takes no other shape of data.
                    if (vertices.empty() || vertices[0].size() <= column) return {};
                    std::vector<double> picked;
                    for (const auto& r : vertices) picked.push_back(r[column]);
                    d = doubleMatrix({static_cast<long>(picked.size()), 1}, picked);
                } else {
                    d = object.getPropertyValue(w + "Data");
                    // A missing coordinate property gives a 0-by-0 matrix, which is still written
                    // as the data.
                    if (!d) d = doubleMatrix({0, 0}, {});
                }
            } else if (equalsIgnoringCase(w, "color")) {
                value_ptr colour;
                if (kind == TransparencyKind::Patch) {
                    colour = object.getPropertyValue("FaceVertexCData");
                    // Without colours per vertex or face the patch falls back on FaceColor, which
                    // helps only if it holds numbers; a colour word gives an empty plan.
                    if (!colour || internal::is_empty(*colour)) {
                        colour = object.getPropertyValue("FaceColor");
                        if (!colour || holdsText(colour)) return {};
                    }
                } else {
                    colour = object.getPropertyValue("CData");
                    if (!colour) return {};
                }
                const std::vector<long> cd = dimsOf(colour);
                if (cd.size() == 3) {
                    // For CData of 4-by-5-by-3, numbersOf supplies 60 numbers and doubleMatrix
                    // keeps the first 20 in a 4-by-5 matrix.
                    d = doubleMatrix({cd[0], cd[1]}, numbersOf(*colour));
                    write_to_cout(msg::text("警告：'CData' 数据超过二维，仅使用前二维的数据。\n"));
                } else {
                    d = colour;
                }
            } else {  // "rand"
                long rows = 0, cols = 0;
                // Without both CData and AlphaData there is no array to fill, so one random number
                // goes to FaceAlpha instead, or the plan stays empty if that is missing too.
                if (kind == TransparencyKind::Surface || kind == TransparencyKind::Other) {
                    if (!object.hasProperty("CData") || !object.hasProperty("AlphaData")) {
                        if (!object.hasProperty("FaceAlpha")) return {};
                        write("FaceAlpha", number(UnitRandom().next()));
                        return done();
                    }
                }
                if (kind == TransparencyKind::Patch) {
                    rows = static_cast<long>(object.getMatrixProperty("Vertices").size());
                    cols = 1;
                } else {
                    // Only the first two dimensions count, so CData of 4-by-5-by-3 asks for a
                    // 4-by-5 matrix. A missing reference counts as 0-by-0 and gives an empty one.
                    const std::vector<long> rd = dimsOf(object.getPropertyValue(rowOf(kind).reference));
                    rows = rd[0];
                    cols = rd.size() > 1 ? rd[1] : 1;
                }
                d = randomMatrix(rows, cols);
            }
        } else {
            const value_ptr reference = object.getPropertyValue(rowOf(kind).reference);
            if (!reference) return {};
            // Data must match the first two dimensions of the reference: 4-by-5 fits CData of
            // 4-by-5-by-3, while 5-by-4 or three-dimensional data is refused.
            const std::vector<long> vd = dimsOf(v), rd = dimsOf(reference);
            if (vd.size() > 2 || vd[0] != rd[0] || vd[1] != (rd.size() > 1 ? rd[1] : 1))
                fail("更新 %s 时出错。'AlphaData' 的大小必须与当前坐标区中的对象一致。", type());
            // A double value is passed on as it is; other classes are converted to a double matrix
            // of the same shape.
            d = v->type() == ZA_DOUBLE ? v : doubleMatrix(vd, numbersOf(*v));
        }
        switch (kind) {
        case TransparencyKind::Surface:
        case TransparencyKind::Other: {
            write("AlphaData", d);
            const value_ptr faceAlpha = object.getPropertyValue("FaceAlpha");
            const value_ptr faceColor = object.getPropertyValue("FaceColor");
            // Data shows only if FaceAlpha refers to it, so a numeric FaceAlpha is replaced by a
            // keyword: "interp" when FaceColor is interpolated, else "flat". A FaceAlpha that is
            // already a word is kept.
            if (faceAlpha && faceColor && isNumericClass(faceAlpha->type())) {
                const auto colourText = textOf(*faceColor);
                write("FaceAlpha", charText(colourText && equalsIgnoringCase(*colourText, "interp") ? "interp" : "flat"));
            }
            break;
        }
        case TransparencyKind::Scatter:
            // Both marker alphas are switched to "flat" so that they follow the data, and the mode
            // is set to manual along with it.
            write("AlphaData", d);
            write("AlphaDataMode", charText("manual"));
            write("MarkerFaceAlpha", charText("flat"));
            write("MarkerEdgeAlpha", charText("flat"));
            break;
        case TransparencyKind::Patch:
            write("FaceVertexAlphaData", d);
            // A word already in FaceAlpha is left alone; a number or a missing value gives way to
            // "flat".
            if (!holdsText(object.getPropertyValue("FaceAlpha"))) write("FaceAlpha", charText("flat"));
            break;
        // Only Image gets here, since FaceAlphaOnly was refused at the top.
        default:
            write("AlphaData", d);
        }
        return done();
    }

    // Checks that the alpha data already on the object fits the keyword before planning it. Other
    // gives an empty plan, while a remaining kind without an alpha property or without alpha data
    // is refused.
    TransparencyPlan interpolation(const std::string& word) {
        if (kind == TransparencyKind::Other) return {};
        const char* const unsuitable = "更新 %1$s 时出错。提供的数据类型不适合参数 %2$s。";
        if (!object.hasProperty("FaceAlpha") && !object.hasProperty("MarkerFaceAlpha") &&
            !object.hasProperty("MarkerEdgeAlpha"))
            fail2(unsuitable, type(), word);
        const value_ptr alpha = object.getPropertyValue(kind == TransparencyKind::Patch ? "FaceVertexAlphaData" : "AlphaData");
        if (!alpha) fail2(unsuitable, type(), word);
        const value_ptr keyword = charText(word);
        if (equalsIgnoringCase(word, "flat") || equalsIgnoringCase(word, "interp")) {
            const std::vector<long> ad = dimsOf(alpha);
            switch (kind) {
            case TransparencyKind::Patch: {
                const bool flat = equalsIgnoringCase(word, "flat");
                // "flat" needs one value per face and "interp" one per vertex, as a column. A cube
                // with 6 faces and 8 vertices needs 6-by-1 or 8-by-1.
                const long count = static_cast<long>(object.getMatrixProperty(flat ? "Faces" : "Vertices").size());
                if (!isColumn(ad) || ad[0] != count)
                    fail2("更新 %1$s 时出错。设置 Patch 对象的 'FaceAlpha' 为 '%2$s' 时，'FaceVertexAlphaData' "
                          "必须为大小与 'Faces' 属性中的面数相同的向量。",
                          type(), word);
                write("FaceAlpha", keyword);
                return done();
            }
            case TransparencyKind::Surface: {
                const value_ptr z = object.getPropertyValue("ZData");
                if (!z) return {};
                const std::vector<long> zd = dimsOf(z);
                // Alpha data that does not match the surface's grid is replaced by the heights;
                // matching data is kept. With ZData of 10-by-10, a single alpha value is replaced.
                if (ad[0] != zd[0] || ad[1] != zd[1]) write("AlphaData", z);
                write("FaceColor", keyword);
                write("FaceAlpha", keyword);
                return done();
            }
            case TransparencyKind::Scatter:
                // Orientation does not matter, only the count: a 1-by-5 row fits XData of 5-by-1,
                // but a 2-by-3 matrix is refused even for six points.
                if (!(isRow(ad) || isColumn(ad)) || elementCount(ad) != elementCount(dimsOf(object.getPropertyValue("XData"))))
                    fail2("更新 %1$s 时出错。设置 Scatter 对象的 'MarkerFaceAlpha' 和 'MarkerEdgeAlpha' 为 '%2$s' 时，"
                          "'AlphaData' 必须为大小与 'XData' 属性相同的向量。",
                          type(), word);
                write("MarkerFaceAlpha", keyword);
                write("MarkerEdgeAlpha", keyword);
                return done();
            // fail2 throws, so control does not run on into the texture test below.
            default:
                fail2("更新 %1$s 时出错。仅支持设置 Surface 或 Scatter 或 Patch 对象的 'FaceAlpha' 为 '%2$s'。", type(), word);
            }
        }
        if (equalsIgnoringCase(word, "texture")) {
            if (kind != TransparencyKind::Surface)
                fail("更新 %s 时出错。仅支持设置 Surface 对象的 'FaceAlpha' 为 'texturemap'。", type());
            // The face colour is switched along with the alpha, and both are given the property's
            // word "texturemap", not the argument's "texture".
            write("FaceColor", charText("texturemap"));
            write("FaceAlpha", charText("texturemap"));
        }
        return done();
    }

    TransparencyPlan mapping(const std::string& word) {
        if (kind == TransparencyKind::FaceAlphaOnly)
            fail("更新 %s 时出错。仅支持设置 Surface, Scatter, Patch, Image 对象的 'AlphaDataMapping' 属性。", type());
        write("AlphaDataMapping", charText(word));
        return done();
    }
};

}  // namespace

// The comparison is exact, including case, and a type name not in the table becomes Other.
// BubbleChart shares the Scatter rules.
TransparencyKind transparencyKind(const std::string& typeName) {
    static const std::pair<const char*, TransparencyKind> names[] = {
        {"Image", TransparencyKind::Image},
        {"Patch", TransparencyKind::Patch},
        {"Surface", TransparencyKind::Surface},
        {"Scatter", TransparencyKind::Scatter},
        {"BubbleChart", TransparencyKind::Scatter},
        {"Area", TransparencyKind::FaceAlphaOnly},
        {"Bar", TransparencyKind::FaceAlphaOnly},
        {"Histogram", TransparencyKind::FaceAlphaOnly},
        {"Histogram2", TransparencyKind::FaceAlphaOnly},
        {"FunctionSurface", TransparencyKind::FaceAlphaOnly},
        {"ParameterizedFunctionSurface", TransparencyKind::FaceAlphaOnly},
        {"PieChart", TransparencyKind::FaceAlphaOnly},
        {"Polygon", TransparencyKind::FaceAlphaOnly},
    };
    for (const auto& [name, kind] : names)
        if (typeName == name) return kind;
    return TransparencyKind::Other;
}

// Only plans, so a caller can plan for several objects first and have a refusal surface before the
// first property is written. In the two keyword modes a value that is not text is treated as an
// empty word.
TransparencyPlan planTransparency(const GraphicsBase& object, const value_ptr& value, TransparencyMode mode) {
    Planner p{object, transparencyKind(object.typeName), {}};
    switch (mode) {
    case TransparencyMode::Constant:
        return p.constant(*value);
    case TransparencyMode::Data:
        return p.data(value);
    case TransparencyMode::Interpolation:
        return p.interpolation(textOf(*value).value_or(""));
    case TransparencyMode::Mapping:
        return p.mapping(textOf(*value).value_or(""));
    }
    return {};
}

// Saves each old value just before its write. If a write throws, the saved values are put back and
// the exception is passed on, so callers still see the failure.
void writeAllOrNone(const std::vector<PropertyWrite>& writes) {
    std::vector<value_ptr> old;
    old.reserve(writes.size());
    try {
        for (const PropertyWrite& w : writes) {
            // Saved before setProperty, so the list also covers the write that fails, which may
            // have changed something before throwing.
            old.push_back(w.object->getPropertyValue(w.name));
            w.object->setProperty(w.name, w.value);
        }
    } catch (...) {
        // Goes backwards so that a property written twice ends at its first value: after 0.2
        // became 0.5 and then "flat", the undo sets 0.5 and then 0.2. The qualified call uses the
        // base class setter instead of an override, and a property that had no value before is
        // skipped.
        for (std::size_t k = old.size(); k-- > 0;)
            if (old[k]) writes[k].object->GraphicsBase::setProperty(writes[k].name, old[k]);
        throw;
    }
}

// All plans are flattened into one list before writing, so a failure on the last object also
// undoes the writes on the earlier ones.
void applyTransparencyPlans(const std::vector<std::pair<GraphicsBase*, TransparencyPlan>>& plans) {
    std::vector<PropertyWrite> writes;
    for (const auto& [object, plan] : plans)
        for (const auto& [name, v] : plan.writes) writes.push_back({object, name, v});
    writeAllOrNone(writes);
}

bool updateTransparency(GraphicsBase* object, const value_ptr& value, TransparencyMode mode) {
    TransparencyPlan plan = planTransparency(*object, value, mode);
    // Read before the plan is moved away. False means the request did not apply to this object; a
    // refused request leaves by exception instead.
    const bool changed = plan.changed;
    applyTransparencyPlans({{object, std::move(plan)}});
    return changed;
}

}  // namespace zelv::graph
