// filter, filtic and deconv: the class handling around the filter kernel, which runs in the
// common class of the arguments and hands back floating results.
#include <algorithm>
#include <complex>
#include <memory>
#include <vector>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_builtin_math/elementwise_arith.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "array/array_builtins.hpp"
#include "constructors/typed_result.hpp"
#include "filter_kernel.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

using signal::filter_math;

// Filtering, initial filter states and polynomial division for the language. filter and deconv run
// through in_common_class, which brings the arguments to one element type, calls a typed lambda
// and casts the outputs to the result class. Inside it filter_typed checks the coefficients,
// shapes the state array and calls the kernel; deconv reuses it by filtering a unit impulse.
// filtic takes neither step and sums its states directly in double or complex double. The table at
// the end ties the three functions to their names and help texts.
template <class T> matrix<T> elements(const za_obj& v) { return v.payload<matrix<T>>().contiguous(); }

// The value model's form of a dimension vector: at least two extents, no trailing ones beyond.
std::vector<long> normalized_dims(std::vector<long> d) {
    // {5} becomes {5, 1}, and {2, 5, 1} becomes {2, 5}.
    if (d.size() < 2) d.resize(2, 1);
    while (d.size() > 2 && d.back() == 1) d.pop_back();
    return d;
}

// y has the dimensions of x; zf stays a default matrix unless the final states were asked for.
template <class T> struct filter_output {
    matrix<T> y;
    matrix<T> zf;
};

// dim: the 0-based working dimension, or -1 for the first one longer than 1.
template <class T>
filter_output<T> filter_typed(const matrix<T>& b, const matrix<T>& a, const matrix<T>& x, const matrix<T>* zi,
                              long dim, bool want_zf) {
    if (!b.is_vector() || !a.is_vector()) msg::arg_error("前两个参数必须是向量。");
    if (filter_math<T>::is_zero(a[0])) msg::arg_error("第一个分母筛选器系数必须为非零值。");
    const std::vector<long>& dims = x.dim_vec();
    const long nd = static_cast<long>(dims.size());
    // Falls back to dimension 0 when no extent exceeds 1, so a scalar x still has a working
    // dimension; extents {1, 5} select 1.
    if (dim < 0) {
        dim = 0;
        for (long k = 0; k < nd; ++k)
            if (dims[k] > 1) {
                dim = k;
                break;
            }
    }
    // Number of delay states: 3 numerator and 2 denominator coefficients need 2, two scalars need
    // none.
    const long nb = b.size(), na = a.size(), nz = std::max(nb, na) - 1;
    // One set of nz states per signal: with nz = 2, a 4 x 3 x gives {2, 3} along dimension 0 and
    // {2, 4} along dimension 1.
    std::vector<long> state{nz};
    for (long k = 0; k < nd; ++k)
        if (k != dim) state.push_back(dims[k]);
    // The != below compares whole dimension vectors, so both must be in the same form. A 5 x 1 x
    // filtered along dimension 2 would otherwise leave {2, 5, 1}.
    state = normalized_dims(state);
    // An empty zi counts as absent, which lets a caller pass [] just to reach the dim argument.
    const bool have_zi = zi && zi->size() > 0;
    if (have_zi && !(zi->is_vector() && zi->size() == nz) && zi->dim_vec() != state)
        msg::arg_error(
            "初始条件为max(length(a),length(b))-1 的向量，或者是\n 第一维度大小为max(length(a),length(b))-1其余维度与 x "
            "的维度匹配的数组。");
    // zf is allocated before the overwrite scope opens; that scope covers r.y alone.
    filter_output<T> r{matrix<T>(), want_zf ? matrix<T>(state) : matrix<T>()};
    {
        blocks_for_overwrite overwrite;  // the kernel writes every sample, after the zeros below
        r.y = matrix<T>(dims);
    }
    // Has to come before the division for P, where an extent of 0 could make S * N zero.
    if (x.size() == 0) return r;
    // Beyond x's dimensions every element is a signal of one sample.
    const long S = dim < nd ? x.head_dim(dim) : x.size();
    // x is P blocks of N samples, with S interleaved signals in each: 2 x 3 x 4 along dimension 1
    // gives S = 2, N = 3, P = 4.
    const long N = dim < nd ? dims[dim] : 1;
    const long P = x.size() / (S * N);
    // The first samples of each signal start from 0 and take the initial states.
    for (long p = 0; p < P; ++p)
        std::fill_n(r.y.data() + p * S * N, S * std::min(N, nz), T(0));
    // The flag tells the kernel that zi is a single vector of nz states, not an array holding a
    // set for each signal.
    signal::filter_signals(b.data(), nb, a.data(), na, x.data(), S, N, P, have_zi ? zi->data() : nullptr,
                           have_zi && zi->is_vector() && zi->size() == nz, r.y.data(), want_zf ? r.zf.data() : nullptr);
    return r;
}

