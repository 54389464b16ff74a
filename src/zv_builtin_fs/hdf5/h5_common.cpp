// The HDF5 service layer and the reader core shared by h5read, h5readatt, h5info and h5disp.
#include "h5_common.hpp"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <list>
#include <map>
#include <tuple>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "../format_text.hpp"

namespace zelv::fs {

namespace fsys = std::filesystem;

std::string h5_arg_text(const za_obj& value, const char* message) {
    if (!is_text_arg(value)) arg_error(message);
    try {
        return value.as_string();
    } catch (const std::exception&) {
        arg_error(message);
    }
}

void h5_collapse_leading_slashes(std::string& path) {
    const auto first = path.find_first_not_of('/');
    if (first == std::string::npos) {
        path = "/";
        return;
    }
    if (first >= 2) path.erase(0, first - 1);
}

void h5_quiet() {
    H5Eset_auto2(H5E_DEFAULT, nullptr, nullptr);
    H5::Exception::dontPrint();
}

namespace {

bool is_hdf5(const std::string& name) {
    try {
        return H5::H5File::isHdf5(name);
    } catch (const H5::Exception& e) {
        throw std::invalid_argument(e.getDetailMsg());
    }
}

[[noreturn]] void file_error(const char* id, const std::string& name) {
    throw std::invalid_argument(formatText(tr(id), name.c_str()));
}

bool is_file(const std::string& name) {
    std::error_code ec;
    const auto st = fsys::status(name, ec);
    return !ec && fsys::exists(st) && !fsys::is_directory(st);
}

}  // namespace

void h5_resolve_file(std::string& name) {
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    if (is_file(name)) {
        if (!is_hdf5(name)) file_error("'%s'不是 HDF5 文件。", name);
        return;
    }
    const auto* list = static_cast<const std::list<std::string>*>(global::F2KQuery_fwd("pl_path_list", nullptr));
    if (!list) {
        write_to_cerr_flush(tr("内部错误：获取搜索路径列表失败。"));
    } else {
        const std::vector<std::string> folders(list->begin(), list->end());
        for (const std::string& folder : folders) {
            const std::string candidate = (fsys::path(folder) / name).string();
            if (!is_file(candidate)) continue;
            if (!is_hdf5(candidate)) file_error("'%s'不是 HDF5 文件。", candidate);
            name = candidate;
            return;
        }
    }
    file_error("文件 '%s' 不存在。", name);
}

std::unique_ptr<H5::DataType> h5_memory_type(int index, bool string, bool utf8) {
    if (string) {
        auto t = std::make_unique<H5::StrType>(H5::PredType::C_S1, H5T_VARIABLE);
        t->setCset(utf8 ? H5T_CSET_UTF8 : H5T_CSET_ASCII);
        t->setStrpad(H5T_STR_NULLTERM);
        return t;
    }
    static const H5::PredType* const types[] = {
        &H5::PredType::NATIVE_CHAR,   &H5::PredType::NATIVE_SHORT,  &H5::PredType::NATIVE_INT,
        &H5::PredType::NATIVE_INT64,  &H5::PredType::NATIVE_UCHAR,  &H5::PredType::NATIVE_USHORT,
        &H5::PredType::NATIVE_UINT,   &H5::PredType::NATIVE_UINT64, &H5::PredType::NATIVE_DOUBLE,
        &H5::PredType::NATIVE_FLOAT};
    if (index < 0 || index > 9) return nullptr;
    return std::make_unique<H5::DataType>(*types[index]);
}

namespace {

struct NativeEntry {
    const H5::PredType* type;
    int code;
};

using native_key = std::tuple<int, std::size_t, int>;

const std::map<native_key, NativeEntry>& native_table() {
    static const std::map<native_key, NativeEntry> table = {
        {{H5T_INTEGER, 1, 1}, {&H5::PredType::NATIVE_INT8, ZA_INT8}},
        {{H5T_INTEGER, 2, 1}, {&H5::PredType::NATIVE_INT16, ZA_INT16}},
        {{H5T_INTEGER, 4, 1}, {&H5::PredType::NATIVE_INT32, ZA_INT32}},
        {{H5T_INTEGER, 8, 1}, {&H5::PredType::NATIVE_INT64, ZA_INT64}},
        {{H5T_INTEGER, 1, 0}, {&H5::PredType::NATIVE_UINT8, ZA_UINT8}},
        {{H5T_INTEGER, 2, 0}, {&H5::PredType::NATIVE_UINT16, ZA_UINT16}},
        {{H5T_INTEGER, 4, 0}, {&H5::PredType::NATIVE_UINT32, ZA_UINT32}},
        {{H5T_INTEGER, 8, 0}, {&H5::PredType::NATIVE_UINT64, ZA_UINT64}},
        {{H5T_FLOAT, 4, 0}, {&H5::PredType::NATIVE_FLOAT, ZA_SINGLE}},
        {{H5T_FLOAT, 8, 0}, {&H5::PredType::NATIVE_DOUBLE, ZA_DOUBLE}},
    };
    return table;
}

const NativeEntry* find_native(int cls, std::size_t size, int sign) {
    const auto& t = native_table();
    const auto it = t.find({cls, size, sign});
    return it == t.end() ? nullptr : &it->second;
}

int sign_of(hid_t type) { return H5Tget_sign(type) == H5T_SGN_2 ? 1 : 0; }

}  // namespace

int h5_element_code(std::unique_ptr<H5::DataType>& type) {
    const hid_t id = type->getId();
    const H5T_class_t cls = H5Tget_class(id);
    const std::size_t size = H5Tget_size(id);
    switch (cls) {
        case H5T_STRING:
            return ZA_STRING;
        case H5T_INTEGER:
        case H5T_FLOAT: {
            const NativeEntry* e = find_native(cls, size, cls == H5T_INTEGER ? sign_of(id) : 0);
            if (!e) throw std::runtime_error(tr("暂不支持处理特殊数据类型。"));
            type = std::make_unique<H5::DataType>(*e->type);
            return e->code;
        }
        case H5T_ENUM: {
            const hid_t base = H5Tget_super(id);
            const NativeEntry* e = find_native(H5Tget_class(base), size, sign_of(base));
            H5Tclose(base);
            return e ? e->code : 0;
        }
        case H5T_BITFIELD:
        case H5T_OPAQUE: {
            const NativeEntry* e = find_native(H5T_INTEGER, size, 0);
            return e ? e->code : 0;
        }
        default:
            return 0;
    }
}

const char* h5_class_name(int cls) {
    static const char* const names[] = {"H5T_INTEGER",   "H5T_FLOAT", "H5T_TIME",      "H5T_STRING",
                                        "H5T_BITFIELD",  "H5T_OPAQUE", "H5T_COMPOUND", "H5T_REFERENCE",
                                        "H5T_ENUM",      "H5T_VLEN",   "H5T_ARRAY"};
    if (cls == -1) return "H5T_NO_CLASS";
    if (cls < 0 || cls > 10) return "UNKNOWN_TYPE_CLASS";
    return names[cls];
}

std::string h5_type_text(hid_t type, bool with_suffix) {
    const std::size_t size = H5Tget_size(type);
    const std::string bits = std::to_string(8 * size);
    const H5T_order_t order = H5Tget_order(type);
    const char* end = order == H5T_ORDER_LE ? "LE" : "BE";
    switch (H5Tget_class(type)) {
        case H5T_FLOAT: {
            if ((size != 4 && size != 8) || (order != H5T_ORDER_LE && order != H5T_ORDER_BE))
                return "UNKOWN_H5T_FLOAT";
            std::string t = std::string("H5T_IEEE_F") + bits + end;
            if (with_suffix) t += size == 8 ? " (double)" : " (single)";
            return t;
        }
        case H5T_INTEGER: {
            const bool is_signed = H5Tget_sign(type) == H5T_SGN_2;
            std::string t = std::string("H5T_STD_") + (is_signed ? "I" : "U") + bits + end;
            if (with_suffix) t += std::string(" (") + (is_signed ? "int" : "uint") + bits + ")";
            return t;
        }
        case H5T_BITFIELD: {
            std::string t = "H5T_STD_B" + bits + end;
            if (with_suffix) t += " (uint" + bits + ")";
            return t;
        }
        default:
            return "UNKOWN_TYPE";
    }
}

void h5_base_name(std::string& path) {
    const auto slash = path.rfind('/');
    if (slash != std::string::npos && path.size() > 1) path.erase(0, slash + 1);
}

std::vector<hsize_t> h5_reversed(const std::vector<hsize_t>& dims) { return {dims.rbegin(), dims.rend()}; }

std::vector<long> h5_value_dims(const H5::DataSpace& space) {
    const H5S_class_t cls = space.getSimpleExtentType();
    if (cls == H5S_NULL) return {0, 0};
    if (cls == H5S_SCALAR) return {1, 1};
    const int rank = space.getSimpleExtentNdims();
    std::vector<hsize_t> dims(static_cast<std::size_t>(rank));
    space.getSimpleExtentDims(dims.data());
    std::vector<long> out;
    for (auto it = dims.rbegin(); it != dims.rend(); ++it) {
        if (*it > static_cast<hsize_t>(std::numeric_limits<long>::max())) throw std::bad_alloc();
        out.push_back(static_cast<long>(*it));
    }
    if (out.size() == 1) out.push_back(1);
    return out;
}

std::size_t h5_checked_count(const std::vector<hsize_t>& dims, std::size_t element_size) {
    // Half the address space is far beyond any allocation that could succeed.
    const std::size_t limit = std::numeric_limits<std::size_t>::max() / 2;
    std::size_t n = 1;
    for (hsize_t d : dims) {
        if (d != 0 && n > limit / d) throw std::bad_alloc();
        n *= d;
    }
    if (element_size != 0 && n > limit / element_size) throw std::bad_alloc();
    return n;
}

namespace {

std::size_t count_of(const std::vector<long>& dims, std::size_t element_size) {
    std::vector<hsize_t> d(dims.begin(), dims.end());
    return h5_checked_count(d, element_size);
}

void read_raw(const H5ReadSource& src, void* buffer, const H5::DataType& memory, const H5::DataSpace& memory_space,
              const H5::DataSpace& file_space) {
    if (src.dataset)
        src.dataset->read(buffer, memory, memory_space, file_space);
    else
        src.attribute->read(memory, buffer);
}

template <class T>
std::shared_ptr<za_obj> read_numeric(za_type code, const H5ReadSource& src, const H5::DataType& memory,
                                     const H5::DataSpace& file_space, const H5::DataSpace& memory_space,
                                     const std::vector<long>& dims) {
    count_of(dims, sizeof(T));
    auto* m = new matrix<T>(dims);
    auto result = std::make_shared<za_obj>(static_cast<int>(code), m);
    if (m->size() > 0) read_raw(src, m->data(), memory, memory_space, file_space);
    return result;
}

std::shared_ptr<za_obj> read_strings(const H5ReadSource& src, const H5::DataType& stored,
                                     const H5::DataSpace& file_space, const H5::DataSpace& memory_space,
                                     const std::vector<long>& dims) {
    const std::size_t n = count_of(dims, sizeof(char*));
    auto* m = new matrix<std::string>(dims);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_STRING), m);
    if (n == 0) return result;
    if (H5Tis_variable_str(stored.getId()) > 0) {
        H5::StrType memory(H5::PredType::C_S1, H5T_VARIABLE);
        memory.setCset(H5Tget_cset(stored.getId()));
        std::vector<char*> texts(n, nullptr);
        read_raw(src, texts.data(), memory, memory_space, file_space);
        for (std::size_t k = 0; k < n; ++k) (*m)[static_cast<long>(k)] = texts[k] ? texts[k] : "";
        H5Dvlen_reclaim(memory.getId(), memory_space.getId(), H5P_DEFAULT, texts.data());
        return result;
    }
    const std::size_t size = stored.getSize();
    count_of(dims, size);
    std::vector<char> bytes(n * size);
    H5::StrType memory(H5::PredType::C_S1, size);
    memory.setCset(H5Tget_cset(stored.getId()));
    memory.setStrpad(H5Tget_strpad(stored.getId()));
    read_raw(src, bytes.data(), memory, memory_space, file_space);
    for (std::size_t k = 0; k < n; ++k) (*m)[static_cast<long>(k)] = std::string(bytes.data() + k * size, size);
    return result;
}

