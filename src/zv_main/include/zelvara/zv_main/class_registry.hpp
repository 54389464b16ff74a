#pragma once
// The process-wide table of defined classes: full (package-qualified) name -> shared metadata,
// and the class identifiers handed out so far. The map is used on the interpreter thread only;
// only the identifier counter is atomic.
//
// The metadata type provides, found by argument-dependent lookup:
//   int meta_class_id(const Meta&); const std::string& meta_full_name(const Meta&);
//   void meta_set_valid(Meta&, bool);

#include <atomic>
#include <map>
#include <memory>
#include <string>

namespace zelv {

template <class Meta>
class basic_class_registry {
public:
    using meta_ptr = std::shared_ptr<Meta>;

    meta_ptr find(const std::string& name) const {
        auto it = classes_.find(name);
        return it == classes_.end() ? nullptr : it->second;
    }

    meta_ptr find_by_id(int id) const {
        if (id < 0) return nullptr;
        for (const auto& [name, meta] : classes_)
            if (meta && meta_class_id(*meta) == id) return meta;
        return nullptr;
    }

    // 1 for the first call; identifiers are never reused, not even after clear().
    int next_class_id() { return last_class_id_.fetch_add(1) + 1; }

    // Creates the entry of the metadata's full name or replaces its metadata.
    void add(const meta_ptr& meta) {
        if (meta) classes_[meta_full_name(*meta)] = meta;
    }

    void invalidate(const std::string& name) {
        if (auto meta = find(name)) meta_set_valid(*meta, false);
    }

    // Every class but the built-in base class "handle".
    void invalidate_all() {
        for (auto& [name, meta] : classes_)
            if (meta && name != "handle") meta_set_valid(*meta, false);
    }

    void clear() { classes_.clear(); }
    std::size_t size() const { return classes_.size(); }

private:
    std::map<std::string, meta_ptr> classes_;
    std::atomic<int> last_class_id_{0};
};

}  // namespace zelv
