#pragma once
// Operator calls under a chosen loop mode, and bit-exact comparison of their results.
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <zelvara/zv_builtin_math/elementwise_arith.hpp>

#include "arith_support.hpp"

namespace arith_test {

template <class T> bool same_bits(const za_obj& x, const za_obj& y) {
    const auto& a = x.payload<zelv::matrix<T>>();
    const auto& b = y.payload<zelv::matrix<T>>();
    return a.dim_vec() == b.dim_vec() && std::memcmp(a.data(), b.data(), sizeof(T) * a.size()) == 0;
}

// Uniform values in [lo, hi) from a fixed seed, converted to T.
template <class T> value random_values(std::vector<long> dims, unsigned seed, double lo, double hi) {
    zelv::matrix<T> m(dims);
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> dist(lo, hi);
    for (long i = 0; i < m.size(); ++i) m[i] = static_cast<T>(dist(gen));
    return from_matrix(std::move(m));
}

inline std::shared_ptr<za_obj> call_in(zelv::internal::elementwise_execution mode, const char* op, value a, value b) {
    zelv::internal::elementwise_execution_scope scope(mode);
    return call(op, {a, b});
}

}  // namespace arith_test
