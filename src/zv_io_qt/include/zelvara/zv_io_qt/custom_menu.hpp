#pragma once
// A menu that paints only its panel and a right-pointing arrow at its right edge.

#include <QMenu>
#include <QRect>

class CustomMenu : public QMenu {
    Q_OBJECT
public:
    explicit CustomMenu(QWidget* parent = nullptr);

    // Where an arrow picture of the given size is drawn in a menu of the given size.
    static QRect arrowRect(QSize menu, QSize arrow);

protected:
    void paintEvent(QPaintEvent* event) override;
};
