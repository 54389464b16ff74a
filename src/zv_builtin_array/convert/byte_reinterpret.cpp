// typecast and swapbytes: the stored bytes of real numeric elements, reinterpreted as another
// type or reversed within each element. No value is converted.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <locale>
#include <string>
#include <type_traits>

#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "../index/dense_types.hpp"
#include "convert.hpp"

namespace zelv::internal {

namespace {

// The ten real numeric element types; char, logical and complex take no part.
template <class T>
constexpr bool is_real_numeric_type = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>;

// Calls f(type_tag<T>) for the element type of a real numeric code (1-10); false otherwise.
template <class F>
bool with_real_type(int code, F&& f) {
    // Tested before the dispatch because with_dense_type also handles other element types. For
    // those the lambda below would do nothing, yet the dispatch would still have taken place.
    if (code < ZA_INT8 || code > ZA_SINGLE) return false;
    return with_dense_type(code, [&](auto tag) {
        // Decided at compile time, so f is not instantiated for excluded types. The byte swap
        // depends on it: bits_of knows only the widths 1, 2, 4 and 8.
        if constexpr (is_real_numeric_type<typename decltype(tag)::type>) f(tag);
    });
}


struct type_name_entry {
    const char* name;
    int code;
};

// "int" and "uint" are accepted although the message lists only the other ten names.
constexpr type_name_entry k_typecast_types[] = {
    {"int8", ZA_INT8},    {"int16", ZA_INT16},   {"int", ZA_INT32},       {"int32", ZA_INT32},
    {"int64", ZA_INT64},  {"uint8", ZA_UINT8},   {"uint16", ZA_UINT16},   {"uint", ZA_UINT32},
    {"uint32", ZA_UINT32}, {"uint64", ZA_UINT64}, {"double", ZA_DOUBLE}, {"single", ZA_SINGLE},
};

// Lengths are compared first, so "int" cannot match the start of "int8". Both sides are raised to
// upper case with the global locale's rules, which makes "INT8" and "Int8" equal to "int8".
bool same_name_ignoring_case(const std::string& text, const char* name) {
    const auto& facet = std::use_facet<std::ctype<char>>(std::locale());
    const std::size_t n = std::strlen(name);
    if (text.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (facet.toupper(text[i]) != facet.toupper(name[i])) return false;
    return true;
}

// Yields the type code for the name in the second argument. Only codes from the table can come
// back, so the dispatch in builtin_typecast accepts each of them.
int typecast_target(const za_obj& type_arg) {
    std::string text;
    try {
        text = type_arg.as_string();
    } catch (const std::exception&) {
        msg::arg_error("该参数必须为字符向量或字符串。");
    }
    for (const auto& entry : k_typecast_types)
        if (same_name_ignoring_case(text, entry.name)) return entry.code;
    msg::arg_error(
        "type 参数必须为 'int8'、'int16'、'int32'、'int64'、'uint8'、'uint16'、'uint32'、'uint64'、'single'、'double' 之一");
}

// One byte copy for every ordered pair: the sizes decide the result's length.
template <class From, class To>
void typecast_pair(const std::shared_ptr<const za_obj>& x, convert_outputs& out) {
    const auto& m = x->payload<matrix<From>>();
    // One dimension must be exactly 1. A 1x0 input passes and gives an empty result, whereas 0x0
    // is refused like any matrix.
    if (m.rows() != 1 && m.cols() != 1) msg::arg_error("第一个输入参数必须是向量!");
    if constexpr (std::is_same_v<From, To>) {
        // With equal types there is nothing to reinterpret, and the value is passed on with its
        // shape.
        out[0] = std::make_shared<za_obj>(*x);
    } else {
        const long n = m.size();
        // Total bytes decide everything: two int32 make 8 bytes and thus 8 uint8 or 1 double,
        // while three int8 make 3 bytes, which do not fill whole int16 elements and cause the
        // error.
        const long bytes = n * static_cast<long>(sizeof(From));
        if (bytes % static_cast<long>(sizeof(To)) != 0)
            msg::arg_error("输入元素个数与类型位数的乘积必须是输出类型位数的整数倍！");
        const long count = bytes / static_cast<long>(sizeof(To));
        matrix<To>* result = nullptr;
        {
            // The guard is limited to this allocation. Its condition is met below, since count *
            // sizeof(To) equals bytes and the copy covers them all.
            const blocks_for_overwrite every_byte_written;
            // A row stays a row and a column a column. A scalar has one row and so widens into a
            // row.
            result = new matrix<To>(m.rows() == 1 ? 1 : count, m.rows() == 1 ? count : 1);
        }
        auto value = std::make_shared<za_obj>(static_cast<int>(matrix_elem_traits<To>::code), result);
        if (m.is_contiguous()) {
            // memcpy carries the bit patterns over without any conversion and without breaking the
            // aliasing rules. An empty input skips it, as the pointers need not be valid then.
            if (bytes) std::memcpy(result->data(), m.data(), static_cast<std::size_t>(bytes));
        } else {
            auto* dst = reinterpret_cast<unsigned char*>(result->data());
            // Elements that are not stored side by side are copied one at a time, in element
            // order, which gives the same bytes as the block copy.
            for (auto it = m.begin(); it != m.end(); ++it, dst += sizeof(From)) std::memcpy(dst, &*it, sizeof(From));
        }
        out[0] = std::move(value);
    }
}

// Same-width unsigned integer for the byte reversal of an element.
template <std::size_t N> struct bits_of;
template <> struct bits_of<1> { using type = std::uint8_t; };
template <> struct bits_of<2> { using type = std::uint16_t; };
template <> struct bits_of<4> { using type = std::uint32_t; };
template <> struct bits_of<8> { using type = std::uint64_t; };

// A single byte has no order to reverse. For a 16-bit 1, the bytes 0x0001 become 0x0100, which is
// 256.
template <class U>
U reverse_bytes(U u) {
    if constexpr (sizeof(U) == 1) return u;
    else if constexpr (sizeof(U) == 2) return __builtin_bswap16(u);
    else if constexpr (sizeof(U) == 4) return __builtin_bswap32(u);
    else return __builtin_bswap64(u);
}

template <class T>
void swap_into(const matrix<T>& m, matrix<T>& r) {
    using U = typename bits_of<sizeof(T)>::type;
    // Made contiguous first, since the loop addresses element i by its byte offset. r must have
    // the same number of elements, also stored contiguously.
    const matrix<T> src = m.contiguous();
    const auto* in = reinterpret_cast<const unsigned char*>(src.data());
    auto* dst = reinterpret_cast<unsigned char*>(r.data());
    const long n = src.size();
#pragma omp parallel for schedule(static) if (n > 100)
    // Each pass touches only the bytes of its own element, so the passes can run in parallel. Up
    // to 100 elements are handled by one thread.
    for (long i = 0; i < n; ++i) {
        U u;
        // The element is held as an unsigned integer throughout. Reversed bytes of a float can
        // form a NaN pattern, and handling that as a floating value could change its bits.
        std::memcpy(&u, in + i * sizeof(T), sizeof(T));
        u = reverse_bytes(u);
        std::memcpy(dst + i * sizeof(T), &u, sizeof(T));
    }
}

}  // namespace

void builtin_typecast(convert_inputs& in, convert_outputs& out) {
    check_convert_counts(in, out, 2, 2);
    const int from = in[0]->type();
    if (!is_real_numeric(from)) msg::arg_error("不支持该数据类型的转换");
    const int to = typecast_target(*in[1]);
    // Two nested dispatches turn the two runtime codes into one typecast_pair instance. Their
    // results are not tested, because the source type and the target name were both checked above.
    with_real_type(from, [&](auto from_tag) {
        with_real_type(to, [&](auto to_tag) {
            typecast_pair<typename decltype(from_tag)::type, typename decltype(to_tag)::type>(in[0], out);
        });
    });
}

// Accepts an array of any shape and returns the same shape and type. Unlike typecast, it does not
// check the type beforehand: the dispatch reports false for anything but a real numeric type, and
// the error follows from that.
void builtin_swapbytes(convert_inputs& in, convert_outputs& out) {
    check_convert_counts(in, out, 1, 1);
    const za_obj& x = *in[0];
    const bool real = with_real_type(x.type(), [&](auto tag) {
        using T = typename decltype(tag)::type;
        const auto& m = x.payload<matrix<T>>();
        matrix<T>* result = nullptr;
        {
            const blocks_for_overwrite every_element_written;
            // Skipping initialisation is allowed because swap_into writes each element of the new
            // matrix.
            result = new matrix<T>(m.dim_vec());
        }
        auto value = std::make_shared<za_obj>(x.type(), result);
        swap_into(m, *result);
        out[0] = std::move(value);
    });
    if (!real) msg::arg_error("运算 '%1$s' 不支持输入类型为 %2$s 的变量。", "swapbytes", type_str(x.type()));
}

}  // namespace zelv::internal

namespace zelv::internal {

// The second example adds up as 101 + 122 * 256 + 84 * 65536 + 5 * 16777216 = 89422437, the first
// byte being the lowest.
const char* const k_typecast_help =
    "\n"
    "typecast 在不更改基础数据的情况下转换数据类型。\n"
    "\n"
    "    Y = typecast(X, type) 将 X 的字节按 type 类型重新解释，不改变任何字节。\n"
    "    X 必须是标量或向量，类型为 int8、uint8、int16、uint16、int32、uint32、int64、uint64、\n"
    "    single 或 double 之一。type 为其中一个类型名。\n"
    "\n"
    "    输出类型比输入类型窄时，Y 的元素比 X 多；输出类型更宽时，Y 的元素更少，\n"
    "    X 的元素个数不足以组成整数个输出元素时报错。\n"
    "    结果的元素顺序取决于处理器的字节顺序。\n"
    "\n"
    " 示例（小端字节序）：\n"
    "      typecast(int32([256 12]), \"uint8\")   % [0 1 0 0 12 0 0 0]\n"
    "      typecast(int8([101 122 84 5]), \"int32\")   % 89422437\n";

const char* const k_swapbytes_help =
    "\n"
    "swapbytes 交换字节顺序。\n"
    "\n"
    "    Y = swapbytes(X) 反转 X 每个元素内部的字节顺序，可在小端和大端数据之间转换。\n"
    "    X 的所有元素必须是非复数的数值元素（整数、single 或 double）。\n"
    "\n"
    " 示例：\n"
    "      swapbytes(uint16([1 2 3]))   % [256 512 768]\n";

}  // namespace zelv::internal
