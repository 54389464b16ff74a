// bsxfun: a two-argument function applied with implicit expansion. Operators that expand by
// themselves, equal shapes and empty operands take one call on the whole operands; otherwise a
// probe call on the first elements fixes the result class and the function is called on whole
// pages, on rows or columns with the other operand whole, or per element of the shorter vector.
// The expansion only copies elements, so it works on bytes of the element width: every operand
// part keeps its own class (char stays char, complex stays complex).
#include <cstdint>
#include <memory>
#include <cstring>
#include <string>
#include <unordered_set>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/element_types.hpp"
#include "array/array_builtins.hpp"
#include "bsxfun/bsxfun.hpp"
#include "constructors/typed_result.hpp"
#include "message.hpp"

namespace zelv::internal {

namespace {

// An operand as contiguous column-major bytes of its class.
struct operand {
    int code = 0;
    std::size_t width = 0;
    std::vector<long> dims;
    std::shared_ptr<const za_obj> holder;  // keeps a contiguous copy alive when one was made
    const unsigned char* bytes = nullptr;

    long extent(std::size_t k) const { return k < dims.size() ? dims[k] : 1; }
};

operand read_operand(const std::shared_ptr<const za_obj>& v) {
    operand op;
    op.code = v->type();
    op.holder = v;
    with_array_type(op.code, [&]<class T>() {
        const auto& m = v->payload<matrix<T>>();
        op.width = sizeof(T);
        op.dims = m.dim_vec();
        if (!m.is_contiguous()) op.holder = std::make_shared<const za_obj>(op.code, new matrix<T>(m.contiguous()));
        op.bytes = reinterpret_cast<const unsigned char*>(op.holder->payload<matrix<T>>().data());
    });
    return op;
}

// A new rows x cols array of the class, with a pointer to its bytes.
std::shared_ptr<const za_obj> new_part(int code, long rows, long cols, unsigned char*& bytes) {
    std::shared_ptr<const za_obj> part;
    with_array_type(code, [&]<class T>() {
        auto* m = new matrix<T>(rows, cols);
        part = std::make_shared<const za_obj>(code, m);
        bytes = reinterpret_cast<unsigned char*>(m->data());
    });
    return part;
}

// A part of `count` elements of op: element k from offset first + k * step.
std::shared_ptr<const za_obj> cut(const operand& op, long rows, long cols, long first, long step) {
    unsigned char* to = nullptr;
    auto part = new_part(op.code, rows, cols, to);
    const long count = rows * cols;
    if (step == 1) {
        std::memcpy(to, op.bytes + first * static_cast<long>(op.width), static_cast<std::size_t>(count) * op.width);
    } else {
        for (long k = 0; k < count; ++k)
            std::memcpy(to + k * static_cast<long>(op.width), op.bytes + (first + k * step) * static_cast<long>(op.width),
                        op.width);
    }
    return part;
}

// rows (r x n, row-major) into the r rows of a column-major page with leading dimension ld.
template <class E> void transpose_band(const unsigned char* rows, unsigned char* page, long r, long n, long ld) {
    for (long k = 0; k < n; ++k)
        for (long j = 0; j < r; ++j) {
            E e;
            std::memcpy(&e, rows + (j * n + k) * sizeof(E), sizeof(E));
            std::memcpy(page + (j + k * ld) * sizeof(E), &e, sizeof(E));
        }
}

struct bytes16 {
    unsigned char b[16];
};

void transpose_into(std::size_t width, const unsigned char* rows, unsigned char* page, long r, long n, long ld) {
    switch (width) {
        case 1: transpose_band<std::uint8_t>(rows, page, r, n, ld); break;
        case 2: transpose_band<std::uint16_t>(rows, page, r, n, ld); break;
        case 4: transpose_band<std::uint32_t>(rows, page, r, n, ld); break;
        case 8: transpose_band<std::uint64_t>(rows, page, r, n, ld); break;
        default: transpose_band<bytes16>(rows, page, r, n, ld); break;
    }
}

[[noreturn]] void mismatch() { msg::arg_error("feval结果与输出类型不匹配。"); }

// The output array as bytes; the class it must receive.
struct result_array {
    int code = 0;
    std::size_t width = 0;
    long rows = 0, cols = 0;
    unsigned char* bytes = nullptr;
};

// false: a type-0 result, which ends the expansion.
bool check_result(const za_obj& r, const result_array& out) {
    if (r.type() == 0) return false;
    if (!is_dense(r.type())) {
        throw std::runtime_error(msg::format(msg::tr("bsxfun 不支持输出类型为 %s 的展开。"), type_str(r.type())));
    }
    if (r.type() != out.code) mismatch();
    return true;
}

// Copies `count` result elements to positions first + k * step of `to` (elements of `width`
// bytes); a shorter result is refused, a longer one gives its first elements.
void store(const za_obj& r, std::size_t width, unsigned char* to, long first, long step, long count) {
    const auto& m = r.payload<matrix_base>();
    long have = 1;
    for (long d : m.dim_vec()) have *= d;
    if (have < count) mismatch();
    const unsigned char* from = nullptr;
    std::shared_ptr<const za_obj> contiguous;
    with_array_type(r.type(), [&]<class T>() {
        const auto& typed = r.payload<matrix<T>>();
        if (typed.is_contiguous()) {
            from = reinterpret_cast<const unsigned char*>(typed.data());
        } else {
            contiguous = std::make_shared<const za_obj>(r.type(), new matrix<T>(typed.contiguous()));
            from = reinterpret_cast<const unsigned char*>(contiguous->payload<matrix<T>>().data());
        }
    });
    const long w = static_cast<long>(width);
    if (step == 1) {
        if (count > 0) std::memcpy(to + first * w, from, static_cast<std::size_t>(count * w));
        return;
    }
    for (long k = 0; k < count; ++k) std::memcpy(to + (first + k * step) * w, from + k * w, width);
}

struct expansion {
    operand a, b;
    result_array out;
    // The call vectors, kept for every call: the handle stays, the parts are replaced.
    std::vector<std::shared_ptr<const za_obj>> args;
    std::vector<std::shared_ptr<za_obj>> results{std::make_shared<za_obj>()};
    std::unique_ptr<unsigned char[]> staging{};
    std::size_t staging_size = 0;

