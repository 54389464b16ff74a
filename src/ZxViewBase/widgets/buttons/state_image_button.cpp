#include "zelvara/ZxViewBase/state_image_button.hpp"

#include <QEvent>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QStyleOptionButton>

QIcon zxSharedIcon(const QString& path) {
    static QHash<QString, QIcon> icons;
    auto it = icons.constFind(path);
    if (it == icons.constEnd()) it = icons.insert(path, QIcon(path));
    return *it;
}

QString zxSharedText(const QString& path) {
    static QHash<QString, QString> texts;
    const bool resource = path.startsWith(QLatin1String(":/"));
    if (resource)
        if (auto it = texts.constFind(path); it != texts.constEnd()) return *it;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return QString();
    const QString text = QString::fromUtf8(file.readAll());
    if (resource) texts.insert(path, text);
    return text;
}

ZxStateImageButton::ZxStateImageButton(QWidget* parent) : QPushButton(parent) {}

void ZxStateImageButton::setStateImage(ImageState state, const QString& path) {
    if (m_paths[state] == path) return;
    m_paths[state] = path;
    update();
}

void ZxStateImageButton::setStateImages(const QString& normal, const QString& hover, const QString& pressed) {
    setStateImage(Normal, normal);
    setStateImage(Hover, hover);
    setStateImage(Pressed, pressed);
}

QString ZxStateImageButton::currentImage() const {
    // The states a sheet's pseudo-classes see: hover only where the button counts the mouse as over it.
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!(option.state & QStyle::State_Enabled) && !m_paths[Disabled].isEmpty()) return m_paths[Disabled];
    if ((option.state & QStyle::State_Sunken) && !m_paths[Pressed].isEmpty()) return m_paths[Pressed];
    if ((option.state & QStyle::State_MouseOver) && !m_paths[Hover].isEmpty()) return m_paths[Hover];
    return m_paths[Normal];
}

bool ZxStateImageButton::event(QEvent* event) {
    // The hover image follows the mouse whether or not the sheet asks for hover repaints.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) update();
    return QPushButton::event(event);
}

void ZxStateImageButton::paintEvent(QPaintEvent* event) {
    const QString path = currentImage();
    if (!path.isEmpty()) {
        QPainter painter(this);
        zxSharedIcon(path).paint(&painter, rect(), Qt::AlignCenter);
    }
    QPushButton::paintEvent(event);
}
