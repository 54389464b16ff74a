/*
 * Compares what the buttons paint, pixel by pixel, with reference buttons that get their images
 * from style sheet rules, and checks how image files and texts are cached. Each title bar button
 * is put through normal, hover, pressed and disabled beside a reference of the same size, and both
 * are grabbed into one pixel format. The caching tests change or delete files on disk between two
 * reads, so the second result shows whether the first was kept.
 */
#include "zelvara/ZxViewBase/state_image_button.hpp"
#include "zelvara/ZxViewBase/zx_pop_up_base.hpp"

#include <QApplication>
#include <QFile>
#include <QHoverEvent>
#include <QImage>
#include <QLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString kRes = ":/zx_title_base/Resources/";

// Equality of QImage also depends on the format, so every grab is converted to the same one.
// Premultiplied storage also makes fully transparent pixels equal whatever colour they had.
QImage image(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

// True when each pixel is fully transparent, and so also for an image of size zero.
bool blank(const QImage& img) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0) return false;
    return true;
}

// A button drawn by sheet image rules, as the title bar's buttons were.
struct SheetButton {
    // Owns the button, which is created as its child and deleted with it.
    QWidget parent;
    QPushButton* button;
    SheetButton(const char* name, int side, const char* normal, const char* hover, const char* pressed,
                const char* disabled) {
        QString sheet;
        // A null file adds no rule, so that state falls back on the plain rule's image.
        const auto rule = [&](const char* pseudo, const char* file) {
            if (file)
                sheet += QString("QPushButton#%1%2{width:%3px;height:%3px;background-color:transparent;border:none;"
                                 "image:url(%4%5);}")
                             .arg(name, pseudo)
                             .arg(side)
                             .arg(kRes, file);
        };
        // Order matters: a pressed button under the mouse matches both :hover and :pressed, and of
        // two equally specific rules the later one wins.
        rule("", normal);
        rule(":hover", hover);
        rule(":pressed", pressed);
        rule(":disabled", disabled);
        parent.setStyleSheet(sheet);
        button = new QPushButton(&parent);
        // The rules select by object name, and Qt does not restyle a widget when its name changes,
        // so the name must be set before the button is first polished.
        button->setObjectName(name);
    }
};

// 0 normal, 1 hover, 2 pressed under the mouse, 3 disabled; the mouse takes the real hover path.
void setState(QAbstractButton* b, int state) {
    QWidget* window = b->window();
    QApplication::setActiveWindow(window);
    // The pointer leaves the button first, so that states 1 and 2 enter it afresh and states 0 and
    // 3 are painted without hover.
    QTest::mouseMove(window, window->rect().bottomRight());
    if (state == 1 || state == 2) QTest::mouseMove(b, b->rect().center());
    // setDown changes only the look; no click is emitted, so the window is not minimised or closed
    // by the test.
    b->setDown(state == 2);
    b->setEnabled(state != 3);
}

