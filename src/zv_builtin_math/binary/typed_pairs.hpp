#pragma once
// Runs the elementwise engine for the operands' element types: f.template operator()<A, B>()
// with A and B among double, single, complex double and complex single (codes 9-12).
#include <complex>

#include <zelvara/zv_core/za_type.hpp>

namespace zelv::internal::binary {

template <class F> void with_floating_type(int code, F&& f) {
    switch (code) {
    case ZA_DOUBLE: f.template operator()<double>(); break;
    case ZA_SINGLE: f.template operator()<float>(); break;
    case ZA_COMPLEX_DOUBLE: f.template operator()<std::complex<double>>(); break;
    default: f.template operator()<std::complex<float>>(); break;
    }
}

template <class F> void with_floating_pair(int a, int b, F&& f) {
    with_floating_type(a, [&]<class A>() { with_floating_type(b, [&]<class B>() { f.template operator()<A, B>(); }); });
}

}  // namespace zelv::internal::binary
