/*
 * Checks the two kinds of drop indicator icon: their sizes, style sheets and hover image paths per
 * drop area, and the switch between normal and hover image. A table of areas drives the first
 * test, including values outside the known areas. The images are compared pixel by pixel with a
 * fresh rendering of the expected path. The last test makes sure that the style sheets and images
 * the icons depend on are present as resources.
 */
#include "zelvara/tarnwing/indicator_icons.hpp"

#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// True when no pixel has any alpha. A pixmap without pixels passes as well, because the loops do
// not run, so size or null checks stand beside it where that matters.
bool transparent(const QPixmap& p) {
    const QImage img = p.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) != 0) return false;
    return true;
}

// Converting both to ARGB32 keeps a mere difference in pixel format from counting as a different
// picture.
bool same(const QPixmap& a, const QPixmap& b) {
    return a.toImage().convertToFormat(QImage::Format_ARGB32) == b.toImage().convertToFormat(QImage::Format_ARGB32);
}

// What one drop area should give. An empty string means that there is no style or no hover image
// for that area.
struct AreaCase {
    DropArea area;
    const char* frameStyle;
    const char* sectionHover;
    const char* totalHover;
};

// The centre has a section hover image but none for the container's edge icons. InvalidDropArea
// and the value 32 stand for areas outside the table, which give empty strings throughout.
const AreaCase areaCases[] = {
    {TopDropArea,
     "background-color: white; border-width: 1px 1px 0px 1px; border-style: solid; border-color: #728abe; border-top-left-radius: 2px;border-top-right-radius: 2px;margin-bottom: -1px;",
     ":/ads/img/icon_site_top_hover_24.svg", ":/ads/img/indicator_total_top.svg"},
    {RightDropArea,
     "background-color: white; border-width: 1px 1px 1px 0px; border-style: solid; border-color: #728abe;border-top-right-radius: 2px;border-bottom-right-radius: 2px;margin-left: -1px;",
     ":/ads/img/icon_site_right_hover_24.svg", ":/ads/img/indicator_total_right.svg"},
    {BottomDropArea,
     "background-color: white; border-width: 0px 1px 1px 1px; border-style: solid; border-color: #728abe;border-bottom-left-radius: 2px;border-bottom-right-radius: 2px;margin-top: -1px;",
     ":/ads/img/indicator_bottom_hover.svg", ":/ads/img/indicator_total_bottom.svg"},
    {LeftDropArea,
     "background-color: white; border-width: 1px 0px 1px 1px; border-style: solid; border-color: #728abe;border-top-left-radius: 2px;border-bottom-left-radius: 2px;margin-right: -1px;",
     ":/ads/img/icon_site_left_hover_24.svg", ":/ads/img/indicator_total_left.svg"},
    {CenterDropArea, "background-color: white;", ":/ads/img/icon_site_in_hover_24.svg", ""},
    {InvalidDropArea, "", "", ""},
    {DropArea(32), "", "", ""},
};

TEST(IndicatorIconWidget, SizesStylesAndHoverImagesPerArea) {
    for (const AreaCase& c : areaCases) {
        IndicatorIconWidget icon(":/ads/img/indicator_top.svg", c.area);
        // The section icon is a 34 x 34 frame around an 18 x 18 label, while the edge icon below
        // has frame and label both at 26 x 26.
        EXPECT_EQ(icon.size(), QSize(34, 34)) << c.area;
        EXPECT_EQ(icon.label()->size(), QSize(18, 18)) << c.area;
        EXPECT_EQ(icon.parentWidget(), nullptr);
        EXPECT_EQ(icon.styleSheet(), QString(c.frameStyle)) << c.area;
        // The label gets its own borderless style just where the frame has a style, so that the
        // frame's border rule is not taken over by the label. Areas without a frame style leave
        // the label's sheet empty.
        EXPECT_EQ(icon.label()->styleSheet(), QString(*c.frameStyle ? "border:none;" : "")) << c.area;
        EXPECT_EQ(icon.hoverImagePath(), QString(c.sectionHover)) << c.area;

        // Built with the same area as the section icon, to show that the two kinds keep separate
        // hover images and that this one has a borderless label for each area in the table.
        TotalIndicatorIconWidget total(":/ads/img/icon_site_alltop_normal_24.svg", c.area);
        EXPECT_EQ(total.size(), QSize(26, 26)) << c.area;
        EXPECT_EQ(total.label()->size(), QSize(26, 26)) << c.area;
        EXPECT_EQ(total.label()->styleSheet(), QString("border:none;"));
        EXPECT_EQ(total.hoverImagePath(), QString(c.totalHover)) << c.area;
    }
}

