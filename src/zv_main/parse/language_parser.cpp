/*
 * Holds the parser's error reporting, the hooks its grammar actions call and the parsing of eval
 * text at run time. Errors go to a sink when the parser has one, otherwise straight to the output
 * channel. The hooks store finished units in the scanner's body and declare names there.
 * parse_node_eval_ast relies on this: it runs a custom_parser unit by unit, takes each tree out of
 * the body and attaches the result, or the error text, to the eval node.
 */
#include "parse/language_parser.hpp"

#include "parse/special_calls.hpp"
#include "parse/text_scanner.hpp"
#include "parse/token_source.hpp"
#include "parse/yy_actions.hpp"

#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/symasgn.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/settings_manager.hpp>

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace yy {

token_source::~token_source() = default;
error_sink::~error_sink() = default;

// The location is copied into the exception before the scanner is reset, so the error keeps the
// position where it arose.
mparser::syntax_error scanner_error(token_source& s, const std::string& message) {
    mparser::syntax_error e(s.location(), message);
    s.reset_after_error();
    return e;
}

bool english_interface() {
    // The setting is read once per process; a later change of language has no effect here.
    static const bool english = [] {
        std::string lang;
        try {
            lang = zelv::SettingsManager::getInstance().get<std::string>("worker", "language");
        } catch (const std::exception&) {
            // no setting: the Chinese interface
        }
        // Accepts "en" and longer forms such as "en_US"; a bare "en_" does not match.
        return lang == "en" || (lang.size() > 3 && lang.compare(0, 3, "en_") == 0);
    }();
    return english;
}

namespace {

bool has_zp_extension(const std::string& file) {
    // Only the last path component is examined, so a directory named x.zp does not make its files
    // match.
    const auto slash = file.find_last_of('/');
    const std::string last = slash == std::string::npos ? file : file.substr(slash + 1);
    const auto dot = last.find_last_of('.');
    return dot != std::string::npos && last.compare(dot, std::string::npos, ".zp") == 0;
}

// The position line; `link` chooses between the clickable form and the plain stored form.
std::string position_line(const std::string* file_ref, int line, int column, bool link) {
    using zelv::format_message;
    using zelv::kernel_gettext;
    const std::string file = file_ref ? *file_ref : std::string(kernel_gettext("未知文件名"));
    if (file == "stdin") return format_message(kernel_gettext("您输入的第 %1$d 行第 %2$d 列附近：\n"), line, column);
    if (file_ref && has_zp_extension(file)) return format_message(kernel_gettext("文件: %1$s\n"), file.c_str());
    if (!link) return format_message(kernel_gettext("文件: %1$s, 行: %2$d, 列: %3$d\n"), file.c_str(), line, column);
    // The escaped path goes both into the attribute and into the link text. The numbered format
    // arguments let a translation reorder them, but their types must stay in step with this call.
    const std::string path = zelv::escape_html(file);
    return format_message(kernel_gettext("<a href=\"file://%1$s\" data-lineno=\"%2$d\">文件: %3$s, 行: %4$d, 列: %5$d</a>\n"),
                          path.c_str(), line, path.c_str(), line, column);
}

}  // namespace

std::string syntax_error_report(const mparser::location_type& where, const std::string& message) {
    const auto& b = where.begin;
    return position_line(b.filename, b.line, b.column, true) +
           (english_interface() ? message : zelv::translate_syntax_message(message));
}

std::string stored_error_report(const std::string* file, int line, int column, const std::string& message) {
    return position_line(file, line, column, false) + message;
}

void mparser::error(const location_type& where, const std::string& message) {
    if (sink) {
        sink->store(where, message);
        return;
    }
    // write_io_line adds a line end of its own on channel 2, so an empty line follows the message.
    zelv::write_io_line(2, syntax_error_report(where, message) + "\n");
}

void detail::stored_error::store(const mparser::location_type& w, const std::string& m) {
    // The text is translated here whatever the interface language, unlike in syntax_error_report.
    // A second error replaces the first.
    message = zelv::translate_syntax_message(m);
    where = w;
}

// The parser is its own sink, so its errors are kept for error_report instead of being printed.
custom_parser::custom_parser(token_source& s) : detail::stored_error(), mparser(s, this) {}

std::string custom_parser::error_report() const {
    return stored_error_report(where.begin.filename, where.begin.line, where.begin.column, message);
}

namespace hooks {

void store_unit(token_source& s, node unit) {
    if (s.body) s.body->tree = std::move(unit);
}

node assign(token_source& s, node lhs, node rhs) {
    node result = make_assignment(std::move(lhs), std::move(rhs));
    // Without a body there is no table to declare in, and debugger input declares nothing either.
    // The assignment node is returned all the same.
    if (!s.body || s.debugger_input) return result;
    try {
        declare_assigned_variables(*s.body, result->children.empty() ? nullptr : result->children[0], true);
    } catch (const std::exception& e) {
        // A refused declaration becomes a syntax error at the scanner's current location, so it is
        // reported like any other.
        throw scanner_error(s, e.what());
    }
    return result;
}

node special_call(token_source& s, const node& callee, const node& args) {
    // scanner_error is passed along so that the folding code can raise errors in the same form.
    return parse::fold_special_call(s, callee, args, scanner_error);
}

void function_head(token_source& s, const node& signature, int) {
    if (!s.body) return;
    declare_variables(*s.body, signature->children[2]);
    declare_variables(*s.body, signature->children[0]);
}

}  // namespace hooks

}  // namespace yy

