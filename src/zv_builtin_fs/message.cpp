// message: translated script texts, used as they are or as a sprintf format.
#include <fstream>
#include <stdexcept>

#include <zelvara/zv_core/core_bridge.hpp>

#include "fs_builtins.hpp"

namespace zelv::fs {

namespace {

constexpr long export_plain = 0x3A9C5E17;
constexpr long export_with_sources = 0xD2B06F4C;

// A string scalar gives a string back; an argument of another type gets a char array.
std::shared_ptr<za_obj> text_like(const za_obj& model, const char* text) {
    if (model.type() == ZA_STRING) return std::make_shared<za_obj>(std::string(text));
    return std::make_shared<za_obj>(text, ZA_CHAR);
}

}  // namespace

void builtin_message(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    if (out.empty()) core_arg_error("输出参数过少。");
    if (out.size() != 1) core_arg_error("输出参数过多。");
    try {
        // dgettext returns its argument pointer when no translation exists, so id must live as
        // long as translated is used.
        const std::string id = in[0]->as_string();
        const char* translated = dgettext("zelv_scripts", id.c_str());
        if (in.size() == 1) {
            out[0] = text_like(*in[0], translated);
            return;
        }
        // The translation replaces the id in a copy, so in[0] is unchanged if builtin_sprintf
        // throws and the code below reads it again.
        inputs_t args(in);
        args[0] = text_like(*in[0], translated);
        builtin_sprintf(args, out);
        return;
    } catch (...) {
    }
    // Reached after any exception above. The argument is now tried as one of the two export codes;
    // another number, or an exception here, ends in the argument error.
    try {
        const long code = in[0]->as_int();
        if (code == export_plain || code == export_with_sources) {
            std::ofstream file("zelv_help.pot", std::ios::out | std::ios::trunc);
            std::ostream* stream = &file;
            global::F2KQuery_fwd(code == export_plain ? "pl_export_help" : "pl_export_help_d", stream);
            file.close();
            out[0] = std::make_shared<za_obj>(std::string(tr("已经导出到当前目录。")));
            return;
        }
    } catch (...) {
    }
    arg_error("输入参数错误");
}

}  // namespace zelv::fs
