// alphamap: the alpha map of a figure or axes, read, set from a vector, built by name or derived
// from the current map. A requested result is returned and not stored.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "builtins/appearance_builtins.hpp"
#include "builtins/axes_builtins.hpp"
#include "objects/figure.hpp"
#include "objects/graph_message.hpp"
#include "objects/graphics_base.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/value_text.hpp"
#include "plotting/format_text.hpp"
#include "plotting/handle_args.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

namespace {

// Works out an alpha map from a keyword or a numeric vector and either stores it in a figure or
// axes or hands it back. The entry function picks the target, answers plain queries itself and
// passes everything else to computeAlphamap, which validates the arguments and builds the new
// value. Whether an output was requested decides between storing and returning, so a call with a
// result leaves the target's map as it was. After a store, an axes is refreshed and the owning
// figure is posted for update.
const char* const badFormat = "输入参数格式错误。";

// A range test on the type codes, so it depends on their order in the enumeration; complex types
// lie outside it.
bool isRealNumeric(int type) { return type >= ZA_INT8 && type <= ZA_SINGLE; }

// Wider than the numeric test: it decides which option values get their elements counted. A single
// value must still pass isRealNumeric afterwards.
bool isArrayLike(int type) {
    return (type >= ZA_INT8 && type <= ZA_LOGICAL) || type == ZA_STRING || type == ZA_HANDLE ||
           (type >= ZA_SPARSE_DOUBLE && type <= ZA_SPARSE_LOGICAL) || type == ZA_DATETIME || type == ZA_DURATION ||
           type == ZA_CALENDAR_DURATION || type == ZA_CATEGORICAL;
}

// 0 up to 1 over n values; [up ? 1 : 0] for one value.
std::vector<double> ramp(long n, bool up) {
    std::vector<double> v;
    // Handled apart because the formula below would divide 0 by n - 1 = 0. With n = 5 the loop
    // gives 0, 0.25, 0.5, 0.75, 1, and with n = 0 it gives an empty vector.
    if (n == 1) return {up ? 1.0 : 0.0};
    for (long k = 0; k < n; ++k) v.push_back(static_cast<double>(k) / static_cast<double>(n - 1));
    if (!up) std::reverse(v.begin(), v.end());
    return v;
}

// The named maps: a first part of ceil(n/2) values and the rest, each a ramp.
std::vector<double> namedMap(const std::string& name, long n) {
    if (name == "rampup") return ramp(n, true);
    if (name == "rampdown") return ramp(n, false);
    // For n = 5, h is 3 and r is 2, so "vup" gives 0, 0.5, 1 followed by 1, 0. Any name that
    // reaches this point and is not "vup" is built as "vdown", which is why callers check
    // isNamedMap first.
    const long h = (n + 1) / 2, r = n - h;
    const bool up = name == "vup";
    std::vector<double> v = ramp(h, up);
    if (r > 0) {
        const std::vector<double> second = ramp(r, !up);
        v.insert(v.end(), second.begin(), second.end());
    }
    return v;
}

// A null value counts as 0-by-0, so callers can index two dimensions without a null check.
std::vector<long> dimsOf(const value_ptr& v) { return v ? internal::getDimVec(v) : std::vector<long>{0, 0}; }

value_ptr doubleMatrix(const std::vector<long>& dims, const std::vector<double>& data) {
    auto* m = new matrix<double>(dims);
    // Bounded by both sizes, so data that is shorter or longer than the matrix causes no access
    // outside either one.
    for (long k = 0; k < m->size() && k < static_cast<long>(data.size()); ++k) (*m)(k) = data[static_cast<std::size_t>(k)];
    return GraphicsBase::wrapMatrixValue(ZA_DOUBLE, m);
}

bool isNamedMap(const std::string& s) { return s == "rampup" || s == "rampdown" || s == "vup" || s == "vdown"; }

void requireAlphamap(const GraphicsBase* target) {
    if (!target->hasProperty("Alphamap")) msg::arg_error("输入对象错误。");
}

}  // namespace

