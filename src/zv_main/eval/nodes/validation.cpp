// Checking values against declared arguments and properties: class (with conversion), size
// (with scalar expansion and reshaping) and validator functions, and the checks of a call's
// inputs with the defaults of missing optional inputs.

#include "eval/classes/class_support.hpp"
#include "eval/nodes/arguments_block.hpp"
#include "eval/nodes/temp_scope.hpp"
#include "eval/workspace.hpp"
#include "parse/ast_builders.hpp"

#include <zelvara/zv_ast_base/symref.hpp>
#include <zelvara/zv_ast_base/text_node.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/object_member.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace zelv {

namespace {

bool is_builtin_class(const std::string& name) {
    static const std::set<std::string> names = {
        "int8",   "int16",  "int32",  "int64",  "uint8",    "uint16",   "uint32",   "uint64",           "double",
        "single", "char",   "logical", "string", "datetime", "duration", "calendarDuration", "categorical", "table",
    };
    return names.count(name) != 0;
}

// Codes whose payload has a dimension vector; every other value counts as 1x1.
bool has_dimensions(int code) {
    return is_dense(code) || code == ZA_STRUCT || code == ZA_STRING || code == ZA_HANDLE || code == ZA_CLASS ||
           code == ZA_CELL || is_sparse(code) || (code >= ZA_TABLE && code <= ZA_TIMETABLE) || code == ZA_CATEGORICAL;
}

std::vector<std::int64_t> dimensions_of(const value_ptr& v) {
    if (!has_dimensions(v->type())) return {1, 1};
    input_values in{v};
    output_values out{make_void_value()};
    invoke_builtin_by_name("size", in, out);
    if (out.empty() || !out[0] || out[0]->type() != ZA_DOUBLE) return {1, 1};
    std::vector<std::int64_t> dims;
    const auto& m = out.at(0)->payload<matrix<double>>();
    for (long k = 0; k < m.size(); ++k) dims.push_back(static_cast<std::int64_t>(m(k)));
    return dims;
}

// Every declared extent is a colon or equal to the value's (missing dimensions count as 1): the
// value fits as it is. Without this a colon pattern would reorient fitting vectors, (:,:)
// turning a row into a column.
bool matches_directly(const std::vector<std::int64_t>& d, const std::vector<std::int64_t>& dims) {
    const std::size_t n = std::max(d.size(), dims.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t have = i < d.size() ? d[i] : 1;
        const std::int64_t want = i < dims.size() ? dims[i] : 1;
        if (want != -1 && want != have) return false;
    }
    return true;
}

std::string size_text(const std::vector<std::int64_t>& dims, bool& any) {
    std::string text;
    any = false;
    for (std::size_t i = 0; i < dims.size(); ++i) {
        if (i) text += 'x';
        if (dims[i] < 0) {
            text += '*';
            any = true;
        } else {
            text += std::to_string(dims[i]);
        }
    }
    return text;
}

// callee(value), evaluated silently in a temporary frame.
value_ptr call_silently(yy::scanner& s, pcdata& frame, std::shared_ptr<ast> callee, const value_ptr& value) {
    auto arg = make_value_node(std::make_shared<za_obj>(*value), callee.get());
    node call = make_multiple_func_call(node_multiple_func, nullptr, std::move(callee), make_ast_unary(node_list, arg), true);
    call->eval_flags |= node_flag_no_ans;
    return eval_in_temp_pcdata(s, frame, call, true, no_preparation);
}

// "builtin::repmat" and "builtin::reshape" over a value and one extent per dimension; the error
// value when the builtin refuses.
template <class Extent>
value_ptr call_shape_builtin(const char* name, const value_ptr& value, const std::vector<std::int64_t>& extents) {
    input_values in{value};
    for (std::int64_t e : extents) in.push_back(std::make_shared<za_obj>(static_cast<Extent>(e)));
    output_values out{make_void_value()};
    try {
        invoke_builtin_by_name(name, in, out);
    } catch (const std::exception&) {
        return make_error_value();
    }
    return out.empty() || !out[0] ? make_error_value() : out[0];
}

// The registered class of the name; a class file on the path is defined first.
std::shared_ptr<object_meta> named_class(yy::scanner& s, pcdata& frame, const std::string& name) {
    if (auto meta = class_meta_registry().find(name)) return meta;
    auto sym = internal::lookup_symbol(frame, name, 255, false, true);
    if (!sym || sym->type != sym_class) return nullptr;
    return class_meta_of_file(s, frame, sym, frame.current ? frame.current : frame.tree);
}

std::shared_ptr<arguments_handler> handler_of(const object_property& p) {
    return std::static_pointer_cast<arguments_handler>(p.validator_data());
}

bool is_empty_declaration(const arguments_handler& h) {
    return h.dims.empty() && h.class_name.empty() && !h.validator_list;
}

}  // namespace

