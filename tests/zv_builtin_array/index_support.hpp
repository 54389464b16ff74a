/*
 * Builds small array values, calls registered builtins on them by name and turns the results into
 * plain vectors that tests can compare with literals. A typical test makes a target with a builder
 * such as row or iota, hands it with subscripts to ref or assign, and then reads dims and elems.
 * ref returns what the builtin puts in its output slot, while assign passes no output slot, so its
 * effect is read from the target itself. Calls expected to fail go through error_of, which hands
 * back the exception text.
 */
#pragma once
// Values and calls for the indexing tests: builtins are reached by name through the registries.
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace zt {

using zelv::za_obj;
using value = std::shared_ptr<const za_obj>;
using inputs = std::vector<value>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

// rows x cols double array from column-major elements.
inline std::shared_ptr<za_obj> dbl(long rows, long cols, std::vector<double> v) {
    // Nothing here compares the length of v with rows * cols, so the caller has to supply matching
    // numbers.
    return std::make_shared<za_obj>(v.data(), rows, cols);
}
// v is copied, not moved, into dbl: the order in which arguments are evaluated is not fixed, so
// with a move v.size() could be read after v had been emptied.
inline std::shared_ptr<za_obj> row(std::vector<double> v) { return dbl(1, static_cast<long>(v.size()), v); }
inline std::shared_ptr<za_obj> col(std::vector<double> v) { return dbl(static_cast<long>(v.size()), 1, v); }
inline std::shared_ptr<za_obj> num(double x) { return std::make_shared<za_obj>(x); }
// Serves two purposes: as the right side of assign it asks for a deletion, and as a subscript it
// selects nothing.
inline std::shared_ptr<za_obj> empty() { return dbl(0, 0, {}); }
// The colon subscript is an ordinary char value holding ':', not a type of its own.
inline std::shared_ptr<za_obj> colon() { return std::make_shared<za_obj>(":", zelv::ZA_CHAR); }
inline std::shared_ptr<za_obj> undefined() { return std::make_shared<za_obj>(); }

// The array type follows from T; typed<long>, for instance, gives ZA_INT64.
template <class T> std::shared_ptr<za_obj> typed(long rows, long cols, std::vector<T> v) {
    return std::make_shared<za_obj>(v.data(), rows, cols);
}
inline std::shared_ptr<za_obj> mask(std::vector<bool> v) {
    std::vector<char> b(v.begin(), v.end());
    auto m = std::make_shared<za_obj>(static_cast<int>(zelv::ZA_LOGICAL), new zelv::matrix<bool>(1, static_cast<long>(v.size())));
    // std::vector<bool> packs its bits and offers no pointer to bool elements, so the values are
    // set one by one.
    for (std::size_t k = 0; k < v.size(); ++k) m->payload<zelv::matrix<bool>>()[static_cast<long>(k)] = v[k];
    return m;
}
// A double array of any dims, elements 1, 2, 3, ... in storage order.
inline std::shared_ptr<za_obj> iota(std::vector<long> dims) {
    auto m = new zelv::matrix<double>(dims);
    // The linear index runs down the columns first, so dims {2, 3} give the columns 1 2, 3 4 and 5
    // 6. With a zero dim the loop does not run.
    for (long k = 0; k < m->size(); ++k) (*m)[k] = static_cast<double>(k + 1);
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_DOUBLE), m);
}

// The shared registry is asked first, and the internal one only when that lookup reports failure.
// ref and assign call the result straight away, so the name has to be registered beforehand.
inline zelv::BuiltinFunction fn(const char* name) {
    zelv::BuiltinFunction f = nullptr;
    if (!zelv::lookup_shared_function(name, f)) f = zelv::lookup_internal_function(name);
    return f;
}

