/*
 * Converts numeric and text arrays to the bytes to be sent, and received bytes back to row values,
 * in little-endian or big-endian order. The type lists in the header's macros generate the name
 * table, the switches and the template instances, so these stay in step. For sending,
 * writeTypeCode picks the target type, and sendableBytes then either points into the array's own
 * memory or has encodePayload build a converted copy. For receiving, readTypeCode gives the value
 * type and element width, and decodeReceived or decodeFilled builds the value.
 */
#include "byte_codec.hpp"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>

#include <zelvara/zv_builtin_base/shape.hpp>

#include "fs_message.hpp"

namespace zelv::fs {

namespace {

// The same name can carry different codes for the two directions: write_code selects the
// conversion in encodeElements, read_code the type of value built from received bytes. width is
// the element size in bytes.
struct datatype_row {
    const char* name;
    za_type write_code;
    za_type read_code;
    std::size_t width;
};

#define ZV_DATATYPE_ROW(NAME, WRITE, READ, ELEM) {NAME, WRITE, READ, sizeof(ELEM)},
constexpr datatype_row datatypes[] = {ZV_NET_DATATYPES(ZV_DATATYPE_ROW)};
#undef ZV_DATATYPE_ROW

// The match is exact and case-sensitive; an unknown name gives null, and each caller raises its
// own message for it.
const datatype_row* find_datatype(const std::string& name) {
    for (const datatype_row& row : datatypes)
        if (name == row.name) return &row;
    return nullptr;
}

constexpr const char* unmatched_datatype =
    "datatype 参数必须与 'uint8', 'int8', 'uint16', 'int16', 'uint32', 'int32', 'uint64', 'int64', 'single', "
    "'double', 'char', 'string' 中的某个值相匹配。";
constexpr const char* unsendable_data =
    "data 数据类型必须为 'uint8', 'int8', 'uint16', 'int16', 'uint32', 'int32', 'uint64', 'int64', 'single', "
    "'double', 'char', 'string' 的其中一个。";
constexpr const char* numeric_target =
    "data 参数必须与 'uint8', 'int8', 'uint16', 'int16', 'uint32', 'int32', 'uint64', 'int64', 'single', "
    "'double', 'char', 'string' 中的某个值相匹配。";

// Going through a byte array works for floating types as well as integers and needs no pointer
// casts. The uint16 value 0x0102 becomes 0x0201.
template <class T> T swap_bytes(T v) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    std::reverse(b, b + sizeof(T));
    std::memcpy(&v, b, sizeof(T));
    return v;
}

// One element to the target type: integers saturate by value, floating values truncate toward
// zero and saturate (NaN gives 0), infinities become the largest finite value of a floating
// target of the same width, and double to single clamps to the single range.
template <class Dst, class Src> Dst convert_element(Src x) {
    using lim = std::numeric_limits<Dst>;
    if constexpr (std::is_integral_v<Dst>) {
        if constexpr (std::is_integral_v<Src>) {
            // cmp_greater and cmp_less compare the mathematical values across signedness, where a
            // plain comparison could turn -1 into a huge unsigned number. To uint8, -1 gives 0 and
            // 300 gives 255.
            if (std::cmp_greater(x, lim::max())) return lim::max();
            if (std::cmp_less(x, lim::lowest())) return lim::lowest();
            return static_cast<Dst>(x);
        } else {
            const double v = x;
            // NaN passes neither range test below, and casting it to an integer is undefined, so
            // it is handled first.
            if (std::isnan(v)) return 0;
            // For 64-bit types max itself is not representable as a double, so the bound is built
            // from half of it: for uint8, 127 + 1 = 128, doubled to 256. With v >= above, 255.7
            // still truncates to 255 and 256 saturates.
            constexpr double above = static_cast<double>(lim::max() / 2 + 1) * 2.0;  // max + 1, exact
            constexpr double lowest = std::is_signed_v<Dst> ? -above : 0.0;
            if (v >= above) return lim::max();
            if (v < lowest) return lim::lowest();
            return static_cast<Dst>(v);
        }
    } else if constexpr (std::is_integral_v<Src>) {
        // Large 64-bit integers may be rounded here, as a double holds every integer exactly only
        // up to 2^53.
        return static_cast<Dst>(x);
    } else if constexpr (std::is_same_v<Dst, Src>) {
        if (std::isinf(x)) return x > 0 ? lim::max() : -lim::max();
        return x;
    } else if constexpr (std::is_same_v<Dst, double>) {
        return static_cast<double>(x);
    } else {
        if (std::isnan(x)) return std::numeric_limits<float>::quiet_NaN();
        // The clamp comes before the cast because converting a double outside the float range is
        // undefined; infinities are caught by the same two tests.
        if (x > FLT_MAX) return FLT_MAX;
        if (x < -FLT_MAX) return -FLT_MAX;
        return static_cast<float>(x);
    }
}

template <class Dst, class Src> void append_converted(const Src* src, std::size_t n, int order, std::string& out) {
    // Only integers of the same type can be copied in bulk. Floating values of the same type still
    // go through convert_element, which replaces infinities.
    if constexpr (std::is_same_v<Dst, Src> && std::is_integral_v<Dst>) {
        if (order == little_endian || sizeof(Dst) == 1) {
            out.append(reinterpret_cast<const char*>(src), n * sizeof(Dst));
            return;
        }
    }
    // The output is appended after whatever out already holds, so positions count from its old
    // size.
    const std::size_t at = out.size();
    out.resize(at + n * sizeof(Dst));
    char* p = out.data() + at;
    const bool swap = order == big_endian && sizeof(Dst) > 1;
    for (std::size_t i = 0; i < n; ++i) {
        Dst d = convert_element<Dst>(src[i]);
        if (swap) d = swap_bytes(d);
        // memcpy, because the position in the string need not be aligned for Dst.
        std::memcpy(p + i * sizeof(Dst), &d, sizeof(Dst));
    }
}

template <class T> const matrix<T>& elements_of(const za_obj& value) { return value.payload<matrix<T>>(); }

}  // namespace

