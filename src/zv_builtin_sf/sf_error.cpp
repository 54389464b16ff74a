#include "sf_error.hpp"

#include <cstring>
#include <stdexcept>

#include <gsl/gsl_errno.h>

namespace zelv::sf {

namespace {

thread_local SfErrorState thread_record;

}  // namespace

SfErrorState& get_sf_error_state() {
    // GSL's own handler ends the process: ours is in place before any GSL call can report.
    static const bool installed = (gsl_set_error_handler(&sf_gsl_error_handler), true);
    (void)installed;
    return thread_record;
}

void sf_gsl_error_handler(const char* reason, const char*, int, int) {
    SfErrorState& state = thread_record;
    const std::size_t room = sizeof state.message - 1;
    const std::size_t n = reason ? strnlen(reason, room) : 0;
    if (n) std::memcpy(state.message, reason, n);
    state.message[n] = '\0';
    state.raised = true;
}

void throw_sf_error(SfErrorState& state) {
    state.raised = false;
    throw std::runtime_error(state.message);
}

void throw_silent_nan(const char* call_text) { throw std::runtime_error(call_text); }

}  // namespace zelv::sf
