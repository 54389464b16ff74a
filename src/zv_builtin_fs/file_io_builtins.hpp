#pragma once
// The builtins that work on file identifiers and file contents, registered by
// file_io_registration.cpp.
#include <cstdio>
#include <string>

#include "fs_message.hpp"

namespace zelv::fs {

void builtin_fopen(inputs_t& in, outputs_t& out);
void builtin_fclose(inputs_t& in, outputs_t& out);
void builtin_feof(inputs_t& in, outputs_t& out);
void builtin_ferror(inputs_t& in, outputs_t& out);
void builtin_fseek(inputs_t& in, outputs_t& out);
void builtin_ftell(inputs_t& in, outputs_t& out);
void builtin_frewind(inputs_t& in, outputs_t& out);
void builtin_fgets(inputs_t& in, outputs_t& out);
void builtin_fgetl(inputs_t& in, outputs_t& out);
void builtin_fread(inputs_t& in, outputs_t& out);
void builtin_fwrite(inputs_t& in, outputs_t& out);
void builtin_fileread(inputs_t& in, outputs_t& out);
void builtin_sscanf(inputs_t& in, outputs_t& out);
void builtin_fscanf(inputs_t& in, outputs_t& out);
void builtin_textscan(inputs_t& in, outputs_t& out);
void builtin_csvread(inputs_t& in, outputs_t& out);
void builtin_tic(inputs_t& in, outputs_t& out);
void builtin_toc(inputs_t& in, outputs_t& out);

// The stream's bytes from its position to its end, the position left where it was. Stops at
// the first failed read, so a stream in an error state gives what could be read.
std::string readRest(std::FILE* stream);

inline std::shared_ptr<za_obj> double_value(double v) { return std::make_shared<za_obj>(v); }

}  // namespace zelv::fs
