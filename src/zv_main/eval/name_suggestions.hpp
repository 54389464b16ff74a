#pragma once
// Pointers to what a user may have meant by a name that does not exist: the optional plug-ins
// that provide a function of that name, and the known names close to a mistyped word.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zelv {

// Function name -> the plug-ins that provide it, from a catalogue file of the form
// {"plugin": {"functions": ["f", ...]}, ...}. Reading stops silently at the first malformed part.
class plugin_catalogue {
public:
    void load_file(const std::string& path);
    void load_text(const std::string& text);
    const std::set<std::string>* providers(const std::string& function) const;

private:
    std::map<std::string, std::set<std::string>> functions_;
};

// The installation's catalogue (config/default_plugins.json), read on first use.
const plugin_catalogue& default_plugin_catalogue();

// The catalogued plug-ins providing the function that are not loaded; empty when none.
std::set<std::string> find_plugin_providers(const std::string& function);

// The hint appended to an undefined-name error; `plugins` must not be empty.
std::string plugin_hint_text(const std::string& function, const std::set<std::string>& plugins);

// The undefined-name message with the plug-in hint appended when a plug-in provides the name.
std::string with_plugin_hint(const std::string& message, const std::string& name);

// Insertions plus deletions turning one byte string into the other (a change counts 2); stops
// counting once the distance is known to exceed `limit` and answers limit + 1 then.
int insert_delete_distance(const std::string& a, const std::string& b, int limit);

// Names of the list within the distance limit of the word (limit 1 for words shorter than 5
// bytes, nothing for words of at most one byte), in list order.
std::vector<std::string> suggest_names(const std::string& word, const std::vector<std::string>& names, int limit);
// The same over the known keywords and function names ("keyword_list").
std::vector<std::string> suggest_keywords(const std::string& word, int limit);

}  // namespace zelv
