// The file-identifier, binary, scanning and timing builtins and their help texts, kept in a
// table of their own beside the library's main one.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "file_io_builtins.hpp"

namespace zelv::fs {

// Also csvread's message for a wrong number of arguments.
extern const char* const csvread_help =
    "\ncsvread 只适合用来读取逗号分隔的纯数字文件。\n\n    M = csvread(filename) 将逗号分隔的数值文件读入双精度矩阵。\n"
    "    第一行全部为数值时作为数据读入，否则作为标签行跳过；不以数字开头的字段读为 0。\n";

namespace {

// A row pairs the name a user types with the function that runs it and the help text, in that
// order. The help texts share one layout: a line break, the name with a one-line summary, a blank
// line, then the call forms, ending in a line break; a new row should keep to it. Neighbouring
// literals join into one text, so a comma slipped in between two pieces would end the help text
// early and start another field. The csvread row takes the pointer defined above, which is
// declared extern because a namespace-scope const would otherwise be private to its own source
// file.
const builtin_row file_io_table[] = {
    {"fopen", builtin_fopen,
     "\nfopen 打开文件或获取已打开文件的信息。\n\n"
     "    fileID = fopen(filename) 以只读方式打开文件，返回文件标识符（从 3 开始），失败时为 -1。\n"
     "    fileID = fopen(filename, permission) 以 permission（r、w、a、r+、w+、a+，末尾加 t 为文本方式）打开文件。\n"
     "    [fileID, errmsg] = fopen(___) 同时返回系统给出的打开结果说明。\n"
     "    fIDs = fopen('all') 返回所有已打开文件的标识符。\n"
     "    [filename, permission] = fopen(fileID) 返回已打开文件的名称和打开方式。\n"},
    {"fclose", builtin_fclose,
     "\nfclose 关闭文件。\n\n    status = fclose(fileID) 关闭文件，成功时返回 0，否则返回 -1。\n"
     "    status = fclose('all') 关闭所有已打开的文件。\n"},
    {"feof", builtin_feof,
     "\nfeof 检测是否到达文件末尾。\n\n    status = feof(fileID) 在读取已到达文件末尾时返回 1，否则返回 0。\n"},
    {"ferror", builtin_ferror,
     "\nferror 文件输入输出错误信息。\n\n    message = ferror(fileID) 返回最近一次文件操作的错误信息。\n"
     "    [message, errnum] = ferror(fileID) 同时返回错误号。\n"
     "    ferror(fileID, 'clear') 清除错误信息。\n"},
    {"fgets", builtin_fgets,
     "\nfgets 读取文件中的行，保留换行符。\n\n    tline = fgets(fileID) 读取下一行，到达文件末尾时返回 -1。\n"
     "    tline = fgets(fileID, nchar) 最多读取 nchar 个字节。\n"},
    {"fgetl", builtin_fgetl,
     "\nfgetl 读取文件中的行，删除换行符。\n\n    tline = fgetl(fileID) 读取下一行，到达文件末尾时返回 -1。\n"
     "    tline = fgetl(fileID, nchar) 最多读取 nchar 个字节。\n"},
    {"fread", builtin_fread,
     "\nfread 读取二进制文件中的数据。\n\n    A = fread(fileID) 按字节读取到文件末尾，返回列向量。\n"
     "    A = fread(fileID, sizeA) 按 sizeA（n、Inf 或 [m n]）读取。\n"
     "    A = fread(fileID, sizeA, precision) precision 如 'uint8'、'int16'、'double'、'*int32'、'uint8=>char'、'4*double'。\n"
     "    A = fread(fileID, sizeA, precision, skip, machinefmt) 每读取一组值后跳过 skip 个字节，machinefmt 指定字节顺序。\n"
     "    [A, count] = fread(___) 同时返回读取的元素个数。\n"},
    {"fwrite", builtin_fwrite,
     "\nfwrite 将数据写入二进制文件。\n\n    count = fwrite(fileID, A) 将 A 的元素按 uint8 按列写入文件。\n"
     "    count = fwrite(fileID, A, precision, skip, machinefmt) 指定写入的类型、每个元素前的填充字节数和字节顺序。\n"},
    {"frewind", builtin_frewind,
     "\nfrewind 将文件位置移到文件开头。\n\n    frewind(fileID)\n"},
    {"fseek", builtin_fseek,
     "\nfseek 移动到文件中的指定位置。\n\n    status = fseek(fileID, offset, origin)，origin 为 'bof' 或 -1、'cof' 或 0、'eof' 或 1。\n"
     "    成功时返回 0，否则返回 -1；不能移动到文件末尾之后。\n"},
    {"ftell", builtin_ftell,
     "\nftell 返回文件中的当前位置。\n\n    position = ftell(fileID) 返回距文件开头的字节数，失败时返回 -1。\n"},
    {"sscanf", builtin_sscanf,
     "\nsscanf 从字符串中读取格式化数据。\n\n    A = sscanf(str, formatSpec) 按 formatSpec 反复读取 str，直到文本结束或匹配失败。\n"
     "    A = sscanf(str, formatSpec, sizeA) sizeA 为 n、Inf、[m n] 或 [m Inf]。\n"
     "    [A, count, errmsg, nextindex] = sscanf(___) 同时返回读取的个数、错误信息和下一个未读字符的位置。\n"
     "    转换符 %d %i %u %o %x %X %f %e %g %c %s，可带 * 与宽度，l 表示 64 位整数。\n"},
    {"fscanf", builtin_fscanf,
     "\nfscanf 从文本文件中读取格式化数据。\n\n    A = fscanf(fileID, formatSpec) 从文件当前位置起按 formatSpec 反复读取。\n"
     "    A = fscanf(fileID, formatSpec, sizeA) sizeA 为 n、Inf、[m n] 或 [m Inf]。\n"
     "    [A, count] = fscanf(___) 同时返回读取的个数。\n"},
    {"textscan", builtin_textscan,
     "\ntextscan 从文本或文件中读取格式化数据到元胞数组。\n\n"
     "    C = textscan(fileID, formatSpec) 从文件当前位置读取，读取后文件位置停在读取结束处。\n"
     "    C = textscan(chr, formatSpec) 从文本读取。\n"
     "    C = textscan(___, N) 最多应用 formatSpec N 次。\n"
     "    [C, position] = textscan(___) 同时返回读取结束的位置。\n"
     "    转换符 %d、%d8、%u16、%f、%f32、%n、%x、%b、%xs8、%bu16、%c、%s，可带 * 与宽度。\n"},
    {"fileread", builtin_fileread,
     "\nfileread 以文本形式读取文件的全部内容。\n\n    text = fileread(filename) 按 UTF-8 读取文件，返回字符行向量。\n"
     "    text = fileread(filename, 'Encoding', encoding) 按指定编码（如 'GBK'）读取。\n"},
    {"csvread", builtin_csvread, csvread_help},
    {"tic", builtin_tic,
     "\ntic 启动秒表计时器。\n\n    tic 记录当前时间，之后的 toc 报告经过的时间。\n"
     "    tStart = tic 返回当前时间读数，供 toc(tStart) 使用。\n"},
    {"toc", builtin_toc,
     "\ntoc 读取秒表计时器的经过时间。\n\n    toc 显示自最近一次 tic 以来经过的秒数。\n"
     "    elapsedTime = toc 返回经过的秒数。\n    elapsedTime = toc(tStart) 返回自 tStart = tic 以来经过的秒数。\n"},
};

// Constructing this object while static objects are initialised hands the table over; nothing
// calls it by name. It must stay below the table, since objects of one source file are initialised
// in the order they are defined and destroyed in reverse, so the rows exist for the registrar's
// whole life. No row count is passed, so a row added above needs no change here. The unnamed
// namespace keeps both names private, which lets folder_registration.cpp define a registrar of its
// own without a clash at link time. The order between the two files is not fixed, so neither table
// may rely on the other being registered first.
const builtin_table_registrar registrar{file_io_table};

}  // namespace

}  // namespace zelv::fs
