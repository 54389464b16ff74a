// any and all: one kernel family over the dense and sparse element types, the two builtins
// differing only in the element test, the value of an empty reduction and the value that ends a
// scan.
#include <algorithm>
#include <complex>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../constructors/typed_result.hpp"
#include "../message.hpp"
#include "reduce_common.hpp"
#include "reduction_builtins.hpp"

namespace zelv::internal {

// Tells for each line of an array whether any element is true, or whether all are. The request is
// first reduced to one code: -1 for the whole array, 0 for each element by itself, k for dimension
// k; this function supplies the default, which is 0 when no extent differs from 1. any_all derives
// the result shape from that code and hands both to the dense or the sparse kernel, so shape and
// code must agree. The dense kernel starts from the policy's empty value and flips it at the first
// decisive element.
long first_non_singleton_dim(const std::vector<long>& dims) {
    for (std::size_t k = 0; k < dims.size(); ++k)
        if (dims[k] != 1) return static_cast<long>(k) + 1;
    return 0;
}

namespace {

[[noreturn]] void bad_dim() { math_msg::arg_error("维度参数必须为正整数标量、由唯一正整数组成的向量或 'all'。"); }

// A string scalar, an empty char array or a char row is read as a word, never as a number.
bool is_word_candidate(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.payload<matrix<std::string>>().is_scalar();
    if (v.type() == ZA_CHAR) {
        const auto& m = v.payload<matrix<char>>();
        return m.is_empty() || (m.ndims() == 2 && m.rows() == 1);
    }
    return false;
}

// Dimensions before the first extent other than 1, or past the last, have extent 1, so there is
// nothing to combine and the code becomes 0. For a 1x3 input, 1 and 3 give 0 and 2 gives 2. For a
// scalar the first such dimension is 0, so 1 stays 1.
long parse_dim_or_throw(const std::vector<long>& dims, const za_obj& arg) {
    if (is_word_candidate(arg)) {
        unsigned long index = 0;
        if (strings_input_match_prefix(arg.as_string(), {"all"}, index, false)) return -1;
        // A word that does not match stops here instead of going on to as_int, so a char is not
        // taken for a dimension by its character code.
        bad_dim();
    }
    const long a = arg.as_int();
    if (a < 1) bad_dim();
    if (a < first_non_singleton_dim(dims) || a > static_cast<long>(dims.size())) return 0;
    return a;
}

}  // namespace

// Only std::invalid_argument is replaced by the dimension message; other exceptions pass through
// unchanged.
long parse_dim_argument(const std::vector<long>& dims, const std::shared_ptr<const za_obj>& arg) {
    try {
        return parse_dim_or_throw(dims, *arg);
    } catch (const std::invalid_argument&) {
        // The matcher's and the conversions' own texts never reach the caller.
        bad_dim();
    }
}

namespace {

template <class T> bool is_true(const T& x) {
    // Complex equality compares both parts, so x == x fails if either part is NaN: NaN+1i is not
    // true although its imaginary part is non-zero.
    if constexpr (reduce::is_complex_v<T>) return x == x && (x.real() != 0 || x.imag() != 0);
    else if constexpr (std::is_floating_point_v<T>) return x != 0 && x == x;
    else return x != 0;
}

template <class T> bool is_zero(const T& x) {
    if constexpr (reduce::is_complex_v<T>) return x.real() == 0 && x.imag() == 0;
    else return x == 0;
}

// NaN counts as false for any and as non-zero for all.
struct any_policy {
    static constexpr bool empty_value = false;
    template <class T> static bool decisive(const T& x) { return is_true(x); }
};
struct all_policy {
    static constexpr bool empty_value = true;
    template <class T> static bool decisive(const T& x) { return is_zero(x); }
};

template <class T, class Policy>
void any_all_dense(const za_obj& input, matrix<bool>& result, long code) {
    bool* r = result.data();
    const matrix<T> a = input.payload<matrix<T>>().contiguous();
    // The answer once a decisive element turns up: true for any, false for all.
    constexpr bool found = !Policy::empty_value;
    const T* src = a.data();
    const long numel = a.size();
    // The result can hold elements although the input has none: a 0x3 input reduced along
    // dimension 1 fills three.
    if (numel == 0) {
        // A 0x0 input, or a reduced extent of 0.
        std::fill_n(r, result.size(), Policy::empty_value);
        return;
    }
    if (code == -1) {
        r[0] = Policy::empty_value;
        for (long i = 0; i < numel; ++i)
            if (Policy::decisive(src[i])) {
                r[0] = found;
                break;
            }
        return;
    }
    if (code == 0) {
        for (long i = 0; i < numel; ++i) r[i] = Policy::decisive(src[i]) ? found : Policy::empty_value;
        return;
    }
    const reduce::geometry g = reduce::make_geometry(a.dim_vec(), code);
    const long before = g.inner, n = g.n, after = g.outer;
    for (long o = 0; o < after; ++o)
        for (long b = 0; b < before; ++b) {
            // Elements of one line lie before apart. For 2x3x4 reduced along dimension 2, before
            // is 2 and n is 3, so o = 1, b = 1 reads offsets 7, 9 and 11 and writes result 3.
            const T* line = src + o * before * n + b;
            bool& res = r[o * before + b];
            res = Policy::empty_value;
            for (long j = 0; j < n; ++j)
                if (Policy::decisive(line[j * before])) {
                    res = found;
                    break;
                }
        }
}

// Builds rows x cols from the true positions given column by column.
za_obj sparse_logical(long rows, long cols, const std::vector<long>& ir, const std::vector<long>& jc) {
    // Only positions of true are stored, so every value is true. jc must hold cols + 1 offsets
    // starting at 0, which the callers get by seeding starts with 0 and pushing the running count
    // after each column.
    const std::unique_ptr<bool[]> ones(new bool[ir.size() + 1]);
    std::fill_n(ones.get(), ir.size() + 1, true);
    return za_obj(ZA_SPARSE_LOGICAL,
                  new sparse_matrix<bool>(rows, cols, static_cast<long>(ir.size()), ir.data(), jc.data(), ones.get()));
}

template <class T, class Policy>
za_obj any_all_sparse(const za_obj& input, long rrows, long rcols, long code) {
    const auto& s = input.payload<sparse_matrix<T>>();
    const long r = s.rows(), c = s.cols();
    const long* jc = s.jc();
    const long* jce = s.jce();
    const long* ir = s.ir();
    const T* pr = s.pr();
    constexpr bool is_all = Policy::empty_value;
    std::vector<long> rows, starts(1, 0);
    // Stored entries count as non-zero for all; any tests their values.
    auto column_hit = [&](long j) {
        // A missing entry is a zero, so a column passes all only when it is full: with 3 rows, 3
        // stored entries pass and 2 do not. Entries end at jce[j], which may lie before jc[j + 1].
        if constexpr (is_all) return jce[j] - jc[j] == r;
        for (long p = jc[j]; p < jce[j]; ++p)
            if (is_true(pr[p])) return true;
        return false;
    };
    // These inputs need no look at the values. rrows and rcols already carry the reduced shape, so
    // a 0x3 input along dimension 1 gives all three true positions and any none.
    if (r == 0 || c == 0 || s.nnz() == 0) {
        // An empty reduction is true for all at every position; no stored entry is false.
        const bool fill = is_all && (r == 0 || c == 0);
        for (long j = 0; j < rcols; ++j) {
            if (fill)
                for (long i = 0; i < rrows; ++i) rows.push_back(i);
            starts.push_back(static_cast<long>(rows.size()));
        }
        return sparse_logical(rrows, rcols, rows, starts);
    }
    if (code == -1) {
        bool hit = false;
        if constexpr (is_all) hit = s.nnz() == r * c;
        else
            for (long j = 0; j < c && !hit; ++j) hit = column_hit(j);
        if (hit) rows.push_back(0);
        starts.push_back(static_cast<long>(rows.size()));
        return sparse_logical(1, 1, rows, starts);
    }
    if (code == 1) {
        for (long j = 0; j < c; ++j) {
            if (column_hit(j)) rows.push_back(0);
            starts.push_back(static_cast<long>(rows.size()));
        }
        return sparse_logical(1, c, rows, starts);
    }
    if (code == 2) {
        // Storage runs by column, so the state of each row is gathered across columns here and
        // turned into positions afterwards.
        std::vector<char> flag(static_cast<std::size_t>(r), 0);
        if constexpr (is_all) {
            std::vector<std::int64_t> count(static_cast<std::size_t>(r), 0);
            for (long j = 0; j < c; ++j)
                for (long p = jc[j]; p < jce[j]; ++p) ++count[static_cast<std::size_t>(ir[p])];
            // A row passes all when it has a stored entry in each of the c columns.
            for (long i = 0; i < r; ++i) flag[static_cast<std::size_t>(i)] = count[static_cast<std::size_t>(i)] == c;
        } else {
            // Rows still without a true entry; at 0 the remaining columns cannot change the answer
            // and are skipped. A row is counted down once, because f is tested first.
            long left = r;
            for (long j = 0; j < c && left > 0; ++j)
                for (long p = jc[j]; p < jce[j]; ++p) {
                    char& f = flag[static_cast<std::size_t>(ir[p])];
                    if (!f && is_true(pr[p])) {
                        f = 1;
                        --left;
                    }
                }
        }
        // Walking i upwards emits the row indices of the single result column in ascending order.
        for (long i = 0; i < r; ++i)
            if (flag[static_cast<std::size_t>(i)]) rows.push_back(i);
        starts.push_back(static_cast<long>(rows.size()));
        return sparse_logical(r, 1, rows, starts);
    }
    // Code 0: each stored entry by itself.
    for (long j = 0; j < c; ++j) {
        for (long p = jc[j]; p < jce[j]; ++p)
            if (is_all || is_true(pr[p])) rows.push_back(ir[p]);
        starts.push_back(static_cast<long>(rows.size()));
    }
    return sparse_logical(r, c, rows, starts);
}

template <class Policy>
void any_all(const reduction_inputs& in, reduction_outputs& out) {
    check_reduction_counts(in, out, 2);
    const std::vector<long> dims = getDimVec(in[0]);
    const long code = in.size() == 1 ? first_non_singleton_dim(dims) : parse_dim_argument(dims, in[1]);
    std::vector<long> shape = dims;
    // A 0x0 input collapses to one element whatever dimension was asked for, so any gives false
    // and all gives true. Code 0 leaves the shape as it is.
    if (code == -1 || (dims.size() == 2 && dims[0] == 0 && dims[1] == 0)) shape = {1, 1};
    else if (code >= 1) shape[static_cast<std::size_t>(code - 1)] = 1;
    const int type = in[0]->type();
    const za_obj& a = *in[0];
    if (is_sparse_code(type)) {
        za_obj result;
        with_sparse_type(type, [&]<class T>() { result = any_all_sparse<T, Policy>(a, shape[0], shape[1], code); });
        *out[0] = std::move(result);
        return;
    }
    auto* r = new matrix<bool>(shape);
    // result owns r from here on, and r stays usable until result is moved out. The output slot is
    // assigned only after the kernel has finished, so an error leaves it untouched.
    za_obj result(ZA_LOGICAL, r);
    // The shape alone answers an empty result, whatever the input's type.
    if (r->is_empty()) {
        *out[0] = std::move(result);
        return;
    }
    auto run = [&]<class T>() { any_all_dense<T, Policy>(a, *r, code); };
    // Char is dispatched by hand; other types go through with_dense_type, whose false return means
    // that no kernel ran.
    if (type == ZA_CHAR) run.template operator()<char>();
    else if (!with_dense_type(type, run)) math_msg::arg_error("这种类型的输入还没有实现");
    *out[0] = std::move(result);
}

}  // namespace

void builtin_any(reduction_inputs& in, reduction_outputs& out) { any_all<any_policy>(in, out); }
void builtin_all(reduction_inputs& in, reduction_outputs& out) { any_all<all_policy>(in, out); }

}  // namespace zelv::internal
