#pragma once
// The syntax colours of the editors: the record that carries one scheme, the two settings files in
// the user data folder, and the conversions the colour pages make between texts, numbers and colours.

#include <QColor>
#include <QMetaType>
#include <QString>

#include <array>

// Nine colour texts exactly as stored; empty by default.
struct ColorType {
    QString commonColor;
    QString commentColor;
    QString numberColor;
    QString keywordColor;
    QString stringColor;
    QString charColor;
    QString functionColor;
    QString varColor;
    QString verificationColor;
};
Q_DECLARE_METATYPE(ColorType)

namespace zaio::colour {

// One syntax element: its settings key (the keyword's key really is "keywordcolor"), its label
// source text (none for verification) and its field.
struct Element {
    const char* key;
    const char* label;
    QString ColorType::*field;
};

// In the record's field order; the verification element is last.
const std::array<Element, 9>& elements();
// The element of a key, or null.
const Element* elementOfKey(const QString& key);

ColorType classicalScheme();
ColorType productScheme();

inline constexpr const char* kVerificationUser = "#BA4219";
inline constexpr const char* kVerificationProduct = "#C97D6B";

// Settings groups (without the slash) of the scheme file.
inline constexpr const char* kClassicalGroup = "ClassicalDefault";
inline constexpr const char* kProductGroup = "ZvDefault";
inline constexpr const char* kFlagKey = "DefaultFlag/DEFAULT_FLAG";
// Groups of the user file.
inline constexpr const char* kBaseGroup = "baseColor";
inline constexpr const char* kSavedGroup = "selfDefaultColor";
inline constexpr const char* kSlotGroup = "selfDefineColor";
inline constexpr int kSlotCount = 20;

// The scheme group a scheme number reads: 0 classical, 1 product default, otherwise none (empty).
QString groupOfScheme(int scheme);
// The scheme group a stored flag text names: exactly "0" or "1", otherwise none.
QString groupOfFlagText(const QString& flag);
// What the scheme page selects for a stored flag: the scheme, and whether a card is checked at all
// (no integer counts as 0; an integer other than 0 or 1 checks nothing and selects 0).
struct FlagChoice {
    int scheme;
    bool checked;
};
FlagChoice choiceOfFlag(const QString& flag);

// "RGBA", "RGB", "HEX" (upper case, #AARRGGBB with the flag when alpha is not 255); otherwise the
// colour's own lower-case name.
QString makeColorString(const QColor& colour, const QString& format, bool withAlpha);
// Two hexadecimal digits over 255; 0 for text that is no hexadecimal number.
float GetFloatFromString(const QString& text);
// A fraction rounded to two decimals, halves away from zero, as the alpha box shows it ("0.5").
QString alphaText(double fraction);
// A nine-character #AARRGGBB without its alpha digits; any other text unchanged.
QString withoutAlpha(const QString& text);
// The colour of a text by the colour-name rules; an invalid text gives black. Alpha is untouched.
QColor colourOfText(const QString& text);
// The alpha box text as a fraction: 0 for no number, clamped to 0..1.
float alphaOfText(const QString& text);
// The same colour with its alpha rounded to 8 bits, as a style-sheet background keeps it.
QColor eightBit(const QColor& colour);

// The seven number boxes of the user colour page and the rule each text must match whole.
enum class Box { Hue, Red, Green, Blue, Saturation, Value, Alpha };
struct BoxRule {
    bool accepted;
    double value;  // the number when accepted, else the box's reset value
    QString text;  // what the box shows afterwards
};
BoxRule checkBox(Box box, const QString& text);

// Hue 0..360 (360 as 0), saturation and value in percent, both scaled to 0..255 with truncation.
QColor colourOfHsv(int hue, int saturationPercent, int valuePercent);
// A 0..255 component as a truncated percentage.
int percentOf(int component);

// The files through the user data folder.
QString schemeFilePath();
QString userFilePath();

// Plain settings access: each call opens the file afresh and every write is synced. An unreadable
// file reads as empty; an unwritable one keeps what it held.
QString readValue(const QString& file, const QString& fullKey);
void writeValue(const QString& file, const QString& fullKey, const QString& value);
void removeValue(const QString& file, const QString& fullKey);
// The nine keys of a group; a missing verification key reads as the fallback.
ColorType readGroup(const QString& file, const QString& group, const QString& verificationFallback);
void writeGroup(const QString& file, const QString& group, const ColorType& colours);

// Both predefined schemes and the flag "0", overwriting the scheme file's keys.
void writeSchemeFile();
// Stores the scheme number as the flag, then reads that scheme (nine empty texts for a number
// other than 0 or 1).
ColorType readScheme(int scheme);
// The user file's first contents: the classical colours in the colours in force and the saved
// colours, the saved verification colour being the product default's.
void writeUserFile();

}  // namespace zaio::colour
