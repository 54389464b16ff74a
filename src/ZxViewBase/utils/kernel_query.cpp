#include "zelvara/ZxViewBase/kernel_query.hpp"

#include <zelvara/zv_worker/query_registry.hpp>

namespace zelv::gui {

void* queryKernel(const QString& key, void* argument) {
    const std::string name = key.toStdString();
    // An unregistered key would be reported on the error channel; the GUI asks quietly.
    if (!zelv::has_export_function(name)) return nullptr;
    return F2KQuery(name, argument);
}

bool queryKernelInplace(const char* key, void* argument, void* out) {
    if (!zelv::has_export_function(key)) return false;
    return F2KQueryInplace(key, argument, out);
}

}  // namespace zelv::gui
