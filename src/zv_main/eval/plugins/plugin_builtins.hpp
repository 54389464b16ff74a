#pragma once
// Builtins that show the installed and loaded plug-ins: list_plugins and plugin_help.

#include <memory>
#include <string>
#include <vector>

namespace zelv {

class za_obj;

void builtin_list_plugins(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
void builtin_plugin_help(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
const std::string& list_plugins_help();
const std::string& plugin_help_help();

struct plugin_display_info {
    std::string name;
    std::string description;
};
// Display name and description from a plug-in's config.json, in the interface language.
plugin_display_info read_plugin_display_info(const std::string& plugin, const std::string& config_path,
                                             const std::string& language);

// Lays the names out in columns fitted to the window width (-1: no width known).
std::string format_in_columns(const std::vector<std::string>& names, int window_width);

}  // namespace zelv
