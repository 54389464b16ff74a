// jsondecode: JSON text to a value.
#include <stdexcept>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>

#include "../format_text.hpp"
#include "json_builtins.hpp"
#include "json_value.hpp"

namespace zelv::fs {

namespace {

[[noreturn]] void syntax_error(const std::string& detail) {
    throw std::runtime_error(formatText(tr("JSON 语法错误: %s"), detail.c_str()));
}

}  // namespace

void decode_json_text(std::shared_ptr<za_obj>& output, std::string text) {
    JsonDecodeState state;
    json_parse_result parsed;
    try {
        record_json_special_literals(state, text);
        parsed = parse_json_keeping_keys(text, state, json_parse_options{});
    } catch (const std::exception& e) {
        syntax_error(e.what());
    }
    const ordered_json& doc = parsed.document;
    if (doc.is_structured() ? !doc.empty() : !doc.is_null()) {
        output = json_to_value(doc, false);
        return;
    }
    // Nothing decoded from the first value: read the whole text strictly for the message.
    json_parse_options strict;
    strict.stop_after_top_scalar = false;
    const json_parse_result whole = parse_json_keeping_keys(text, state, strict);
    if (!whole.error.empty()) syntax_error(whole.error);
    if (doc.is_object())
        output = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), new structure(1, 1));
    else if (doc.is_array())
        output = std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 0));
    else
        output = std::make_shared<za_obj>("");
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