// A(subs...) with one output slot.
inline std::shared_ptr<za_obj> ref(value a, std::vector<value> subs, const char* name = "block") {
    inputs in{std::move(a)};
    for (auto& s : subs) in.push_back(s);
    // The slot starts with a default object and is read only after the call, so it does not matter
    // whether the builtin fills that object or replaces the pointer.
    outputs out{std::make_shared<za_obj>()};
    fn(name)(in, out);
    return out[0];
}

// A(subs...) = v in place on the object a points to.
inline void assign(const std::shared_ptr<za_obj>& a, std::vector<value> subs, value v, const char* name = "block") {
    inputs in{a};
    for (auto& s : subs) in.push_back(s);
    in.push_back(std::move(v));
    // A(2) = 5 sends the inputs A, 2, 5, exactly what reading A(2,5) sends. The empty output list
    // is what sets the two calls apart.
    outputs out;
    fn(name)(in, out);
}

// The payload has to be read as the exact type the tag names, hence one case for each type. A type
// without a case, ZA_INT64 among them, gives an empty vector and no error.
inline std::vector<long> dims(const za_obj& v) {
    switch (v.type()) {
    case zelv::ZA_CELL: return v.payload<zelv::cell_array>().dim_vec();
    case zelv::ZA_STRUCT: return v.payload<zelv::structure>().dim_vec();
    default: break;
    }
    std::vector<long> d;
    switch (v.type()) {
    case zelv::ZA_DOUBLE: return v.payload<zelv::matrix<double>>().dim_vec();
    case zelv::ZA_INT8: return v.payload<zelv::matrix<signed char>>().dim_vec();
    case zelv::ZA_INT32: return v.payload<zelv::matrix<int>>().dim_vec();
    case zelv::ZA_UINT8: return v.payload<zelv::matrix<unsigned char>>().dim_vec();
    case zelv::ZA_CHAR: return v.payload<zelv::matrix<char>>().dim_vec();
    case zelv::ZA_LOGICAL: return v.payload<zelv::matrix<bool>>().dim_vec();
    case zelv::ZA_COMPLEX_DOUBLE: return v.payload<zelv::matrix<std::complex<double>>>().dim_vec();
    case zelv::ZA_STRING: return v.payload<zelv::matrix<std::string>>().dim_vec();
    default: return d;
    }
}

template <class T> std::vector<double> elems_of(const za_obj& v) {
    // The loop below reads data() by a plain linear index, which needs the elements next to each
    // other, so contiguous() comes first.
    const zelv::matrix<T> m = v.payload<zelv::matrix<T>>().contiguous();
    std::vector<double> r;
    for (long k = 0; k < m.size(); ++k) {
        // Only the real part of a complex element is kept. The branch must be chosen at compile
        // time, because std::complex has no conversion to double and the cast would not compile.
        if constexpr (std::is_same_v<T, std::complex<double>>)
            r.push_back(m.data()[k].real());
        else
            r.push_back(static_cast<double>(m.data()[k]));
    }
    return r;
}

// Elements of a numeric, char or logical value as doubles, in storage order.
inline std::vector<double> elems(const za_obj& v) {
    switch (v.type()) {
    case zelv::ZA_DOUBLE: return elems_of<double>(v);
    case zelv::ZA_INT8: return elems_of<signed char>(v);
    case zelv::ZA_INT32: return elems_of<int>(v);
    case zelv::ZA_UINT8: return elems_of<unsigned char>(v);
    case zelv::ZA_CHAR: return elems_of<char>(v);
    case zelv::ZA_LOGICAL: return elems_of<bool>(v);
    case zelv::ZA_COMPLEX_DOUBLE: return elems_of<std::complex<double>>(v);
    // Strings, cells and other types without a case give an empty list, the same as an array with
    // no elements.
    default: return {};
    }
}

// The message of the exception a call throws, or "" when it does not throw.
template <class F> std::string error_of(F&& f) {
    // Only exceptions derived from std::exception are turned into text; others pass on to the test
    // runner.
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace zt
