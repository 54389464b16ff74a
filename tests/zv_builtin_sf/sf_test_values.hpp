/*
 * Builds argument values for entry functions and turns the result of a call into one line of text,
 * so a test can compare class, shape, elements or error in a single string. The builders all end
 * in array, which wraps a new matrix in a shared constant object; outcome then runs the entry on
 * such inputs and formats its first output.
 */
#pragma once
// Values for the special-function tests and a call of an entry that gives its outcome as text.
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace sf_test {

using zelv::matrix;
using zelv::za_obj;
using value = std::shared_ptr<const za_obj>;
using inputs = std::vector<std::shared_ptr<const za_obj>>;
using outputs = std::vector<std::shared_ptr<za_obj>>;
using entry = void (*)(inputs&, outputs&);

// Values fill the matrix in linear index order and must not outnumber its elements; with fewer,
// the remaining elements keep what the matrix constructor gave them.
template <class T> value array(std::vector<long> dims, std::vector<T> values = {}) {
    auto* m = new matrix<T>(dims);
    for (std::size_t i = 0; i < values.size(); ++i) (*m)[static_cast<long>(i)] = values[i];
    return std::make_shared<const za_obj>(zelv::matrix_elem_traits<T>::code, m);
}

template <class T> value scalar(T v) { return array<T>({1, 1}, {v}); }

template <class T> value row(std::vector<T> values) {
    // The length is read before the vector is moved from.
    const long n = static_cast<long>(values.size());
    return array<T>({1, n}, std::move(values));
}

// "class dims: e1 e2 ..." with %.17g elements, or "error: text".
inline std::string outcome(entry fn, inputs in, std::size_t outs = 1) {
    outputs out;
    for (std::size_t k = 0; k < outs; ++k) out.push_back(std::make_shared<za_obj>());
    try {
        fn(in, out);
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
    // Read after the call, since the entry may replace the handle; outs must therefore be at least
    // 1.
    const za_obj& r = *out[0];
    std::string text = r.type() == zelv::ZA_SINGLE ? "single" : r.type() == zelv::ZA_DOUBLE ? "double" : "other";
    auto put = [&text](const auto& m) {
        for (std::size_t d = 0; d < m.dim_vec().size(); ++d) text += (d ? "x" : " ") + std::to_string(m.dim_vec()[d]);
        text += ":";
        char buf[40];
        for (long i = 0; i < m.size(); ++i) {
            // 17 significant digits tell any two doubles apart; the longest such text has 24
            // characters, so 40 bytes suffice.
            std::snprintf(buf, sizeof buf, " %.17g", static_cast<double>(m.data()[i]));
            text += buf;
        }
    };
    if (r.type() == zelv::ZA_SINGLE) put(r.payload<matrix<float>>());
    else if (r.type() == zelv::ZA_DOUBLE) put(r.payload<matrix<double>>());
    return text;
}

}  // namespace sf_test
