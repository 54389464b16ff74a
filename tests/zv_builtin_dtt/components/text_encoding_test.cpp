// Byte and text conversions through named character sets: round trips, and text
// that is not well-formed UTF-8 (which the language cannot write as a literal).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>

namespace {

using zelv::za_obj;
using inputs = std::vector<std::shared_ptr<const za_obj>>;
using outputs = std::vector<std::shared_ptr<za_obj>>;

// Copies the bytes unchanged into a 1-by-n char array. The length comes from the string's size, so
// malformed sequences reach the builtin as they are.
std::shared_ptr<za_obj> chars(const std::string& bytes) {
    auto m = new zelv::matrix<char>(1, static_cast<long>(bytes.size()));
    for (std::size_t k = 0; k < bytes.size(); ++k) (*m)[static_cast<long>(k)] = bytes[k];
    return std::make_shared<za_obj>(static_cast<int>(zelv::ZA_CHAR), m);
}

std::shared_ptr<za_obj> call(const char* name, inputs in) {
    zelv::BuiltinFunction f = nullptr;
    EXPECT_TRUE(zelv::lookup_shared_function(name, f));
    outputs out(1);
    f(in, out);
    return out[0];
}

// unicode2native gives uint8 numbers and native2unicode gives characters; both become a plain byte
// string so that one comparison serves. Any type other than ZA_UINT8 is read as char.
std::string bytes_of(const za_obj& v) {
    std::string s;
    if (v.type() == zelv::ZA_UINT8) {
        const auto& m = v.payload<zelv::matrix<unsigned char>>();
        for (long k = 0; k < m.size(); ++k) s.push_back(static_cast<char>(m[k]));
    } else {
        const auto& m = v.payload<zelv::matrix<char>>();
        s.assign(m.data(), m.data() + m.size());
    }
    return s;
}

std::shared_ptr<za_obj> as_numbers(const std::string& bytes) {
    // Where char is signed, 0xC4 arrives here as -60; the casts in the loop turn it back into 196,
    // the byte value from 0 to 255 that the builtin expects.
    std::vector<double> v(bytes.begin(), bytes.end());
    for (double& x : v) x = static_cast<unsigned char>(static_cast<char>(x));
    return std::make_shared<za_obj>(v.data(), 1L, static_cast<long>(v.size()));
}

TEST(TextEncoding, RoundTripsThroughCharacterSets) {
    struct Case {
        const char* charset;
        std::string text;
        std::string bytes;
    };
    // The UTF-16LE bytes contain NULs, so their length is given explicitly; otherwise the string
    // would stop after "a".
    const Case cases[] = {
        {"GBK", "你好", "\xC4\xE3\xBA\xC3"},  {"Shift_JIS", "日本", "\x93\xFA\x96\x7B"},
        {"ISO-8859-1", "déjà", "d\xE9j\xE0"}, {"UTF-16LE", "aé", std::string("a\0\xE9\0", 4)},
        {"UTF-8", "€", "\xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charset);
        const auto charset = std::make_shared<za_obj>(c.charset, zelv::ZA_CHAR);
        EXPECT_EQ(bytes_of(*call("unicode2native", {chars(c.text), charset})), c.bytes);
        EXPECT_EQ(bytes_of(*call("native2unicode", {as_numbers(c.bytes), charset})), c.text);
    }
}

TEST(TextEncoding, TextThatIsNotUtf8IsRefused) {
    // 0xFF never occurs in UTF-8, 0xC3 lacks its second byte, and 0xE2 0x82 lacks its third.
    for (const std::string& bad : {std::string("\xFF"), std::string("a\xC3"), std::string("\xE2\x82")}) {
        try {
            call("unicode2native", {chars(bad), std::make_shared<za_obj>("GBK", zelv::ZA_CHAR)});
            // Reached only if the call returns normally; without it, accepted input would pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << bad.size() << " bytes";
        } catch (const std::invalid_argument& e) {
            // The message names the requested character set, although it is the input that is
            // malformed.
            EXPECT_EQ(std::string(e.what()), "转换为数值字节失败。请检查输入文本是否符合 GBK 编码规则。");
        }
    }
}

}  // namespace
