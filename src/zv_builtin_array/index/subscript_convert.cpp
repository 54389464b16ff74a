/*
 * Converts between linear indices and subscripts, working in doubles throughout. ind2sub and
 * sub2ind first take contiguous double copies of their inputs through as_doubles, compute into
 * fresh arrays and hand those over through deliver at the end. ind2sub peels subscripts off from
 * the last dimension down and does not test indices against the size, while sub2ind checks the
 * range of its subscripts before it sums them. subsindex converts nothing and ends in an error for
 * whatever it is given.
 */
#include "subscript_convert.hpp"

#include <cmath>
#include <limits>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"

namespace zelv::internal {

const char* const k_ind2sub_help = "\nind2sub 将线性索引转换为下标。\n\n    [row, col] = ind2sub(sz, ind) 返回数组 row 和 col，其中包含与大小为 sz 的矩阵的线性索引 ind 对应的等效行和列下标。\n    此处，sz 是包含两个元素的向量，其中 sz(1) 指定行数，sz(2) 指定列数。\n\n    [I1,I2,...,In] = ind2sub(sz,ind) 返回 n 个数组 I1,I2,...,In，其中包含与大小为 sz 的多维数组的线性索引 ind 对应的等效多维下标。\n    此处，sz 是包含 n 个元素的向量，用于指定每个数组维度的大小。\n\n示例：\n    ind = [3 4 5 6];\n    sz = [3 3];\n    [row, col] = ind2sub(sz, ind) // 返回 row: 3 1 2 3\n                                  //     col: 1 2 2 2\n\n";
const char* const k_sub2ind_help = "\nsub2ind 将下标转换为线性索引。\n\n    ind = sub2ind(sz,row,col) 针对大小为 sz 的矩阵返回由 row 和 col 指定的行列下标的对应线性索引 ind。\n    此处，sz 是包含两个元素的向量，其中 sz(1) 指定行数，sz(2) 指定列数。\n\n    ind = sub2ind(sz,I1,I2,...,In) 针对大小为 sz 的多维数组返回由 n 个数组 I1,I2,...,In 指定的多维下标的对应线性索引 ind。\n    此处，sz 是包含 n 个元素的向量，用于指定每个数组维度的大小。\n\n示例：\n    row = [1 2 3 1];\n    col = [2 2 2 3];\n    sz = [3 3];\n    ind = sub2ind(sz, row, col) // 返回 4 5 6 7\n";

const char* const k_subsindex_help =
    "\nsubsindex 转化为下标索引。\n\n    I = subsindex(A) 将变量 A（通常为对象或者外部对象） 转化为下标索引的形式。\n"
    "    当调用形如 X(A) 的语句时，Zelvara会使用 subsindex(A) 将 A 转化为下标再进行调用。\n\n"
    "    subsindex 要求转化后的索引从 0 开始，即 I 的元素范围是 0 至 numel(X)-1。\n\n"
    "    函数 subsref 和 subsasgn 会默认调用 subsindex，因此可以通过重载 subsindex\n"
    "    来支持更多类型的变量作为下标索引。\n\n"
    "    当存在多个分量索引，如 X(A, B) 时，会分别对 A 和 B 进行 subsindex 操作。\n";

namespace {

constexpr double k_eps = 2.220446049250313e-16;  // 2^-52
constexpr double k_nan = std::numeric_limits<double>::quiet_NaN();

// A private contiguous double copy of a value, or null when it cannot be converted.
std::shared_ptr<const matrix<double>> as_doubles(const std::shared_ptr<const za_obj>& v) {
    // The conversion may yield null or another type, so callers must test the result before using
    // it.
    std::shared_ptr<za_obj> d = matrix_numeric_cast<ZA_DOUBLE>(v);
    if (!d || d->type() != ZA_DOUBLE) return nullptr;
    return std::make_shared<const matrix<double>>(d->payload<matrix<double>>().contiguous());
}

// Relative distance from q to the nearest whole number, which absorbs the rounding of a division.
// For q = 0 the quotient is NaN and the answer is false, so callers must handle zero by their
// ordinary formula.
bool near_integer(double q) { return std::fabs((q - std::round(q)) / q) < k_eps; }

// From 2^52 on, a double has no fractional part, so q is already its own truncation.
double trunc_big(double q) { return std::fabs(q) >= 4503599627370496.0 ? q : std::trunc(q); }

// Results go into the caller's output objects when it provided them.
void deliver(std::shared_ptr<za_obj>& slot, const std::shared_ptr<za_obj>& value) {
    // Filling the existing object lets other holders of it see the result; an empty slot takes the
    // new pointer instead.
    if (slot) *slot = std::move(*value);
    else slot = value;
}

std::shared_ptr<za_obj> double_array(const std::vector<long>& dims) {
    return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), new matrix<double>(dims));
}

}  // namespace

