// native2unicode and unicode2native: bytes of a named character set to and from UTF-8 text.
#include <cmath>
#include <complex>
#include <memory>

#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <zelvara/zv_builtin_base/message.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/element_dispatch.hpp>

#include "components.hpp"

namespace zelv::internal::dtt {

namespace {

// Lets unique_ptr close the ICU converter on every way out, including when an error is thrown
// halfway through a conversion.
struct converter_closer {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using converter = std::unique_ptr<UConverter, converter_closer>;

// One converter per call; a name ICU cannot open gives the invalid-charset message with shown_name.
converter open_converter(const std::string& name, const std::string& shown_name) {
    UErrorCode st = U_ZERO_ERROR;
    converter c(ucnv_open(name.c_str(), &st));
    if (U_FAILURE(st) || !c) msg::arg_error("指定的字符集无效: '%s'。", shown_name.c_str());
    return c;
}

std::string encoding_text(const za_obj& v) {
    try {
        return v.as_string();
    } catch (const std::invalid_argument&) {
        msg::arg_error("编码必须为文本标量。");
    }
}

// Accepts 1xN, Nx1 and 0x0. Other empties fail: 0x3 has no dimension equal to 1 and is not 0x0.
// The test for more than two dimensions comes first, so looking at dims[0] and dims[1] is enough
// afterwards.
void check_vector_shape(const std::vector<long>& dims) {
    if (dims.size() > 2) msg::arg_error("参数必须为二维。");
    if (dims[0] != 1 && dims[1] != 1 && !(dims[0] == 0 && dims[1] == 0))
        msg::arg_error("输入参数必须至少有一个维度等于 1。");
}

// Gathers the input as raw bytes and remembers whether a value lay outside 0 to 127, which
// builtin_native2unicode needs for its column warning.
struct byte_sink {
    std::string bytes;
    bool non_ascii = false;

