// isfile and isfolder: per text of a text array, whether it names an existing file or folder.
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "folder_builtins.hpp"
#include "folder_ops.hpp"

namespace zelv::fs {

namespace {

// Both queries share one routine that turns a text input into a logical array and differ only in a
// flag. Type and shape are checked first, then the texts are trimmed and looked up one by one. The
// output is set after the last lookup, so a failure midway leaves it unassigned.
constexpr const char* not_text = "输入路径必须为文本类型。";

void testPathKind(inputs_t& in, outputs_t& out, bool file_test) {
    check_inputs(in, 1, 1);
    check_outputs(out, 1);
    const int type = in[0]->type();
    if (type != ZA_CHAR && type != ZA_STRING && type != ZA_CELL) arg_error(not_text);
    std::vector<long> dims;
    try {
        dims = type == ZA_CHAR ? internal::getTextDimVec(in[0]) : internal::getDimVec(in[0]);
    } catch (const std::invalid_argument&) {
        arg_error("获取数组维度失败。");
    }
    std::vector<std::string> texts;
    try {
        internal::as_string_vector(texts, in[0], true);
    } catch (const std::invalid_argument&) {
        arg_error(not_text);
    }
    auto* result = new matrix<bool>(dims);
    auto value = std::make_shared<za_obj>(static_cast<int>(ZA_LOGICAL), result);
    for (long i = 0; i < result->size(); ++i) {
        std::string text = texts[static_cast<std::size_t>(i)];
        // Trailing backslashes are dropped before the lookup. A text of backslashes alone gives
        // npos and becomes empty, which counts as not found.
        const std::size_t keep = text.find_last_not_of('\\');
        text.erase(keep == std::string::npos ? 0 : keep + 1);
        std::error_code ec;
        // Symbolic links are followed: a link to a folder is a folder, a dangling one does not
        // exist.
        const stdfs::file_type t = text.empty() ? stdfs::file_type::not_found : stdfs::status(text, ec).type();
        // Here the lookup itself failed, unlike not_found; one such text ends the whole call.
        if (t == stdfs::file_type::none) throw stdfs::filesystem_error("status", text, ec);
        const bool exists = t != stdfs::file_type::not_found;
        // Anything else that exists, a device for example, counts as a file.
        const bool folder = t == stdfs::file_type::directory;
        (*result)[i] = file_test ? exists && !folder : folder;
    }
    out[0] = std::move(value);
}

}  // namespace

void builtin_isfile(inputs_t& in, outputs_t& out) { testPathKind(in, out, true); }
void builtin_isfolder(inputs_t& in, outputs_t& out) { testPathKind(in, out, false); }

}  // namespace zelv::fs
