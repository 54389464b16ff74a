// Tables from workbook sheets.
#include <zelvara/zv_core/za_obj.hpp>

#include "tableio_builtins.hpp"

namespace zelv {

std::shared_ptr<za_obj> readtable_sheet_impl(const std::string&, DataFileType, ExcelReadTableNameValue&) {
    fs::arg_error("暂不支持读取 Excel 文件。");
}

void readtimetable_sheet_impl(const std::string&, DataFileType, ReadTimeTableFileInfo&) {
    fs::arg_error("暂不支持读取 Excel 文件。");
}

}  // namespace zelv