    // One call; false when its result is of type 0. Stores count result elements at positions
    // first + k * step of `to` (the output, or a page staging area of the same width).
    bool call(const std::shared_ptr<const za_obj>& x, const std::shared_ptr<const za_obj>& y, unsigned char* to,
              long first, long step, long count) {
        args[1] = x;
        args[2] = y;
        results[0] = std::make_shared<za_obj>();
        feval(args, results);
        if (!check_result(*results[0], out)) return false;
        store(*results[0], out.width, to, first, step, count);
        return true;
    }

    bool call(const std::shared_ptr<const za_obj>& x, const std::shared_ptr<const za_obj>& y, long first, long step,
              long count) {
        return call(x, y, out.bytes, first, step, count);
    }

    // Rows of an m x n output page, each call giving row j: bands of 32 rows are gathered
    // contiguously and written into the column-major page, so every write stays within a band.
    template <class RowCall> bool rows_of_page(long m, long n, long out_offset, RowCall&& row_call) {
        constexpr long band = 32;
        const long w = static_cast<long>(out.width);
        const std::size_t bytes = static_cast<std::size_t>(std::min(m, band) * n * w);
        if (staging_size < bytes) {
            staging.reset(new unsigned char[bytes]);
            staging_size = bytes;
        }
        for (long j0 = 0; j0 < m; j0 += band) {
            const long rows = std::min(band, m - j0);
            for (long j = 0; j < rows; ++j)
                if (!row_call(j0 + j, staging.get(), j * n)) return false;
            transpose_into(out.width, staging.get(), out.bytes + (out_offset + j0) * w, rows, n, m);
        }
        return true;
    }

