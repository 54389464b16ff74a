// The matrix file builtins of the file library and their help texts.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "matrixio_builtins.hpp"

namespace zelv::fs {

namespace {

// Ties each builtin name to its function and to the help text shown for it. The defaults quoted in
// the writematrix text (matrix.txt, the comma, 'overwrite' for text and 'inplace' for sheets) are
// set in builtin_writematrix, so a change there has to be repeated here.
const builtin_row matrixio_table[] = {
    {"readmatrix", builtin_readmatrix,
     "\nreadmatrix 从文件中读取矩阵。\n\n"
     "    A = readmatrix(filename) 从分隔文本文件（.txt、.csv）或电子表格文件（.xls、.xlsx）中读取矩阵。\n"
     "    A = readmatrix(___, Name, Value) 使用名称-值参数指定选项。\n\n"
     "    通用选项: OutputType、FileType（'text' 或 'spreadsheet'）、Range、NumHeaderLines、ExpectedNumVariables。\n"
     "    文本文件选项: Delimiter（默认为空格、\"\\t\"、\",\"、\";\"、\"|\"）、Whitespace、TrimNonNumeric。\n"
     "    电子表格选项: Sheet。\n"
     "    未给出扩展名的电子表格文件按 .xls 处理。\n"},
    {"writematrix", builtin_writematrix,
     "\nwritematrix 将矩阵写入文件。\n\n"
     "    writematrix(A) 将 A 以逗号分隔写入当前文件夹中的 matrix.txt。\n"
     "    writematrix(A, filename) 按扩展名写入：.txt 或 .csv 为分隔文本，.xlsx 为电子表格。\n"
     "    writematrix(___, Name, Value) 使用名称-值参数指定选项。\n\n"
     "    通用选项: FileType（'text' 或 'spreadsheet'）。\n"
     "    文本文件选项: Delimiter、WriteMode（'overwrite'（默认）或 'append'）。\n"
     "    电子表格选项: Sheet、Range、WriteMode（'inplace'（默认）、'overwritesheet'、'append'、'replacefile'）。\n"},
};

// Registration happens in this object's constructor during static initialization. It stays below
// the table because objects in one source file are initialized in order of definition.
const builtin_table_registrar registrar{matrixio_table};

}  // namespace

}  // namespace zelv::fs
