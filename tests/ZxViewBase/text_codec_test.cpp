/*
 * Checks that a file's encoding is named and its bytes are turned into UTF-8, both through scratch
 * files and on raw byte strings. One text is held in GBK and in UTF-8, so either source has to
 * yield the same output. The failure tests look at the return value and the error text separately,
 * because a conversion can fail without leaving a message.
 */
#include "zelvara/ZxViewBase/text_codec.hpp"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zelv::file::codec::Decoder;
using zelv::file::converter::Utf8Converter;

namespace {

// "中文注释：计算矩阵的和。" and an ASCII line, in GBK and in UTF-8.
const QByteArray gbk = QByteArray::fromHex("d6d0cec4d7a2cacda3babcc6cbe3bed8d5f3b5c4bacda1a3") + "\nx = 1;\n";
const QByteArray utf8 = QByteArray("中文注释：计算矩阵的和。") + "\nx = 1;\n";

// The QFile is closed by its destructor on return, so the bytes are on disk before a caller opens
// the path. Writing a name again replaces its content.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.path() + "/" + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

}  // namespace

TEST(TextCodec, NamesTheEncodingAndConvertsToUtf8) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* codec;
    };
    // The UTF-8 file must come through byte for byte, while the GBK one must turn into those same
    // bytes.
    const Case cases[] = {{"gbk.m", gbk, "GBK"}, {"utf8.m", utf8, "UTF-8"}};
    for (const auto& c : cases) {
        const QString path = write(dir, c.name, c.bytes);
        Decoder decoder;
        QString error;
        EXPECT_TRUE(decoder.Decode(path, error)) << c.name;
        EXPECT_EQ(decoder.codecName(), c.codec);
        EXPECT_EQ(error, "");
        Utf8Converter converter;
        QByteArray out;
        EXPECT_TRUE(converter.Convert(path, out, error)) << c.name;
        EXPECT_EQ(out, utf8) << c.name;
    }
}

TEST(TextCodec, MissingAndEmptyFilesFail) {
    QTemporaryDir dir;
    Utf8Converter converter;
    QByteArray out = "kept?";
    QString error;
    EXPECT_FALSE(converter.Convert(dir.path() + "/missing.m", out, error));
    EXPECT_FALSE(error.isEmpty());
    const QString empty = write(dir, "empty.m", {});
    EXPECT_FALSE(converter.Convert(empty, out, error));
    // The string still held the message about the missing file, so an empty one here means Convert
    // resets it. An empty file is told apart by false with no message.
    EXPECT_EQ(error, "");
    EXPECT_FALSE(Utf8Converter::ConvertEncoding("abc", "no-such-encoding", out, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(TextCodec, FileToFileWritesWholeOrNothing) {
    QTemporaryDir dir;
    const QString source = write(dir, "gbk.m", gbk);
    Utf8Converter converter;
    QString error;
    const QString target = dir.path() + "/out.m";
    ASSERT_TRUE(converter.Convert(source, target, error)) << error.toStdString();
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), utf8);
    // A target in a missing folder is a failure, not a silent success.
    EXPECT_FALSE(converter.Convert(source, dir.path() + "/none/out.m", error));
    EXPECT_FALSE(error.isEmpty());
    // The failed conversion must not create the target's folder on the way.
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/none"));
}

// In the first text each \xe9 pairs with the byte after it: twice with the letter s, and at the
// end with the other \xe9. That makes it valid GBK throughout, which outranks any statistical
// guess.
TEST(TextCodec, ValidGbkWinsOverTheDetectorsGuessAndInvalidGbkKeepsIt) {
    QString error;
    // Latin-1 text whose bytes also pair up as GBK characters.
    EXPECT_EQ(Decoder::detectCodec("r\xe9sum\xe9s and caf\xe9\xe9", error), "GBK");
    // Plain ASCII is valid in both encodings, so this fixes that UTF-8 is preferred.
    EXPECT_EQ(Decoder::detectCodec("plain ascii = 1;\n", error), "UTF-8");
    // A GBK lead byte before a blank is neither GBK nor UTF-8.
    const QString guess = Decoder::detectCodec("Stra\xdf" "e \x81 M\xfcnchen", error);
    // \x81 would need a trail byte of at least 0x40, but a blank is 0x20. The literal is split
    // after \xdf because the letter e would otherwise be read as a further hex digit.
    EXPECT_NE(guess, "GBK");
    EXPECT_NE(guess, "UTF-8");
    EXPECT_EQ(Decoder::detectCodec("", error), "");
    // Overlong and surrogate forms are not UTF-8.
    EXPECT_NE(Decoder::detectCodec("\xc0\xaf", error), "UTF-8");
    // These three bytes would encode U+D800, a lone surrogate, and the two above spell a slash in
    // two bytes instead of one.
    EXPECT_NE(Decoder::detectCodec("\xed\xa0\x80", error), "UTF-8");
}
