#pragma once
// The JSON and struct-file builtins, registered by json_registration.cpp.
#include <string>
#include <string_view>

#include "../fs_message.hpp"

namespace zelv::fs {

void builtin_jsondecode(inputs_t& in, outputs_t& out);
void builtin_jsonencode(inputs_t& in, outputs_t& out);
void builtin_readstruct(inputs_t& in, outputs_t& out);

void decode_json_text(std::shared_ptr<za_obj>& output, std::string_view text);
void encode_json_text(const za_obj& data, std::shared_ptr<za_obj>& output, bool convert, bool pretty);

}  // namespace zelv::fs
