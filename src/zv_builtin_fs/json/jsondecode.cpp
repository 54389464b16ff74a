// jsondecode: JSON text to a value.
#include <stdexcept>

#include "../format_text.hpp"
#include "json_builtins.hpp"
#include "json_value.hpp"

namespace zelv::fs {

namespace {

[[noreturn]] void syntax_error(const std::string& detail) {
    throw std::runtime_error(formatText(tr("JSON 语法错误: %s"), detail.c_str()));
}

}  // namespace

void decode_json_text(std::shared_ptr<za_obj>& output, std::string_view text_view) {
    if (read_json_value(text_view, output)) return;
    // Refused by the one-pass reader: the full parse gives the message.
    std::string text(text_view);
    JsonDecodeState state;
    json_parse_result parsed;
    try {
        record_json_special_literals(state, text);
        parsed = parse_json_keeping_keys(text, state, json_parse_options{});
    } catch (const std::exception& e) {
        syntax_error(e.what());
    }
    if (parsed.too_deep) throw std::runtime_error(json_nesting_message());
    if (!parsed.error.empty()) syntax_error(parsed.error);
    // A null of its own is the empty string, not the [] it gives inside a container.
    if (parsed.document.is_null())
        output = std::make_shared<za_obj>("");
    else
        output = json_to_value(parsed.document, false);
}

void builtin_jsondecode(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    check_outputs(out, 1);
    if (!is_text_arg(*in[0])) arg_error("JSON 文本必须为字符向量或非缺失的标量字符串。");
    std::shared_ptr<za_obj> result;
    decode_json_text(result, in[0]->as_string());
    out[0] = std::move(result);
}

}  // namespace zelv::fs
