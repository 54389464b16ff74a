/*
 * Turns a syntax tree back into source text by walking it recursively and appending to a single
 * string. ast2str() makes a renderer for the chosen mode; its node() handles operator kinds by
 * their form, then picks a layout by node kind and comes back to itself through the helpers for
 * nested nodes. Grouping parentheses are a flag on the node, which marked() writes and node()
 * ignores. Display mode changes just the spacing, and a null node writes nothing.
 */
#include <zelvara/zv_ast_base/ast2str.hpp>
#include <zelvara/zv_ast_base/eval_node.hpp>
#include <zelvara/zv_ast_base/multiple_func_call.hpp>
#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_ast_base/stack_room.hpp>
#include <zelvara/zv_ast_base/symref.hpp>
#include <zelvara/zv_ast_base/text_node.hpp>

namespace zelv {

namespace {

constexpr const char* not_implemented = "ast2str has not been implemented for this type.";

class renderer {
public:
    explicit renderer(ast2str_mode m) : display_(m == ast2str_mode::display) {}

    void node(const ast* n, std::string& out) const {
        if (!n) return;
        // Each tree level takes native stack frames, so this comes before any descent.
        ensure_stack_room();
        switch (node_operator_form(n->kind)) {
            case operator_form::binary: return binary(n, out);
            case operator_form::prefix: return prefix(n, out);
            case operator_form::postfix:
                marked(child(n, 0), out);
                out += node_operator_text(n->kind);
                return;
            case operator_form::plain: break;
        }
        switch (n->kind) {
            case node_empty:
            case node_nop:
            case node_quib_end_of_string: return;
            case node_exit:
                out += "exit";
                if (n->nchildren > 0 && child(n, 0)) {
                    out += "(";
                    node(child(n, 0), out);
                    out += ")";
                }
                return;
            case node_eval: return eval(dynamic_cast<const eval_node*>(n), out);
            case node_colon: return joined(n, display_ ? " : " : ":", out);
            case node_double_colon: return joined(n, "::", out);
            case node_magic_end: out += "end"; return;
            case node_magic_colon: out += ":"; return;
            case node_asgn:
                if (n->nchildren < 2) {
                    out += "赋值表达式不正确";
                    return;
                }
                node(child(n, 0), out);
                out += " = ";
                node(child(n, 1), out);
                trailing_blank(out);
                return;
            case node_cell:
                out += "{";
                if (n->nchildren > 0) comma_list(child(n, 0), out);
                out += "}";
                return;
            case node_number:
                if (auto* v = dynamic_cast<const numval*>(n)) out += v->text;
                return;
            case node_number_row:
                // With 6 values in 2 rows the width is 3, so a semicolon precedes the value at
                // index 3: 1,2,3;4,5,6. The division needs rows to be non-zero. No brackets are
                // written here.
                if (auto* r = dynamic_cast<const number_row*>(n))
                    for (std::size_t k = 0, width = r->values.size() / r->rows; k < r->values.size(); ++k) {
                        if (k > 0) out += k % width == 0 ? ";" : ",";
                        out += r->text(k);
                    }
                return;
            case node_list:
            case node_runlist:
            case node_cmdlist: return statements(n, out);
            // Writes no brackets of its own; a node_vert_list around it does, as in [ 1,2;3,4].
            case node_horz_list: return joined(n, ",", out);
            case node_vert_list:
                if (n->nchildren == 0) {
                    out += "[]";
                    return;
                }
                out += "[ ";
                joined(n, ";", out);
                out += "]";
                return;
            case node_brace_fenhao_list: return cell_rows(n, out);
            case node_cell_get:
                // A wrong child count puts a message into the text in place of the expression.
                // Otherwise c and 1 give c{1 }.
                if (n->nchildren != 2) {
                    out += "node_cell_get表达式非法";
                    return;
                }
                node(child(n, 0), out);
                out += "{";
                comma_list(child(n, 1), out);
                out += " }";
                return;
            case node_cell_set:
                // Needs target, index and value; with fewer children nothing is written. The out
                // flag decides whether c{1} = 2 ends in a newline or a blank.
                if (n->nchildren <= 2) return;
                node(child(n, 0), out);
                out += "{";
                comma_list(child(n, 1), out);
                out += "} = ";
                node(child(n, 2), out);
                out += n->out ? "\n" : " ";
                return;
            case node_struct_get:
                if (n->nchildren <= 1) return;
                node(child(n, 0), out);
                out += ".";
                // The flag on the field is honoured, so s.(f) does not turn into s.f.
                marked(child(n, 1), out);
                return;
            case node_struct_set:
                if (n->nchildren <= 2) return;
                node(child(n, 0), out);
                out += ".";
                marked(child(n, 1), out);
                out += "=";
                if (const ast* value = child(n, 2)) {
                    node(value, out);
                    out += " ";
                }
                if (n->out) out += "\n";
                return;
            case node_name: out += name_of(n); return;
            case node_name_element:
                out += name_of(child(n, 0));
                out += "(";
                comma_list(child(n, 1), out);
                out += " )";
                return;
            case node_name_chain: return dotted_names(n, out);
            case node_text: return literal(n, '"', out);
            case node_char_mat: return literal(n, '\'', out);
            case node_placeholder:
                out += "~";
                trailing_blank(out);
                return;
            case node_multiple_func: return multiple_call(n, out);
            // The four children are outputs, name, parameters and body. With r, f and x,y the
            // first line reads function [r] = f(x,y).
            case node_mfile_func:
                out += "function [";
                node(child(n, 0), out);
                out += "] = ";
                node(child(n, 1), out);
                out += "(";
                comma_list(child(n, 2), out);
                out += ")\n";
                node(child(n, 3), out);
                out += "\nend\n";
                return;
            case node_anonymous_func:
                out += "@(";
                comma_list(child(n, 0), out);
                out += ")";
                node(child(n, 1), out);
                return;
            case node_handle_func:
                out += "@";
                node(child(n, 0), out);
                return;
            case node_superclass_call: {
                out += name_of(child(n, 0));
                out += "@";
                const ast* cls = n->nchildren > 0 ? child(n, n->nchildren - 1) : nullptr;
                if (cls && cls->kind == node_name)
                    out += name_of(cls);
                else
                    dotted_names(cls, out);
                return;
            }
            default: out += not_implemented; return;
        }
    }

private:
    bool display_;

