// input: a prompt shown through the front-end, the user's line evaluated in the active
// workspace or returned as text.

#include "eval/input_builtin.hpp"

#include "eval/builtin_args.hpp"
#include "eval/nodes/evaluator.hpp"
#include "eval/workspace.hpp"
#include "eval/workspace_keys.hpp"

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_main/command_mailbox.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <stdexcept>

namespace zelv {

namespace {

using builtin_args::effective_nargout;
using builtin_args::is_text;
using builtin_args::text_of;

// Shows the prompt through the mailbox; the front-end reads it when it shows its next prompt.
void ask(const std::string& prompt) {
    // The input flag is lowered last, so the prompt text and its flag are already in place when
    // next_line starts to wait for a new line.
    auto& box = CommandMailbox::instance();
    box.set_state_out(true);
    box.set_state_is_uprompt(true);
    box.set_state_uprompt(prompt);
    box.set_state_in(false);
}

// Takes the custom prompt back on every way out of builtin_input, by return or by exception, so it
// does not outlive the call.
struct prompt_reset {
    ~prompt_reset() {
        auto& box = CommandMailbox::instance();
        box.set_state_uprompt("");
        box.set_state_is_uprompt(false);
    }
};

// The committed line, or false when the interpreter is to quit.
bool next_line(std::string& line) {
    // 0 means quit and 2 means a front-end without interactive input; after any other answer a
    // line has been committed and can be read.
    const int answer = wait_for_input();
    if (answer == 0) return false;
    if (answer == 2) throw std::runtime_error(kernel_gettext("当前前端不支持交互式输入，无法使用 input 函数。"));
    line = CommandMailbox::instance().committed_line();
    return true;
}

}  // namespace

std::string expand_prompt_escapes(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash at the very end has no partner and is copied as it is; the test also keeps
        // text[i + 1] within the string.
        if (c != '\\' || i + 1 == text.size()) {
            result += c;
            continue;
        }
        switch (text[i + 1]) {
        case '\\': result += '\\'; break;
        case 'f': result += '\f'; break;
        case 'n': result += '\n'; break;
        case 'r': result += '\r'; break;
        case 't': result += '\t'; break;
        case 'v': result += '\v'; break;
        default: result += '\\'; continue;  // the next character is copied as usual
        }
        // Steps over the escape's second character. The default case skips this by its continue,
        // so \q gives the backslash now and the q in the next round.
        ++i;
    }
    return result;
}

// All arguments are checked before the prompt appears. With 's' the line is returned as text after
// one prompt; otherwise the prompt is repeated until the line evaluates to something other than an
// error.
void builtin_input(input_values& in, output_values& out) {
    if (in.empty()) throw std::invalid_argument(kernel_gettext("输入参数过少。"));
    if (in.size() > 2) throw std::invalid_argument(kernel_gettext("输入参数过多。"));
    if (out.empty()) throw std::invalid_argument(kernel_gettext("输出参数过少。"));
    if (!is_text(*in[0])) throw std::invalid_argument(kernel_gettext("第一个参数必须为字符向量或字符串标量。"));
    const std::string prompt = expand_prompt_escapes(text_of(*in[0]));
    const bool text_mode = in.size() == 2;
    if (text_mode) {
        if (!is_text(*in[1]) || text_of(*in[1]) != "s")
            throw std::invalid_argument(kernel_gettext("第二个参数必须为 's'。"));
        if (out.size() > 1) throw std::invalid_argument(kernel_gettext("输出参数过多。"));
    }
    const int k = effective_nargout(out);

    prompt_reset reset;
    ask(prompt);
    std::string line;
    // On quit the outputs stay as the caller passed them.
    if (!next_line(line)) return;

    if (text_mode) {
        while (!line.empty() && line.back() == '\n') line.pop_back();
        // With no output asked for, an empty line gives no value; with one asked for, it gives an
        // empty char value.
        if (k == 0 && line.empty()) return;
        out[0] = std::make_shared<za_obj>(line.c_str(), ZA_CHAR);
        return;
    }

    const eval_string_fn evaluate = get_eval_string();
    if (!evaluate) throw std::runtime_error(kernel_gettext("内部错误：调用内置函数失败。"));
    // An exception, an error value, a null first value or an empty result list leaves produced
    // false and leads to another prompt.
    for (;;) {
        std::vector<value_ptr> values;
        bool produced = false;
        try {
            values = evaluate(line, k, scope_active_frame, true, false);
            produced = !values.empty() && values.front() && !is_error(*values.front());
        } catch (const std::exception& e) {
            std::string message = zelv::internal::error_text(e);
            if (message.empty() || message.back() != '\n') message += '\n';
            write_to_cerr_flush(message);
        }
        if (produced) {
            // A line without a value fills each requested output with a 0-by-0 array: k = 2 sets
            // out[0] and out[1], k = 0 sets none.
            if (is_void(*values.front())) {
                for (int i = 0; i < k; ++i) out[static_cast<std::size_t>(i)] = std::make_shared<za_obj>(static_cast<const double*>(nullptr), 0L, 0L);
            } else {
                // Bounded by out.size() and not by k, so the first value reaches out[0] even when
                // k is 0.
                for (std::size_t i = 0; i < out.size() && i < values.size(); ++i) out[i] = values[i];
            }
            return;
        }
        ask(prompt);
        if (!next_line(line)) return;
    }
}

const std::string& input_help() {
    // Looked up once, at the first call; the returned reference stays valid because the string is
    // static.
    static const std::string text = kernel_gettext(
        "\ninput 从交互输入端获得用户输入。\n\n"
        "    x = input(prompt) 显示提示文本 prompt，等待用户输入一行，并在当前工作区中对输入求值，\n"
        "    返回其结果。输入为空时返回空矩阵 []；求值出错时显示错误信息并再次提示。\n"
        "    txt = input(prompt, 's') 不求值，直接以字符向量返回用户输入的文本。\n\n"
        "    提示文本中的 \\n、\\t 等转义序列会被替换为对应的字符。非交互式前端不支持 input。\n\n"
        "示例：\n"
        "    n = input('请输入数字：')\n"
        "    name = input('姓名：', 's')\n\n"
        "参见：<a href=\"docref://eval\">eval</a>\n");
    return text;
}

}  // namespace zelv
