#pragma once
// Payload of function-handle values: a kind and a text.
#include <cstdint>
#include <string>

namespace zelv {

// 0 anonymous, 1 unresolved name, 2 builtin or plug-in function, 3 function file, class or local function, 4 script.
enum fh_type : std::int32_t {
    FH_ANONYMOUS = 0,
    FH_UNRESOLVED = 1,
    FH_BUILTIN = 2,
    FH_FUNCTION = 3,
    FH_SCRIPT = 4,
};

class function_handle {
public:
    function_handle() = default;
    explicit function_handle(fh_type kind) : type_(kind) {}
    function_handle(fh_type kind, const std::string& text) : type_(kind), text_(text) {}

    fh_type& type() { return type_; }
    const fh_type& type() const { return type_; }
    std::string& data() { return text_; }
    const std::string& data() const { return text_; }
    // Source text after "defined by ", else "@" and the name.
    std::string to_string() const;

private:
    fh_type type_ = FH_ANONYMOUS;
    std::string text_;
};

}  // namespace zelv
