#pragma once
// The typed steps of row sorting, made once per element type in the
// sortrows_types_*.cpp files: the row order of a matrix, the refinement of a
// range of a table's row permutation by one variable, and the whole matrix
// kernel (sorted rows into out[0], 1-based source rows into out[1]).
#include <complex>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

#include "row_sorter.hpp"

namespace zelv {
class za_obj;
}

namespace zelv::internal {

// The kernel's checks, before any work: more than two dims, an unknown method.
void check_row_kernel(const matrix_base& m, int comparison_method);
// The 1-based source rows as an n x 1 double column into out[1], when asked for.
void put_row_index(const std::vector<long>& order, std::vector<std::shared_ptr<za_obj>>& out);

template <class T>
std::vector<long> sortrows_order(const matrix<T>& m, const std::vector<long>& keys, int comparison_method,
                                 int missing_placement);

template <class T>
void sortrows_gather(const matrix<T>& src, const std::vector<long>& order, matrix<T>& dst);

template <class T>
void sortrows_matrix(const std::shared_ptr<const za_obj>& a, const std::vector<long>& keys, int comparison_method,
                     int missing_placement, std::vector<std::shared_ptr<za_obj>>& out);

// Orders perm[run.first, run.last) by every column of m in one direction, ties
// by row number, and queues the runs still tied for variable run.key_pos + 1
// when there is one (of variables).
template <class T>
void sortrows_refine(const matrix<T>& m, int direction, int comparison_method, int missing_placement,
                     std::vector<long>& perm, sorting::key_run run, std::deque<sorting::key_run>& queue,
                     long variables);

#define ZV_SORTROWS_TYPES(X)                                                                                      \
    X(signed char) X(short) X(int) X(long) X(unsigned char) X(unsigned short) X(unsigned int) X(unsigned long) \
    X(double) X(float) X(std::complex<double>) X(std::complex<float>) X(char) X(bool) X(std::string)

#define ZV_SORTROWS_EXTERN(T)                                                                                   \
    extern template std::vector<long> sortrows_order<T>(const matrix<T>&, const std::vector<long>&, int, int); \
    extern template void sortrows_gather<T>(const matrix<T>&, const std::vector<long>&, matrix<T>&);         \
    extern template void sortrows_matrix<T>(const std::shared_ptr<const za_obj>&, const std::vector<long>&, int, \
                                            int, std::vector<std::shared_ptr<za_obj>>&);                      \
    extern template void sortrows_refine<T>(const matrix<T>&, int, int, int, std::vector<long>&, sorting::key_run, \
                                            std::deque<sorting::key_run>&, long);
ZV_SORTROWS_TYPES(ZV_SORTROWS_EXTERN)
#undef ZV_SORTROWS_EXTERN

}  // namespace zelv::internal