std::shared_ptr<za_obj> empty_double() { return std::make_shared<za_obj>(ZA_DOUBLE, new matrix<double>(0, 0)); }

std::shared_ptr<za_obj> read_enum(const H5ReadSource& src, const H5::DataType& stored, const H5::DataSpace& file_space,
                                  const H5::DataSpace& memory_space, const std::vector<long>& dims) {
    const std::size_t size = stored.getSize();
    const std::size_t n = count_of(dims, size);
    auto* cells = new cell_array(dims);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cells);
    std::vector<unsigned char> bytes(n * size);
    if (n) read_raw(src, bytes.data(), stored, memory_space, file_space);
    char name[1024];
    for (std::size_t k = 0; k < n; ++k) {
        if (H5Tenum_nameof(stored.getId(), bytes.data() + k * size, name, sizeof name) >= 0)
            cells->data()[static_cast<long>(k)] = char_value(name);
        else
            cells->data()[static_cast<long>(k)] = empty_double();
    }
    return result;
}

std::shared_ptr<za_obj> read_whole_dataset(H5::DataSet& ds, int depth);

std::shared_ptr<za_obj> read_references(const H5ReadSource& src, const H5::DataType& stored,
                                        const H5::DataSpace& file_space, const H5::DataSpace& memory_space,
                                        const std::vector<long>& dims, int depth) {
    if (!H5Tequal(stored.getId(), H5T_STD_REF_OBJ)) throw std::runtime_error(tr("暂不支持处理特殊数据类型。"));
    const std::size_t n = count_of(dims, sizeof(hobj_ref_t));
    auto* cells = new cell_array(dims);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_CELL), cells);
    std::vector<hobj_ref_t> refs(n);
    if (n) read_raw(src, refs.data(), H5::PredType::STD_REF_OBJ, memory_space, file_space);
    const hid_t owner = src.dataset ? src.dataset->getId() : src.attribute->getId();
    for (std::size_t k = 0; k < n; ++k) {
        const hid_t obj = H5Rdereference2(owner, H5P_DEFAULT, H5R_OBJECT, &refs[k]);
        if (obj < 0) throw std::runtime_error(tr("对象引用解引用失败。"));
        H5O_type_t kind = H5O_TYPE_UNKNOWN;
        H5Rget_obj_type2(owner, H5R_OBJECT, &refs[k], &kind);
        if (kind == H5O_TYPE_DATASET) {
            H5::DataSet target = h5_adopt<H5::DataSet>(obj);
            cells->data()[static_cast<long>(k)] = read_whole_dataset(target, depth + 1);
        } else {
            H5Oclose(obj);
            cells->data()[static_cast<long>(k)] = empty_double();
        }
    }
    return result;
}

