/*
 * Answers questions about argument types and contents: type names to codes, the result type of a
 * numeric operation, text-like shapes, equal field names, and range tests over real arrays. The
 * range tests share one path: a small predicate goes to all_elements, which picks the dense or
 * sparse walk by type and stops at the first failing element. Nothing here changes the values it
 * inspects.
 */
#include <zelvara/zv_builtin_base/type_query.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::internal {

// The match is exact and case-sensitive; a null or unknown name gives 0, so 0 must stay unused as
// a code in the table.
int type_id(const char* name) {
    static const struct {
        const char* name;
        int code;
    } table[] = {{"int8", 1},    {"int16", 2},         {"int32", 3},          {"int64", 4},  {"uint8", 5},
                 {"uint16", 6},  {"uint32", 7},        {"uint64", 8},         {"double", 9}, {"single", 10},
                 {"complex double", 11}, {"complex single", 12}, {"char", 13}, {"logical", 14},
                 {"string", 17}, {"struct", 16},       {"cell", 25},          {"function_handle", 15},
                 {"extern", 21}};
    if (!name) return 0;
    for (const auto& e : table)
        if (std::strcmp(e.name, name) == 0) return e.code;
    return 0;
}
int type_id(const std::string& name) { return type_id(name.c_str()); }

// Only the last argument is examined, and it stays in args. True means it was text, not that it
// named a type: "int8" sets type to 1, while "abc" also returns true but sets type to 0.
bool get_input_type(std::vector<std::shared_ptr<const za_obj>>& args, int& type) {
    if (args.empty()) return false;
    const std::optional<std::string> text = args.back()->try_as_string();
    if (!text) return false;
    type = type_id(*text);
    return true;
}

// The range is half-open, [start, end), and must hold at least one argument.
int get_numeric_out_type(std::vector<std::shared_ptr<const za_obj>>& args, long start, long end) {
    if (start < 0 || start >= end || end > static_cast<long>(args.size()))
        msg::arg_error("输入参数错误 : startInde与endIndex不合理。");
    bool complex = false, single = false;
    for (long i = start; i < end; ++i) {
        const int t = args[static_cast<size_t>(i)]->type();
        // This test needs the codes from ZA_INT8 to ZA_COMPLEX_SINGLE to be consecutive and purely
        // numeric.
        if (!((t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) || t == ZA_LOGICAL))
            msg::arg_error("输入数据必须为数值或逻辑值。");
        complex = complex || t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE;
        single = single || t == ZA_SINGLE || t == ZA_COMPLEX_SINGLE;
    }
    // Single wins over double and complex over real, even when they come from different arguments:
    // a complex double with a real single gives ZA_COMPLEX_SINGLE. Integers and logicals alone
    // give ZA_DOUBLE.
    if (complex) return single ? ZA_COMPLEX_SINGLE : ZA_COMPLEX_DOUBLE;
    return single ? ZA_SINGLE : ZA_DOUBLE;
}

bool isCharArrayOrStringArrayOrCharCellArray(const std::shared_ptr<const za_obj>& value) {
    switch (value->type()) {
        case ZA_STRING: return true;
        case ZA_CHAR: return value->is_char_vector();
        case ZA_CELL: return value->is_cell_of_char_vector();
        default: return false;
    }
}

bool has_identical_fieldnames(const structure& a, const structure& b) {
    const auto& fa = a.data();
    const auto& fb = b.data();
    // The sizes must agree first, since this form of std::equal would otherwise read past the end
    // of fb. Names are then compared position by position and the field values are ignored.
    if (fa.size() != fb.size()) return false;
    return std::equal(fa.begin(), fa.end(), fb.begin(), [](const auto& x, const auto& y) { return x.first == y.first; });
}

