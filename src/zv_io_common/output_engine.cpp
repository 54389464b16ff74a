#include <zelvara/zv_io_common/output_engine.hpp>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string_view>
#include <sstream>

#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <zelvara/zv_io_common/frontend_registry.hpp>

namespace zelv {

using namespace io_frontend;

namespace {

bool is_terminal(const std::ostream& out) {
    if (&out == &std::cout) return isatty(STDOUT_FILENO) == 1;
    if (&out == &std::cerr) return isatty(STDERR_FILENO) == 1;
    return false;
}

std::atomic<bool> output_lost{false};

// A write to standard output that failed (a closed pipe, a full disk, a closed descriptor) ends
// the run: the kernel is asked to stop, and the text that follows is dropped, not retried.
void check_written(std::ostream& out) {
    if (out.good() || output_lost.exchange(true)) return;
    const int why = errno;
    // A reader that went away needs no message; any other failure is said on standard error.
    if (why != EPIPE) {
        const std::string text = std::string("zelvara: ") + io_gettext("无法写入标准输出：") +
                                 (why ? std::strerror(why) : "I/O error") + "\n";
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
    }
    F2KQuery("output_failed", nullptr);
}

// Takes the stream's whole text and empties it under the kernel writers' lock, so that nothing
// written meanwhile is lost.
std::string take_stream(std::stringstream& stream) {
    std::lock_guard<std::mutex> lock(zelv::io::stream_mutex());
    std::string text = stream.str();
    if (!text.empty()) {
        stream.str(std::string());
        stream.clear();
    }
    return text;
}

void drain_stream(std::stringstream& stream) {
    std::string text = take_stream(stream);
    strip_anchors(text);
    if (text.empty() || output_lost) return;
    std::cout << text;
    check_written(std::cout);
}

}  // namespace

const std::string& OutputEngineBase::banner_text() {
    static const std::string empty;
    return empty;
}

namespace {

// The link texts carry &, <, >, " and ' as character references; a terminal shows the characters.
std::string unescape_link_text(const std::string& text) {
    static const std::pair<const char*, char> refs[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& [ref, c] : refs) {
                if (text.compare(i, std::char_traits<char>::length(ref), ref) == 0) {
                    out += c;
                    i += std::char_traits<char>::length(ref);
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

}  // namespace

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool is_line_end(char c) { return c == '\n' || c == '\r'; }

// Past the text `word` at i, else npos.
std::size_t after_word(const std::string& t, std::size_t i, std::string_view word) {
    return i != std::string::npos && t.compare(i, word.size(), word) == 0 ? i + word.size() : std::string::npos;
}

std::size_t after_spaces(const std::string& t, std::size_t i) {
    while (i < t.size() && is_space(t[i])) ++i;
    return i;
}

// From just past an anchor's href text: the optional line number, blanks, '>', and the link text
// up to the first "</a>" on its line. The link text's bounds, false when no anchor ends here.
bool anchor_tail(const std::string& t, std::size_t i, std::size_t& text_begin, std::size_t& text_end) {
    const auto close_from = [&](std::size_t k) {
        k = after_word(t, after_spaces(t, k), ">");
        if (k == std::string::npos) return false;
        for (std::size_t e = k; e < t.size() && !is_line_end(t[e]); ++e) {
            if (t.compare(e, 4, "</a>") == 0) {
                text_begin = k;
                text_end = e;
                return true;
            }
        }
        return false;
    };
    std::size_t k = after_spaces(t, i);
    if (k > i && (k = after_word(t, k, "data-lineno=\"")) != std::string::npos) {
        const std::size_t digits = k;
        while (k < t.size() && t[k] >= '0' && t[k] <= '9') ++k;
        if (k > digits && (k = after_word(t, k, "\"")) != std::string::npos && close_from(k)) return true;
    }
    return close_from(i);
}

}  // namespace

// Anchors <a href="..." data-lineno="N">text</a> (the line number optional, the href and the text
// each on one line, the href the shortest that lets the rest follow). Scanned in loops rather
// than by a regular expression, whose matching recurses once per character of a long line.
void strip_anchors(std::string& text) {
    if (text.find("<a") == std::string::npos) return;
    std::string out;
    std::size_t last = 0;
    for (std::size_t i = text.find("<a"); i != std::string::npos; i = text.find("<a", i)) {
        std::size_t h = i + 2;
        const std::size_t spaces = h;
        h = after_spaces(text, h);
        h = h > spaces ? after_word(text, h, "href=\"") : std::string::npos;
        bool found = false;
        std::size_t text_begin = 0, text_end = 0;
        if (h != std::string::npos) {
            for (std::size_t q = h + 1; q < text.size() && !is_line_end(text[q - 1]); ++q) {
                if (text[q] == '"' && anchor_tail(text, q + 1, text_begin, text_end)) {
                    found = true;
                    break;
                }
            }
        }
        if (!found) {
            i += 2;
            continue;
        }
        out.append(text, last, i - last);
        out += unescape_link_text(text.substr(text_begin, text_end - text_begin));
        last = i = text_end + 4;
    }
    out.append(text, last, std::string::npos);
    text = std::move(out);
}

const char* channel_prefix(int channel, bool colour) {
    if (!colour) return "";
    return channel == 1 ? "\x1b[93m" : channel == 2 ? "\x1b[91m" : "";
}

const char* channel_suffix(int channel, bool colour) {
    if (!colour) return "";
    return channel == 1 || channel == 2 ? "\x1b[0m" : "";
}

void drain_kernel_cout() { drain_stream(zelv::io::cout); }
void drain_kernel_cerr() { drain_stream(zelv::io::cerr); }

void OutputEngineBase::print_channel(std::ostream& out, int channel) {
    bool empty = true;
    if (!F2KQueryInplace("io_is_empty", &channel, &empty) || empty) return;
    std::string text;
    F2KQueryInplace("read_io_clear", &channel, &text);
    print_text(out, channel, text);
}

void OutputEngineBase::print_text(std::ostream& out, int channel, std::string& text) {
    // Text taken from the kernel is printed even while an interrupt is pending: it is already
    // out of the kernel's channel, and dropping it would lose output the user asked for.
    if (text.empty()) return;
    strip_anchors(text);
    if (channel < 0 || channel > 2) return;

    if (output_lost) return;
    while (printing.exchange(true)) sleep_ms(20);
    const bool colour = is_terminal(out);
    out << channel_prefix(channel, colour) << text << channel_suffix(channel, colour);
    out.flush();
    printing = false;
    if (&out == &std::cout) check_written(out);
}

void OutputEngineBase::drain_all() {
    // Until the text taken here is printed, a crash waits for it.
    const zelv::io::printing_scope printing_taken_text;
    drain_kernel_cout();
    drain_kernel_cerr();
    // Output, warnings and errors in the order the kernel wrote them.
    std::vector<zelv::io::pending_text> pending;
    if (F2KQueryInplace("read_displayed_io_clear", nullptr, &pending)) {
        for (zelv::io::pending_text& item : pending) print_text(std::cout, item.channel, item.text);
        return;
    }
    for (int channel = 0; channel <= 2; ++channel) print_channel(std::cout, channel);
}

void BatchOutputEngine::run() {
    bind_io_text_domain("zelv_io");
    while (!get_state_quit()) {
        // Read before the flags: a change after this point ends the wait below at once.
        const unsigned seen = state_change_count();
        drain_all();
        if (get_state_quit()) break;
        if (!get_state_out()) wait_state_change(seen, 50);
        if (get_state_out()) {
            set_state_out(0);
            if (get_state_quit()) break;
        }
    }
    // What the kernel wrote last, after the quit flag was set.
    drain_all();
    std::cout.flush();
}

void OutputEngineBase::clear_screen() {
    print_channel(std::cout, 0);
    print_channel(std::cerr, 1);
    print_channel(std::cerr, 2);
    // Clear by escape sequence rather than by starting a program.
    if (isatty(STDOUT_FILENO) == 1) {
        std::cout << "\x1b[H\x1b[2J\x1b[3J";
        std::cout.flush();
    }
}

}  // namespace zelv
