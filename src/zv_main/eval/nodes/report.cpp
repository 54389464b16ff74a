// Error and warning reports with the chain of source locations, and the capture of error texts
// while a try body runs.

#include "eval/nodes/evaluator.hpp"

#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <deque>
#include <fstream>
#include <string>

namespace zelv {

struct message_capture {
    int try_depth = 0;
    std::deque<std::string> caught;
};

message_capture& get_message_capture() {
    static message_capture capture;
    return capture;
}

void enter_try_block() { ++get_message_capture().try_depth; }
void leave_try_block() { --get_message_capture().try_depth; }
int try_block_depth() { return get_message_capture().try_depth; }
std::size_t caught_message_count() { return get_message_capture().caught.size(); }

void trim_caught_messages(std::size_t depth) {
    auto& caught = get_message_capture().caught;
    while (caught.size() > depth) caught.pop_back();
}

void push_caught_message(const std::string& text) { get_message_capture().caught.push_back(text); }

std::string pop_caught_message() {
    auto& caught = get_message_capture().caught;
    if (caught.empty()) return {};
    std::string text = std::move(caught.back());
    caught.pop_back();
    return text;
}

namespace {

const std::string& source_name(const ast& node) { return node.filename(); }

// Typed input, eval texts and command-line texts (whose source name is the text itself, line end
// included) have no file to link to.
bool names_a_file(const std::string& source) {
    return source != "stdin" && source != "." && source.find('\n') == std::string::npos;
}

// Line `line` (counted from 1) of the file, without its line end; false when it cannot be read.
bool read_source_line(const std::string& path, int line, std::string& out) {
    std::ifstream in(path);
    if (!in) return false;
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        if (n == line) {
            if (!text.empty() && text.back() == '\r') text.pop_back();
            out = std::move(text);
            return true;
        }
    }
    return false;
}

}  // namespace

std::string location_text(const pcdata* frame, const std::shared_ptr<ast>& node, bool& anonymous) {
    if (frame && !frame->anonymous_text.empty()) {
        anonymous = true;
        if (node) {
            const std::string& file = source_name(*node);
            if (names_a_file(file)) {
                const std::string path = escape_html(file);
                return format_message(
                    kernel_gettext("位于 <a href=\"file://%1$s\" data-lineno=\"%2$d\">%3$s>%4$s (第 %5$d 行)</a>"),
                    path.c_str(), node->loc.begin.line, path.c_str(), escape_html(frame->anonymous_text).c_str(),
                    node->loc.begin.line);
            }
        }
        return format_message(kernel_gettext("位于匿名函数>%s"), frame->anonymous_text.c_str());
    }
    if (frame && frame->is_internal)
        return format_message(kernel_gettext("位于内部脚本/内部函数 [%s]"), frame->name.c_str());
    if (frame && frame->is_zp) return format_message(kernel_gettext("位于 ZP 文件 [%s]"), frame->name.c_str());
    if (node) {
        const std::string& file = source_name(*node);
        // Columns of the tree count from 1 already.
        if (file == "stdin") return format_message(kernel_gettext("位于输入的第 %d 列附近"), node->loc.begin.column);
        if (names_a_file(file)) {
            const std::string path = escape_html(file);
            return format_message(
                kernel_gettext("位于文件 <a href=\"file://%1$s\" data-lineno=\"%2$d\">%3$s (第 %4$d 行)</a>"),
                path.c_str(), node->loc.begin.line, path.c_str(), node->loc.begin.line);
        }
    }
    if (frame) return format_message(kernel_gettext("位于 %s"), frame->name.c_str());
    return kernel_gettext("位于<未知位置>");
}

void report_message(pcdata& frame, const std::shared_ptr<ast>& node, const std::string& text, bool is_warning) {
    if (!node || node->silent) return;
    auto& capture = get_message_capture();
    if (!is_warning && capture.try_depth != 0) {
        capture.caught.push_back(text);
        return;
    }
    std::string buffer = is_warning ? format_message(kernel_gettext("警告：%s\n"), text.c_str()) : text + "\n";
    if (current_debug_state() != 2) {
        for (const pcdata* f = &frame; f && f->name != "stdin"; f = f->caller) {
            if (f->hidden_in_traceback) continue;
            buffer += '\n';
            const std::shared_ptr<ast>& n = f->current ? f->current : node;
            bool anonymous = false;
            buffer += location_text(f, n, anonymous);
            buffer += '\n';
            if (!anonymous && !f->is_zp && !f->is_internal && n && source_name(*n) != "stdin") {
                std::string line;
                if (read_source_line(source_name(*n), n->loc.begin.line, line)) {
                    buffer += line;
                    buffer += '\n';
                }
            }
        }
    }
    write_io_line(is_warning ? 1 : 2, buffer);
}

}  // namespace zelv
