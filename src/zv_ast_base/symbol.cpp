#include <zelvara/zv_ast_base/ast.hpp>
#include <zelvara/zv_ast_base/symbol.hpp>

#include "format_message.hpp"
#include "value_access.hpp"

#include <cstring>
#include <map>
#include <stdexcept>

namespace zelv {

symbol::symbol(const std::string& n, symbolType t) : type(t), name(n) {
    if (t == sym_variable) value = internal::new_empty_double_value();
}

symbol::symbol(const std::string& n, std::shared_ptr<za_obj> v) : type(sym_variable), name(n), value(std::move(v)) {}

bool symbol::is_visible_variable() const {
    static constexpr char flow_prefix[] = "zelvqflow202008_";
    static constexpr std::size_t prefix_len = sizeof(flow_prefix) - 1;
    if (type != sym_variable || name.empty()) return false;
    if (name[0] == '\x1b') return false;
    if (name.compare(0, prefix_len, flow_prefix) != 0) return true;
    const std::string tag = name.substr(prefix_len, 4);
    return tag != "Uout" && tag != "tout";
}

void symbol::set_property_like(const std::shared_ptr<symbol>& other) {
    if (!other) return;
    file = other->file;
    is_mfile = other->is_mfile;
    is_zpfile = other->is_zpfile;
    zp_text = other->zp_text;
}

void symbol::validate_zpfile() const {
    if (is_zpfile && !zp_text)
        throw std::runtime_error(internal::format_message(ast_gettext("%s 是无效的 ZP 文件，无法执行。"), file));
}

const std::string& symbol::type_str() const {
    static const std::map<int, std::string> texts = {
        {sym_variable, ast_gettext("变量")},     {sym_mfunction, ast_gettext("M-函数")},
        {sym_mscript, ast_gettext("M-脚本")},    {sym_builtin, ast_gettext("内置函数")},
        {sym_plugin, ast_gettext("插件函数")},   {sym_subfunction, ast_gettext("子函数")},
        {sym_class, ast_gettext("类")},
    };
    static const std::string unknown = ast_gettext("未知类型");
    auto it = texts.find(type);
    return it == texts.end() ? unknown : it->second;
}

}  // namespace zelv