    // One 2-D page of each operand at its offset, the output page at out_offset.
    bool page(long off_a, long off_b, long out_offset) {
        const long ra = a.extent(0), ca = a.extent(1), rb = b.extent(0), cb = b.extent(1);
        const long m = std::max(ra, rb), n = std::max(ca, cb);
        const bool scalar_a = ra == 1 && ca == 1, scalar_b = rb == 1 && cb == 1;
        if ((ra == rb && ca == cb) || scalar_a || scalar_b)
            return call(cut(a, ra, ca, off_a, 1), cut(b, rb, cb, off_b, 1), out_offset, 1, m * n);
        if (ra == rb) {
            // Columns: the operand with one column stays whole, cut once per page.
            const bool a_fixed = ca == 1;
            const auto fixed = a_fixed ? cut(a, m, 1, off_a, 1) : cut(b, m, 1, off_b, 1);
            for (long i = 0; i < n; ++i) {
                const auto step = a_fixed ? cut(b, m, 1, off_b + i * m, 1) : cut(a, m, 1, off_a + i * m, 1);
                if (!call(a_fixed ? fixed : step, a_fixed ? step : fixed, out_offset + i * m, 1, m)) return false;
            }
            return true;
        }
        if (ca == cb) {
            const bool a_fixed = ra == 1;
            const auto fixed = a_fixed ? cut(a, 1, n, off_a, 1) : cut(b, 1, n, off_b, 1);
            return rows_of_page(m, n, out_offset, [&](long j, unsigned char* to, long first) {
                const auto step = a_fixed ? cut(b, 1, n, off_b + j, m) : cut(a, 1, n, off_a + j, m);
                return call(a_fixed ? fixed : step, a_fixed ? step : fixed, to, first, 1, n);
            });
        }
        // A column against a row: one call per element of the shorter vector.
        if (n >= m) {
            const bool a_row = ca == n;
            const auto whole = a_row ? cut(a, 1, n, off_a, 1) : cut(b, 1, n, off_b, 1);
            return rows_of_page(m, n, out_offset, [&](long j, unsigned char* to, long first) {
                const auto element = a_row ? cut(b, 1, 1, off_b + j, 1) : cut(a, 1, 1, off_a + j, 1);
                return call(a_row ? whole : element, a_row ? element : whole, to, first, 1, n);
            });
        }
        const bool a_column = ra == m;
        const auto whole = a_column ? cut(a, m, 1, off_a, 1) : cut(b, m, 1, off_b, 1);
        for (long i = 0; i < n; ++i) {
            const auto element = a_column ? cut(b, 1, 1, off_b + i, 1) : cut(a, 1, 1, off_a + i, 1);
            if (!call(a_column ? whole : element, a_column ? element : whole, out_offset + i * m, 1, m)) return false;
        }
        return true;
    }