// A text argument selects a keyword and is worked out from the current map; anything else is taken
// as the map itself. Both branches leave their value in m, and the single write at the end comes
// after all the checks, so a refused argument leaves the target untouched.
value_ptr computeAlphamap(GraphicsBase* target, std::size_t first, const inputs_t& in, bool store) {
    const value_ptr& a = in[first];
    value_ptr m;
    if (const auto keyword = textOf(*a)) {
        const std::string& s = *keyword;
        requireAlphamap(target);
        const value_ptr current = target->getPropertyValue("Alphamap");
        const std::vector<long> rd = dimsOf(current);
        if (s == "default") {
            // A second text argument is an error here, while a second argument of another type is
            // ignored.
            if (in.size() > first + 1 && textOf(*in[first + 1])) msg::arg_error(badFormat);
            m = rowValue(ramp(64, true));
        } else {
            // Without an explicit length a named map takes the column count of the current map, so
            // a 1-by-64 map is replaced by one of 64 values.
            long n = rd.size() > 1 ? rd[1] : 0;
            // The option argument has two meanings: a length for the named maps and a step for the
            // other keywords. These are the steps used when it is left out.
            double d = s == "spin" ? 1 : 0.1;
            if (in.size() > first + 1) {
                const value_ptr& p = in[first + 1];
                if (!isArrayLike(p->type())) msg::arg_error(badFormat);
                // The product of the dimensions separates a scalar (1), an empty value (0) and an
                // array, which is refused below.
                long count = 1;
                for (long x : dimsOf(p)) count *= x;
                if (count == 1) {
                    if (!isRealNumeric(p->type())) msg::arg_error(badFormat);
                    d = p->as_double();
                    if (isNamedMap(s)) {
                        // Written as a negation so that NaN is refused along with zero and
                        // negative lengths.
                        if (!(d > 0)) msg::arg_error("length 必须大于零。");
                        // The cap comes before the conversion because a double beyond the range of
                        // long has no defined result, and long has 32 bits on some platforms. A
                        // fraction is cut off, so 5.9 gives 5.
                        n = static_cast<long>(std::min(d, 2147483647.0));
                    }
                } else {
                    const bool emptyLike = (isNumericClass(p->type()) || p->type() == ZA_CHAR || p->type() == ZA_LOGICAL ||
                                            p->type() == ZA_STRING) &&
                                           count == 0;
                    // Spinning by an empty value changes nothing: a storing call gets null and
                    // writes no property, a reading call gets the current map.
                    if (emptyLike && s == "spin") return store ? nullptr : current;
                    msg::arg_error(badFormat);
                }
            }
            std::vector<double> v;
            if (isNamedMap(s)) {
                m = rowValue(namedMap(s, n));
            } else if (s == "increase" || s == "decrease") {
                // An explicit step of zero is replaced by the default step.
                if (d == 0) d = 0.1;
                std::vector<double> r = current ? numbersOf(*current) : std::vector<double>{};
                // True for rows and columns; a map of any other shape is passed on with its values
                // unchanged.
                const bool vector = rd.size() == 2 && (rd[0] == 1 || (rd[1] == 1 && rd[0] >= 1));
                if (vector)
                    for (double& c : r) {
                        if (s == "increase") {
                            c += d;
                            // With a positive step the result is held at 1, so 0.9 raised by 0.25
                            // gives 1 and not 1.15. The decrease below is held at 0 in the same
                            // way.
                            if (d > 0 && c > 1) c = 1;
                        } else {
                            c -= d;
                            if (d > 0 && c < 0) c = 0;
                        }
                    }
                // Built with the old dimensions, so a column map stays a column.
                m = doubleMatrix(rd, r);
            } else if (s == "spin") {
                if (rd.size() == 2 && rd[1] == 1 && rd[0] >= 2) msg::arg_error(" spin 模式下 Alphamap 必须为 1*n 的向量。");
                // Negated so that NaN and infinity fail too, since their difference from the
                // rounded value is NaN.
                if (!(std::fabs(d - std::round(d)) <= 0x1p-52)) msg::arg_error(" spin 模式下 delta 必须为整数。");
                std::vector<double> r = target->getDoubleVectorProperty("Alphamap");
                const double length = static_cast<double>(r.size());
                // Must come before the rotations, because a larger shift would form an iterator
                // past the end of the vector. A shift equal to the length is allowed and gives the
                // same order again.
                if (std::fabs(d) > length) msg::arg_error(" spin 模式下，delta 的大小不能超过 Alphamap 的长度。");
                const long shift = static_cast<long>(d);
                // A positive shift moves values to the left and a negative one to the right: 0,
                // 0.25, 0.5, 1 becomes 0.25, 0.5, 1, 0 for 1, and 1, 0, 0.25, 0.5 for -1.
                if (shift > 0) std::rotate(r.begin(), r.begin() + shift, r.end());
                if (shift < 0) std::rotate(r.rbegin(), r.rbegin() - shift, r.rend());
                m = rowValue(r);
            } else {
                msg::arg_error(badFormat);
            }
        }
    } else {
        if (!isRealNumeric(a->type())) msg::arg_error(badFormat);
        const std::vector<long> d = dimsOf(a);
        long count = 1;
        for (long x : d) count *= x;
        // Tested before the shape so that empty input gets its own message.
        if (count == 0) msg::arg_error("Alphamap 属性值不能为空。");
        if (!(d.size() == 2 && (d[0] == 1 || d[1] == 1))) msg::arg_error("Alphamap 只能为向量。");
        requireAlphamap(target);
        m = doubleMatrix(d, numbersOf(*a));
    }
    if (!store) return m;
    target->setProperty("Alphamap", m);
    return nullptr;
}

