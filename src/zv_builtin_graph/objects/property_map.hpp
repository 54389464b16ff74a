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
// every value gets a value handle of its own (the payload stays shared, copied on write). A table
// made with shareDefaults reads the given defaults until it is first set, so that the many objects
// of one type hold one set of unchanged defaults.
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
    // Replaces the value of a known name; false, adding nothing, for a name the table lacks.
    bool replace(std::string_view name, value_ptr value);
    // Makes this table read the entries of `defaults`; it then keeps only the values set since,
    // their value handles apart from the defaults' (which are never changed in place, so no change
    // shows in the other). Adding a name not in the defaults copies them all. The defaults must
    // not change afterwards.
    void shareDefaults(std::shared_ptr<const PropertyMap> defaults);

    bool empty() const { return size() == 0; }
    std::size_t size() const { return defaults_ ? defaults_->entries_.size() : entries_.size(); }
    // In the order of first setting. Stays valid while only known names are set.
    const std::vector<Entry>& entries() const;
    void clear();

private:
    struct Slot {
        std::uint64_t hash = 0;
        // Entry position + 1; 0 marks a free slot.
        std::uint32_t entry = 0;
    };
    std::size_t slotOf(std::string_view name, std::uint64_t hash) const;
    // Stores the value at an entry position of the index.
    void store(std::uint32_t position, value_ptr value);
    // The entries holding the canonical names in index order.
    const std::vector<Entry>& named() const { return defaults_ ? defaults_->entries_ : entries_; }
    // Copies the defaults into entries of its own, the values set since in their places.
    void ownEntries();
    // Gives the table an index of its own with room for one more name.
    void makeRoom();

    // While set: entries_ holds the values set since, in order of setting, with room reserved for
    // every default so that a found entry stays in place; setAt_ gives for each default position
    // 1 + its place in entries_, or 0.
    std::shared_ptr<const PropertyMap> defaults_;
    std::vector<std::uint16_t> setAt_;
    std::vector<Entry> entries_;
    // The defaults with the values set since, made when entries() is asked and kept up to date.
    mutable std::vector<Entry> merged_;
    mutable bool mergedValid_ = false;
    // A power of two in size, at most half full; shared by copies and changed only when unshared.
    std::shared_ptr<std::vector<Slot>> slots_;
};

}  // namespace zelv::graph
