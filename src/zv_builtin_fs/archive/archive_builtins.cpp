// tar, untar, zip, unzip, gzip and gunzip, and their table of builtins.
#include <zelvara/zv_builtin_base/builtin_table.hpp>

#include "../format_text.hpp"
#include "archive_common.hpp"

namespace zelv::fs {

namespace {

// The first entry is the default ending, so "data" becomes "data.tar". Two-part endings are
// matched by readArchiveName against the last two extensions joined.
const std::vector<std::string> tar_extensions{".tar", ".tar.gz", ".tar.tgz"};
const std::vector<std::string> zip_extensions{".zip"};
const char* const pack_label = "待压缩文件参数类型错误";

// Here kind is 1 for tar and 0 for zip. The output folder is read last because readOutputFolder
// may create it, so a bad archive name or file list fails before anything is made on disk.
void pack(inputs_t& in, outputs_t& out, int kind) {
    check_inputs(in, 2, 3);
    if (out.size() > 1) core_arg_error("输出参数过多。");
    const std::string name = readArchiveName(*in[0], kind == 1 ? tar_extensions : zip_extensions, false);
    // The name already carries a known ending, so anything but a final ".tar" means gzip:
    // "a.tar.gz" has the extension ".gz" and is compressed.
    const bool compress = kind == 1 && stdfs::path(name).extension() != ".tar";
    const auto inputs = readNameList(*in[1], pack_label);
    const std::string root = in.size() > 2 ? readOutputFolder(*in[2]) : std::string();
    const auto result = createArchive(name, inputs, root, compress, kind);
    // Code 1 is reported as an invalid argument with the path from detail; the other nonzero codes
    // become runtime errors with a text from the write table.
    if (result.code == 1) throw std::invalid_argument(formatText(tr("文件路径不存在: %s 。"), result.detail.c_str()));
    if (result.code != 0) throw std::runtime_error(archiveWriteErrorText(result.code));
    storeNameList(out, result.names);
}

// Passing true to readArchiveName lets an existing file be opened under the name given, whatever
// its ending; otherwise a missing ending is added. The extension list is the sole difference
// between untar and unzip, as extractArchive receives no format.
void unpack(inputs_t& in, outputs_t& out, const std::vector<std::string>& extensions) {
    check_inputs(in, 1, 2);
    if (out.size() > 1) core_arg_error("输出参数过多。");
    const std::string name = readArchiveName(*in[0], extensions, true);
    const std::string destination = in.size() > 1 ? readOutputFolder(*in[1]) : std::string();
    const auto result = extractArchive(name, destination);
    if (result.code != 0) throw std::runtime_error(archiveReadErrorText(result.code));
    // Reached only with code 0, so a failed extraction leaves the output unset.
    storeNameList(out, result.names);
}

}  // namespace

void builtin_tar(inputs_t& in, outputs_t& out) { pack(in, out, 1); }
void builtin_zip(inputs_t& in, outputs_t& out) { pack(in, out, 0); }
void builtin_untar(inputs_t& in, outputs_t& out) { unpack(in, out, tar_extensions); }
void builtin_unzip(inputs_t& in, outputs_t& out) { unpack(in, out, zip_extensions); }

// There is no archive name here, so the file list comes first and the optional folder second. An
// empty folder text stands for an omitted argument.
void builtin_gzip(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 2);
    if (out.size() > 1) core_arg_error("输出参数过多。");
    const auto inputs = readNameList(*in[0], pack_label);
    const std::string folder = in.size() > 1 ? readOutputFolder(*in[1]) : std::string();
    GzipResult result;
    gzipFiles(result, inputs, folder);
    // Same split as in pack, but the missing path comes from failedPath.
    if (result.code == 1) throw std::invalid_argument(formatText(tr("文件路径不存在: %s 。"), result.failedPath.c_str()));
    if (result.code != 0) throw std::runtime_error(archiveWriteErrorText(result.code));
    storeNameList(out, result.names);
}

// Mirrors builtin_gzip, except that its codes belong to the read table, so archiveWriteErrorText
// would give wrong texts here.
void builtin_gunzip(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 2);
    if (out.size() > 1) core_arg_error("输出参数过多。");
    const auto inputs = readNameList(*in[0], "压缩文件参数类型错误");
    const std::string folder = in.size() > 1 ? readOutputFolder(*in[1]) : std::string();
    GunzipResult result;
    gunzipFiles(result, inputs, folder);
    if (result.code != 0) throw std::runtime_error(archiveReadErrorText(result.code));
    storeNameList(out, result.names);
}

namespace {

// Each row holds the name, the function and the help text shown to users. The help repeats
// accepted endings and argument order, so change it along with pack, unpack and the extension
// lists.
const builtin_row archive_table[] = {
    {"tar", builtin_tar,
     "\ntar 将文件打包为 tar 归档。\n\n    entrynames = tar(tarfilename, filenames) 将文件、文件夹或通配符匹配的项打包到 tarfilename；\n"
     "    名称以 .tar.gz 或 .tar.tgz 结尾时用 gzip 压缩。\n"
     "    entrynames = tar(tarfilename, filenames, rootfolder) 相对 rootfolder 取 filenames。\n"},
    {"untar", builtin_untar,
     "\nuntar 解压 tar 归档。\n\n    filenames = untar(tarfilename) 解压到当前文件夹。\n"
     "    filenames = untar(tarfilename, outputfolder) 解压到 outputfolder，缺少时新建。\n"},
    {"zip", builtin_zip,
     "\nzip 将文件压缩为 zip 文件。\n\n    entrynames = zip(zipfilename, filenames) 将文件、文件夹或通配符匹配的项压缩到 zipfilename。\n"
     "    entrynames = zip(zipfilename, filenames, rootfolder) 相对 rootfolder 取 filenames。\n"},
    {"unzip", builtin_unzip,
     "\nunzip 解压 zip 文件。\n\n    filenames = unzip(zipfilename) 解压到当前文件夹。\n"
     "    filenames = unzip(zipfilename, outputfolder) 解压到 outputfolder；zipfilename 也可以是网络文件的 URL。\n"},
    {"gzip", builtin_gzip,
     "\ngzip 用 gzip 压缩文件。\n\n    entrynames = gzip(filenames) 在每个文件旁写入 .gz 文件。\n"
     "    entrynames = gzip(filenames, outputfolder) 写入 outputfolder，缺少时新建。\n"
     "    例如 gzip({'*.m', '*.txt'}, 'archive')，gzip('data') 压缩整个文件夹。\n"},
    {"gunzip", builtin_gunzip,
     "\ngunzip 解压 gzip 文件。\n\n    filenames = gunzip(gzipfilenames) 在每个 .gz 文件旁还原文件。\n"
     "    filenames = gunzip(gzipfilenames, outputfolder) 还原到 outputfolder，缺少时新建。\n"},
};

// A static object, so its constructor receives the table during static initialization, without a
// call from elsewhere in this code. Keep it below the table it refers to.
const builtin_table_registrar registrar{archive_table};

}  // namespace

}  // namespace zelv::fs
