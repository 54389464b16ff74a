// h5read and h5readatt: a dataset (whole or a selection) or an attribute as a value.
#include <cmath>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "../format_text.hpp"
#include "h5_builtins.hpp"
#include "h5_common.hpp"

namespace zelv::fs {

void builtin_h5read(inputs_t& in, outputs_t& out) {
    check_inputs(in, 2, 5);
    check_outputs(out, 1);
    h5_quiet();
    std::string file = h5_arg_text(*in[0], "Filename 应为非缺失字符串标量或字符向量。");
    std::string path = h5_arg_text(*in[1], "Dataset 应为非缺失字符串标量或字符向量。");
    // Three inputs would mean a start without a count. The valid forms are two inputs for the
    // whole dataset, four with start and count, and five with a stride as well.
    if (in.size() == 3) arg_error("输入参数个数有误。");
    if (path.empty() || path[0] != '/') arg_error("数据集应指定为完全路径名并且带前导 '/'。");
    h5_collapse_leading_slashes(path);
    h5_resolve_file(file);
    std::vector<double> start, count, stride;
    // Input k fills fields[k - 2]. The limit of five inputs checked above keeps that index within
    // the three vectors.
    std::vector<double>* fields[] = {&start, &count, &stride};
    for (std::size_t k = 2; k < in.size(); ++k) {
        const auto& v = in[k];
        if (v->type() != ZA_DOUBLE) arg_error("输入参数 start, count 和 stride 参数必须为双精度正值，并且长度等于数据集的秩。");
        if (!internal::is_vector(v)) arg_error("输入参数 start, count 和 stride 应为向量。");
        const auto& m = v->payload<matrix<double>>();
        for (long i = 0; i < m.size(); ++i) {
            const double e = m.data()[i];
            if (e <= 0) arg_error("输入参数 start, count 和 stride 应为正值。");
            // Start becomes zero-based while count and stride are only truncated: a start of 3 is
            // kept as 2, a count of 3 stays 3. All the range checks below rely on this.
            fields[k - 2]->push_back(k == 2 ? std::trunc(e) - 1 : std::trunc(e));
        }
    }
    if (in.size() > 2) {
        if (count.size() != start.size() || (in.size() == 5 && stride.size() != count.size()))
            arg_error("start, count 和 stride 的长度必须与数据集的秩匹配。");
        // Without a stride the selection is contiguous, so one is filled in per dimension and the
        // later code needs no special case.
        if (in.size() == 4) stride.assign(count.size(), 1.0);
    }
    h5_guard([&] {
        H5::H5File f(file, H5F_ACC_RDONLY);
        if (H5Lexists(f.getId(), path.c_str(), H5P_DEFAULT) <= 0)
            throw std::invalid_argument(formatText(tr("数据集 %s 不存在。"), path.c_str()));
        H5::DataSet ds = f.openDataSet(path);
        const H5::DataSpace space = ds.getSpace();
        const int rank = space.getSimpleExtentNdims();
        if (!start.empty() && start.size() != static_cast<std::size_t>(rank))
            arg_error("start, count 和 stride 的长度必须与数据集的秩匹配。");
        const H5::DataType stored = ds.getDataType();
        H5ReadSource src;
        src.dataset = &ds;
        // No start means the whole dataset: the file space doubles as memory space and the result
        // takes its shape from it.
        if (start.empty()) {
            out[0] = h5_read_value(src, stored, space, space, h5_value_dims(space), 0);
            return;
        }
        std::vector<hsize_t> hdims(static_cast<std::size_t>(rank));
        space.getSimpleExtentDims(hdims.data());
        // start, count and stride are in the language's order, so the extents are reversed once
        // for the checks. A dataset of {3, 4} in the file is checked as 4 by 3.
        const std::vector<hsize_t> dims = h5_reversed(hdims);
        bool infinite = false;
        for (int k = 0; k < rank; ++k) {
            const double len = static_cast<double>(dims[k]);
            // Start is zero-based here, so for a length of 5 the largest accepted value is 4. The
            // negated comparison also refuses NaN.
            if (!(start[k] < len)) arg_error("索引参数超过数据集的大小。");
            // An infinite count stands for the rest of the dimension: with length 10 and a
            // zero-based start of 2 it becomes 8, which at stride 1 covers indexes 2 to 9.
            if (std::isinf(count[k])) count[k] = len - start[k], infinite = true;
            if (std::isinf(stride[k])) stride[k] = len, infinite = true;
        }
        // The last element touched lies at start + (count - 1) * stride. Start 1, count 3 and
        // stride 4 reach index 9, so the dimension needs at least 10 elements.
        if (!infinite)
            for (int k = 0; k < rank; ++k)
                if (!(start[k] + (count[k] - 1) * stride[k] < static_cast<double>(dims[k])))
                    arg_error("索引参数超过数据集的大小。");
        std::vector<hsize_t> hstart, hcount, hstride;
        std::vector<long> result_dims;
        // HDF5 wants the slowest dimension first, so the three vectors are built backwards.
        // result_dims below keeps the language's order because it shapes the returned value.
        for (int k = rank - 1; k >= 0; --k) {
            hstart.push_back(static_cast<hsize_t>(start[k]));
            hcount.push_back(static_cast<hsize_t>(count[k]));
            hstride.push_back(static_cast<hsize_t>(stride[k]));
        }
        for (int k = 0; k < rank; ++k) result_dims.push_back(static_cast<long>(count[k]));
        // The language has no one-dimensional values, so a rank-1 selection of n elements comes
        // back as an n-by-1 column.
        if (result_dims.size() == 1) result_dims.push_back(1);
        // The memory side has exactly count elements per dimension, so the strided elements arrive
        // packed without gaps.
        const H5::DataSpace memory_space(rank, hcount.data());
        H5::DataSpace file_space(space);
        file_space.selectHyperslab(H5S_SELECT_SET, hcount.data(), hstart.data(), hstride.data());
        out[0] = h5_read_value(src, stored, file_space, memory_space, result_dims, 0);
    });
}

void builtin_h5readatt(inputs_t& in, outputs_t& out) {
    check_inputs(in, 3, 3);
    check_outputs(out, 1);
    std::string file = h5_arg_text(*in[0], "文件名应为非缺失字符串标量或字符向量。");
    std::string loc = h5_arg_text(*in[1], "位置应为非缺失字符串标量或字符向量。");
    const std::string name = h5_arg_text(*in[2], "属性名应为非缺失字符串标量或字符向量。");
    if (loc.empty() || loc[0] != '/') arg_error("位置应指定为完全路径名并且带前导 '/'。");
    h5_collapse_leading_slashes(loc);
    if (name.empty()) arg_error("'Attname' 的值无效。ATTR 应为 非空。");
    h5_quiet();
    h5_resolve_file(file);
    h5_guard([&] {
        H5::H5File f(file, H5F_ACC_RDONLY);
        if (loc != "/" && H5Lexists(f.getId(), loc.c_str(), H5P_DEFAULT) <= 0)
            throw std::invalid_argument(formatText(tr("位置 %s 不存在。"), loc.c_str()));
        // Prepared once because three different failures share it: the object does not open, the
        // attribute is absent, or the attribute does not open.
        const std::string cannot = formatText(tr("无法打开属性 '%s'。"), name.c_str());
        // Opens the location as a generic object, so groups, datasets and named datatypes need no
        // separate branches.
        const hid_t obj = H5Oopen(f.getId(), loc.c_str(), H5P_DEFAULT);
        if (obj < 0) throw std::invalid_argument(cannot);
        // Declared outside the inner block so that it outlives the object handle. HDF5 keeps an
        // open attribute usable after the object it was opened from is closed.
        H5::Attribute attr;
        {
            // Owns the object handle until the attribute is open.
            struct Closer {
                hid_t id;
                // Runs on the throwing paths too, so a missing attribute does not leave the object
                // open.
                ~Closer() { H5Oclose(id); }
            } closer{obj};
            if (H5Aexists(obj, name.c_str()) <= 0) throw std::invalid_argument(cannot);
            const hid_t a = H5Aopen(obj, name.c_str(), H5P_DEFAULT);
            if (a < 0) throw std::invalid_argument(cannot);
            attr = h5_adopt<H5::Attribute>(a);
        }
        const H5::DataSpace space = attr.getSpace();
        const H5::DataType stored = attr.getDataType();
        H5ReadSource src;
        src.attribute = &attr;
        out[0] = h5_read_value(src, stored, space, space, h5_value_dims(space), 0);
    });
}

}  // namespace zelv::fs
