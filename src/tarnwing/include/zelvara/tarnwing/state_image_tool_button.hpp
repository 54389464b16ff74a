#pragma once

#include <QIcon>
#include <QString>
#include <QToolButton>

// The icon of an image file, read and parsed once per process, so every widget showing it shares
// one icon and its rendered pixmaps. GUI thread only.
QIcon tarnwingSharedIcon(const QString& path);

// A tool button painting the image of its state (pressed over hover over normal) beneath its own
// frame and icon, exactly as a style-sheet image rule does, but from the shared icons: an image
// rule reads and parses its file again for every new widget and every state. The sheet keeps the
// button's size and border and must draw no background.
class StateImageToolButton : public QToolButton {
public:
    StateImageToolButton(const QString& normal, const QString& hover, const QString& pressed,
                         QWidget* parent = nullptr);

    QString currentImage() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_normal, m_hover, m_pressed;
};