namespace {

// One forward search per predicate and element type; each test lets NaN pass.
struct non_negative {
    // x != x holds only for NaN, which would fail every ordered comparison without it.
    template <class F> bool operator()(F x) const { return x != x || x >= F(0); }
};
struct ge_one_abs {
    template <class F> bool operator()(F x) const { return x != x || std::fabs(x) >= F(1); }
};
struct lt_one {
    template <class F> bool operator()(F x) const { return x != x || x < F(1); }
};
struct le_one_in_abs {
    template <class F> bool operator()(F x) const { return x != x || std::fabs(x) <= F(1); }
};
struct lt_one_in_abs {
    template <class F> bool operator()(F x) const { return x != x || std::fabs(x) < F(1); }
};
struct le_one_ge_zero {
    template <class F> bool operator()(F x) const { return x != x || (x >= F(0) && x <= F(1)); }
};
struct lt_one_gt_zero {
    template <class F> bool operator()(F x) const { return x != x || (x > F(0) && x < F(1)); }
};

template <class F, class Test>
bool all_dense(const matrix<F>& m, Test test) {
    if (m.size() == 0) return true;
    const F* p = m.data();
    bool contiguous = true;
    long expect = 1;
    // Finds out whether the elements lie in one run. A 3x4 matrix needs strides 1 and 3; a
    // dimension of length 1 is skipped because its stride is never stepped.
    for (size_t k = 0; k < m.dim_vec().size(); ++k) {
        if (m.dim_vec()[k] > 1 && m.stride(static_cast<long>(k)) != expect) contiguous = false;
        expect *= m.dim_vec()[k];
    }
    if (contiguous) return std::find_if_not(p, p + m.size(), test) == p + m.size();
    for (auto it = m.begin(), end = m.end(); it != end; ++it)
        if (!test(*it)) return false;
    return true;
}

template <class F, class Test>
bool all_sparse(const sparse_matrix<F>& s, Test test, bool zero_fails) {
    const long cols = s.cols();
    // Only the entries of each column count; free slots between columns hold no values.
    long stored = 0;
    for (long c = 0; c < cols; ++c) stored += s.jce()[c] - s.jc()[c];
    // Positions that are not stored are zeros the walk below never sees. If zero fails the test,
    // every position must be stored: a 5x4 matrix with 19 entries has one hidden zero and is
    // rejected.
    if (zero_fails && stored != s.rows() * cols) return false;
    for (long c = 0; c < cols; ++c) {
        const F* b = s.pr() + s.jc()[c];
        const F* e = s.pr() + s.jce()[c];
        if (std::find_if_not(b, e, test) != e) return false;
    }
    return true;
}

// zero_fails must be true exactly when test(0) is false, or sparse and dense arrays with equal
// contents would get different answers. Types outside the four listed, integers and complex
// included, give false.
template <class Test>
bool all_elements(const za_obj& v, Test test, bool zero_fails) {
    switch (v.type()) {
        case ZA_DOUBLE: return all_dense(v.payload<matrix<double>>(), test);
        case ZA_SINGLE: return all_dense(v.payload<matrix<float>>(), test);
        case ZA_SPARSE_DOUBLE: return all_sparse(v.payload<sparse_matrix<double>>(), test, zero_fails);
        case ZA_SPARSE_SINGLE: return all_sparse(v.payload<sparse_matrix<float>>(), test, zero_fails);
        default: return false;
    }
}

}  // namespace

bool is_real_non_negative(const za_obj& v) { return all_elements(v, non_negative{}, false); }
bool is_real_ge_one_abs(const za_obj& v) { return all_elements(v, ge_one_abs{}, true); }
bool is_real_lt_one(const za_obj& v) { return all_elements(v, lt_one{}, false); }
bool is_real_le_one_in_abs(const za_obj& v) { return all_elements(v, le_one_in_abs{}, false); }
bool is_real_lt_one_in_abs(const za_obj& v) { return all_elements(v, lt_one_in_abs{}, false); }
bool is_real_le_one_ge_zero(const za_obj& v) { return all_elements(v, le_one_ge_zero{}, false); }
// Zero lies outside the open interval (0, 1), hence the true flag, as for is_real_ge_one_abs.
bool is_real_lt_one_gt_zero(const za_obj& v) { return all_elements(v, lt_one_gt_zero{}, true); }

}  // namespace zelv::internal
