// fileread: a whole text file, decoded from its encoding, as one UTF-8 char row.
#include <unicode/unistr.h>
#include <unicode/ustdio.h>

#include <memory>

#include "file_io_builtins.hpp"

namespace zelv::fs {

namespace {

std::string text_input(const za_obj& v) {
    try {
        return v.as_string();
    } catch (const std::invalid_argument&) {
        arg_error("请输入字符向量或字符串标量。");
    }
}

struct ufile_closer {
    void operator()(UFILE* f) const { u_fclose(f); }
};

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
        if (encoding.empty()) encoding = "UTF-8";
    }
    std::unique_ptr<UFILE, ufile_closer> file(u_fopen(name.c_str(), "rb", nullptr, encoding.c_str()));
    if (!file) arg_error("该文件不存在或指定编码无效！");
    icu::UnicodeString text;
    // Decoded a buffer at a time; the end of the file is the only stop.
    UChar buffer[1 << 14];
    for (;;) {
        const int32_t n = u_file_read(buffer, static_cast<int32_t>(sizeof buffer / sizeof buffer[0]), file.get());
        if (n <= 0) break;
        text.append(buffer, n);
    }
    file.reset();
    std::string utf8;
    text.toUTF8String(utf8);
    out[0] = char_value(utf8);
}

}  // namespace zelv::fs