TEST(ZxTitleBase, ButtonsPaintTheirStateImagesAsSheetRulesDid) {
    QWidget host;
    host.setGeometry(0, 0, 600, 40);
    // Declared after host and so destroyed before it; in the other order host would try to delete
    // a child that lives on the stack.
    ZxTitleBase bar(M, &host);
    bar.setGeometry(0, 0, 600, 40);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // Style and layout are settled here, so that the sizes read and the images grabbed below are
    // final.
    bar.ensurePolished();
    bar.layout()->activate();
    struct Case {
        QPushButton* ours;
        const char* name;
        const char *normal, *hover, *pressed, *disabled;
    } cases[] = {
        {bar.minButton(), "TitleBaseMin", "btn_titlebar_minimize_normal_16_ubuntu.svg",
         "btn_titlebar_minimize_hover_16_ubuntu.svg", "btn_titlebar_minimize_press_16_ubuntu.svg",
         "btn_titlebar_minimize_disable_16_ubuntu.svg"},
        {bar.maxButton(), "TitleBaseMax", "btn_titlebar_maximize_normal_16_ubuntu.svg",
         "btn_titlebar_maximize_hover_16_ubuntu.svg", "btn_titlebar_maximize_press_16_ubuntu.svg", nullptr},
        {bar.closeButton(), "TitleBaseClose", "btn_titlebar_close_normal_16_ubuntu.svg",
         "btn_titlebar_close_hover_16_ubuntu.svg", "btn_titlebar_close_press_16_ubuntu.svg", nullptr},
    };
    for (const Case& c : cases) {
        SheetButton ref(c.name, 20, c.normal, c.hover, c.pressed, c.disabled);
        // Placed at y 200, below the bar's window, which is 40 high, so the two do not overlap
        // under the pointer.
        ref.parent.setGeometry(0, 200, 60, 60);
        ref.parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ref.parent));
        ref.button->ensurePolished();
        c.ours->ensurePolished();
        EXPECT_EQ(c.ours->sizeHint(), ref.button->sizeHint()) << c.name;
        // Images of different sizes never compare equal, so the reference takes the size the
        // layout gave our button.
        ref.button->resize(c.ours->size());
        QImage seen[4];
        for (int state = 0; state < 4; ++state) {
            setState(c.ours, state);
            seen[state] = image(c.ours);
            setState(ref.button, state);
            // Without this check, two buttons that both failed to load their image would match as
            // blank.
            EXPECT_FALSE(blank(seen[state])) << c.name << " state " << state;
            EXPECT_EQ(seen[state], image(ref.button)) << c.name << " state " << state;
        }
        // Matching the reference is not enough: if the mouse never reached either button, both
        // would show the normal image in every state and still agree.
        EXPECT_NE(seen[0], seen[1]) << c.name;
        EXPECT_NE(seen[1], seen[2]) << c.name;
        // State 3 left the button disabled; this enables it again and moves the mouse away before
        // the next case.
        setState(c.ours, 0);
    }

    // The logo is disabled and shows its normal image, or the one given later.
    bar.logoButton()->show();
    SheetButton logo("TitleBaseLogo", 24, "logo_icon_titlebar_logo_normal_16.svg", nullptr, nullptr, nullptr);
    // The reference must be disabled as well, or a style that paints disabled images differently
    // would break the comparison.
    logo.button->setEnabled(false);
    logo.button->resize(bar.logoButton()->size());
    EXPECT_EQ(bar.logoButton()->sizeHint(), logo.button->sizeHint());
    EXPECT_FALSE(blank(image(bar.logoButton())));
    EXPECT_EQ(image(bar.logoButton()), image(logo.button));
    // The path is given without the leading colon that kRes has, yet must show the same resource.
    bar.SetLogo("/zx_title_base/Resources/btn_titlebar_close_normal_16_ubuntu.svg");
    SheetButton other("TitleBaseLogo", 24, "btn_titlebar_close_normal_16_ubuntu.svg", nullptr, nullptr, nullptr);
    other.button->setEnabled(false);
    other.button->resize(bar.logoButton()->size());
    EXPECT_EQ(image(bar.logoButton()), image(other.button));
}

// A second button showing a file draws what the first read, even once the file is gone: each image
// file is read and parsed once per process.
TEST(ZxStateImageButton, ReadsEachImageFileOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("dot.svg");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                "<circle cx='8' cy='8' r='6' fill='#3070c0'/></svg>");
    }
    ZxStateImageButton first;
    first.setStyleSheet("border:none;background-color:transparent;");
    first.resize(20, 20);
    first.setStateImage(ZxStateImageButton::Normal, path);
    const QImage drawn = image(&first);
    ASSERT_FALSE(blank(drawn));

    // Asserted because, with the file still on disk, the second button could simply read it again
    // and the test would prove nothing.
    ASSERT_TRUE(QFile::remove(path));
    ZxStateImageButton second;
    second.setStyleSheet("border:none;background-color:transparent;");
    // Style and size repeat those of the first button, so a difference in the grabs can come only
    // from the image.
    second.resize(20, 20);
    second.setStateImage(ZxStateImageButton::Normal, path);
    EXPECT_EQ(image(&second), drawn);

    // States without an image of their own show the normal one.
    second.setDown(true);
    EXPECT_EQ(second.currentImage(), path);
    second.setDown(false);
    second.setEnabled(false);
    EXPECT_EQ(second.currentImage(), path);
}

// Resource texts are kept for the process; a file on disk can change, so it is read at each call,
// and a failed read is not kept.
TEST(ZxSharedText, KeepsResourcesButReadsFilesAgain) {
    const QString sheet = zxSharedText(":/alertStyle.css");
    ASSERT_TRUE(sheet.contains("QLabel#alertText"));
    EXPECT_EQ(zxSharedText(":/alertStyle.css"), sheet);
    EXPECT_TRUE(zxSharedText(":/no/such/sheet.qss").isNull());
    EXPECT_TRUE(zxSharedText(QString()).isNull());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("a.qss");
    // Asked for before the file exists: had this failure been kept, the read after the first write
    // would return null too.
    EXPECT_TRUE(zxSharedText(path).isNull());
    // The QFile closes at the end of each call, so the text has reached the disk before it is read
    // back.
    const auto write = [&](const char* text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    write("QLabel{color:red;}");
    EXPECT_EQ(zxSharedText(path), "QLabel{color:red;}");
    // Same path with new text, so a kept copy would show. The bytes beyond ASCII also check that
    // the file is decoded as UTF-8.
    write("QLabel{color:\xe7\xba\xa2;}");
    EXPECT_EQ(zxSharedText(path), QString::fromUtf8("QLabel{color:\xe7\xba\xa2;}"));
}

}  // namespace