template <class T> std::string encodeElements(const matrix<T>& m, za_type target, int order) {
    std::string out;
    // An empty matrix returns before the switch, so its target type is not checked.
    if (m.size() == 0) return out;
    // flat owns the elements src points to and must stay in scope until the bytes are appended.
    const matrix<T> flat = m.contiguous();
    const T* src = flat.data();
    const std::size_t n = static_cast<std::size_t>(flat.size());
    switch (target) {
#define ZV_ENCODE_CASE(NAME, WRITE, READ, ELEM)         \
    case WRITE:                                         \
        out.reserve(n * sizeof(ELEM));                  \
        append_converted<ELEM>(src, n, order, out);     \
        return out;
        ZV_NET_NUMERIC_DATATYPES(ZV_ENCODE_CASE)
#undef ZV_ENCODE_CASE
        default:
            break;
    }
    // Reached for a target that has no case in the numeric list.
    arg_error(numeric_target);
}

// The template body exists only in this source file, so each element type other files use has to
// be instantiated here.
#define ZV_ENCODE_INSTANCE(NAME, WRITE, READ, ELEM) \
    template std::string encodeElements<ELEM>(const matrix<ELEM>&, za_type, int);
ZV_NET_NUMERIC_DATATYPES(ZV_ENCODE_INSTANCE)
#undef ZV_ENCODE_INSTANCE

template <class T> void appendElements(const matrix<T>& m, int order, std::string& out) {
    // Unlike encodeElements, no conversion takes place: the elements keep their type and bit
    // patterns, and only the byte order can change.
    if (m.size() == 0) return;
    const matrix<T> flat = m.contiguous();
    const std::size_t n = static_cast<std::size_t>(flat.size());
    const T* src = flat.data();
    if (order != big_endian || sizeof(T) == 1) {
        out.append(reinterpret_cast<const char*>(src), n * sizeof(T));
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + n * sizeof(T));
    char* p = out.data() + at;
    for (std::size_t i = 0; i < n; ++i) {
        const T d = swap_bytes(src[i]);
        std::memcpy(p + i * sizeof(T), &d, sizeof(T));
    }
}

#define ZV_APPEND_INSTANCE(NAME, WRITE, READ, ELEM) \
    template void appendElements<ELEM>(const matrix<ELEM>&, int, std::string&);
ZV_NET_NUMERIC_DATATYPES(ZV_APPEND_INSTANCE)
template void appendElements<char>(const matrix<char>&, int, std::string&);
#undef ZV_APPEND_INSTANCE

// A given datatype name decides; without one, the data's own type is the target.
za_type writeTypeCode(const za_obj& data, const za_obj* datatype) {
    if (datatype) {
        if (!is_text_arg(*datatype)) arg_error("datatype 参数必须为字符向量或字符串类型。");
        const datatype_row* row = find_datatype(datatype->as_string());
        // arg_error must not return, since row is dereferenced right after.
        if (!row) arg_error(unmatched_datatype);
        return row->write_code;
    }
    const za_type t = data.type();
    // The range test relies on the order of the za_type codes: a type placed between ZA_INT8 and
    // ZA_SINGLE would be accepted here.
    if ((t >= ZA_INT8 && t <= ZA_SINGLE) || t == ZA_CHAR || t == ZA_STRING) return t;
    arg_error(unsendable_data);
}

