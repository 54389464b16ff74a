#include "sf_interrupt.hpp"

#include <zelvara/zv_main/control_request.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

namespace zelv::sf {

bool interrupt_requested() {
    // A process without the kernel (a test program) has no such key; asking would report it.
    if (!zelv::has_export_function("get_sigint")) return false;
    const void* answer = F2KQuery("get_sigint", nullptr);
    return answer && *static_cast<const unsigned char*>(answer) != 0;
}

void leave_for_interrupt() {
    // The request stays raised: the stop checks further up see it as well.
    throw control_request{control_request::interrupt};
}

}  // namespace zelv::sf
