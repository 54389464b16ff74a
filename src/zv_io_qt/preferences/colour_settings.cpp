/*
 * Holds the colour data behind the settings pages: the table of colourable elements, the two
 * built-in schemes, conversions between colours and text, checks for typed values, and access to
 * two INI files. The table from elements() drives the group reads and writes, so an entry added
 * there is read and stored without further code. One file keeps both built-in schemes and a flag
 * naming the chosen one, the other keeps the user's base and saved groups. Each file function
 * opens its own QSettings, and the writers sync before returning.
 */
#include "zelvara/zv_io_qt/preferences/colour_settings.hpp"

#include "zelvara/zv_io_qt/desktop_context.hpp"

#include <QRegularExpression>
#include <QSettings>

#include <cmath>

namespace zaio::colour {
namespace {

// Registers ColorType by name during static initialisation, so that Qt can carry it as a signal
// argument across queued connections.
const int registered = qRegisterMetaType<ColorType>("ColorType");

// The slash makes QSettings treat the first part as the INI section and the rest as the key inside
// it.
QString key(const QString& group, const char* name) { return group + QLatin1Char('/') + QLatin1String(name); }

}  // namespace

// Ties each INI key to its label and its ColorType member. The keys are the stored names, so
// changing one, including the lower-case c in keywordcolor, would orphan values already saved. A
// null label marks an element without display text, and callers must check for it.
const std::array<Element, 9>& elements() {
    static const std::array<Element, 9> table{{
        {"commonColor", "普通代码", &ColorType::commonColor},
        {"commentColor", "注释", &ColorType::commentColor},
        {"numberColor", "数字", &ColorType::numberColor},
        {"keywordcolor", "关键字", &ColorType::keywordColor},
        {"stringColor", "字符串-双引号", &ColorType::stringColor},
        {"charColor", "字符串-单引号", &ColorType::charColor},
        {"functionColor", "函数名", &ColorType::functionColor},
        {"varColor", "变量名", &ColorType::varColor},
        {"verificationColor", nullptr, &ColorType::verificationColor},
    }};
    (void)registered;
    return table;
}

// The match is exact and case-sensitive: "keywordcolor" is found, "keywordColor" gives null. The
// pointer refers to the static table, so the caller must not delete it.
const Element* elementOfKey(const QString& key) {
    for (const Element& e : elements())
        if (key == QLatin1String(e.key)) return &e;
    return nullptr;
}

// The values are matched by position, not by name, so swapping two of them compiles but can give
// an element the wrong colour.
ColorType classicalScheme() {
    return {"#212121", "#6F9F41", "#212121", "#3C2EFF", "#A709F5", "#A709F5", "#212121", "#212121", kVerificationUser};
}

ColorType productScheme() {
    return {"#9A9A9A", "#91CD56", "#9A9A9A", "#695EFF", "#CA64FD", "#CA64FD", "#676767", "#676767",
            kVerificationProduct};
}

// An empty result means the number names no scheme; readScheme relies on this to return blank
// colours.
QString groupOfScheme(int scheme) {
    if (scheme == 0) return QLatin1String(kClassicalGroup);
    if (scheme == 1) return QLatin1String(kProductGroup);
    return QString();
}

// Compares the text itself and not its number: "01" gives no group here, although choiceOfFlag
// reads it as scheme 1.
QString groupOfFlagText(const QString& flag) {
    if (flag == QLatin1String("0")) return QLatin1String(kClassicalGroup);
    if (flag == QLatin1String("1")) return QLatin1String(kProductGroup);
    return QString();
}

// Text that is not a number, including an empty flag from a missing file, falls back to scheme 0
// as a checked choice. Other numbers, such as 2, give scheme 0 with checked false.
FlagChoice choiceOfFlag(const QString& flag) {
    bool ok = false;
    const int value = flag.toInt(&ok, 10);
    if (!ok || value == 0) return {0, true};
    if (value == 1) return {1, true};
    return {0, false};
}

// withAlpha matters only for HEX, where the alpha goes in front and is dropped when it is 255. Red
// 255, green 128, blue 0 and alpha 128 give "#80FF8000". RGBA writes alpha as 0 to 255, not as a
// fraction, and an unknown format falls back to QColor's own name.
QString makeColorString(const QColor& colour, const QString& format, bool withAlpha) {
    if (format == QLatin1String("RGBA"))
        return QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue())
            .arg(colour.alpha());
    if (format == QLatin1String("RGB"))
        return QStringLiteral("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
    if (format == QLatin1String("HEX")) {
        const auto hex2 = [](int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); };
        QString text = QStringLiteral("#");
        if (withAlpha && colour.alpha() != 255) text += hex2(colour.alpha());
        return text + hex2(colour.red()) + hex2(colour.green()) + hex2(colour.blue());
    }
    return colour.name();
}