std::shared_ptr<za_obj> read_whole_dataset(H5::DataSet& ds, int depth) {
    if (depth > h5_max_reference_depth) throw std::runtime_error(tr("对象引用解引用失败。"));
    const H5::DataType stored = ds.getDataType();
    const H5::DataSpace space = ds.getSpace();
    H5ReadSource src;
    src.dataset = &ds;
    return h5_read_value(src, stored, space, space, h5_value_dims(space), depth);
}

}  // namespace

std::shared_ptr<za_obj> h5_read_value(const H5ReadSource& source, const H5::DataType& stored,
                                      const H5::DataSpace& file_space, const H5::DataSpace& memory_space,
                                      const std::vector<long>& dims, int depth) {
    const H5T_class_t cls = H5Tget_class(stored.getId());
    if (cls == H5T_STRING) return read_strings(source, stored, file_space, memory_space, dims);
    if (cls == H5T_ENUM) return read_enum(source, stored, file_space, memory_space, dims);
    if (cls == H5T_REFERENCE) return read_references(source, stored, file_space, memory_space, dims, depth);
    std::unique_ptr<H5::DataType> memory = std::make_unique<H5::DataType>(stored);
    const int code = (cls == H5T_INTEGER || cls == H5T_FLOAT) ? h5_element_code(memory) : 0;
    switch (code) {
        case ZA_INT8: return read_numeric<std::int8_t>(ZA_INT8, source, *memory, file_space, memory_space, dims);
        case ZA_INT16: return read_numeric<std::int16_t>(ZA_INT16, source, *memory, file_space, memory_space, dims);
        case ZA_INT32: return read_numeric<std::int32_t>(ZA_INT32, source, *memory, file_space, memory_space, dims);
        case ZA_INT64: return read_numeric<std::int64_t>(ZA_INT64, source, *memory, file_space, memory_space, dims);
        case ZA_UINT8: return read_numeric<std::uint8_t>(ZA_UINT8, source, *memory, file_space, memory_space, dims);
        case ZA_UINT16: return read_numeric<std::uint16_t>(ZA_UINT16, source, *memory, file_space, memory_space, dims);
        case ZA_UINT32: return read_numeric<std::uint32_t>(ZA_UINT32, source, *memory, file_space, memory_space, dims);
        case ZA_UINT64: return read_numeric<std::uint64_t>(ZA_UINT64, source, *memory, file_space, memory_space, dims);
        case ZA_DOUBLE: return read_numeric<double>(ZA_DOUBLE, source, *memory, file_space, memory_space, dims);
        case ZA_SINGLE: return read_numeric<float>(ZA_SINGLE, source, *memory, file_space, memory_space, dims);
        default: throw std::runtime_error(tr("暂不支持处理特殊数据类型。"));
    }
}

}  // namespace zelv::fs
