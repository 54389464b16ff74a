/*
 * Copies a dense array, element by element, into a new compact array of double or complex double.
 * The entry points pick the target class, widen_to turns the run-time type code into an element
 * type, and widen_matrix allocates and fills the result. An operand that already has the wanted
 * class is handed back without a copy.
 */
#include "arith/operand_widening.hpp"

#include <complex>
#include <stdexcept>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_rules.hpp"
#include "arith/elementwise_impl.hpp"

namespace zelv::internal {

namespace {

template <class To, class From> To widen_element(From x) {
    if constexpr (is_complex_elem<To>) return to_complex<To>(x);
    else return to_real<To>(x);
}

template <class To, class From> std::shared_ptr<const za_obj> widen_matrix(const matrix<From>& src, int to) {
    matrix<To>* out;
    {
        // The guard's scope ends with this one allocation. Both branches below write every
        // element, so the fresh contents are never read.
        const blocks_for_overwrite unwritten;
        out = new matrix<To>(src.dim_vec());
    }
    auto result = std::make_shared<const za_obj>(to, out);
    To* o = out->data();
    if (src.is_contiguous()) {
        const From* p = src.data();
        engine::run_items(src.size(), memory_bound_parallel_threshold, [&](long first, long last) {
            engine::each_index<true>(first, last, [&](long i) { o[i] = widen_element<To>(p[i]); });
        });
    } else {
        // A strided source has no single run of elements to index, so i counts compact positions
        // while the iterator walks the view in order.
        long i = 0;
        for (auto it = src.begin(), e = src.end(); it != e; ++it) o[i++] = widen_element<To>(*it);
    }
    return result;
}

template <class To> std::shared_ptr<const za_obj> widen_to(const za_obj& v, int to) {
    switch (v.type()) {
    case ZA_INT8: return widen_matrix<To>(v.payload<matrix<signed char>>(), to);
    case ZA_INT16: return widen_matrix<To>(v.payload<matrix<short>>(), to);
    case ZA_INT32: return widen_matrix<To>(v.payload<matrix<int>>(), to);
    case ZA_UINT8: return widen_matrix<To>(v.payload<matrix<unsigned char>>(), to);
    case ZA_UINT16: return widen_matrix<To>(v.payload<matrix<unsigned short>>(), to);
    case ZA_UINT32: return widen_matrix<To>(v.payload<matrix<unsigned int>>(), to);
    case ZA_SINGLE: return widen_matrix<To>(v.payload<matrix<float>>(), to);
    case ZA_CHAR: return widen_matrix<To>(v.payload<matrix<char>>(), to);
    case ZA_LOGICAL: return widen_matrix<To>(v.payload<matrix<bool>>(), to);
    default: break;
    }
    // Complex single is accepted for a complex target alone; with double as the target it reaches
    // the throw, as 64-bit integers do for either target.
    if constexpr (is_complex_elem<To>)
        if (v.type() == ZA_COMPLEX_SINGLE) return widen_matrix<To>(v.payload<matrix<std::complex<float>>>(), to);
    throw std::logic_error("widened: no exact widening of this type");
}

}  // namespace

std::shared_ptr<const za_obj> widened(const std::shared_ptr<const za_obj>& v, int to) {
    // Tested before the targets, so a class that is no widening target, such as int64, still
    // passes through when to is its own code.
    if (v->type() == to) return v;
    if (to == ZA_DOUBLE) return widen_to<double>(*v, to);
    if (to == ZA_COMPLEX_DOUBLE) return widen_to<std::complex<double>>(*v, to);
    throw std::logic_error("widened: not a widening target");
}

const za_obj& as_number(const za_obj& v, std::shared_ptr<const za_obj>& keep) {
    // keep is written just for char and logical; the returned reference then points into it, so
    // keep must outlive every use of the result.
    if (number_code(v.type()) == v.type()) return v;
    keep = widen_to<double>(v, ZA_DOUBLE);
    return *keep;
}

}  // namespace zelv::internal
