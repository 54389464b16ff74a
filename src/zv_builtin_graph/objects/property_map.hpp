#pragma once
// The property table of a graphics object: values under the names as the schema writes them,
// found in any letter case.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

using value_ptr = std::shared_ptr<const za_obj>;

// Hash and equality over ASCII letters folded to lower case; other bytes (UTF-8 among them) are
// compared as they are.
struct FoldedHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept;
};
struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept;
};

std::string lowerAscii(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// One table keyed by the canonical name (the name as first set) with folded hashing and
// comparison, so that a lookup in any letter case costs one hash lookup. Entries keep the order in
// which they were first set and are never removed. Copies are deep: every value gets a value
// handle of its own (the payload stays shared, copied on write).
class PropertyMap {
public:
    struct Entry {
        std::string name;
        value_ptr value;
    };

    PropertyMap() = default;
    PropertyMap(const PropertyMap& other);
    PropertyMap& operator=(const PropertyMap& other);
    PropertyMap(PropertyMap&&) noexcept = default;
    PropertyMap& operator=(PropertyMap&&) noexcept = default;

    // The entry of a name in any letter case; null when the map lacks it.
    const Entry* find(std::string_view name) const;
    // Replaces the value of a known name (the canonical name stays) or adds the name as given.
    void set(std::string_view name, value_ptr value);

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    // In the order of first setting.
    const std::vector<Entry>& entries() const { return entries_; }
    void clear();

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t, FoldedHash, FoldedEqual> index_;
};

}  // namespace zelv::graph
