// Error and warning reports with the chain of source locations, the error values that carry
// them, and the capture scopes in which errors are kept on their values instead of shown.

#include "eval/nodes/evaluator.hpp"

#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <memory>
#include <fstream>
#include <string>

namespace zelv {

namespace {

// Capture scopes open.
int& capture_depth() {
    static int depth = 0;
    return depth;
}

}  // namespace

error_capture_scope::error_capture_scope() { ++capture_depth(); }

void error_capture_scope::close() {
    if (!open_) return;
    open_ = false;
    --capture_depth();
}

value_ptr make_error_value() { return std::make_shared<za_obj>(ZA_ERROR, static_cast<const void*>(nullptr)); }

value_ptr make_error_value(error_record record) {
    return std::make_shared<za_obj>(ZA_ERROR, new error_record(std::move(record)));
}

const error_record* error_record_of(const za_obj& v) {
    if (v.type() != ZA_ERROR || !v.has_payload()) return nullptr;
    return &v.payload<error_record>();
}

const std::string& error_message_of(const za_obj& v) {
    static const std::string none;
    const error_record* record = error_record_of(v);
    return record ? record->message : none;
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
    // Inside a capture scope the error travels on its value (report_error) instead.
    if (!is_warning && capture_depth() != 0) return;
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

value_ptr report_error(pcdata& frame, const std::shared_ptr<ast>& node, const std::string& text) {
    report_message(frame, node, text, false);
    // Nothing is reported for a silent node: its error carries no text either.
    if (!node || node->silent) return make_error_value();
    return make_error_value(error_record{text, node});
}

}  // namespace zelv
