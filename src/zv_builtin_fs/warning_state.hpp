#pragma once
// Which warnings are shown: all of them (the start state), none, or all but some identifiers.
#include <mutex>
#include <set>
#include <string>

namespace zelv::fs {

class warning_state {
public:
    static warning_state& instance();
    // Whether a warning with this identifier (empty: none) is shown.
    bool enabled(const std::string& identifier) const;
    // The switch of one identifier, or of all warnings for "" and "all".
    bool id_on(const std::string& identifier) const;
    void set(const std::string& identifier, bool on);

private:
    mutable std::mutex mutex_;
    bool all_on_ = true;
    std::set<std::string> disabled_;
};

}  // namespace zelv::fs
