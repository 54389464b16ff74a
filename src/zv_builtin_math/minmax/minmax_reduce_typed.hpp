#pragma once
// The typed reductions of max and min behind minmax_reduce. Each is made in the unit of its group
// of element types (minmax_reduce_<kind>_<group>.cpp); the driver in minmax_reduce.cpp joins them.
#include <memory>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "minmax_comparator.hpp"

namespace zelv {

// The reduction of in along the 0-based dim (-1: all elements) into out, sized by the caller, and
// the positions into index when it is not null.
template <CLASSNAME K, class T>
void dense_minmax_reduce(const matrix<T>& in, long dim, bool linear, matrix<T>& out, matrix<double>* index);

// The same of a sparse array; out receives the new value.
template <CLASSNAME K, class T>
void sparse_minmax_reduce(const sparse_matrix<T>& in, long dim, bool linear, std::shared_ptr<za_obj>& out,
                          matrix<double>* index);

}  // namespace zelv

// Explicit instantiations for one kind and element type, in the group units.
#define ZV_MINMAX_REDUCE_DENSE(K, T)                                                                          \
    template void zelv::dense_minmax_reduce<zelv::K, T>(const zelv::matrix<T>&, long, bool, zelv::matrix<T>&, \
                                                        zelv::matrix<double>*);
#define ZV_MINMAX_REDUCE_SPARSE(K, T)                                                                  \
    template void zelv::sparse_minmax_reduce<zelv::K, T>(const zelv::sparse_matrix<T>&, long, bool, \
                                                         std::shared_ptr<zelv::za_obj>&, zelv::matrix<double>*);