    // NaN and negatives give 0, values above 255 give 255, fractions are cut off.
    void put(double v) {
        int b = 0;
        if (v > 255)
            b = 255;
        else if (v >= 0)
            b = static_cast<int>(v);
        // Tests the value as given, not the stored byte: -5 is stored as 0 yet sets the flag, and
        // 127.5 is stored as 127 and sets it too. NaN does not set it.
        non_ascii |= v < 0 || v > 127;
        bytes.push_back(static_cast<char>(b));
    }
};

// Complex elements give the byte of their real part, rounded half away from zero.
template <class T>
double byte_value(const T& v) {
    // Complex parts are rounded here before put cuts off fractions, so a complex 65.5 becomes 66
    // while a real 65.5 becomes 65.
    if constexpr (std::is_same_v<T, std::complex<double>> || std::is_same_v<T, std::complex<float>>)
        return std::round(static_cast<double>(v.real()));
    else
        return static_cast<double>(v);
}

template <class T>
void collect(const za_obj& v, byte_sink& sink) {
    const matrix<T> m = v.payload<matrix<T>>().contiguous();
    for (long i = 0; i < m.size(); ++i) sink.put(byte_value(m[i]));
}

// The codes whose elements are byte values: the numbers and logical.
constexpr bool number_or_logical(int code) { return is_dense_numeric(code) || code == ZA_LOGICAL; }

byte_sink bytes_of(const za_obj& v) {
    byte_sink sink;
    // Picks the element type from the type code and runs collect on it. Codes that
    // number_or_logical rejects reach the empty lambda and give no bytes.
    visit_dense<number_or_logical>(v.type(), [&]<class T>() { collect<T>(v, sink); }, [] {});
    return sink;
}

}  // namespace

}  // namespace zelv::internal::dtt

namespace zelv::internal {

using namespace dtt;

void builtin_native2unicode(dtt_inputs& in, dtt_outputs& out) {
    check_counts(in, out, 1, 2, 1);
    const za_obj& input = *in[0];
    const int type = input.type();
    const bool string_scalar = type == ZA_STRING && input.payload<matrix<std::string>>().size() == 1;
    if (!string_scalar && !(type >= ZA_INT8 && type <= ZA_LOGICAL))
        msg::arg_error("输入必须为数值、字符向量或字符串标量。");
    // Stands in for a string scalar, which skips the shape check; other inputs replace it with
    // their own dims.
    std::vector<long> dims = {1, 1};
    if (!string_scalar) {
        dims = input.payload<matrix_base>().dim_vec();
        check_vector_shape(dims);
    }
    std::string name = "utf-8";
    if (in.size() == 2) {
        std::string given = encoding_text(*in[1]);
        if (!given.empty()) {
            // The cast to unsigned char is needed because tolower is undefined for negative values
            // other than EOF, which bytes above 127 become where char is signed.
            for (char& c : given) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            name = given;
        }
    }
    // Opened before the early returns below, so a bad charset name is reported even when the input
    // is text or empty and nothing gets converted.
    converter conv = open_converter(name, name);
    if (type == ZA_CHAR || string_scalar) {
        out[0] = std::make_shared<za_obj>(input);
        return;
    }
    if (dims[0] * dims[1] == 0) {
        out[0] = std::make_shared<za_obj>(ZA_CHAR, new matrix<char>(dims));
        return;
    }
    const byte_sink sink = bytes_of(input);
    UErrorCode st = U_ZERO_ERROR;
    // Measuring pass: with no buffer, ICU returns the number of UTF-16 units needed and reports a
    // buffer overflow, which is the expected outcome and not an error.
    const int32_t length = ucnv_toUChars(conv.get(), nullptr, 0, sink.bytes.data(),
                                         static_cast<int32_t>(sink.bytes.size()), &st);
    if (st != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(st)) msg::arg_error("输入不符合 %s 编码规则。", name.c_str());
    // ICU calls do nothing when handed a failed status, so the overflow left by the measuring pass
    // must be cleared before the real conversion.
    st = U_ZERO_ERROR;
    // One unit more than measured, for the terminating zero that ICU writes; length itself does
    // not count it.
    std::vector<UChar> units(static_cast<std::size_t>(length) + 1);
    ucnv_toUChars(conv.get(), units.data(), length + 1, sink.bytes.data(), static_cast<int32_t>(sink.bytes.size()),
                  &st);
    if (U_FAILURE(st)) msg::arg_error("输入不符合 %s 编码规则。", name.c_str());
    std::string text;
    icu::UnicodeString(units.data(), length).toUTF8String(text);
    // Counts UTF-8 bytes, so it can differ from the number of input elements: the single value 233
    // in ISO-8859-1 becomes the two bytes 195 and 169, a 1x2 result. Only an input with more than
    // one row gives a column.
    const long n = static_cast<long>(text.size());
    const bool column = dims[0] > 1;
    out[0] = std::make_shared<za_obj>(text.data(), column ? n : 1, column ? 1 : n);
    // A column holds one byte per row, which splits multi-byte characters across rows. The text is
    // still returned; this is only a warning.
    if (column && sink.non_ascii)
        write_io_flush(ZELV_IO_WARNING, msg::text("警告：含有非 ASCII 字符的列向量无法正常显示。\n"));
}

void builtin_unicode2native(dtt_inputs& in, dtt_outputs& out) {
    check_counts(in, out, 1, 2, 1);
    const za_obj& input = *in[0];
    std::string text;
    try {
        text = input.as_string();
    } catch (const std::invalid_argument&) {
        msg::arg_error("第一个参数必须为文本标量。");
    }
    // Empty text returns before the encoding argument is read. A char input keeps its dims, so 1x0
    // gives a 1x0 uint8, while other types give 0x0.
    if (text.empty()) {
        std::vector<long> dims = {0, 0};
        if (input.type() == ZA_CHAR) {
            dims = input.payload<matrix<char>>().dim_vec();
            check_vector_shape(dims);
        }
        out[0] = std::make_shared<za_obj>(ZA_UINT8, new matrix<unsigned char>(dims));
        return;
    }
    std::string name = "UTF-8";
    if (in.size() == 2) {
        const std::string given = encoding_text(*in[1]);
        if (!given.empty()) name = given;
    }
    converter conv = open_converter(name, name);
    auto failed = [&] { msg::arg_error("转换为数值字节失败。请检查输入文本是否符合 %s 编码规则。", name.c_str()); };
    UErrorCode st = U_ZERO_ERROR;
    int32_t units = 0;
    // Conversion goes from UTF-8 to UTF-16 and then to the charset, each stage measured first and
    // then filled. For "é" in ISO-8859-1, two UTF-8 bytes become one unit and then the single byte
    // 233. Malformed UTF-8 fails in this stage.
    u_strFromUTF8(nullptr, 0, &units, text.data(), static_cast<int32_t>(text.size()), &st);
    if (st != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(st)) failed();
    std::vector<UChar> wide(static_cast<std::size_t>(units) + 1);
    st = U_ZERO_ERROR;
    u_strFromUTF8(wide.data(), units + 1, nullptr, text.data(), static_cast<int32_t>(text.size()), &st);
    if (U_FAILURE(st)) failed();
    st = U_ZERO_ERROR;
    // Passes units rather than the buffer size, so the terminating zero is not converted along
    // with the text.
    const int32_t length = ucnv_fromUChars(conv.get(), nullptr, 0, wide.data(), units, &st);
    if (st != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(st)) failed();
    std::string bytes(static_cast<std::size_t>(length) + 1, '\0');
    st = U_ZERO_ERROR;
    ucnv_fromUChars(conv.get(), bytes.data(), length + 1, wide.data(), units, &st);
    if (U_FAILURE(st)) failed();
    const long n = length;
    // The result is a row whatever the shape of the input, or 0x0 when the conversion yields no
    // bytes.
    auto result = new matrix<unsigned char>(n == 0 ? 0 : 1, n);
    for (long i = 0; i < n; ++i) (*result)[i] = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    out[0] = std::make_shared<za_obj>(ZA_UINT8, result);
}

}  // namespace zelv::internal
