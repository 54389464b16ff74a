// Argument readers shared by the axes builtins.
#include <algorithm>

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "builtins/axes_builtins.hpp"
#include "objects/graph_message.hpp"
#include "objects/handle_registry.hpp"
#include "objects/handle_value.hpp"
#include "objects/property_map.hpp"
#include "plotting/handle_args.hpp"
#include "queue/callback_queue.hpp"

namespace zelv::graph {

// Classifies argument types and axes values for the axes builtins and keeps handle lists free of
// repeats. The numeric test is a range over the type codes and depends on their order.
bool isNumericClass(int type) { return type >= ZA_INT8 && type <= ZA_COMPLEX_SINGLE; }

bool isComplexClass(int type) { return type == ZA_COMPLEX_DOUBLE || type == ZA_COMPLEX_SINGLE; }

// The linear search keeps the order in which handles first arrived.
void addDistinct(std::vector<std::int32_t>& list, std::int32_t handle) {
    if (std::find(list.begin(), list.end(), handle) == list.end()) list.push_back(handle);
}

void postDistinct(const std::vector<std::int32_t>& parents) {
    std::vector<std::int32_t> seen;
    // The parents 3, 5, 3 cause two posts, 3 and then 5.
    for (std::int32_t p : parents) {
        if (std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
        seen.push_back(p);
        CallBack::instance().post(p, -1, -1);
    }
}

bool isLiveAxesValue(const value_ptr& value) {
    // The lookup comes first so that a handle to a deleted object raises an error and is not taken
    // for an ordinary non-axes argument.
    if (value && hasHandleShape(*value) && !HandleRegistry::instance().find(handleOfValue(*value)))
        msg::arg_error("图形句柄不存在。");
    return isAxesValue(value);
}

bool isCartesianType(const std::string& typeName) {
    return equalsIgnoringCase(typeName, "Axes") || equalsIgnoringCase(typeName, "UIAxes");
}

}  // namespace zelv::graph