// The common class of args[0, n): all logical ones become int8; f(T) then runs in it, and
// every output is cast to the floating class the arguments combine to.
template <class F> void in_common_class(value_inputs& args, long n, value_outputs& out, F&& f) {
    // Read before the conversion, which replaces the very classes this result depends on.
    const int result_type = get_numeric_out_type(args, 0, n);
    convert_args_to_same_type(args, 0, n);
    int type = args[0]->type();
    if (type == ZA_LOGICAL) {
        for (long k = 0; k < n; ++k) args[static_cast<std::size_t>(k)] = matrix_numeric_cast<ZA_INT8>(args[static_cast<std::size_t>(k)]);
        type = ZA_INT8;
    }
    // The constexpr test keeps f from being instantiated for bool; logical arguments already
    // arrive here as int8.
    with_dense_type(type, [&]<class T>() {
        if constexpr (!std::is_same_v<T, bool>) f.template operator()<T>(type);
    });
    for (auto& o : out) o = matrix_numeric_cast(o, result_type);
}

// type must be the class code that matches T, since payload reads depend on it. The elements are
// moved, not copied.
template <class T> std::shared_ptr<za_obj> wrap(int type, matrix<T>&& m) {
    return std::make_shared<za_obj>(type, new matrix<T>(std::move(m)));
}

void builtin_filter(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 3, 5, 2);
    long dim = -1;
    if (in.size() == 5) {
        const char* bad_dim = "维度参数必须是处于索引范围内的正整数标量。";
        // A dim that cannot be read as an integer gets the same message as one below 1.
        try {
            dim = in[4]->as_int();
        } catch (const std::exception&) {
            msg::arg_error(bad_dim);
        }
        if (dim < 1) msg::arg_error(bad_dim);
        // Values below 1 are rejected first, so the 0-based result can't turn into the -1 that
        // means automatic choice.
        --dim;
    }
    // dim is left out so that its class has no say in the common class of the other arguments.
    value_inputs args(in.begin(), in.begin() + std::min<long>(static_cast<long>(in.size()), 4));
    in_common_class(args, static_cast<long>(args.size()), out, [&]<class T>(int type) {
        const matrix<T> zi = args.size() > 3 ? elements<T>(*args[3]) : matrix<T>();
        auto r = filter_typed<T>(elements<T>(*args[0]), elements<T>(*args[1]), elements<T>(*args[2]),
                                 args.size() > 3 ? &zi : nullptr, dim, out.size() > 1);
        out[0] = wrap(type, std::move(r.y));
        if (out.size() > 1) out[1] = wrap(type, std::move(r.zf));
    });
}

// Divides by filtering with u as numerator and v as denominator. For u = [1 5 6], v = [1 2] the
// two output samples are 1 and 5 - 2*1 = 3, and the state left over is 6 - 2*3 = 0, so q = [1 3]
// and the remainder is zero.
void builtin_deconv(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 2, 2, 2);
    value_inputs args(in);
    in_common_class(args, 2, out, [&]<class T>(int type) {
        const matrix<T> u = elements<T>(*args[0]), v = elements<T>(*args[1]);
        if (!u.is_vector() || !v.is_vector()) msg::arg_error("参数必须是向量。");
        if (filter_math<T>::is_zero(v[0])) msg::arg_error("向量 v 的第一个值必须非零。");
        const long nu = u.size(), nv = v.size();
        // A divisor longer than the dividend gives quotient 0 and the whole of u as remainder;
        // this also keeps nq at 1 or more below.
        if (nu < nv) {
            out[0] = std::make_shared<za_obj>(za_obj(0));
            if (out.size() > 1) out[1] = std::make_shared<za_obj>(*args[0]);
            return;
        }
        // The quotient is the response to a unit impulse; the remainder comes from the final states.
        const long nq = nu - nv + 1;
        matrix<T> impulse(1, nq, 0);
        impulse[0] = T(1);
        auto r = filter_typed<T>(u, v, impulse, nullptr, -1, true);
        // The impulse is a row, so the quotient is turned to follow the orientation of u.
        if (u.rows() == 1) r.y.reshape(1, nq);
        else r.y.reshape(nq, 1);
        out[0] = wrap(type, std::move(r.y));
        if (out.size() < 2) return;
        matrix<T> rem(u.dim_vec());
        // The states belong to coefficients divided by v[0], hence the product. With u = [2 0 3],
        // v = [2 2], q is [1 -1], the state is 2.5 and the last remainder entry 5. nu >= nv keeps
        // both indices in range.
        for (long k = 0; k + 1 < nv; ++k) rem[nq + k] = filter_math<T>::product(v[0], r.zf[k]);
        out[1] = wrap(type, std::move(rem));
    });
}

