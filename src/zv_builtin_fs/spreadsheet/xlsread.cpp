// xlsread: arguments, sheet, range and file of a workbook read; the readers fill the outputs.
#include <filesystem>
#include <system_error>

#include <zelvara/zv_core/core_bridge.hpp>

#include "../format_text.hpp"
#include "spreadsheet_builtins.hpp"
#include "xlsread_readers.hpp"

namespace zelv::fs {

namespace {

// Returns at least one part: "A1:C5" gives "A1" and "C5", "B7" gives itself, and empty text gives
// one empty string. An empty vector therefore means that no range was set.
std::vector<std::string> split_range(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) return parts;
        start = colon + 1;
    }
}

void warn(const char* id) { write_io_flush(ZELV_IO_WARNING, tr(id)); }

// A name without extension: the first regular file of the current folder whose stem it is.
std::string search_current_folder(const std::string& name) {
    namespace sfs = std::filesystem;
    const sfs::path given(name);
    // A name that has an extension is used as it stands, without a search.
    if (!given.extension().empty()) return name;
    const std::string leaf = given.filename().string();
    std::error_code ec;
    const sfs::path here = sfs::current_path(ec);
    if (ec) return name;
    // Directory entries come in no fixed order, so with data.xls and data.xlsx side by side either
    // may be found. An error ends the loop and the name is returned as given.
    for (sfs::directory_iterator it(here, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        if (!it->is_regular_file(ec2)) continue;
        if (it->path().stem().string() == leaf) return (here / it->path().filename()).string();
    }
    return name;
}

}  // namespace

// Sorts the optional arguments into a sheet name or index and a range, resolves the file, then
// passes everything to the reader for its extension, which fills the outputs. With no sheet given,
// the name stays empty and the index -1.
void builtin_xlsread(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 4);
    check_outputs(out, 3);
    if (!is_text_arg(*in[0])) arg_error("文件名必须为字符串或字符向量。");
    const std::string given = in[0]->as_string();

    std::string sheet_name;
    std::int64_t sheet_index = -1;
    std::vector<std::string> range;
    bool third_skipped = false;
    if (in.size() >= 2) {
        if (is_text_arg(*in[1])) {
            const std::string text = in[1]->as_string();
            // A colon alone marks the second argument as a range. "B7" in this position is taken
            // as a sheet name, so a single-cell range has to come third.
            if (text.find(':') != std::string::npos) {
                range = split_range(text);
                if (in.size() > 2) {
                    warn("警告: 由于第二个输入项为范围，因而将忽略第三个输入项。要同时指定工作表和范围，请先列出工作表，然后再列出范围。\n");
                    third_skipped = true;
                }
            } else {
                sheet_name = text;
            }
        } else {
            long k = 0;
            try {
                // A value that cannot be converted to an integer is reported as a bad sheet
                // argument instead of with the conversion's own message.
                k = in[1]->as_int();
            } catch (const std::invalid_argument&) {
                arg_error("工作表参数必须为字符串标量、字符向量或整数。");
            }
            // Sheet numbers start at 1; zero and negative values end the call here.
            if (k <= 0) arg_error("暂不支持打开 Excel 窗口交互。");
            sheet_index = k;
        }
    }
    if (in.size() >= 3 && !third_skipped) {
        if (!is_text_arg(*in[2])) arg_error("范围参数必须为字符串或字符向量。");
        // An empty character array counts as no range. Passing it to split_range would yield one
        // empty part and make the range look set.
        const bool empty_char = in[2]->type() == ZA_CHAR && in[2]->payload<matrix_base>().is_empty();
        if (!empty_char) range = split_range(in[2]->as_string());
    }
    if (in.size() >= 4) {
        // The mode is checked only to warn; neither reader receives it.
        if (!is_text_arg(*in[3]) || in[3]->as_string() != "basic") warn("警告: 导入模式无效。 xlsread 会将模式重置为正常模式。\n");
    }

    const std::string file = search_current_folder(given);
    const std::string ext = std::filesystem::path(file).extension().string();
    if (ext == ".xls") {
        // The .xls reader takes no range, so one given by the caller is dropped after this
        // warning.
        if (!range.empty()) warn("警告: 'basic' 模式下不能使用范围。将加载整张工作表。\n");
        xlsread_xls_impl(file, sheet_name, sheet_index, out);
    } else if (ext == ".xlsx") {
        xlsread_xlsx_impl(file, sheet_name, sheet_index, range, out);
    } else if (ext == ".xlsm" || ext == ".xltx" || ext == ".xltm") {
        arg_error("暂不支持读取该格式的文件。");
    } else {
        // Also reached when a name without extension matched nothing in the current folder. The
        // message shows the name as the caller wrote it.
        throw std::invalid_argument(formatText(tr("无法读取 '%s'。文件格式无法识别。"), given.c_str()));
    }
}

}  // namespace zelv::fs