    // Gives null for an index outside either the stated count or the stored vector. node(),
    // marked(), name_of(), comma_list() and dotted_names() accept null, so callers can pass the
    // result straight on.
    static const ast* child(const ast* n, int i) {
        if (!n || i < 0 || i >= n->nchildren || static_cast<std::size_t>(i) >= n->children.size()) return nullptr;
        return n->children[static_cast<std::size_t>(i)].get();
    }

    static std::string name_of(const ast* n) {
        auto* ref = dynamic_cast<const symref*>(n);
        return ref ? ref->name : std::string();
    }

    static bool is_sign(char c) { return c == '+' || c == '-'; }

    void trailing_blank(std::string& out) const {
        if (display_) out += " ";
    }

    // Without the parentheses (a+b)*c would come back as a+b*c, a different expression. node()
    // ignores the flag, so operands have to be written through here.
    void marked(const ast* n, std::string& out) const {
        if (n && n->paren) {
            out += "(";
            node(n, out);
            out += ")";
        } else {
            node(n, out);
        }
    }

    // An operand written right after an operator ending in a sign: "a- -b" must not become the
    // decrement "a--b" when read back.
    void operand_after(const char* op, const ast* n, std::string& out) const {
        // The position is kept so that the test below sees the first character actually written,
        // parentheses included: (-b) starts with a bracket and needs no blank.
        const std::size_t start = out.size();
        marked(n, out);
        const std::size_t len = std::char_traits<char>::length(op);
        // For a minus -b, out holds "a-" and start is 2; the operand makes it "a--b" and the
        // insert gives "a- -b". A missing operand adds nothing, which the size test catches before
        // out[start] is read.
        if (len > 0 && is_sign(op[len - 1]) && out.size() > start && is_sign(out[start])) out.insert(start, 1, ' ');
    }

    void binary(const ast* n, std::string& out) const {
        const char* op = node_operator_text(n->kind);
        marked(child(n, 0), out);
        out += op;
        operand_after(op, n->nchildren > 0 ? child(n, n->nchildren - 1) : nullptr, out);
    }

