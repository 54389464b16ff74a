#pragma once
// The property table of a graphics object: values under the names as the schema writes them,
// found in any letter case.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::graph {

using value_ptr = std::shared_ptr<const za_obj>;

// A hash over the name with ASCII letters folded to lower case; other bytes (UTF-8 among them)
// count as they are.
std::uint64_t foldedHash(std::string_view name) noexcept;
std::string lowerAscii(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The entries in the order in which they were first set (never removed), found through one
// open-addressed index of folded hashes: a lookup in any letter case hashes the name once and
// compares it with the canonical name (the name as first set) ignoring case. Copies are deep:
// every value gets a value handle of its own (the payload stays shared, copied on write).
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
    struct Slot {
        std::uint64_t hash = 0;
        // Entry position + 1; 0 marks a free slot.
        std::uint32_t entry = 0;
    };
    std::size_t slotOf(std::string_view name, std::uint64_t hash) const;
    void grow();

    std::vector<Entry> entries_;
    // A power of two, at most half full.
    std::vector<Slot> slots_;
};

}  // namespace zelv::graph