// State i sums the past inputs weighted by b[i+1...] minus the past outputs weighted by a[i+1...],
// over a[0]. For b = [1 2], a = [1 0.5], y = 1 the single state is -0.5.
template <class T> void filtic_impl(const value_inputs& in, value_outputs& out, int type) {
    std::vector<matrix<T>> v;
    for (const auto& arg : in) {
        v.push_back(elements<T>(*arg));
        if (!v.back().is_vector()) msg::arg_error("输入必须是向量。");
    }
    // References into v are taken only after the loop, as a later push_back could move the
    // elements.
    const matrix<T>& b = v[0];
    const matrix<T>& a = v[1];
    const matrix<T>& y = v[2];
    const long nb = b.size(), na = a.size(), L = std::max(nb, na);
    // Two scalar coefficients leave no delays, and the result is 0 x 0.
    matrix<T> z(L <= 1 ? 0 : 1, L <= 1 ? 0 : L - 1, 0);
    for (long i = 0; i + 1 < L; ++i) {
        T s = T(0);
        // Short histories act as if padded with zeros, and entries beyond the coefficients are
        // ignored.
        if (v.size() > 3)
            for (long j = 0; j < v[3].size() && i + 1 + j < nb; ++j) s = s + v[3][j] * b[i + 1 + j];
        for (long j = 0; j < y.size() && i + 1 + j < na; ++j) s = s - a[i + 1 + j] * y[j];
        z[i] = s / a[0];
    }
    out[0] = wrap(type, std::move(z));
}

void builtin_filtic(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 3, 4, 1);
    bool complex = false;
    for (const auto& arg : in) {
        if (arg->type() != ZA_DOUBLE && arg->type() != ZA_COMPLEX_DOUBLE) msg::arg_error("输入必须是double类型。");
        complex = complex || arg->type() == ZA_COMPLEX_DOUBLE;
    }
    // All arguments are double here, so no converted copies are needed; one complex argument sends
    // all of them through the cast below.
    if (!complex) return filtic_impl<double>(in, out, ZA_DOUBLE);
    value_inputs args;
    for (const auto& arg : in) args.push_back(matrix_numeric_cast<ZA_COMPLEX_DOUBLE>(arg));
    filtic_impl<std::complex<double>>(args, out, ZA_COMPLEX_DOUBLE);
}

const builtin_row builtin_table[] = {
    {"filter", builtin_filter,
     "\nfilter 一维数字滤波器。\n\n    Y = filter(B, A, X) 使用由分子系数 B 和分母系数 A 定义的有理传递函数对输入数据 X 进行滤波。\n"
     "    A(1) 必须非零；X 为矩阵时沿第一个长度不为 1 的维度对各列滤波。\n\n"
     "    Y = filter(B, A, X, Zi) 以 Zi 为滤波器延迟的初始条件，其长度为 max(length(A),length(B))-1。\n\n"
     "    Y = filter(B, A, X, Zi, dim) 沿维度 dim 滤波。\n\n    [Y, Zf] = filter(___) 同时返回滤波器延迟的最终条件 Zf。\n\n"
     "示例：\n    filter([1 1], 1, [1 2 3])\n"},
    {"filtic", builtin_filtic,
     "\nfiltic 生成用于 'filter' 函数的初始条件。\n\n"
     "    z = filtic(b, a, y) 根据过去的输出 y 求出滤波器延迟的初始条件 z，y(1) 为最近的输出。\n\n"
     "    z = filtic(b, a, y, x) 同时使用过去的输入 x，x(1) 为最近的输入。\n\n示例：\n    z = filtic([1 2], [1 0.5], 1)\n"},
    {"deconv", builtin_deconv,
     "\ndeconv 去卷积和多项式除法。\n\n    [q, r] = deconv(u, v) 用多项式 v 除多项式 u，返回商 q 和余数 r，使 u = conv(v, q) + r。\n"
     "    v(1) 必须非零。\n\n示例：\n    [q, r] = deconv([1 5 6], [1 2])\n"},
};

// Defined after the table in the same source, so the table is ready when this constructor receives
// it.
const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
