// The debugger's builtins: thin fronts that check their arguments and the debug state, then call
// the debugger and print what it answers.

#include "eval/builtin_args.hpp"
#include "eval/debugger/debug_builtins.hpp"
#include "eval/debugger/debugger.hpp"
#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/process_services.hpp"

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/path_loader.hpp>

#include <charconv>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>

namespace zelv {

namespace {

using namespace debug;
using builtin_args::check_counts;
using builtin_args::is_statement_call;
using builtin_args::is_text;
using builtin_args::text_of;

// The counts of a builtin that gives no result, called as a statement.
void check_statement_call(const input_values& in, const output_values& out, std::size_t low, std::size_t high) {
    check_counts(in, out, low, high, 1);
    // Too many outputs raise an error, while a wrong argument type is answered with a printed
    // message and a normal return.
    if (!is_statement_call(out)) throw std::invalid_argument(kernel_gettext("输出参数过多。"));
}

// The debugger's texts are printed on lines of their own: a text left without a line end would
// be overwritten by the prompt that the terminal draws next.
void print(const std::string& text) {
    // An empty text is written as it is, so an empty breakpoint list does not print a blank line.
    if (text.empty() || text.back() == '\n')
        write_to_cout_flush(text);
    else
        write_to_cout_flush(text + "\n");
}

// On failure the message has already been printed and out is untouched, so callers just return.
bool arg_to_text(const za_obj& v, std::string& out, const std::string& message) {
    if (!is_text(v)) {
        print(message);
        return false;
    }
    out = text_of(v);
    return true;
}

// Accepts numbers and also text holding a whole number, because a command typed as "dbstop 10" can
// deliver its argument as text. On false the message has been printed and out must not be used.
bool arg_to_int(const za_obj& v, int& out, const std::string& message) {
    const int t = v.type();
    // Relies on the numeric type constants lying in one unbroken run from ZA_INT8 to
    // ZA_COMPLEX_SINGLE.
    if (t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) {
        // A number past the 32-bit range would wrap to some other line.
        const auto n = v.as_int();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            print(message);
            return false;
        }
        out = static_cast<int>(n);
        return true;
    }
    if (is_text(v)) {
        // A text that is not a whole number (dbframe abc) gets the command's usage text.
        const std::string text = text_of(v);
        const char* end = text.data() + text.size();
        const auto [p, ec] = std::from_chars(text.data(), end, out);
        // The whole text must be used up: "12" and "-3" pass, while "12a" and "1.5" stop early and
        // " 12" fails on the space. "12a" has by then stored 12 in out, another reason not to read
        // it after a failure.
        if (ec == std::errc() && p == end && !text.empty()) return true;
        print(message);
        return false;
    }
    print(message);
    return false;
}

// Accepts running and prompt states alike; require_prompt below accepts state 2 alone, because its
// callers need a current stop to work on.
bool require_debug_mode() {
    if (get_debug_state() != 0) return true;
    print(kernel_gettext("此函数应在调试模式下使用。\n"));
    return false;
}

bool require_prompt() {
    if (get_debug_state() == 2) return true;
    print(kernel_gettext("此函数应在交互调试模式下使用。\n"));
    return false;
}

// A bare command name is looked up as a script on the search path; a path is made canonical.
bool resolve_name(const std::string& name, std::string& path) {
    // A name equal to its own base name has no folder part, so it goes to the script lookup and
    // not to the current folder.
    if (file_basename(name) == name) {
        std::pair<bool, std::string> found;
        if (!lookup_script(name, found)) {
            print(format_message(kernel_gettext("没有找到命令 [%s] 对应的脚本文件。\n"), name.c_str()));
            return false;
        }
        path = found.second;
        return true;
    }
    std::error_code ec;
    // Fails if the file does not exist, and otherwise resolves links and ".." parts. Breakpoints
    // and the cache compare path strings exactly, so one file should arrive under one spelling.
    const auto full = std::filesystem::canonical(name, ec);
    if (ec) {
        print(format_message(kernel_gettext("无法打开文件 '%s'，可能是文件不存在或是权限问题。\n"), name.c_str()));
        return false;
    }
    path = full.string();
    return true;
}

std::string line_message() { return kernel_gettext("行号必须为整数。"); }
std::string name_message() { return kernel_gettext("文件名或命令名必须为字符串。"); }

// Anything other than the single word "on" or "off" prints the help and leaves the debug state
// alone; a non-text argument gets the same help as its error message.
void builtin_debug(input_values& in, output_values&) {
    if (in.size() != 1) {
        print(debug_help());
        return;
    }
    std::string word;
    if (!arg_to_text(*in[0], word, debug_help())) return;
    if (word == "on") enter_debug_mode();
    else if (word == "off") leave_debug_mode();
    else print(debug_help());
}

// Calling this while already debugging is harmless to the last stop, since enter_debug_mode resets
// the position only from state 0.
void builtin_debug_on(input_values& in, output_values& out) {
    check_counts(in, out, 0, 0, 1);
    enter_debug_mode();
}

void builtin_debug_off(input_values& in, output_values& out) {
    check_counts(in, out, 0, 0, 1);
    leave_debug_mode();
}

void builtin_dbstop(input_values& in, output_values& out) {
    check_statement_call(in, out, 1, 2);
    int line = 0;
    if (in.size() == 1) {
        if (arg_to_int(*in[0], line, line_message())) set_breakpoint_in_break_file(line);
        return;
    }
    std::string name, path;
    // Both arguments are checked before the name is resolved, so a bad line number does not cost a
    // file search.
    if (!arg_to_text(*in[0], name, name_message())) return;
    if (!arg_to_int(*in[1], line, line_message())) return;
    if (resolve_name(name, path)) set_breakpoint(path, line);
}

// The number of arguments picks the scope: none clears everything, one clears a line of the
// stopped file, two clear a line of the named file. The name is resolved as in dbstop, so both
// commands arrive at the same path string.
void builtin_dbclear(input_values& in, output_values& out) {
    check_statement_call(in, out, 0, 2);
    int line = 0;
    if (in.empty()) {
        clear_all_breakpoints();
    } else if (in.size() == 1) {
        if (arg_to_int(*in[0], line, line_message())) clear_breakpoint_in_break_file(line);
    } else {
        std::string name, path;
        if (!arg_to_text(*in[0], name, name_message())) return;
        if (!arg_to_int(*in[1], line, line_message())) return;
        if (resolve_name(name, path)) clear_breakpoint(path, line);
    }
}

// The condition comes last in each form, after an optional line and an optional name. Wrong counts
// and wrong types are both answered with the help text.
void builtin_dbcond(input_values& in, output_values&) {
    const std::string& help = dbcond_help();
    if (in.empty() || in.size() > 3) {
        print(help);
        return;
    }
    std::string text, name;
    int line = 0;
    if (in.size() == 1) {
        // The shorter forms take their file, and here also the line, from the current stop, so
        // they need debugging to be on. The three-argument form names its file and works
        // beforehand.
        if (require_debug_mode() && arg_to_text(*in[0], text, help)) set_cond_breakpoint_at_break(text);
    } else if (in.size() == 2) {
        // The checks run from left to right and end at the first failure, so no more than one
        // message is printed.
        if (require_debug_mode() && arg_to_int(*in[0], line, help) && arg_to_text(*in[1], text, help))
            set_cond_breakpoint_in_break_file(line, text);
    } else {
        if (!arg_to_text(*in[0], name, help) || !arg_to_int(*in[1], line, help) || !arg_to_text(*in[2], text, help))
            return;
        std::pair<bool, std::string> found;
        if (lookup_script(name, found))
            set_cond_breakpoint(found.second, line, text);
        else
            print(format_message(kernel_gettext("没有找到命令 [%s] 对应的脚本文件。\n"), name.c_str()));
    }
}

// The list is printed and not returned; the call must be a statement without outputs.
void builtin_dbbreaks(input_values& in, output_values& out) {
    check_statement_call(in, out, 0, 0);
    std::string text;
    list_breakpoints(text);
    print(text);
}

// debug_next arms the step and sets the state back to 1; lines called from the current one run
// without stopping unless they hold a breakpoint.
void builtin_dbnext(input_values& in, output_values& out) {
    check_statement_call(in, out, 0, 0);
    if (require_prompt()) debug_next();
}

// Without exactly one argument this steps to the next line, entering calls on the way. An unknown
// word prints the help and resumes nothing, so the prompt stays in charge.
void builtin_dbstep(input_values& in, output_values&) {
    if (!require_prompt()) return;
    if (in.size() != 1) {
        debug_step(0);
        return;
    }
    std::string word;
    if (!arg_to_text(*in[0], word, dbstep_help())) return;
    if (word == "in") debug_step(1);
    else if (word == "out") debug_step(2);
    else print(dbstep_help());
}

// Arms nothing, so the next stop comes from a file breakpoint. The last stop is kept, since the
// state is 2 and not 0 at this point.
void builtin_dbcont(input_values& in, output_values& out) {
    check_counts(in, out, 0, 0, 1);
    if (require_prompt()) enter_debug_mode();
}

void builtin_dbquit(input_values& in, output_values& out) {
    check_counts(in, out, 0, 0, 1);
    // Must come before leave_debug_mode, which sets the state to 0 and would make this test fail.
    // The exit value is produced only at the prompt; in other states the command just switches
    // debugging off.
    if (get_debug_state() == 2) out[0] = std::make_shared<za_obj>(ZA_EXIT, static_cast<const void*>(nullptr));
    leave_debug_mode();
    clear_debug_session_flags();
}

// One argument centres the listing on that line of the stopped file; any other count uses the stop
// position itself. The listing functions put their own warnings into text, so it is printed in
// either case.
void builtin_dblist(input_values& in, output_values&) {
    if (!require_prompt()) return;
    std::string text;
    if (in.size() == 1) {
        int line = 0;
        if (!arg_to_int(*in[0], line, dblist_help())) return;
        list_lines_in_break_file(line, text);
    } else {
        list_lines_at_break(text);
    }
    print(text);
}

// Starts at 0, so the first line shows the stop and an empty stack gives a message instead of
// nothing.
void builtin_dbstack(input_values& in, output_values& out) {
    check_counts(in, out, 0, 0, 1);
    if (!require_prompt()) return;
    std::string text;
    stack_frames_text(text, 0);
    print(text);
}

// The answer is either the newly selected frame with its source line or a note that frame 0 was
// already selected; dbdown works alike at the other end.
void builtin_dbup(input_values& in, output_values& out) {
    check_counts(in, out, 0, 0, 1);
    if (require_prompt()) print(frame_up());
}

void builtin_dbdown(input_values& in, output_values& out) {
    check_counts(in, out, 0, 0, 1);
    if (require_prompt()) print(frame_down());
}

// The usage text is available in any state, because the argument count is checked before the
// prompt. Numbers out of range are not refused here; select_frame adjusts them and says so.
void builtin_dbframe(input_values& in, output_values&) {
    if (in.size() != 1) {
        print(dbframe_help());
        return;
    }
    if (!require_prompt()) return;
    int k = 0;
    if (arg_to_int(*in[0], k, dbframe_help())) print(select_frame(k));
}

// Prints the tree last stored by set_break_tree, and nothing if none has been stored.
void builtin_dbast(input_values& in, output_values& out) {
    check_counts(in, out, 0, 0, 1);
    if (require_prompt()) print_break_tree();
}

// Reloads a cached script so that its breakpoints follow their lines; a script not cached yet is
// simply loaded.
void builtin_dbload(input_values& in, output_values& out) {
    check_statement_call(in, out, 1, 1);
    std::string name, path;
    if (!arg_to_text(*in[0], name, name_message())) return;
    // The line in the location plays no part in loading, so 0 will do. The result can be ignored
    // because a failed load has already been reported.
    if (resolve_name(name, path)) ensure_cached_file(location{path, 0, -1}, true);
}

// Each text gives its own instance with its own static string, translated on first use. The
// reference stays valid for the rest of the run, so the table below can keep pointers to it.
template <const char* Text>
const std::string& translated_help() {
    static const std::string text = kernel_gettext(Text);
    return text;
}

// The help texts are named arrays because a string literal cannot be a template argument. Each
// text is also what kernel_gettext is asked for, so any edit changes the lookup.
constexpr char debug_text[] =
    "\ndebug 开关调试模式\n\n示例：\n   debug on  // 进入调试模式\n   debug off // 关闭调试模式\n\n参见：\n"
    "   debug_on/dbon     进入调试模式\n   debug_off/dboff   关闭调试模式\n\n   dbstop            设置调试断点\n"
    "   dbclear           清除调试断点\n   dbbreaks          列出调试断点\n\n   dbcond            设置条件调试断点(测试)\n\n"
    "   dbnext            运行至下一个脚本行\n   dbstep            运行至下一个求值点\n"
    "   dbcont/dbcontinue 继续运行至下一个断点\n   dbquit            中断调试直接回到最外层交互模式\n\n"
    "   dblist/dbtype     打印正在调试的脚本行\n   dbstack           显示当前运行的调用栈\n\n"
    "   dbup              跳出一层调用栈\n   dbdown            深入一层调用栈\n   dbframe           选择指定层的调用栈\n\n"
    "   dbload            强制加载脚本文件\n";
constexpr char debug_on_text[] = "\ndebug_on/dbon 进入调试状态\n\t  进入调试状态，参考debug_off\n\n示例：\n   debug_on\n   dbon\n";
constexpr char debug_off_text[] =
    "\ndebug_off/dboff 退出调试状态\n\t  退出调试状态，参考debug_on\n\n示例：\n   debug_off\n   dboff\n";
constexpr char dbstop_text[] =
    "\ndbstop 设置调试断点。\n    在脚本文件中设置调试断点\n\n示例：\n"
    "    dbstop 10            % 在当前正在调试的文件的第 10 行设置断点\n"
    "    dbstop(\"test\", 21)   % 在 test 命令对应的脚本第 21 行设置调试断点\n"
    "    dbstop(\"test.m\", 21) % 在 test.m 脚本第 21 行设置调试断点\n";
constexpr char dbcond_text[] =
    "\ndbcond 设置条件调试断点\n\t  在脚本文件中设置条件调试断点\n\n示例：\n"
    "    dbcond(\"a>1\") /// 在当前的位置加上条件测试a>1，以后遇到条件满足的时候会在此处停下\n"
    "    dbcond(10, \"a>1\") /// 在当前正在调试的文件的第10行设置断点，如果运行的时候a>1则停下\n"
    "    dbcond(\"test\", 10, \"a>1\") /// 在test.m的第21行设置调试断点，如果运行的时候a>1则停下\n";
constexpr char dbclear_text[] =
    "\ndbclear 清除调试断点。\n    清除在脚本文件中设置的调试断点\n\n示例：\n"
    "    dbclear(\"test.m\", 21) % 清除 test.m 文件第 21 行设置的调试断点\n"
    "    dbclear(\"test\", 21)   % 清除 test 命令对应的脚本第 21 行设置的调试断点\n"
    "    dbclear 13            % 清除正在调试的脚本中第13行的断点\n"
    "    dbclear               % 清除所有调试断点\n";
constexpr char dbbreaks_text[] =
    "\n脚本中调试断点的列表\n\t  脚本文件中设置的调试断点的列表\n    返回一个字符串格式为：\n"
    "        filename1:lineno1\n        filename2:lineno2\n        ... ...\n        filenameN:linenoN\n\n"
    "示例：\n    list = dbbreaks()\n";
constexpr char dbnext_text[] = "\n脚本调试中，运行当前脚本的一行\n\n示例：\n    dbnext\n";
constexpr char dbstep_text[] =
    "\n脚本调试中，运行到下一个求值指令\n\n示例：\n    dbstep     /// 运行一条指令\n"
    "    dbstep in  /// 进入一个子函数\n    dbstep out /// 离开一个子函数\n";
constexpr char dbcont_text[] =
    "\n继续运行\n    脚本调试中，进入继续运行状态，直到下一个断点或者\n    运行结束回到交互模式 (dbcont/dbcontinue)\n\n"
    "示例：\n    dbcont\n    dbcontinue\n";
constexpr char dbquit_text[] =
    "\n中断调试\n    中断当前的脚本调试，回到交互模式 (dbquit/dbexit)\n\n示例：\n    dbquit\n    dbexit\n";
constexpr char dblist_text[] =
    "\n打印调试脚本\n    打印出正在调试的脚本的代码行，临近所指示的位置\n    缺省为当前位置，或者制定的位置，打印出10行代码\n\n"
    "    dbtype和dblist同义\n\n示例：\n    dblist    /// 打印出当前调试处的脚本代码行\n    dbtype\n    dblist N\n"
    "    dblist(N) /// 打印出第N行处的脚本代码行\n";
constexpr char dbstack_text[] = "\n打印出当前的运行调用栈\n\n示例：\n    dbstack\n";
constexpr char dbup_text[] = "\n跳出一层调用栈\n\n示例：\n    dbup\n";
constexpr char dbdown_text[] = "\n深入一层调用栈\n\n示例：\n    dbdown\n";
constexpr char dbframe_text[] = "\n选择指定层调用栈\n\n示例：\n    dbframe N\n    dbframe(N)\n";
constexpr char dbload_text[] =
    "\ndbload 重新加载脚本文件。\n\n    dbload(item) 重新加载脚本文件，目标是重新定位脚本断点位置。\n"
    "    原先未设置断点的文件不需要重新加载。\n\n    item 可以为命令名或脚本路径。\n\n示例：\n"
    "    dbload func0       % 加载命令 func0 对应的脚本文件\n    dbload(\"func0.m\"); % 加载文件 func0.m\n";

// Kept apart from translated_help, so this text is shown as written and not passed through
// kernel_gettext.
const std::string& dbast_help() {
    static const std::string text = "打印当前求值节点的语法树[仅供内部使用]";
    return text;
}

}  // namespace

