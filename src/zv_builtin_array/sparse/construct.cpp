// The builtin sparse: a dense matrix without its zeros, an all-zero matrix of a size, or
// index-value triplets with repeated positions summed.
#include <complex>
#include <memory>
#include <stdexcept>
#include <vector>

#include <zelvara/zv_builtin_base/index.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "sparse_builtins.hpp"
#include "sparse_types.hpp"

namespace zelv::internal {

namespace {

// as_int with its refusal replaced by the caller's message.
long integer_argument(const za_obj& v, const char* id) {
    // Only std::invalid_argument from as_int is turned into the caller's message; an exception of
    // another kind passes through unchanged.
    try {
        return v.as_int();
    } catch (const std::invalid_argument&) {
        msg::arg_error(id);
    }
}

// A closed range over the type codes, so it depends on their numeric order: a code added between
// ZA_INT8 and ZA_SINGLE becomes a legal subscript type.
bool is_index_code(int code) { return code >= ZA_INT8 && code <= ZA_SINGLE; }

// The codes here must match the cases of with_value_type, because the triplet path checks with
// this function and then ignores the dispatcher's result.
bool is_value_code(int code) {
    return code == ZA_DOUBLE || code == ZA_SINGLE || code == ZA_COMPLEX_DOUBLE || code == ZA_COMPLEX_SINGLE ||
           code == ZA_LOGICAL;
}

// Rows times columns, the length the triplet form compares.
long planar_count(const za_obj& v) {
    // Stays 0 if the dispatch below never runs its lambda.
    long n = 0;
    with_dense_type(v.type(), [&](auto tag) {
        const auto& m = v.payload<matrix<typename decltype(tag)::type>>();
        n = m.rows() * m.cols();
    });
    return n;
}

// Scans column by column and records the row and value of each nonzero, with starts holding the
// entry count at the beginning of each column. A 3 x 2 input with columns (5,0,7) and (0,0,2)
// gives starts {0,2,3}, ir {0,2,2} and pr {5,7,2}.
template <class T>
void sparse_from_dense(const za_obj& x, za_obj& out) {
    const matrix<T>& src = x.payload<matrix<T>>();
    if (src.ndims() > 2) msg::arg_error("输入必须为二维矩阵。");
    // The column pointer d + c * rows below needs the elements packed in column-major order.
    const matrix<T> m = src.contiguous();
    const long rows = m.rows(), cols = m.cols();
    za_sparse_vector<long> starts(static_cast<std::size_t>(cols) + 1, 0);
    za_sparse_vector<long> ir;
    // T may be bool and pr.data() must yield a real element pointer, which std::vector<bool>
    // cannot give.
    za_sparse_vector<T> pr;
    const T* d = m.data();
    long count = 0;
    for (long c = 0; c < cols; ++c) {
        starts[c] = count;
        const T* column = d + c * rows;
        for (long r = 0; r < rows; ++r) {
            if (!is_nonzero(column[r])) continue;
            ir.push_back(r);
            pr.push_back(column[r]);
            ++count;
        }
    }
    // The closing start marks the end of the last column; with no columns it is the only element
    // and holds 0.
    starts[cols] = count;
    auto s = std::make_unique<sparse_matrix<T>>(rows, cols, count, ir.data(), starts.data(), pr.data());
    out = za_obj(sparse_code_of<T>(), s.release());
}

// m and n arrive as -1 when the call gave no size, and go in that form to as_index_vector and the
// matrix constructor.
template <class T>
void sparse_from_triplets(const za_obj& i, const za_obj& j, const za_obj& s, long m, long n, long length,
                          long nzmax, za_obj& out) {
    const std::vector<long> rows = as_index_vector(i, m);
    const std::vector<long> cols = as_index_vector(j, n);
    const matrix<T> values = s.payload<matrix<T>>().contiguous();
    // Scalar expansion of each of i, j and s on its own; never read past an array's end.
    const bool one_row = rows.size() == 1, one_col = cols.size() == 1, one_value = values.size() == 1;
    // length comes from planar_count in the builtin, so the converted arrays are measured again
    // before the loop indexes them up to length - 1.
    if ((!one_row && static_cast<long>(rows.size()) < length) ||
        (!one_col && static_cast<long>(cols.size()) < length) || (!one_value && values.size() < length))
        msg::arg_error("i, j, s 向量长度必须一致。");
    std::vector<triplet<T>> list;
    list.reserve(static_cast<std::size_t>(length));
    const T* v = values.data();
    // With three rows, one column and one value, k = 0, 1, 2 reads rows[k] but cols[0] and v[0]
    // each time. The members of a triplet go in the order value, column, row.
    for (long k = 0; k < length; ++k)
        list.push_back({v[one_value ? 0 : k], cols[one_col ? 0 : k], rows[one_row ? 0 : k]});
    auto r = std::make_unique<sparse_matrix<T>>(list, m, n);
    // The capacity is the number of positions given (or nzmax), whatever merging left.
    r->reserve(nzmax >= 0 ? nzmax : length);
    out = za_obj(sparse_code_of<T>(), r.release());
}

// Returns false without calling f for a code outside the list, which the one-argument form turns
// into its type error.
template <class F> bool with_value_type(int code, F&& f) {
    switch (code) {
    case ZA_DOUBLE: f(type_tag<double>{}); return true;
    case ZA_SINGLE: f(type_tag<float>{}); return true;
    case ZA_COMPLEX_DOUBLE: f(type_tag<std::complex<double>>{}); return true;
    case ZA_COMPLEX_SINGLE: f(type_tag<std::complex<float>>{}); return true;
    case ZA_LOGICAL: f(type_tag<bool>{}); return true;
    default: return false;
    }
}

}  // namespace

void builtin_sparse(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 6) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // Four inputs would give a row count without a column count, so this case gets its own
    // message.
    if (in.size() == 4) msg::arg_error("输入参数不足。没有给定矩阵列数。");
    // The result is built apart and moved into out[0] at the very end, so an error on the way
    // leaves the output as it was.
    za_obj result;
    if (in.size() == 1) {
        const za_obj& x = *in[0];
        if (is_sparse_code(x.type())) {
            result = x;
        } else if (!with_value_type(x.type(), [&](auto tag) {
                       sparse_from_dense<typename decltype(tag)::type>(x, result);
                   })) {
            msg::arg_error("不支持将该类型对象转化为稀疏矩阵。");
        }
    } else if (in.size() == 2) {
        const long m = integer_argument(*in[0], "维数必须为整数。");
        const long n = integer_argument(*in[1], "维数必须为整数。");
        result = za_obj(static_cast<int>(ZA_SPARSE_DOUBLE), new sparse_matrix<double>(m, n, 0));
    } else {
        // -1 means not given; sizes and nzmax supplied by the caller are checked to be
        // non-negative, so the two cannot be confused.
        long m = -1, n = -1, nzmax = -1;
        if (in.size() >= 5) {
            m = integer_argument(*in[3], "稀疏矩阵大小必须为整数。");
            n = integer_argument(*in[4], "稀疏矩阵大小必须为整数。");
            if (m < 0 || n < 0) msg::arg_error("矩阵大小必须为非负整数。");
        }
        if (in.size() == 6) {
            nzmax = integer_argument(*in[5], "稀疏矩阵非零元个数必须为整数。");
            if (nzmax < 0) msg::arg_error("非零元个数必须为非负整数。");
        }
        const za_obj& i = *in[0];
        const za_obj& j = *in[1];
        const za_obj& s = *in[2];
        if (!is_index_code(i.type()) || !is_index_code(j.type())) msg::arg_error("不支持的下标数据类型。");
        if (!is_value_code(s.type()))
            msg::arg_error("不支持的数据类型，仅可以创建单精度、双精度浮点或逻辑稀疏矩阵。");
        const long ni = planar_count(i), nj = planar_count(j), ns = planar_count(s);
        if (ni != nj && ni != 1 && nj != 1) msg::arg_error("i, j, s 向量长度必须一致。");
        // A single subscript stretches to the other's count: ni = 1 and nj = 4 give length 4, ni =
        // 3 and nj = 1 give 3. The value count must then be that length or 1.
        const long length = ni == 1 ? nj : ni;
        if (ns != length && ns != 1) msg::arg_error("i, j, s 向量长度必须一致。");
        // Compared with the number of triplets before merging: four triplets at one position still
        // need nzmax of at least 4.
        if (nzmax >= 0 && nzmax < length) msg::arg_error("nzmax 必须大于或等于非零元个数。");
        with_value_type(s.type(), [&](auto tag) {
            sparse_from_triplets<typename decltype(tag)::type>(i, j, s, m, n, length, nzmax, result);
        });
    }
    // An existing output object is assigned in place, so other holders of the same pointer see the
    // new value.
    if (!out[0]) out[0] = std::make_shared<za_obj>();
    *out[0] = std::move(result);
}

}  // namespace zelv::internal