// Here a is a zero-based offset and the result counts from 1: a = 5, b = 3 gives 5 - 3*1 + 1 = 3,
// and a = 6 gives 1. A zero b or a non-finite a gives NaN, and an infinite b never wraps, giving a
// + 1.
double rem_one_based(double a, double b) {
    if (!std::isfinite(a) || std::isnan(b) || b == 0) return k_nan;
    if (std::isinf(b)) return a + 1;
    if (a == b) return 1;
    const double q = a / b;
    if (near_integer(q)) return 1;
    return a - b * trunc_big(q) + 1;
}

void ind2sub(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    constexpr const char* k_bad_size = "大小向量必须为包含至少 2 个元素的实数向量。";
    const auto sz = as_doubles(in[0]);
    if (!sz) msg::arg_error(k_bad_size);
    const auto ind = as_doubles(in[1]);
    if (!ind) msg::arg_error("下标参数必须是实数。");
    if (sz->size() < 2 || (sz->rows() != 1 && sz->cols() != 1)) msg::arg_error(k_bad_size);
    const std::size_t n = out.size();
    // With a single output the indices come back unchanged, whatever the size vector says.
    if (n == 1) {
        auto r = double_array(ind->dim_vec());
        std::copy(ind->data(), ind->data() + ind->size(), r->payload<matrix<double>>().data());
        deliver(out[0], r);
        return;
    }
    std::vector<double> s(sz->data(), sz->data() + sz->size());
    // n outputs need n - 1 sizes, because the last subscript has no upper limit; missing sizes
    // count as 1. Three outputs for a two-element size need no padding, four need one extra 1.
    if (n > s.size() + 1) {
        if (sz->rows() != 1) msg::arg_error("返回多个输出时，大小向量必须为包含至少 2 个元素的实数行向量。");
        s.resize(n - 1, 1.0);
    }
    std::vector<double*> res(n);
    std::vector<std::shared_ptr<za_obj>> values(n);
    for (std::size_t k = 0; k < n; ++k) {
        values[k] = double_array(ind->dim_vec());
        res[k] = values[k]->payload<matrix<double>>().data();
    }
    for (long e = 0; e < ind->size(); ++e) {
        double x = ind->data()[e];
        // Takes off subscript k by dividing the zero-based index by d, the product of the first k
        // - 1 sizes, and leaves the one-based rest in x. For sizes 2, 3, 4 and x = 17, d is 6, so
        // subscript 3 becomes 3 and x becomes 5; the lines after the loop then give row 1 and
        // column 3.
        for (std::size_t k = n; k >= 3; --k) {
            double d = 1;
            for (std::size_t j = 0; j + 1 < k; ++j) d *= s[j];
            const double kk = x - 1;
            double o;
            // Storing NaN in x too makes the remaining subscripts of this element NaN.
            if (!std::isfinite(kk) || std::isnan(d) || d == 0) {
                o = k_nan;
                x = k_nan;
            } else if (std::isinf(d)) {
                o = 1;
            } else if (kk == d || near_integer(kk / d)) {
                // An exact multiple is handled apart, so that rounding in the quotient cannot
                // shift the subscript by one: x = 13 with d = 6 gives 3 and a rest of 1.
                o = kk / d + 1;
                x = 1;
            } else {
                const double before = x;
                x = kk - trunc_big(kk / d) * d + 1;
                o = (before - x) / d + 1;
            }
            res[k - 1][e] = o;
        }
        // With two outputs the loop above does not run and these lines do all the work. An index
        // past the end shows up as a large column: size 3x3 and index 12 give row 3, column 4.
        const double r = rem_one_based(x - 1, s[0]);
        res[0][e] = r;
        res[1][e] = (x - r) / s[0] + 1;
    }
    for (std::size_t k = 0; k < n; ++k) deliver(out[k], values[k]);
}

