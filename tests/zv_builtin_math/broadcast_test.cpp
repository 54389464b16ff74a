// Implicit expansion against a subscript-by-subscript reference, over shapes that reach every
// walk of the engine, with compact and strided operands.
#include <random>

#include <gtest/gtest.h>

#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_types.hpp"
#include "arith/type_pair_dispatch.hpp"
#include "arith_support.hpp"

namespace arith_test {
namespace {

using zelv::matrix;

// Element of m at the subscripts of a result element, a size-1 dimension repeating.
double at(const matrix<double>& m, const std::vector<long>& sub) {
    long off = 0;
    for (long d = 0; d < m.ndims(); ++d) off += (m.dim(d) == 1 ? 0 : sub[d]) * m.stride(d);
    return m.data()[off];
}

matrix<double> filled(const std::vector<long>& dims, unsigned seed) {
    matrix<double> m(dims);
    std::mt19937 gen(seed);
    for (long i = 0; i < m.size(); ++i) m[i] = static_cast<double>(gen() % 1000) - 500;
    return m;
}

// A view with the given dims whose rows are every second row of a larger array.
matrix<double> strided(const std::vector<long>& dims, unsigned seed) {
    std::vector<long> big = dims;
    big[0] *= 2;
    static std::vector<matrix<double>> keep;
    keep.push_back(filled(big, seed));
    std::vector<long> strides(dims.size());
    long s = 1;
    for (std::size_t d = 0; d < dims.size(); ++d) {
        strides[d] = d == 0 ? 2 : s;
        s *= big[d];
    }
    return keep.back().view(dims, strides, 1);
}

struct Shapes {
    std::vector<long> a;
    std::vector<long> b;
};

const Shapes shape_cases[] = {
    {{3, 1}, {1, 4}},         {{1, 4}, {3, 1}},         {{5, 7}, {1, 1}},        {{1, 7}, {5, 7}},
    {{5, 1}, {5, 7}},         {{2, 3}, {2, 3, 4}},      {{2, 1, 3}, {1, 4}},     {{1, 4, 1, 2}, {3, 1, 5}},
    {{70, 1}, {1, 45}},       {{33, 65}, {33, 65}},     {{1, 1, 6}, {4, 5}},     {{0, 3}, {1, 3}},
    {{4, 1, 3}, {4, 6, 3}},
};

TEST(Broadcast, MatchesTheSubscriptReference) {
    for (bool views : {false, true}) {
        for (const Shapes& s : shape_cases) {
            SCOPED_TRACE(std::to_string(s.a.size()) + "-d with " + std::to_string(s.b.size()) + "-d" +
                         (views ? ", strided" : ""));
            const matrix<double> ma = views ? strided(s.a, 1) : filled(s.a, 1);
            const matrix<double> mb = filled(s.b, 2);
            const auto r = call("minus", {from_matrix(ma), from_matrix(mb)});
            const auto& mr = r->payload<matrix<double>>();
            std::vector<long> sub(mr.ndims(), 0);
            for (long i = 0; i < mr.size(); ++i) {
                long rest = i;
                for (long d = 0; d < mr.ndims(); ++d) sub[d] = rest % mr.dim(d), rest /= mr.dim(d);
                ASSERT_EQ(mr[i], at(ma, sub) - at(mb, sub)) << "element " << i;
            }
        }
    }
}

// A pair the table has no kernel for fails loudly instead of leaving the result unwritten.
TEST(Dispatch, UncoveredPairIsAnInternalError) {
    using zelv::internal::arith_op;
    za_obj out;
    EXPECT_THROW(zelv::internal::typed_driver_of<arith_op::plus>(1, 2)(*scalar((signed char)1), *scalar((short)1), out),
                 std::logic_error);
    EXPECT_THROW(zelv::internal::typed_driver_of<arith_op::times>(15, 9), std::logic_error);
}

}  // namespace
}  // namespace arith_test