// These five are outside the unnamed namespace because the builtins above call them before this
// point, through the header's declarations. The other texts are needed only in the table.
const std::string& debug_help() { return translated_help<debug_text>(); }
const std::string& dbcond_help() { return translated_help<dbcond_text>(); }
const std::string& dbstep_help() { return translated_help<dbstep_text>(); }
const std::string& dblist_help() { return translated_help<dblist_text>(); }
const std::string& dbframe_help() { return translated_help<dbframe_text>(); }

// Pairs each command name with its function and help text; an alias such as dbtype is a second row
// with the same two pointers, so both names behave alike.
const std::vector<debug_builtin_row>& debug_builtin_rows() {
    // Built on the first call, which also translates every text taken from translated_help; the
    // wording obtained then is kept. The pointers refer to static strings, so the rows stay valid.
    static const std::vector<debug_builtin_row> rows = {
        {"debug", builtin_debug, &debug_help()},
        {"debug_on", builtin_debug_on, &translated_help<debug_on_text>()},
        {"dbon", builtin_debug_on, &translated_help<debug_on_text>()},
        {"debug_off", builtin_debug_off, &translated_help<debug_off_text>()},
        {"dboff", builtin_debug_off, &translated_help<debug_off_text>()},
        {"dbstop", builtin_dbstop, &translated_help<dbstop_text>()},
        {"dbcond", builtin_dbcond, &dbcond_help()},
        {"dbclear", builtin_dbclear, &translated_help<dbclear_text>()},
        {"dbbreaks", builtin_dbbreaks, &translated_help<dbbreaks_text>()},
        {"dbnext", builtin_dbnext, &translated_help<dbnext_text>()},
        {"dbstep", builtin_dbstep, &dbstep_help()},
        {"dbcont", builtin_dbcont, &translated_help<dbcont_text>()},
        {"dbcontinue", builtin_dbcont, &translated_help<dbcont_text>()},
        {"dbquit", builtin_dbquit, &translated_help<dbquit_text>()},
        {"dbexit", builtin_dbquit, &translated_help<dbquit_text>()},
        {"dblist", builtin_dblist, &dblist_help()},
        {"dbtype", builtin_dblist, &dblist_help()},
        {"dbstack", builtin_dbstack, &translated_help<dbstack_text>()},
        {"dbup", builtin_dbup, &translated_help<dbup_text>()},
        {"dbdown", builtin_dbdown, &translated_help<dbdown_text>()},
        {"dbframe", builtin_dbframe, &dbframe_help()},
        {"dbast", builtin_dbast, &dbast_help()},
        {"dbload", builtin_dbload, &translated_help<dbload_text>()},
    };
    return rows;
}

}  // namespace zelv
