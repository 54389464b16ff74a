// griddedInterpolant: the back end of the interpolant handle class. The last input is an
// operation code; the operations keep the interpolant's grid, values, methods and derived facts in
// the object's properties and evaluate it. Failures come back as message outputs, not errors.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <complex>
#include <limits>
#include <type_traits>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "constructors/positional_format.hpp"
#include "interp/grid_interp.hpp"
#include "message.hpp"
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

namespace zelv::internal {

namespace {

namespace gi = zelv::gridInter;

const char* const call_error = "调用错误，使用 help griddedInterpolant 查看帮助";
const char* const class_name = "griddedInterpolant";

using value_ptr = std::shared_ptr<za_obj>;

// Failures inside an operation travel as the translated text.
[[noreturn]] void fail(const char* id) { throw std::string(msg::tr(id)); }
[[noreturn]] void fail_formatted(const char* id, long a) { throw msg::format(msg::tr(id), a); }

const std::map<gi::method, const char*>& method_names() {
    static const std::map<gi::method, const char*> names = {
        {gi::next, "next"},       {gi::previous, "previous"}, {gi::pchip, "pchip"},
        {gi::linear, "linear"},   {gi::nearest, "nearest"},   {gi::cubic, "cubic"},
        {gi::spline, "spline"},   {gi::makima, "makima"},     {gi::none, "none"},
    };
    return names;
}

// Lies above every gi::method code (none, the highest, is 8), so the single comparison `code >
// highest` in method_argument refuses unknown names together with valid names that are not allowed
// there.
constexpr int unknown_method = 10;

// Gives an empty string for a code outside the table; otherwise the pointer is to a string literal
// and stays valid for the whole run.
const char* method_name(int code) {
    const auto& names = method_names();
    const auto it = names.find(static_cast<gi::method>(code));
    return it == names.end() ? "" : it->second;
}

// Looks the name up in a reverse map built once from method_names, so the spellings live in one
// table. The match is exact and case-sensitive: "linear" gives 3, "Linear" gives unknown_method.
int method_from_name(const std::string& name) {
    static const std::map<std::string, int> codes = [] {
        std::map<std::string, int> m;
        for (const auto& [code, text] : method_names()) m[text] = code;
        return m;
    }();
    const auto it = codes.find(name);
    return it == codes.end() ? unknown_method : it->second;
}

// 0: the properties in order; 1: not a handle object; 2: another class or a property missing.
int get_handle_properties(const za_obj& value, const std::string& name, const std::vector<std::string>& props,
                          std::vector<value_ptr>& out) {
    if (value.type() != ZA_HANDLE) return 1;
    auto& h = const_cast<handle&>(value.payload<handle>());
    if (h.size() < 1 || h.classname() != name) return 2;
    out.clear();
    for (const auto& p : props) {
        value_ptr v = h.get_property(p, 0);
        if (!v) return 2;
        out.push_back(std::move(v));
    }
    return 0;
}

// The eight cache elements.
enum cache_slot { grid_ndims, grid_sizes, grid_numel, values_ndims, values_dims, values_numel, method_code, extrap_code };

// Working copy of one object for the length of an operation. The pointers lead to the object's own
// property values, so writing through them changes the object; the plain fields are copies of
// cache entries, and a change to them reaches the object only through write_cache or
// store_methods.
struct interpolant {
    value_ptr state, cache, grid, values, method, extrap;
    long ndims = 0;  // grid dimensions
    std::vector<long> sizes;
    long numel = 0;
    std::vector<long> vdims;
    long vnumel = 0;
    int m = gi::linear, e = gi::linear;
};

// Gives a reference into the shared cache cell, through which write_cache replaces the element. A
// cache that does not have exactly eight cells, or whose slot is null, is refused rather than
// filled in, so the slots must exist before the first write.
value_ptr& cache_element(const interpolant& g, int slot) {
    auto& cells = g.cache->payload<cell_array>().data();
    if (cells.size() != 8) fail(call_error);
    value_ptr& v = cells[slot];
    if (!v) fail(call_error);
    return v;
}

// `count` may itself come from the cache (the number of dimensions sizes the next read), so a
// negative count or one beyond the stored elements is refused before anything is copied.
std::vector<long> read_int64(const interpolant& g, int slot, long count) {
    value_ptr& v = cache_element(g, slot);
    v->copy_on_write(false);
    if (v->type() != ZA_INT64) fail(call_error);
    const auto& a = v->payload<matrix<long>>();
    if (count < 0 || a.size() < count) fail(call_error);
    return std::vector<long>(a.data(), a.data() + count);
}

int read_int8(const interpolant& g, int slot) {
    value_ptr& v = cache_element(g, slot);
    v->copy_on_write(false);
    if (v->type() != ZA_INT8 || v->payload<matrix<signed char>>().size() < 1) fail(call_error);
    return v->payload<matrix<signed char>>().data()[0];
}

// The element is replaced by a new value object, not altered in place.
void write_cache(const interpolant& g, int slot, za_obj value) {
    g.cache->copy_on_write(false);
    cache_element(g, slot) = std::make_shared<za_obj>(std::move(value));
}

za_obj int64_row(const std::vector<long>& v) { return za_obj(v.data(), 1, static_cast<long>(v.size())); }

// A product beyond the range of long saturates: no array holds that many elements.
long count_product(const std::vector<long>& v) {
    // An empty list gives 1. The builtin checks for overflow at each factor, so the wrapped value
    // is never used.
    long p = 1;
    for (long x : v)
        if (__builtin_mul_overflow(p, x, &p)) return std::numeric_limits<long>::max();
    return p;
}

// Reads the object and its cache; `full` also reads the sizes and method codes.
interpolant read_object(const za_obj& object, bool all_properties) {
    // With all_properties false, sizes stays empty and method and extrap stay null, so
    // check_method_support and store_methods must not be called on the result. The codes m and e
    // are read from the cache in both cases.
    std::vector<value_ptr> p;
    std::vector<std::string> names = {"state", "cache", "GridVectors", "Values"};
    if (all_properties) {
        names.push_back("Method");
        names.push_back("ExtrapolationMethod");
    }
    if (get_handle_properties(object, class_name, names, p) != 0) fail(call_error);
    interpolant g;
    g.state = p[0];
    g.cache = p[1];
    g.grid = p[2];
    g.values = p[3];
    if (all_properties) {
        g.method = p[4];
        g.extrap = p[5];
    }
    if (g.cache->type() != ZA_CELL) fail(call_error);
    // The two counts are read before the lists they measure: ndims gives the length of sizes, and
    // vn the length of vdims.
    g.ndims = read_int64(g, grid_ndims, 1)[0];
    if (all_properties) g.sizes = read_int64(g, grid_sizes, g.ndims);
    g.numel = read_int64(g, grid_numel, 1)[0];
    const long vn = read_int64(g, values_ndims, 1)[0];
    g.vdims = read_int64(g, values_dims, vn);
    g.vnumel = read_int64(g, values_numel, 1)[0];
    g.m = read_int8(g, method_code);
    g.e = read_int8(g, extrap_code);
    // The interpolation code may go up to makima (7), while extrapolation also admits none (8).
    if (g.m < 0 || g.m > static_cast<int>(gi::makima) || g.e < 0 || g.e > static_cast<int>(gi::none)) fail(call_error);
    return g;
}

// The codes, as the operations move them: 0 neither part is set, 1 values only, 2 grid only, 3
// both, 4 finalized and ready to evaluate.
long state_of(const interpolant& g) {
    try {
        return g.state->as_int();
    } catch (const std::exception&) {
        fail(call_error);
    }
}
void set_state(const interpolant& g, long code) { *g.state = za_obj(static_cast<double>(code)); }

void warn(const std::string& text) { write_io_flush(ZELV_IO_WARNING, text); }

// A double grid is uniform within 2^-48 of its first width, a single grid exactly.
template <class T> bool uniform(const matrix<T>& v) {
    const long n = v.size();
    if (n < 3) return true;
    const T* x = v.data();
    const T h = x[1] - x[0];
    if (x[0] >= x[1]) return false;
    const T tolerance = std::is_same_v<T, double> ? static_cast<T>(3.552713678800501e-15) * h : T(0);
    for (long k = 2; k < n; ++k)
        if (std::abs((x[k] - x[k - 1]) - h) > tolerance) return false;
    return true;
}

// Replaces methods that the grid cannot serve, with a warning for each change.
void check_method_support(long ndims, const std::vector<long>& sizes, const za_obj& grid, int& m, int& e) {
    // No grid is known yet, so any method is accepted for now; set_grid_vectors runs this check
    // again once there is one.
    if (ndims == 0) return;
    for (long d = 0; d < ndims; ++d) {
        // Testing for exactly 2 is enough because set_grid_vectors refuses shorter vectors. Both
        // codes are replaced together, so later dimensions fail the second condition and the
        // warning appears once per call.
        if (sizes[d] != 2 || (m != gi::cubic && e != gi::cubic)) continue;
        if (m == gi::cubic) m = gi::linear;
        if (e == gi::cubic) e = gi::linear;
        warn(msg::tr("警告: 'cubic' 方法要求每个维度至少有 3 个点。\n由于不满足此条件，将恢复为默认的 'linear' 方法。\n"));
    }
    if (ndims != 1) {
        // Relies on the order of the enum: next, previous and pchip have codes 0 to 2, below
        // linear at 3, and are the one-dimensional methods. Each of the two codes gets its own
        // warning.
        for (int* code : {&m, &e}) {
            if (*code >= static_cast<int>(gi::linear)) continue;
            warn(format_positional(msg::tr("警告: 只有一维支持 '%s' 方法。由于不满足此条件，将恢复为默认的 'linear' 方法。\n"),
                                   std::string(method_name(*code))));
            *code = gi::linear;
        }
    }
    if (grid.type() != ZA_CELL) fail("采样点必须为紧凑网格向量的元胞。");
    const auto& cells = grid.payload<cell_array>().data();
    const int type = cells.size() > 0 && cells[0] ? cells[0]->type() : ZA_VOID;
    if (type != ZA_DOUBLE && type != ZA_SINGLE) fail("采样点必须为紧凑网格向量的元胞。");
    // Stops as soon as neither code is cubic, so the first uneven vector gives the only warning of
    // this kind.
    for (long d = 0; d < ndims && d < cells.size() && (m == gi::cubic || e == gi::cubic); ++d) {
        const za_obj& v = *cells[d];
        if (v.type() != type) fail("采样点必须为紧凑网格向量的元胞。");
        const bool even = type == ZA_DOUBLE ? uniform(v.payload<matrix<double>>()) : uniform(v.payload<matrix<float>>());
        if (even) continue;
        if (m == gi::cubic) m = gi::spline;
        if (e == gi::cubic) e = gi::spline;
        warn(msg::tr("警告: 'cubic' 方法要求网格具有一致的间距。\n由于不满足此条件，该方法将会从 'cubic' 切换到 'spline'。\n"));
    }
}

// Keeps the two records of a method in step: the name in the object's property and the code in the
// cache. Evaluation works from the cached code alone, so writing only the property would not
// change the results.
void store_methods(const interpolant& g, int m, int e) {
    *g.method = za_obj(method_name(m), ZA_CHAR);
    *g.extrap = za_obj(method_name(e), ZA_CHAR);
    write_cache(g, method_code, za_obj(static_cast<signed char>(m)));
    write_cache(g, extrap_code, za_obj(static_cast<signed char>(e)));
}

// The callers run this before their try blocks, so a wrong number of arguments is raised as an
// error instead of being returned as a message. The operation code has already been removed from
// `in` by then.
void check_counts(const value_inputs& in, const value_outputs& out, std::size_t inputs, std::size_t outputs) {
    if (in.size() != inputs || out.size() != outputs) msg::run_error(call_error);
}

std::vector<long> dims_of(const za_obj& v) { return getDimVec(std::make_shared<za_obj>(v)); }

// Also true for 1x1 and for empty shapes such as 0x1, so callers that need points test the element
// count as well.
bool two_dim_vector(const std::vector<long>& d) { return d.size() == 2 && (d[0] == 1 || d[1] == 1); }

// Grid vectors: finite and strictly ascending.
template <class T> void check_grid_vector(const matrix<T>& v) {
    const T* x = v.data();
    for (long k = 0; k < v.size(); ++k) {
        // Written as a negated comparison so that NaN fails it as well as the infinities. It
        // precedes the order test, which therefore compares finite numbers only.
        if (!(std::abs(x[k]) <= std::numeric_limits<T>::max())) fail("采样点必须为有限值。");
        // Equal neighbours are refused too, so no grid interval has zero width.
        if (k > 0 && !(x[k] > x[k - 1])) fail("采样点必须按升序排序。");
    }
}

bool sparse_number(int type) { return type >= ZA_SPARSE_DOUBLE && type <= ZA_SPARSE_COMPLEX_SINGLE; }
bool complex_code(int type) { return type == ZA_COMPLEX_DOUBLE || type == ZA_COMPLEX_SINGLE; }

// Refusals shared by grid and query elements: the other floating type, sparse, complex (with a
// text of its own where `complex_refused`), any other type.
void check_element_type(int type, int wanted, const char* other, bool complex_refused) {
    const int twin = wanted == ZA_DOUBLE ? ZA_SINGLE : ZA_DOUBLE;
    if (type == twin) fail("所有输入坐标必须具有相同的类型。输入坐标必须为双精度或单精度类型。");
    if (sparse_number(type)) fail("不支持稀疏输入坐标。");
    if (complex_refused && complex_code(type)) fail("输入坐标必须为实数。");
    if (type != wanted) fail(other);
}

// The type that the first element chooses: double or single.
int first_element_type(int type, const char* other, bool complex_refused) {
    if (complex_refused && complex_code(type)) fail("输入坐标必须为实数。");
    if (sparse_number(type)) fail("不支持稀疏输入坐标。");
    if (type != ZA_DOUBLE && type != ZA_SINGLE) fail(other);
    return type;
}

// Validates the vectors, stores them with their sizes, rechecks the methods against the new grid
// and moves the state on. Starting from 0 or 2 it ends in 2, and from 1, 3 or 4 it ends in 3, so a
// finalized interpolant has to be finalized again after its grid changes.
void set_grid_vectors(const value_inputs& in, interpolant& g) {
    const long s = state_of(g);
    // Withdraws the grid from the state before anything is checked. If a check below fails, a
    // finalized object (4) is left at 1, and evaluate refuses it although the old grid is still in
    // its property.
    set_state(g, s == 2 ? 0 : (s == 3 || s == 4) ? 1 : s);
    const za_obj& arg = *in[1];
    if (arg.type() != ZA_CELL) fail("采样点必须为紧凑网格向量的元胞。");
    const auto& cells = arg.payload<cell_array>().data();
    const long n = cells.size();
    if (n < 1) fail("插值要求每个网格维度至少有两个采样点。");
    const int type = first_element_type(cells[0]->type(), "采样值必须为双精度或单精度类型。", false);
    std::vector<long> sizes(n);
    for (long d = 0; d < n; ++d) {
        const za_obj& v = *cells[d];
        check_element_type(v.type(), type, "采样值必须为双精度或单精度类型。", false);
        const std::vector<long> dims = dims_of(v);
        // An empty vector gets the text about the cell's contents, while a single point gets the
        // one about needing two points.
        if (!two_dim_vector(dims) || dims[0] * dims[1] < 1) fail("当使用元胞以紧凑格式指定网格时，元胞必须只包含向量。");
        if (dims[0] * dims[1] < 2) fail("插值要求每个网格维度至少有两个采样点。");
        if (type == ZA_DOUBLE) check_grid_vector(v.payload<matrix<double>>());
        else check_grid_vector(v.payload<matrix<float>>());
        sizes[d] = dims[0] * dims[1];
    }
    *g.grid = arg;
    write_cache(g, grid_ndims, za_obj(n));
    write_cache(g, grid_sizes, int64_row(sizes));
    write_cache(g, grid_numel, za_obj(count_product(sizes)));
    // The local copies must follow the new grid, because the method check and store_methods below
    // work on g and not on the cache.
    g.ndims = n;
    g.sizes = sizes;
    check_method_support(n, sizes, arg, g.m, g.e);
    store_methods(g, g.m, g.e);
    const long now = state_of(g);
    set_state(g, now == 0 ? 2 : now == 1 ? 3 : now);
}

// Mirror image of set_grid_vectors: the values are withdrawn from the state first, then checked
// and stored. Starting from 0 or 1 it ends in 1, and from 2, 3 or 4 it ends in 3. Agreement with
// the grid's sizes is left to finalize_interpolant, so grid and values may be set in either order.
void set_values(const value_inputs& in, interpolant& g) {
    const long s = state_of(g);
    set_state(g, s == 1 ? 0 : (s == 3 || s == 4) ? 2 : s);
    const za_obj& arg = *in[1];
    if (sparse_number(arg.type())) fail("不支持稀疏采样值。");
    if (arg.type() < ZA_DOUBLE || arg.type() > ZA_COMPLEX_SINGLE) fail("采样值必须为双精度或单精度类型。");
    std::vector<long> dims = dims_of(arg);
    // A row or column counts as one dimension: 1x5 and 5x1 both become {5}, which matches a grid
    // of one vector with 5 points. check_ready repeats this step, and the two must stay alike or
    // the cached dimensions would not compare equal.
    if (two_dim_vector(dims)) dims = {dims[0] * dims[1]};
    // Covers the dimensions beyond the grid as well, so each page dimension also needs at least
    // two entries.
    for (long d : dims)
        if (d < 2) fail("插值要求每个网格维度至少有两个采样点。");
    *g.values = arg;
    write_cache(g, values_ndims, za_obj(static_cast<long>(dims.size())));
    write_cache(g, values_dims, int64_row(dims));
    write_cache(g, values_numel, za_obj(count_product(dims)));
    check_method_support(g.ndims, g.sizes, *g.grid, g.m, g.e);
    store_methods(g, g.m, g.e);
    const long now = state_of(g);
    set_state(g, now == 0 ? 1 : now == 2 ? 3 : now);
}

// Any failure to read the argument as text gets the same message. `highest` is the last code the
// caller allows: makima for interpolation, which shuts out "none", or none for extrapolation.
int method_argument(const za_obj& arg, int highest, const char* refusal) {
    std::string name;
    try {
        name = arg.as_string();
    } catch (...) {
        fail("插值方法必须为字符向量。");
    }
    const int code = method_from_name(name);
    if (code > highest) fail(refusal);
    return code;
}

void set_method(const value_inputs& in, interpolant& g) {
    int m = method_argument(*in[1], gi::makima,
                            "内插方法必须为 'linear'、'nearest'、'next'、'previous'、'pchip'、'cubic'、'spline' 或 'makima'。");
    // The new code is checked together with the other method already in force, which may be
    // replaced in the same pass; hence both are stored. The state is left alone, so a finalized
    // interpolant stays ready after its method changes.
    check_method_support(g.ndims, g.sizes, *g.grid, m, g.e);
    store_methods(g, m, g.e);
}

void set_extrapolation_method(const value_inputs& in, interpolant& g) {
    int e = method_argument(*in[1], gi::none,
                            "外插方法必须为 'linear'、'nearest'、'next'、'previous'、'pchip'、'cubic'、'spline'、'makima' 或 'none'。");
    check_method_support(g.ndims, g.sizes, *g.grid, g.m, e);
    store_methods(g, g.m, e);
}

// Needs grid and values both set. The leading value dimensions must equal the grid lengths;
// further ones count pages. With grid vectors of 4 and 3 points, values of 4x3x2 are accepted as
// two pages.
void finalize_interpolant(const value_inputs&, interpolant& g) {
    if (state_of(g) < 3) fail(call_error);
    // Drops a finalized object back to 3 first, so a failed check below leaves it unready; state 4
    // is given only after everything has passed.
    set_state(g, 3);
    const long vn = static_cast<long>(g.vdims.size());
    if (g.ndims > vn) fail_formatted("采样值必须至少含有 %d 个维度。", g.ndims);
    if (g.ndims == 0) fail("插值要求每个网格维度至少有两个采样点。");
    const auto& cells = g.grid->type() == ZA_CELL ? &g.grid->payload<cell_array>().data() : nullptr;
    if (!cells || cells->size() < 1 || !(*cells)[0] ||
        ((*cells)[0]->type() != ZA_DOUBLE && (*cells)[0]->type() != ZA_SINGLE))
        fail("采样点必须为紧凑网格向量的元胞。");
    for (long j = 0; j < g.ndims; ++j)
        if (g.sizes[j] != g.vdims[j])
            throw format_positional(msg::tr("对应于网格维度 %1$d 的采样点向量必须包含 %2$d 个元素。"), j + 1,
                                    g.vdims[j]);
    check_method_support(g.ndims, g.sizes, *g.grid, g.m, g.e);
    store_methods(g, g.m, g.e);
    set_state(g, 4);
}

// Operations 5 to 9: the message is output 1.
template <void (*Op)(const value_inputs&, interpolant&), std::size_t Inputs>
void construction_op(value_inputs& in, value_outputs& out) {
    check_counts(in, out, Inputs, 1);
    try {
        // An empty message means success. There is no rollback: what an operation wrote to the
        // object before it failed stays written, which is why the operations lower the state
        // before they check.
        interpolant g = read_object(*in[0], true);
        Op(in, g);
        out[0] = std::make_shared<za_obj>(std::string());
    } catch (const std::string& text) {
        out[0] = std::make_shared<za_obj>(text);
    } catch (...) {
        out[0] = std::make_shared<za_obj>(std::string(msg::tr("未知错误")));
    }
}

// Evaluation: the query arrays in the grid type and the result's shape and size per page.
struct query_plan {
    std::vector<std::shared_ptr<const za_obj>> arrays;
    std::vector<long> lengths;  // per dimension (gridded) or one entry, the point count (scattered)
    std::vector<long> result_dims;
};

// The reference returned is to `keep`, so the caller's vector must outlive every use of it.
const std::vector<std::shared_ptr<za_obj>>& cell_elements(const za_obj& cell, std::vector<std::shared_ptr<za_obj>>& keep) {
    keep = cell.payload<cell_array>().as_std_vector();
    return keep;
}

long numel_of(const za_obj& v) { return count_product(dims_of(v)); }

// Each query counts by its number of elements, whatever its shape. Page dimensions follow the
// query lengths: queries of 10 and 5 elements on 4x3x2 values with two grid vectors give a 10x5x2
// result.
query_plan gridded_query(const interpolant& g, const za_obj& q) {
    const std::vector<long> cd = dims_of(q);
    if (!two_dim_vector(cd)) fail(call_error);
    std::vector<std::shared_ptr<za_obj>> keep;
    const auto& items = cell_elements(q, keep);
    // check_ready guarantees at least one grid dimension, so once the counts agree items[0]
    // exists.
    if (static_cast<long>(items.size()) != g.ndims)
        throw msg::format(msg::tr("插值坐标应是维度为 %d 的简洁（或完整）网格。"), g.ndims);
    const int type = first_element_type(items[0]->type(), "插值坐标必须为双精度或单精度类型。", true);
    query_plan plan;
    for (const auto& v : items) {
        check_element_type(v->type(), type, "插值坐标必须为双精度或单精度类型。", true);
        plan.arrays.push_back(v);
        plan.lengths.push_back(numel_of(*v));
    }
    plan.result_dims = plan.lengths;
    plan.result_dims.resize(std::max<std::size_t>(g.vdims.size(), plan.result_dims.size()), 0);
    for (std::size_t d = g.ndims; d < g.vdims.size(); ++d) plan.result_dims[d] = g.vdims[d];
    return plan;
}

// One array of points, as columns of coordinates.
template <class T> std::vector<std::shared_ptr<const za_obj>> point_columns(const za_obj& a, long ndims, long m) {
    std::vector<std::shared_ptr<const za_obj>> cols;
    const T* src = a.payload<matrix<T>>().data();
    for (long j = 0; j < ndims; ++j) cols.push_back(std::make_shared<za_obj>(src + j * m, m, 1));
    return cols;
}

// Accepts either one array whose columns are the coordinates or one array per grid dimension, all
// of the same size. In both forms result_dims must multiply out to the point count times the page
// count, because run_pages writes that many elements.
query_plan scattered_query(const interpolant& g, const za_obj& q) {
    const std::vector<long> cd = dims_of(q);
    if (cd.size() != 2 || cd[0] != 1) fail(call_error);
    std::vector<std::shared_ptr<za_obj>> keep;
    const auto& items = cell_elements(q, keep);
    const long n = g.ndims;
    const long D = static_cast<long>(g.vdims.size());
    query_plan plan;
    if (cd[1] == 1) {
        const za_obj& a = *items[0];
        const int t = a.type();
        if (sparse_number(t)) fail("不支持稀疏输入坐标。");
        if (complex_code(t)) fail("输入坐标必须为实数。");
        if (t != ZA_DOUBLE && t != ZA_SINGLE) fail("插值坐标必须为双精度或单精度类型。");
        const std::vector<long> ad = dims_of(a);
        const long k = count_product(ad);
        if (n == 1) {
            if (ad.size() == 2 && ad[1] == 1) fail(call_error);
            plan.arrays.push_back(items[0]);
            plan.lengths = {k};
            // With a single page the result takes the shape of the query array; with more, the
            // points become the first dimension and the page dimensions follow.
            if (D == 1) plan.result_dims = ad;
            else {
                plan.result_dims = {k};
                plan.result_dims.insert(plan.result_dims.end(), g.vdims.begin() + 1, g.vdims.end());
            }
            return plan;
        }
        // For two grid dimensions, a 10x2 array has k = 20 and so m = 10 points.
        const long m = k / n;
        plan.arrays = t == ZA_DOUBLE ? point_columns<double>(a, n, m) : point_columns<float>(a, n, m);
        plan.lengths = {m};
        // The points lie along the first dimension, ones fill the remaining grid dimensions and
        // the page dimensions come after: 10 points on 4x3x2 values give 10x1x2.
        plan.result_dims.assign(std::max(D, n), 1);
        plan.result_dims[0] = m;
        for (long d = n; d < D; ++d) plan.result_dims[d] = g.vdims[d];
        return plan;
    }
    if (cd[1] != n) throw msg::format(msg::tr("插值坐标应是维度为 %d 的简洁（或完整）网格。"), n);
    const int type = first_element_type(items[0]->type(), "插值坐标必须为双精度或单精度类型。", true);
    const std::vector<long> first_dims = dims_of(*items[0]);
    for (const auto& v : items) {
        check_element_type(v->type(), type, "插值坐标必须为双精度或单精度类型。", true);
        if (dims_of(*v) != first_dims) fail("插值坐标输入数组的大小必须相同。");
        plan.arrays.push_back(v);
    }
    const long m = count_product(first_dims);
    plan.lengths = {m};
    // G is the number of dimensions of the query arrays. Without pages their shape is kept, padded
    // with ones up to n.
    const long G = static_cast<long>(first_dims.size());
    std::vector<long> rd = first_dims;
    if (G < n) rd.resize(n, 1);
    if (D > n) {
        rd.resize(D);
        // Query arrays with more dimensions than the grid would run into the page dimensions, so
        // their points are flattened into a column. For n = 2 and 4x3x2 values, 5x6 queries give
        // 5x6x2, but 5x6x7 queries give 210x1x2.
        if (G > n) {
            rd[0] = m;
            for (long d = 1; d < n; ++d) rd[d] = 1;
        }
        for (long d = n; d < D; ++d) rd[d] = g.vdims[d];
    }
    plan.result_dims = rd;
    return plan;
}

// Runs the kernels of grid type T and value type U (complex values as interleaved parts).
template <class T, class U, bool Complex>
void run_pages(const interpolant& g, const query_plan& plan, bool gridded, za_obj& result) {
    using E = std::conditional_t<Complex, std::complex<U>, U>;
    auto* r = new matrix<E>(plan.result_dims);
    result = za_obj(matrix_elem_traits<E>::code, r);
    std::vector<std::shared_ptr<za_obj>> keep;
    const auto& grid_cells = cell_elements(*g.grid, keep);
    std::vector<const T*> grids, queries;
    for (long d = 0; d < g.ndims; ++d) grids.push_back(grid_cells[d]->payload<matrix<T>>().data());
    for (const auto& a : plan.arrays) queries.push_back(a->payload<matrix<T>>().data());
    // Points written per page: the product of the query lengths for a grid of queries, or the
    // plain point count for scattered ones.
    const long points = gridded ? count_product(plan.lengths) : plan.lengths[0];
    const long pages = g.numel > 0 ? g.vnumel / g.numel : 0;
    // std::complex<U> is laid out as two consecutive U, real part first, so complex data can be
    // read as plain U. The offsets below then count two U per element, which is what `step`
    // supplies.
    const auto* values = reinterpret_cast<const U*>(g.values->payload<matrix<E>>().data());
    auto* out = reinterpret_cast<U*>(r->data());
    const long step = Complex ? 2 : 1;
    for (long p = 0; p < pages; ++p) {
        const U* page = values + p * g.numel * step;
        U* dst = out + p * points * step;
        const auto m = static_cast<std::uint32_t>(g.m), e = static_cast<std::uint32_t>(g.e);
        // The kernels get vdims as the grid lengths because evaluate reads the object without
        // sizes. Its first ndims entries equal the lengths of the grid vectors, which check_ready
        // has confirmed.
        if (gridded) {
            if constexpr (Complex)
                gi::eval_grid_complex(grids.data(), g.vdims.data(), g.ndims, page, queries.data(), plan.lengths.data(),
                                      dst, m, e);
            else
                gi::eval_grid(grids.data(), g.vdims.data(), g.ndims, page, queries.data(), plan.lengths.data(), dst, m, e);
        } else {
            if constexpr (Complex)
                gi::eval_scattered_complex(grids.data(), g.vdims.data(), g.ndims, page, queries.data(), points, dst, m, e);
            else
                gi::eval_scattered(grids.data(), g.vdims.data(), g.ndims, page, queries.data(), points, dst, m, e);
        }
    }
}

// The value type sets the result type and the grid type T sets the coordinates, so double values
// on a single grid still give a double result.
template <class T> void run_by_values(const interpolant& g, const query_plan& plan, bool gridded, za_obj& result) {
    switch (g.values->type()) {
        case ZA_DOUBLE: return run_pages<T, double, false>(g, plan, gridded, result);
        case ZA_SINGLE: return run_pages<T, float, false>(g, plan, gridded, result);
        case ZA_COMPLEX_DOUBLE: return run_pages<T, double, true>(g, plan, gridded, result);
        case ZA_COMPLEX_SINGLE: return run_pages<T, float, true>(g, plan, gridded, result);
        default: fail(call_error);
    }
}

// The derived facts that evaluation uses, held against the grid and values themselves: the
// kernels index the grid vectors by `values_dims` and the values by the page counts, so an object
// whose properties or cache were changed outside the construction operations is refused here.
void check_ready(const interpolant& g) {
    if (g.grid->type() != ZA_CELL || g.ndims < 1) fail(call_error);
    const auto& cells = g.grid->payload<cell_array>().data();
    if (static_cast<long>(cells.size()) != g.ndims || static_cast<long>(g.vdims.size()) < g.ndims) fail(call_error);
    const int type = cells[0] ? cells[0]->type() : ZA_VOID;
    if (type != ZA_DOUBLE && type != ZA_SINGLE) fail(call_error);
    long grid_points = 1;
    for (long d = 0; d < g.ndims; ++d) {
        if (!cells[d] || cells[d]->type() != type || !two_dim_vector(dims_of(*cells[d]))) fail(call_error);
        const long n = numel_of(*cells[d]);
        // An overflowing product is refused here instead of saturating as in count_product, so
        // grid_points is exact when it is compared with the cached count below.
        if (n < 2 || n != g.vdims[d] || __builtin_mul_overflow(grid_points, n, &grid_points)) fail(call_error);
    }
    const int vt = g.values->type();
    if (vt != ZA_DOUBLE && vt != ZA_SINGLE && vt != ZA_COMPLEX_DOUBLE && vt != ZA_COMPLEX_SINGLE) fail(call_error);
    std::vector<long> dims = dims_of(*g.values);
    if (two_dim_vector(dims)) dims = {dims[0] * dims[1]};
    if (dims != g.vdims || g.numel != grid_points || g.vnumel != numel_of(*g.values)) fail(call_error);
}

// Operations 3 and 4: the result is output 1, the message output 2.
template <bool Gridded> void evaluate(value_inputs& in, value_outputs& out) {
    check_counts(in, out, 2, 2);
    out[1] = std::make_shared<za_obj>(std::string());
    try {
        interpolant g;
        // Whatever goes wrong while the object is read, the user sees the one general text.
        try {
            g = read_object(*in[0], false);
        } catch (...) {
            fail(call_error);
        }
        // Only state 4 may be evaluated; any change of grid or values since the last finalization
        // has lowered it.
        if (state_of(g) != 4) fail(call_error);
        check_ready(g);
        if (in[1]->type() != ZA_CELL) fail("插值坐标必须为双精度或单精度类型。");
        query_plan plan = Gridded ? gridded_query(g, *in[1]) : scattered_query(g, *in[1]);
        std::vector<std::shared_ptr<za_obj>> keep;
        const int grid_type = cell_elements(*g.grid, keep)[0]->type();
        if (grid_type != ZA_DOUBLE && grid_type != ZA_SINGLE) fail(call_error);
        // The kernels take grid and queries in one type, so queries of the other floating type are
        // converted to the grid's.
        for (auto& a : plan.arrays)
            if (a->type() != grid_type) a = matrix_numeric_cast(a, grid_type);
        auto result = std::make_shared<za_obj>();
        // Set before the kernels run; if one of them throws, the assignment at the end of the
        // function replaces the unfinished result with an empty value.
        out[0] = result;
        if (grid_type == ZA_DOUBLE) run_by_values<double>(g, plan, Gridded, *result);
        else run_by_values<float>(g, plan, Gridded, *result);
        return;
    } catch (const std::string& text) {
        out[1] = std::make_shared<za_obj>(text);
    } catch (const std::exception& e) {
        out[1] = std::make_shared<za_obj>(internal::error_text(e));
    } catch (...) {
        out[1] = std::make_shared<za_obj>(std::string(msg::tr("未知错误")));
    }
    out[0] = std::make_shared<za_obj>();
}

// Operation 2: ndgrid arrays to grid vectors.
template <class T> bool same_as_line(const matrix<T>& a, long b, long len, long rest, const T* line) {
    const T* x = a.data();
    const long total = b * len * rest;
    // The flag only lets the other threads stop early, so relaxed order is enough; parallel_items
    // does not return before its threads are done, and the final load then sees any difference.
    std::atomic<bool> differs{false};
    auto test = [&](long first, long last) {
        for (long g = first; g < last && !differs.load(std::memory_order_relaxed); ++g)
            if (!(x[g] == line[(g / b) % len])) differs.store(true, std::memory_order_relaxed);
    };
    if (total > gi::parallel_elements) engine::parallel_items(total, test);
    else test(0, total);
    return !differs.load();
}

// Takes the vector along dimension i from the start of the array, then requires the whole array to
// repeat it. b is the distance between neighbours along i: in a 4x3 array with i = 1 it is 4, and
// the line is x[0], x[4], x[8].
template <class T> za_obj grid_line(const za_obj& v, long i, const std::vector<long>& dims) {
    const auto& a = v.payload<matrix<T>>();
    long b = 1;
    for (long d = 0; d < i; ++d) b *= dims[d];
    const long len = dims[i];
    // No dimension is zero here, as the caller refuses empty arrays first, so the division is
    // valid.
    const long rest = count_product(dims) / (b * len);
    auto* line = new matrix<T>(1, len);
    za_obj row(matrix_elem_traits<T>::code, line);
    const T* x = a.data();
    T* dst = line->data();
    auto copy = [&](long first, long last) {
        for (long j = first; j < last; ++j) dst[j] = x[j * b];
    };
    if (len > gi::parallel_elements) engine::parallel_items(len, copy);
    else copy(0, len);
    if (!same_as_line(a, b, len, rest, dst)) fail("网格数组必须具有 NDGRID 结构。");
    return row;
}

// Checks the structure of the arrays only; that the vectors are finite, ascending and at least two
// points long is left to set_grid_vectors.
void grid_arrays_to_vectors(value_inputs& in, value_outputs& out) {
    check_counts(in, out, 1, 2);
    try {
        const za_obj& arg = *in[0];
        if (arg.type() != ZA_CELL) fail(call_error);
        const std::vector<long> cd = dims_of(arg);
        if (cd.size() != 2 || cd[0] != 1) fail(call_error);
        const long n = cd[1];
        auto* cell = new cell_array(1, n);
        auto result = std::make_shared<za_obj>(ZA_CELL, cell);
        out[0] = result;
        out[1] = std::make_shared<za_obj>(std::string());
        // An empty cell is no error: the result is an empty cell with an empty message.
        if (n == 0) return;
        std::vector<std::shared_ptr<za_obj>> keep;
        const auto& items = cell_elements(arg, keep);
        const int type = first_element_type(items[0]->type(), "采样点必须为双精度或单精度类型。", true);
        // A single array must be a column, and it is returned as a row like the lines made by
        // grid_line.
        if (n == 1) {
            const std::vector<long> d = dims_of(*items[0]);
            if (d.size() != 2 || d[1] != 1 || d[0] < 1) fail("网格数组必须具有 NDGRID 结构。");
            cell->data()[0] = std::make_shared<za_obj>(
                type == ZA_DOUBLE ? za_obj(items[0]->payload<matrix<double>>().data(), 1, d[0])
                                  : za_obj(items[0]->payload<matrix<float>>().data(), 1, d[0]));
            return;
        }
        std::vector<long> reference;
        for (long i = 0; i < n; ++i) {
            const za_obj& v = *items[i];
            check_element_type(v.type(), type, "采样点必须为双精度或单精度类型。", true);
            const std::vector<long> d = dims_of(v);
            if (count_product(d) == 0) fail("插值要求每个网格维度至少有两个采样点。");
            if (i == 0) reference = d;
            // n arrays must have n dimensions each and all be of the first one's size.
            if (d != reference || static_cast<long>(d.size()) != n) fail("网格数组必须具有 NDGRID 结构。");
            cell->data()[i] = std::make_shared<za_obj>(type == ZA_DOUBLE ? grid_line<double>(v, i, d)
                                                                          : grid_line<float>(v, i, d));
        }
        return;
    } catch (const std::string& text) {
        out[1] = std::make_shared<za_obj>(text);
    } catch (...) {
        out[1] = std::make_shared<za_obj>(std::string(msg::tr("未知错误")));
    }
    // Reached only after a failure; it replaces the partly filled cell that out[0] may already
    // hold.
    out[0] = std::make_shared<za_obj>(0.0);
}

// The operation code is the last input and is removed before the call, so each operation sees just
// its own arguments and can check their exact number.
void builtin_gridded_interpolant(value_inputs& in, value_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    long code = 0;
    try {
        code = in.back()->as_int();
    } catch (...) {
        msg::arg_error(call_error);
    }
    in.pop_back();
    using op = void (*)(value_inputs&, value_outputs&);
    // Indexed by code - 2, so the order is part of the calling convention: 2 grid arrays to
    // vectors, 3 gridded and 4 scattered evaluation, 5 grid, 6 values, 7 method, 8 extrapolation
    // method, 9 finalize. A new entry also needs the range check below widened.
    static const op ops[] = {grid_arrays_to_vectors,
                             evaluate<true>,
                             evaluate<false>,
                             construction_op<set_grid_vectors, 2>,
                             construction_op<set_values, 2>,
                             construction_op<set_method, 2>,
                             construction_op<set_extrapolation_method, 2>,
                             construction_op<finalize_interpolant, 1>};
    if (code < 2 || code > 9) msg::arg_error(call_error);
    ops[code - 2](in, out);
}

const builtin_row builtin_table[] = {
    {"griddedInterpolant", builtin_gridded_interpolant, nullptr},
};

const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