std::shared_ptr<ast> make_dotted_name_ast(const std::string& name) {
    std::size_t start = 0, dot = name.find('.');
    node tree = std::make_shared<symref>(name.substr(0, dot));
    while (dot != std::string::npos) {
        start = dot + 1;
        dot = name.find('.', start);
        node part = std::make_shared<symref>(name.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        tree = make_ast_binary(node_struct_get, tree, part);
    }
    return tree;
}

value_ptr arguments_handler::validate(yy::scanner& s, pcdata& frame, const std::string& prefix,
                                      const validation_bindings& bindings) const {
    for (const auto& b : bindings) {
        if (!b.second) return make_error_value();
        if (is_error(*b.second)) return std::const_pointer_cast<za_obj>(b.second);
    }
    value_ptr value = std::const_pointer_cast<za_obj>(bindings.back().second);
    value_ptr result = make_void_value();
    auto report = [&](const std::string& text) {
        std::shared_ptr<ast> at = frame.tree ? frame.tree : frame.current;
        if (!at) at = std::make_shared<ast>(node_nop);
        return report_error(frame, at, prefix + text);
    };

    if (!class_name.empty()) {
        const std::string message = format_message(kernel_gettext("值必须为 %1$s 类型或可转换为 %1$s。"), class_name.c_str());
        auto convert = [&](std::shared_ptr<ast> callee) {
            value_ptr r = call_silently(s, frame, std::move(callee), value);
            if (is_error(*r)) return false;
            result = value = r;
            return true;
        };
        const int code = value->type();
        if (is_builtin_class(class_name)) {
            if (type_str(code) != class_name && !convert(std::make_shared<symref>(class_name))) return report(message);
        } else if (code == ZA_EXTERN) {
            const std::string own = value->payload<extern_obj_base>().classname();
            if ((own.empty() ? std::string("extern object") : own) != class_name) return report(message);
        } else if (code == ZA_HANDLE || code == ZA_CLASS) {
            auto own = class_meta_of_value(*value);
            auto wanted = named_class(s, frame, class_name);
            if (!own || !wanted) return report(message);
            if (own->classid() != wanted->classid() && !own->is_derived_by(wanted->classid()) &&
                !convert(make_dotted_name_ast(class_name)))
                return report(message);
        } else if (type_str(code) != class_name) {
            if (!named_class(s, frame, class_name) || !convert(make_dotted_name_ast(class_name))) return report(message);
        }
    }

    if (!dims.empty()) {
        bool any = false;
        const std::string text = size_text(dims, any);
        const std::string message =
            format_message(kernel_gettext(any ? "值必须是大小为 %1$s 的数组，其中 * 表示任何大小的维度。" : "值必须是大小为 %1$s 的数组。"),
                           text.c_str());
        const std::vector<std::int64_t> d = dimensions_of(value);
        if (!matches_directly(d, dims)) {
            std::int64_t count = 1;
            for (std::int64_t e : d) count *= e;
            if (d.empty() || count == 1) {
                std::vector<std::int64_t> reps;
                for (std::int64_t e : dims) reps.push_back(e < 0 ? 1 : e);
                value_ptr r = call_shape_builtin<double>("builtin::repmat", value, reps);
                if (is_error(*r)) return report(message);
                result = value = r;
            } else {
                std::vector<std::int64_t> x, y;
                for (std::int64_t e : dims)
                    if (e != 1) x.push_back(e);
                for (std::int64_t e : d)
                    if (e != 1) y.push_back(e);
                const std::size_t common = std::min(x.size(), y.size());
                for (std::size_t i = 0; i < common; ++i)
                    if (x[i] != -1 && x[i] != y[i]) return report(message);
                if (y.size() > x.size()) return report(message);
                for (std::size_t i = common; i < x.size(); ++i) {
                    if (x[i] != -1) return report(message);
                    y.push_back(1);
                }
                std::vector<std::int64_t> target;
                std::size_t next = 0;
                for (std::int64_t e : dims) target.push_back(e == 1 ? 1 : y[next++]);
                bool same = true;
                const std::size_t n = std::min(d.size(), target.size());
                for (std::size_t i = 0; i < n && same; ++i) same = d[i] == target[i];
                for (std::size_t i = n; i < d.size() && same; ++i) same = d[i] == 1;
                for (std::size_t i = n; i < target.size() && same; ++i) same = target[i] == 1;
                if (!same) {
                    value_ptr r = call_shape_builtin<long>("builtin::reshape", value, target);
                    if (is_error(*r)) return report(message);
                    result = value = r;
                }
            }
        }
    }

    if (!validator_list) return result;
    const ast* where = frame.tree.get();
    temp_variable caught = make_temp_variable(frame, std::string("\x1b") + "validate_var", nullptr, where);
    auto located = [where](node n) {
        if (where) n->loc = where->loc;
        return n;
    };
    auto text = std::make_shared<textNode>(node_char_mat, prefix);
    auto caught_read = located(std::make_shared<symref>(caught.name));
    node thrown = located(make_ast_unary(node_throw, located(make_ast_binary(node_horz_list, text, caught_read))));
    node handler = located(make_ast_binary(node_catch, thrown, located(std::make_shared<symref>(caught.name))));
    node statement = located(make_ast_binary(node_try, validator_list, handler));
    value_ptr checked;
    try {
        checked = eval_in_temp_pcdata(s, frame, statement, false, [&bindings](pcdata& temp) {
            if (!temp.is_valid()) {
                temp.renew_validity();
                temp.update_func_syms();
            }
            for (const auto& [name, v] : bindings)
                (*temp.symbols)[name] = std::make_shared<symbol>(name, std::make_shared<za_obj>(*v));
        });
    } catch (...) {
        erase_symbol(frame, caught.name);
        throw;
    }
    erase_symbol(frame, caught.name);
    return is_error(*checked) ? checked : result;
}

value_ptr validators_error(yy::scanner& s, pcdata& callee, int nargin) {
    const mfile_validators_t& m = *callee.validators;
    if (nargin < m.required_count) {
        return report_error(callee, child(callee.tree, 2), kernel_gettext("输入参数的数目不足。"));
    }
    if (m.inputs.empty()) return nullptr;
    static const std::string input_prefix = kernel_gettext("第 %d 个输入参数无效。");
    static const std::string default_prefix = kernel_gettext("参数 '%s' 的默认值无效。");
    static const std::vector<std::string> no_names;
    const std::vector<std::string>& names = callee.input_names ? *callee.input_names : no_names;
    const int declared = static_cast<int>(std::min(m.inputs.size(), names.size()));
    validation_bindings bindings;

    for (int i = 0; i < std::min(nargin, declared); ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        // An ignored input has no variable to check.
        if (name == "~") continue;
        if (!callee.is_valid()) {
            callee.renew_validity();
            callee.update_func_syms();
        }
        auto it = callee.symbols->find(name);
        value_ptr value = it != callee.symbols->end() && it->second->value ? it->second->value : make_void_value();
        bindings.emplace_back(name, value);
        value_ptr r = m.inputs[static_cast<std::size_t>(i)].validate(
            s, callee, format_message(input_prefix.c_str(), i + 1), bindings);
        if (is_error(*r)) return r;
        if (!is_void(*r)) {
            bind_variable(callee, name, r);
            bindings.back().second = r;
        }
    }

    for (int i = nargin; i < declared; ++i) {
        const std::string& name = names[static_cast<std::size_t>(i)];
        const auto& expr = m.defaults[static_cast<std::size_t>(i)];
        value_ptr value = make_error_value();
        if (expr) {
            // The default sees the inputs bound so far and the file's local functions.
            pcdata scope;
            scope.hidden_in_traceback = true;
            scope.caller = &callee;
            scope.depth = callee.depth + 1;
            scope.name = callee.name;
            scope.function_name = callee.function_name;
            scope.is_zp = callee.is_zp;
            scope.tree = expr;
            scope.symbols = callee.symbols;
            scope.local_functions = callee.local_functions;
            scope.method = callee.method;
            scope.class_id = callee.class_id;
            current_pcdata_guard current(&scope);
            try {
                value = run_statement(s, scope, expr);
            } catch (const std::exception& e) {
                return report_error(scope, expr, zelv::internal::error_text(e));
            }
        }
        bindings.emplace_back(name, value);
        value_ptr r = m.inputs[static_cast<std::size_t>(i)].validate(
            s, callee, format_message(default_prefix.c_str(), name.c_str()), bindings);
        if (is_error(*r)) return r;
        value_ptr stored = is_void(*r) ? std::make_shared<za_obj>(*value) : r;
        if (!is_void(*r)) bindings.back().second = r;
        (*callee.symbols)[name] = std::make_shared<symbol>(name, stored);
    }
    return nullptr;
}

bool read_property_declaration(object_property& p, const std::shared_ptr<ast>& item, std::string& message,
                               std::shared_ptr<ast>& at) {
    auto h = std::make_shared<arguments_handler>();
    if (!set_validator_size(*h, child(item, 1), message)) {
        at = child(item, 1);
        return false;
    }
    if (!set_validator_class(*h, child(item, 2), message)) {
        at = child(item, 2);
        return false;
    }
    if (!set_property_validators(*h, child(item, 3), p.name(), message)) {
        at = child(item, 3);
        return false;
    }
    p.validator_data(h);
    return true;
}

namespace {

// The value after the property's validation, or the value the validation converted it to.
value_ptr validated_property(yy::scanner& s, pcdata& frame, const std::shared_ptr<arguments_handler>& h,
                             const std::string& class_name, const object_property& p, const value_ptr& value) {
    if (!h || is_empty_declaration(*h)) return value;
    const std::string prefix = format_message(kernel_gettext("设置类 '%1$s' 的属性 '%2$s' 时出错。"),
                                              class_name.c_str(), p.name().c_str());
    value_ptr r = h->validate(s, frame, prefix, {{p.name(), value}});
    if (is_error(*r)) return r;
    return is_void(*r) ? value : r;
}

}  // namespace

value_ptr checked_property_default(yy::scanner& s, pcdata& class_body, const object_meta& meta,
                                   const object_property& p, const value_ptr& raw) {
    const auto h = handler_of(p);
    const auto expr = std::static_pointer_cast<ast>(p.default_value_ast());
    // Reports name the default expression, or the class definition for a made default.
    struct restore {
        pcdata& body;
        std::shared_ptr<ast> saved;
        ~restore() { body.make_current(saved); }
    } restored{class_body, class_body.current};
    class_body.make_current(expr ? expr : class_body.tree);
    value_ptr value = raw;
    if (!value) {
        const std::string cls = h && !h->class_name.empty() ? h->class_name : std::string("double");
        std::vector<long> dims;
        if (h)
            for (std::int64_t e : h->dims) dims.push_back(static_cast<long>(e));
        const std::string context = format_message(kernel_gettext("推导类 '%1$s' 的属性 '%2$s' 的默认值时出错。"),
                                                   meta.fullname().c_str(), p.name().c_str());
        try {
            value = za_obj::make_default_value(cls, dims);
        } catch (const std::exception& e) {
            return report_error(class_body, class_body.current, context + zelv::internal::error_text(e));
        }
        if (!value || is_error(*value)) {
            return report_error(class_body, class_body.current,
                                context + format_message(kernel_gettext("暂不支持 '%1$s' 类型，请指定一个默认值。"), cls.c_str()));
        }
    }
    return validated_property(s, class_body, h, meta.fullname(), p, value);
}

value_ptr checked_property_value(yy::scanner& s, pcdata& frame, const object_meta& meta, const object_property& p,
                                 const value_ptr& value) {
    return validated_property(s, frame, handler_of(p), meta.classname(), p, value);
}

}  // namespace zelv