std::string encodePayload(const std::shared_ptr<const za_obj>& data, za_type target, int order) {
    const std::vector<long> dims = internal::getDimVec(data);
    // One dimension must be exactly 1, so 1×0 passes and 0×0 is refused.
    if (dims.size() != 2 || (dims[0] != 1 && dims[1] != 1)) arg_error("data 必须为 1×n 或 n×1 数组。");
    // Text is sent as its stored bytes; target and order have no effect on it.
    if (is_text_arg(*data)) {
        if (data->type() == ZA_STRING) return data->as_string();
        const matrix<char> text = data->payload<matrix<char>>().contiguous();
        return std::string(text.data(), static_cast<std::size_t>(text.size()));
    }
    // This switch finds the source element type by its read code; encodeElements then switches on
    // the target, so together they cover every pairing of numeric types.
    switch (data->type()) {
#define ZV_ENCODE_SOURCE(NAME, WRITE, READ, ELEM) \
    case READ: return encodeElements(elements_of<ELEM>(*data), target, order);
        ZV_NET_NUMERIC_DATATYPES(ZV_ENCODE_SOURCE)
#undef ZV_ENCODE_SOURCE
        default:
            arg_error(unsendable_data);
    }
}

namespace {

template <class T> std::string_view bytes_in_place(const za_obj& data) {
    const auto& m = data.payload<matrix<T>>();
    // A non-contiguous matrix has no single block to point to; the empty view makes sendableBytes
    // fall back to a copy.
    if (!m.is_contiguous()) return {};
    return {reinterpret_cast<const char*>(m.data()), static_cast<std::size_t>(m.size()) * sizeof(T)};
}

}  // namespace

// The result either shares data, which keeps the viewed memory alive, or owns freshly encoded
// bytes.
net::held_bytes sendableBytes(const std::shared_ptr<const za_obj>& data, za_type target, int order) {
    // Memory is handed out as little-endian bytes without swapping, which holds only on a
    // little-endian host.
    static_assert(std::endian::native == std::endian::little);
    std::string_view view;
    const za_type t = data->type();
    // Filled only when the value holds no dimension vector of its own; it is declared out here
    // because dims may refer to it.
    std::vector<long> made;
    const std::vector<long>* held = internal::held_dim_vec(*data);
    const std::vector<long>& dims = held ? *held : (made = internal::getDimVec(data));
    // Other shapes are not rejected here: they get no view and reach encodePayload, which raises
    // the error.
    const bool vector = dims.size() == 2 && (dims[0] == 1 || dims[1] == 1);
    if (vector && data->has_payload()) {
        if (t == ZA_CHAR && is_text_arg(*data)) {
            view = bytes_in_place<char>(*data);
        } else if (t == target) {
            switch (t) {
#define ZV_VIEW_CASE(NAME, WRITE, READ, ELEM) \
    case READ:                                \
        if (sizeof(ELEM) == 1 || order == little_endian) view = bytes_in_place<ELEM>(*data); \
        break;
                ZV_NET_NUMERIC_DATATYPES(ZV_VIEW_CASE)
#undef ZV_VIEW_CASE
                default:
                    break;
            }
        }
    }
    // An empty view means either that no direct access was possible or that there are no elements;
    // encodePayload handles both.
    if (!view.empty()) return {data, view};
    return net::held_bytes::of(encodePayload(data, target, order));
}

ReadType readTypeCode(const za_obj* datatype) {
    if (!datatype) return {ZA_UINT8, 1};
    if (!is_text_arg(*datatype)) arg_error("第三个参数 datatype 类型必须为字符向量或字符串。");
    const datatype_row* row = find_datatype(datatype->as_string());
    if (!row)
        arg_error(
            "第三个参数 datatype 的值必须为 \"uint8\", \"int8\", \"uint16\", \"int16\", \"uint32\", \"int32\", "
            "\"uint64\", \"int64\", \"single\", \"double\", \"char\", \"string\" 其中之一。");
    return {row->read_code, row->width};
}

template <class T> void decodeRow(const std::string& bytes, int order, std::shared_ptr<za_obj>& out) {
    // The bytes must divide evenly into elements: 12 bytes make three int32 values, 7 bytes raise
    // the error.
    if (sizeof(T) > 1 && bytes.size() % sizeof(T) != 0)
        throw std::runtime_error(tr("接收数据失败：编码字符串的大小不是指定解码数据类型整数倍大小。"));
    const long n = static_cast<long>(bytes.size() / sizeof(T));
    // No bytes give a 0×0 matrix rather than 1×0; the char cases of decodeReceived and
    // decodeFilled give 1×0.
    auto* row = n ? new matrix<T>(1, n) : new matrix<T>(0, 0);
    auto value = std::make_shared<za_obj>(static_cast<int>(matrix_elem_traits<T>::code), row);
    if (n) {
        std::memcpy(row->data(), bytes.data(), bytes.size());
        if (order == big_endian && sizeof(T) > 1)
            for (long i = 0; i < n; ++i) (*row)[i] = swap_bytes((*row)[i]);
    }
    out = std::move(value);
}

