// Builtins whose work the desktop front-end does: the simulation status pair and edit. The
// terminal and batch front-ends leave their requests unanswered.
#include <filesystem>
#include <list>
#include <sstream>
#include <unordered_set>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../format_text.hpp"
#include "pathtools.hpp"

namespace zelv::fs {

namespace {

namespace stdfs = std::filesystem;

// Crosses the bridge as an untyped pointer, so the member order is part of the agreement with the
// receiver. Both pointers are borrowed from the caller's locals, and null stands for a value that
// is not passed on.
struct progress_request {
    const char* status;
    const std::int32_t* progress;
};

// The error_code overload keeps a failed lookup from throwing; it then counts as not existing.
bool entry_exists(const stdfs::path& p) {
    std::error_code ec;
    return stdfs::exists(p, ec);
}

// The name with ".m" when its last component has no extension.
stdfs::path with_default_extension(const std::string& name) {
    stdfs::path p(name);
    // += appends to the text itself, where / would start a new component: "a.b/run" becomes
    // "a.b/run.m" and "data.txt" stays.
    if (!p.filename().has_extension()) p += ".m";
    return p;
}

}  // namespace

void builtin_getSimuStatus(inputs_t& in, outputs_t& out) {
    if (!in.empty()) core_arg_error("输入参数过多。");
    check_outputs(out, 1);
    auto* s = new structure();
    // Set before the query, so each early return below still gives a structure, only without
    // fields. s stays usable for filling it.
    out[0] = std::make_shared<za_obj>(ZA_STRUCT, s);
    const auto* text = static_cast<const std::string*>(global::F2KQuery_fwd("read_simu_db_status", nullptr));
    if (!text) return;
    boost::property_tree::ptree tree;
    try {
        std::istringstream stream(*text);
        boost::property_tree::read_json(stream, tree);
    } catch (const boost::property_tree::json_parser_error&) {
        return;
    }
    // Each member has its own try, so one bad member does not cost the others. A JSON 1 gives true
    // and 0 false; a JSON true is held as the text "true", fails the integer conversion and is
    // left out.
    for (const char* member : {"Isdbon", "Isdboff", "Isdbback"}) {
        try {
            const std::int32_t v = tree.get_child(member).get_value<std::int32_t>();
            s->set_field(member, new za_obj(v != 0));
        } catch (const std::exception&) {
            // a missing or non-integer member leaves its field out
        }
    }
}

void builtin_setSimuStatus(inputs_t& in, outputs_t& out) {
    check_inputs(in, 2, 2);
    check_outputs(out, 1);
    if (!is_text_arg(*in[0])) arg_error("参数 1 必须为文本。");
    const std::string status = in[0]->as_string();
    std::int32_t progress = 0;
    try {
        progress = static_cast<std::int32_t>(in[1]->as_int());
    } catch (const std::exception&) {
        arg_error("参数 2 必须为 [0,100] 的整数值。");
    }
    // A progress of 40 is passed by address, 101 or -1 as null. The request points into status and
    // progress, so both must outlive the query.
    progress_request request{status.empty() ? nullptr : status.c_str(),
                             progress >= 0 && progress <= 100 ? &progress : nullptr};
    const void* answer = global::K2FQuery_fwd("set_simu_status_progress", &request);
    // No answer and a zero byte both give false.
    out[0] = std::make_shared<za_obj>(answer != nullptr && *static_cast<const unsigned char*>(answer) != 0);
}

std::vector<std::string> removeDuplicateEditTargets(const std::vector<std::string>& names) {
    std::unordered_set<std::string> seen;
    std::vector<std::string> kept;
    for (const std::string& name : names)
        if (checkEditTarget(name, seen)) kept.push_back(name);
    return kept;
}

// Names are compared as absolute text with the extension added: "run" after "run.m" is a repeat,
// while "./run" is not, because nothing is normalised.
bool checkEditTarget(const std::string& name, std::unordered_set<std::string>& seen) {
    const stdfs::path p = with_default_extension(name);
    std::error_code ec;
    const stdfs::path full = p.has_root_directory() ? p : stdfs::current_path(ec) / p;
    // A repeat can skip the checks below: its first occurrence has passed them.
    if (seen.contains(full.string())) return false;
    // A folder is refused under its written name too, before ".m" was added.
    const stdfs::path written = stdfs::path(name).has_root_directory() ? stdfs::path(name) : stdfs::current_path(ec) / name;
    if (stdfs::is_directory(full, ec) || stdfs::is_directory(written, ec))
        arg_error_text(formatText(tr("无法编辑目录 %s"), name.c_str()));
    // Only the parent folder must exist; the file itself may be new.
    if (full.has_parent_path() && !entry_exists(full.parent_path())) {
        char buffer[8192];
        formatBuffer(buffer, sizeof buffer, tr("找不到 '%1$s' 和 '%1$s.m'"), name.c_str());
        arg_error_text(buffer);
    }
    seen.insert(full.string());
    return true;
}

void builtin_edit(inputs_t& in, outputs_t& out) {
    check_no_result(out);
    // Input by input: a kind error and an empty name are raised in the order of the inputs.
    std::vector<std::string> names;
    for (const auto& v : in) {
        if (!is_text_arg(*v)) arg_error("文件名称必须为字符向量或字符串标量。");
        names.push_back(v->as_string());
        if (names.back().empty()) arg_error("文件名必须为非空字符向量或字符串标量。");
    }
    std::vector<std::string> resolved;
    if (names.empty()) {
        resolved.emplace_back();
    } else {
        const std::vector<std::string> kept = removeDuplicateEditTargets(names);
        // The limit counts what is left after repeats: 130 names with 3 repeats pass as 127.
        if (kept.size() > 128) arg_error("edit 输入的文件名数量必须不超过 128 个。");
        const std::list<std::string>* list = searchPathList();
        for (const std::string& name : kept) {
            const stdfs::path p = with_default_extension(name);
            std::string target = p.string();
            // The search path is consulted only for a relative name not found in the current
            // folder, and its first match wins. Without a match the name goes on as it is.
            if (!p.has_root_directory() && !entry_exists(p) && list)
                for (const std::string& folder : *list)
                    if (entry_exists(stdfs::path(folder) / p)) {
                        target = (stdfs::path(folder) / p).string();
                        break;
                    }
            resolved.push_back(std::move(target));
        }
    }
    // Filled only once resolved is complete: growing that vector could move its strings and leave
    // these pointers dangling. The closing null marks the end, as no count is sent.
    std::vector<const char*> record;
    for (const std::string& r : resolved) record.push_back(r.c_str());
    record.push_back(nullptr);
    global::K2FQuery_fwd("edit", record.data());
}

}  // namespace zelv::fs
