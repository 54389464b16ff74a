// Display text of function handles.
#include <zelvara/zv_core/function_handle.hpp>

namespace zelv {

std::string function_handle::to_string() const {
    static const std::string marker = "defined by ";
    const auto p = text_.find(marker);
    if (p != std::string::npos) return text_.substr(p + marker.size());
    return "@" + text_;
}

}  // namespace zelv
