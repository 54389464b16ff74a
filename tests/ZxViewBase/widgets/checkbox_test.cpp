// Check boxes and radio buttons: each variant's sheet, with every indicator image it names bundled.
#include "zelvara/ZxViewBase/widgetlib/checkbox.hpp"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace zelv::widgets;

TEST(WidgetCheckBoxes, EachVariantAppliesItsSheetAndItsImagesExist) {
    struct Case {
        std::function<void()> reset;
        const char* greyed;  // the state whose text is grey
        int images;
    };
    // The unique pointers own the widgets, while the table below captures raw pointers; both live
    // until the end of the test, so the calls stay valid.
    auto nc = std::make_unique<checkbox::NormalCheckBox>();
    auto ec = std::make_unique<checkbox::ExclusiveCheckBox>();
    auto nr = std::make_unique<radio::NormalRadio>();
    auto er = std::make_unique<radio::ExclusiveRadio>();
    Case cases[] = {
        {[w = nc.get()] { w->resetStyleSheet(); }, ":disabled { color: #9a9a9a", 8},
        {[w = ec.get()] { w->resetStyleSheet(); }, ":unchecked { color: #9a9a9a", 8},
        {[w = nr.get()] { w->resetStyleSheet(); }, ":disabled { color: #9a9a9a", 6},
        {[w = er.get()] { w->resetStyleSheet(); }, ":unchecked { color: #9a9a9a", 6},
    };
    QWidget* widgets[] = {nc.get(), ec.get(), nr.get(), er.get()};
    for (int i = 0; i < 4; ++i) {
        // Construction leaves the sheet empty; it is applied only when resetStyleSheet is called.
        EXPECT_TRUE(widgets[i]->styleSheet().isEmpty());
        cases[i].reset();
        const QString sheet = widgets[i]->styleSheet();
        EXPECT_TRUE(sheet.contains(QString::fromLatin1(cases[i].greyed))) << i;
        // Captures resource paths, which begin with a colon, up to the closing bracket:
        // "url(:/a.svg)" would yield ":/a.svg".
        QRegularExpression url(QStringLiteral("url\\((:[^)]+)\\)"));
        // A set, because a sheet may name one image in several rules and the expected numbers
        // count distinct images.
        QSet<QString> seen;
        for (auto it = url.globalMatch(sheet); it.hasNext();) {
            const QString path = it.next().captured(1);
            seen.insert(path);
            // A path that is not bundled cannot be loaded and leaves the renderer invalid, so a
            // misspelt name in the sheet is caught here.
            QSvgRenderer svg(path);
            EXPECT_TRUE(svg.isValid()) << path.toStdString();
            // Hover images are 16 pixels square and the others 12, which leaves 2 pixels more on
            // each side.
            EXPECT_EQ(svg.defaultSize(), path.contains("hover") ? QSize(16, 16) : QSize(12, 12)) << path.toStdString();
        }
        EXPECT_EQ(seen.size(), cases[i].images) << i;
    }
}

}  // namespace
