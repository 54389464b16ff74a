#pragma once
// Payload of a comma-separated list value: the values in list order.

#include <initializer_list>
#include <memory>
#include <vector>

namespace zelv {

class za_obj;

class VariableList {
public:
    using element = std::shared_ptr<za_obj>;

    VariableList() = default;
    explicit VariableList(std::vector<element>&& elems) noexcept : data_(std::move(elems)) {}
    VariableList(std::initializer_list<element> elems) : data_(elems) {}
    explicit VariableList(std::vector<element> const& elems) : data_(elems) {}
    // deep false shares the element handles; deep true gives the copy handles of its own
    // (each still sharing its payload with the source element).
    VariableList(VariableList const& other, bool deep);

    std::vector<element>& data() noexcept { return data_; }
    std::vector<element> const& data() const noexcept { return data_; }

private:
    std::vector<element> data_;
};

}  // namespace zelv
