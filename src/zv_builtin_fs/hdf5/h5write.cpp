// h5write and h5writeatt: data into an existing dataset, a value as an attribute.
#include <cmath>

#include <zelvara/zv_builtin_base/name_value_parser.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "../format_text.hpp"
#include "h5_builtins.hpp"
#include "h5_common.hpp"

namespace zelv::fs {

void h5_check_no_result(const outputs_t& out) {
    check_outputs(out, 1);
    // A single output slot passes the first check, so the slot itself has to be examined: anything
    // but the no-result marker means that the caller asked for a value.
    if (!is_no_result(out[0])) arg_error("输出参数太多。");
}

namespace {

struct Selection {
    // After parsing, start is zero-based and the three vectors have equal length. All three empty
    // means the whole dataset. They stay doubles so that huge or infinite input can still be
    // range-checked before it is turned into integers.
    std::vector<double> start, count, stride;
};

// start, count and stride from in[first..]; all in the language's dimension order.
Selection parse_selection(const inputs_t& in, std::size_t first) {
    Selection s;
    std::vector<double>* fields[] = {&s.start, &s.count, &s.stride};
    // The upper bound keeps k - first within the three vectors even if more inputs follow.
    for (std::size_t k = first; k < in.size() && k < first + 3; ++k) {
        const auto& v = in[k];
        if (v->type() != ZA_DOUBLE) arg_error("输入参数 start, count 和 stride 参数必须为双精度正值，并且长度等于数据集的秩。");
        if (!internal::is_vector(v)) arg_error("输入参数 start, count 和 stride 应为向量。");
        const auto& m = v->payload<matrix<double>>();
        for (long i = 0; i < m.size(); ++i) {
            const double e = m.data()[i];
            if (e <= 0) arg_error("输入参数 start, count 和 stride 应为正值。");
            // Only start is shifted to zero-based: with first = 3, an input 3 of [1 5] is stored
            // as {0, 4}, while a count of [1 5] stays {1, 5}.
            fields[k - first]->push_back(k == first ? std::trunc(e) - 1 : std::trunc(e));
        }
    }
    if (in.size() > first) {
        if (s.count.size() != s.start.size() || (in.size() > first + 2 && s.stride.size() != s.count.size()))
            arg_error("start, count 和 stride 的长度必须与数据集的秩匹配。");
        // Reached with start and count but no stride; a step of 1 per dimension makes the
        // selection contiguous.
        if (in.size() <= first + 2) s.stride.assign(s.count.size(), 1.0);
    }
    return s;
}

// Turns the language's fastest-first order into HDF5's slowest-first order: {0, 2} becomes {2, 0}.
// The cast needs values that are not negative and fit hsize_t.
std::vector<hsize_t> to_hdf5_order(const std::vector<double>& v) {
    std::vector<hsize_t> out;
    for (auto it = v.rbegin(); it != v.rend(); ++it) out.push_back(static_cast<hsize_t>(*it));
    return out;
}

// Numeric elements in place, or the addresses of the texts of a string array.
struct WriteBuffer {
    // Borrowed, not owned: it points into the value's matrix or, for strings, at the storage of
    // texts. The value must outlive the buffer. Moving the buffer keeps the pointer good because a
    // vector keeps its storage when moved, but a copy would still point into the original's texts.
    const void* data = nullptr;
    std::vector<const char*> texts;
};

WriteBuffer buffer_of(const za_obj& v) {
    WriteBuffer b;
    if (v.type() == ZA_STRING) {
        const auto& m = v.payload<matrix<std::string>>();
        // The addresses refer to the strings inside the matrix and no characters are copied, so
        // the matrix must not change before the write is done.
        for (long k = 0; k < m.size(); ++k) b.texts.push_back(m.data()[k].c_str());
        b.data = b.texts.data();
        return b;
    }
    switch (v.type()) {
        case ZA_INT8: b.data = v.payload<matrix<signed char>>().data(); break;
        case ZA_INT16: b.data = v.payload<matrix<short>>().data(); break;
        case ZA_INT32: b.data = v.payload<matrix<int>>().data(); break;
        case ZA_INT64: b.data = v.payload<matrix<long>>().data(); break;
        case ZA_UINT8: b.data = v.payload<matrix<unsigned char>>().data(); break;
        case ZA_UINT16: b.data = v.payload<matrix<unsigned short>>().data(); break;
        case ZA_UINT32: b.data = v.payload<matrix<unsigned int>>().data(); break;
        case ZA_UINT64: b.data = v.payload<matrix<unsigned long>>().data(); break;
        case ZA_DOUBLE: b.data = v.payload<matrix<double>>().data(); break;
        // Callers let only types through that pass accepted_type, so single is the one left for
        // this case.
        default: b.data = v.payload<matrix<float>>().data(); break;
    }
    return b;
}

// The cast is unchecked, so the value must be known to have a matrix payload. Callers test the
// type before they come here.
const matrix_base& base_of(const za_obj& v) { return *static_cast<const matrix_base*>(v.payload_ptr().get()); }

// Multiplies all dimensions, so a single zero dimension makes the count 0, and a 1-by-1 value
// gives 1.
long numel_of(const matrix_base& m) {
    long n = 1;
    for (long d : m.dim_vec()) n *= d;
    return n;
}

// Relies on the numeric codes lying next to each other from ZA_INT8 to ZA_SINGLE; buffer_of needs
// a matching case for each type let through here.
bool accepted_type(int t) { return (t >= ZA_INT8 && t <= ZA_SINGLE) || t == ZA_STRING; }

}  // namespace

void builtin_h5write(inputs_t& in, outputs_t& out) {
    check_inputs(in, 3, 6);
    h5_check_no_result(out);
    h5_quiet();
    std::string file = h5_arg_text(*in[0], "Filename 应为非缺失字符串标量或字符向量。");
    std::string path = h5_arg_text(*in[1], "Dataset 应为非缺失字符串标量或字符向量。");
    // Four inputs would be a start without a count, which selects nothing definite.
    if (in.size() == 4) arg_error("输入参数个数有误。");
    std::shared_ptr<const za_obj> data = in[2];
    // A cell of char vectors is turned into a string array first, so that the type test and the
    // write have only one text form to deal with.
    if (data->type() == ZA_CELL && data->is_cell_of_char_vector()) data = internal::cell_as_string_mat(data);
    if (!accepted_type(data->type()))
        arg_error("DATA 的数据类型应为 double, single, uint8, uint16, uint32, uint64, int8, int16, int32, int64, string 之一。");
    // Refers into data, so it is taken only after the conversion above has settled which value
    // data points to.
    const matrix_base& dm = base_of(*data);
    if (dm.is_empty()) arg_error("'DATA' 的值无效。DATA 应为 非空。");
    // Parsed before the file is opened for writing, so malformed selections are reported without
    // touching it.
    const Selection sel = parse_selection(in, 3);
    h5_resolve_file(file);
    if (path.empty() || path[0] != '/') arg_error("数据集应指定为完全路径名并且带前导 '/'。");
    h5_collapse_leading_slashes(path);
    h5_guard([&] {
        H5::H5File f(file, H5F_ACC_RDWR);
        if (H5Lexists(f.getId(), path.c_str(), H5P_DEFAULT) < 1)
            throw std::invalid_argument(formatText(tr("数据集 %s 不存在。"), path.c_str()));
        H5::DataSet ds = f.openDataSet(path);
        H5::DataSpace space = ds.getSpace();
        const int rank = space.getSimpleExtentNdims();
        std::vector<hsize_t> hdims(static_cast<std::size_t>(rank)), hmax(static_cast<std::size_t>(rank));
        if (rank > 0) space.getSimpleExtentDims(hdims.data(), hmax.data());
        // From here on dims and max are in the language's order, like the selection and the data;
        // sizes are reversed again just before they go to HDF5.
        const std::vector<hsize_t> dims = h5_reversed(hdims), max = h5_reversed(hmax);
        H5::DataSpace memory_space, file_space;
        if (sel.start.empty()) {
            const std::size_t total = h5_checked_count(hdims, 1);
            // A dataset with an extent of 0, typical for a growable one that is still empty, gives
            // no size to match the data against, so the caller has to say where the data goes.
            if (total == 0) arg_error("写入有无限维度的数据集时，必须指定 START 和 COUNT。");
            // The element counts must agree and so must each dimension both sides have. For a
            // one-dimensional dataset of 5, a 5-by-1 column passes because only the first
            // dimension is compared, while a 1-by-5 row fails with 1 against 5.
            bool same = static_cast<std::size_t>(numel_of(dm)) == total;
            for (std::size_t k = 0; same && k < dims.size() && k < static_cast<std::size_t>(dm.ndims()); ++k)
                same = static_cast<hsize_t>(dm.dim(static_cast<long>(k))) == dims[k];
            if (!same) arg_error("要写入的数据量与 HDF5 数据集的大小不匹配。");
            memory_space = space;
            file_space = space;
        } else {
            if (sel.start.size() != static_cast<std::size_t>(rank))
                arg_error("start, count 和 stride 的长度必须与数据集的秩匹配。");
            // The data must have exactly the shape given by count; there is no expansion of a
            // scalar over the selection.
            for (int k = 0; k < rank; ++k)
                if (sel.count[k] != static_cast<double>(dm.dim(k))) arg_error("要写入的数据量与 COUNT 参数不匹配。");
            bool grow = false;
            // Starts from the current extents and is only ever raised, so a write inside the
            // dataset cannot shrink it.
            std::vector<hsize_t> next = dims;
            for (int k = 0; k < rank; ++k) {
                const double last_d = (sel.count[k] - 1) * sel.stride[k] + sel.start[k];
                // Checked as a double because casting a value beyond the range of hsize_t is
                // undefined. The negated comparison also catches NaN, which a count of 1 with an
                // infinite stride produces.
                if (!(last_d < 1.8e19)) throw std::bad_alloc();
                const auto last = static_cast<hsize_t>(last_d);
                if (last >= dims[k]) {
                    // Only an unlimited dimension may grow; a finite maximum is refused even where
                    // it lies above the current extent.
                    if (max[k] != H5S_UNLIMITED)
                        arg_error("无法写入数据：写入范围超出数据集边界，且数据集不支持在相关维度上扩展。");
                    grow = true;
                }
                // With extent 10, zero-based start 8, count 3 and stride 2, the last index is 12
                // and the new extent 13.
                next[k] = std::max(dims[k], last + 1);
            }
            if (grow) {
                const std::vector<hsize_t> size = h5_reversed(next);
                ds.extend(size.data());
                // The dataspace fetched earlier still describes the old extents, so it is fetched
                // again; selecting in the old one would put the new elements out of bounds.
                space = ds.getSpace();
            }
            const std::vector<hsize_t> count = to_hdf5_order(sel.count), start = to_hdf5_order(sel.start),
                                       stride = to_hdf5_order(sel.stride);
            // The data lies packed in memory, so this side has the plain count as its extents and
            // the stride applies only to the file side.
            memory_space = H5::DataSpace(rank, count.data());
            file_space = space;
            file_space.selectHyperslab(H5S_SELECT_SET, count.data(), start.data(), stride.data());
        }
        const auto type = h5_memory_type(data->type() - 1, data->type() == ZA_STRING, true);
        if (!type) arg_error("不支持的数据类型。");
        // Must stay alive until the write returns, since for strings it owns the address list that
        // the write reads.
        const WriteBuffer b = buffer_of(*data);
        ds.write(b.data, *type, memory_space, file_space);
    });
}

void builtin_h5writeatt(inputs_t& in, outputs_t& out) {
    if (in.size() < 4) core_arg_error("输入参数过少。");
    h5_check_no_result(out);
    h5_quiet();
    std::string file = h5_arg_text(*in[0], "文件名应为非缺失字符串标量或字符向量。");
    std::string loc = h5_arg_text(*in[1], "位置应为非缺失字符串标量或字符向量。");
    const std::string name = h5_arg_text(*in[2], "属性名应为非缺失字符串标量或字符向量。");
    if (name.empty()) arg_error("'Attname' 的值无效。ATTR 应为 非空。");
    std::shared_ptr<const za_obj> value = in[3];
    // Text in its different forms ends up as a string array. The empty char value has its own
    // branch because it need not count as a char vector; a char array of several rows is not
    // converted.
    if (value->type() == ZA_CELL && value->is_cell_of_char_vector())
        value = internal::cell_as_string_mat(value);
    else if (value->type() == ZA_CHAR && value->is_char_vector())
        value = internal::char_as_string_mat(value);
    else if (value->type() == ZA_CHAR && base_of(*value).is_empty())
        value = internal::char_as_string_mat(value);
    if (!accepted_type(value->type()))
        throw std::invalid_argument(formatText(tr("不支持将 '%s' 作为属性数据类型。"), type_str(value->type())));
    bool utf8 = true;
    if (in.size() > 4) {
        internal::NameValueParser parser;
        parser.add_string_opt_option("TextEncoding", {"utf-8", "system"});
        // The parser gives the position of the chosen word in the list, so 1 means "system" and
        // switches UTF-8 off. Without the option, UTF-8 stays on.
        utf8 = std::get<int>(parser.parse(in, 4).at("TextEncoding")) != 1;
    }
    if (loc.empty() || loc[0] != '/') arg_error("数据集应指定为完全路径名并且带前导 '/'。");
    h5_collapse_leading_slashes(loc);
    h5_resolve_file(file);
    h5_guard([&] {
        H5::H5File f(file, H5F_ACC_RDWR);
        if (loc != "/" && H5Lexists(f.getId(), loc.c_str(), H5P_DEFAULT) < 1)
            throw std::invalid_argument(formatText(tr("找不到对象 '%s'。"), loc.c_str()));
        H5O_info_t info;
        // The check above only proves that the link exists. This one fails for a soft link with no
        // target, and it also supplies the object type used by the switch below.
        if (H5Oget_info_by_name(f.getId(), loc.c_str(), &info, H5P_DEFAULT) < 0)
            throw std::invalid_argument(formatText(tr("找不到对象 '%s'。"), loc.c_str()));
        const matrix_base& m = base_of(*value);
        H5::DataSpace space;
        // The shape of the value decides the dataspace: empty becomes a null space, a single
        // element a scalar space, and anything else a simple one. A row of 5 keeps both dimensions
        // and is stored as {5, 1}, and a 2-by-3 value as {3, 2}.
        if (m.is_empty()) {
            space = H5::DataSpace(H5S_NULL);
        } else if (numel_of(m) == 1) {
            space = H5::DataSpace(H5S_SCALAR);
        } else {
            std::vector<hsize_t> dims;
            for (long k = m.ndims() - 1; k >= 0; --k) dims.push_back(static_cast<hsize_t>(m.dim(k)));
            space = H5::DataSpace(static_cast<int>(dims.size()), dims.data());
        }
        const auto type = h5_memory_type(value->type() - 1, value->type() == ZA_STRING, utf8);
        if (!type) arg_error("不支持的数据类型。");
        const WriteBuffer b = buffer_of(*value);
        // Generic because groups, datasets and named datatypes are separate C++ classes; each case
        // below opens its own and passes it here, so the attribute handling exists once.
        auto write = [&](auto& obj) {
            H5::Attribute attr = h5_open_or_recreate_attribute(obj, name, *type, space);
            // A null dataspace has no elements, so for an empty value creating the attribute is
            // the whole job.
            if (numel_of(m) > 0) attr.write(*type, b.data);
        };
        switch (info.type) {
            case H5O_TYPE_GROUP: {
                H5::Group g = f.openGroup(loc);
                write(g);
                break;
            }
            case H5O_TYPE_DATASET: {
                H5::DataSet d = f.openDataSet(loc);
                write(d);
                break;
            }
            case H5O_TYPE_NAMED_DATATYPE: {
                H5::DataType t = f.openDataType(loc);
                write(t);
                break;
            }
            default:
                throw std::invalid_argument(formatText(tr("找不到对象 '%s'。"), loc.c_str()));
        }
    });
}

}  // namespace zelv::fs
