// diff: n-th differences of adjacent elements down the columns or along the rows of a 2-D
// numeric, char or logical array, with the continuation along the remaining row when n reaches
// the row count. Integer differences are exact and saturate.
#include <omp.h>

#include <algorithm>
#include <complex>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_types.hpp"
#include "array/array_builtins.hpp"
#include "constructors/typed_result.hpp"
#include "message.hpp"
#include "minmax/slice_geometry.hpp"

namespace zelv::internal {

namespace {

// a - b in T; integers exactly, then saturated.
template <class T> inline T difference(T a, T b) {
    if constexpr (is_int_elem<T> && sizeof(T) < 8) {
        // Exact in 64 bits; the narrow form lets the loops over columns vectorise.
        using L = std::numeric_limits<T>;
        const long d = static_cast<long>(a) - static_cast<long>(b);
        return static_cast<T>(d > L::max() ? L::max() : (d < L::min() ? L::min() : d));
    } else if constexpr (is_int_elem<T>) {
        T d;
        if (!__builtin_sub_overflow(a, b, &d)) return d;
        if constexpr (std::is_signed_v<T>) return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
        else return 0;
    } else {
        return a - b;
    }
}

// out[k] = a[k + step] - a[k] for k in [0, count): first differences of whole columns at once
// (step = rows: along the rows, read in memory order).
template <class T> void shifted_differences(const T* a, long step, long count, T* out) {
    for (long k = 0; k < count; ++k) out[k] = difference(a[k + step], a[k]);
}

// Above this many results the first differences of whole columns are shared among the team.
constexpr long diff_parallel_limit = 1L << 17;

// shifted_differences over count positions, one contiguous block per thread of the team when
// count is large; every result is the same subtraction either way.
template <class T> void shared_differences(const T* a, long step, long count, T* out) {
    if (count <= diff_parallel_limit) return shifted_differences(a, step, count, out);
#pragma omp parallel
    {
        const split_range part = static_split(count, omp_get_num_threads(), omp_get_thread_num());
        shifted_differences(a + part.first, step, part.count, out + part.first);
    }
}

// p passes of first differencing over x[0, len): after them x[p, len) holds the p-th differences.
template <class T> void difference_passes(T* x, long len, long passes) {
    for (long p = 0; p < passes && p < len; ++p)
        for (long k = len - 1; k > p; --k) x[k] = difference(x[k], x[k - 1]);
}

template <class T> class line_differ {
public:
    explicit line_differ(long n) : n_(n) {}
    // Reads len elements spaced by step from src, writes the len - n results spaced by out_step.
    void run(const T* src, long step, long len, T* out, long out_step) {
        if (n_ == 1 && step == 1 && out_step == 1) return shifted_differences(src, 1, len - 1, out);
        if (n_ == 1) {
            for (long k = 0; k + 1 < len; ++k) out[k * out_step] = difference(src[(k + 1) * step], src[k * step]);
            return;
        }
        buffer_.resize(static_cast<std::size_t>(len));
        for (long k = 0; k < len; ++k) buffer_[static_cast<std::size_t>(k)] = src[k * step];
        difference_passes(buffer_.data(), len, n_);
        for (long k = n_; k < len; ++k) out[(k - n_) * out_step] = buffer_[static_cast<std::size_t>(k)];
    }

private:
    long n_;
    std::vector<T> buffer_;
};

template <class T> std::shared_ptr<za_obj> new_result(int type, long rows, long cols) {
    matrix<T>* m;
    {
        blocks_for_overwrite overwrite;  // every element is written
        m = new matrix<T>(rows, cols, 0);
    }
    return std::make_shared<za_obj>(type, m);
}

template <class T>
std::shared_ptr<za_obj> diff_kernel(const za_obj& x, int type, long n, long dim, bool dim_given, bool n_given) {
    const matrix<T> a = x.payload<matrix<T>>().contiguous();
    if (dim > 2 || a.ndims() > 2) msg::arg_error("只支持二维矩阵。");
    const long r = a.rows(), c = a.cols();
    if (r * c == 1) return new_result<T>(type, 0, 0);
    if (!dim_given) {
        if (r == 1) {
            dim = 2;
        } else if (n_given && n >= r) {
            // Down the columns to one value each, then along the row that remains.
            if (n >= r + c - 1 || r == 0) return new_result<T>(type, 0, 0);
            std::vector<T> row(static_cast<std::size_t>(c)), column(static_cast<std::size_t>(r));
            for (long j = 0; j < c; ++j) {
                std::copy(a.data() + j * r, a.data() + (j + 1) * r, column.begin());
                difference_passes(column.data(), r, r - 1);
                row[static_cast<std::size_t>(j)] = column[static_cast<std::size_t>(r - 1)];
            }
            const long rest = n - r + 1;
            difference_passes(row.data(), c, rest);
            auto result = new_result<T>(type, 1, c - rest);
            std::copy(row.begin() + rest, row.end(), result->template payload<matrix<T>>().data());
            return result;
        }
    }
    line_differ<T> differ(n);
    if (dim == 1) {
        const long m = std::max(r - n, 0L);
        if (c == 1 && m == 0) return new_result<T>(type, 0, 0);
        auto result = new_result<T>(type, m, c);
        T* out = result->template payload<matrix<T>>().data();
        if (m > 0)
            for (long j = 0; j < c; ++j) differ.run(a.data() + j * r, 1, r, out + j * m, 1);
        return result;
    }
    const long m = std::max(c - n, 0L);
    if (r == 1 && m == 0) return new_result<T>(type, 0, 0);
    auto result = new_result<T>(type, r, m);
    T* out = result->template payload<matrix<T>>().data();
    if (m == 0) return result;
    if (r == 1) {
        differ.run(a.data(), 1, c, out, 1);
    } else if (n == 1) {
        shared_differences(a.data(), r, r * m, out);
    } else {
        // Whole columns at a time: every row sees the passes of line_differ in the same order.
        std::vector<T> x(a.data(), a.data() + r * c);
        for (long p = 0; p < n; ++p)
            for (long k = c - 1; k > p; --k) shifted_differences(x.data() + (k - 1) * r, r, r, x.data() + k * r);
        std::copy(x.begin() + n * r, x.end(), out);
    }
    return result;
}

bool empty_array(const std::shared_ptr<const za_obj>& v) {
    try {
        for (long d : getDimVec(v))
            if (d == 0) return true;
    } catch (const std::exception&) {
    }
    return false;
}

long positive_argument(const za_obj& v, const char* message) {
    long k = 0;
    try {
        k = v.as_int();
    } catch (const std::invalid_argument&) {
        msg::arg_error(message);
    }
    if (k <= 0) msg::arg_error(message);
    return k;
}

void builtin_diff(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 1, 3);
    const int t = in[0]->type();
    if (t < ZA_INT8 || t > ZA_LOGICAL) msg::arg_error("数据类型无效。第一个参数必须为数值。");
    long n = 1, dim = 1;
    const bool n_given = in.size() >= 2;
    if (n_given && !empty_array(in[1])) n = positive_argument(*in[1], "差分阶数 n 必须为正整数。");
    if (in.size() == 3) dim = positive_argument(*in[2], "维数 dim 必须为正整数。");
    std::shared_ptr<const za_obj> x = in[0];
    int type = t;
    if (t == ZA_CHAR || t == ZA_LOGICAL) {
        x = matrix_numeric_cast(in[0], ZA_DOUBLE);
        type = ZA_DOUBLE;
    }
    std::shared_ptr<za_obj> result;
    with_dense_type(type, [&]<class T>() {
        if constexpr (!std::is_same_v<T, bool>) result = diff_kernel<T>(*x, type, n, dim, in.size() == 3, n_given);
    });
    out[0] = std::move(result);
}

const builtin_row builtin_table[] = {
    {"diff", builtin_diff,
     "\ndiff 差分和近似导数。\n\n    Y = diff(X) 计算沿大小不等于 1 的第一个数组维度的 X 相邻元素之间的差分。\n"
     "    Y = diff(X,n) 通过递归应用 diff(X) 运算符 n 次来计算第 n 个差分。\n"
     "    Y = diff(X,n,dim) 是沿 dim 指定的维计算的第 n 个差分。dim 必须为 1 或 2。\n\n示例：\n"
     "    X = [1 1 2 3 5 8 13 21];\n    Y = diff(X)\n"},
};

const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
