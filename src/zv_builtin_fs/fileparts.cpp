// fileparts: folder, name and extension of file names, from the text alone.
#include <array>

#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "folder_builtins.hpp"
#include "folder_ops.hpp"

namespace zelv::fs {

namespace {

constexpr const char* bad_input = "输入必须为字符行向量、字符串、字符向量元胞数组。";

// Splits at the last '/' and at the last '.' after it; the dot stays with the extension and the
// slash is dropped. "x.tar.gz" gives "", "x.tar" and ".gz".
std::array<std::string, 3> split_file_name(const std::string& t) {
    const std::size_t slash = t.rfind('/');
    std::size_t dot = t.rfind('.');
    // A dot inside a folder name starts no extension: in "/a/b.c/d" the dot at 4 lies before the
    // slash at 6, giving "/a/b.c", "d" and "".
    if (dot != std::string::npos && slash != std::string::npos && dot < slash) dot = std::string::npos;
    const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t name_end = dot == std::string::npos ? t.size() : dot;
    return {slash == std::string::npos ? std::string() : t.substr(0, slash), t.substr(name_start, name_end - name_start),
            dot == std::string::npos ? std::string() : t.substr(dot)};
}

// Arrays of more than two dimensions keep their full size.
std::shared_ptr<za_obj> shaped_like(const za_obj& input, const std::vector<std::string>& texts) {
    if (input.type() == ZA_STRING) {
        auto* m = new matrix<std::string>(input.payload<matrix<std::string>>().dim_vec());
        auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRING), m);
        for (std::size_t k = 0; k < texts.size(); ++k) (*m)[static_cast<long>(k)] = texts[k];
        return result;
    }
    // A cell holding one text falls through to a plain char row. An empty cell is handled here,
    // which keeps front() below away from an empty vector.
    if (input.type() == ZA_CELL && texts.size() != 1) {
        auto* cell = new cell_array(input.payload<cell_array>().dim_vec());
        auto result = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cell);
        for (std::size_t k = 0; k < texts.size(); ++k) cell->data()[static_cast<long>(k)] = char_value(texts[k]);
        return result;
    }
    return char_value(texts.front());
}

}  // namespace

void builtin_fileparts(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    if (out.empty()) core_arg_error("输出参数过少。");
    // This limit also keeps the index into parts in range in the last loop.
    if (out.size() > 3) core_arg_error("输出参数过多。");
    const za_obj& input = *in[0];
    if (input.type() != ZA_CHAR && input.type() != ZA_STRING && input.type() != ZA_CELL) arg_error(bad_input);
    std::vector<std::string> texts;
    try {
        internal::as_string_vector(texts, in[0], true);
    } catch (const std::invalid_argument&) {
        arg_error(bad_input);
    }
    // One list for folders, one for names and one for extensions, in output order; entry k of each
    // comes from input text k.
    std::array<std::vector<std::string>, 3> parts;
    for (const std::string& t : texts) {
        auto split = split_file_name(t);
        for (int i = 0; i < 3; ++i) parts[i].push_back(std::move(split[i]));
    }
    // Only the requested outputs are built.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = shaped_like(input, parts[i]);
}

}  // namespace zelv::fs
