// The worksheet builtins of the file library and their help texts.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "spreadsheet_builtins.hpp"

namespace zelv::fs {

namespace {

// Each row ties the name used in a script to its function from spreadsheet_builtins.hpp and to its
// help text. A new worksheet builtin needs a declaration there and a row here.
const builtin_row spreadsheet_table[] = {
    {"sheetnames", builtin_sheetnames,
     "\nsheetnames 从电子表格文件中获取工作表名称。\n\n"
     "    sheets = sheetnames(filename) 从指定的电子表格文件中返回工作表名称的字符串数组。\n"},
    {"xlsread", builtin_xlsread,
     "\nxlsread 读取电子表格文件。\n\n"
     "    num = xlsread(filename) 读取第一个工作表中的数值数据。\n"
     "    num = xlsread(filename, sheet) 读取指定工作表。\n"
     "    num = xlsread(filename, xlRange) 读取第一个工作表中的指定范围。\n"
     "    num = xlsread(filename, sheet, xlRange) 读取指定工作表中的指定范围。\n"
     "    num = xlsread(filename, sheet, xlRange, 'basic') 以 basic 模式读取。\n"
     "    [num, txt, raw] = xlsread(___) 同时返回文本和原始数据元胞数组。\n"},
    {"xlswrite", builtin_xlswrite,
     "\nxlswrite 将数组写入文件。\n\n"
     "    xlswrite(filename, A) 将二维数组 A 写入文件；数据以逗号分隔文本写入 .csv 文件。\n"
     "    xlswrite(filename, A, sheet) 与 xlswrite(filename, A, xlRange) 指定工作表或范围。\n"
     "    xlswrite(filename, A, sheet, xlRange) 同时指定工作表和范围。\n"
     "    status = xlswrite(___) 返回是否写入成功。\n"
     "    [status, message] = xlswrite(___) 同时返回写入时的消息。\n"},
};

// Receives the table while static objects are initialised, without a call from this file. It has
// to stay below the table, because static objects of one file are initialised in order of
// definition.
const builtin_table_registrar registrar{spreadsheet_table};

}  // namespace

}  // namespace zelv::fs
