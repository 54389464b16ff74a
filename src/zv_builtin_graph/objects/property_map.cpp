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

inline std::uint64_t load8(const char* p) noexcept {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// The last 1 to 7 bytes of a text as the low bytes of a word (zeros above), with fixed-size loads
// only: a copy of a length known only at run time would be a call.
inline std::uint64_t loadTail(const char* p, std::size_t n) noexcept {
    if (n >= 4) {
        std::uint32_t lo, hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + n - 4, 4);
        return lo | (std::uint64_t{hi} << (8 * (n - 4)));
    }
    if (n >= 2) {
        std::uint16_t lo, hi;
        std::memcpy(&lo, p, 2);
        std::memcpy(&hi, p + n - 2, 2);
        return lo | (std::uint64_t{hi} << (8 * (n - 2)));
    }
    return static_cast<unsigned char>(p[0]);
}

inline std::uint64_t mix(std::uint64_t h, std::uint64_t w) noexcept { return (h ^ w) * 0x9E3779B97F4A7C15ull; }

}  // namespace

// The length and the first and last eight bytes (folded): two multiplications whatever the
// length. Names of one table differ there nearly always; the rare equal hash costs a comparison.
std::uint64_t foldedHash(std::string_view name) noexcept {
    const char* p = name.data();
    const std::size_t n = name.size();
    const std::uint64_t head = n >= 8 ? load8(p) : n ? loadTail(p, n) : 0;
    const std::uint64_t tail = n > 8 ? load8(p + n - 8) : 0;
    const std::uint64_t h = mix(mix(0xcbf29ce484222325ull ^ n, fold8(head)), fold8(tail));
    // The index takes the low bits: the high ones, best mixed by the multiplications, go there.
    return h ^ (h >> 32);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const char* p = a.data();
    const char* q = b.data();
    std::size_t n = a.size();
    for (; n >= 8; p += 8, q += 8, n -= 8) {
        const std::uint64_t x = load8(p), y = load8(q);
        if (x != y && fold8(x) != fold8(y)) return false;
    }
    if (n == 0) return true;
    const std::uint64_t x = loadTail(p, n), y = loadTail(q, n);
    return x == y || fold8(x) == fold8(y);
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

PropertyMap::PropertyMap(const PropertyMap& other) : slots_(other.slots_) {
    const std::vector<Entry>& from = other.entries();
    entries_.reserve(from.size());
    for (const Entry& e : from) entries_.push_back({e.name, e.value ? std::make_shared<const za_obj>(*e.value) : nullptr});
}

PropertyMap& PropertyMap::operator=(const PropertyMap& other) {
    if (this != &other) {
        PropertyMap copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void PropertyMap::shareDefaults(std::shared_ptr<const PropertyMap> defaults) {
    clear();
    if (!defaults || defaults->empty()) return;
    // The defaults are owned tables (a table kept by the schema registry never shares).
    if (defaults->defaults_) {
        *this = *defaults;
        return;
    }
    slots_ = defaults->slots_;
    setAt_.assign(defaults->entries_.size(), 0);
    defaults_ = std::move(defaults);
}

const std::vector<PropertyMap::Entry>& PropertyMap::entries() const {
    if (!defaults_) return entries_;
    // A table of its own even before any set, so that the reference sees later sets.
    if (!mergedValid_) {
        merged_ = defaults_->entries_;
        for (std::size_t p = 0; p < setAt_.size(); ++p)
            if (setAt_[p]) merged_[p].value = entries_[setAt_[p] - 1].value;
        mergedValid_ = true;
    }
    return merged_;
}

void PropertyMap::ownEntries() {
    if (!defaults_) return;
    std::vector<Entry> all = defaults_->entries_;
    for (std::size_t p = 0; p < setAt_.size(); ++p)
        if (setAt_[p]) all[p].value = std::move(entries_[setAt_[p] - 1].value);
    entries_ = std::move(all);
    defaults_.reset();
    setAt_.clear();
    merged_.clear();
    mergedValid_ = false;
}

// The slot holding the name, or the free slot where it would go.
std::size_t PropertyMap::slotOf(std::string_view name, std::uint64_t hash) const {
    const std::vector<Slot>& slots = *slots_;
    const std::vector<Entry>& table = named();
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
        const Slot& s = slots[i];
        if (s.entry == 0 || (s.hash == hash && equalsIgnoringCase(table[s.entry - 1].name, name))) return i;
    }
}

void PropertyMap::makeRoom() {
    const std::size_t size = slots_ ? slots_->size() : 0;
    if (2 * (entries_.size() + 1) <= size) {
        if (slots_.use_count() > 1) slots_ = std::make_shared<std::vector<Slot>>(*slots_);
        return;
    }
    auto grown = std::make_shared<std::vector<Slot>>(size ? size * 2 : 16, Slot{});
    const std::size_t mask = grown->size() - 1;
    if (slots_)
        for (const Slot& s : *slots_) {
            if (s.entry == 0) continue;
            std::size_t i = static_cast<std::size_t>(s.hash) & mask;
            while ((*grown)[i].entry != 0) i = (i + 1) & mask;
            (*grown)[i] = s;
        }
    slots_ = std::move(grown);
}

const PropertyMap::Entry* PropertyMap::find(std::string_view name) const {
    if (!slots_) return nullptr;
    const Slot& s = (*slots_)[slotOf(name, foldedHash(name))];
    if (!s.entry) return nullptr;
    if (!defaults_) return &entries_[s.entry - 1];
    const std::uint16_t at = setAt_[s.entry - 1];
    return at ? &entries_[at - 1] : &defaults_->entries_[s.entry - 1];
}

void PropertyMap::store(std::uint32_t p, value_ptr value) {
    if (!defaults_) {
        entries_[p].value = std::move(value);
        return;
    }
    if (mergedValid_) merged_[p].value = value;
    if (std::uint16_t& at = setAt_[p]) {
        entries_[at - 1].value = std::move(value);
    } else {
        if (entries_.empty()) entries_.reserve(setAt_.size());
        entries_.push_back({defaults_->entries_[p].name, std::move(value)});
        at = static_cast<std::uint16_t>(entries_.size());
    }
}

bool PropertyMap::replace(std::string_view name, value_ptr value) {
    if (!slots_) return false;
    const Slot& s = (*slots_)[slotOf(name, foldedHash(name))];
    if (!s.entry) return false;
    store(s.entry - 1, std::move(value));
    return true;
}

void PropertyMap::set(std::string_view name, value_ptr value) {
    const std::uint64_t hash = foldedHash(name);
    if (slots_) {
        const Slot& s = (*slots_)[slotOf(name, hash)];
        if (s.entry) {
            store(s.entry - 1, std::move(value));
            return;
        }
    }
    ownEntries();
    makeRoom();
    entries_.push_back({std::string(name), std::move(value)});
    (*slots_)[slotOf(name, hash)] = {hash, static_cast<std::uint32_t>(entries_.size())};
}

void PropertyMap::clear() {
    defaults_.reset();
    setAt_.clear();
    entries_.clear();
    merged_.clear();
    mergedValid_ = false;
    slots_.reset();
}

}  // namespace zelv::graph
