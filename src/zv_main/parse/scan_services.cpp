/*
 * Connects the scanners to the kernel through one table of replaceable function pointers. The
 * first call of services() fills it with the kernel defaults, and later calls return the same
 * table, so a replaced entry takes effect from the next use. The variable-name check starts out
 * null.
 */
#include "parse/scan_services.hpp"

#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

namespace zelv::scanp {

namespace {

scanner_services kernel_services()
{
    scanner_services s;
    // The table holds plain function pointers, so these lambdas must stay without captures.
    s.translate = [](const char* msgid) { return std::string(kernel_gettext(msgid)); };
    s.set_state_in = [](int v) { CommandMailbox::instance().set_state_in(v != 0); };
    s.set_state_app = [](int v) { CommandMailbox::instance().set_state_app(v); };
    s.wait_for_input_entry = [](int) { return wait_for_input_entry(); };
    s.committed_line = [] { return CommandMailbox::instance().committed_line(); };
    return s;
}

}  // namespace

scanner_services& services()
{
    static scanner_services s = kernel_services();
    return s;
}

std::string translate(const char* msgid)
{
    auto& s = services();
    return s.translate ? s.translate(msgid) : std::string(msgid);
}

std::string format_string(const std::string& format, const std::string& arg)
{
    std::string out;
    out.reserve(format.size() + arg.size());
    // One pass over the format, so inserted text is not expanded again: "%%a %s" with "x%s" gives
    // "%a x%s". Any other '%', including one at the end, is copied as it is.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == 's') {
                out += arg;
                ++i;
                continue;
            }
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

bool wait_for_committed_line(int depth, std::string& line)
{
    auto& s = services();
    if (!s.wait_for_input_entry || !s.committed_line)
        return false;
    // The flag and depth must be set before the wait below, which comes back only with its
    // outcome.
    if (s.set_state_in)
        s.set_state_in(0);
    if (s.set_state_app)
        s.set_state_app(depth);
    // Only 1 means a committed line: 0 is quitting and 2 a front end that reads no lines, which
    // must end the input instead of re-reading the last line for ever.
    if (s.wait_for_input_entry(0) != 1)
        return false;
    // Written only on success; on a false return the caller's line is unchanged.
    line = s.committed_line();
    return true;
}

}  // namespace zelv::scanp
