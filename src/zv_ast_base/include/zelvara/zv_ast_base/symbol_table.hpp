#pragma once
// A body's table of names. An entry may be absent: a variable entry with no value, kept in place
// by a function's frame between its calls so that the next call stores into the same symbol.
// Lookups (find, count, contains) and walks see only the present entries; operator[] reaches the
// absent ones too, for the binders that give them a value again.
// The table's version moves whenever an entry may change through it: every change, and every
// writable handle it gives out (operator[], the non-const find, begin and entries). While the
// version stays, no entry was added, erased or replaced through the table.

#include <zelvara/zv_ast_base/symbol.hpp>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace zelv {

class symbol_table {
    using map_type = std::unordered_map<std::string, std::shared_ptr<symbol>>;

public:
    using key_type = map_type::key_type;
    using mapped_type = map_type::mapped_type;
    using value_type = map_type::value_type;

    // The one test of an absent entry.
    static bool absent(const std::shared_ptr<symbol>& s) { return s && s->type == sym_variable && !s->value; }

    template <class Base, class Ref>
    class basic_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = symbol_table::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = Ref;
        using pointer = std::remove_reference_t<Ref>*;

        basic_iterator() = default;
        basic_iterator(Base at, Base end) : at_(at), end_(end) { skip(); }
        // At an entry known to be present (or at the end).
        struct present_t {};
        basic_iterator(Base at, Base end, present_t) : at_(at), end_(end) {}
        // From iterator to const_iterator.
        template <class B, class R>
        basic_iterator(const basic_iterator<B, R>& other) : at_(other.at_), end_(other.end_) {}

        reference operator*() const { return *at_; }
        pointer operator->() const { return &*at_; }
        basic_iterator& operator++() {
            ++at_;
            skip();
            return *this;
        }
        basic_iterator operator++(int) {
            basic_iterator before = *this;
            ++*this;
            return before;
        }
        template <class B, class R>
        bool operator==(const basic_iterator<B, R>& other) const {
            return at_ == other.at_;
        }
        Base base() const { return at_; }

    private:
        template <class, class>
        friend class basic_iterator;
        void skip() {
            while (at_ != end_ && absent(at_->second)) ++at_;
        }
        Base at_{};
        Base end_{};
    };
    using iterator = basic_iterator<map_type::iterator, value_type&>;
    using const_iterator = basic_iterator<map_type::const_iterator, const value_type&>;

    symbol_table() = default;
    symbol_table(const symbol_table&) = default;
    symbol_table(symbol_table&& other) noexcept : map_(std::move(other.map_)), version_(other.version_) {
        ++other.version_;
    }
    symbol_table& operator=(const symbol_table& other) {
        map_ = other.map_;
        ++version_;
        return *this;
    }
    symbol_table& operator=(symbol_table&& other) noexcept {
        map_ = std::move(other.map_);
        ++version_;
        ++other.version_;
        return *this;
    }

    std::uint64_t version() const { return version_; }

    iterator begin() {
        ++version_;
        return {map_.begin(), map_.end()};
    }
    iterator end() { return {map_.end(), map_.end(), iterator::present_t{}}; }
    const_iterator begin() const { return {map_.begin(), map_.end()}; }
    const_iterator end() const { return {map_.end(), map_.end(), const_iterator::present_t{}}; }

    iterator find(const std::string& name) {
        ++version_;
        auto it = map_.find(name);
        if (it != map_.end() && absent(it->second)) it = map_.end();
        return {it, map_.end(), iterator::present_t{}};
    }
    const_iterator find(const std::string& name) const {
        auto it = map_.find(name);
        if (it != map_.end() && absent(it->second)) it = map_.end();
        return {it, map_.end(), const_iterator::present_t{}};
    }
    // The present entry of the name; throws std::out_of_range when there is none.
    const std::shared_ptr<symbol>& at(const std::string& name) const {
        auto it = find(name);
        if (it == end()) throw std::out_of_range(name);
        return it->second;
    }
    std::size_t count(const std::string& name) const { return find(name) == end() ? 0 : 1; }
    bool contains(const std::string& name) const { return find(name) != end(); }
    // True when no entry is present.
    bool empty() const { return begin() == end(); }
    // The present entries.
    std::size_t size() const { return static_cast<std::size_t>(std::distance(begin(), end())); }

    // The entry of the name, absent or not, made empty when there is none.
    std::shared_ptr<symbol>& operator[](const std::string& name) {
        ++version_;
        return map_[name];
    }
    template <class V>
    std::pair<iterator, bool> insert_or_assign(const std::string& name, V&& value) {
        ++version_;
        auto [it, made] = map_.insert_or_assign(name, std::forward<V>(value));
        return {iterator(it, map_.end()), made};
    }
    // Inserts unless the name has a present entry (an absent one is replaced).
    std::pair<iterator, bool> emplace(const std::string& name, std::shared_ptr<symbol> value) {
        ++version_;
        auto [it, made] = map_.try_emplace(name, value);
        if (!made && absent(it->second)) {
            it->second = std::move(value);
            made = true;
        }
        return {iterator(it, map_.end()), made};
    }

    iterator erase(iterator it) {
        ++version_;
        return {map_.erase(it.base()), map_.end()};
    }
    iterator erase(const_iterator it) {
        ++version_;
        return {map_.erase(it.base()), map_.end()};
    }
    // Erases the entry of the name, absent or not; counts present entries erased.
    std::size_t erase(const std::string& name) {
        ++version_;
        auto it = map_.find(name);
        if (it == map_.end()) return 0;
        const bool present = !absent(it->second);
        map_.erase(it);
        return present ? 1 : 0;
    }
    void clear() {
        ++version_;
        map_.clear();
    }
    void swap(symbol_table& other) noexcept {
        ++version_;
        ++other.version_;
        map_.swap(other.map_);
    }

    // Every entry, the absent ones included: for the frame code that keeps them.
    map_type& entries() {
        ++version_;
        return map_;
    }
    const map_type& entries() const { return map_; }
    // Moves the version after changes made through the map that entries() gave out.
    void note_changes() { ++version_; }

private:
    map_type map_;
    std::uint64_t version_ = 0;
};

template <class Pred>
std::size_t erase_if(symbol_table& table, Pred pred) {
    std::size_t n = 0;
    for (auto it = table.begin(); it != table.end();) {
        if (pred(*it)) {
            it = table.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

}  // namespace zelv