    // Dimensions nd and below, from the given offsets.
    bool walk(std::size_t nd, const std::vector<long>& out_dims, long off_a, long off_b, long out_offset) {
        if (nd <= 2) return page(off_a, off_b, out_offset);
        const std::size_t k = nd - 1;
        auto stride = [](const operand& op, std::size_t dim) {
            long s = 1;
            for (std::size_t i = 0; i < dim; ++i) s *= op.extent(i);
            return op.extent(dim) == 1 ? 0 : s;
        };
        long per_index = 1;
        for (std::size_t i = 0; i < k; ++i) per_index *= out_dims[i];
        const long step_a = stride(a, k), step_b = stride(b, k);
        for (long i = 0; i < out_dims[k]; ++i)
            if (!walk(nd - 1, out_dims, off_a + i * step_a, off_b + i * step_b, out_offset + i * per_index))
                return false;
        return true;
    }
};

const std::unordered_set<std::string>& direct_functions() {
    static const std::unordered_set<std::string> names{
        "plus", "minus", "times", "rdivide", "ldivide", "power", "max", "min", "rem", "mod",   "atan2",
        "atan2d", "hypot", "eq", "ne",     "lt",      "le",    "gt",  "ge",  "and", "or", "xor"};
    return names;
}

}  // namespace

void builtin_bsxfun(value_inputs& in, value_outputs& out) {
    check_array_counts(in, out, 3, 3);
    if (in[0]->type() != ZA_FUNCTION_HANDLE) msg::arg_error("第一个参数必须为函数句柄。");
    if (!is_dense(in[1]->type()) || !is_dense(in[2]->type())) msg::arg_error("操作数必须为数值数组。");
    const auto& da = in[1]->payload<matrix_base>().dim_vec();
    const auto& db = in[2]->payload<matrix_base>().dim_vec();
    const std::size_t common = std::min(da.size(), db.size());
    for (std::size_t i = 0; i < common; ++i)
        if (da[i] != 1 && db[i] != 1 && da[i] != db[i]) msg::arg_error("两个输入数组的非单一维度必须相互匹配。");
    if (direct_functions().count(in[0]->payload<function_handle>().data()) || da == db) {
        feval(in, out);
        return;
    }
    std::vector<long> dims = da.size() > db.size() ? da : db;
    for (std::size_t i = 0; i < common; ++i) dims[i] = da[i] != 1 ? da[i] : db[i];
    const bool empty_a = in[1]->payload<matrix_base>().is_empty(), empty_b = in[2]->payload<matrix_base>().is_empty();
    if (empty_a || empty_b) {
        // Both operands sized to the (empty) result.
        auto sized = [&](const std::shared_ptr<const za_obj>& v) -> std::shared_ptr<const za_obj> {
            if (v->payload<matrix_base>().dim_vec() == dims) return v;
            auto copy = std::make_shared<za_obj>(*v);
            copy->copy_on_write(false);
            copy->payload<matrix_base>().resize(dims);
            return copy;
        };
        std::vector<std::shared_ptr<const za_obj>> args{in[0], sized(in[1]), sized(in[2])};
        feval(args, out);
        return;
    }
    expansion e{read_operand(in[1]), read_operand(in[2]), {}, {in[0], nullptr, nullptr}};
    // The probe: the first elements fix the result's class.
    std::vector<std::shared_ptr<const za_obj>> probe{in[0], cut(e.a, 1, 1, 0, 1), cut(e.b, 1, 1, 0, 1)};
    std::vector<std::shared_ptr<za_obj>> probe_out{std::make_shared<za_obj>()};
    feval(probe, probe_out);
    const int code = probe_out[0]->type();
    // A failed call's error value becomes the output.
    if (code == 0) {
        out[0] = probe_out[0];
        return;
    }
    if (!is_dense(code))
        throw std::runtime_error(msg::format(msg::tr("bsxfun 不支持输出类型为 %s 的展开。"), type_str(code)));
    auto result = std::make_shared<za_obj>();
    with_array_type(code, [&]<class T>() {
        matrix<T>* m = nullptr;
        {
            const blocks_for_overwrite every_element_stored;
            m = new matrix<T>(dims);
        }
        *result = za_obj(code, m);
        e.out = {code, sizeof(T), m->rows(), m->cols(), reinterpret_cast<unsigned char*>(m->data())};
    });
    if (!e.walk(dims.size(), dims, 0, 0, 0)) {
        out[0] = e.results[0];
        return;
    }
    out[0] = std::move(result);
}

const char* const bsxfun_help =
    "\n"
    "bsxfun 对两个数组按元素应用函数（启用隐式扩展）。\n"
    "\n"
    "    C = bsxfun(fun, A, B) 将双输入函数 fun 按元素应用于 A 和 B。在每一维上 A 与 B 的大小相同，\n"
    "    或者其中一个为 1；大小为 1 的维度扩展为另一个数组在该维的大小。\n"
    "\n"
    "    fun 为以下函数之一时直接调用一次：plus, minus, times, rdivide, ldivide, power, max, min,\n"
    "    rem, mod, atan2, atan2d, hypot, eq, ne, lt, le, gt, ge, and, or, xor。\n"
    "    其他函数须能对大小相同的数组按元素运算，并能扩展标量。\n"
    "\n"
    " 示例：\n"
    "      bsxfun(@minus, [1; 2; 3], [10 20])\n";

}  // namespace zelv::internal
