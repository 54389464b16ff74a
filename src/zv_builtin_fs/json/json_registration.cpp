// The JSON builtins and readstruct, with their help texts.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "json_builtins.hpp"

namespace zelv::fs {

namespace {

// Each row joins the name used in the language, the function that carries it out and the help
// text. The help is shown to users as it stands, so its line breaks and indentation are part of
// the text, and the option names and defaults in it must be kept in step with the functions.
const builtin_row json_table[] = {
    {"jsondecode", builtin_jsondecode,
     "\njsondecode 解码 JSON 格式的文本。\n\n    value = jsondecode(txt) 将 JSON 文本解码为相应的值。\n\n"
     "    例如 jsondecode('{\"x\":true,\"y\":\"yes\"}') 返回 1x1 结构体，x = 1，y = 'yes'。\n"},
    {"jsonencode", builtin_jsonencode,
     "\njsonencode 创建 JSON 格式的文本。\n\n    txt = jsonencode(data) 将 data 编码为 JSON 文本。\n"
     "    txt = jsonencode(data, Name, Value) 指定选项：\n"
     "        'ConvertInfAndNaN'  为 true（默认）时 NaN 与 Inf 写为 null，为 false 时写为 NaN、Infinity、-Infinity。\n"
     "        'PrettyPrint'       为 true 时缩进输出，默认为 false。\n\n"
     "    例如 jsonencode(struct('x', true, 'y', 'yes')) 返回 '{\"x\":true,\"y\":\"yes\"}'。\n"},
    {"readstruct", builtin_readstruct,
     "\nreadstruct 从文件创建结构体。\n\n    S = readstruct(filename) 读取 JSON 或 XML 文件，返回结构体。\n"
     "    S = readstruct(filename, Name, Value) 指定选项，如 'FileType'（'json' 或 'xml'）、'StructNodeName'、\n"
     "    'ImportAttributes'、'AttributeSuffix'、'ParsingMode'（'lenient' 或 'strict'）、'AllowComments'、\n"
     "    'AllowInfAndNaN'、'AllowTrailingCommas'。\n\n"
     "    例如 <root><info><p>This is a <b>bold</b> text.</p></info></root> 读为含字段 info 的结构体，\n"
     "    info.p 含字段 Text（\"This is a\"、\"text.\"）与 b（\"bold\"）。\n"},
};

// Constructed at namespace scope from the table above, which is defined first in this file and so
// is initialized before it. A new builtin needs only a row there.
const builtin_table_registrar registrar{json_table};

}  // namespace

}  // namespace zelv::fs
