#pragma once
// Calls a function with the element type of a dense type code: the numeric classes, char,
// logical and string arrays; any other code raises the unsupported-type message.
#include <complex>
#include <string>

#include <zelvara/zv_core/za_type.hpp>

#include "message.hpp"

namespace zelv::internal {

template <class T>
struct type_tag {
    using type = T;
};

template <class F>
decltype(auto) with_dense_element(int code, F&& f) {
    switch (code) {
        case ZA_INT8: return f(type_tag<signed char>{});
        case ZA_INT16: return f(type_tag<short>{});
        case ZA_INT32: return f(type_tag<int>{});
        case ZA_INT64: return f(type_tag<long>{});
        case ZA_UINT8: return f(type_tag<unsigned char>{});
        case ZA_UINT16: return f(type_tag<unsigned short>{});
        case ZA_UINT32: return f(type_tag<unsigned int>{});
        case ZA_UINT64: return f(type_tag<unsigned long>{});
        case ZA_DOUBLE: return f(type_tag<double>{});
        case ZA_SINGLE: return f(type_tag<float>{});
        case ZA_COMPLEX_DOUBLE: return f(type_tag<std::complex<double>>{});
        case ZA_COMPLEX_SINGLE: return f(type_tag<std::complex<float>>{});
        case ZA_CHAR: return f(type_tag<char>{});
        case ZA_LOGICAL: return f(type_tag<bool>{});
        case ZA_STRING: return f(type_tag<std::string>{});
        default: msg::arg_error("不支持这种类型的输入。");
    }
}

}  // namespace zelv::internal