void alphamap(inputs_t& in, outputs_t& out) {
    if (in.size() > 3) msg::core_arg_error("输入参数过多。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // Has to be read before the resize below, which gives out an element it did not have.
    const bool store = noOutputWanted(out);
    if (out.empty()) out.resize(1);
    HandleRegistry& registry = HandleRegistry::instance();
    // Takes the current figure and reports through made whether it had to be created. A new figure
    // is posted at once, and the end of alphamap uses the flag to avoid posting it twice.
    const auto figureTarget = [&](bool& made) -> GraphicsBase* {
        made = false;
        Figure& f = currentFigure(made, false);
        if (made) CallBack::instance().post(f.handle, -1, -1);
        return &f;
    };
    bool made = false;
    if (in.empty()) {
        GraphicsBase* f = figureTarget(made);
        const value_ptr v = f->getPropertyValue("Alphamap");
        // Returns a new object built from the stored one, or a default object when the property
        // has no value.
        out[0] = v ? std::make_shared<za_obj>(*v) : std::make_shared<za_obj>();
        return;
    }
    GraphicsBase* target = nullptr;
    std::size_t first = 0;
    if (isFigureValue(in[0]) || isAxesValue(in[0])) {
        target = registry.find(handleOfValue(*in[0]));
        if (!target) msg::arg_error("对象不存在。");
        first = 1;
    } else {
        target = figureTarget(made);
    }
    if (in.size() == first) {
        requireAlphamap(target);
        const value_ptr v = target->getPropertyValue("Alphamap");
        out[0] = v ? std::make_shared<za_obj>(*v) : std::make_shared<za_obj>();
        return;
    }
    const value_ptr result = computeAlphamap(target, first, in, store);
    if (result && !store) {
        out[0] = std::make_shared<za_obj>(*result);
        return;
    }
    // A figure is posted under its own handle without a refresh; any other target is refreshed and
    // its parent is posted.
    if (target->className != "Figure") target->refresh();
    if (!made) CallBack::instance().post(target->className == "Figure" ? target->handle : target->parent, -1, -1);
}

}  // namespace zelv::graph
