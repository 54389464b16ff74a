/*
 * Checks that the tool buttons with state images look pixel for pixel like buttons drawn by image
 * rules in a style sheet, and that a second button can still draw an image file after it has been
 * deleted. Widgets are grabbed into images of one common format, so comparing two images compares
 * their pixels. Each button is driven through normal, hover and pressed and grabbed straight after
 * each change, because the buttons share one mouse and moving it to the next one ends the state of
 * the last.
 */
#include "zelvara/tarnwing/container_widget.hpp"
#include "zelvara/tarnwing/floating_widget.hpp"
#include "zelvara/tarnwing/icon_title_widget.hpp"
#include "zelvara/tarnwing/state_image_tool_button.hpp"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// QImage equality also depends on the pixel format, so both sides of a comparison are converted to
// the same one.
QImage image(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// A single pixel that is not fully transparent ends the search. An image of zero size has no such
// pixel and counts as blank.
bool blank(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0) return false;
    return true;
}

QString dockSheet() {
    QFile f(":/ads/stylesheets/default-ubuntu.css");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// 0 normal, 1 hover, 2 pressed under the mouse; the mouse takes the real hover path.
void setState(QToolButton* b, int state) {
    QWidget* window = b->window();
    QApplication::setActiveWindow(window);
    // Parking the mouse in the window's corner first makes the move onto the button a real entry.
    // For state 0 it stays there, which drops the hover left by an earlier state.
    QTest::mouseMove(window, window->rect().bottomRight());
    if (state > 0) QTest::mouseMove(b, b->rect().center());
    // Set on every call, so going back to state 0 or 1 also releases the button. setDown emits no
    // clicked signal, so nothing bound to a click runs here.
    b->setDown(state == 2);
}

// The dock's hide and close buttons look in every state as the sheet image rules drew them.
TEST(StateImageToolButton, DockButtonsPaintAsSheetImageRulesDid) {
    QWidget host;
    host.setStyleSheet(dockSheet());
    host.setGeometry(0, 0, 300, 80);
    auto* title = new IconTitleWidget(QIcon(), "P1", &host);
    title->setGeometry(0, 0, 300, 28);
    auto* floating = new FloatingTitleWidget("P2", &host);
    floating->setGeometry(0, 40, 300, 32);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    struct Case {
        QToolButton* ours;
        const char* name;
        const char* extra;  // the rule's other declarations
        bool icon;
    } cases[] = {
        {title->hideButton(), "hideButton", "border: none;", true},
        {floating->closeButton(), "closeButton", "width: 20px; height: 20px; border: none;", false},
    };
    const char* files[][3] = {{"icon_hide_normal", "icon_hide_hover", "icon_hide_pressed"},
                              {"close_normal", "close_hover", "close_pressed"}};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        QWidget ref;
        ref.setStyleSheet(QString("#%1 { %2 image: url(:/ads/img/%3.svg); } #%1:hover { image: url(:/ads/img/%4.svg); }"
                                  " #%1:pressed { image: url(:/ads/img/%5.svg); }")
                              .arg(c.name, c.extra, files[i][0], files[i][1], files[i][2]));
        ref.setGeometry(0, 200, 60, 60);
        auto* button = new QToolButton(&ref);
        button->setObjectName(c.name);
        button->setAutoRaise(true);
        if (c.icon) {
            button->setFixedSize(16, 16);
            button->setIcon(QIcon(":/ads/img/icon_hide_normal.svg"));
        }
        ref.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ref));
        // Size hints are compared before the reference takes over the other button's size; images
        // of different sizes could not be equal.
        EXPECT_EQ(c.ours->sizeHint(), button->sizeHint()) << c.name;
        button->resize(c.ours->size());
        QImage seen[3];
        for (int state = 0; state < 3; ++state) {
            setState(c.ours, state);
            seen[state] = image(c.ours);
            setState(button, state);
            EXPECT_FALSE(blank(seen[state])) << c.name << " state " << state;
            EXPECT_EQ(seen[state], image(button)) << c.name << " state " << state;
        }
        // Matching the reference would also hold if both buttons ignored the mouse, so
        // neighbouring states must differ as well.
        EXPECT_NE(seen[0], seen[1]) << c.name;
        EXPECT_NE(seen[1], seen[2]) << c.name;
        setState(c.ours, 0);
    }
}

// A second button showing a file draws what the first read, even once the file is gone.
TEST(StateImageToolButton, ReadsEachImageFileOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("dot.svg");
    {
        // Leaving the inner block closes the file, so the whole SVG is written out before a button
        // reads it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                "<rect x='3' y='3' width='10' height='10' fill='#c03070'/></svg>");
    }
    const auto make = [&] {
        auto* b = new StateImageToolButton(path, path, path);
        b->setStyleSheet("border: none;");
        b->resize(16, 16);
        return b;
    };
    std::unique_ptr<QToolButton> first(make());
    // The grab comes before the removal, so the file has been read by then whether that happens on
    // construction or on painting.
    const QImage drawn = image(first.get());
    ASSERT_FALSE(blank(drawn));
    ASSERT_TRUE(QFile::remove(path));
    std::unique_ptr<QToolButton> second(make());
    EXPECT_EQ(image(second.get()), drawn);
}

}  // namespace
