#pragma once
// Values, calls through the registries and error capture for the language-construct tests.
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace misc_test {

using value = std::shared_ptr<const zelv::za_obj>;
using inputs = std::vector<std::shared_ptr<const zelv::za_obj>>;
using outputs = std::vector<std::shared_ptr<zelv::za_obj>>;

inline value num(double v) { return std::make_shared<zelv::za_obj>(v); }
inline value i32(int v) { return std::make_shared<zelv::za_obj>(v); }
inline value text(const char* t) { return std::make_shared<zelv::za_obj>(t, zelv::ZA_CHAR); }
inline value str(const char* t) { return std::make_shared<zelv::za_obj>(t, zelv::ZA_STRING); }

// rows x cols array of element type T from column-major values.
template <class T>
value mat(long rows, long cols, std::initializer_list<T> values)
{
    return zelv::za_obj::make_matrix<T>(rows, cols, values);
}

// Dense array of any dims, filled with 1, 2, 3, ... in storage order.
inline value counting(const std::vector<long>& dims)
{
    auto* m = new zelv::matrix<double>(dims);
    for (long k = 0; k < m->size(); ++k)
        (*m)[k] = static_cast<double>(k + 1);
    return std::make_shared<zelv::za_obj>(static_cast<int>(zelv::ZA_DOUBLE), m);
}

inline value cell(const std::vector<value>& elements)
{
    return std::make_shared<zelv::za_obj>(static_cast<int>(zelv::ZA_CELL), new zelv::cell_array(elements));
}

inline zelv::BuiltinFunction internal_fn(const char* name) { return zelv::lookup_internal_function(name); }
inline zelv::BuiltinFunction shared_fn(const char* name) { return zelv::lookup_builtin_function(name); }

// Calls fn with the inputs and nout fresh output values; returns the outputs.
inline outputs call(zelv::BuiltinFunction fn, inputs in, std::size_t nout = 1)
{
    outputs out;
    for (std::size_t k = 0; k < nout; ++k)
        out.push_back(std::make_shared<zelv::za_obj>());
    fn(in, out);
    return out;
}

// The text of the exception that f raises, or "" when it raises none.
inline std::string error_of(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

template <class T>
std::vector<T> elements(const zelv::za_obj& v)
{
    const auto& m = v.payload<zelv::matrix<T>>();
    std::vector<T> out;
    for (long k = 0; k < m.size(); ++k)
        out.push_back(m(k));
    return out;
}

}  // namespace misc_test
