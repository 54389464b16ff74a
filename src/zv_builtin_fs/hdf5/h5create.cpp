// h5create: one dataset in a new or existing HDF5 file, with its missing groups.
#include <cmath>
#include <filesystem>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "../format_text.hpp"
#include "h5_builtins.hpp"
#include "h5_common.hpp"

namespace zelv::fs {

namespace {

// Arguments of one call after parsing. dims and chunk are in HDF5 order, slowest dimension first,
// so index k means the same dimension in both. A 0 in dims stands for an unlimited dimension.
// datatype is an index into the list of type names in read_options: 8 is double, 10 is string.
struct Option {
    std::string filename;
    std::string dataset;
    std::vector<hsize_t> dims;
    int datatype = 8;
    std::vector<hsize_t> chunk;
    int deflate = 0;
    double fill_value = 0;
    bool fletcher32 = false;
    bool shuffle = false;
    bool utf8 = true;
    int custom_filter_id = 0;
    std::vector<unsigned> custom_filter_params;
};

// The message looked up for id must hold one %s, which name fills.
[[noreturn]] void named_error(const char* id, const char* name) { throw std::invalid_argument(formatText(tr(id), name)); }

}  // namespace

// SIZE and ChunkSize: a double row of elements above zero (NaN passes).
void h5create_check_positive_row(const za_obj& value, const char* name) {
    if (value.type() != ZA_DOUBLE) named_error("%s 的数据类型应为 double。", name);
    const auto& m = value.payload<matrix<double>>();
    // An empty row is refused too, so callers can rely on at least one element; a scalar passes as
    // 1 x 1.
    if (m.ndims() > 2 || m.dim(0) != 1 || m.dim(1) < 1) named_error("%s 应为 行向量。", name);
    for (long k = 0; k < m.size(); ++k)
        if (m.data()[k] <= 0) named_error("%s 应为 非负。", name);
}

namespace {

// Needs at least three arguments, which the caller checks. file_exists and fill_given are only
// ever set to true here, so both must come in as false. Nothing is created on disk, so an argument
// error leaves no trace.
void read_options(const inputs_t& in, Option& o, bool& file_exists, bool& fill_given) {
    o.filename = h5_arg_text(*in[0], "'Filename' 的值无效。FILENAME 应为字符串标量或字符向量。");
    o.dataset = h5_arg_text(*in[1], "'Dataset' 的值无效。DATASET 应为字符串标量或字符向量。");
    if (o.filename.empty()) arg_error("'Filename' 的值无效。FILENAME 应为 非空。");
    if (o.dataset.empty()) arg_error("'Dataset' 的值无效。DATASET 应为 非空。");
    h5create_check_positive_row(*in[2], "SIZE");
    const auto& size = in[2]->payload<matrix<double>>();
    const long n = size.size();
    // Filled from the back to get HDF5 order: SIZE [3 4 Inf] gives dims {0, 4, 3}. Inf cannot be
    // cast to an integer, so it is kept as 0 and becomes an unlimited extent when the dataspace is
    // built.
    o.dims.assign(static_cast<std::size_t>(n), 0);
    for (long k = 0; k < n; ++k) {
        const double v = size.data()[k];
        if (std::isnan(v)) arg_error("'Size' 的值无效。SIZE 不应为 NaN。");
        o.dims[static_cast<std::size_t>(n - 1 - k)] = std::isinf(v) ? 0 : static_cast<hsize_t>(v);
    }
    // The order matters: for the ten numeric names the index plus one is the za_type code, which
    // the FillValue check and h5_memory_type depend on. "string" at index 10 lies outside that
    // range and is tested for by number.
    static const std::vector<std::string> types = {"int8",   "int16",  "int32",  "int64",  "uint8", "uint16",
                                                   "uint32", "uint64", "double", "single", "string"};
    internal::NameValueParser parser;
    parser.add_string_opt_option("Datatype", types);
    parser.add_generic_object_option("ChunkSize", nullptr);
    parser.add_integer_option("Deflate", 0, [](int v, std::string& msg) {
        if (v >= 0 && v <= 9) return true;
        msg = tr("'Deflate' 的值无效，应指定为 0 到 9 之间的数值。");
        return false;
    });
    parser.add_generic_object_option("FillValue", nullptr);
    parser.add_logical_option("Fletcher32", false);
    parser.add_logical_option("Shuffle", false);
    parser.add_string_opt_option("TextEncoding", {"utf-8", "system"});
    // The value is truncated before the range test and again by the later cast to int, so 2.9
    // counts as 2. NaN fails the comparison and is refused.
    parser.add_double_option("CustomFilterID", 0, [](double v, std::string& msg) {
        const double t = std::trunc(v);
        if (t >= 0 && t <= 7) return true;
        msg = tr("'CustomFilterID' 的值无效。有效值为小于 7 的正整数。");
        return false;
    });
    parser.add_generic_object_option("CustomFilterParameters", nullptr);
    const auto r = parser.parse(in, 3);
    // Options declared with a nullptr default are fetched only after this test, since they have no
    // value to read otherwise.
    auto given = [&](const char* name) { return !parser.is_default_value(name); };
    if (given("Datatype")) o.datatype = std::get<int>(r.at("Datatype"));
    if (given("ChunkSize")) {
        const auto& v = std::get<std::shared_ptr<const za_obj>>(r.at("ChunkSize"));
        h5create_check_positive_row(*v, "ChunkSize");
        const auto& m = v->payload<matrix<double>>();
        // The row check lets NaN and Inf through. Unlike SIZE, a chunk has no meaning for Inf, so
        // both are stopped before the cast to hsize_t.
        for (long k = 0; k < m.size(); ++k)
            if (!std::isfinite(m.data()[k])) arg_error("ChunkSize 应为有限值。");
        // Reversed like dims: ChunkSize [10 20] becomes {20, 10}.
        for (long k = m.size() - 1; k >= 0; --k) o.chunk.push_back(static_cast<hsize_t>(m.data()[k]));
    }
    o.deflate = std::get<int>(r.at("Deflate"));
    if (given("FillValue")) {
        const auto& v = std::get<std::shared_ptr<const za_obj>>(r.at("FillValue"));
        if (v->type() > ZA_SINGLE || v->type() < ZA_INT8)
            arg_error("'FillValue' 的值无效。FILLVALUE 应为以下类型之一:\ndouble, single, uint8, uint16, uint32, uint64, int8, int16, int32, int64");
        // A double dataset has index 8 and needs type code 9. For a string dataset the sum is
        // above every numeric code, so a fill value given for it ends here.
        if (v->type() != o.datatype + 1) arg_error("FillValue 的类型与数据集的类型不匹配。");
        fill_given = true;
        if (!internal::is_scalar(v)) arg_error("FillValue 必须为标量。");
        o.fill_value = v->as_double();
    }
    o.fletcher32 = std::get<bool>(r.at("Fletcher32"));
    o.shuffle = std::get<bool>(r.at("Shuffle"));
    o.utf8 = std::get<int>(r.at("TextEncoding")) != 1;
    o.custom_filter_id = static_cast<int>(std::get<double>(r.at("CustomFilterID")));
    if (given("CustomFilterParameters")) {
        const auto& v = std::get<std::shared_ptr<const za_obj>>(r.at("CustomFilterParameters"));
        const int t = v->type();
        if (t < ZA_INT8 || t > ZA_SINGLE)
            arg_error("'CustomFilterParameters' 的值无效。CustomFilterParameters 应为以下类型之一:\ndouble, single, uint8, uint16, uint32, uint64, int8, int16, int32, int64");
        // Negative elements are refused for signed and floating types; for unsigned types the flag
        // skips the test.
        auto take = [&](const auto& m, bool is_signed) {
            for (long k = 0; k < m.size(); ++k) {
                const auto e = m.data()[k];
                if (is_signed && e < 0) arg_error("'CustomFilterParameters' 的值无效，必须为正整数。");
                o.custom_filter_params.push_back(static_cast<unsigned>(static_cast<unsigned long long>(
                    static_cast<long double>(e) < 0 ? 0 : e)));
            }
        };
        // The range check above leaves only the ten numeric codes, so default is single.
        switch (t) {
            case ZA_INT8: take(v->payload<matrix<signed char>>(), true); break;
            case ZA_INT16: take(v->payload<matrix<short>>(), true); break;
            case ZA_INT32: take(v->payload<matrix<int>>(), true); break;
            case ZA_INT64: take(v->payload<matrix<long>>(), true); break;
            case ZA_UINT8: take(v->payload<matrix<unsigned char>>(), false); break;
            case ZA_UINT16: take(v->payload<matrix<unsigned short>>(), false); break;
            case ZA_UINT32: take(v->payload<matrix<unsigned int>>(), false); break;
            case ZA_UINT64: take(v->payload<matrix<unsigned long>>(), false); break;
            case ZA_DOUBLE: take(v->payload<matrix<double>>(), true); break;
            default: take(v->payload<matrix<float>>(), true); break;
        }
    }
    if (given("CustomFilterID") && o.datatype == 10) arg_error("自定义过滤器不支持可变长度字符串。");
    // HDF5 applies filters chunk by chunk, so they need a chunked layout. Deflate and the custom
    // filter count once given, Fletcher32 and Shuffle only when true.
    if (!given("ChunkSize") && (given("CustomFilterID") || given("Deflate") || o.fletcher32 || o.shuffle))
        arg_error("如果启用 Deflate、Shuffle、Fletcher32 校验和或自定义筛选器，则必须指定 'ChunkSize' 选项。");
    if (given("CustomFilterParameters") && !given("CustomFilterID"))
        arg_error("如果定义 'CustomFilterParameters'，则必须指定 'CustomFilterID'。");
    if (given("ChunkSize")) {
        if (o.chunk.size() != o.dims.size()) arg_error("CHUNKSIZE 的长度必须与 SIZE 的长度相等。");
        // Compared with the original SIZE, because dims holds 0 for an unlimited dimension and
        // would refuse every chunk there. With SIZE [100 Inf], ChunkSize [10 5000] passes: 10 is
        // within 100, and 5000 faces Inf and is not tested.
        for (std::size_t k = 0; k < o.dims.size(); ++k) {
            const double s = size.data()[n - 1 - static_cast<long>(k)];
            if (std::isfinite(s) && static_cast<double>(o.chunk[k]) > s) arg_error("不能指定超过数据集大小的块大小。");
        }
    }
    while (o.filename.size() > 1 && o.filename.back() == '/') o.filename.pop_back();
    namespace fsys = std::filesystem;
    // Trailing slashes are gone by now; "out/a.h5/" would otherwise name "out/a.h5" as its own
    // parent. An empty parent means the current folder and needs no check.
    const fsys::path parent = fsys::path(o.filename).parent_path();
    std::error_code ec;
    if (!parent.empty()) {
        const auto st = fsys::status(parent, ec);
        if (st.type() == fsys::file_type::not_found || st.type() == fsys::file_type::none)
            named_error("无法打开 '%s'。文件或文件夹未找到。", o.filename.c_str());
    }
    const auto st = fsys::status(o.filename, ec);
    // A folder of this name leaves file_exists false, so the exclusive create in builtin_h5create
    // refuses it.
    if (fsys::exists(st) && !fsys::is_directory(st)) {
        bool hdf5 = false;
        try {
            hdf5 = H5::H5File::isHdf5(o.filename);
        } catch (const H5::Exception& e) {
            throw std::invalid_argument(e.getDetailMsg());
        }
        if (!hdf5) named_error("'%s'不是 HDF5 文件。", o.filename.c_str());
        file_exists = true;
    }
    // Indexing is valid because an empty name was refused earlier. After the collapse the path
    // starts with exactly one slash, which create_groups relies on.
    if (o.dataset[0] != '/') arg_error("数据集应指定为完全路径名并且带前导 '/'。");
    h5_collapse_leading_slashes(o.dataset);
}

// Deepest prefix of path that exists in the file; "/" at least.
std::string existing_prefix(const H5::H5File& file, std::string path) {
    while (true) {
        // H5Lexists fails with a negative value when a group in the middle is missing; that counts
        // as absent, and the last component is dropped. With only /a present, "/a/b/c" is tried,
        // then "/a/b", then "/a" is returned.
        htri_t e = H5Lexists(file.getId(), path.c_str(), H5P_DEFAULT);
        if (e > 0) return path;
        const auto cut = path.rfind('/');
        if (cut == 0 || cut == std::string::npos) return "/";
        path.erase(cut);
    }
}

// Makes the missing parent groups one level at a time, passing link_list so that each new link
// name carries its encoding. For "/a/b/d" with /a present, current starts as "/a", rest becomes
// "b", and one group is made.
void create_groups(H5::H5File& file, const std::string& dataset, hid_t link_list) {
    const auto last = dataset.rfind('/');
    if (last == 0) return;
    const std::string parent = dataset.substr(0, last);
    std::string current = existing_prefix(file, parent);
    std::string rest = parent.substr(current == "/" ? 0 : current.size());
    if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
    std::size_t from = 0;
    while (from <= rest.size() && !rest.empty()) {
        const auto to = rest.find('/', from);
        const std::string part = rest.substr(from, to == std::string::npos ? std::string::npos : to - from);
        const hid_t g = H5Gopen2(file.getId(), current.c_str(), H5P_DEFAULT);
        // A failed open skips the create, so both failures meet in one error. The handles are
        // closed before it is thrown, as nothing else owns them.
        const hid_t made = g < 0 ? -1 : H5Gcreate2(g, part.c_str(), link_list, H5P_DEFAULT, H5P_DEFAULT);
        if (made >= 0) H5Gclose(made);
        if (g >= 0) H5Gclose(g);
        if (made < 0) arg_error("指定数据集名称有误。");
        current = current == "/" ? "/" + part : current + "/" + part;
        if (to == std::string::npos) break;
        from = to + 1;
    }
}

// Owns a property list made with the plain interface.
struct PlistHandle {
    hid_t id;
    // Runs on exceptions as well; the test covers a list that could not be made.
    ~PlistHandle() {
        if (id >= 0) H5Pclose(id);
    }
};

}  // namespace

void builtin_h5create(inputs_t& in, outputs_t& out) {
    if (in.size() < 3) core_arg_error("输入参数过少。");
    check_outputs(out, 1);
    h5_quiet();
    Option o;
    bool file_exists = false, fill_given = false;
    read_options(in, o, file_exists, fill_given);
    // Becomes true only once the file has been opened as new. If the exclusive create fails
    // because the name is taken, the handlers below must not delete what is there.
    bool created = false;
    try {
        H5::H5File file(o.filename, file_exists ? H5F_ACC_RDWR : H5F_ACC_EXCL);
        created = !file_exists;
        if (file_exists && H5Lexists(file.getId(), o.dataset.c_str(), H5P_DEFAULT) > 0)
            named_error("数据集 '%s' 已存在。", o.dataset.c_str());
        // String data is UTF-8 whatever TextEncoding says; that option only decides how link names
        // are marked.
        const auto type = h5_memory_type(o.datatype, o.datatype == 10, true);
        // The current extent stays 0 while its maximum becomes unlimited: SIZE [3 Inf] gives dims
        // {0, 3} and max {unlimited, 3}. HDF5 accepts such a space only with chunks, so without
        // ChunkSize the create call fails.
        std::vector<hsize_t> max = o.dims;
        for (hsize_t& m : max)
            if (m == 0) m = H5S_UNLIMITED;
        H5::DataSpace space(static_cast<int>(o.dims.size()), o.dims.data(), max.data());
        PlistHandle links{H5Pcreate(H5P_LINK_CREATE)};
        if (o.utf8) {
            H5Pset_char_encoding(links.id, H5T_CSET_UTF8);
            create_groups(file, o.dataset, links.id);
        } else {
            // Here the library makes the missing parents itself during H5Dcreate2.
            H5Pset_create_intermediate_group(links.id, 1);
        }
        H5::DSetCreatPropList props;
        // Filters run in the order they are added: bytes are shuffled before compression, which
        // helps deflate, and the checksum covers the compressed data. Moving these calls changes
        // the stored format.
        if (o.shuffle) props.setShuffle();
        if (!o.chunk.empty()) props.setChunk(static_cast<int>(o.chunk.size()), o.chunk.data());
        if (o.deflate != 0) props.setDeflate(o.deflate);
        // The value is held as a double for every numeric type; the library converts it to the
        // type of the dataset.
        if (fill_given && o.datatype != 10) props.setFillValue(H5::PredType::NATIVE_DOUBLE, &o.fill_value);
        if (o.fletcher32) props.setFletcher32();
        // The optional flag lets a write go on without the filter when it cannot be applied.
        if (o.custom_filter_id != 0)
            props.setFilter(o.custom_filter_id, H5Z_FLAG_OPTIONAL, o.custom_filter_params.size(),
                            o.custom_filter_params.data());
        const hid_t ds = H5Dcreate2(file.getId(), o.dataset.c_str(), type->getId(), space.getId(), links.id,
                                    props.getId(), H5P_DEFAULT);
        // The plain interface reports failure by a negative id, not by an exception, so it has to
        // be turned into one for the cleanup below to run.
        if (ds < 0) throw std::runtime_error(tr("数据集创建失败。"));
        H5Dclose(ds);
    } catch (const H5::Exception& e) {
        // A file this call made is never left behind half-made.
        if (created) {
            // Unwinding has already closed the file when this runs. The error_code form keeps a
            // failed removal from hiding the first error.
            std::error_code ec;
            std::filesystem::remove(o.filename, ec);
        }
        throw std::invalid_argument(e.getDetailMsg());
    } catch (const std::exception& e) {
        if (created) {
            std::error_code ec;
            std::filesystem::remove(o.filename, ec);
        }
        throw std::invalid_argument(e.what());
    }
}

}  // namespace zelv::fs
