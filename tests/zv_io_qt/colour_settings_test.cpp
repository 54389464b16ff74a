// The colour conversions as tables, and the two colour settings files in a scratch data folder.
#include "colour_fixture.hpp"

#include "zelvara/zv_io_qt/preferences/colour_settings.hpp"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace colour = zaio::colour;

// Each row feeds one colour, a format name and the alpha flag to makeColorString. RGBA prints
// alpha even with the flag off, while HEX needs the flag and an alpha other than 255. Alpha then
// comes first: 128 is 80 in hex, which gives #80BA4219. The case of the format name sets the case
// of the digits, and an empty name acts like lower-case hex.
TEST(ColourConversions, ColourTexts) {
    struct Case {
        QColor colour;
        const char* format;
        bool withAlpha;
        const char* want;
    };
    const Case cases[] = {
        {QColor(186, 66, 25, 128), "RGBA", false, "rgba(186, 66, 25, 128)"},
        {QColor(186, 66, 25, 128), "RGB", false, "rgb(186, 66, 25)"},
        {QColor(186, 66, 25, 128), "HEX", false, "#BA4219"},
        {QColor(186, 66, 25, 128), "HEX", true, "#80BA4219"},
        {QColor(186, 66, 25, 255), "HEX", true, "#BA4219"},
        {QColor(10, 11, 12, 0), "HEX", true, "#000A0B0C"},
        {QColor(186, 66, 25, 128), "hex", true, "#ba4219"},
        {QColor(186, 66, 25), "", false, "#ba4219"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colour::makeColorString(c.colour, QLatin1String(c.format), c.withAlpha), QLatin1String(c.want))
            << c.format << " " << c.want;
}

// Alpha exists in three forms here: two hex digits, a fraction from 0 to 1, and the short text
// shown to the user. Input that cannot be read becomes 0 instead of an error.
TEST(ColourConversions, AlphaDigitsAndTheirDisplay) {
    EXPECT_FLOAT_EQ(colour::GetFloatFromString("80"), 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(colour::GetFloatFromString("FF"), 1.0f);
    EXPECT_FLOAT_EQ(colour::GetFloatFromString("zz"), 0.0f);
    EXPECT_FLOAT_EQ(colour::GetFloatFromString(""), 0.0f);
    struct Case {
        double fraction;
        const char* want;
    };
    // Fractions are rounded to two places and lose trailing zeros. 128/255 is 0.50196 and shows as
    // 0.5, the tie 0.125 goes up to 0.13, and 0.004 falls to plain 0.
    const Case cases[] = {{0.5, "0.5"}, {128.0 / 255.0, "0.5"}, {64.0 / 255.0, "0.25"}, {0.555, "0.56"},
                          {0.125, "0.13"}, {1.0, "1"}, {0.0, "0"}, {0.004, "0"}};
    for (const Case& c : cases) EXPECT_EQ(colour::alphaText(c.fraction), QLatin1String(c.want)) << c.fraction;
    // Only the nine-character form loses digits, namely the two after the hash. Seven-character
    // and empty texts come back unchanged.
    EXPECT_EQ(colour::withoutAlpha("#80BA4219"), "#BA4219");
    EXPECT_EQ(colour::withoutAlpha("#BA4219"), "#BA4219");
    EXPECT_EQ(colour::withoutAlpha(""), "");
    EXPECT_FLOAT_EQ(colour::alphaOfText("0.5"), 0.5f);
    EXPECT_FLOAT_EQ(colour::alphaOfText("x"), 0.0f);
    // Numbers outside the range are clamped to the nearer end, so 7 becomes 1 and -2 becomes 0.
    EXPECT_FLOAT_EQ(colour::alphaOfText("7"), 1.0f);
    EXPECT_FLOAT_EQ(colour::alphaOfText("-2"), 0.0f);
    // Text that is no colour turns into opaque black, not an invalid QColor.
    EXPECT_EQ(colour::colourOfText("#12"), QColor(0, 0, 0));
    EXPECT_EQ(colour::colourOfText("#80BA4219"), QColor(186, 66, 25, 128));
}

// A rejected text is replaced by the box's default, which is 0 for the number boxes and 1 for
// alpha. An accepted text is shown as typed, so 007 stays 007 although its value is 7. Hue and
// Value refuse a leading zero, which Blue allows. Alpha needs a digit before the point and takes
// at most two after it.
TEST(ColourConversions, BoxRules) {
    using colour::Box;
    struct Case {
        Box box;
        const char* text;
        bool accepted;
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {Box::Hue, "360", true, 360, "360"},   {Box::Hue, "361", false, 0, "0"},
        {Box::Hue, "05", false, 0, "0"},       {Box::Hue, "", false, 0, "0"},
        {Box::Red, "300", false, 0, "0"},      {Box::Red, "255", true, 255, "255"},
        {Box::Green, "256", false, 0, "0"},    {Box::Blue, "007", true, 7, "007"},
        {Box::Red, "-1", false, 0, "0"},       {Box::Saturation, "100", true, 100, "100"},
        {Box::Value, "101", false, 0, "0"},    {Box::Value, "09", false, 0, "0"},
        {Box::Alpha, "0.555", false, 1, "1"},  {Box::Alpha, "0.5", true, 0.5, "0.5"},
        {Box::Alpha, "1.00", true, 1, "1.00"}, {Box::Alpha, "1.01", false, 1, "1"},
        {Box::Alpha, "0.", true, 0, "0."},     {Box::Alpha, ".5", false, 1, "1"},
    };
    for (const Case& c : cases) {
        const colour::BoxRule rule = colour::checkBox(c.box, QLatin1String(c.text));
        EXPECT_EQ(rule.accepted, c.accepted) << c.text;
        EXPECT_DOUBLE_EQ(rule.value, c.value) << c.text;
        EXPECT_EQ(rule.text, QLatin1String(c.shown)) << c.text;
    }
}

// Both directions cut off the fraction. 50 percent of 255 is 127.5 and becomes 127, or 7F; going
// back, 127 * 100 / 255 is 49.8 and becomes 49. A percentage can therefore drop by one on a round
// trip.
TEST(ColourConversions, HsvScalesTruncate) {
    EXPECT_EQ(colour::makeColorString(colour::colourOfHsv(120, 100, 50), "HEX", false), "#007F00");
    // Hue is an angle, so 360 must name the same colour as 0.
    EXPECT_EQ(colour::colourOfHsv(360, 80, 90), colour::colourOfHsv(0, 80, 90));
    EXPECT_EQ(colour::makeColorString(colour::colourOfHsv(0, 100, 100), "HEX", false), "#FF0000");
    EXPECT_EQ(colour::percentOf(127), 49);
    EXPECT_EQ(colour::percentOf(255), 100);
    EXPECT_EQ(colour::percentOf(2), 0);
}

// The two lookups treat the same flag text differently. choiceOfFlag goes by the number: 01
// selects scheme 1, unreadable text counts as a checked 0, and numbers such as 7 or -1 give scheme
// 0 unchecked. groupOfFlagText goes by the exact text, so 01 has no group.
TEST(ColourConversions, SchemeFlag) {
    struct Case {
        const char* flag;
        int scheme;
        bool checked;
        const char* group;
    };
    const Case cases[] = {{"0", 0, true, "ClassicalDefault"}, {"1", 1, true, "ZvDefault"}, {"7", 0, false, ""},
                          {"-1", 0, false, ""},               {"", 0, true, ""},           {"abc", 0, true, ""},
                          {"01", 1, true, ""}};
    for (const Case& c : cases) {
        const colour::FlagChoice choice = colour::choiceOfFlag(QLatin1String(c.flag));
        EXPECT_EQ(choice.scheme, c.scheme) << c.flag;
        EXPECT_EQ(choice.checked, c.checked) << c.flag;
        EXPECT_EQ(colour::groupOfFlagText(QLatin1String(c.flag)), QLatin1String(c.group)) << c.flag;
    }
    EXPECT_EQ(colour::groupOfScheme(0), "ClassicalDefault");
    EXPECT_EQ(colour::groupOfScheme(1), "ZvDefault");
    EXPECT_EQ(colour::groupOfScheme(2), "");
}

TEST(ColourConversions, RecordTravelsByValueUnderItsName) {
    // Looking a type up by text works only if it is registered under exactly this spelling.
    EXPECT_TRUE(QMetaType::fromName("ColorType").isValid());
    ColorType a = colour::classicalScheme();
    ColorType b = std::move(a);
    EXPECT_EQ(b.keywordColor, "#3C2EFF");
    // Reads the moved-from record on purpose: each listed field must have handed its string over
    // to b, not copied it. The table holds member pointers, so the loop needs no field names.
    for (const colour::Element& e : colour::elements()) EXPECT_TRUE((a.*e.field).isEmpty()) << e.key;
    // The stored key has a small c although the member is keywordColor. Changing the key would
    // orphan values in existing settings files.
    EXPECT_EQ(QString(colour::elements()[3].key), "keywordcolor");
}

using ColourFiles = ColourFixture;

TEST_F(ColourFiles, SchemeFileHoldsBothSchemesAndTheChoice) {
    colour::writeSchemeFile();
    QSettings s(colour::schemeFilePath(), QSettings::IniFormat);
    EXPECT_EQ(s.value("DefaultFlag/DEFAULT_FLAG").toString(), "0");
    EXPECT_EQ(s.value("ClassicalDefault/keywordcolor").toString(), "#3C2EFF");
    EXPECT_EQ(s.value("ZvDefault/keywordcolor").toString(), "#695EFF");
    EXPECT_EQ(s.value("ZvDefault/verificationColor").toString(), "#C97D6B");
    // The total is the flag plus 18 colour keys, so a stray or missing key shows up even if the
    // lookups above succeed.
    EXPECT_EQ(s.allKeys().size(), 19);
}

// readScheme also writes: the number asked for ends up in the flag, even when no such scheme
// exists. A missing verificationColor is filled with the default of the scheme being read, while
// any other missing colour, such as numberColor, stays empty.
TEST_F(ColourFiles, ReadingASchemeStoresItsNumber) {
    colour::writeSchemeFile();
    {
        QSettings s(colour::schemeFilePath(), QSettings::IniFormat);
        s.remove("ZvDefault/verificationColor");
        s.remove("ZvDefault/numberColor");
        // Writes the removals out before readScheme opens the file; the scope then closes this
        // settings object.
        s.sync();
    }
    const ColorType product = colour::readScheme(1);
    EXPECT_EQ(product.verificationColor, "#C97D6B");
    EXPECT_EQ(product.numberColor, "");
    EXPECT_EQ(product.functionColor, "#676767");
    EXPECT_EQ(readFlag(), "1");

    const ColorType none = colour::readScheme(7);
    EXPECT_EQ(readFlag(), "7");
    // An unknown scheme has no group to read, so the listed fields stay empty while the flag
    // already says 7.
    for (const colour::Element& e : colour::elements()) EXPECT_TRUE((none.*e.field).isEmpty()) << e.key;

    {
        QSettings s(colour::schemeFilePath(), QSettings::IniFormat);
        s.remove("ClassicalDefault/verificationColor");
        s.sync();
    }
    // Scheme 0 falls back to its own value, #BA4219, and not to the #C97D6B that scheme 1 gets.
    EXPECT_EQ(colour::readScheme(0).verificationColor, "#BA4219");
}

TEST_F(ColourFiles, SlotKeysRoundTrip) {
    const QString file = colour::userFilePath();
    colour::writeValue(file, "selfDefineColor/selfDefineBtn_3", "#12AB34");
    EXPECT_EQ(colour::readValue(file, "selfDefineColor/selfDefineBtn_3"), "#12AB34");
    colour::removeValue(file, "selfDefineColor/selfDefineBtn_3");
    // A removed key reads the same as one that was never written: an empty string.
    EXPECT_EQ(colour::readValue(file, "selfDefineColor/selfDefineBtn_3"), "");
    EXPECT_EQ(colour::readValue(file, "selfDefineColor/selfDefineBtn_4"), "");
}

TEST_F(ColourFiles, UnusableFilesReadEmptyAndStoreNothing) {
    // A folder where each file should be can be neither read nor replaced, even by root.
    ASSERT_TRUE(QDir().mkpath(colour::schemeFilePath()));
    ASSERT_TRUE(QDir().mkpath(colour::userFilePath()));
    colour::writeSchemeFile();
    EXPECT_EQ(readFlag(), "");
    // Without a usable file readScheme returns empty colours and cannot store its flag, yet it
    // still returns normally.
    const ColorType read = colour::readScheme(1);
    EXPECT_EQ(read.keywordColor, "");
    EXPECT_EQ(readFlag(), "");
    colour::writeValue(colour::userFilePath(), "selfDefineColor/selfDefineBtn_1", "#123456");
    EXPECT_EQ(colour::readValue(colour::userFilePath(), "selfDefineColor/selfDefineBtn_1"), "");
    colour::writeUserFile();
    EXPECT_EQ(colour::readGroup(colour::userFilePath(), "baseColor", QString()).commonColor, "");
    EXPECT_TRUE(QFileInfo(colour::schemeFilePath()).isDir());
    // The folder must also stay empty, which rules out leftover helper files from the failed
    // writes.
    EXPECT_TRUE(QDir(colour::schemeFilePath()).isEmpty());
}

TEST_F(ColourFiles, GroupsFallBackOnlyForTheVerificationColour) {
    const QString file = colour::userFilePath();
    colour::writeValue(file, "baseColor/commonColor", "#010203");
    // The third argument stands in for verificationColor alone; commentColor is just as absent and
    // stays empty. Once the key is stored, its value wins over the argument.
    const ColorType partial = colour::readGroup(file, "baseColor", "#BA4219");
    EXPECT_EQ(partial.commonColor, "#010203");
    EXPECT_EQ(partial.commentColor, "");
    EXPECT_EQ(partial.verificationColor, "#BA4219");
    colour::writeValue(file, "baseColor/verificationColor", "#C97D6B");
    EXPECT_EQ(colour::readGroup(file, "baseColor", "#BA4219").verificationColor, "#C97D6B");
    ColorType all = colour::productScheme();
    colour::writeGroup(file, "selfDefaultColor", all);
    QSettings s(file, QSettings::IniFormat);
    EXPECT_EQ(s.value("selfDefaultColor/keywordcolor").toString(), "#695EFF");
    // Checks the key's case: only the small-c spelling may be written, or readers of the group
    // would miss the colour.
    EXPECT_FALSE(s.contains("selfDefaultColor/keywordColor"));
}
