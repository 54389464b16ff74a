// fopen, fclose, feof, ferror and the position builtins fseek, ftell and frewind.
#include <cerrno>
#include <cstring>
#include <optional>

#include <zelvara/zv_core/matrix.hpp>

#include "file_io_builtins.hpp"
#include "open_file_table.hpp"

namespace zelv::fs {

namespace {

// Opens, closes and positions files through one shared table that ties integer identifiers to
// streams, names, modes and last errors. The builtins turn an argument into an identifier, look it
// up in the table and then work on its stream; fseek and ftell leave that lookup to
// withFileStream. An entry keeps its error code and message for ferror, until ferror's "clear" or
// frewind resets them. Bad arguments end in arg_error instead.
bool is_text_type(const za_obj& v) { return v.type() == ZA_CHAR || v.type() == ZA_STRING; }

// Files open in binary mode unless the permission ends in 't'.
std::string toStdioMode(std::string permission) {
    // "rt" becomes "r", "r" becomes "rb", "r+" becomes "r+b", and "rb" stays as it is. The 't'
    // itself is not passed on to the stream.
    if (!permission.empty() && permission.back() == 't') permission.pop_back();
    else if (permission.find('b') == std::string::npos) permission += 'b';
    return permission;
}

// The way back from a stored mode: "rb" gives "r" and "r" gives "rt".
std::string toPermission(std::string mode) {
    if (!mode.empty() && mode.back() == 'b') mode.pop_back();
    else mode += 't';
    return mode;
}

// An integer-valued identifier, else the message; nothing for one outside the table's range,
// which names no file.
std::optional<std::int32_t> integer_fid(const za_obj& v, const char* message) {
    // Called only for its exception, which marks a value that is not an integer; the number itself
    // comes from toFid, which also applies the range.
    try {
        (void)v.as_int();
    } catch (const std::invalid_argument&) {
        arg_error(message);
    }
    return toFid(v);
}

std::int32_t checked_fid(const za_obj& v, const char* message) {
    // An identifier out of range and one whose file is not open get the same message.
    const auto fid = toFid(v);
    if (!fid || !open_file_table().isOpen(*fid)) arg_error(message);
    return *fid;
}

}  // namespace

void builtin_fopen(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 2);
    check_outputs(out, 2);
    auto& table = open_file_table();
    if (!is_text_type(*in[0])) {
        const auto fid = integer_fid(*in[0], "错误使用 fopen，请查看使用帮助。");
        // A file whose close failed keeps its entry for ferror only.
        OpenFile& entry = table.entry(fid && table.isOpen(*fid) ? *fid : -1);
        out[0] = char_value(entry.name);
        if (out.size() == 2) {
            std::string permission = toPermission(entry.mode);
            // Drops the 't' that toPermission adds, so modes "r" and "rb" are both reported as
            // "r".
            if (!permission.empty() && permission.back() == 't') permission.pop_back();
            out[1] = char_value(permission);
        }
        return;
    }
    std::string name, permission = "r";
    try {
        name = in[0]->as_string();
        if (in.size() == 2) permission = in[1]->as_string();
    } catch (const std::invalid_argument&) {
        arg_error("参数 1 和 2 必须是字符数组或字符串");
    }
    // "all" is special only as the sole input; with a permission beside it, it is an ordinary file
    // name.
    if (in.size() == 1 && name == "all") {
        std::vector<double> ids;
        for (std::int32_t id : table.openIds()) ids.push_back(id);
        out[0] = std::make_shared<za_obj>(ids.data(), 1L, static_cast<long>(ids.size()));
        return;
    }
    const std::int32_t fid = table.open(name, toStdioMode(permission));
    out[0] = double_value(fid);
    if (out.size() == 2) out[1] = char_value(table.lastMessage());
}

void builtin_fclose(inputs_t& in, outputs_t& out) {
    if (in.size() != 1) arg_error("输入参数数量必须为 1。");
    auto& table = open_file_table();
    double result = 0;
    if (!is_text_type(*in[0])) {
        const auto fid = integer_fid(*in[0], "参数 1 不是合法的 fid。");
        // An integer outside the table's range gives -1 as the result, while a non-integer has
        // already raised an error.
        result = fid ? table.close(*fid) : -1;
    } else {
        std::string text;
        try {
            text = in[0]->as_string();
        } catch (const std::invalid_argument&) {
            arg_error("参数 1 为字符串时，只能取 'all'");
        }
        if (text != "all") arg_error("参数 1 为字符串时，只能取 'all'");
        result = table.closeAll();
    }
    if (!out.empty()) out[0] = double_value(result);
}

