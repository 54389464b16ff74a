/*
 * Finds likely meanings for an unknown name in two independent ways. The first inverts a JSON
 * catalogue from plug-in to functions into function to plug-ins, drops the plug-ins already loaded
 * and turns the rest into a hint appended to the error message. The second compares a mistyped
 * word with a list of names by a bounded edit distance. The installation's catalogue is shared
 * state, built once and constant afterwards, while the distance code keeps no state between calls.
 */
#include "eval/name_suggestions.hpp"

#include "eval/lifecycle.hpp"

#include <zelvara/zv_core/plugin_manager.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

namespace zelv {

namespace {

using json = nlohmann::json;

// Adds the functions of one catalogue member; a wrong type throws and ends the reading.
void add_member(std::map<std::string, std::set<std::string>>& functions, const std::string& plugin,
                const json& value) {
    // A null member or a missing or null "functions" entry counts as providing nothing, whereas
    // any other wrong type throws and so ends the whole reading in load_text.
    if (value.is_null()) return;
    if (!value.is_object()) throw std::invalid_argument("catalogue member is not an object");
    const auto list = value.find("functions");
    if (list == value.end() || list->is_null()) return;
    if (!list->is_array()) throw std::invalid_argument("functions is not an array");
    // Conversion of a non-string entry throws before the map is touched, so names inserted earlier
    // stay and no empty entry appears.
    for (const auto& f : *list) functions[f.get<std::string>()].insert(plugin);
}

}  // namespace

// Adds to what earlier loads read, since functions_ is not cleared. Text that does not parse adds
// nothing, because parsing finishes before the first member is visited.
void plugin_catalogue::load_text(const std::string& text) {
    try {
        const json top = json::parse(text);
        if (top.is_object()) {
            for (auto it = top.begin(); it != top.end(); ++it) add_member(functions_, it.key(), it.value());
        } else if (top.is_array()) {
            std::size_t index = 0;
            // Members of an array have no key, so their index serves as the plug-in name: "0", "1"
            // and so on.
            for (const auto& v : top) add_member(functions_, std::to_string(index++), v);
        } else {
            add_member(functions_, "", top);
        }
    } catch (const std::exception&) {
        // What was read before the fault stays usable.
    }
}

void plugin_catalogue::load_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened leaves the catalogue as it was, without an error.
    if (!in) return;
    load_text(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

// The pointer leads into the catalogue's own map, so it is valid only as long as the catalogue
// lives.
const std::set<std::string>* plugin_catalogue::providers(const std::string& function) const {
    const auto it = functions_.find(function);
    return it == functions_.end() ? nullptr : &it->second;
}

const plugin_catalogue& default_plugin_catalogue() {
    // Later changes to the file are not seen while the program runs, and a missing file gives an
    // empty catalogue for good.
    static const plugin_catalogue catalogue = [] {
        plugin_catalogue c;
        c.load_file(software_root() + "/config/default_plugins.json");
        return c;
    }();
    return catalogue;
}

std::set<std::string> find_plugin_providers(const std::string& function) {
    std::set<std::string> names;
    if (const auto* all = default_plugin_catalogue().providers(function))
        for (const auto& p : *all)
            if (!global::plugin_mgr().is_loaded(p)) names.insert(p);
    return names;
}

std::string plugin_hint_text(const std::string& function, const std::set<std::string>& plugins) {
    std::string text = format_message(kernel_gettext("函数 '%s' 可能是如下插件提供的：\n\n"), function.c_str());
    text += "    ";
    for (const auto& p : plugins) text += p + " ";
    text += "\n\n";
    text += kernel_gettext("请使用 load_plugin 函数载入插件再进行调用，例如：\n\n");
    // The example takes the first plug-in in sorted order; with an empty set begin() could not be
    // dereferenced.
    text += format_message("    load_plugin('%s');\n    %s", plugins.begin()->c_str(), function.c_str());
    return text;
}

std::string with_plugin_hint(const std::string& message, const std::string& name) {
    const auto plugins = find_plugin_providers(name);
    if (plugins.empty()) return message;
    return message + "\n\n" + plugin_hint_text(name, plugins);
}

// Shortest edit script without substitutions (the O(NP) method): the distance is delta + 2p.
int insert_delete_distance(const std::string& a, const std::string& b, int limit) {
    // With x the shorter string delta is never negative, and it is a lower bound of the distance,
    // which allows the early answer below.
    const std::string& x = a.size() <= b.size() ? a : b;
    const std::string& y = a.size() <= b.size() ? b : a;
    const long m = static_cast<long>(x.size()), n = static_cast<long>(y.size());
    const long delta = n - m;
    if (delta > limit) return limit + 1;
    const long offset = m + 1;
    // fp[k] is the furthest row reached in y on diagonal k = row - col. The diagonals touched run
    // from -(m + 1) to n + 1, which the offset maps to indices 0 to m + n + 2.
    std::vector<long> fp(static_cast<std::size_t>(m + n + 3), -1);
    auto at = [&](long k) -> long& { return fp[static_cast<std::size_t>(k + offset)]; };
    auto snake = [&](long k, long row) {
        long col = row - k;
        while (col < m && row < n && x[static_cast<std::size_t>(col)] == y[static_cast<std::size_t>(row)]) {
            ++col;
            ++row;
        }
        return row;
    };
    for (long p = 0;; ++p) {
        if (delta + 2 * p > limit) return limit + 1;
        // Both loops move towards delta, so each diagonal uses its outer neighbour from the
        // previous round and its inner neighbour from this one. For "ab" and "acb", delta is 1:
        // diagonal 0 reaches row 1, diagonal 1 starts at row 2, matches "b" and reaches row 3 = n,
        // so the answer is 1.
        for (long k = -p; k < delta; ++k) at(k) = snake(k, std::max(at(k - 1) + 1, at(k + 1)));
        for (long k = delta + p; k > delta; --k) at(k) = snake(k, std::max(at(k - 1) + 1, at(k + 1)));
        at(delta) = snake(delta, std::max(at(delta - 1) + 1, at(delta + 1)));
        if (at(delta) == n) return static_cast<int>(delta + 2 * p);
    }
}

std::vector<std::string> suggest_names(const std::string& word, const std::vector<std::string>& names, int limit) {
    std::vector<std::string> chosen;
    if (word.size() <= 1) return chosen;
    // Under limit 1 a short word matches only itself or a name with one byte more or less; "sin"
    // and "sim" are at distance 2.
    const int effective = word.size() < 5 ? 1 : limit;
    for (const auto& name : names)
        if (insert_delete_distance(word, name, effective) <= effective) chosen.push_back(name);
    return chosen;
}

std::vector<std::string> suggest_keywords(const std::string& word, int limit) {
    std::string list;
    // Without the key the list stays empty and nothing is suggested.
    if (has_export_function("keyword_list")) F2KQueryInplace("keyword_list", nullptr, &list);
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < list.size()) {
        const auto end = list.find(';', start);
        // The last name needs no closing semicolon: "a;b" and "a;b;" both give a and b.
        if (end == std::string::npos) {
            names.push_back(list.substr(start));
            break;
        }
        names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return suggest_names(word, names, limit);
}

}  // namespace zelv
