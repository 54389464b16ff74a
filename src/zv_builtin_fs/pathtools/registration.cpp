// The search-path, lookup, plug-in, extension-builder and desktop builtins with their help texts.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "pathtools.hpp"

namespace zelv::fs {

namespace {

// Serves both as the help of the zvx row and, through zvxHelpText, as the text for the rest of the
// program, so the two cannot drift apart. The literals are joined without separators, so each line
// needs its own "\n". That -O is the default agrees with ZvxBuildOptions::optimize starting out
// true; a change to either needs the other.
const char* const zvx_help =
    "\nzvx 编译 C/C++ 源文件，生成扩展模块、插件库或目标文件。\n\n"
    "    zvx [options ...] file [files ...]\n\n"
    "    默认生成扩展模块 <名称>.zvxa64，名称取自第一个源文件；模块导出入口 zvxFunction。\n"
    "    源文件可为 .c、.cpp、.cc、.cxx、.C，以及目标文件 .o、.obj。\n\n"
    "    -c              只编译，生成目标文件 .o。\n"
    "    -Dname          定义宏 name。\n"
    "    -Dname=value    定义宏 name 为 value。\n"
    "    -g              生成调试信息，不做优化。\n"
    "    -h, -help       显示本帮助。\n"
    "    -Ipath          添加头文件搜索路径。\n"
    "    -Lpath          添加库文件搜索路径。\n"
    "    -lname          链接库 name。\n"
    "    -n, -dry-run    只显示编译命令，不执行。\n"
    "    -O              优化编译（默认）。\n"
    "    -output name    输出文件的基本名称。\n"
    "    -plugin         生成插件库 main.so。\n"
    "    -q, -silent     不显示编译信息。\n"
    "    -Uname          取消宏 name 的定义。\n"
    "    -v              显示详细信息。\n"
    "    KEY=VALUE       设置编译变量：\n"
    "        CC          C 编译器。\n"
    "        CXX         C++ 编译器。\n"
    "        MSVC        其他平台的设置，此处不识别。\n"
    "        CFLAGS      C 编译选项。\n"
    "        CXXFLAGS    C++ 编译选项。\n"
    "        LDLIBS      链接的库。\n"
    "        LDFLAGS     链接选项。\n";

// One row for each builtin_ function declared in pathtools.hpp: the name in the language, the
// function, and its help or null where there is none. A builtin without a row here is not
// registered by this table. Some texts repeat facts held in code and must change with it: the four
// lscmd types follow the options array in builtin_lscmd, and the codes 100 to 103 follow the
// branches in loadPlugin and builtin_unload_plugin. The rows hold bare pointers, which is enough
// because literals live as long as the program.
const builtin_row pathtools_table[] = {
    {"addpath", builtin_addpath,
     "\naddpath 向搜索路径添加文件夹。\n\n    addpath(folder1, ..., folderN) 将文件夹按所写顺序添加到搜索路径的开头。\n"
     "    addpath(___, '-end') 添加到末尾；'-begin' 添加到开头；'-recursive' 同时添加子文件夹。\n"
     "    oldpath = addpath(___) 返回添加前的路径。\n"},
    {"path", builtin_path,
     "\npath 查看或更改搜索路径。\n\n    path 显示搜索路径。\n    p = path 返回以 ':' 分隔的搜索路径。\n"
     "    path(newpath) 将 newpath 中以 ':' 分隔的文件夹按所写顺序添加到搜索路径的开头。\n"},
    {"rmpath", builtin_rmpath, "\nrmpath 从搜索路径中删除文件夹。\n\n    rmpath(folder1, ..., folderN)\n    oldpath = rmpath(___) 返回删除前的路径。\n"},
    {"restoredefaultpath", builtin_restoredefaultpath, "\nrestoredefaultpath 将搜索路径恢复为默认路径。\n"},
    {"savepath", builtin_savepath,
     "\nsavepath 保存当前搜索路径。\n\n    savepath 保存到用户配置文件夹中的 pathdef。\n    savepath(file) 保存到 file。\n"
     "    status = savepath(___) 成功时返回 0，否则返回 1。\n"},
    {"rehash", builtin_rehash, "\nrehash 刷新搜索路径缓存。\n"},
    {"pathsep", builtin_pathsep, "\npathsep 搜索路径分隔符。\n\n    c = pathsep 返回 ':'。\n"},
    {"which", builtin_which,
     "\nwhich 查找名称的位置。\n\n    which(item) 显示 item 的位置；对于函数名称，显示调用 item 时运行的文件。\n"
     "    which(___, '-ALL') 显示 item 的所有可能位置，每行一个，顺序与调用优先级无关。\n"
     "    S = which(___) 以字符向量元胞数组返回结果，每个变量或函数一个元素。\n"},
    {"lscmd", builtin_lscmd,
     "\nlscmd 列出可调用的命令。\n\n    C = lscmd 返回全部命令名称。\n"
     "    C = lscmd(type) 只返回 type 类别：'-all'、'-path'、'-builtin' 或 '-plugin'。\n"},
    {"manual", builtin_manual, "\nmanual 显示用户手册。\n"},
    {"type", builtin_type, "\ntype 显示文件内容。\n\n    type filename 在命令行窗口中显示文件内容；没有扩展名时也查找 filename.m。\n"},
    {"load_plugin", builtin_load_plugin,
     "\nload_plugin 加载插件。\n\n    load_plugin(name, arg1, ...) 加载插件 name，并将其余参数传给插件的初始化。\n"
     "    err = load_plugin(___) 返回结果代码：0 加载成功，100 已加载。\n"},
    {"try_load_plugin", builtin_try_load_plugin,
     "\ntry_load_plugin 尝试加载插件。\n\n    [ok, msg] = try_load_plugin(name, ...) 返回是否成功及原因，不引发错误。\n"},
    {"unload_plugin", builtin_unload_plugin,
     "\nunload_plugin 卸载插件。\n\n    err = unload_plugin(name) 返回结果代码：0 卸载成功，101 未加载，102、103 仍被其他插件依赖。\n"},
    {"plugin_call", builtin_plugin_call, "\nplugin_call 调用插件函数。\n\n    [y1, ...] = plugin_call(fname, x1, ...)\n"},
    {"is_plugin_loaded", builtin_is_plugin_loaded, "\nis_plugin_loaded 判断插件是否已加载。\n\n    tf = is_plugin_loaded(name)\n"},
    {"is_plugin_function", builtin_is_plugin_function,
     "\nis_plugin_function 判断名称是否为已加载插件的函数。\n\n    tf = is_plugin_function(name)\n"},
    {"zvx", builtin_zvx, zvx_help},
    {"clear_zvx", builtin_clear_zvx, nullptr},
    {"getSimuStatus", builtin_getSimuStatus, nullptr},
    {"setSimuStatus", builtin_setSimuStatus,
     "\nsetSimuStatus 设置仿真状态与进度。\n\n    ok = setSimuStatus(status, prog) 将状态文本和进度百分比（0 到 100 的整数）交给前端显示。\n"},
    {"edit", builtin_edit,
     "\nedit 在编辑器中打开文件。\n\n    edit 新建未命名文件。\n    edit file1 ... fileN 打开各文件；没有扩展名时添加 .m。\n"},
};

// No code refers to this object by name; constructing it during static initialization is what
// hands the table over. It stands after the table because objects of one source file that need
// dynamic initialization are initialized in the order they are written.
const builtin_table_registrar registrar{pathtools_table};

}  // namespace

// Gives the text a name with external linkage, since zvx_help itself is local to this file. The
// caller gets a pointer to static storage and must not free it.
const char* zvxHelpText() { return zvx_help; }

}  // namespace zelv::fs
