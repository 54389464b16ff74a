#pragma once

#include "zelvara/tarnwing/drop_area.hpp"

#include <QFrame>
#include <QPixmap>
#include <QString>

class QLabel;

// The icon of one drop area in a section's overlay.
class IndicatorIconWidget : public QFrame {
    Q_OBJECT
public:
    IndicatorIconWidget(const QString& normalImage, DropArea area);
    ~IndicatorIconWidget() override;

    void setImgHover(bool hover);

    QString normalImagePath() const { return normalImage; }
    QString hoverImagePath() const { return hoverImage; }
    QLabel* label() const { return iconLabel; }

    // The image at 18 x 18 logical pixels and the application's pixel ratio; transparent when the
    // path holds no valid SVG.
    static QPixmap renderSvg(const QString& path);

private:
    QString normalImage;
    QString hoverImage;
    QLabel* iconLabel;
};

// The smaller icon of one outer edge in the whole container's overlay.
class TotalIndicatorIconWidget : public QFrame {
    Q_OBJECT
public:
    TotalIndicatorIconWidget(const QString& normalImage, DropArea area);
    ~TotalIndicatorIconWidget() override;

    void setImgHover(bool hover);

    QString normalImagePath() const { return normalImage; }
    QString hoverImagePath() const { return hoverImage; }
    QLabel* label() const { return iconLabel; }

private:
    QString normalImage;
    QString hoverImage;
    QLabel* iconLabel;
};
