/*
 * Drives push buttons, image buttons, a radio button paired with a label, and hyperlinks, checking
 * their sizes, signals and painted pixels. Painting is checked by rendering a widget into a
 * transparent image and either sampling pixels or comparing the whole picture. Hovering is
 * simulated by setting Qt's under-mouse attribute directly, so the real cursor plays no part. The
 * tests need a running QApplication, and the focus test also needs a platform that can activate a
 * window. One test installs a process-wide URL handler and has to remove it again.
 */
#include "zelvara/ZxViewBase/zx_buttons.hpp"

#include <QApplication>
#include <QDesktopServices>
#include <QPainter>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Recognises the hover colour by blue exceeding red by more than 20 in a pixel that is not fully
// transparent; in the frame colour used further down, blue is 147 and red 21.
bool isFrame(QRgb c) { return qAlpha(c) > 0 && qBlue(c) > qRed(c) + 20; }

QImage render(QWidget& w) {
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // Passing DrawChildren alone leaves out the window background, so pixels that nothing painted
    // stay transparent and can be told from painted ones.
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// The class width holds for hints up to 88; beyond that the button becomes ten wider than the
// hint. A hint of 88 in the first class still gives 64, while 89 gives 99 and 120 gives 130. Class
// 7 with a short hint gives an empty size.
TEST(ZxPushButtonContainer, ButtonSizeFromClassAndHint) {
    struct Case {
        int size, hint;
        QSize expected;
    } cases[] = {{0, 40, {64, 24}}, {1, 40, {80, 24}}, {2, 80, {88, 24}}, {0, 80, {64, 24}},
                 {0, 88, {64, 24}}, {2, 88, {88, 24}}, {0, 89, {99, 24}}, {1, 120, {130, 24}},
                 {7, 40, {0, 0}}};
    for (const Case& c : cases)
        EXPECT_EQ(ZxPushButtonContainer::ButtonSize(static_cast<PushButtonSizeType>(c.size), c.hint), c.expected)
            << c.size << "/" << c.hint;
}

TEST(ZxPushButtonContainer, SizesTheButtonAndItsFrameBand) {
    ZxPushButtonContainer small("确定", PUSH_SIZE_64, PUSH_FILLED);
    EXPECT_EQ(small.button->size(), QSize(64, 24));
    // The frame band takes 2 pixels on each side: 64 + 4 by 24 + 4, with the button placed at (2,
    // 2).
    EXPECT_EQ(small.size(), QSize(68, 28));
    EXPECT_EQ(small.button->pos(), QPoint(2, 2));
    EXPECT_FALSE(small.styleSheet().isNull() && small.button->styleSheet().isEmpty());

    ZxPushButtonContainer wide("一个相当长的按钮文字需要更宽的按钮", PUSH_SIZE_64, PUSH_GRAY_BORDER);
    const int hint = wide.button->sizeHint().width();
    // At 88 or less the class width would apply and the sums below would not hold, so a font that
    // renders the text this narrow stops the test here.
    ASSERT_GT(hint, 88);
    EXPECT_EQ(wide.button->size(), QSize(hint + 10, 24));
    EXPECT_EQ(wide.size(), QSize(hint + 14, 28));

    // Two is the lower limit for the shadow width; a request for 1 is raised to it, and 3 is taken
    // as given.
    small.setShadowWidth(1);
    EXPECT_EQ(small.shadowWidth(), 2);
    small.setShadowWidth(3);
    EXPECT_EQ(small.shadowWidth(), 3);
    EXPECT_EQ(small.size(), QSize(68, 28));  // fixed: only the pen changes
}

TEST(ZxPushButtonContainer, LooseContainerShrinksButNeverGrows) {
    ZxPushButtonContainer box("取消", PUSH_SIZE_80, PUSH_BLUE_BORDER, nullptr, false);
    // Shown first because Qt delivers resize events at once only to visible widgets; on a hidden
    // one the layout of the button would be postponed.
    box.show();
    box.resize(200, 50);
    // The upper limit is the 80 by 24 button plus the band, so the request for 200 by 50 ends at
    // 84 by 28.
    EXPECT_EQ(box.size(), QSize(84, 28));
    box.resize(60, 20);
    // Below the limit the button gives way and the band keeps its 2 pixels: 60 - 4 by 20 - 4.
    EXPECT_EQ(box.button->size(), QSize(56, 16));
    EXPECT_EQ(box.button->pos(), QPoint(2, 2));
}

TEST(ZxPushButtonContainer, HoverFrameOnlyWhileHoveredAndEnabled) {
    ZxPushButtonContainer box("确定", PUSH_SIZE_64, PUSH_FILLED);
    // Column 1 lies in the left band, outside the button, and row 14 is halfway down the 28
    // pixels, away from the corners.
    EXPECT_FALSE(isFrame(render(box).pixel(1, 14)));
    box.button->setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_TRUE(isFrame(render(box).pixel(1, 14)));
    // The hover attribute was set above and the test does not clear it, so the missing frame is
    // due to the disabled state.
    box.button->setEnabled(false);
    EXPECT_FALSE(isFrame(render(box).pixel(1, 14)));

    QSignalSpy spy(box.button, &ZxPushButton::needUpdate);
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
    QCoreApplication::sendEvent(box.button, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(box.button, &leave);
    // One update request for the enter event and one for the leave event, even though the button
    // is still disabled at this point.
    EXPECT_EQ(spy.count(), 2);
}

TEST(ZxImageButton, ClicksToggleAndSetCheckedIsSilent) {
    for (auto type : {ZxImageButton::CheckBox, ZxImageButton::RadioButton}) {
        ZxImageButtonContainer box(type);
        ZxImageButton* b = box.button;
        EXPECT_EQ(b->property("state").toString(), "normal");
        // Gives the button a definite area, since a click without a position goes to the widget's
        // centre.
        b->resize(12, 12);
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_TRUE(b->chosen);
        EXPECT_EQ(b->property("state").toString(), "chosen");
        // The spies are attached after the first click, so that only what setChecked does is
        // counted.
        QSignalSpy clicked(b, &QPushButton::clicked);
        QSignalSpy toggled(b, &QPushButton::toggled);
        b->setChecked(true);
        EXPECT_EQ(clicked.count() + toggled.count(), 0);
        EXPECT_TRUE(b->chosen);
        // A second click clears the choice for both types; the radio variant does not stay chosen
        // as a QRadioButton would.
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_FALSE(b->chosen);
        EXPECT_EQ(b->property("state").toString(), "normal");
    }
}

TEST(ZxImageButton, PictureFollowsStateAndDisabledWins) {
    ZxImageButtonContainer box(ZxImageButton::CheckBox);
    box.show();
    ZxImageButton* b = box.button;
    ASSERT_EQ(b->size(), QSize(12, 12));
    auto centre = [&] { return render(*b).pixel(3, 3); };  // inside the square, off the check mark
    EXPECT_EQ(qAlpha(centre()), 0);  // empty square
    b->setChecked(true);
    EXPECT_EQ(qAlpha(centre()), 255);
    EXPECT_LT(qRed(centre()), 60);  // dark blue
    // The button is still chosen here, so the light pixel shows that the disabled picture takes
    // precedence over the chosen one.
    b->setEnabled(false);
    EXPECT_EQ(qAlpha(centre()), 255);
    EXPECT_GT(qRed(centre()), 230);  // the light disabled square
}

// The frame painted by a hovered container, against the shape it must have.
QImage frameOf(ZxImageButton::ButtonType type) {
    ZxImageButtonContainer box(type);
    // With the button hidden, only what the container paints itself ends up in the picture.
    box.button->hide();
    box.button->setAttribute(Qt::WA_UnderMouse, true);
    return render(box);
}

QImage expectedFrame(bool circle) {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The images are compared pixel by pixel, so pen, colour and antialiasing all have to match
    // the widget's painting exactly.
    p.setPen(QPen(QColor(21, 61, 147, 102), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (circle)
        p.drawEllipse(QRect(1, 1, 14, 14));
    else
        p.drawRoundedRect(QRect(1, 1, 14, 14), 4, 4);
    return img;
}

TEST(ZxImageButtonContainer, HoverFrameShapes) {
    EXPECT_EQ(frameOf(ZxImageButton::CheckBox), expectedFrame(false));
    EXPECT_EQ(frameOf(ZxImageButton::RadioButton), expectedFrame(true));
    // Shows that the two shapes differ at this small size; otherwise the comparisons above could
    // not tell which one was drawn.
    EXPECT_NE(expectedFrame(false), expectedFrame(true));
    // A value other than the two types used above gets no frame, even while hovered.
    const QImage none = frameOf(static_cast<ZxImageButton::ButtonType>(4));
    EXPECT_FALSE(isFrame(none.pixel(1, 8)));

    ZxImageButtonContainer box(ZxImageButton::RadioButton);
    EXPECT_EQ(box.size(), QSize(16, 16));
    box.setShadowWidth(1);
    EXPECT_EQ(box.shadowWidth(), 2);
    box.button->setAttribute(Qt::WA_UnderMouse, true);
    box.button->setEnabled(false);
    EXPECT_FALSE(isFrame(render(box).pixel(1, 8)));
}

TEST(ZxLinkRatioButtonContainer, LabelTextWidensThePair) {
    ZxLinkRatioButtonContainer pair("短");
    QSignalSpy spy(pair.label, &InterLabel::textChanged);
    const int before = pair.sizeHint().width();
    pair.label->setText("一个明显更长的选项文字");
    EXPECT_EQ(spy.count(), 1);
    EXPECT_GT(pair.sizeHint().width(), before);
}

TEST(ZxLinkRatioButtonContainer, ShownPairRelaysOutAtOnce) {
    ZxLinkRatioButtonContainer pair("短");
    pair.show();
    // Lets the first layout finish, so that the geometry below is that of a shown pair.
    QCoreApplication::processEvents();
    EXPECT_EQ(pair.radio->size(), QSize(16, 16));
    EXPECT_GE(pair.label->x(), pair.radio->geometry().right());

    // Through the slot by name, as connections by signature reach it; no event loop in between.
    const QString longer = "一个明显更长的选项文字";
    // Called from the same thread, the slot runs before invokeMethod returns. The lookup by name
    // finds the slot of InterLabel, the class that announces text changes.
    ASSERT_TRUE(QMetaObject::invokeMethod(pair.label, "setText", Q_ARG(QString, longer)));
    EXPECT_EQ(pair.label->text(), longer);
    // Already wide enough for the new text although no events were processed since, so the layout
    // was redone within the call.
    EXPECT_GE(pair.label->width(), QFontMetrics(pair.label->font()).horizontalAdvance(longer));
    EXPECT_GE(pair.sizeHint().width(), pair.radio->width() + pair.label->width());

    // The base class's own setter announces nothing.
    QSignalSpy spy(pair.label, &InterLabel::textChanged);
    // QLabel::setText is not virtual, so the cast selects the base version and bypasses the
    // signal.
    static_cast<QLabel*>(pair.label)->setText("短");
    EXPECT_EQ(spy.count(), 0);
}

TEST(ZxLinkRatioButtonContainer, FocusAndShadowGoToTheRadioButton) {
    ZxLinkRatioButtonContainer pair("选项");
    pair.show();
    QApplication::setActiveWindow(&pair);
    // hasFocus() is true only in the active window, so checking earlier could fail for reasons
    // unrelated to focus forwarding.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pair));
    pair.setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(pair.radio->button->hasFocus());

    pair.setShadowWidth(1);
    EXPECT_EQ(pair.radio->shadowWidth(), 2);
    pair.setShadowWidth(3);
    EXPECT_EQ(pair.radio->shadowWidth(), 3);

    // Owners drive the radio button through the container.
    QTest::mouseClick(pair.radio->button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(pair.radio->button->chosen);
    EXPECT_EQ(pair.radio->button->property("state").toString(), "chosen");
}

// Records the URLs that would be opened. It has to be a QObject with a slot, because
// QDesktopServices calls its handler by method name; that is also why the moc output is included
// at the end.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

TEST(ZxHyperLinkBase, DefaultsWidthAndClick) {
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("", &catcher, "open");
    {
        ZxHyperLinkBase link;
        // The same family and pixel size as the link's default, needed to compute the expected
        // width independently.
        QFont font("Source Han Sans CN Regular");
        font.setPixelSize(16);
        EXPECT_EQ(link.width(), QFontMetrics(font).horizontalAdvance("超链接"));
        EXPECT_EQ(link.text(), "超链接");
        EXPECT_TRUE(link.styleSheet().contains("border-bottom: 1px solid #FFFFFF"));
        QSignalSpy spy(&link, &ZxHyperLinkBase::ClickedSignal);
        QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
        ASSERT_EQ(catcher.urls.size(), 1);
        EXPECT_EQ(catcher.urls[0].toString(), "url");
        // In the default mode a click opens the address and emits nothing; the flag set below
        // turns this round.
        EXPECT_EQ(spy.count(), 0);

        link.m_emitOnly = true;
        QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(spy.count(), 1);
        // Still the one URL from the first click: with the flag set, the click only emits the
        // signal.
        EXPECT_EQ(catcher.urls.size(), 1);
    }
    // The handler is registered for the whole process and points at a local object, so it must go
    // before that object does.
    QDesktopServices::unsetUrlHandler("");

    ZxHyperLinkBase empty(nullptr, UNDER_LINE_ALWAYS, 2, "");
    EXPECT_EQ(empty.width(), 0);
    ZxHyperLinkBase plain(nullptr, static_cast<UNDER_LINE_TYPE>(5));
    // An underline type outside the known ones results in no style sheet at all.
    EXPECT_TRUE(plain.styleSheet().isEmpty());
}

TEST(ZxHyperLinkBase, HoverTypeUnderlinesOnlyUnderTheMouse) {
    // Red appears only as the second colour and the text starts out black, so an opaque pure red
    // pixel reveals the hover look.
    ZxHyperLinkBase link(nullptr, UNDER_LINE_HOVER, 2, "链接", "zv-test:x", "#000000", "#ff0000", 16);
    link.resize(link.width(), 30);
    auto hasLine = [&] {
        const QImage img = render(link);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (QColor(img.pixel(x, y)) == QColor(255, 0, 0) && qAlpha(img.pixel(x, y)) == 255) return true;
        return false;
    };
    EXPECT_FALSE(hasLine());
    link.setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_TRUE(hasLine());

    ZxHyperLinkBase always(nullptr, UNDER_LINE_ALWAYS, 2, "链接", "zv-test:x", "#000000", "#ff0000", 16);
    always.resize(always.width(), 30);
    link.setAttribute(Qt::WA_UnderMouse, false);
    const QImage img = render(always);
    bool found = false;
    // Only the bottom row is searched, since that is where the permanent underline has to lie; any
    // red pixel in it is enough.
    for (int x = 0; x < img.width(); ++x) found |= QColor(img.pixel(x, img.height() - 1)) == QColor(255, 0, 0);
    EXPECT_TRUE(found);
}

}  // namespace

#include "buttons_test.moc"
