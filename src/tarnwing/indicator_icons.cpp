/*
 * Builds two kinds of small icon widget for drop areas: a 34 px framed one whose SVG is rendered
 * at the screen's pixel ratio, and a 26 px plain one that loads its image straight from the path.
 * Constant tables give the hover image for an area, and for the framed kind a style sheet too. The
 * constructors look the area up once and keep the hover path, so setImgHover only has to pick a
 * path and replace the label's pixmap.
 */
#include "zelvara/tarnwing/indicator_icons.hpp"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

struct AreaLook {
    DropArea area;
    const char* frameStyle;
    const char* hoverImage;
};

// Each edge frame has no border on the side facing the centre, and a -1 px margin there.
constexpr AreaLook sectionLooks[] = {
    {TopDropArea,
     "background-color: white; border-width: 1px 1px 0px 1px; border-style: solid; border-color: #728abe; "
     "border-top-left-radius: 2px;border-top-right-radius: 2px;margin-bottom: -1px;",
     ":/ads/img/icon_site_top_hover_24.svg"},
    {RightDropArea,
     "background-color: white; border-width: 1px 1px 1px 0px; border-style: solid; border-color: "
     "#728abe;border-top-right-radius: 2px;border-bottom-right-radius: 2px;margin-left: -1px;",
     ":/ads/img/icon_site_right_hover_24.svg"},
    {BottomDropArea,
     "background-color: white; border-width: 0px 1px 1px 1px; border-style: solid; border-color: "
     "#728abe;border-bottom-left-radius: 2px;border-bottom-right-radius: 2px;margin-top: -1px;",
     ":/ads/img/indicator_bottom_hover.svg"},
    {LeftDropArea,
     "background-color: white; border-width: 1px 0px 1px 1px; border-style: solid; border-color: "
     "#728abe;border-top-left-radius: 2px;border-bottom-left-radius: 2px;margin-right: -1px;",
     ":/ads/img/icon_site_left_hover_24.svg"},
    {CenterDropArea, "background-color: white;", ":/ads/img/icon_site_in_hover_24.svg"},
};

struct TotalLook {
    DropArea area;
    const char* hoverImage;
};

// There is no row for the centre, so totalHover returns an empty string for it and hovering shows
// an empty pixmap.
constexpr TotalLook totalLooks[] = {
    {TopDropArea, ":/ads/img/indicator_total_top.svg"},
    {RightDropArea, ":/ads/img/indicator_total_right.svg"},
    {BottomDropArea, ":/ads/img/indicator_total_bottom.svg"},
    {LeftDropArea, ":/ads/img/indicator_total_left.svg"},
};

// An area without a row gives null; the constructor then sets no frame style and leaves the hover
// path empty.
const AreaLook* sectionLook(DropArea area) {
    for (const AreaLook& look : sectionLooks)
        if (look.area == area) return &look;
    return nullptr;
}

QString totalHover(DropArea area) {
    for (const TotalLook& look : totalLooks)
        if (look.area == area) return QString::fromLatin1(look.hoverImage);
    return {};
}

constexpr int iconSide = 18;

}  // namespace

QPixmap IndicatorIconWidget::renderSvg(const QString& path) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // Physical pixels: at a ratio of 1.25 the side is 18 * 1.25 = 22.5, rounded to 23.
    const int side = static_cast<int>(std::lround(iconSide * ratio));
    QPixmap pixmap(side, side);
    // From here on a painter counts in logical units, so the 18 by 18 target rectangle below
    // covers the pixmap at a higher ratio too.
    pixmap.setDevicePixelRatio(ratio);
    // A new QPixmap holds undefined pixels, and the two early returns below hand this one back as
    // it is.
    pixmap.fill(Qt::transparent);
    if (path.isEmpty()) return pixmap;
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(0, 0, iconSide, iconSide));
    return pixmap;
}

IndicatorIconWidget::IndicatorIconWidget(const QString& normalImage, DropArea area)
    : QFrame(nullptr), normalImage(normalImage) {
    setFixedSize(34, 34);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    iconLabel = new QLabel(this);
    iconLabel->setPixmap(renderSvg(normalImage));
    iconLabel->setFixedSize(iconSide, iconSide);
    layout->addStretch(1);
    layout->addWidget(iconLabel, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    if (const AreaLook* look = sectionLook(area)) {
        setStyleSheet(QString::fromLatin1(look->frameStyle));
        // The frame's sheet names no selector and so reaches child widgets too; the label has to
        // switch the border off for itself.
        iconLabel->setStyleSheet("border:none;");
        hoverImage = QString::fromLatin1(look->hoverImage);
    }
}

IndicatorIconWidget::~IndicatorIconWidget() = default;

void IndicatorIconWidget::setImgHover(bool hover) { iconLabel->setPixmap(renderSvg(hover ? hoverImage : normalImage)); }

TotalIndicatorIconWidget::TotalIndicatorIconWidget(const QString& normalImage, DropArea area)
    : QFrame(nullptr), normalImage(normalImage) {
    setFixedSize(26, 26);
    iconLabel = new QLabel(this);
    const QPixmap image(normalImage);
    // Only an image that loaded is scaled. The aspect ratio is kept, so a 48 by 24 image becomes
    // 24 by 12.
    iconLabel->setPixmap(image.isNull() ? image
                                        : image.scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    iconLabel->setFixedSize(26, 26);
    iconLabel->setStyleSheet("border:none;");
    iconLabel->show();
    hoverImage = totalHover(area);
}

TotalIndicatorIconWidget::~TotalIndicatorIconWidget() = default;

void TotalIndicatorIconWidget::setImgHover(bool hover) {
    const QString& path = hover ? hoverImage : normalImage;
    iconLabel->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
}
