// Categorical arrays: element codes into an ordered, unique list of category names.
#include <zelvara/zv_core/categorical.hpp>

#include <utility>

namespace zelv {

namespace {
// Holds an array as integer codes into a list of names, with code 0 for an undefined element.
// category_names_ leads from code to name, category_codes_ from name to code, and category_count_
// leaves out slot 0, which holds the empty string; a change to the list has to keep all three in
// step. Reordering also renumbers the elements, and removal does so on request, whereas adding and
// renaming leave them alone. The checking overloads of rename and remove validate their arguments,
// then call an unchecked one that does the work.
const std::string k_undefined = "<undefined>";
}

categorical::categorical(const std::vector<long>& dims, bool clear, const std::vector<std::string>* names, int type)
    : is_protected_((type & PROTECTED) != 0), is_ordinal_((type & ORDINAL) != 0), codes_(dims) {
    if (clear) codes_.clear();
    // Slot 0 and the empty key come before any names: accept_names numbers from 1 and relies on
    // that key to skip empty names.
    category_names_.assign(1, std::string());
    category_codes_.emplace(std::string(), 0);
    if (names) accept_names(*names);
}

categorical::categorical(long rows, long cols, bool clear, const std::vector<std::string>* names, int type)
    : categorical(std::vector<long>{rows, cols}, clear, names, type) {}

categorical::categorical(const categorical& other) { copy_impl(other); }

categorical::categorical(categorical&& other) noexcept
    : is_protected_(other.is_protected_),
      is_ordinal_(other.is_ordinal_),
      codes_(std::move(other.codes_)),
      category_names_(std::move(other.category_names_)),
      category_codes_(std::move(other.category_codes_)),
      category_count_(other.category_count_) {}

categorical& categorical::operator=(const categorical& other) {
    if (this != &other) copy_impl(other);
    return *this;
}

categorical& categorical::operator=(categorical&& other) noexcept {
    if (this != &other) {
        is_protected_ = other.is_protected_;
        is_ordinal_ = other.is_ordinal_;
        category_count_ = other.category_count_;
        codes_ = std::move(other.codes_);
        category_names_ = std::move(other.category_names_);
        category_codes_ = std::move(other.category_codes_);
    }
    return *this;
}

categorical::~categorical() = default;

// Only the codes change shape; names stay in the list even when no element uses them any more.
void categorical::resize(long rows, long cols) { codes_.resize(rows, cols); }
void categorical::resize(const std::vector<long>& dims) { codes_.resize(dims); }
void categorical::conservative_resize(long rows, long cols) { codes_.conservative_resize(rows, cols); }
void categorical::conservative_resize(const std::vector<long>& dims) { codes_.conservative_resize(dims); }

// Numbers the names from 1 in order of first appearance, skipping "<undefined>" and repeats.
void categorical::accept_names(const std::vector<std::string>& names) {
    // Sized as if nothing were skipped, then cut to fit after the loop. {"b", "<undefined>", "a",
    // "b"} gives b = 1, a = 2 and a count of 2.
    category_names_.resize(names.size() + 1);
    long k = 1;
    for (const auto& name : names) {
        if (name == k_undefined || category_codes_.count(name)) continue;
        category_codes_.emplace(name, k);
        category_names_[k] = name;
        ++k;
    }
    category_names_.resize(static_cast<std::size_t>(k));
    category_count_ = k - 1;
}

long categorical::get_code(std::string name) const {
    // Tested before the lookup, because the map holds the empty string with code 0 and would
    // report it as undefined.
    if (name.empty()) return -1;
    if (name == k_undefined) return 0;
    const auto it = category_codes_.find(name);
    return it == category_codes_.end() ? -1 : it->second;
}

long categorical::add_category_name(std::string name) {
    if (name.empty()) return -1;
    if (name == k_undefined) return 0;
    const auto it = category_codes_.find(name);
    if (it != category_codes_.end()) return it->second;
    const long n = category_count_ + 1;
    category_names_.resize(static_cast<std::size_t>(n) + 1);
    // The list takes its copy first, since the next line moves name into the map.
    category_names_[n] = name;
    category_codes_.emplace(std::move(name), n);
    category_count_ = n;
    return n;
}

// Unless clear is set, elements keep their numbers, so code 2 now means the second accepted name.
// The returned count can be below names.size() because of skipped entries.
long categorical::set_category_names(const std::vector<std::string>& names, bool clear) {
    if (clear) codes_.clear();
    category_codes_.clear();
    category_codes_.emplace(std::string(), 0);
    accept_names(names);
    return category_count_;
}

// Expects a valid code, old_name as its present name and a new_name not in use; the callers check
// this. Elements need no change, as the number stays the same.
void categorical::rename_category(long code, std::string old_name, std::string new_name) {
    category_names_[code] = new_name;
    category_codes_.erase(old_name);
    category_codes_[std::move(new_name)] = code;
}

// A new name that could never be a category (empty, "<undefined>") is refused like a taken one.
long categorical::rename_category(std::string old_name, std::string new_name) {
    const long k = get_code(old_name);
    // Refuses "<undefined>" (code 0) as well as unknown and empty names (-1).
    if (k < 1) return -1;
    if (get_code(new_name) > 0 || new_name.empty() || new_name == k_undefined) return -2;
    rename_category(k, std::move(old_name), std::move(new_name));
    return k;
}

std::string categorical::rename_category(long code, std::string new_name) {
    if (code < 1 || code > category_count_) return std::string();
    if (get_code(new_name) > 0 || new_name.empty() || new_name == k_undefined) return std::string();
    // old_name is passed by value, so it holds its own copy before the slot it came from is
    // overwritten.
    rename_category(code, category_names_[code], std::move(new_name));
    return category_names_[code];
}

// Closes the gap in the numbering. With a = 1, b = 2, c = 3, removing code 2 makes c = 2; under
// update, elements coded 2 become 0 and those coded 3 become 2.
void categorical::remove_category_name(long code, std::string name, bool update) {
    --category_count_;
    category_names_.erase(category_names_.begin() + code);
    category_codes_.erase(name);
    for (auto& entry : category_codes_)
        if (entry.second > code) --entry.second;
    // Without update the elements keep the old numbering, and remapping them is left to the
    // caller.
    if (update) {
        long* c = codes_.data();
        for (long i = 0; i < codes_.size(); ++i) {
            if (c[i] == code) c[i] = 0;
            else if (c[i] > code) --c[i];
        }
    }
}

void categorical::remove_category_name(std::string name, bool update) {
    const long k = get_code(name);
    if (k > 0) remove_category_name(k, std::move(name), update);
}

void categorical::remove_category_name(long code, bool update) {
    // The name is copied because its slot is erased from the list before the map entry is looked
    // up by it.
    if (code >= 1 && code <= category_count_) remove_category_name(code, std::string(category_names_[code]), update);
}

void categorical::reorder_category_names() {
    // Maps old codes to new ones, numbered in the map's iteration order. If that order is "", "a",
    // "b" and the old codes were b = 1, a = 2, the table reads 0, 2, 1. Code 0 keeps its meaning
    // only if the empty name is visited first.
    std::vector<long> table(static_cast<std::size_t>(category_count_) + 1, -1);
    long p = 0;
    for (auto& entry : category_codes_) {
        category_names_[p] = entry.first;
        table[entry.second] = p;
        entry.second = p;
        ++p;
    }
    long* c = codes_.data();
    // Each code must lie between 0 and category_count_, since it indexes the table unchecked.
    for (long i = 0; i < codes_.size(); ++i) c[i] = table[c[i]];
}

void categorical::copy_impl(const categorical& other) {
    is_protected_ = other.is_protected_;
    is_ordinal_ = other.is_ordinal_;
    codes_ = other.codes_;
    category_names_ = other.category_names_;
    category_codes_ = other.category_codes_;
    category_count_ = other.category_count_;
}

}  // namespace zelv