void subsindex(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out) {
    if (out.size() != 1) msg::arg_error("输出参数过多。");
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 1) msg::core_arg_error("输入参数过多。");
    msg::arg_error("无法将 %s 类型的变量转化为下标索引。", type_str(in[0]->type()));
}

void sub2ind(za_inputs& in, std::vector<std::shared_ptr<za_obj>>& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    constexpr const char* k_unsupported = "该输入暂不支持。";
    constexpr const char* k_range = "下标超出范围。";
    const auto sz = as_doubles(in[0]);
    if (!sz) msg::arg_error(k_unsupported);
    std::vector<std::shared_ptr<const matrix<double>>> subs;
    std::vector<long> shape;
    bool have_shape = false;
    for (std::size_t i = 1; i < in.size(); ++i) {
        // Non-scalar subscripts must agree in shape, and that shape becomes the result's; scalars
        // are exempt because they are expanded later.
        if (!is_scalar(in[i]) && sz->size() != 1) {
            const std::vector<long> d = getDimVec(in[i]);
            if (!have_shape) {
                shape = d;
                have_shape = true;
            } else if (d != shape) {
                msg::arg_error("下标参量必须为标量或大小相同的数组。");
            }
        }
        auto m = as_doubles(in[i]);
        if (!m) msg::arg_error(k_unsupported);
        if (!have_shape && m->size() != 1) {
            shape = m->dim_vec();
            have_shape = true;
        }
        subs.push_back(std::move(m));
    }
    if (!have_shape) shape = {1, 1};
    const long nsz = sz->size();
    if (nsz < 2) msg::arg_error("大小向量必须包含至少 2 个元素。");
    const double* s = sz->data();
    for (long k = 0; k < nsz; ++k)
        if (s[k] < 0) msg::arg_error(k_range);
    const std::size_t ns = subs.size();
    auto check = [&](const matrix<double>& m, double bound) {
        for (long e = 0; e < m.size(); ++e) {
            const double v = m.data()[e];
            // Written as !(v > 0) so that zero and negatives fail; a zero bound refuses any
            // element.
            if (std::isnan(v) || !(v > 0) || v > bound) msg::arg_error(k_range);
        }
    };
    // A lone subscript is a linear index, so its bound is the element count and not the first
    // size.
    if (ns == 1) {
        double total = 1;
        for (long k = 0; k < nsz; ++k) total *= s[k];
        check(*subs[0], total);
    } else {
        for (std::size_t j = 0; j < ns; ++j) {
            if (static_cast<long>(j) < nsz) {
                check(*subs[j], s[j]);
            } else {
                // Subscripts beyond the listed dimensions may hold nothing but 1, which is why the
                // sum below can leave them out.
                for (long e = 0; e < subs[j]->size(); ++e)
                    if (subs[j]->data()[e] != 1) msg::arg_error(k_range);
            }
        }
    }
    const std::size_t used = std::min<std::size_t>(ns, static_cast<std::size_t>(nsz));
    auto result = double_array(shape);
    matrix<double>& r = result->payload<matrix<double>>();
    for (long e = 0; e < r.size(); ++e) {
        double lin = 0, mult = 1;
        for (std::size_t j = 0; j < used; ++j) {
            const matrix<double>& m = *subs[j];
            const double v = m.size() == 1 ? m.data()[0] : m.data()[e];
            // The first subscript enters one-based and the others as offsets: for sizes 2, 3, 4
            // and subscripts 1, 3, 3 the sum is 1 + 2*2 + 2*6 = 17.
            lin += (j == 0 ? v : (v - 1) * mult);
            mult *= s[j];
        }
        r.data()[e] = lin;
    }
    deliver(out[0], result);
}

}  // namespace zelv::internal
