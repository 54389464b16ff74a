// Compiling the arguments blocks of a function definition and the declaration parts shared
// with class properties: size lists, classes and validator lists.

#include "eval/nodes/arguments_block.hpp"
#include "parse/ast_builders.hpp"

#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_ast_base/symref.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <algorithm>
#include <stdexcept>

namespace zelv {

namespace {

// Translated once, on first use.
struct block_messages {
    std::string order = kernel_gettext("请在所有输出参数块之前声明所有输入参数块。");
    std::string repeating_input = kernel_gettext("暂不支持重复输入参数验证。");
    std::string repeating_output = kernel_gettext("暂不支持重复输出参数验证。");
    std::string varargin = kernel_gettext("varargin 只能在重复的输入参数块内使用。");
    std::string varargout = kernel_gettext("varargout 只能在重复的输出参数块内使用。");
    std::string output_default = kernel_gettext("不支持为输出参数指定默认值。");
    std::string positions = kernel_gettext("位置参数必须按以下顺序定义: 必需、可选和重复。");
    std::string input_mismatch =
        kernel_gettext("输入参数块声明和函数行必须包含相同顺序的相同输入参数，包括忽略的参数。");
    std::string output_mismatch = kernel_gettext("输出参数块声明和函数行必须包含相同顺序的相同输出参数。");
    std::string needs_input = kernel_gettext("验证函数至少需要有一个输入。");
    std::string needs_argument = kernel_gettext("验证函数必须使用参数作为输入。");
    std::string argument_inputs =
        kernel_gettext("对于输入参数验证函数，验证函数只能使用以前声明的位置参数、要验证的参数或字面值。");
    std::string needs_property = kernel_gettext("验证函数必须使用属性作为输入。");
    std::string property_inputs = kernel_gettext("对于属性验证函数，只能使用要验证的属性或字面值。");
};

// Building on the first call keeps kernel_gettext out of static initialization. The validator
// rules hold references to these strings, which the static object keeps alive.
const block_messages& messages() {
    static const block_messages m;
    return m;
}

// The declared name: "~" for the ignored-argument placeholder.
std::string declared_name(const std::shared_ptr<ast>& n) {
    if (n && n->kind == node_placeholder) return "~";
    return name_of(n);
}

// An attribute value that is not a plain name reads as a text that is neither empty, "true"
// nor "false".
std::string attribute_value_text(const std::shared_ptr<ast>& v) {
    // Empty text means the attribute was written without a value, which Repeating accepts as true.
    if (!v) return {};
    if (v->kind == node_name) return name_of(v);
    return "?";
}

// The texts that differ between arguments and properties, so that both can share set_validators.
// It holds references only, so the strings must outlive the call.
struct validator_rules {
    const std::string& no_arguments;
    const std::string& bad_argument;
    const std::string& never_named;
};

// Checks each validator call and rewrites bare validators within the list itself. A null earlier
// list means that no name but the declared one is accepted. For argument n after m, f(n, m, 3)
// passes, f(m) fails as never naming n, and f(n, q) fails at q. After a failure, items already
// rewritten stay rewritten, but h has no new list.
bool set_validators(arguments_handler& h, const std::shared_ptr<ast>& list, const std::string& name,
                    const std::vector<std::string>* earlier, const validator_rules& rules, std::string& message) {
    for (auto& item : list->children) {
        if (!item) continue;
        if (item->kind == node_multiple_func) {
            const auto& args = child(item, 2);
            if (!args || args->children.empty()) {
                message = rules.no_arguments;
                return false;
            }
            bool named = false;
            for (const auto& a : args->children) {
                const bool is_name = a && a->kind == node_name;
                const std::string text = is_name ? name_of(a) : std::string();
                if (is_name && text == name) {
                    named = true;
                    continue;
                }
                // A name must have been declared earlier and anything else must be a literal; a
                // null argument is refused.
                const bool allowed = is_name ? earlier && std::find(earlier->begin(), earlier->end(), text) != earlier->end()
                                             : a && a->is_literal();
                if (!allowed) {
                    message = rules.bad_argument;
                    return false;
                }
            }
            if (!named) {
                message = rules.never_named;
                return false;
            }
            continue;
        }
        // A bare validator f becomes the call f(name).
        auto arg = std::make_shared<symref>(name);
        // The new name node takes the validator's location, as it has no place of its own in the
        // source.
        arg->loc = item->loc;
        node call = make_multiple_func_call(node_multiple_func, nullptr, item, make_ast_unary(node_list, arg), true);
        // The call takes the bare validator's place in the list, so its parent must be the list.
        call->parent = list.get();
        item = std::move(call);
    }
    h.validator_list = list;
    return true;
}

}  // namespace

// A missing size list leaves dims empty, which means no size requirement. A list (1, :) becomes
// {1, -1}, while a single dimension is refused.
bool set_validator_size(arguments_handler& h, const std::shared_ptr<ast>& sizes, std::string& message) {
    if (!sizes) return true;
    if (sizes->children.size() < 2) {
        message = kernel_gettext("请为大小指定至少两个维度。");
        return false;
    }
    std::vector<std::int64_t> dims;
    for (const auto& e : sizes->children) {
        if (e && e->kind == node_magic_colon) {
            dims.push_back(-1);
            continue;
        }
        // Starts at -1 so that everything but a number literal with an integer value ends in the
        // error below. A negative extent must never get into dims, where -1 stands for a colon.
        long extent = -1;
        if (auto num = std::dynamic_pointer_cast<numval>(e); num && e->kind == node_number) {
            std::string error;
            value_ptr v = number_literal_value(num, error);
            if (error.empty() && v && !is_error(*v)) extent = v->try_as_int().value_or(-1);
        }
        if (extent < 0) {
            message = kernel_gettext("每个维度必须为非负整数或者冒号。");
            return false;
        }
        dims.push_back(extent);
    }
    // Stored only after every dimension has passed, so a failure leaves h.dims unchanged.
    h.dims = std::move(dims);
    return true;
}

// Checks only that the node has the form of a plain or dotted name; whether such a class exists is
// not looked up here.
bool set_validator_class(arguments_handler& h, const std::shared_ptr<ast>& cls, std::string& message) {
    if (!cls) return true;
    if (cls->kind != node_name && cls->kind != node_name_chain) {
        message = kernel_gettext("请输入有效类名。");
        return false;
    }
    h.class_name = ast_dotted_name(cls);
    return true;
}

bool set_argument_validators(arguments_handler& h, const std::shared_ptr<ast>& list, const std::string& name,
                             const std::vector<std::string>& earlier, std::string& message) {
    if (!list) return true;
    const auto& m = messages();
    return set_validators(h, list, name, &earlier, {m.needs_input, m.argument_inputs, m.needs_argument}, message);
}

bool set_property_validators(arguments_handler& h, const std::shared_ptr<ast>& list, const std::string& name,
                             std::string& message) {
    if (!list) return true;
    const auto& m = messages();
    // Null in place of the earlier names bars references to other properties. A call without
    // arguments and one that never names the property give the same message.
    return set_validators(h, list, name, nullptr, {m.needs_property, m.property_inputs, m.needs_property}, message);
}

// Walks the blocks in source order, collects the declarations in a local record and then compares
// the declared names with the function line. fn.validators is set only on success, so a failed
// definition is not taken for a compiled one.
value_ptr read_arguments_blocks(yy::scanner&, pcdata& fn, const std::shared_ptr<ast>& blocks) {
    if (!blocks) {
        // An empty record rather than null marks the function as compiled, so
        // compile_arguments_blocks returns at once the next time.
        fn.validators = std::make_shared<mfile_validators_t>();
        return nullptr;
    }
    const auto& m = messages();
    auto fail = [&fn](const std::shared_ptr<ast>& at, const std::string& text) {
        // The frame's current location is moved to the faulty node before the report is made.
        fn.make_current(at);
        return report_error(fn, at, text);
    };
    auto record = std::make_shared<mfile_validators_t>();
    std::vector<std::string> input_names, output_names;
    // Moves only forward: the first input with a default leads to optional_seen, and the first
    // output block to output, even if that block declares nothing.
    enum class position { required, optional_seen, output } state = position::required;

    for (const auto& block : blocks->children) {
        if (!block || block->kind != node_arguments) continue;
        const auto& attributes = child(block, 0);
        // not_repeating is kept apart from repeating so that a second Repeating is noticed after
        // Repeating = false as well.
        bool input = false, output = false, repeating = false, not_repeating = false;
        if (attributes) {
            fn.make_current(attributes);
            for (const auto& a : attributes->children) {
                if (!a) continue;
                const std::string n = name_of(child(a, 0));
                const std::string v = attribute_value_text(child(a, 1));
                if ((input && n == "Input") || (output && n == "Output") ||
                    ((repeating || not_repeating) && n == "Repeating"))
                    return fail(a, kernel_gettext("属性只能设置一次。"));
                if ((input && n == "Output") || (output && n == "Input"))
                    return fail(a, kernel_gettext("不支持在同一个参数块上同时指定 Input 和 Output。"));
                // Tested before the name is, so an unknown attribute with a value gets this
                // message and not the one for unknown attributes.
                if (n != "Repeating" && !v.empty()) return fail(a, kernel_gettext("不支持对属性 Input 和 Output 赋值或取反。"));
                if (n == "Input") {
                    input = true;
                } else if (n == "Output") {
                    output = true;
                } else if (n != "Repeating") {
                    return fail(a, kernel_gettext("未知的属性。"));
                } else if (v.empty() || v == "true") {
                    repeating = true;
                } else if (v == "false") {
                    not_repeating = true;
                } else {
                    return fail(a, kernel_gettext("Repeating 的属性值必须为 true 或 false。"));
                }
            }
        }
        // A block with neither attribute declares inputs; both flags can never be set together, as
        // the loop above refuses that.
        const bool is_input = input || !output;
        if (repeating) {
            // attributes is not null here, since repeating is set only while reading it. A
            // misplaced input block reports its order first.
            if (is_input && state == position::output) return fail(attributes, m.order);
            return fail(blocks, is_input ? m.repeating_input : m.repeating_output);
        }
        if (is_input && state == position::output) return fail(attributes ? attributes : block, m.order);
        if (!is_input) state = position::output;

        const auto& declarations = child(block, 1);
        if (!declarations) continue;
        for (const auto& decl : declarations->children) {
            if (!decl) continue;
            fn.make_current(decl);
            const std::string name = declared_name(child(decl, 0));
            if (name == "varargin") return fail(decl, m.varargin);
            if (name == "varargout") return fail(decl, m.varargout);
            arguments_handler h;
            std::string message;
            if (!set_validator_size(h, child(decl, 1), message)) return fail(child(decl, 1), message);
            if (!set_validator_class(h, child(decl, 2), message)) return fail(child(decl, 2), message);
            // The current name joins its list only further down, so the list passed here holds
            // just the arguments declared before it. Output validators can name earlier outputs
            // but no inputs.
            if (!set_argument_validators(h, child(decl, 3), name, is_input ? input_names : output_names, message))
                return fail(child(decl, 3), message);
            // For inputs x, y = 2, z the first gives required_count 1 and a null default, the
            // second stores its expression, and z fails because a required input may not follow an
            // optional one. Outputs pass through without an entry, so defaults stays parallel to
            // inputs.
            if (const auto& def = child(decl, 4)) {
                if (state == position::output) return fail(def, m.output_default);
                state = position::optional_seen;
                record->defaults.push_back(def);
            } else if (state == position::required) {
                ++record->required_count;
                record->defaults.push_back(nullptr);
            } else if (state == position::optional_seen) {
                return fail(decl, m.positions);
            }
            if (is_input) {
                input_names.push_back(name);
                record->inputs.push_back(std::move(h));
            } else {
                output_names.push_back(name);
                record->outputs.push_back(std::move(h));
            }
        }
    }

    static const std::vector<std::string> none;
    // Compared only when some input was declared, but then all must be: for f(a, b), declaring a
    // alone or b before a fails. Names missing from fn count as an empty list.
    if (!input_names.empty() && input_names != (fn.input_names ? *fn.input_names : none))
        return fail(blocks, m.input_mismatch);
    if (!output_names.empty() && output_names != (fn.output_names ? *fn.output_names : none))
        return fail(blocks, m.output_mismatch);
    // Each declaration moved the current location, so it is cleared before the function is used.
    fn.make_current(nullptr);
    fn.validators = std::move(record);
    return nullptr;
}

value_ptr compile_arguments_blocks(yy::scanner& s, pcdata& caller, pcdata& fn) {
    // A record already present means the work is done. After a declaration error there is none, so
    // the next call compiles and reports again.
    if (fn.validators) return nullptr;
    const auto& tree = fn.tree;
    // The names must be in place first, because the final check compares the declarations with
    // them.
    if (!fn.input_names || !fn.output_names) fn.set_arg_names(child(tree, 2), child(tree, 0));
    struct link {
        pcdata& fn;
        pcdata* saved;
        // Restores the former caller on every way out; it has to be saved before the assignment
        // below replaces it.
        ~link() { fn.caller = saved; }
    } linked{fn, fn.caller};
    fn.caller = &caller;
    return read_arguments_blocks(s, fn, child(tree, 4));
}

}  // namespace zelv
