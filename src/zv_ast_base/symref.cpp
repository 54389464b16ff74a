#include <zelvara/zv_ast_base/pcdata.hpp>
#include <zelvara/zv_ast_base/symref.hpp>

namespace zelv {

symref::symref(nodeType k) : ast(k) {}

symref::symref(const std::string& n) : ast(node_name), name(n) {}

symref::symref(const std::shared_ptr<symbol>& s) : ast(node_name), cached(s) {
    if (s) name = s->name;
}

symref::symref(const std::shared_ptr<symbol>& s, pcdata& body) : symref(s) { cached_in = &body; }

std::shared_ptr<symbol> symref::get(pcdata& body) {
    if (!body.is_valid()) body.clear_func_syms();
    // An absent variable of the frame is missing: the name may reach a function now.
    if (cached_in == &body)
        if (auto s = cached.lock(); s && !symbol_table::absent(s)) return s;
    auto s = lookup_symbol(body, name, 255, true, false);
    cached = s;
    cached_in = &body;
    return s;
}

std::shared_ptr<symbol> symref::get_var(pcdata& body) {
    if (cached_in == &body)
        if (auto s = cached.lock(); s && s->type == sym_variable && !symbol_table::absent(s)) return s;
    auto s = lookup_symbol(body, name, 255, true, false);
    if (!s || s->type != sym_variable) {
        // The name is bound to something callable (or to nothing): the assignment shadows it.
        s = std::make_shared<symbol>(name, sym_variable);
        if (!body.is_valid()) {
            body.renew_validity();
            body.update_func_syms();
        }
        if (!body.symbols) body.symbols = std::make_shared<symbol_table>();
        (*body.symbols)[name] = s;
    }
    cached = s;
    cached_in = &body;
    return s;
}

int symref::get_symbol_type() const {
    auto s = cached.lock();
    return s ? static_cast<int>(s->type) : -1;
}

std::shared_ptr<za_obj> symref::ptr() const {
    auto s = cached.lock();
    return s ? s->value : nullptr;
}

symrefElement::symrefElement() : ast(node_name_element) {}

symrefElement::symrefElement(std::shared_ptr<ast> name, std::shared_ptr<ast> list)
    : ast(node_name_element, std::move(name), std::move(list)) {}

}  // namespace zelv
