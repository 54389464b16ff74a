/*
 * Turns a GraphFont into a QFont and measures text with it. textExtentQt builds its font through
 * makeQFont, which first brings the size to whole pixels. Without a GUI application the measuring
 * returns the default extent before any font is made.
 */
#include "gui/text_extent.hpp"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <QWidget>

#include "ticks/ticks.hpp"

namespace zelv::graph {

double devicePixelRatio(const QWidget* widget) {
    if (widget) return widget->devicePixelRatioF();
    if (!QGuiApplication::instance()) return 1.0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QFont makeQFont(const GraphFont& font) {
    double pixels = font.fontSize;
    if (font.fontUnits != "pixels") {
        // An empty conversion result leaves the unconverted number to serve as pixels.
        const std::vector<double> converted = convertLengths({font.fontSize}, font.fontUnits, "pixels", 0);
        if (!converted.empty()) pixels = converted[0];
    }
    // Qt refuses sizes below one pixel; a size that is no number gets the smallest.
    pixels = std::isnan(pixels) ? 1.0 : std::clamp(std::trunc(pixels), 1.0, 1e5);
    QFont qfont(QString::fromStdString(font.fontName));
    // The value is already whole and within 1 to 100000, so the cast loses nothing: 12.7 was cut
    // to 12 and 0.4 raised to 1.
    qfont.setPixelSize(static_cast<int>(pixels));
    qfont.setItalic(font.fontAngle == "italic");
    qfont.setWeight(font.fontWeight == "bold" ? QFont::Bold : QFont::Normal);
    return qfont;
}

TextExtent textExtentQt(const std::string& text, const GraphFont& font) {
    TextExtent extent;
    if (!QGuiApplication::instance()) return extent;
    const QFontMetricsF metrics(makeQFont(font));
    // The length is passed along, so a zero byte inside the text does not end it.
    extent.width = metrics.boundingRect(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))).width();
    extent.height = metrics.height();
    extent.ascent = metrics.ascent();
    extent.lineSpacing = metrics.lineSpacing();
    extent.leading = metrics.leading();
    return extent;
}

}  // namespace zelv::graph
