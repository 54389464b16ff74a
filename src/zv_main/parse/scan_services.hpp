#pragma once
// What the scanners need from the kernel text domain, the command mailbox and the evaluator. The
// defaults reach the kernel's own translation and mailbox (tests replace them); the check of
// assigned names is installed by the evaluator, and until then assigned names are not checked.

#include <memory>
#include <string>

namespace zelv {
class pcdata;
class symbol;
class symref;
}  // namespace zelv

namespace zelv::scanp {

struct scanner_services {
    // Translation in the kernel text domain.
    std::string (*translate)(const char* msgid) = nullptr;
    // Checks a name that is assigned to, and declares it as a variable of the scope; throws
    // std::runtime_error for a name that clashes with a declared, imported or local function.
    void (*check_variable_name)(pcdata* scope, const std::shared_ptr<symref>& name,
                                bool as_variable) = nullptr;
    // Command mailbox: input-ready flag, continuation depth, the wait for the next committed line
    // (1: a line was committed, 0: quitting, 2: the front end reads no further lines) and the
    // text of that line.
    void (*set_state_in)(int) = nullptr;
    void (*set_state_app)(int) = nullptr;
    int (*wait_for_input_entry)(int prompt) = nullptr;
    std::string (*committed_line)() = nullptr;
};

scanner_services& services();

std::string translate(const char* msgid);

// printf-style formatting of one text argument into a "%s" format.
std::string format_string(const std::string& format, const std::string& arg);

// Waits for the next committed line after publishing the continuation depth. Returns false when
// no line comes: quitting, a front end without typed input, or no mailbox installed.
bool wait_for_committed_line(int depth, std::string& line);

}  // namespace zelv::scanp
