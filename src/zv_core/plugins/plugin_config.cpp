// Plug-in descriptions: config.json, the translated texts and version requirements.
#include <zelvara/zv_core/plugin_config.hpp>

#include <fstream>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include <zelvara/zv_core/core_bridge.hpp>

namespace zelv::internal {

plugin_config_registry& plugin_config_registry::get_instance()
{
    static plugin_config_registry registry;
    return registry;
}

plugin_config* plugin_config_registry::find(const std::string& name)
{
    auto it = configs.find(name);
    return it == configs.end() ? nullptr : &it->second;
}

plugin_config& plugin_config_registry::get_or_create(const std::string& name) { return configs[name]; }

namespace {

using json = nlohmann::json;

// Values read as text: numbers and booleans as their literal text; objects, arrays, null and
// missing keys as empty text. The path is "."-separated.
std::string text_at(const json& root, const std::string& path)
{
    const json* node = &root;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = path.find('.', start);
        const std::string key = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!node->is_object()) return {};
        auto it = node->find(key);
        if (it == node->end()) return {};
        node = &*it;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (node->is_string()) return node->get<std::string>();
    if (node->is_number() || node->is_boolean()) return node->dump();
    return {};
}

std::string user_language()
{
    const auto* reply = static_cast<const std::string*>(global::F2KQuery_fwd("get_user_language", nullptr));
    return reply ? *reply : std::string();
}

}  // namespace

void read_plugin_config(const std::string& dir, const std::string& name, bool is_toolbox)
{
    auto& reg = plugin_config_registry::get_instance();
    json root;
    bool parsed = false;
    {
        std::ifstream in(dir + name + "/config.json");
        if (in) {
            root = json::parse(in, nullptr, false);
            parsed = !root.is_discarded();
        }
    }
    plugin_config& rec = reg.get_or_create(name);
    rec.path = dir + name;
    if (!parsed) return;
    rec.version = text_at(root, "version");
    rec.Bversion = text_at(root, "Bversion");
    rec.icon = text_at(root, "icon");
    rec.release_date = text_at(root, "release_date");
    rec.is_toolbox = is_toolbox;

    rec.description.clear();
    const std::string lang = user_language();
    std::string* fields[] = {&rec.name, &rec.author, &rec.description};
    const char* keys[] = {"name", "author", "description"};
    if (lang.size() >= 5)
        for (int k = 0; k < 3; ++k) *fields[k] = text_at(root, "translations." + lang.substr(0, 5) + "." + keys[k]);
    if (lang.size() >= 2)
        for (int k = 0; k < 3; ++k)
            if (fields[k]->empty()) *fields[k] = text_at(root, "translations." + lang.substr(0, 2) + "." + keys[k]);
    for (int k = 0; k < 3; ++k)
        if (fields[k]->empty()) *fields[k] = text_at(root, keys[k]);

    rec.depends.clear();
    auto deps = root.find("depends");
    if (deps == root.end() || !(deps->is_array() || deps->is_object())) return;
    std::unordered_set<std::string> seen;
    for (const auto& child : *deps) {
        std::string dep = text_at(child, "name");
        if (!seen.insert(dep).second) continue;
        rec.depends.push_back({std::move(dep), text_at(child, "version")});
    }
}

namespace {

bool version_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Components split at "."; false when a component holds another character.
bool split_version(const std::string& text, std::vector<std::string>& out)
{
    out.assign(1, std::string());
    for (char c : text) {
        if (c == '.') out.emplace_back();
        else if (version_char(c)) out.back() += c;
        else return false;
    }
    return true;
}

int compare_versions(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k)
        if (int c = a[k].compare(b[k]); c != 0) return c < 0 ? -1 : 1;
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

enum class op { none, eq, gt, ge, lt, le };

bool holds(op o, int cmp)
{
    switch (o) {
    case op::eq: return cmp == 0;
    case op::gt: return cmp > 0;
    case op::ge: return cmp >= 0;
    case op::lt: return cmp < 0;
    case op::le: return cmp <= 0;
    case op::none: break;
    }
    return false;
}

}  // namespace

version_check check_version_requirement(const std::string& version, const std::string& requirement)
{
    std::vector<std::string> have;
    if (!split_version(version, have)) return version_check::malformed;
    op pending = op::none;
    std::string operand;
    std::size_t i = 0;
    const std::size_t n = requirement.size();
    auto finish = [&]() -> version_check {
        std::vector<std::string> want;
        split_version(operand, want);
        const bool ok = holds(pending, compare_versions(have, want));
        pending = op::none;
        operand.clear();
        return ok ? version_check::met : version_check::mismatch;
    };
    while (i <= n) {
        const char c = i < n ? requirement[i] : ',';
        if (c == '=' || c == '<' || c == '>') {
            if (pending != op::none) return version_check::malformed;
            const bool eq_next = i + 1 < n && requirement[i + 1] == '=';
            if (c == '=') {
                if (!eq_next) return version_check::malformed;
                pending = op::eq;
            } else {
                pending = c == '<' ? (eq_next ? op::le : op::lt) : (eq_next ? op::ge : op::gt);
            }
            i += eq_next ? 2 : 1;
            continue;
        }
        if (c == ',') {
            if (pending == op::none) return version_check::malformed;
            if (finish() == version_check::mismatch) return version_check::mismatch;
            ++i;
            continue;
        }
        if (version_char(c) || c == '.') {
            if (pending == op::none) return version_check::malformed;
            operand += c;
            ++i;
            continue;
        }
        return version_check::malformed;
    }
    return version_check::met;
}

}  // namespace zelv::internal
