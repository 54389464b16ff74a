#pragma once
// Small helpers of the gridded-surface builtins: numeric arguments as doubles and their shapes.
#include <memory>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "plot2d/plot_series.hpp"

namespace zelv::graph {

// A double value as it is, any other numeric class converted.
inline value_ptr doubleValueOf(const value_ptr& v) {
    return v->type() == ZA_DOUBLE ? v : value_ptr(internal::matrix_numeric_cast<ZA_DOUBLE>(v));
}

// Two dimensions, one row or one column, at least one element.
inline bool isNonEmptyVector(const za_obj& v) {
    return ndimsOf(v) == 2 && numelOf(v) > 0 && (rowsOf(v) == 1 || colsOf(v) == 1);
}

// 1, 2, ..., n as a row or a column.
inline value_ptr countingValue(long n, bool row) {
    auto* m = row ? new matrix<double>(1, n) : new matrix<double>(n, 1);
    for (long k = 0; k < n; ++k) m->data()[k] = static_cast<double>(k + 1);
    return std::make_shared<const za_obj>(ZA_DOUBLE, m);
}

}  // namespace zelv::graph
