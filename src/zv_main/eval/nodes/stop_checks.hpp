#pragma once
// The stop checks made inline by loops and call sites: three loads while no request is raised,
// the full check (check_stop_requests) once one is.

#include "eval/nodes/evaluator.hpp"

#include <zelvara/zv_main/command_mailbox.hpp>

namespace zelv {

// The process's mailbox, found once.
inline CommandMailbox& stop_requests_box = CommandMailbox::instance();

[[gnu::always_inline]] inline void check_raised_stops(yy::scanner& s) {
    CommandMailbox& box = stop_requests_box;
    if (box.get_state_quit() || box.get_sigint() || box.get_system_stop()) check_stop_requests(s);
}

}  // namespace zelv