    void prefix(const ast* n, std::string& out) const {
        const char* op = node_operator_text(n->kind);
        out += op;
        operand_after(op, child(n, 0), out);
    }

    // Separators go by position alone, so a null child still leaves its own: 1, null, 3 gives
    // 1,,3.
    void joined(const ast* n, const char* sep, std::string& out) const {
        for (int i = 0; i < n->nchildren; ++i) {
            if (i > 0) out += sep;
            marked(child(n, i), out);
        }
    }

    // Writes the children of n, not n itself, so a childless node gives nothing. A null child in
    // the middle drops out along with its comma: 1, null, 3 gives 1,3. Parentheses flagged on the
    // items are not written, as the commas already keep them apart.
    void comma_list(const ast* n, std::string& out) const {
        if (!n) return;
        for (int i = 0; i < n->nchildren; ++i) {
            const ast* c = child(n, i);
            if (!c) continue;
            node(c, out);
            if (i != n->nchildren - 1) out += ",";
        }
    }

    void dotted_names(const ast* n, std::string& out) const {
        if (!n) return;
        for (int i = 0; i < n->nchildren; ++i) {
            if (i > 0) out += ".";
            out += name_of(child(n, i));
        }
    }

    // A statement with the out flag ends in a plain newline, and one without it gets a semicolon,
    // so that a = 1 becomes "a = 1 ;". A null child counts as one without the flag.
    void statements(const ast* n, std::string& out) const {
        for (int i = 0; i < n->nchildren; ++i) {
            const ast* c = child(n, i);
            node(c, out);
            out += (c && c->out) ? " \n" : " ;\n";
        }
    }

    void cell_rows(const ast* n, std::string& out) const {
        if (n->nchildren == 0) {
            out += "{}";
            return;
        }
        out += "{";
        for (int i = 0; i < n->nchildren; ++i) {
            if (i > 0) out += ";";
            const ast* row = child(n, i);
            // comma_list() writes just the row's items, so the row's own parentheses are added
            // here. Rows 1,2 and 3 give {1,2;3}.
            const bool wrap = row && row->paren;
            if (wrap) out += "(";
            comma_list(row, out);
            if (wrap) out += ")";
        }
        out += "}";
    }

    // A quote character inside a literal is written twice, as the scanner reads it back.
    static void quoted(const std::string& text, char quote, std::string& out) {
        out += quote;
        for (char c : text) {
            out += c;
            if (c == quote) out += c;
        }
        out += quote;
    }

    void literal(const ast* n, char quote, std::string& out) const {
        auto* t = dynamic_cast<const textNode*>(n);
        quoted(t ? t->text : std::string(), quote, out);
        trailing_blank(out);
    }

    // The text is code inside a quoted argument, so its single quotes are doubled: disp('a')
    // becomes eval('disp(''a'')'). Modes 2 and 3 select the base and caller forms; other modes, or
    // a null node, fall back to plain eval.
    void eval(const eval_node* n, std::string& out) const {
        switch (n ? n->mode : 0) {
            case 2: out += "evalin('base',"; break;
            case 3: out += "evalin('caller',"; break;
            default: out += "eval("; break;
        }
        quoted(n ? n->text : std::string(), '\'', out);
        out += ")";
    }

    // Children 0, 1 and 2 are the outputs, the callee and the arguments. A null list and an empty
    // one differ: null arguments give f, an empty list gives f(), and an empty output list still
    // writes []=.
    void multiple_call(const ast* n, std::string& out) const {
        if (const ast* outputs = child(n, 0)) {
            out += "[";
            comma_list(outputs, out);
            out += "]=";
        }
        const ast* callee = child(n, 1);
        if (callee && callee->kind == node_name) {
            // The name stored in the call itself wins over the one in the callee node, unless it
            // is empty.
            auto* call = dynamic_cast<const multipleFuncCall*>(n);
            if (call && !call->callee.empty())
                out += call->callee;
            else
                out += name_of(callee);
        } else {
            node(callee, out);
        }
        if (const ast* args = child(n, 2)) {
            out += "(";
            comma_list(args, out);
            out += ")";
        }
    }
};

}  // namespace

std::string ast2str(const std::shared_ptr<ast>& node, ast2str_mode mode) {
    std::string out;
    renderer(mode).node(node.get(), out);
    return out;
}

}  // namespace zelv
