/*
 * Builds the input values for the shape tests and calls builtins that return several outputs. The
 * builders wrap a fresh payload in a shared pointer to const, so a test can pass one value to many
 * calls. Array contents are given in column-major order.
 */
#pragma once
// Values and calls for the shape builtin tests, over the predicate tests' helpers.
#include <numeric>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "../predicates/predicate_support.hpp"

namespace shape_test {

using namespace predicate_test;

inline value row(std::vector<double> v) { return nd<double>({1, static_cast<long>(v.size())}, v); }
// 1..n in an array of the given dims.
inline value iota(std::vector<long> dims) {
    // A zero extent makes the product 0, which yields an empty array of those dims.
    long n = 1;
    for (long d : dims) n *= d;
    std::vector<double> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 1.0);
    return nd<double>(dims, v);
}
inline value zeros(std::vector<long> dims) { return std::make_shared<const za_obj>(za_obj(zelv::ZA_DOUBLE, new zelv::matrix<double>(dims))); }
inline value empty() { return zeros({0, 0}); }
inline value cell_of(std::vector<value> elems, long rows, long cols) {
    auto* c = new zelv::cell_array(rows, cols);
    // Assigns into the element objects the cell array already holds, so elems may be shorter than
    // rows * cols but not longer.
    for (std::size_t i = 0; i < elems.size(); ++i) *c->data()[static_cast<long>(i)] = *elems[i];
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_CELL, c));
}
inline value handle() { return std::make_shared<const za_obj>(za_obj(zelv::function_handle(zelv::FH_BUILTIN, "sin"))); }
// rows x cols sparse double from (row, col, value) entries, 0-based.
inline value sparse(long rows, long cols, std::vector<zelv::triplet<double>> entries) {
    // In the braces used by the tests the value comes first, then column, then row: {2.0, 0, 1}
    // puts 2 at row 1, column 0.
    return std::make_shared<const za_obj>(za_obj(zelv::ZA_SPARSE_DOUBLE, new zelv::sparse_matrix<double>(entries, rows, cols)));
}

inline std::vector<std::shared_ptr<za_obj>> call_n(const char* name, std::vector<value> in, std::size_t outputs) {
    std::vector<std::shared_ptr<za_obj>> out;
    // The builtin learns how many outputs are wanted from the size of out, so the placeholders
    // must exist before the call.
    for (std::size_t i = 0; i < outputs; ++i) out.push_back(std::make_shared<za_obj>());
    zelv::lookup_builtin_function(name)(in, out);
    return out;
}

}  // namespace shape_test