namespace zelv::parse {

node make_ssc_assignment(node target, node value) {
    auto a = std::make_shared<symasgn>(std::move(target), std::move(value));
    a->set_loc();
    return a;
}

namespace {
std::atomic<eval_body_provider> body_provider{nullptr};
}

void set_eval_body_provider(eval_body_provider p) { body_provider.store(p); }

std::shared_ptr<pcdata> eval_body(int mode) {
    if (auto p = body_provider.load())
        if (auto body = p(mode)) return body;
    return std::make_shared<pcdata>();
}

// A missing body counts as the base workspace too.
bool is_base_workspace_body(const pcdata* body) { return !body || (!body->is_function && !body->is_script); }

// On success the node gains one child. On failure catch_text is set and no child is added: units
// parsed before the error are dropped with the local list.
void parse_node_eval_ast(const std::shared_ptr<eval_node>& ev) {
    text_scanner_request request;
    // The marker line becomes a unit of its own that ends the loop below. The line end in front of
    // it closes a last line that has none.
    request.text = ev->text + "\nQUIB_END_OF_STRING\n";
    request.file_name = ev->filename();
    request.line_offset = ev->loc.begin.line - 1;
    request.body = eval_body(ev->mode);
    auto scanner = make_language_scanner(request);
    yy::custom_parser parser(*scanner);

    // The body's result slot is borrowed for the parse and given back on every path.
    struct restore_slot {
        // Shares ownership of the body, so the slot still exists when the destructor puts the
        // saved tree back.
        std::shared_ptr<pcdata> body;
        node saved;
        ~restore_slot() { body->tree = std::move(saved); }
    } restore{scanner->body, scanner->body->tree};

    auto root = make_ast_leaf(node_cmdlist, false);
    for (;;) {
        int result = 0;
        // A text the node builders refuse fails like a syntax error: at run time, catchably.
        try {
            result = parser.parse();
        } catch (const std::exception& e) {
            ev->catch_text = e.what();
            return;
        }
        if (result != 0) {
            ev->catch_text = parser.error_message();
            return;
        }
        // Moving the unit out leaves the slot null, so a parse that stores nothing is skipped and
        // does not yield the previous unit again.
        node unit = std::move(scanner->body->tree);
        if (!unit) continue;
        if (unit->kind == node_quib_end_of_string) {
            // A single unit is attached directly; none or several are attached as a list, which is
            // empty for empty text.
            node x = root->children.size() == 1 ? root->children[0] : root;
            append_child(ev, node_eval, x);
            return;
        }
        append_child(root, node_cmdlist, unit);
    }
}

}  // namespace zelv::parse
