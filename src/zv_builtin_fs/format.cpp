// format: the display style and line spacing of the command window.
#include <zelvara/zv_core/display.hpp>

#include "fs_builtins.hpp"

namespace zelv::fs {

namespace {

struct format_word {
    const char* word;
    bool spacing;
    int value;
};

const format_word format_words[] = {
    {"short", false, fmt_short},       {"long", false, fmt_long},       {"shorte", false, fmt_short_e},
    {"longe", false, fmt_long_e},      {"shortg", false, fmt_short_g},  {"longg", false, fmt_long_g},
    {"shorteng", false, fmt_short_eng}, {"longeng", false, fmt_long_eng}, {"hex", false, fmt_hex},
    {"+", false, fmt_plus},            {"bank", false, fmt_bank},       {"rational", false, fmt_rational},
    {"rat", false, fmt_rational},      {"loose", true, spacing_loose},  {"compact", true, spacing_compact},
};

std::string word_of(const za_obj& v) {
    if (!is_text_arg(v)) arg_error("参数必须为字符数组或字符串");
    return v.as_string();
}

}  // namespace

void builtin_format(inputs_t& in, outputs_t& out) {
    check_inputs(in, 0, 2);
    check_outputs(out, 1);
    std::string word = "short";
    if (!in.empty()) {
        word = word_of(*in[0]);
        if (in.size() == 2) word += word_of(*in[1]);
    }
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    global::display_format& state = global::fmt_fl;
    const int old_code = state.mode | state.spacing;
    const format_word* match = nullptr;
    for (const format_word& w : format_words)
        if (word == w.word) {
            match = &w;
            break;
        }
    if (!match) arg_error("无效的格式类型");
    if (match->spacing) state.spacing = match->value;
    else state.mode = match->value;
    if (!is_no_result(out[0])) out[0] = std::make_shared<za_obj>(static_cast<int>(old_code));
}

}  // namespace zelv::fs