void builtin_feof(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    check_outputs(out, 1);
    const auto fid = toFid(*in[0]);
    if (!fid) arg_error("参数 1 必须是合法的 fid。");
    if (!open_file_table().isOpen(*fid)) arg_error("参数 1 必须为合法的 fid。");
    // The C end-of-file flag is set by a read that runs past the end, so having read exactly the
    // last byte still gives 0.
    out[0] = double_value(std::feof(open_file_table().stream(*fid)) ? 1 : 0);
}

void builtin_ferror(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 2);
    check_outputs(out, 2);
    bool clear = false;
    if (in.size() == 2) {
        bool ok = false;
        // A wrong type, another text and a failed conversion all leave ok false and share one
        // message.
        try {
            ok = is_text_type(*in[1]) && in[1]->as_string() == "clear";
        } catch (const std::invalid_argument&) {
        }
        if (!ok) arg_error("第二个参数必须为字符串 'clear'。");
        clear = true;
    }
    // A file whose close failed still tells why.
    const auto fid = toFid(*in[0]);
    if (!fid || !open_file_table().hasEntry(*fid)) arg_error("参数 1 必须为合法的 fid。");
    OpenFile& entry = open_file_table().entry(*fid);
    out[0] = char_value(entry.message);
    if (out.size() == 2) out[1] = double_value(entry.error);
    // Cleared last, so the outputs above still hold the error as it was before the reset.
    if (clear) entry.setError(0);
}

void builtin_fseek(inputs_t& in, outputs_t& out) {
    check_inputs(in, 3, 3);
    check_outputs(out, 1);
    long offset = 0;
    try {
        offset = in[1]->as_int();
    } catch (const std::invalid_argument&) {
        arg_error("参数 2 必须为整数。");
    }
    // Stays -1 for an unknown text, a code such as 2 or a failed conversion; the check after the
    // branches then rejects it.
    int origin = -1;
    if (is_text_type(*in[2])) {
        std::string text;
        try {
            text = in[2]->as_string();
        } catch (const std::invalid_argument&) {
        }
        if (text == "bof") origin = SEEK_SET;
        else if (text == "cof") origin = SEEK_CUR;
        else if (text == "eof") origin = SEEK_END;
    } else {
        try {
            const long code = in[2]->as_int();
            if (code >= -1 && code <= 1) origin = code == -1 ? SEEK_SET : code == 0 ? SEEK_CUR : SEEK_END;
        } catch (const std::invalid_argument&) {
        }
    }
    if (origin < 0) arg_error("起始位置必须为 -1、0、1 或者为 'bof'、'cof'、'eof'。");
    withFileStream(
        in, out,
        [&](std::FILE* f, outputs_t& o) {
            // Remembered because the seeks below move the stream. With 10 bytes, position 4 and
            // offset 20 from "bof", target is 20 and end is 10, so the stream goes back to 4 and
            // status is -1. Offset 10 is accepted, since target may equal end.
            const long before = std::ftell(f);
            int status = std::fseek(f, offset, origin);
            const long target = std::ftell(f);
            // The end is found by going there, so each branch below has to put the position back.
            std::fseek(f, 0, SEEK_END);
            const long end = std::ftell(f);
            // A position beyond the end of the file is refused; a refusal keeps the position.
            if (end < target) {
                const int saved = errno;
                std::fseek(f, before, SEEK_SET);
                errno = saved;
                status = -1;
            } else if (status != 0) {
                // The restoring seek may change errno, so the value from before it is kept.
                const int saved = errno;
                std::fseek(f, before, SEEK_SET);
                errno = saved;
            } else {
                std::fseek(f, target, SEEK_SET);
            }
            if (!is_no_result(o[0])) o[0] = double_value(status);
        },
        true);
}

void builtin_ftell(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    check_outputs(out, 1);
    withFileStream(
        in, out,
        [](std::FILE* f, outputs_t& o) {
            // std::ftell's -1 on failure is handed on as the result.
            o[0] = double_value(static_cast<double>(std::ftell(f)));
        },
        true);
}

void builtin_frewind(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    check_outputs(out, 1);
    if (!is_no_result(out[0])) arg_error("输出参数个数过多");
    const std::int32_t fid = checked_fid(*in[0], "参数 1 必须为合法的 fid。");
    auto& table = open_file_table();
    std::rewind(table.stream(fid));
    // std::rewind clears the stream's own error and end-of-file flags, but the entry keeps a
    // separate error that has to be reset here.
    table.entry(fid).setError(0);
}

}  // namespace zelv::fs
