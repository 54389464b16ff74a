// The file and folder builtins and their help texts, in a table of their own beside the
// library's main one; registered at load and withdrawn, in reverse order, at unload.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "folder_builtins.hpp"

namespace zelv::fs {

namespace {

// Two names, zelvararoot and vezadoroot, run the same function, which receives just the inputs and
// outputs and so cannot tell them apart; a change to it shows under both. Their help texts are
// separate literals and have to be edited together. The functions are declared in
// folder_builtins.hpp, so a new builtin needs a declaration there as well as a row here. The help
// texts describe behaviour implemented elsewhere, such as exist's category numbers or the options
// of movefile and rmdir, and nothing ties them to that code, so they must be kept in step by hand.
const builtin_row folder_table[] = {
    {"zelvararoot", builtin_zelvararoot, "\nzelvararoot Zelvara根文件夹。\n\n    p = zelvararoot 返回 Zelvara 安装所在的文件夹。\n"},
    {"vezadoroot", builtin_zelvararoot, "\nvezadoroot Zelvara根文件夹。\n\n    p = vezadoroot 返回 Zelvara 安装所在的文件夹。\n"},
    {"copyfile", builtin_copyfile,
     "\ncopyfile 复制文件或文件夹。\n\n    copyfile(source) 将 source 复制到当前文件夹。\n"
     "    copyfile(source, destination) 将 source 复制到已存在的文件夹 destination 中，或覆盖已存在的文件 destination。\n"
     "    [status, msg, msgID] = copyfile(___) 返回成功状态和消息，不引发错误。\n"},
    {"dir", builtin_dir,
     "\ndir 列出文件夹内容。\n\n    dir 列出当前文件夹中的文件和文件夹。\n"
     "    dir name 列出与 name 匹配的文件和文件夹；* 匹配名称中任意字符，** 匹配任意层子文件夹。\n"
     "    listing = dir(___) 返回结构体数组，字段为 name、folder、date、bytes、isdir 和 datenum。\n"},
    {"exist", builtin_exist,
     "\nexist 检查变量、函数、文件夹或文件是否存在。\n\n    exist name 返回 name 的类别：0 不存在，1 变量，2 文件，3 扩展模块，\n"
     "    5 内置函数，6 加密脚本，7 文件夹，8 类。\n"
     "    exist(name, searchType) 只检查 searchType 类别：'builtin'、'var'、'dir'、'file' 或 'class'。\n"},
    {"fileparts", builtin_fileparts,
     "\nfileparts 获取文件名的组成部分。\n\n    [filepath, name, ext] = fileparts(filename) 返回文件夹、名称和扩展名。\n"},
    {"filesep", builtin_filesep, "\nfilesep 文件分隔符。\n\n    c = filesep 返回文件分隔符 '/'。\n"},
    {"fullfile", builtin_fullfile,
     "\nfullfile 由各个部分构建完整文件名。\n\n    f = fullfile(filepart1, ..., filepartN) 用文件分隔符连接各部分，\n"
     "    并合并重复的分隔符。输入可以为字符串数组或字符向量元胞数组，逐元素连接。\n"},
    {"genpath", builtin_genpath,
     "\ngenpath 生成路径名称。\n\n    p = genpath(folderName) 返回包含 folderName 及其全部子文件夹的路径，以 ':' 分隔；\n"
     "    类文件夹、包文件夹、private 和 resources 文件夹不包括在内。\n"},
    {"isfile", builtin_isfile, "\nisfile 确定输入是否为文件。\n\n    tf = isfile(filename) 对每个存在的文件返回 true。\n"},
    {"isfolder", builtin_isfolder, "\nisfolder 确定输入是否为文件夹。\n\n    tf = isfolder(folderName) 对每个存在的文件夹返回 true。\n"},
    {"mkdir", builtin_mkdir,
     "\nmkdir 新建文件夹。\n\n    mkdir folderName 新建文件夹及所有缺少的上级文件夹。\n"
     "    mkdir(parentFolder, folderName) 在 parentFolder 中新建 folderName。\n"
     "    [status, msg] = mkdir(___) 返回成功状态和消息。\n"},
    {"movefile", builtin_movefile,
     "\nmovefile 移动或重命名文件或文件夹。\n\n    movefile source destination 将 source 移到 destination 中或重命名为 destination。\n"
     "    source 的名称可含 *，移动文件夹中所有名称匹配的项。\n"
     "    movefile(source, destination, 'f') 在无法移动时强制复制。\n"
     "    [status, msg] = movefile(___) 返回成功状态和消息，不引发错误。\n"},
    {"rmdir", builtin_rmdir,
     "\nrmdir 删除文件夹。\n\n    rmdir folderName 删除空文件夹 folderName。\n"
     "    rmdir(folderName, 's') 同时删除其中的全部内容。名称可含 *，删除名称匹配的文件夹。\n"
     "    [status, msg] = rmdir(___) 返回成功状态和消息，不引发错误。\n"},
};

// Takes the table by its array name, so it has to follow the definition above. Registration is a
// side effect of building this object: removing it as an unused variable would leave the rows
// unregistered, though the file would still compile.
const builtin_table_registrar registrar{folder_table};

}  // namespace

}  // namespace zelv::fs
