/*
 * Reports the source-file parser's syntax errors and keeps the per-function records held by the
 * token source. An error goes to the parser's sink when one is set, otherwise as a formatted
 * report to the error channel. The function hooks work on the scanner's live state: a header adds
 * to functions, a closing END to end_lines and last_lines, and the end of the text settles a
 * function still open.
 */
#include "parse/mfile_parser.hpp"

#include "parse/language_parser.hpp"

#include "parse/mf_actions.hpp"
#include "parse/mfile_token_source.hpp"
#include "parse/special_calls.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

namespace mf {

token_source::~token_source() = default;
error_sink::~error_sink() = default;

// The location is read first because the reset discards the input and the match position with it.
// The error is returned, not thrown, so callers write throw scanner_error(...).
mfpar::syntax_error scanner_error(token_source& s, const std::string& message) {
    mfpar::syntax_error e(s.location(), message);
    s.reset_after_error();
    return e;
}

std::string format_mfile_syntax_error(const mfpar::location_type& where, const std::string& message) {
    // The position line is the language parser's; the message follows it.
    yy::mparser::location_type l;
    l.begin.filename = where.begin.filename;
    l.begin.line = where.begin.line;
    l.begin.column = where.begin.column;
    std::string report = yy::syntax_error_report(l, "");
    return report + (yy::english_interface() ? message : zelv::translate_syntax_message(message));
}

void report_mfile_syntax_error(const mfpar::location_type& where, const std::string& message) {
    zelv::write_io_line(2, format_mfile_syntax_error(where, message) + "\n");
}

void mfpar::error(const location_type& where, const std::string& message) {
    if (sink) {
        sink->store(where, message);
        return;
    }
    report_mfile_syntax_error(where, message);
}

namespace hooks {

void store_unit(token_source& s, node unit) {
    if (s.body) s.body->tree = std::move(unit);
}

node assign(token_source&, node lhs, node rhs) { return make_assignment(std::move(lhs), std::move(rhs)); }

node special_call(token_source& s, const node& callee, const node& args) {
    return parse::fold_special_call(s, callee, args, scanner_error);
}

namespace {

// The name held by the callee child of a function signature or function node.
const std::string& function_name(const node& n) { return name_of(n->children[1]); }

}  // namespace

void function_head(token_source& s, const node& signature, int line) {
    const std::string& name = function_name(signature);
    // A positive result is the line of an earlier header of the same name, nested functions
    // included, and stops the parse.
    const int first = lookup_or_append_name(s.functions, name, line);
    if (first > 0)
        throw scanner_error(
            s, format_message(kernel_gettext("子函数 '%1$s' 在文件中存在多个定义，第一个定义位于文件第 %2$d 行。"),
                              name.c_str(), first));
}

void function_closed(token_source& s, const node& function, int end_line) {
    // A non-empty end_lines is also what tells function_at_end_of_text that this file closes its
    // functions with END.
    s.end_lines.push_back(end_line);
    s.last_lines[function_name(function)] = end_line;
}

// Closes a function that ends with the text instead of an END. That is accepted only while no
// function of the file was closed by END.
void function_at_end_of_text(token_source& s) {
    const bool opened = s.start_condition() == function_start_condition;
    if (opened) {
        if (!s.end_lines.empty())
            throw scanner_error(
                s, "与function配对的end一旦出现一个以上，就必须做到一一对应。现在是没有做到一一对应。");
        s.pop_start_condition();
    }
    // The scanner pushes the condition and the keyword code together, so both must come off
    // together; finding only one of them is an error.
    auto& blocks = s.block_keywords();
    const bool closed = !blocks.empty() && blocks.back() == function_keyword_code;
    if (closed) blocks.pop_back();
    if (opened != closed) throw scanner_error(s, "MFUNCTION次数和FUNCTION次数不等");
}

}  // namespace hooks

}  // namespace mf
