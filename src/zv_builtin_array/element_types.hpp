#pragma once
// with_dense_type with string arrays as one more element type; any other code raises the
// unsupported-type message.
#include <string>

#include <zelvara/zv_core/za_type.hpp>

#include "index/dense_types.hpp"
#include "message.hpp"

namespace zelv::internal {

template <class F>
void with_dense_element(int code, F&& f) {
    if (code == ZA_STRING) return f(type_tag<std::string>{});
    if (!with_dense_type(code, f)) msg::arg_error("不支持这种类型的输入。");
}

}  // namespace zelv::internal
