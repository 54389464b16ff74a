// sprintf and fprintf.
#include <algorithm>
#include <cstdio>
#include <stdio_ext.h>
#include <stdexcept>

#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "fs_builtins.hpp"
#include "open_file_table.hpp"
#include "printf_engine.hpp"

namespace zelv::fs {

namespace {

bool is_format(const za_obj& v) { return is_text_arg(v); }

// Formats inputs[first...] with the format; a parse error is raised unless `error` takes it.
std::string format_inputs(const inputs_t& in, std::size_t format_index, std::string* error) {
    const std::size_t first = format_index + 1;
    // The values point into the inputs and into copies that this object keeps, so it must live
    // until runFormat is done.
    const FormatValues values = flattenValues(in, first);
    const std::string text = unescapeFormat(in[format_index]->as_string());
    FormatParse parse;
    parseFormat(text, static_cast<long>(values.args.size()), parse);
    // When the caller takes the error, the items parsed before it are still formatted: "a%d%" with
    // the value 5 gives "a5" along with the message.
    if (!parse.error.empty() && !error) throw std::invalid_argument(parse.error);
    if (error) *error = parse.error;
    std::string out;
    runFormat(out, values.args, parse);
    return out;
}

}  // namespace

void builtin_sprintf(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    check_outputs(out, 2);
    checkFormatArgs(in, 0, "输入参数必须为标量类型。");
    if (!is_format(*in[0])) arg_error("参数 1 不是合法的格式串。");
    std::string error;
    const std::string text = format_inputs(in, 0, &error);
    // The result follows the class of the format: a string format gives a string, a char format
    // gives chars.
    if (in[0]->type() == ZA_STRING) out[0] = std::make_shared<za_obj>(text);
    else out[0] = char_bytes(text);
    if (out.size() == 2) out[1] = char_value(error);
}

// A format in the first input prints to standard output. Otherwise the first input is a file ID
// and the second one the format.
void builtin_fprintf(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    check_outputs(out, 1);
    checkFormatArgs(in, 0, "暂只支持输入标量数据。");
    std::string text;
    if (is_format(*in[0])) {
        text = format_inputs(in, 0, nullptr);
        write_to_cout_flush(text);
    } else if (in.size() >= 2 && is_format(*in[1])) {
        long fid = 0;
        // A bad file ID and a bad format both arrive as invalid_argument and end in the same
        // message.
        try {
            fid = in[0]->as_int();
            text = format_inputs(in, 1, nullptr);
        } catch (const std::invalid_argument&) {
            arg_error("参数 1 不是合法的格式串或文件 ID。");
        }
        if (fid == 1) {
            write_to_cout_flush(text);
        } else if (fid == 2) {
            write_to_cerr_flush(text);
        } else {
            // Standard input takes no text.
            std::FILE* stream = fid == 0 ? nullptr : openStream(*in[0]);
            if (!stream) arg_error("参数 1 不是合法的格式串或文件 ID。");
            // The stream is flushed after each text; the count is of the bytes the file took,
            // and bytes still buffered when the flush fails are lost with it.
            write_through writing(open_file_table().entry(static_cast<std::int32_t>(fid)));
            const std::size_t put = std::fwrite(text.data(), 1, text.size(), stream);
            // Read before fflush, which empties the buffer. With 100 bytes put and 30 still
            // pending, a failed flush means that 70 reached the file.
            const std::size_t buffered = std::min(put, __fpending(stream));
            const bool flushed = std::fflush(stream) == 0;
            const std::size_t reached = writing.finish(text.size(), flushed ? put : put - buffered);
            if (reached < text.size()) text.resize(reached);
        }
    } else {
        arg_error("输入中没有格式串。");
    }
    // The text was cut to the bytes that reached the file, so its size is the count to return.
    if (!is_no_result(out[0])) out[0] = std::make_shared<za_obj>(static_cast<double>(text.size()));
}

}  // namespace zelv::fs
