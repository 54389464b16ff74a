#include "eval/zpcode/zpcode_builtin.hpp"

#include "eval/nodes/evaluator.hpp"
#include "eval/builtin_args.hpp"
#include "eval/workspace.hpp"
#include "eval/zpcode/zpfile.hpp"

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_worker/settings_manager.hpp>

#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zelv {

namespace {

using namespace builtin_args;
namespace fs = std::filesystem;

struct path_answer {
    int* kind;
    std::string* path;
};

void warn_at_base(const std::string& text) {
    pcdata* base = get_pcdata(2);
    if (!base) return;
    report_message(*base, base->tree, text, true);
}

bool is_m_extension(const std::string& extension) { return extension == ".m" || extension == ".M"; }

// Kinds of M source files answered by the search path: function, script, class definition.
bool lookup_m_file(const std::string& name, std::string& path) {
    if (!has_export_function("pl_lookup")) return false;
    int kind = 0;
    path_answer answer{&kind, &path};
    if (!F2KQueryInplace("pl_lookup", const_cast<char*>(name.c_str()), &answer)) return false;
    return kind == 1 || kind == 2 || kind == 32;
}

}  // namespace

std::string zp_output_path(const std::string& source, bool in_place) {
    const std::string name = file_basename(source) + ".zp";
    if (!in_place) return name;
    const std::string folder = file_path(source);
    return folder.empty() ? name : folder + "/" + name;
}

int write_zp_file(const std::string& source, bool in_place) {
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        warn_at_base(format_message(
            kernel_gettext("生成失败，无法打开文件 '%s'，请检查文件是否存在以及权限是否正确。\n"), source.c_str()));
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string target = zp_output_path(source, in_place);
    bool written = false;
    try {
        written = zpfile::encrypt(target, text, nullptr);
    } catch (const settings_refused& e) {
        // No key can be made now: say why, so that the user can recover the old one.
        warn_at_base(format_message(kernel_gettext("生成 ZP 文件 '%s' 失败：%s\n"), target.c_str(), zelv::internal::error_text(e).c_str()));
        return 1;
    }
    if (!written) {
        warn_at_base(format_message(kernel_gettext("生成 ZP 文件 '%s' 失败，可能是 IO 或文件系统权限问题。\n"),
                                    target.c_str()));
        return 1;
    }
    return 0;
}

void builtin_zpcode(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out) {
    if (in.empty()) throw std::invalid_argument(core_text("输入参数过少。"));
    if (out.empty()) throw std::invalid_argument(core_text("输出参数过少。"));
    if (out.size() > 1) throw std::invalid_argument(core_text("输出参数过多。"));
    if (!is_statement_call(out)) throw std::invalid_argument(kernel_gettext("输出参数过多。"));
    std::vector<std::string> names;
    for (const auto& v : in) {
        if (!v || !is_text(*v)) throw std::invalid_argument(kernel_gettext("输入参数必须为字符串标量或字符向量。"));
        names.push_back(text_of(*v));
    }
    const bool in_place = names.back() == "-inplace";
    if (in_place) names.pop_back();
    for (const auto& name : names) {
        const std::string extension = file_extension(name);
        std::error_code ec;
        if (is_m_extension(extension)) {
            write_zp_file(name, in_place);
        } else if (extension.empty() && fs::is_directory(name, ec)) {
            for (fs::directory_iterator it(name, ec), end; !ec && it != end; it.increment(ec)) {
                std::error_code probe;
                if (it->is_directory(probe)) continue;
                if (is_m_extension(it->path().extension().string())) write_zp_file(it->path().string(), in_place);
            }
        } else if (extension.empty()) {
            std::string path;
            if (lookup_m_file(name, path))
                write_zp_file(path, in_place);
            else
                warn_at_base(format_message(
                    kernel_gettext("无法找到 '%s' 对应的 M 文件。请检查文件是否存在以及权限是否正确。\n"), name.c_str()));
        } else {
            warn_at_base(kernel_gettext("仅支持将 M 文件转化为 ZP 文件。\n"));
        }
    }
}

const std::string& zpcode_help() {
    static const std::string text = kernel_gettext(
        "\nzpcode 将 M 文件转换为加密的 ZP 文件。\n\n"
        "    zpcode(F1, F2, ...) 将 M 文件 F1、F2 ... 转换为同名的 .zp 文件，写入当前文件夹。\n"
        "    参数可以是带 .m 扩展名的文件、文件夹（转换其中的全部 M 文件）或搜索路径上的函数名。\n"
        "    zpcode(___, '-inplace') 将每个 .zp 文件写在对应 M 文件所在的文件夹中。\n\n"
        "    搜索路径上的 ZP 文件优先于同名的 M 文件。ZP 文件只是使源代码不能被直接阅读，\n"
        "    不能防止拥有本程序的人还原源代码。\n");
    return text;
}

}  // namespace zelv