void decodeReceived(const std::string& bytes, za_type code, int order, std::shared_ptr<za_obj>& out) {
    switch (code) {
#define ZV_DECODE_CASE(NAME, WRITE, READ, ELEM) \
    case READ: return decodeRow<ELEM>(bytes, order, out);
        ZV_NET_NUMERIC_DATATYPES(ZV_DECODE_CASE)
#undef ZV_DECODE_CASE
        case ZA_CHAR: {
            auto* row = new matrix<char>(1, static_cast<long>(bytes.size()));
            auto value = std::make_shared<za_obj>(static_cast<int>(ZA_CHAR), row);
            if (!bytes.empty()) std::memcpy(row->data(), bytes.data(), bytes.size());
            out = std::move(value);
            return;
        }
        // Any code without a case above yields a string holding the bytes unchanged.
        default:
            out = std::make_shared<za_obj>(bytes);
    }
}

namespace {

// Rows of up to this many bytes are filled on the stack and made as a value of one allocation.
constexpr std::size_t small_row_bytes = 64;

// Lets fill write straight into the row's storage, saving an intermediate string. out is assigned
// last, so it keeps its old value when fill returns false.
template <class T>
bool fillRow(std::size_t size, int order, std::shared_ptr<za_obj>& out, const std::function<bool(char*)>& fill) {
    // size must be a multiple of sizeof(T): the division drops a remainder, and fill receives only
    // a pointer, so it has to write exactly size bytes.
    const long n = static_cast<long>(size / sizeof(T));
    // Up to 64 bytes, such as eight doubles, fit the local array; a single element becomes a
    // scalar value.
    if (n && size <= small_row_bytes) {
        T row[small_row_bytes / sizeof(T)];
        if (!fill(reinterpret_cast<char*>(row))) return false;
        if constexpr (sizeof(T) > 1)
            if (order == big_endian)
                for (long i = 0; i < n; ++i) row[i] = swap_bytes(row[i]);
        out = n == 1 ? std::make_shared<za_obj>(row[0]) : std::make_shared<za_obj>(static_cast<const T*>(row), 1L, n);
        return true;
    }
    auto* row = n ? new matrix<T>(1, n) : new matrix<T>(0, 0);
    auto value = std::make_shared<za_obj>(static_cast<int>(matrix_elem_traits<T>::code), row);
    if (n && !fill(reinterpret_cast<char*>(row->data()))) return false;
    if constexpr (sizeof(T) > 1)
        if (order == big_endian)
            for (long i = 0; i < n; ++i) (*row)[i] = swap_bytes((*row)[i]);
    out = std::move(value);
    return true;
}

}  // namespace

// The counterpart of decodeReceived for bytes that are still to be fetched. With size 0 fill is
// not called and the result is an empty value and true.
bool decodeFilled(std::size_t size, za_type code, int order, std::shared_ptr<za_obj>& out,
                  const std::function<bool(char*)>& fill) {
    switch (code) {
#define ZV_FILL_CASE(NAME, WRITE, READ, ELEM) \
    case READ: return fillRow<ELEM>(size, order, out, fill);
        ZV_NET_NUMERIC_DATATYPES(ZV_FILL_CASE)
#undef ZV_FILL_CASE
        case ZA_CHAR: {
            auto* row = new matrix<char>(1, static_cast<long>(size));
            auto value = std::make_shared<za_obj>(static_cast<int>(ZA_CHAR), row);
            if (size && !fill(row->data())) return false;
            out = std::move(value);
            return true;
        }
        default: {
            std::string bytes(size, '\0');
            if (size && !fill(bytes.data())) return false;
            out = std::make_shared<za_obj>(bytes);
            return true;
        }
    }
}

// Reverses the whole string, not each element: "abcd" becomes "dcba". The parameter is a copy, so
// the caller's text stays as it was.
std::string reverseBytes(std::string bytes, bool flag) {
    if (flag) std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

const char* byteOrderName(int order) { return order == big_endian ? "big-endian" : "little-endian"; }

// Accepts exactly the two names byteOrderName returns, in lower case; other text gives nullopt and
// leaves the error to the caller.
std::optional<int> parseByteOrder(const std::string& text) {
    if (text == "little-endian") return little_endian;
    if (text == "big-endian") return big_endian;
    return std::nullopt;
}

}  // namespace zelv::fs
