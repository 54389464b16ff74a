#include "objects/property_map.hpp"

#include <cstdint>
#include <cstring>

#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::graph {

namespace {

constexpr std::uint64_t ones = 0x0101010101010101ull;
constexpr std::uint64_t highs = 0x8080808080808080ull;

// Eight bytes with 'A'..'Z' turned into 'a'..'z' at once; bytes from 0x80 up stay.
inline std::uint64_t fold8(std::uint64_t x) noexcept {
    const std::uint64_t low7 = x & ~highs;
    const std::uint64_t from_a = low7 + (0x80 - 'A') * ones;      // high bit: byte >= 'A'
    const std::uint64_t past_z = low7 + (0x80 - 'Z' - 1) * ones;  // high bit: byte > 'Z'
    const std::uint64_t upper = from_a & ~past_z & ~x & highs;
    return x | (upper >> 2);
}

inline std::uint64_t load(const char* p, std::size_t n) noexcept {
    std::uint64_t w = 0;
    std::memcpy(&w, p, n);
    return w;
}

inline std::uint64_t mix(std::uint64_t h, std::uint64_t w) noexcept {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

}  // namespace

std::size_t FoldedHash::operator()(std::string_view name) const noexcept {
    const char* p = name.data();
    std::size_t n = name.size();
    std::uint64_t h = 0xcbf29ce484222325ull ^ n;
    for (; n >= 8; p += 8, n -= 8) h = mix(h, fold8(load(p, 8)));
    if (n) h = mix(h, fold8(load(p, n)));
    return static_cast<std::size_t>(h);
}

bool FoldedEqual::operator()(std::string_view a, std::string_view b) const noexcept {
    return equalsIgnoringCase(a, b);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    std::size_t n = a.size();
    for (; n >= 8; p += 8, q += 8, n -= 8)
        if (fold8(load(p, 8)) != fold8(load(q, 8))) return false;
    return n == 0 || fold8(load(p, n)) == fold8(load(q, n));
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

PropertyMap::PropertyMap(const PropertyMap& other) : index_(other.index_) {
    entries_.reserve(other.entries_.size());
    for (const Entry& e : other.entries_)
        entries_.push_back({e.name, e.value ? std::make_shared<const za_obj>(*e.value) : nullptr});
}

PropertyMap& PropertyMap::operator=(const PropertyMap& other) {
    if (this != &other) {
        PropertyMap copy(other);
        *this = std::move(copy);
    }
    return *this;
}

const PropertyMap::Entry* PropertyMap::find(std::string_view name) const {
    const auto it = index_.find(name);
    return it == index_.end() ? nullptr : &entries_[it->second];
}

void PropertyMap::set(std::string_view name, value_ptr value) {
    if (const auto it = index_.find(name); it != index_.end()) {
        entries_[it->second].value = std::move(value);
        return;
    }
    entries_.push_back({std::string(name), std::move(value)});
    try {
        index_.emplace(entries_.back().name, entries_.size() - 1);
    } catch (...) {
        entries_.pop_back();
        throw;
    }
}

void PropertyMap::clear() {
    entries_.clear();
    index_.clear();
}

}  // namespace zelv::graph