// Reads hexadecimal digits as a share of 255: "80" is 128, giving about 0.502. Unreadable text
// gives 0, and values above "FF" are not capped, so they exceed 1.
float GetFloatFromString(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    return ok ? float(value) / 255.0f : 0.0f;
}

QString alphaText(double fraction) { return QString::number(std::round(fraction * 100.0) / 100.0, 'g', 6); }

// Nine characters are taken to mean "#AARRGGBB", so "#80FF8000" becomes "#FF8000". Text of any
// other length is returned unchanged.
QString withoutAlpha(const QString& text) {
    if (text.size() != 9) return text;
    return text.left(1) + text.mid(3);
}

// Text QColor cannot parse gives opaque black, and that includes the "rgb(...)" forms
// makeColorString can write.
QColor colourOfText(const QString& text) {
    const QColor colour = QColor::fromString(text);
    return colour.isValid() ? colour : QColor(0, 0, 0);
}

float alphaOfText(const QString& text) {
    bool ok = false;
    const float value = text.toFloat(&ok);
    // toFloat accepts "nan", which would slip through both comparisons below, since each is false
    // for it.
    if (!ok || std::isnan(value)) return 0.0f;
    return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
}

// Rebuilds the colour as RGB with 8-bit components, because QColor keeps 16 bits and its colour
// model, and equality compares both. An invalid colour is passed through, as rebuilding it would
// turn it into valid black.
QColor eightBit(const QColor& colour) {
    if (!colour.isValid()) return colour;
    return QColor(colour.red(), colour.green(), colour.blue(), colour.alpha());
}

// Accepts only text that matches in full and otherwise returns a replacement with its value: 1 for
// alpha, 0 for the others. Any box not named in the tests below uses the 0 to 255 pattern.
BoxRule checkBox(Box box, const QString& text) {
    static const QRegularExpression hue(
        QStringLiteral("^([0-9]|[1-9][0-9]|1[0-9][0-9]|2[0-9][0-9]|3[0-5][0-9]|360)$"));
    static const QRegularExpression component(QStringLiteral("^(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)$"));
    static const QRegularExpression percent(QStringLiteral("^(100|[1-9]?[0-9])$"));
    // Allows "0." and "1." so that a half-typed fraction is not replaced, but rejects ".5" and
    // "1.5".
    static const QRegularExpression alpha(QStringLiteral("^(0(\\.[0-9]{0,2})?|1(\\.0{0,2})?)$"));
    const QRegularExpression* pattern = &component;
    if (box == Box::Hue) pattern = &hue;
    if (box == Box::Saturation || box == Box::Value) pattern = &percent;
    if (box == Box::Alpha) pattern = &alpha;
    if (pattern->match(text).hasMatch()) return {true, text.toDouble(), text};
    if (box == Box::Alpha) return {false, 1.0, QStringLiteral("1")};
    return {false, 0.0, QStringLiteral("0")};
}

