// formatText and the audio channel converters; what the library registers.
#include <cstring>

#include <zelvara/zv_worker/help_registry.hpp>

#include "audio_channels.hpp"
#include "format_text.hpp"
#include "fs_support.hpp"

namespace {

using namespace fs_test;

TEST(FormatText, OnePlaceholder) {
    EXPECT_EQ(zelv::fs::formatText("文件'%s'不存在。", "/tmp/a b.txt"), "文件'/tmp/a b.txt'不存在。");
    EXPECT_EQ(zelv::fs::formatText("没有占位符", "x"), "没有占位符");
    EXPECT_EQ(zelv::fs::formatText("[%s]", ""), "[]");
    // At 20000 characters the text must come back whole, 20002 with the two brackets, and the
    // strlen check shows that no terminator is counted in the string's size.
    const std::string long_text(20000, 'q');
    const std::string r = zelv::fs::formatText("<%s>", long_text.c_str());
    EXPECT_EQ(r, "<" + long_text + ">");
    EXPECT_EQ(std::strlen(r.c_str()), r.size());
    char small[4];
    // The return value is the length the full text needs, as with snprintf, not what was stored: 6
    // for "abcdef", while the 4-byte buffer keeps three characters and the terminator.
    EXPECT_EQ(zelv::fs::formatBuffer(small, sizeof small, "%s", "abcdef"), 6);
    EXPECT_STREQ(small, "abc");
    // A null buffer of size 0 only measures: 12345 needs 5 characters.
    EXPECT_EQ(zelv::fs::formatBuffer(nullptr, 0, "%d", 12345), 5);
}

TEST(ChannelsToMatrix, ElementTypes) {
    std::vector<std::shared_ptr<za_obj>> out{za_obj::make_void(1)};
    zelv::fs::DecodedAudio a;
    a.channels = {{1.9, -1.9, 40000}, {5, 6}};
    a.typeCode = zelv::ZA_INT16;
    // Each channel becomes a column and the longest one sets the rows, so channels of 3 and 2
    // samples give 3 by 2. The template argument and typeCode are set to the same element type
    // before each call.
    zelv::fs::channelsToMatrix<short>(out, a);
    ASSERT_EQ(out[0]->type(), zelv::ZA_INT16);
    const auto& m = out[0]->payload<zelv::matrix<short>>();
    ASSERT_EQ(m.rows(), 3);
    ASSERT_EQ(m.cols(), 2);
    // Truncation toward zero; out-of-range samples saturate; a short channel is zero-filled.
    const short expected[] = {1, -1, 32767, 5, 6, 0};
    // Linear indexing runs down the columns: 0 to 2 are the first channel, 3 to 5 the second,
    // whose last element is the padding.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m[i], expected[i]) << i;

    a.channels = {{0.1, 1.0 / 3.0}};
    a.typeCode = zelv::ZA_DOUBLE;
    zelv::fs::channelsToMatrix<double>(out, a);
    EXPECT_EQ(out[0]->payload<zelv::matrix<double>>()[1], 1.0 / 3.0);
    a.typeCode = zelv::ZA_SINGLE;
    zelv::fs::channelsToMatrix<float>(out, a);
    EXPECT_EQ(out[0]->payload<zelv::matrix<float>>()[1], static_cast<float>(1.0 / 3.0));
    // Neither value fits an unsigned char, and a bare cast of either would be undefined in C++:
    // NaN has to become 0 and -5 has to stop at the lower bound.
    a.channels = {{NAN, -5}};
    a.typeCode = zelv::ZA_UINT8;
    zelv::fs::channelsToMatrix<unsigned char>(out, a);
    EXPECT_EQ(out[0]->payload<zelv::matrix<unsigned char>>()[0], 0);
    EXPECT_EQ(out[0]->payload<zelv::matrix<unsigned char>>()[1], 0);
    // One channel without samples still gives its column, so the result is 0 by 1, not 0 by 0.
    a.channels = {{}};
    a.typeCode = zelv::ZA_DOUBLE;
    zelv::fs::channelsToMatrix<double>(out, a);
    EXPECT_EQ(out[0]->payload<zelv::matrix<double>>().rows(), 0);
    EXPECT_EQ(out[0]->payload<zelv::matrix<double>>().cols(), 1);
}

TEST(Registration, NamesAndHelp) {
    struct Row { const char* name; const char* summary; };
    const Row rows[] = {
        {"assert", "assert 条件为 false 时引发错误。"}, {"disp", "disp 显示变量的值。"}, {"doc", "doc 打开帮助文档。"},
        {"error", "error 引发错误并显示错误消息。"}, {"error_bk", nullptr}, {"warning_bk", nullptr},
        {"warning", "warning 显示警告信息。"}, {"sprintf", "sprintf 将数据格式化为字符串或字符向量。"},
        {"fprintf", "fprintf 将数据写入文本文件或命令行窗口。"}, {"format", "format 设置输出显示格式。"},
        {"message", "message 返回翻译后的消息文本。"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        zelv::BuiltinFunction plain = nullptr, prefixed = nullptr;
        ASSERT_TRUE(zelv::lookup_shared_function(r.name, plain));
        ASSERT_TRUE(zelv::lookup_shared_function((std::string("builtin::") + r.name).c_str(), prefixed));
        EXPECT_EQ(plain, prefixed);
        const char* help = zelv::lookup_help(r.name);
        // A null summary marks a name that is registered as a function but must have no help text.
        if (!r.summary) {
            EXPECT_EQ(help, nullptr);
            continue;
        }
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(std::string(help).substr(0, std::strlen(r.summary) + 1), std::string("\n") + r.summary);
        // Both sides are const char*, so this compares addresses: the prefixed name has to find
        // the very same stored text, not an equal copy.
        EXPECT_EQ(zelv::lookup_help((std::string("builtin::") + r.name).c_str()), help);
    }
    const char* extra = zelv::lookup_help("builtin_extra::disp");
    ASSERT_NE(extra, nullptr);
    EXPECT_NE(std::string(extra).find("disp(X, Y)"), std::string::npos);
    // Addresses again: the builtin_extra entry is separate from the one the plain name finds.
    EXPECT_NE(extra, zelv::lookup_help("disp"));
}

}  // namespace
