/*
 * Turns the inputs [A, subscripts..., V] into a plan that indexing, assignment and deletion
 * kernels can follow. resolve_array_subscripts reads the shapes of the first and last input, then
 * picks the reference, deletion or assignment resolver, which sets the mode, the zero-based
 * positions and the resulting shape. When the caller sets keep_lists, a mask, a range, a
 * whole-valued double array or a row and column list may stay in the plan unexpanded, and
 * build_positions expands it on demand. In mode_colon_list and mode_list_colon the positions are
 * column or row numbers; in the other list modes they are linear.
 */
#include "subscript_state.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "dense_types.hpp"

namespace zelv::internal {

namespace {

constexpr const char* k_size_mismatch = "无法执行赋值，因为左侧的索引与右侧的大小不兼容。";
constexpr const char* k_ambiguous_growth = "试图沿模糊的维增大数组。";
constexpr const char* k_no_subscript = "赋值左侧的索引表达式必须至少包含一个下标。";
constexpr const char* k_bad_subscript = "数组索引必须为正整数、逻辑值、':' 或 'end'。";
constexpr const char* k_not_positive = "数组索引必须为正整数或逻辑值。";
constexpr const char* k_out_of_bounds = "索引超出数组元素的边界(%s)。";
constexpr const char* k_mask_out_of_bounds = "逻辑索引包含一个超出数组范围 %s 的 true 值。";

[[noreturn]] void bound_error(const char* id, long extent) {
    msg::arg_error(id, std::to_string(extent).c_str());
}

// The pointer refers into v's payload and is good only while that payload stays as it is; null
// means a type that has no entry here.
const std::vector<long>* dims_of(const za_obj& v) {
    const int code = v.type();
    const std::vector<long>* dims = nullptr;
    if (with_dense_type(code, [&](auto tag) {
            using T = typename decltype(tag)::type;
            dims = &v.payload<matrix<T>>().dim_vec();
        }))
        return dims;
    switch (code) {
    case ZA_STRING: return &v.payload<matrix<std::string>>().dim_vec();
    case ZA_STRUCT: return &v.payload<structure>().dim_vec();
    case ZA_CELL: return &v.payload<cell_array>().dim_vec();
    case ZA_SPARSE_DOUBLE: return &v.payload<sparse_matrix<double>>().dim_vec();
    case ZA_SPARSE_SINGLE: return &v.payload<sparse_matrix<float>>().dim_vec();
    case ZA_SPARSE_COMPLEX_DOUBLE: return &v.payload<sparse_matrix<std::complex<double>>>().dim_vec();
    case ZA_SPARSE_COMPLEX_SINGLE: return &v.payload<sparse_matrix<std::complex<float>>>().dim_vec();
    case ZA_SPARSE_LOGICAL: return &v.payload<sparse_matrix<bool>>().dim_vec();
    case ZA_TABLE: return &v.payload<table>().dim_vec();
    case ZA_TIMETABLE: return &v.payload<timetable>().dim_vec();
    case ZA_DATETIME: return &v.payload<datetime>().dim_vec();
    case ZA_DURATION: return &v.payload<duration>().dim_vec();
    case ZA_CALENDAR_DURATION: return &v.payload<calendar_duration>().dim_vec();
    case ZA_CATEGORICAL: return &v.payload<categorical>().dim_vec();
    default: return nullptr;
    }
}

// Integer value of a subscript element; values beyond int64 saturate so that they fail the
// bound test or ask for an impossible growth instead of wrapping.
template <class T> bool element_to_index(T x, long& out) {
    if constexpr (std::is_floating_point_v<T>) {
        // Inside the int64 range the cast itself tells a whole value (no call per element);
        // NaN fails the range test and then the finiteness test.
        if (x > T(-9223372036854775807.0) && x < T(9223372036854775807.0)) {
            // The cast drops any fraction, so comparing back detects it: 2.5 becomes 2 and is
            // refused.
            out = static_cast<long>(x);
            return static_cast<T>(out) == x;
        }
        // NaN and infinities are refused as malformed, while a huge finite value such as 1e300
        // counts as whole and saturates.
        if (!std::isfinite(x) || x != std::trunc(x)) return false;
        out = x > 0 ? std::numeric_limits<long>::max() : std::numeric_limits<long>::min();
    } else if constexpr (std::is_same_v<T, unsigned long>) {
        // An unsigned value above the largest long would turn negative in a plain cast and be
        // reported as not positive instead of out of bounds.
        out = x > static_cast<unsigned long>(std::numeric_limits<long>::max()) ? std::numeric_limits<long>::max()
                                                                                : static_cast<long>(x);
    } else {
        out = static_cast<long>(x);
    }
    return true;
}

// Appends the zero-based positions of a numeric subscript. One pass converts and tracks the
// extremes, so the usual valid subscript needs just one comparison at the end; a second pass runs
// when something is wrong, to find which element to report.
template <class T>
void numeric_positions(std::vector<long>& list, const matrix<T>& m, bool check, long extent) {
    const matrix<T> c = m.contiguous();
    const T* p = c.data();
    const long n = c.size();
    // The list may already hold entries, so the error pass must start at the ones added here.
    const std::size_t base = list.size();
    check_byte_size(n, sizeof(long));
    list.reserve(base + static_cast<std::size_t>(n));
    // Convert the whole subscript first: a non-integral element anywhere is the form error.
    long lo = 1, hi = 1;
    for (long k = 0; k < n; ++k) {
        long v;
        if (!element_to_index(p[k], v)) msg::arg_error(k_bad_subscript);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        list.push_back(static_cast<long>(static_cast<unsigned long>(v) - 1));  // saturated values wrap back below
    }
    // lo and hi both start at 1, so an empty subscript has nothing to fail unless the extent
    // itself is 0, and then the loop below finds no element to report.
    if (lo >= 1 && (!check || hi <= extent)) return;
    const long* out = list.data() + base;
    // The first offending element names the error.
    for (long k = 0; k < n; ++k) {
        // Adding 1 in unsigned arithmetic undoes the wrap of the smallest long. With extent 3, [5
        // 0] reports the bound and [0 5] reports the non-positive index, because order decides.
        const long v = static_cast<long>(static_cast<unsigned long>(out[k]) + 1);
        if (check && v > extent) bound_error(k_out_of_bounds, extent);
        if (v < 1) msg::arg_error(k_not_positive);
    }
}

// Extent that subscript i of n can address; the last subscript covers all remaining dimensions.
// For dims {2,3,4} and n = 2 the extents are 2 and 12, and for n = 1 the extent is 24. Subscripts
// past the dimensions have extent 1, and that test must come first since dims[i] does not exist
// there.
long extent_of(const std::vector<long>& dims, long i, long n) {
    const long m = static_cast<long>(dims.size());
    if (i >= m) return 1;
    if (i == n - 1) return checked_product(dims, static_cast<std::size_t>(i));
    return dims[i];
}

// Spells out a colon as the explicit list 0..e-1, so that it can take part in the Cartesian
// product.
void fill_iota(std::vector<long>& list, long e) {
    list.resize(static_cast<std::size_t>(e));
    for (long k = 0; k < e; ++k) list[k] = k;
}

// s[0] = d[0], s[k] = s[k-1] * d[k], m-1 entries.
std::vector<long> dim_strides(const std::vector<long>& dims) {
    std::vector<long> s;
    if (dims.size() < 2) return s;
    s.resize(dims.size() - 1);
    long p = 1;
    for (std::size_t k = 0; k + 1 < dims.size(); ++k) {
        // For dims {2,3,4} the strides are 2 and 6; the first subscript has the implied stride 1
        // and needs no entry.
        p = checked_mul(p, dims[k]);
        s[k] = p;
    }
    return s;
}

// Cartesian product of the lists, first list fastest.
void expand_positions(const std::vector<std::vector<long>>& lists, const std::vector<long>& strides,
                      std::vector<long>& out) {
    const std::size_t n = lists.size();
    long total = 1;
    for (const auto& l : lists) {
        // One empty list makes the whole product empty, so out stays as it was. Returning here
        // also protects term(k, 0) below, which reads the first entry of the outer lists.
        if (l.empty()) return;
        total = checked_mul(total, static_cast<long>(l.size()));
    }
    check_byte_size(total, sizeof(long));
    out.reserve(out.size() + static_cast<std::size_t>(total));
    std::vector<std::size_t> c(n, 0);
    std::vector<long> mult(n, 0);
    // A subscript beyond the strides gets multiplier 0; when checked it can only be position 0
    // there, so it adds nothing.
    for (std::size_t k = 0; k < n; ++k) mult[k] = k == 0 ? 1 : (k - 1 < strides.size() ? strides[k - 1] : 0);
    // Partial sums of the outer subscripts; the first list runs in the inner loop. Unsigned, so
    // that unchecked subscripts of a brace target cannot overflow (such positions are never read).
    using u = unsigned long;
    auto term = [&](std::size_t k, std::size_t i) { return static_cast<u>(lists[k][i]) * static_cast<u>(mult[k]); };
    u outer = 0;
    for (std::size_t k = 1; k < n; ++k) outer += term(k, 0);
    const std::vector<long>& first = lists[0];
    for (;;) {
        // Emits one full run of the first list for the current outer sum. With dims {2,3} and
        // lists {0,1} and {0,2}, the runs are 0, 1 and then 4, 5.
        for (long r : first) out.push_back(static_cast<long>(outer + static_cast<u>(r)));
        std::size_t k = 1;
        // Counts like an odometer: the old term is taken out, the counter advances, and on overrun
        // it returns to 0 and carries into the next list. Updating the sum this way avoids adding
        // up all terms again for each run.
        for (; k < n; ++k) {
            outer -= term(k, c[k]);
            if (++c[k] < lists[k].size()) {
                outer += term(k, c[k]);
                break;
            }
            c[k] = 0;
            outer += term(k, 0);
        }
        // A carry out of the last list ends the product; with a single list this happens after its
        // first run.
        if (k >= n) break;
    }
}

// The list must not be empty, since the end iterator would be dereferenced; callers test for that
// first.
long max_of(const std::vector<long>& l) { return *std::max_element(l.begin(), l.end()); }

// Lets shapes be compared without regard to dimensions of length 1: {1,3,1,4} and {3,4} both
// reduce to {3,4}.
std::vector<long> non_singleton(const std::vector<long>& dims) {
    std::vector<long> r;
    for (long d : dims)
        if (d != 1) r.push_back(d);
    return r;
}

// Exactly a 0x0 double counts. A 0x3 double, or an empty value of another type, is an ordinary
// right-hand side.
bool is_deletion_marker(const za_obj& v) {
    if (v.type() != ZA_DOUBLE) return false;
    const auto& d = v.payload<matrix<double>>().dim_vec();
    return d.size() == 2 && d[0] == 0 && d[1] == 0;
}

// One resolved subscript. Kind 0 means a colon and leaves the list empty, so an empty list alone
// does not tell a colon from a subscript that selects nothing.
struct subscript_list {
    std::int32_t kind = 0;
    std::vector<long> list;
};

// True when the entries rise by exactly 1, as in {4,5,6}; a single entry counts, an empty list
// does not.
bool is_unit_run(const std::vector<long>& l) {
    for (std::size_t k = 1; k < l.size(); ++k)
        if (l[k] != l[0] + static_cast<long>(k)) return false;
    return !l.empty();
}

// A(I,J): the lists stay in the plan; linear positions only for kernels that need them.
void keep_lists(array_subscript_state& s, std::vector<long>&& rows, std::vector<long>&& cols) {
    // Must be tested before rows is moved from. Call this function once mode is mode_list_list and
    // target_rows is final, because build_positions reads both.
    s.rows_run = is_unit_run(rows);
    s.row_list = std::move(rows);
    s.col_list = std::move(cols);
    if (!s.keep_lists) build_positions(s);
}

// A(K) with a contiguous logical K: the mask stays in the plan when the kernel walks it.
bool keep_mask(array_subscript_state& s, const std::shared_ptr<const za_obj>& k, bool check, long extent) {
    // False here is no error: it tells the caller to expand the mask through subscript_positions.
    if (!s.keep_lists || k->type() != ZA_LOGICAL) return false;
    const matrix<bool>& m = k->payload<matrix<bool>>();
    if (!m.is_contiguous()) return false;
    const bool* p = m.data();
    const long n = m.size();
    long count = 0;
    for (long i = 0; i < n; ++i) count += p[i];
    long last = n - 1;
    while (last >= 0 && !p[last]) --last;
    // Just the last true element matters, so a mask longer than the target is accepted when its
    // surplus is all false. For a mask without a true value last is -1, which passes.
    if (check && last >= extent) bound_error(k_mask_out_of_bounds, extent);
    // mask points straight into this payload, which has to stay alive for as long as the plan is
    // used.
    s.mask_block = k->payload_ptr();
    s.mask = p;
    s.mask_count = count;
    s.mask_last = last;
    return true;
}

// A(K) with K a double run a:s:b of positions that all exist (extent < 0: any positive ones):
// the run stays in the plan when the kernel walks it. Anything else takes the general path,
// which also raises the errors.
bool keep_range(array_subscript_state& s, const za_obj& k, long extent) {
    if (!s.keep_lists || k.type() != ZA_DOUBLE) return false;
    const matrix<double>& m = k.payload<matrix<double>>();
    const long n = m.size();
    // Two elements are needed to derive a step, and direct access to the values needs contiguous
    // storage.
    if (n < 2 || !m.is_contiguous()) return false;
    const double* p = m.data();
    const double a = p[0], step = p[1] - p[0], last = p[n - 1];
    // Whole numbers below 2^53 add exactly, so equality below means every element is whole.
    constexpr double exact = 9007199254740992.0;
    // Phrased as a negated conjunction so that NaN fails as well.
    if (!(a >= 1 && last >= 1 && a < exact && last < exact) || a != std::trunc(a) || step != std::trunc(step)) return false;
    for (long i = 1; i < n; ++i)
        if (p[i] != a + static_cast<double>(i) * step) return false;
    // A run lies between its two ends, so testing the larger end covers it whether it rises or
    // falls.
    if (extent >= 0 && std::max(a, last) > static_cast<double>(extent)) return false;
    s.linear_range = true;
    // Converts to a zero-based start: [2 5 8] is kept as start 1, step 3, count 3 and stands for
    // positions 1, 4, 7. A step of 0 or below is allowed too.
    s.range_start = static_cast<long>(a) - 1;
    s.range_step = static_cast<long>(step);
    s.range_count = n;
    return true;
}

// A(K) with any double K whose elements are all whole positions that exist (extent < 0: any
// positive ones): K itself serves as the list. Anything else takes the general path, which
// also raises the errors.
bool keep_values(array_subscript_state& s, const std::shared_ptr<const za_obj>& k, long extent) {
    if (!s.keep_lists || k->type() != ZA_DOUBLE) return false;
    const matrix<double>& m = k->payload<matrix<double>>();
    if (!m.is_contiguous()) return false;
    const double* p = m.data();
    const long n = m.size();
    // Below 2^52, adding and taking away 2^52 rounds to a whole number: equality means whole.
    // NaN fails that test; Inf and larger values fail the bound.
    constexpr double shift = 4503599627370496.0;
    double lo = 1, hi = 1;
    bool whole = true;
    for (long i = 0; i < n; ++i) {
        // Adding 2^52 to 2.5 rounds it, so subtracting again gives 2 and the comparison fails.
        // Gathering the result with &= keeps the loop free of branches.
        whole &= (p[i] + shift) - shift == p[i];
        lo = std::min(lo, p[i]);
        hi = std::max(hi, p[i]);
    }
    // An empty K leaves lo and hi at 1. It is kept with value_count 0 and a value_max of 0 that
    // means nothing, so value_count has to be looked at before value_max.
    if (!whole || !(lo >= 1) || !(hi < shift) || (extent >= 0 && hi > static_cast<double>(extent))) return false;
    s.values_block = k->payload_ptr();
    s.values = p;
    s.value_count = n;
    s.value_max = static_cast<long>(hi) - 1;
    return true;
}

// Resolves a read: fills mode, the selection and the shape of the result. Three forms are treated
// apart: one subscript or two on a target of fewer than 3 dimensions, and the general N-d form.
// With unchecked set, the upper bound tests are left out while malformed and non-positive indices
// still raise.
void resolve_reference(array_subscript_state& s, const za_inputs& in) {
    // A read has no value at the end of the inputs, so just the target is subtracted; deletion and
    // assignment subtract two.
    const long n = static_cast<long>(in.size()) - 1;
    s.subscript_count = n;
    const bool check = !s.unchecked;
    if (n == 0) {
        s.mode = mode_all_colons;
        s.value_dims = s.target_dims;
        return;
    }
    const long rows = s.target_rows, cols = s.target_cols;
    if (n == 1 && s.target_ndims < 3) {
        const za_obj& k = *in[1];
        std::int32_t kind = 0;
        // Tries the compact forms first and falls back on subscript_positions, which also raises
        // the errors the compact forms decline to report. An extent of -1 tells keep_range and
        // keep_values to skip the bound.
        if (keep_mask(s, in[1], check, checked_mul(rows, cols))) kind = kind_mask;
        else if (keep_range(s, k, check ? checked_mul(rows, cols) : -1)) kind = kind_list;
        else if (keep_values(s, in[1], check ? checked_mul(rows, cols) : -1)) kind = kind_list;
        else subscript_positions(s.positions, k, kind, check, checked_mul(rows, cols));
        s.mode = kind;
        if (kind == 0) {
            // A(:) is one column of all elements. The product cannot overflow here because
            // checked_mul has already been applied to the same pair.
            s.value_rows = rows * cols;
            s.value_cols = 1;
            s.value_dims = {rows * cols, 1};
            return;
        }
        s.mode = mode_linear;
        // The count comes from whichever form the plan holds; with none of the compact ones set,
        // positions has been filled.
        const long m = s.mask           ? s.mask_count
                       : s.linear_range ? s.range_count
                       : s.values       ? s.value_count
                                        : static_cast<long>(s.positions.size());
        std::vector<long> kd = *dims_of(k);
        const bool row_target = rows == 1 && cols != 1;
        const bool col_target = cols == 1 && rows != 1;
        // A mask result follows a row or column target; for a matrix target it follows the mask,
        // giving a row when the mask has one row and a column otherwise. A mask without any true
        // value gives 0x0.
        if (kind == kind_mask) {
            if (m == 0) s.value_dims = {0, 0};
            else if (rows == 1) s.value_dims = {1, m};
            else if (cols == 1) s.value_dims = {m, 1};
            else if (kd[0] == 1) s.value_dims = {1, m};
            else s.value_dims = {m, 1};
        } else if (m == 0) {
            // An empty vector subscript takes the target's orientation, so a 1x5 target gives 1x0;
            // an empty matrix subscript keeps its own shape.
            const bool vector_index = kd.size() < 3 && (kd[0] == 1 || kd[1] == 1);
            if (vector_index && row_target) s.value_dims = {1, 0};
            else if (vector_index && col_target) s.value_dims = {0, 1};
            else s.value_dims = kd;
        } else {
            // A subscript with two or more real dimensions gives the result its shape. A vector
            // subscript follows a vector target instead: three indices given as a column into a
            // 1x5 row yield 1x3.
            if (non_singleton(kd).size() >= 2) s.value_dims = kd;
            else if (row_target) s.value_dims = {1, m};
            else if (col_target) s.value_dims = {m, 1};
            else s.value_dims = kd;
        }
        s.value_rows = s.value_dims[0];
        s.value_cols = s.value_dims[1];
        return;
    }
    if (n == 2 && s.target_ndims < 3) {
        std::vector<long> p, q;
        std::int32_t kp = 0, kq = 0;
        // Both subscripts are converted before the mode is chosen, so an error in the first is
        // raised ahead of one in the second.
        subscript_positions(p, *in[1], kp, check, rows);
        subscript_positions(q, *in[2], kq, check, cols);
        long r, c;
        if (kp == 0 && kq == 0) {
            s.mode = mode_colon_colon;
            r = rows;
            c = cols;
        } else if (kp == 0) {
            s.mode = mode_colon_list;
            // These are column numbers; the kernel has to multiply by the row count itself.
            s.positions = std::move(q);
            r = rows;
            c = static_cast<long>(s.positions.size());
        } else if (kq == 0) {
            s.mode = mode_list_colon;
            s.positions = std::move(p);
            r = static_cast<long>(s.positions.size());
            c = cols;
        } else {
            s.mode = mode_list_list;
            r = static_cast<long>(p.size());
            c = static_cast<long>(q.size());
            // Called just for its overflow test, before r and c are used as the size of the
            // result.
            checked_mul(r, c);
            keep_lists(s, std::move(p), std::move(q));
        }
        s.value_rows = r;
        s.value_cols = c;
        s.value_dims = {r, c};
        return;
    }
    // N-d form.
    std::vector<subscript_list> subs(static_cast<std::size_t>(n));
    bool all_colons = true;
    for (long i = 0; i < n; ++i) {
        // The last subscript is checked against the folded extent of the remaining dimensions, so
        // A(i,j) works on a 3-d target.
        subscript_positions(subs[i].list, *in[i + 1], subs[i].kind, check, extent_of(s.target_dims, i, n));
        if (subs[i].kind != 0) all_colons = false;
    }
    if (all_colons) {
        s.mode = mode_all_colons;
        s.value_dims = s.target_dims;
        // With fewer colons than dimensions the trailing ones fold: dims {2,3,4} read as A(:,:)
        // give {2,12}.
        if (n < s.target_ndims) {
            s.value_dims[n - 1] = checked_product(s.target_dims, static_cast<std::size_t>(n - 1));
            s.value_dims.resize(static_cast<std::size_t>(n));
        }
        return;
    }
    s.mode = mode_nd_general;
    std::vector<std::vector<long>> lists(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        if (subs[i].kind == 0) fill_iota(lists[i], extent_of(s.target_dims, i, n));
        else lists[i] = std::move(subs[i].list);
    }
    expand_positions(lists, dim_strides(s.target_dims), s.positions);
    // One subscript into a target of 3 or more dimensions takes its result shape from the
    // subscript alone, as the target has no row or column orientation to follow.
    if (n == 1) {
        const std::vector<long>& kd = *dims_of(*in[1]);
        const long m = static_cast<long>(lists[0].size());
        if (subs[0].kind == kind_mask) {
            const long total = checked_product(kd);
            const std::vector<long> ns = non_singleton(kd);
            if (m == 0) s.value_dims = total > 1 ? std::vector<long>{0, 1} : std::vector<long>{0, 0};
            else if (ns.size() == 1) {
                // A vector mask keeps its direction and shrinks to the number of true values: a
                // 1x10 mask with three of them gives 1x3.
                s.value_dims = kd;
                for (long& d : s.value_dims)
                    if (d != 1) d = m;
            } else s.value_dims = {m, 1};
        } else {
            s.value_dims = kd;
        }
    } else {
        s.value_dims.clear();
        for (const auto& l : lists) s.value_dims.push_back(static_cast<long>(l.size()));
    }
}

// Resolves A(...) = []: target_dims becomes the shape after removal, while positions name the
// elements to drop in the old layout. Selecting nothing leaves positions empty, which kernels must
// read as nothing to move.
void resolve_deletion(array_subscript_state& s, const za_inputs& in, int target_code) {
    if (!s.target_defined) msg::arg_error("必须从现有变量中删除。");
    const long n = static_cast<long>(in.size()) - 2;
    s.subscript_count = n;
    if (n <= 0) msg::arg_error(k_no_subscript);
    // A copy, because target_dims is rewritten below while extents, strides and the element count
    // must still come from the old shape.
    const std::vector<long> d0 = s.target_dims;
    std::vector<subscript_list> subs(static_cast<std::size_t>(n));
    long non_colons = 0;
    bool empty_list = false;
    for (long i = 0; i < n; ++i) {
        // Bounds are checked here, unlike in assignment, since deletion cannot grow the target.
        subscript_positions(subs[i].list, *in[i + 1], subs[i].kind, true, extent_of(d0, i, n));
        if (subs[i].kind != 0) {
            ++non_colons;
            if (subs[i].list.empty()) empty_list = true;
        }
    }
    // Removing by two lists would leave a shape that is not rectangular. The exception covers an
    // empty selection on a dense or string target that has no elements, where nothing can be
    // removed.
    if (non_colons > 1) {
        const bool exempt = empty_list && (is_dense_code(target_code) || target_code == ZA_STRING) &&
                            checked_product(d0) == 0;
        if (!exempt) msg::arg_error("空赋值只能具有一个非冒号索引。");
    }
    if (non_colons == 0) {
        s.mode = mode_all_colons;
        // A(:) = [] gives 0x0, whereas several colons keep the other extents: dims {2,3,4} with
        // A(:,:) become {0,12}.
        if (n == 1) {
            s.target_dims = {0, 0};
            return;
        }
        // Trailing dims fold into the last subscript; more subscripts than dims pad nothing.
        if (n <= s.target_ndims) {
            s.target_dims[n - 1] = checked_product(d0, static_cast<std::size_t>(n - 1));
            s.target_dims.resize(static_cast<std::size_t>(n));
        }
        s.target_dims[0] = 0;
        return;
    }
    s.mode = mode_nd_general;
    const bool column = d0.size() == 2 && d0[1] == 1;
    const std::vector<long> strides = dim_strides(d0);
    const long numel = checked_product(d0);
    // Extra subscripts need a slot in target_dims, because the loop below writes target_dims[i].
    if (static_cast<long>(s.target_dims.size()) < n) s.target_dims.resize(static_cast<std::size_t>(n), 1);
    std::vector<std::vector<long>> lists(static_cast<std::size_t>(n));
    long removed = 0;
    for (long i = 0; i < n; ++i) {
        const long e = extent_of(d0, i, n);
        if (subs[i].kind != 0) {
            if (subs[i].list.empty()) return;  // nothing selected: nothing removed
            // A duplicate index must count once, or too much would be subtracted from the extent.
            // The ascending order also carries over into positions, where delete_struct_elements
            // depends on it.
            sort_unique_positions(subs[i].list);
            removed = static_cast<long>(subs[i].list.size());
            // Deleting columns [2 2 4] from a 3x4 array has e = 4 and removed = 2, which leaves
            // 3x2.
            s.target_dims[i] = e - removed;
            lists[i] = std::move(subs[i].list);
        } else {
            fill_iota(lists[i], e);
            // A colon in last place stands for all folded dimensions, so their product has to
            // replace the single extent.
            if (i == n - 1) s.target_dims[i] = e;
        }
    }
    // Deletion by linear index flattens: a column stays a column and any other shape becomes a
    // row, so a 2x3 array that loses two elements ends up 1x4.
    if (n == 1) {
        const long kept = numel - removed;
        s.target_dims = column ? std::vector<long>{kept, 1} : std::vector<long>{1, kept};
    } else {
        s.target_dims.resize(static_cast<std::size_t>(n));
    }
    expand_positions(lists, strides, s.positions);
}

// Resolves A(...) = V: besides the selection it works out how far the target must grow, leaving
// the new shape in target_dims. Subscripts are therefore converted without an upper bound. The
// one-subscript forms do not compare element counts here; assign_struct_elements does that for
// structs.
void resolve_assignment(array_subscript_state& s, const za_inputs& in) {
    const long n = static_cast<long>(in.size()) - 2;
    s.subscript_count = n;
    if (n <= 0) msg::arg_error(k_no_subscript);
    // References into the plan, so growth written to rows and cols is what keep_lists and
    // build_positions later see as target_rows.
    long& rows = s.target_rows;
    long& cols = s.target_cols;
    // A scalar value fits any selection, which is why the size tests below are skipped for it.
    const bool scalar_value = !s.value_dims.empty() && checked_product(s.value_dims) == 1;
    if (n == 1 && s.target_ndims < 3 && s.value_ndims < 3) {
        std::int32_t kind = 0;
        if (keep_mask(s, in[1], false, 0)) kind = kind_mask;
        else if (keep_range(s, *in[1], -1)) kind = kind_list;
        else if (keep_values(s, in[1], -1)) kind = kind_list;
        else subscript_positions(s.positions, *in[1], kind, false, 0);
        s.mode = kind == 0 ? mode_colon : mode_linear;
        // Growth is considered when something is selected; for an empty selection there is no
        // highest position, and max_of could not be called.
        if (!s.positions.empty() || s.mask_last >= 0 || s.linear_range || s.value_count > 0) {
            // Highest selected position. For a falling run the start is the highest, hence the
            // clamp at 0: start 6 with step -2 and three elements gives 6.
            const long p = s.mask           ? s.mask_last
                           : s.linear_range ? s.range_start + std::max(0L, (s.range_count - 1) * s.range_step)
                           : s.values       ? s.value_max
                                            : max_of(s.positions);
            if (p >= checked_mul(rows, cols)) {
                const long grown = p + 1;
                // A vector grows along its own direction and an empty target mostly turns into a
                // row: 1x3 with A(5) becomes 1x5, and 0x0 becomes 1x5 as well. A 2x2 target cannot
                // tell which way to grow and raises.
                if (rows == 0 && cols == 1) rows = grown;
                else if (rows <= 1) { rows = 1; cols = grown; }
                else if (cols == 1) rows = grown;
                else if (cols == 0) { rows = 1; cols = grown; }
                else msg::arg_error(k_ambiguous_growth);
            }
        }
        s.target_dims = {rows, cols};
        return;
    }
    if (n == 2 && s.target_ndims < 3 && s.value_ndims < 3) {
        std::vector<long> p, q;
        std::int32_t kp = 0, kq = 0;
        subscript_positions(p, *in[1], kp, false, 0);
        subscript_positions(q, *in[2], kq, false, 0);
        // A colon on a 0x0 target has no extent of its own, so it takes one from the value.
        const bool empty_target = rows == 0 && cols == 0;
        const bool vector_value = s.value_rows == 1 || s.value_cols == 1;
        if (kp == 0 && kq == 0) {
            s.mode = mode_colon_colon;
            if (empty_target) {
                rows = s.value_rows;
                cols = s.value_cols;
            }
        } else if (kp == 0) {
            s.mode = mode_colon_list;
            // With a single column to fill, a row value lies along it: A(:,2) = V with V 1x3 and A
            // 0x0 gives a 3x2 target.
            if (empty_target) rows = vector_value ? checked_mul(s.value_rows, s.value_cols) : s.value_rows;
            if (!q.empty()) cols = std::max(cols, max_of(q) + 1);
            s.positions = std::move(q);
        } else if (kq == 0) {
            s.mode = mode_list_colon;
            if (empty_target) cols = vector_value ? checked_mul(s.value_rows, s.value_cols) : s.value_cols;
            if (!p.empty()) rows = std::max(rows, max_of(p) + 1);
            s.positions = std::move(p);
        } else {
            s.mode = mode_list_list;
            const long np = static_cast<long>(p.size()), nq = static_cast<long>(q.size());
            if (!scalar_value) {
                // If either list has one entry, a vector value needs just the right number of
                // elements, whichever way it lies; otherwise rows and columns must match
                // separately.
                const bool ok = ((np == 1 || nq == 1) && vector_value)
                                    ? checked_mul(np, nq) == checked_mul(s.value_rows, s.value_cols)
                                    : (np == s.value_rows && nq == s.value_cols);
                if (!ok) msg::arg_error(k_size_mismatch);
            }
            if (!p.empty()) rows = std::max(rows, max_of(p) + 1);
            if (!q.empty()) cols = std::max(cols, max_of(q) + 1);
            checked_mul(rows, cols);
            // Comes after the growth above, since linear positions depend on the final number of
            // rows.
            keep_lists(s, std::move(p), std::move(q));
        }
        s.target_dims = {rows, cols};
        checked_product(s.target_dims);
        return;
    }
    // N-d form.
    std::vector<subscript_list> subs(static_cast<std::size_t>(n));
    bool all_colons = true;
    for (long i = 0; i < n; ++i) {
        subscript_positions(subs[i].list, *in[i + 1], subs[i].kind, false, 0);
        if (subs[i].kind != 0) all_colons = false;
    }
    if (all_colons) {
        s.mode = mode_all_colons;
        // An undefined target takes the value's shape when the number of dimensions equals the
        // number of subscripts. Otherwise the lengths other than 1 are packed to the front: a
        // 1x3x4 value assigned through two colons gives 3x4.
        if (!s.target_defined) {
            if (static_cast<long>(s.value_dims.size()) == n) {
                s.target_dims = s.value_dims;
            } else {
                const std::vector<long> ns = non_singleton(s.value_dims);
                if (static_cast<long>(ns.size()) > n) msg::arg_error(k_size_mismatch);
                s.target_dims.assign(static_cast<std::size_t>(n), 1);
                for (std::size_t k = 0; k < ns.size(); ++k) s.target_dims[k] = ns[k];
                // A single colon would leave just one dimension, so the result is made a row.
                if (n == 1) s.target_dims = {1, s.target_dims[0]};
            }
        } else if (n >= 2 && !scalar_value) {
            std::vector<long> ext;
            for (long i = 0; i < n; ++i) ext.push_back(extent_of(s.target_dims, i, n));
            if (non_singleton(ext) != non_singleton(s.value_dims)) msg::arg_error(k_size_mismatch);
        }
        return;
    }
    s.mode = mode_nd_general;
    // t counts the dimensions that are not 1 and g is the last of them. Together they tell whether
    // a linear index can grow the target without ambiguity.
    long t = 0, g = 1;
    for (std::size_t k = 0; k < s.target_dims.size(); ++k)
        if (s.target_dims[k] != 1) {
            ++t;
            g = static_cast<long>(k);
        }
    if (static_cast<long>(s.target_dims.size()) < n) s.target_dims.resize(static_cast<std::size_t>(n), 1);
    std::vector<std::vector<long>> lists(static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        if (subs[i].kind == 0) {
            fill_iota(lists[i], extent_of(s.target_dims, i, n));
            continue;
        }
        lists[i] = std::move(subs[i].list);
        if (lists[i].empty()) continue;
        const long q = max_of(lists[i]) + 1;
        // A subscript before the last one addresses a single dimension and can extend it freely.
        if (i < n - 1) {
            s.target_dims[i] = std::max(s.target_dims[i], q);
            continue;
        }
        const long f = extent_of(s.target_dims, i, n);
        if (f >= q) continue;
        // The last subscript may extend the last dimension. If it covers several folded ones,
        // growth is allowed just for a single subscript on a target with at most one real
        // dimension: 1x1x5 with A(8) becomes 1x1x8.
        if (i == static_cast<long>(s.target_dims.size()) - 1) s.target_dims[i] = q;
        else if (t > 1 || n > 1) msg::arg_error(k_ambiguous_growth);
        else s.target_dims[static_cast<std::size_t>(g)] = q;
    }
    if (n >= 2 && !scalar_value) {
        std::vector<long> sizes;
        for (const auto& l : lists) sizes.push_back(static_cast<long>(l.size()));
        // Singleton dimensions are ignored, so a 1x3 value fits a selection of 3x1x1.
        if (non_singleton(sizes) != non_singleton(s.value_dims)) msg::arg_error(k_size_mismatch);
    }
    checked_product(s.target_dims);
    // The strides must come from the grown shape: positions refer to the new layout, in which the
    // same element may have another linear index.
    expand_positions(lists, dim_strides(s.target_dims), s.positions);
}

}  // namespace

// Expands whichever compact form the plan holds into linear positions, for kernels that cannot
// walk that form directly. Masks, ranges and values are dropped once expanded, so that the plan
// does not describe one selection in two ways.
void build_positions(array_subscript_state& s) {
    if (s.values) {
        s.positions.resize(static_cast<std::size_t>(s.value_count));
        // The kept values are one-based and already known to be whole, so the cast is exact.
        for (long k = 0; k < s.value_count; ++k) s.positions[k] = static_cast<long>(s.values[k]) - 1;
        s.values = nullptr;
        return;
    }
    if (s.linear_range) {
        s.positions.resize(static_cast<std::size_t>(s.range_count));
        for (long k = 0; k < s.range_count; ++k) s.positions[k] = s.range_start + k * s.range_step;
        s.linear_range = false;
        return;
    }
    if (s.mask) {
        if (!s.positions.empty()) return;
        s.positions.reserve(static_cast<std::size_t>(s.mask_count));
        // No true value lies beyond mask_last, so the scan can stop there.
        for (long k = 0; k <= s.mask_last; ++k)
            if (s.mask[k]) s.positions.push_back(k);
        s.mask = nullptr;
        return;
    }
    if (s.mode != mode_list_list || !s.positions.empty()) return;
    const long r = static_cast<long>(s.row_list.size()), c = static_cast<long>(s.col_list.size());
    check_byte_size(checked_mul(r, c), sizeof(long));
    s.positions.reserve(static_cast<std::size_t>(r * c));
    // Unsigned, so that unchecked subscripts of a brace target cannot overflow (such positions
    // are never read).
    using u = unsigned long;
    const u rows = static_cast<u>(s.target_rows);
    // Columns run in the outer loop, which gives column-major order: with 3 target rows, rows
    // {0,2} and column {1} give positions 3 and 5.
    for (long j : s.col_list)
        for (long i : s.row_list) s.positions.push_back(static_cast<long>(static_cast<u>(j) * rows + static_cast<u>(i)));
}

// An overflowing element count is reported as insufficient memory, with the largest 64-bit number
// as the requested size.
long checked_mul(long a, long b) {
    long p;
    if (__builtin_mul_overflow(a, b, &p)) throw insufficient_memory(std::numeric_limits<std::uint64_t>::max());
    return p;
}

// Product of the dimensions from index from onward, or 1 when none are left. An overflow raises
// even if a later dimension is 0, because factors are taken in order.
long checked_product(const std::vector<long>& dims, std::size_t from) {
    long p = 1;
    for (std::size_t k = from; k < dims.size(); ++k) p = checked_mul(p, dims[k]);
    return p;
}

void check_byte_size(long count, std::size_t elem_size) {
    if (count <= 0) return;
    std::uint64_t bytes;
    // When even the byte count overflows, it is pinned to the maximum so that the test below
    // certainly throws.
    if (__builtin_mul_overflow(static_cast<std::uint64_t>(count), elem_size, &bytes))
        bytes = std::numeric_limits<std::uint64_t>::max();
    // Beyond half the address space no allocation can succeed.
    if (bytes > std::numeric_limits<std::size_t>::max() / 2) throw insufficient_memory(bytes);
}

// An undefined value returns false and leaves dims untouched; a defined value of a type that
// dims_of does not list raises an error.
bool read_value_dims(const za_obj& value, std::vector<long>& dims) {
    if (value.type() == ZA_VOID) return false;
    const std::vector<long>* d = dims_of(value);
    if (!d) msg::arg_error("暂不支持对类型 '%s' 取下标。", type_str(value.type()));
    dims = *d;
    return true;
}

bool is_colon_marker(const za_obj& v) {
    // Only text can be the colon marker; numbers never go through the text conversion.
    return (v.type() == ZA_CHAR || v.type() == ZA_STRING) && is_colon(v);
}

// Appends the zero-based positions a subscript selects and reports its kind. A colon adds nothing
// and sets kind 0, leaving the caller to supply the extent. When check is false, extent is not
// used and positions may lie past the end.
void subscript_positions(std::vector<long>& list, const za_obj& subscript, std::int32_t& kind, bool check,
                         long extent) {
    if (is_colon_marker(subscript)) {
        kind = 0;
        return;
    }
    const int code = subscript.type();
    if (code == ZA_LOGICAL) {
        kind = kind_mask;
        const matrix<bool> c = subscript.payload<matrix<bool>>().contiguous();
        const bool* p = c.data();
        const long n = c.size();
        long count = 0;
        for (long k = 0; k < n; ++k) count += p[k];
        // Sized once; every position is written and the count advances by the element, so
        // the loop has no branch. The last write may land one past the count.
        const std::size_t base = list.size();
        // The extra slot takes writes made after the last true value: for the mask [1 0], count is
        // 1 and the second step still writes to out[1]. The resize after the loop drops it.
        list.resize(base + static_cast<std::size_t>(count) + 1);
        long* out = list.data() + base;
        long w = 0;
        for (long k = 0; k < n; ++k) {
            out[w] = k;
            w += p[k];
        }
        list.resize(base + static_cast<std::size_t>(count));
        // Mask positions come out ascending, so the last one alone decides whether the mask fits.
        if (check && count > 0 && out[count - 1] >= extent) bound_error(k_mask_out_of_bounds, extent);
        return;
    }
    kind = kind_list;
    // Integers and whole doubles or singles are indices; complex, char, cells and the rest are not.
    if (code == ZA_CHAR || code == ZA_LOGICAL || code == ZA_COMPLEX_DOUBLE || code == ZA_COMPLEX_SINGLE ||
        !with_dense_type(code, [&](auto tag) {
            using T = typename decltype(tag)::type;
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>)
                numeric_positions(list, subscript.payload<matrix<T>>(), check, extent);
        }))
        msg::arg_error(k_bad_subscript);
}

