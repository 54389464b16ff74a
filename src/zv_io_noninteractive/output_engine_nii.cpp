// The batch front-end: no input engine, no banner; the output engine drains the kernel's text and
// acknowledges each command until the run ends.
#include <zelvara/zv_io_common/frontend_registry.hpp>
#include <zelvara/zv_io_common/output_engine.hpp>

namespace zelv {

using namespace io_frontend;

OutputEngineBase& output_engine() {
    static BatchOutputEngine engine;
    return engine;
}

namespace io_frontend {
namespace {
bool answer_is_nii(void*, void*& out) {
    static bool yes = true;
    out = &yes;
    return true;
}
const frontend_key is_nii_key("is_nii", answer_is_nii);
}  // namespace
}  // namespace io_frontend

}  // namespace zelv

// Exports bound by the kernel under their C++ names.
void start_input_engine() {}
void start_output_engine() { zelv::output_engine().run(); }
