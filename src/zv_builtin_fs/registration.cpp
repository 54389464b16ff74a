// The file library's builtins, the disp overload and their help texts, registered while the
// library is loaded and withdrawn, in reverse order, when it is unloaded.
#include <string>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

#include "fs_builtins.hpp"

namespace zelv::fs {

namespace {

// Stands above registrar because objects in one source file are initialised in order of definition
// and destroyed in reverse, so the rows exist for as long as the registrar does. A row with
// nullptr in the third place, like the two _bk names, brings no help text.
const builtin_row builtin_table[] = {
    {"assert", builtin_assert,
     "\nassert 条件为 false 时引发错误。\n\n    assert(cond)，如果 cond 为 false，会引发错误。\n\n"
     "    assert(cond,msg)，如果 cond 为 false，会引发错误并显示错误消息 msg。\n"},
    {"disp", builtin_disp,
     "\ndisp 显示变量的值。\n\n    disp(X) 显示变量 X 的值，而不打印变量的名称。文本按原样显示为一行，空值不显示。\n"},
    {"doc", builtin_doc,
     "\ndoc 打开帮助文档。\n\n    doc 打开帮助文档的首页。\n    doc name 显示 name 的帮助文档。\n"},
    {"error", builtin_error,
     "\nerror 引发错误并显示错误消息。\n\n    error(msg) 引发错误，错误消息为 msg。msg 为空时不引发错误。\n"
     "    msg 原样使用，其中的转换符和转义序列不被替换；需要时先用 sprintf 生成消息。\n"},
    {"error_bk", builtin_error_bk, nullptr},
    {"warning_bk", builtin_warning_bk, nullptr},
    {"warning", builtin_warning,
     "\nwarning 显示警告信息。\n\n    warning(msg) 显示警告信息 msg。\n"
     "    warning(msg, A1, ..., An) 按 sprintf 的格式规则显示警告信息。\n"
     "    warning(warnID, msg, A1, ..., An) 显示标识符为 warnID 的警告信息。\n"
     "    warning('off') 与 warning('on') 关闭或打开全部警告。\n"
     "    warning('off', warnID) 与 warning('on', warnID) 关闭或打开标识符为 warnID 的警告。\n"
     "    warnStruct = warning(___) 返回调用前的警告状态。\n"},
    {"sprintf", builtin_sprintf,
     "\nsprintf 将数据格式化为字符串或字符向量。\n\n    str = sprintf(formatSpec, A1, ..., An)\n"
     "    [str, errmsg] = sprintf(formatSpec, A1, ..., An)\n\n"
     "    转换符 %d %i %u %o %x %X %f %F %e %E %g %G %c %s，可带标志 - + 空格 0 #、宽度和精度（可为 *）。\n"
     "    数组按列逐个元素使用；值多于转换符时重复使用格式。\n"},
    {"fprintf", builtin_fprintf,
     "\nfprintf 将数据写入文本文件或命令行窗口。\n\n    fprintf(formatSpec, A1, ..., An)\n"
     "    fprintf(fileID, formatSpec, A1, ..., An)，fileID 为 1 时写入标准输出，为 2 时写入标准错误。\n"
     "    nbytes = fprintf(___) 返回写入的字节数。\n"},
    {"format", builtin_format,
     "\nformat 设置输出显示格式。\n\n    format style，style 为 short、long、shortE、longE、shortG、longG、shortEng、longEng、\n"
     "    hex、+、bank、rational 之一；format loose 与 format compact 设置行间距。\n"
     "    fmt = format(___) 返回调用前的格式。\n"},
    {"message", builtin_message,
     "\nmessage 返回翻译后的消息文本。\n\n    msg = message(id) 返回 id 的翻译。\n"
     "    msg = message(formatSpec, A1, ..., An) 以 formatSpec 的翻译为格式调用 sprintf。\n"},
};

// Also the lookup key for dgettext: when this text changes without the message catalogue, dgettext
// finds no translation and returns the text as it stands here.
const char* const extra_disp_help =
    "\ndisp 显示变量的值。\n\n    disp(X, Y) 显示变量 X 和 Y 的值，而不打印变量的名称。\n    该函数是 disp(X) 的重载。\n";

// The table first, then the disp overload; withdrawn the other way round.
class fs_registrar {
public:
    // The body runs after table_ has been constructed, which is what puts the overload after the
    // table.
    fs_registrar() {
        register_overload_function("disp", "builtin_extra", builtin_extra_disp);
        // Built once at load time: the registry remembers where the text came from.
        extra_disp_help_ = dgettext("zelv_builtin", extra_disp_help);
        // The text is held in a member, and the destructor body withdraws the help before that
        // member is destroyed.
        register_help("builtin_extra::disp", extra_disp_help_);
    }
    // Runs before the members are destroyed, so the overload and its help go before table_ does.
    ~fs_registrar() {
        // Skips the two calls below and nothing else: the members are still destroyed afterwards.
        if (builtin_tables_kept_to_exit()) return;
        // The names here must stay equal to those used in the constructor.
        unregister_help("builtin_extra::disp");
        unregister_overload_function("disp", "builtin_extra");
    }

private:
    // Has to be a member rather than a local of the constructor, since its lifetime spans the
    // registration.
    builtin_table_registrar table_{builtin_table};
    std::string extra_disp_help_;
};

// Constructing this object at load time and destroying it at unload is what triggers everything
// above; no other code refers to it.
const fs_registrar registrar;

}  // namespace

}  // namespace zelv::fs
