#pragma once

#include <QIcon>
#include <QPushButton>
#include <QString>

// The icon of an image file, read and parsed once per process: later calls for the same path give
// the same icon, so its rendered pixmaps are shared too. GUI thread only.
QIcon zxSharedIcon(const QString& path);

// The UTF-8 text of a compiled-in resource (a path starting with ":/"), read once per process;
// other paths are read at each call. A null string when the file cannot be read (not kept, so a
// later call tries again). GUI thread only.
QString zxSharedText(const QString& path);

// A push button showing the image of its state centred in its rectangle, painted exactly as a
// style-sheet image rule paints it but from the shared icons: a sheet image rule reads and parses
// its file again for every new widget and every state. Meant for buttons whose sheet draws no
// background beneath the image; the sheet keeps their size, border and background.
class ZxStateImageButton : public QPushButton {
    Q_OBJECT
public:
    enum ImageState { Normal, Hover, Pressed, Disabled };

    explicit ZxStateImageButton(QWidget* parent = nullptr);

    // An empty path leaves the state to the next one that applies (disabled, pressed, hover, normal).
    void setStateImage(ImageState state, const QString& path);
    void setStateImages(const QString& normal, const QString& hover, const QString& pressed);
    QString stateImage(ImageState state) const { return m_paths[state]; }
    // The image painted now: a disabled image while disabled, else pressed while down, else hover
    // under the mouse, else normal.
    QString currentImage() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_paths[4];
};
