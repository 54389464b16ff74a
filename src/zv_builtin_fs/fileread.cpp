// fileread: a whole text file, decoded from its encoding, as one UTF-8 char row.
#include <unicode/ucnv.h>

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "file_io_builtins.hpp"
#include "format_text.hpp"

namespace zelv::fs {

namespace {

std::string text_input(const za_obj& v) {
    try {
        return v.as_string();
    } catch (const std::invalid_argument&) {
        arg_error("请输入字符向量或字符串标量。");
    }
}

struct converter_closer {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using converter = std::unique_ptr<UConverter, converter_closer>;

struct file_closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Returns null for a name ICU cannot open, which the caller reports together with a missing file.
converter open_converter(const std::string& name) {
    UErrorCode status = U_ZERO_ERROR;
    converter c(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status)) c.reset();
    return c;
}

// The bytes of the file in the source encoding, re-encoded as UTF-8 a buffer at a time.
std::string decode(std::FILE* f, UConverter* from, UConverter* to) {
    std::string out;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        // The size is just a hint that spares regrowth; the read loop below finds the real end by
        // itself.
        if (size > 0) out.reserve(static_cast<std::size_t>(size));
        std::rewind(f);
    }
    std::vector<char> in(1 << 20), buffer(3 << 20);
    // The UTF-16 text between the two converters. Its two pointers live outside the loops because
    // units may still wait here when a call returns.
    UChar pivot[4096];
    UChar* pivot_source = pivot;
    UChar* pivot_target = pivot;
    // True for the first call alone. A reset later would drop the first half of a character split
    // across two reads.
    bool reset = true;
    for (;;) {
        const std::size_t got = std::fread(in.data(), 1, in.size(), f);
        // A short read marks the end. A file of exactly 1 MiB fills the first read, so a second
        // one returning 0 bytes does the flush.
        const bool flush = got < in.size();
        const char* source = in.data();
        const char* source_end = source + got;
        for (;;) {
            char* target = buffer.data();
            // Cleared for every call, since ICU functions return at once when handed a failure
            // status.
            UErrorCode status = U_ZERO_ERROR;
            ucnv_convertEx(to, from, &target, buffer.data() + buffer.size(), &source, source_end, pivot, &pivot_source,
                           &pivot_target, pivot + 4096, reset, flush, &status);
            reset = false;
            out.append(buffer.data(), static_cast<std::size_t>(target - buffer.data()));
            // Overflow means the output buffer filled up: it has been appended, and the call
            // repeats from where source now stands.
            if (status != U_BUFFER_OVERFLOW_ERROR) break;
        }
        if (flush) break;
    }
    return out;
}

}  // namespace

void builtin_fileread(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 3);
    check_outputs(out, 1);
    if (in.size() == 2) arg_error("输入参数个数只能为 1 个或 3 个。");
    const std::string name = text_input(*in[0]);
    std::string encoding = "UTF-8";
    if (in.size() == 3) {
        if (text_input(*in[1]) != "Encoding") arg_error("第二个参数输入必须为 'Encoding'。");
        encoding = text_input(*in[2]);
        // An empty encoding text counts as UTF-8.
        if (encoding.empty()) encoding = "UTF-8";
    }
    converter from = open_converter(encoding);
    converter to = open_converter("UTF-8");
    // A NUL byte would cut the name short and read another file.
    const bool usable = from && to && name.find('\0') == std::string::npos;
    // With an unusable name or encoding nothing is opened, and the null handle leads to the same
    // message as a failed open.
    std::unique_ptr<std::FILE, file_closer> file(usable ? std::fopen(name.c_str(), "rb") : nullptr);
    if (!file) arg_error("该文件不存在或指定编码无效！");
    // A folder opens for reading on this system, but holds no text.
    struct stat st;
    // Asks about the open handle, not the name, so the check concerns the very file that is read
    // next. The throw closes it through file_closer.
    if (fstat(fileno(file.get()), &st) == 0 && S_ISDIR(st.st_mode))
        throw std::invalid_argument(formatText(tr("%s 是文件夹，不是文件。"), name.c_str()));
    const std::string text = decode(file.get(), from.get(), to.get());
    out[0] = char_value(text);
}

}  // namespace zelv::fs
