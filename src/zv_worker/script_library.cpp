#include "dynamic_library.hpp"
#include "path_folder.hpp"
#include "printf_format.hpp"

#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/output_channel.hpp>
#include <zelvara/zv_worker/script_header.hpp>
#include <zelvara/zv_worker/text_domain.hpp>

#include <dlfcn.h>

#include <sstream>

namespace zelv::internal {

bool load_script_library(PathFolder& folder, const std::string& library)
{
    using list_fn = const char* const* (*)();
    shared_object lib;
    list_fn files = nullptr;
    list_fn contents = nullptr;
    if (lib.open(library, RTLD_LAZY)) {
        files = reinterpret_cast<list_fn>(lib.symbol("get_script_files"));
        contents = reinterpret_cast<list_fn>(lib.symbol("get_script_contents"));
    }
    if (!files || !contents) {
        io::write_err_flush(printf_format(worker_gettext("无法加载脚本库 [%s]：无效格式或文件已损坏。\n"),
                                          library.c_str()));
        return false;
    }
    const char* const* names = files();
    const char* const* texts = contents();
    const PathEntry library_entry(library);
    for (size_t i = 0; names && names[i]; ++i) {
        const std::string name = file_basename(names[i]);
        const char* raw = texts ? texts[i] : nullptr;
        std::string text = raw ? raw : "";
        if (!is_utf8_text(text.data(), static_cast<long>(text.size())))
            text = gbk_to_utf8(text.c_str());
        std::istringstream in(text);
        bool is_function = false;
        std::string help;
        scan_script_stream(in, is_function, help, true, false);

        auto entry = std::make_shared<PathEntry>();
        entry->kind = is_function ? library_function : library_script;
        entry->path = library_entry.path;
        entry->watched = true;
        entry->builtin = library_entry.builtin;
        entry->classified = now_time();
        entry->source = std::make_shared<const std::string>(std::move(text));
        entry->help = std::make_shared<const std::string>(std::move(help));
        auto& group = folder.groups[name];
        if (!group)
            group = std::make_shared<name_group>();
        group->push_back(std::move(entry));
    }
    return true;
}

}  // namespace zelv::internal