// Duplicates are removed by comparing neighbours, which works because the list has just been
// sorted.
void sort_unique_positions(std::vector<long>& list) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

// Searches the half-open range lo to hi of an ascending array and returns the index of a match, or
// -1. With duplicates, whichever match is met first is returned.
long binary_search_index(const long* sorted, long lo, long hi, long key) {
    long h = hi - 1;
    while (lo <= h) {
        // Written this way so that adding two large indices cannot overflow.
        const long mid = lo + (h - lo) / 2;
        if (sorted[mid] == key) return mid;
        if (sorted[mid] < key) lo = mid + 1;
        else h = mid - 1;
    }
    return -1;
}

// Entry point that fills the plan. A request of 1 reads with bound checks and 2 reads without the
// upper bound; any other number means the last input is a value to assign or the deletion marker.
void resolve_array_subscripts(array_subscript_state& s, const za_inputs& in, std::uint64_t request) {
    const za_obj& a = *in[0];
    if (read_value_dims(a, s.target_dims)) {
        s.target_rows = s.target_dims[0];
        s.target_cols = s.target_dims[1];
        s.target_ndims = static_cast<long>(s.target_dims.size());
    }
    const za_obj& last = *in.back();
    // For a read the last input is a subscript, or the target itself; the dimensions stored here
    // are then replaced by those of the result.
    if (read_value_dims(last, s.value_dims)) {
        s.value_rows = s.value_dims[0];
        s.value_cols = s.value_dims[1];
        s.value_ndims = static_cast<long>(s.value_dims.size());
    }
    s.target_defined = a.type() != ZA_VOID;
    // Reads must be recognised first, because a 0x0 double as the last subscript of A([]) would
    // otherwise be taken for the deletion marker.
    if (request == 1 || request == 2) {
        s.is_reference = true;
        s.unchecked = request == 2;
        resolve_reference(s, in);
    } else if (is_deletion_marker(last)) {
        s.is_deletion = true;
        resolve_deletion(s, in, a.type());
    } else {
        resolve_assignment(s, in);
    }
}

}  // namespace zelv::internal
