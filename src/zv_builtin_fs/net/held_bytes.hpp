#pragma once
// Bytes to send with what keeps them alive: a text of their own, or the value they lie in.
#include <memory>
#include <string>
#include <string_view>

namespace zelv::net {

struct held_bytes {
    std::shared_ptr<const void> owner;
    std::string_view view;

    static held_bytes of(std::string bytes) {
        auto text = std::make_shared<const std::string>(std::move(bytes));
        return {text, *text};
    }
};

}  // namespace zelv::net
