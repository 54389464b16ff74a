// error, warning, and the block-diagram simulation's error_bk and warning_bk.
#include <mutex>
#include <regex>
#include <set>
#include <stdexcept>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/raised_error.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "fs_builtins.hpp"
#include "printf_engine.hpp"
#include "warning_state.hpp"

namespace zelv::fs {

namespace {

// Raises errors and issues warnings, with the warnings' on/off choices kept in one process-wide
// object. An error ends in a std::runtime_error unless its input asks for none or hand_back_error
// accepts it. A warning has its identifier and format read first, then the state decides whether
// the text reaches the warning channel. The two _bk builtins consult no state and write straight
// to the simulation channels.
constexpr ZELV_IO_IDENDIFIER simulation_warning_channel = static_cast<ZELV_IO_IDENDIFIER>(4);
constexpr ZELV_IO_IDENDIFIER simulation_error_channel = static_cast<ZELV_IO_IDENDIFIER>(5);

// Needs at least one input, so callers check the count first. Only std::invalid_argument is turned
// into the argument error; other exceptions pass through.
std::string text_of_first(const inputs_t& in) {
    try {
        return in[0]->as_string();
    } catch (const std::invalid_argument&) {
        arg_error("参数 1 必须为字符串或字符数组。");
    }
}

// An empty double (dense or sparse, real or complex) asks for no error at all.
bool is_empty_double_like(const za_obj& v) {
    switch (v.type()) {
        case ZA_DOUBLE: return v.payload<matrix<double>>().is_empty();
        case ZA_COMPLEX_DOUBLE: return v.payload<matrix<std::complex<double>>>().is_empty();
        case ZA_SPARSE_DOUBLE:
        case ZA_SPARSE_COMPLEX_DOUBLE: return internal::is_empty(v);
        default: return false;
    }
}

// A message identifier: two or more words joined by colons ("toolbox:sub:what").
bool is_identifier(const za_obj& v) {
    if (!is_text_arg(v)) return false;
    // Compiled once, on first use. "a:b" matches, while "Note: x" does not because of the space,
    // so such a text is treated as a format.
    static const std::regex pattern(R"(^[A-Za-z][\w-]*(:[\w-]+)+$)");
    const std::string s = v.as_string();
    return std::regex_match(s, pattern);
}

struct message_parts {
    std::string identifier;
    std::string text;
};

// (msg), (format, values...) or (identifier, format, values...). A lone text is taken as it is;
// with more inputs the format's escapes and conversions are applied.
message_parts read_message(const inputs_t& in) {
    message_parts parts;
    std::size_t fmt = 0;
    // An identifier counts only when something follows it; a lone "a:b" is the message itself.
    if (in.size() >= 2 && is_identifier(*in[0])) {
        parts.identifier = in[0]->as_string();
        fmt = 1;
    }
    if (!is_text_arg(*in[fmt])) throw std::invalid_argument(tr(fmt ? "参数 2 必须为字符串或字符数组。" : "参数 1 必须为字符串或字符数组。"));
    if (in.size() == 1) {
        parts.text = in[0]->as_string();
        return parts;
    }
    checkFormatArgs(in, fmt + 1);
    std::string ignored;
    // Values start right after the format: for ("a:b", "n=%d", 3) fmt is 1, so in[2] is the first
    // value and the text becomes "n=3".
    parts.text = formatValues(in[fmt]->as_string(), in, fmt + 1, ignored);
    return parts;
}

// The identifier field is left out when the identifier is empty, so a struct for the global switch
// holds the state alone.
std::shared_ptr<za_obj> state_struct(const std::string& identifier, bool on) {
    auto* s = new structure();
    if (!identifier.empty()) s->set_field("identifier", std::make_shared<const za_obj>(identifier.c_str(), ZA_CHAR), false);
    s->set_field("state", std::make_shared<const za_obj>(on ? "on" : "off", ZA_CHAR), false);
    return std::make_shared<za_obj>(ZA_STRUCT, s);
}

}  // namespace

warning_state& warning_state::instance() {
    static warning_state state;
    return state;
}

bool warning_state::enabled(const std::string& identifier) const {
    // The switch and the set are read under one lock, so a concurrent set() is not seen half done.
    std::lock_guard<std::mutex> lock(mutex_);
    if (!all_on_) return false;
    return identifier.empty() || disabled_.count(identifier) == 0;
}

bool warning_state::id_on(const std::string& identifier) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Empty and "all" both name the global switch, the same convention as in set().
    if (identifier.empty() || identifier == "all") return all_on_;
    return disabled_.count(identifier) == 0;
}

void warning_state::set(const std::string& identifier, bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (identifier.empty() || identifier == "all") {
        all_on_ = on;
        // Switching all on or off also resets the per-identifier choices.
        disabled_.clear();
    } else if (on) {
        disabled_.erase(identifier);
    } else {
        disabled_.insert(identifier);
    }
}

// The message is taken as it is: no identifier, no format, no further inputs.
void builtin_error(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    check_outputs(out, 1);
    // Tested before the text is read, so an empty number returns quietly without reaching
    // as_string.
    if (is_empty_double_like(*in[0])) return;
    const std::string text = text_of_first(in);
    if (text.empty()) return;
    // A true result means the call returns normally and nothing is thrown.
    if (hand_back_error(&out, text)) return;
    throw std::runtime_error(text);
}

void builtin_error_bk(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    check_outputs(out, 1);
    // The caller's text goes out on the channel first, because the exception below carries only a
    // fixed message.
    write_io_flush(simulation_error_channel, text_of_first(in));
    throw std::runtime_error(tr("仿真过程出现错误。"));
}

void builtin_warning_bk(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    check_outputs(out, 1);
    write_io_flush(simulation_warning_channel, text_of_first(in) + "\n");
}

void builtin_warning(inputs_t& in, outputs_t& out) {
    check_outputs(out, 1);
    warning_state& state = warning_state::instance();
    const bool want_state = !is_no_result(out[0]);
    if (in.empty()) {
        if (want_state) out[0] = state_struct("", state.id_on(""));
        return;
    }
    if (!is_text_arg(*in[0])) throw std::invalid_argument(tr_core("参数 1 必须为字符串。"));
    const std::string first = in[0]->as_string();
    // With three or more inputs these words are no longer a switch: ("on", "x", 1) falls through
    // and "on" is read as a format.
    if ((first == "on" || first == "off") && in.size() <= 2) {
        std::string identifier;
        if (in.size() == 2) {
            if (!is_text_arg(*in[1])) throw std::invalid_argument(tr_core("参数 2 必须为字符串。"));
            identifier = in[1]->as_string();
        }
        // Must come before set(): the caller gets the previous state, so switching off an enabled
        // identifier returns "on".
        if (want_state) out[0] = state_struct(identifier, state.id_on(identifier));
        state.set(identifier, first == "on");
        return;
    }
    // Read before the state is consulted, so malformed arguments raise an error even when warnings
    // are off.
    const message_parts parts = read_message(in);
    if (want_state) out[0] = state_struct("", state.id_on(""));
    if (!state.enabled(parts.identifier)) return;
    // The template's %s takes the whole text, NUL bytes included.
    std::string shown = tr_core("警告: %s\n");
    if (const std::size_t at = shown.find("%s"); at != std::string::npos) shown.replace(at, 2, parts.text);
    write_io_flush(ZELV_IO_WARNING, shown);
}

}  // namespace zelv::fs
