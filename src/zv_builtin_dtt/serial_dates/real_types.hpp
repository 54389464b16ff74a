#pragma once
// The element type of a real numeric type code, for choosing a template instance at run time.
#include <zelvara/zv_core/element_dispatch.hpp>

namespace zelv::internal {

// Calls f with a null pointer of the element type of a real numeric code (1..10; others: single).
template <class F> void with_real_type(int code, F&& f) {
    visit_dense<zelv::is_real_numeric>(
        code, [&]<class T>() { f(static_cast<T*>(nullptr)); }, [&] { f(static_cast<float*>(nullptr)); });
}

}  // namespace zelv::internal
