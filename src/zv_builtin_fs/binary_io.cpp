// fread and fwrite: binary values of one element type, in column-major order.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>

#include "binary_precision.hpp"
#include "file_io_builtins.hpp"
#include "format_text.hpp"
#include "open_file_table.hpp"

namespace zelv::fs {

namespace {

// Elements are read and written through buffers of this many bytes at most.
constexpr std::size_t chunk_bytes = std::size_t{1} << 20;

template <class T> void swap_bytes(T* data, long count) {
    if constexpr (sizeof(T) > 1) {
        for (long i = 0; i < count; ++i) {
            auto* b = reinterpret_cast<unsigned char*>(data + i);
            std::reverse(b, b + sizeof(T));
        }
    }
}

// [m, n] of fread's size argument, -1 standing for Inf.
struct ReadSize {
    long m = -1;
    long n = 1;
};

long size_element(double x, bool is_m_of_pair) {
    if (x < 0 || std::isnan(x)) arg_error("size 参数元素需要为非负整数或 Inf。");
    if (std::isinf(x)) {
        if (is_m_of_pair) arg_error("当指定 [m n] 形式的 size 参数时，m 不可为 Inf。");
        return -1;
    }
    // Counts beyond any file saturate; they are bounded by the bytes the file holds.
    if (x >= 9.2e18) return std::numeric_limits<long>::max();
    return static_cast<long>(x);
}

ReadSize parseReadSize(const std::shared_ptr<const za_obj>& v) {
    if (!is_real_numeric(v->type())) arg_error("size 参数必须为实数类型。");
    const auto d = internal::matrix_numeric_cast(v, ZA_DOUBLE);
    const auto& m = d->payload<matrix<double>>();
    if (m.ndims() != 2 || m.rows() != 1 || m.cols() < 1 || m.cols() > 2)
        arg_error("size 参数必须为标量或 1 x 2 行向量。");
    const auto c = m.contiguous();
    if (m.cols() == 1) return {size_element(c[0], false), 1};
    const long rows = size_element(c[0], true);
    return {rows, size_element(c[1], false)};
}

// The same bytes under another one-byte element type: chars here are signed bytes, and a
// numeric cast between them and uint8 would saturate what lies beyond 127.
template <class To, class From> std::shared_ptr<za_obj> same_bytes(const za_obj& value) {
    const matrix<From> c = value.payload<matrix<From>>().contiguous();
    auto* out = new matrix<To>(c.dim_vec());
    if (c.size() > 0) std::memcpy(out->data(), c.data(), static_cast<std::size_t>(c.size()));
    return std::make_shared<za_obj>(matrix_elem_traits<To>::code, out);
}

long bytes_left(std::FILE* f) {
    const long here = std::ftell(f);
    if (here < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(f);
    std::fseek(f, here, SEEK_SET);
    return end < here ? 0 : end - here;
}

// Elements as they come from the file, growing from an estimate of what the file can fill.
template <class T> class read_target {
public:
    read_target(long fixed_rows, long fixed_cols, long estimate) {
        if (fixed_rows >= 0) {
            data_ = matrix<T>(fixed_rows, fixed_cols);
            capacity_ = data_.size();
            fixed_ = true;
        } else {
            grow(std::max(estimate, 16L));
        }
    }
    // Reads up to count elements at d; a fixed target only takes what fits. A full target
    // grows only once the file shows it has more to give.
    long read(std::FILE* f, long d, long count) {
        long got = 0;
        while (got < count) {
            const long at = d + got;
            if (at == capacity_) {
                if (fixed_) break;
                T probe;
                if (std::fread(&probe, sizeof(T), 1, f) != 1) break;
                grow(std::max(capacity_ * 2, at + 1));
                data_.data()[at] = probe;
                ++got;
                continue;
            }
            const long want = std::min({count - got, capacity_ - at, static_cast<long>(chunk_bytes / sizeof(T)) + 1});
            const long n = static_cast<long>(std::fread(data_.data() + at, sizeof(T), want, f));
            got += n;
            if (n < want) break;
        }
        return got;
    }
    matrix<T>& data() { return data_; }
    long capacity() const { return capacity_; }
    void reserve(long count) {
        if (count > capacity_) grow(count);
    }

private:
    void grow(long count) {
        data_.conservative_resize(count, 1);
        capacity_ = count;
    }
    matrix<T> data_;
    long capacity_ = 0;
    bool fixed_ = false;
};

// Reads and drops up to count elements, then moves back over them; returns their number.
long read_beyond(std::FILE* f, long count, std::size_t size) {
    static thread_local std::vector<char> scratch(chunk_bytes);
    long got = 0;
    while (got < count) {
        const long want = std::min<long>(count - got, static_cast<long>(chunk_bytes / size));
        const long n = static_cast<long>(std::fread(scratch.data(), size, want, f));
        got += n;
        if (n < want) break;
    }
    if (got > 0) std::fseek(f, -got * static_cast<long>(size), SEEK_CUR);
    return got;
}

template <class T>
std::shared_ptr<za_obj> readBlocks(std::FILE* f, ReadSize size, long repeat, long skip, int order, long& count) {
    const bool bounded = size.m >= 0 && size.n >= 0;
    long total = -1;
    if (bounded && __builtin_mul_overflow(size.m, size.n, &total)) throw internal::oversized_request();
    count = 0;
    if (bounded && total == 0) return std::make_shared<za_obj>(matrix_elem_traits<T>::code, new matrix<T>(0, 0));
    const long left = bytes_left(f);
    const long fill = left < 0 ? 4096 : left / static_cast<long>(sizeof(T)) + 1;
    // An m-by-n result (both at least 2) has its shape whatever is read: allocate it first.
    const bool fixed = bounded && size.m >= 2 && size.n >= 2;
    read_target<T> target(fixed ? size.m : -1, size.n, bounded ? std::min(total, fill) : fill);
    long d = 0;
    if (skip == 0) {
        d = target.read(f, 0, bounded ? total : std::numeric_limits<long>::max());
        // One element more is attempted and undone, which sets the end-of-file indicator
        // exactly when the file ends here.
        if (bounded && d == total) read_beyond(f, 1, sizeof(T));
    } else {
        for (;;) {
            const long into = bounded ? std::min(repeat, total - d) : repeat;
            const long got = target.read(f, d, into);
            d += got;
            long beyond = 0;
            if (got == into && into < repeat) beyond = read_beyond(f, repeat - into, sizeof(T));
            if (beyond > 0 || got + beyond < repeat) break;
            // A skip the stream cannot make (beyond the largest file position) ends the read
            // instead of reading on from where the stream stayed.
            if (std::fseek(f, skip, SEEK_CUR) != 0) break;
        }
    }
    count = d;
    matrix<T>& data = target.data();
    if (order == big_endian_order) swap_bytes(data.data(), d);
    if (fixed) return std::make_shared<za_obj>(matrix_elem_traits<T>::code, new matrix<T>(std::move(data)));
    if (d == 0) return std::make_shared<za_obj>(matrix_elem_traits<T>::code, new matrix<T>(0, 0));
    long rows = d, cols = 1;
    if (size.m == 1) {
        rows = 1;
        cols = d;
    } else if (size.m >= 2 && size.n < 0) {
        rows = size.m;
        // Rounded up without d + m - 1, which overflows for a row count near the long range.
        cols = d / size.m + (d % size.m != 0);
        target.reserve(rows * cols);
        std::fill(data.data() + d, data.data() + rows * cols, T{});
    }
    data.reshape(rows, cols);
    return std::make_shared<za_obj>(matrix_elem_traits<T>::code, new matrix<T>(std::move(data)));
}

bool text_arg(const inputs_t& in, std::size_t k) { return k < in.size() && is_text_arg(*in[k]); }

long parse_skip(const std::shared_ptr<const za_obj>& v) {
    long skip = 0;
    try {
        skip = v->as_int();
    } catch (const std::invalid_argument&) {
        arg_error("skip 参数必须为非负整数值。");
    }
    return skip;
}

int parse_order(const std::shared_ptr<const za_obj>& v) {
    const std::string name = v->as_string();
    const int order = parseMachineFormat(name);
    if (order == 0) throw std::invalid_argument(formatText(tr("machinefmt 参数 '%s' 暂未支持。"), name.c_str()));
    return order;
}

// The skip and machine format after the precision: (skip, fmt), (fmt), (skip) or nothing.
void parse_trailing(const inputs_t& in, std::size_t first, long& skip, int& order) {
    skip = 0;
    order = 1;
    if (in.size() == first + 2) {
        skip = parse_skip(in[first]);
        if (!text_arg(in, first + 1)) arg_error("machinefmt 参数必须为字符向量或字符串标量。");
        if (skip < 0) arg_error("skip 参数必须为非负整数值。");
        order = parse_order(in[first + 1]);
    } else if (in.size() == first + 1) {
        if (text_arg(in, first)) {
            order = parse_order(in[first]);
        } else {
            skip = parse_skip(in[first]);
            if (skip < 0) arg_error("skip 参数必须为非负整数值。");
        }
    }
}

std::string precision_text(const std::shared_ptr<const za_obj>& v) {
    if (!is_text_arg(*v)) arg_error("precision 必须为字符向量或字符串标量。");
    return v->as_string();
}

}  // namespace

void builtin_fread(inputs_t& in, outputs_t& out) {
    check_inputs(in, 1, 5);
    check_outputs(out, 2);
    const auto fid = toFid(*in[0]);
    if (!fid || *fid <= 2 || !open_file_table().isOpen(*fid)) arg_error("参数 1 必须是合法的 fid。");
    std::FILE* f = open_file_table().stream(*fid);
    ReadSize size;
    std::size_t precision_at = 2;
    if (in.size() == 5 || (in.size() >= 2 && !text_arg(in, 1))) {
        if (in.size() >= 2) size = parseReadSize(in[1]);
    } else {
        precision_at = 1;
    }
    ReadPrecision precision{ZA_UINT8, ZA_DOUBLE, 1};
    if (precision_at < in.size()) {
        precision = parseReadPrecision(precision_text(in[precision_at]));
        if (!precision.valid()) arg_error("不支持的 precision 参数。");
    }
    long skip = 0;
    int order = 1;
    parse_trailing(in, precision_at + 1, skip, order);
    if (skip == 0 && precision.repeat > 1) {
        write_io_flush(ZELV_IO_WARNING, tr("警告：当 skip 参数为 0 时，将忽略 precision 参数中的重复因子。\n"));
        precision.repeat = 1;
    }
    long count = 0;
    const auto raw = with_element_type(precision.input, [&](auto zero) {
        return readBlocks<decltype(zero)>(f, size, precision.repeat, skip, order, count);
    });
    std::shared_ptr<za_obj> result;
    if (precision.output == ZA_CHAR && precision.input == ZA_UINT8) result = same_bytes<char, unsigned char>(*raw);
    else if (precision.output == ZA_CHAR && precision.input == ZA_INT8) result = same_bytes<char, signed char>(*raw);
    else result = internal::matrix_numeric_cast(raw, precision.output);
    if (!result)
        throw std::invalid_argument(formatText(tr("输出无法转化为 %s 类型。"), type_str(precision.output)));
    out[0] = result;
    if (out.size() == 2) out[1] = double_value(static_cast<double>(count));
}

namespace {

template <class T> long write_elements(std::FILE* f, const matrix<T>& values, long skip, int order) {
    const matrix<T> c = values.contiguous();
    const long n = c.size();
    if (n == 0) return 0;
    if (skip == 0 && order != big_endian_order)
        return static_cast<long>(std::fwrite(c.data(), sizeof(T), static_cast<std::size_t>(n), f));
    // Each element goes out behind its filler, byte-swapped when asked, a buffer at a time.
    const std::size_t stride = static_cast<std::size_t>(skip) + sizeof(T);
    const long per_chunk = static_cast<long>(std::max<std::size_t>(1, chunk_bytes / stride));
    std::vector<unsigned char> buffer(static_cast<std::size_t>(std::min(n, per_chunk)) * stride);
    long written = 0;
    for (long start = 0; start < n; start += per_chunk) {
        const long k = std::min(per_chunk, n - start);
        std::memset(buffer.data(), 0, static_cast<std::size_t>(k) * stride);
        for (long i = 0; i < k; ++i) {
            unsigned char* at = buffer.data() + static_cast<std::size_t>(i) * stride + skip;
            std::memcpy(at, c.data() + start + i, sizeof(T));
            if (order == big_endian_order) std::reverse(at, at + sizeof(T));
        }
        const std::size_t bytes = static_cast<std::size_t>(k) * stride;
        const std::size_t put = std::fwrite(buffer.data(), 1, bytes, f);
        written += static_cast<long>(put / stride);
        if (put < bytes) break;
    }
    return written;
}

}  // namespace

void builtin_fwrite(inputs_t& in, outputs_t& out) {
    check_inputs(in, 2, 5);
    check_outputs(out, 1);
    const auto fid = toFid(*in[0]);
    if (!fid || *fid < 1 || !open_file_table().isOpen(*fid)) arg_error("参数 1 必须是合法的 fid。");
    OpenFile& file = open_file_table().entry(*fid);
    if (!is_dense(in[1]->type())) arg_error("输入必须为数值、字符或逻辑类型数组。");
    int type = ZA_UINT8;
    if (in.size() >= 3) {
        type = parsePrecision(precision_text(in[2]));
        if (type == 0) arg_error("不支持的 precision 参数。");
    }
    long skip = 0;
    int order = 1;
    parse_trailing(in, 3, skip, order);
    // Text goes out as its bytes, whatever the width it is written with.
    const bool text = in[1]->type() == ZA_CHAR;
    const int stored = text && type == ZA_CHAR ? ZA_UINT8 : type;
    const auto values = internal::matrix_numeric_cast(text ? same_bytes<unsigned char, char>(*in[1]) : in[1], stored);
    if (!values) throw std::invalid_argument(formatText(tr("输入无法转化为 %s 类型。"), type_str(type)));
    // The count is of the elements the file took; bytes still buffered fail at the close.
    long total = 0;
    write_through writing(file);
    const long count = with_element_type(stored, [&](auto zero) {
        const auto& m = values->payload<matrix<decltype(zero)>>();
        total = m.size();
        return write_elements(file.stream, m, skip, order);
    });
    const std::size_t taken = writing.finish(static_cast<std::size_t>(total), static_cast<std::size_t>(count));
    out[0] = double_value(static_cast<double>(taken));
}

}  // namespace zelv::fs
