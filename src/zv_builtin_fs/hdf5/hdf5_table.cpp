// The HDF5 builtins with their help texts. Their work is in libzv_fs_hdf5, opened when the
// first of them runs: the HDF5 libraries and theirs are then loaded, not at every start.
#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_core/library_path.hpp>

#include "../format_text.hpp"
#include "h5_builtins.hpp"

namespace zelv::fs {

namespace {

// Calls to the h5 functions are forwarded to a separately loaded library through an array of entry
// points. Each table row binds a name to one instance of run, so registering the rows needs no
// HDF5 code. When called, run asks h5_library for the array, which opens the library the first
// time and gives the same pointer afterwards, then passes inputs and outputs on to the entry
// selected by its h5_builtin value.
const h5_builtin_fn* h5_library() {
    // Initialised once, even when first calls are concurrent. If the lambda throws, the static
    // stays unset and the next h5 call tries to load again.
    static const h5_builtin_fn* const entries = [] {
        const std::string path = path_beside_library(reinterpret_cast<const void*>(&h5_library), "libzv_fs_hdf5.so");
        // RTLD_NODELETE keeps the library mapped, so the pointer in entries stays valid although
        // the handle is not kept; RTLD_LOCAL keeps its symbols out of the lookups of libraries
        // loaded later.
        void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
        void* found = handle ? dlsym(handle, "zv_h5_builtin_entries") : nullptr;
        if (!found) {
            // Holds the message of whichever step failed, dlopen or dlsym; a null must not reach
            // the string concatenation.
            const char* why = dlerror();
            const std::string what = path + " - " + (why ? why : "");
            throw std::runtime_error(formatText(tr("无法加载 %s"), what.c_str()));
        }
        return static_cast<const h5_builtin_fn*>(found);
    }();
    return entries;
}

template <h5_builtin which>
void run(inputs_t& in, outputs_t& out) {
    // The enumerator's value is the index, so the exported array must follow the order of
    // h5_builtin.
    h5_library()[static_cast<int>(which)](in, out);
}

const builtin_row h5_table[] = {
    {"h5create", run<h5_builtin::create>,
     "\nh5create 创建 HDF5 数据集。\n\n    h5create(filename, ds, sz) 在文件 filename 中创建大小为 sz 的数据集 ds（完整路径），\n"
     "    文件与路径上缺少的组一并创建；sz 中的 Inf 表示无限维度。\n"
     "    h5create(filename, ds, sz, Name, Value, ...) 指定选项：'Datatype'、'ChunkSize'、'Deflate'、\n"
     "    'FillValue'、'Fletcher32'、'Shuffle'、'TextEncoding'、'CustomFilterID'、'CustomFilterParameters'。\n"},
    {"h5write", run<h5_builtin::write>,
     "\nh5write 向 HDF5 数据集写入数据。\n\n    h5write(filename, ds, data) 写入整个数据集。\n"
     "    h5write(filename, ds, data, start, count) 写入从 start 开始、各维 count 个元素的部分。\n"
     "    h5write(filename, ds, data, start, count, stride) 另按 stride 间隔写入；无限维度随写入扩展。\n"},
    {"h5writeatt", run<h5_builtin::writeatt>,
     "\nh5writeatt 写入 HDF5 属性。\n\n    h5writeatt(filename, loc, attr, val) 将 val 写为位置 loc 上对象的属性 attr。\n"
     "    h5writeatt(filename, loc, attr, val, 'TextEncoding', encoding) 指定文本编码 'utf-8' 或 'system'。\n"},
    {"h5read", run<h5_builtin::read>,
     "\nh5read 从 HDF5 数据集读取数据。\n\n    data = h5read(filename, ds) 读取数据集 ds 的全部数据。\n"
     "    data = h5read(filename, ds, start, count) 读取从 start 开始、各维 count 个元素的部分。\n"
     "    data = h5read(filename, ds, start, count, stride) 另按 stride 间隔读取。\n"},
    {"h5readatt", run<h5_builtin::readatt>,
     "\nh5readatt 读取 HDF5 属性。\n\n    attval = h5readatt(filename, loc, attr) 读取位置 loc 上对象的属性 attr。\n"},
    {"h5info", run<h5_builtin::info>,
     "\nh5info 返回 HDF5 文件的信息。\n\n    info = h5info(filename) 以结构体描述整个文件。\n"
     "    info = h5info(filename, loc) 描述位置 loc 上的组、数据集或命名数据类型。\n"
     "    info = h5info(___, 'TextEncoding', value) 指定文本编码 'utf-8' 或 'system'。\n"},
    {"h5disp", run<h5_builtin::disp>,
     "\nh5disp 显示 HDF5 文件的内容概要。\n\n    h5disp(filename) 显示整个文件。\n"
     "    h5disp(filename, loc) 显示位置 loc 上的对象；h5disp(filename, loc, mode) 中 mode 为 'simple'（默认）或 'min'。\n"
     "    h5disp(___, 'TextEncoding', value) 指定文本编码 'utf-8' 或 'system'。\n"},
};

const builtin_table_registrar registrar{h5_table};

}  // namespace

}  // namespace zelv::fs
