#pragma once
// Name nodes: a reference to a name that resolves its symbol in a function body once and keeps
// the binding weakly, tagged with the body it was resolved in.

#include <zelvara/zv_ast_base/ast.hpp>

#include <memory>
#include <string>

namespace zelv {

class pcdata;
class symbol;
class za_obj;

// A weak binding that also keeps the plain address of its symbol, set together with it, so
// that a live binding can be read without taking a counted reference.
class symbol_binding {
public:
    symbol_binding() = default;
    symbol_binding(const std::shared_ptr<symbol>& s) : weak_(s), raw_(s.get()) {}
    symbol_binding& operator=(const std::shared_ptr<symbol>& s) {
        weak_ = s;
        raw_ = s.get();
        return *this;
    }
    std::shared_ptr<symbol> lock() const { return weak_.lock(); }
    bool expired() const { return weak_.expired(); }
    void reset() {
        weak_.reset();
        raw_ = nullptr;
    }
    // The symbol while it is alive, else null. Valid until the symbol's owners let it go.
    symbol* peek() const { return weak_.expired() ? nullptr : raw_; }
    const std::weak_ptr<symbol>& weak() const { return weak_; }
    template <class T>
    bool owner_before(const T& other) const {
        return weak_.owner_before(other);
    }

private:
    std::weak_ptr<symbol> weak_;
    symbol* raw_ = nullptr;
};

class symref : public ast {
public:
    std::string name;
    symbol_binding cached;
    // Compared only, never dereferenced.
    const pcdata* cached_in = nullptr;
    // The name as a text value, made once for the builtin calls through this node.
    std::shared_ptr<const za_obj> name_value;

    explicit symref(nodeType kind);
    explicit symref(const std::string& name);
    explicit symref(const std::shared_ptr<symbol>& s);
    symref(const std::shared_ptr<symbol>& s, pcdata& body);

    // The entry the name stands for in `body` (any kind).
    std::shared_ptr<symbol> get(pcdata& body);
    // The variable entry for the name in `body`; an assignment shadows a function binding.
    std::shared_ptr<symbol> get_var(pcdata& body);
    // Kind of the cached entry, -1 when there is none or it has expired.
    int get_symbol_type() const;
    // Value of the cached entry, empty when there is none or it has expired.
    std::shared_ptr<za_obj> ptr() const;
};

// A name followed by a parenthesised argument or index list: children [name, list].
class symrefElement : public ast {
public:
    symrefElement();
    symrefElement(std::shared_ptr<ast> name, std::shared_ptr<ast> list);
};

}  // namespace zelv