// Hue 360 is the same angle as 0, and fromHsv accepts only up to 359. Percentages are scaled with
// integer division, so 50 becomes 127.
QColor colourOfHsv(int hue, int saturationPercent, int valuePercent) {
    return QColor::fromHsv(hue == 360 ? 0 : hue, saturationPercent * 255 / 100, valuePercent * 255 / 100, 255);
}

// Truncates as well, so the 127 made from 50 percent comes back as 49.
int percentOf(int component) { return component * 100 / 255; }

QString schemeFilePath() { return GetHomePath(QStringLiteral("/defaultColorSetting.ini")); }
QString userFilePath() { return GetHomePath(QStringLiteral("/selfDefineColorSetting.ini")); }

QString readValue(const QString& file, const QString& fullKey) {
    QSettings settings(file, QSettings::IniFormat);
    return settings.value(fullKey).toString();
}

void writeValue(const QString& file, const QString& fullKey, const QString& value) {
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(fullKey, value);
    settings.sync();
}

void removeValue(const QString& file, const QString& fullKey) {
    QSettings settings(file, QSettings::IniFormat);
    settings.remove(fullKey);
    settings.sync();
}

// The fallback is used only when the verification key is absent; a stored empty value is kept.
// Other missing keys leave empty strings.
ColorType readGroup(const QString& file, const QString& group, const QString& verificationFallback) {
    QSettings settings(file, QSettings::IniFormat);
    ColorType colours;
    for (const Element& e : elements()) colours.*e.field = settings.value(key(group, e.key)).toString();
    if (!settings.contains(key(group, "verificationColor"))) colours.verificationColor = verificationFallback;
    return colours;
}

void writeGroup(const QString& file, const QString& group, const ColorType& colours) {
    QSettings settings(file, QSettings::IniFormat);
    for (const Element& e : elements()) settings.setValue(key(group, e.key), colours.*e.field);
    settings.sync();
}

// Overwrites both scheme groups with the built-in values and selects scheme 0, so an earlier
// choice is lost.
void writeSchemeFile() {
    QSettings settings(schemeFilePath(), QSettings::IniFormat);
    const ColorType classical = classicalScheme();
    const ColorType product = productScheme();
    for (const Element& e : elements()) settings.setValue(key(QLatin1String(kClassicalGroup), e.key), classical.*e.field);
    for (const Element& e : elements()) settings.setValue(key(QLatin1String(kProductGroup), e.key), product.*e.field);
    settings.setValue(QLatin1String(kFlagKey), QStringLiteral("0"));
    settings.sync();
}

// Stores the flag before looking up the group, so a number without a group, such as 5, is still
// written while blank colours come back.
ColorType readScheme(int scheme) {
    QSettings settings(schemeFilePath(), QSettings::IniFormat);
    settings.setValue(QLatin1String(kFlagKey), QString::number(scheme));
    settings.sync();
    const QString group = groupOfScheme(scheme);
    ColorType colours;
    if (group.isEmpty()) return colours;
    for (const Element& e : elements()) colours.*e.field = settings.value(key(group, e.key)).toString();
    if (!settings.contains(key(group, "verificationColor")))
        colours.verificationColor = QLatin1String(scheme == 0 ? kVerificationUser : kVerificationProduct);
    return colours;
}

// Both groups start from the classical colours and differ only in verificationColor. Existing
// values in either group are overwritten.
void writeUserFile() {
    ColorType base = classicalScheme();
    base.verificationColor = QLatin1String(kVerificationUser);
    ColorType saved = base;
    saved.verificationColor = QLatin1String(kVerificationProduct);
    QSettings settings(userFilePath(), QSettings::IniFormat);
    for (const Element& e : elements()) settings.setValue(key(QLatin1String(kBaseGroup), e.key), base.*e.field);
    for (const Element& e : elements()) settings.setValue(key(QLatin1String(kSavedGroup), e.key), saved.*e.field);
    settings.sync();
}

}  // namespace zaio::colour
