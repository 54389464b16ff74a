// A plug-in for the plug-in builtins' tests: one function answering 42 plus its inputs'
// count, and a finishing entry that returns FINI_RESULT.
#include <cstdint>

#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_core/za_obj.hpp>

using zelv::za_obj;

namespace {

void answer(int nlhs, za_obj* plhs[], int nrhs, const za_obj*[]) {
    if (nlhs > 0) plhs[0] = new za_obj(42.0 + nrhs);
}

zelv::internal::plugin_function_entry table[] = {{FUNCTION_NAME, &answer, "help"}, {nullptr, nullptr, nullptr}};

}  // namespace

extern "C" {
zelv::internal::plugin_function_entry* zxPluginFunctions() { return table; }
std::int32_t zxPluginInit(std::int32_t, za_obj**) { return 0; }
std::int32_t zxPluginFini() { return FINI_RESULT; }
int objectID = 0;
}
