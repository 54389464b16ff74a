/*
 * Converts values to int64 indices and maps between subscripts and linear positions. User
 * subscripts are one-based on input and zero-based once converted, and the mapping functions work
 * on zero-based numbers throughout. The mapping relies on running products of the dimensions, with
 * the first dimension varying fastest; each mapping function keeps its latest products per thread,
 * so repeated calls with the same dims skip the computation.
 */
#include <zelvara/zv_builtin_base/index.hpp>

#include <cmath>
#include <limits>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "args/payload_access.hpp"
#include <zelvara/zv_builtin_base/message.hpp>

namespace zelv::internal {

namespace {

constexpr long int64_max = std::numeric_limits<long>::max();
constexpr long int64_min = std::numeric_limits<long>::min();

// Checks each element and appends it less one, so with bound 5 an input of 5 is stored as 4. A
// bound of zero or below turns the upper check off.
template <class T>
void append_indices(const matrix<T>& m, long bound, std::vector<long>& out) {
    out.reserve(static_cast<size_t>(m.size()));
    if (m.size() == 0) return;
    for (auto it = m.begin(), end = m.end(); it != end; ++it) {
        const T x = *it;
        long v;
        if constexpr (std::is_floating_point_v<T>) {
            // Infinity equals its own truncation, so the whole-number test alone would not stop
            // it.
            if (!std::isfinite(x) || x != std::trunc(x)) msg::arg_error("下标必须为整数");
            if (x < T(1)) msg::arg_error("下标必须为正整数。");
            // A whole value this large cannot be a position; it is out of any array's bounds.
            if (x >= T(9223372036854775808.0)) msg::arg_error("下标超出数组边界。");
            // The tests above leave x in [1, 2^63), where the conversion to long is defined.
            v = static_cast<long>(x);
        } else {
            v = static_cast<long>(x);  // uint64 from 2^63 on reads as negative and fails below
            if (v < 1) msg::arg_error("下标必须为正整数。");
        }
        if (bound > 0 && v > bound) msg::arg_error("下标超出数组边界。");
        out.push_back(v - 1);
    }
}

// 2^63 as a double: doubles at or above it saturate.
constexpr double two63 = 9223372036854775808.0;

// Infinities pass the whole-number test and saturate like other huge values; -2^63 itself fits and
// is simply cast.
long double_to_int64(double x) {
    if (x != std::trunc(x)) msg::arg_error("输入为非整数，无法转换为 int64。");  // NaN too
    if (x >= two63) return int64_max;
    if (x < -two63) return int64_min;
    return static_cast<long>(x);
}

// Holds the last dims seen with their running products: dims 2, 3, 4 give 2, 6, 24, the last being
// the element count.
struct products_cache {
    std::vector<long> dims;
    std::vector<long> products;
};

// The products for dims, from this thread's cache or computed afresh.
const std::vector<long>& cumulative_products(products_cache& cache, const std::vector<long>& dims) {
    if (cache.dims != dims || cache.products.size() != dims.size()) {
        std::vector<long> p(dims.size());
        long acc = 1;
        for (size_t k = 0; k < dims.size(); ++k) p[k] = acc *= dims[k];
        // A zero dimension carries through to the last product, so one test at the end finds it
        // wherever it stands. Testing before the cache is written keeps refused dims out of it.
        if (p.empty() || p.back() == 0) msg::arg_error("dimVec 应为正整数。");
        cache.dims = dims;
        cache.products = std::move(p);
    }
    return cache.products;
}

}  // namespace

std::vector<long> as_index_vector(const za_obj& value, long bound) {
    std::vector<long> out;
    visit_dense<is_real_numeric>(
        value.type(), [&]<class T>() { append_indices(value.payload<matrix<T>>(), bound, out); },
        [] { msg::arg_error("下标类型必须为实数稠密矩阵。"); });
    return out;
}

long as_int64(const std::shared_ptr<const za_obj>& value) {
    const za_obj& v = *value;
    // Char, logical and single scalars pass this test too; the switch then refuses them with a
    // message that names their type.
    const matrix_base* m = matrix_payload(v);
    if (!m || !m->is_scalar()) msg::arg_error("输入必须为标量。");
    switch (v.type()) {
        case ZA_INT8: return v.payload<matrix<signed char>>()(0, 0);
        case ZA_INT16: return v.payload<matrix<short>>()(0, 0);
        case ZA_INT32: return v.payload<matrix<int>>()(0, 0);
        case ZA_INT64: return v.payload<matrix<long>>()(0, 0);
        case ZA_UINT8: return v.payload<matrix<unsigned char>>()(0, 0);
        case ZA_UINT16: return v.payload<matrix<unsigned short>>()(0, 0);
        case ZA_UINT32: return v.payload<matrix<unsigned int>>()(0, 0);
        case ZA_UINT64: {
            const unsigned long x = v.payload<matrix<unsigned long>>()(0, 0);
            return x > static_cast<unsigned long>(int64_max) ? int64_max : static_cast<long>(x);
        }
        case ZA_DOUBLE: return double_to_int64(v.payload<matrix<double>>()(0, 0));
        default: msg::arg_error("无法从 %s 转换为 int64 标量。", type_str(v.type()));
    }
}

std::shared_ptr<za_obj> as_int64_mat(const std::shared_ptr<const za_obj>& value) {
    const za_obj& v = *value;
    switch (v.type()) {
        case ZA_INT8:
        case ZA_INT16:
        case ZA_INT32:
        case ZA_UINT8:
        case ZA_UINT16:
        case ZA_UINT32:
        case ZA_UINT64:  // the cast saturates 2^63 and above at the int64 maximum
            return matrix_numeric_cast<ZA_INT64>(value);
        case ZA_INT64:
            return std::make_shared<za_obj>(v);
        case ZA_DOUBLE: {
            const auto& a = v.payload<matrix<double>>();
            // The unique_ptr frees the partly filled result if an element raises an error; release
            // hands it over only after the loop.
            auto out = std::make_unique<matrix<long>>(a.dim_vec());
            long i = 0;
            if (a.size() > 0)
                for (auto it = a.begin(), end = a.end(); it != end; ++it) (*out)[i++] = double_to_int64(*it);
            return std::make_shared<za_obj>(ZA_INT64, out.release());
        }
        default:
            msg::arg_error("无法从 %s 转换为 int64 数组。", type_str(v.type()));
    }
}

// For dims 2, 3, 4 the subscripts 1, 2, 3 give 1 + 2*2 + 6*3 = 23. Missing trailing subscripts
// count as 0, and those beyond the number of dims are ignored.
long sub2ind(const std::vector<long>& subscripts, const std::vector<long>& dims) {
    thread_local products_cache cache;
    const std::vector<long>& c = cumulative_products(cache, dims);
    if (subscripts.empty()) return 0;
    const size_t n = std::min(subscripts.size(), dims.size());
    long index = subscripts[0];
    for (size_t k = 1; k < n; ++k) index += c[k - 1] * subscripts[k];
    return index;
}

std::vector<long> ind2sub(long index, const std::vector<long>& dims) {
    thread_local products_cache cache;
    const std::vector<long>& c = cumulative_products(cache, dims);
    if (index < 0 || index >= c.back()) msg::arg_error("index 取值应在 [0, A.size()) 之间。");
    std::vector<long> sub(dims.size());
    // Peels off the slowest dimension first: for dims 2, 3, 4, index 23 gives 23/6 = 3 with 5
    // left, then 5/2 = 2 with 1 left, so 1, 2, 3. The unsigned k stops at 1 and the remainder is
    // the first subscript.
    for (size_t k = dims.size() - 1; k >= 1; --k) {
        sub[k] = index / c[k - 1];
        index %= c[k - 1];
    }
    sub[0] = index;
    return sub;
}

// Maps a subscript of a larger array onto one whose dimensions may be 1: an entry at or past its
// dimension becomes 0, so 1, 2 against dims 3, 1 gives 1, 0. The caller's dims are padded with
// ones in place.
std::vector<long> transfer_subscripts(const std::vector<long>& subscripts, std::vector<long>& dims) {
    if (dims.size() < subscripts.size()) dims.resize(subscripts.size(), 1);
    std::vector<long> out(subscripts);
    for (size_t k = 0; k < out.size(); ++k)
        if (out[k] >= dims[k]) out[k] = 0;
    return out;
}

// The test is one-sided: b may be stretched to a, not a to b. With a as 2, 3 and b as 1, 3 it
// holds; swapped, it fails. Both vectors stay padded to equal length even when the answer is
// false.
bool check_dim_compatibility(std::vector<long>& a, std::vector<long>& b) {
    const size_t n = std::max(a.size(), b.size());
    a.resize(n, 1);
    b.resize(n, 1);
    for (size_t k = 0; k < n; ++k)
        if (b[k] != 1 && b[k] != a[k]) return false;
    return true;
}

}  // namespace zelv::internal