TEST(IndicatorIconWidget, HoverSwitchesBetweenTheTwoImages) {
    IndicatorIconWidget icon(":/ads/img/indicator_right.svg", RightDropArea);
    // Kept from before the first hover, as the reference for the way back.
    const QPixmap normal = icon.label()->pixmap();
    // Without visible pixels the comparisons below could hold for two empty pictures.
    ASSERT_FALSE(transparent(normal));
    icon.setImgHover(true);
    EXPECT_TRUE(same(icon.label()->pixmap(), IndicatorIconWidget::renderSvg(":/ads/img/icon_site_right_hover_24.svg")));
    EXPECT_FALSE(same(icon.label()->pixmap(), normal));
    icon.setImgHover(false);
    EXPECT_TRUE(same(icon.label()->pixmap(), normal));

    // No hover image outside the table: a transparent 18 x 18 pixmap.
    IndicatorIconWidget none(":/ads/img/indicator_center.svg", DropArea(64));
    none.setImgHover(true);
    // Measured in logical pixels, so the check does not depend on the screen's scale.
    EXPECT_EQ(none.label()->pixmap().deviceIndependentSize().toSize(), QSize(18, 18));
    EXPECT_TRUE(transparent(none.label()->pixmap()));
}

TEST(IndicatorIconWidget, ImagesThatAreNoSvgGiveTransparentPixmaps) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile text(dir.filePath("not.svg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain text, no image");
    text.close();
    // Five ways to have no usable image: a file with other content, a missing file, a missing
    // resource, a resource that is a style sheet, and a null path. Each must give a transparent
    // pixmap of the usual size rather than a null one.
    for (const QString& path : {dir.filePath("not.svg"), dir.filePath("missing.svg"), QString(":/ads/img/none.svg"),
                                QString(":/ads/stylesheets/default-ubuntu.css"), QString()}) {
        const QPixmap p = IndicatorIconWidget::renderSvg(path);
        EXPECT_EQ(p.size(), QSize(18, 18)) << path.toStdString();
        EXPECT_TRUE(transparent(p)) << path.toStdString();
        IndicatorIconWidget icon(path, TopDropArea);
        EXPECT_TRUE(transparent(icon.label()->pixmap())) << path.toStdString();
    }
}

TEST(TotalIndicatorIconWidget, HoverAndNaturalSize) {
    const QString normalPath = ":/ads/img/icon_site_allleft_normal_24.svg";
    // The size the image has by itself, which the label's pixmap takes on after a hover has ended.
    const QSize natural = QPixmap(normalPath).size();
    ASSERT_FALSE(natural.isEmpty());
    ASSERT_GT(natural.width(), 24);  // so the first scaling shows
    TotalIndicatorIconWidget icon(normalPath, LeftDropArea);
    // Freshly built, the icon shows its image scaled to 24 x 24. After hovering on and off it is
    // the unscaled image instead, so the two sizes differ for an image wider than 24.
    EXPECT_EQ(icon.label()->pixmap().size(), QSize(24, 24));
    icon.setImgHover(true);
    EXPECT_TRUE(same(icon.label()->pixmap(), QPixmap(":/ads/img/indicator_total_left.svg")));
    icon.setImgHover(false);
    EXPECT_EQ(icon.label()->pixmap().size(), natural);
    EXPECT_TRUE(same(icon.label()->pixmap(), QPixmap(normalPath)));

    TotalIndicatorIconWidget centre(":/ads/img/indicator_center.svg", CenterDropArea);
    EXPECT_FALSE(centre.label()->pixmap().isNull());
    centre.setImgHover(true);
    // The centre has no edge hover image, and here that leaves a null pixmap, unlike the section
    // icon, which falls back to a transparent 18 x 18 one.
    EXPECT_TRUE(centre.label()->pixmap().isNull());
}

TEST(AdsResources, StyleSheetsAndImagesAreRegistered) {
    for (const char* sheet : {":/ads/stylesheets/default-ubuntu.css", ":/ads/stylesheets/default-windows.css"}) {
        QFile f(sheet);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << sheet;
        // Looks for the property name that the sheets key the active tab's look on, so an empty or
        // wrong resource does not pass.
        EXPECT_TRUE(f.readAll().contains("activeTab")) << sheet;
    }
    const char* images[] = {
        "indicator_top.svg", "indicator_right.svg", "indicator_bottom.svg", "indicator_left.svg",
        "indicator_center.svg", "icon_site_top_hover_24.svg", "icon_site_right_hover_24.svg",
        "indicator_bottom_hover.svg", "icon_site_left_hover_24.svg", "icon_site_in_hover_24.svg",
        "indicator_total_top.svg", "indicator_total_right.svg", "indicator_total_bottom.svg",
        "indicator_total_left.svg", "icon_site_alltop_normal_24.svg", "icon_site_allright_normal_24.svg",
        "icon_site_alldown_normal_24.svg", "icon_site_allleft_normal_24.svg"};
    for (const char* name : images) {
        const QString path = QString(":/ads/img/") + name;
        // Each image is loaded in both ways the icons use: through renderSvg, and below through
        // QPixmap, which relies on Qt's own image format support.
        EXPECT_FALSE(transparent(IndicatorIconWidget::renderSvg(path))) << name;
        EXPECT_FALSE(QPixmap(path).isNull()) << name;
    }
}

}  // namespace
