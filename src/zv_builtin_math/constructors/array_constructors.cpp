// zeros, ones, true, false, eye, Inf and NaN.
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include <libintl.h>

#include "../message.hpp"
#include "constructor_args.hpp"
#include "constructor_builtins.hpp"
#include "typed_result.hpp"

namespace zelv::internal {

namespace {

// Builds arrays filled with one value, and identity matrices, in dense or sparse storage. The
// builtins for zeros, ones, true, false, Inf and NaN hand a shared worker their default class or
// fill value, while eye does its own work. In each case the output count is checked first, then
// parse_constructor_args receives the dims and the default class to fill in. The array is built in
// a local result, and out[0] is assigned last, so an error thrown on the way leaves the output
// untouched.
void check_one_output(const ctor_outputs& out) {
    if (out.empty()) throw std::invalid_argument(dgettext("zelv_core", "输出参数过少。"));
    if (out.size() > 1) throw std::invalid_argument(dgettext("zelv_core", "输出参数过多。"));
}

[[noreturn]] void unsupported_type() { math_msg::arg_error("不支持的数据类型。"); }

// The sparse builders receive just dims[0] and dims[1], so a 2x3x4 request would silently lose its
// third size. Dense classes pass with any number of dims.
void check_sparse_dims(int type, const std::vector<long>& dims) {
    if (is_sparse_code(type) && dims.size() != 2) math_msg::arg_error("不支持 N 维稀疏数组。");
}

enum class fill_kind { zero, one };

// zeros, ones, true and false: a dense array of the dims, or a sparse one (fully stored for ones).
void filled_array(ctor_inputs& in, ctor_outputs& out, int default_type, bool allow_classname, fill_kind fill) {
    check_one_output(out);
    std::vector<long> dims;
    int type = default_type;
    parse_constructor_args(in, dims, type, allow_classname);
    check_sparse_dims(type, dims);
    za_obj result;
    // The dense dispatcher goes first; its false return means that the class is not a dense one,
    // and the sparse dispatcher is tried next.
    const bool dense = with_dense_type(type, [&]<class T>() {
        // Nothing is written later for fill_kind::zero, so zeros and false rely on this
        // constructor to clear the elements.
        auto* m = new matrix<T>(dims);
        result = za_obj(type, m);
        // An array of no element has no element storage to fill (memset refuses a null one).
        if (fill == fill_kind::one && m->size() > 0) {
            // Setting every byte to 1 gives true for one-byte bools; for a wider class it would
            // not give the value 1, hence the std::fill branch.
            if constexpr (std::is_same_v<T, bool>) std::memset(m->data(), 1, static_cast<std::size_t>(m->size()));
            else std::fill(m->data(), m->data() + m->size(), T(1));
        }
    });
    if (!dense) {
        const bool sparse = with_sparse_type(type, [&]<class T>() {
            const T one(1);
            // A null pointer asks for no stored value, and a pointer to one supplies the value to
            // store.
            result = new_sparse<T>(type, dims[0], dims[1], fill == fill_kind::one ? &one : nullptr);
        });
        if (!sparse) unsupported_type();
    }
    out[0] = std::make_shared<za_obj>(std::move(result));
}

// Inf and NaN: floating arrays only.
void constant_array(ctor_inputs& in, ctor_outputs& out, double value) {
    check_one_output(out);
    std::vector<long> dims;
    int type = ZA_DOUBLE;
    parse_constructor_args(in, dims, type, true);
    check_sparse_dims(type, dims);
    za_obj result;
    // T names just the element type, which a dense class and its sparse counterpart share, so the
    // flag selects the storage and type still carries the class code.
    auto fill_with = [&]<class T>(bool sparse) {
        using R = std::conditional_t<std::is_same_v<T, std::complex<float>> || std::is_same_v<T, float>, float, double>;
        // The value is first narrowed to the real type of T. A complex T then gets it as the real
        // part with a zero imaginary part, so Inf becomes Inf + 0i.
        const T v = T(static_cast<R>(value));
        if (sparse) {
            result = new_sparse<T>(type, dims[0], dims[1], &v);
        } else {
            auto* m = new matrix<T>(dims);
            result = za_obj(type, m);
            std::fill(m->data(), m->data() + m->size(), v);
        }
    };
    // Listing the floating classes here makes integer, char and logical requests end in the
    // default branch.
    switch (type) {
        case ZA_DOUBLE: fill_with.template operator()<double>(false); break;
        case ZA_SINGLE: fill_with.template operator()<float>(false); break;
        case ZA_COMPLEX_DOUBLE: fill_with.template operator()<std::complex<double>>(false); break;
        case ZA_COMPLEX_SINGLE: fill_with.template operator()<std::complex<float>>(false); break;
        case ZA_SPARSE_DOUBLE: fill_with.template operator()<double>(true); break;
        case ZA_SPARSE_SINGLE: fill_with.template operator()<float>(true); break;
        case ZA_SPARSE_COMPLEX_DOUBLE: fill_with.template operator()<std::complex<double>>(true); break;
        case ZA_SPARSE_COMPLEX_SINGLE: fill_with.template operator()<std::complex<float>>(true); break;
        default: unsupported_type();
    }
    out[0] = std::make_shared<za_obj>(std::move(result));
}

}  // namespace

void builtin_zeros(ctor_inputs& in, ctor_outputs& out) { filled_array(in, out, ZA_DOUBLE, true, fill_kind::zero); }
void builtin_ones(ctor_inputs& in, ctor_outputs& out) { filled_array(in, out, ZA_DOUBLE, true, fill_kind::one); }
void builtin_true(ctor_inputs& in, ctor_outputs& out) { filled_array(in, out, ZA_LOGICAL, false, fill_kind::one); }
void builtin_false(ctor_inputs& in, ctor_outputs& out) { filled_array(in, out, ZA_LOGICAL, false, fill_kind::zero); }

void builtin_inf(ctor_inputs& in, ctor_outputs& out) {
    constant_array(in, out, std::numeric_limits<double>::infinity());
}

void builtin_nan(ctor_inputs& in, ctor_outputs& out) {
    // The positive quiet NaN (0x7FF8...), not the negative one that 0/0 gives on x86-64.
    constant_array(in, out, std::numeric_limits<double>::quiet_NaN());
}

void builtin_eye(ctor_inputs& in, ctor_outputs& out) {
    if (in.size() > 4) throw std::invalid_argument(dgettext("zelv_core", "输入参数过多。"));
    check_one_output(out);
    std::vector<long> dims;
    int type = ZA_DOUBLE;
    parse_constructor_args(in, dims, type, true);
    // Refused for dense classes too, since a diagonal is built from two sizes only.
    if (dims.size() > 2) math_msg::arg_error("eye 不支持高维数组。");
    // Negative sizes count as zero: dims of -2 and 3 give a 0x3 array with d = 0, and the diagonal
    // loops do not run.
    const long rows = std::max(dims[0], 0L), cols = std::max(dims[1], 0L), d = std::min(rows, cols);
    za_obj result;
    const bool dense = with_dense_type(type, [&]<class T>() {
        auto* m = new matrix<T>(rows, cols);
        result = za_obj(type, m);
        // Writes the diagonal alone; the other elements keep the zeros from the constructor.
        for (long k = 0; k < d; ++k) (*m)(k, k) = T(1);
    });
    if (!dense) {
        const bool sparse = with_sparse_type(type, [&]<class T>() {
            // Compressed column form: ir holds the row of each stored element, jc the running
            // count of elements before each column, with the total as its last entry.
            std::vector<long> ir(static_cast<std::size_t>(d)), jc(static_cast<std::size_t>(cols) + 1);
            // Not a std::vector: vector<bool> has no element buffer.
            std::unique_ptr<T[]> values(new T[static_cast<std::size_t>(d) + 1]);
            std::fill(values.get(), values.get() + d, T(1));
            for (long k = 0; k < d; ++k) ir[static_cast<std::size_t>(k)] = k;
            // Columns past the diagonal are empty, so the count stops at d. For 2x3, d = 2, ir is
            // 0, 1 and jc is 0, 1, 2, 2.
            for (long k = 0; k <= cols; ++k) jc[static_cast<std::size_t>(k)] = std::min(k, d);
            result = za_obj(type, new sparse_matrix<T>(rows, cols, d, ir.data(), jc.data(), values.get()));
        });
        if (!sparse) unsupported_type();
    }
    out[0] = std::make_shared<za_obj>(std::move(result));
}

}  // namespace zelv::internal
