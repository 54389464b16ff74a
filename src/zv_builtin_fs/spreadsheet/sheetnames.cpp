// sheetnames: the sheet names of a workbook file, read from its sheet list alone.
#include <filesystem>
#include <system_error>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_workbook/xls.hpp>
#include <zelvara/zv_workbook/xlsx.hpp>

#include "../format_text.hpp"
#include "spreadsheet_builtins.hpp"

namespace zelv::fs {

// Checks the argument counts and the name before touching the workbook, and assigns the output
// last, so a failure leaves it unset.
void builtin_sheetnames(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 1);
    if (out.empty()) core_arg_error("输出参数过少。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
    if (!is_text_arg(*in[0])) arg_error("文件名称必须是非空字符向量或字符串标量。");
    const std::string name = in[0]->as_string();

    std::error_code ec;
    // The absolute path serves only the checks on the name; the workbook is opened by the name as
    // given.
    const std::filesystem::path abs = name.empty() ? std::filesystem::path() : std::filesystem::absolute(name, ec);
    if (name.empty() || ec) arg_error("filename 必须包含有效的文件名。");
    const std::filesystem::path leaf = abs.filename();
    // A path that ends in a separator has no file name and stops here.
    if (leaf.empty()) arg_error("filename 必须包含有效的文件名。");
    const std::string ext = leaf.extension().string();
    // The comparison is case-sensitive, so "A.XLSX" is rejected.
    if (ext != ".xls" && ext != ".xlsx") arg_error("仅支持 '.xlsx' 或 '.xls' 格式文件。");

    const std::string open_failure = formatText(
        tr("无法将文件 %s 作为工作簿打开。请确认该文件存在，提供了读取访问权限，并且文件为有效的电子表格文件。"),
        name.c_str());
    std::vector<std::string> names;
    try {
        if (ext == ".xls") {
            names = workbook::XlsWorkbook::open(name)->sheet_names();
        } else {
            names = workbook::XLDocument::open(name)->worksheet_names();
        }
    } catch (const workbook::XLException&) {
        throw std::invalid_argument(open_failure);
    }
    // The result is a column: three sheets give a 3 by 1 array.
    out[0] = std::make_shared<za_obj>(names, static_cast<long>(names.size()), 1L);
}

}  // namespace zelv::fs
