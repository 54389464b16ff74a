/*
 * Gives a window without a system frame its border areas, dragging and shadow by way of a helper
 * object instead of a common window base. QFramelessWindow creates a QFramelessHelper on itself
 * and passes paint and native events to it; the helper can hold a QDrawShadowHelper for the shadow
 * picture. State of a drag in progress lives in the helper, so the window classes add only their
 * base type and their defaults.
 */
#pragma once
// Frameless windows that keep border resizing, title-bar dragging and a drawn soft shadow.
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QMainWindow>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <array>

class QPainter;
class QPaintEvent;

class QDrawShadowHelper : public QObject {
    Q_OBJECT

public:
    QDrawShadowHelper(QWidget* widget, int shadowSize, QObject* parent = nullptr);

    // The (2s + 10)-pixel square picture; alphas above 255 are held at 255.
    static QImage makeShadowImage(int shadowSize, bool strong);
    // The caller's array must have room for count rectangles, since a bare pointer carries no
    // length; m_imageRects has nine.
    static void splitRect(const QRect& rect, int shadowSize, QRect* parts, int count);
    // The alpha of the shadow at depth e of a band of width s.
    static int shadowAlpha(int depth, int shadowSize, bool strong);

    void setShadowSize(int shadowSize);
    int shadowSize() const { return m_shadowSize; }
    QColor getClientBorderColor() const { return m_clientBorderColor; }
    void setClientBorderColor(const QColor& color);
    void paint(QPainter* painter);

    const QImage& shadowImage() const { return m_shadowImage; }
    const QRect* imageRects() const { return m_imageRects; }
    bool isShadowVisible() const { return m_visible; }
    QColor backgroundColor() const { return m_backgroundColor; }

public slots:
    void hide();
    void show();

private:
    void setContentMargins(int margin);

    int m_shadowSize = 0;
    // By the size rule of makeShadowImage, a shadow size of 8 gives a square of 26 pixels: two
    // bands of 8 with 10 between them.
    QImage m_shadowImage;
    QRect m_imageRects[9];
    QColor m_clientBorderColor;
    QColor m_backgroundColor;
    QWidget* m_widget = nullptr;
    bool m_visible = true;
};

class QFramelessHelper : public QObject {
    Q_OBJECT

public:
    QFramelessHelper(QWidget* widget, bool resizeEnable, bool drawShadow, bool extraFlag, QObject* parent = nullptr);

    // Only stores the band width; m_edgeRects keeps its present rectangles until they are computed
    // again.
    void setPadding(int padding) { m_padding = padding; }
    int padding() const { return m_padding; }
    void setMoveEnable(bool enable) { m_moveEnable = enable; }
    void setResizeEnable(bool enable);
    void setTitleBar(QWidget* titleBar);
    bool isMaximized() const;
    void paintEvent(QPaintEvent* event);
    // False tells Qt that the event was not handled, so its normal processing goes on; the result
    // pointer is left untouched.
    bool nativeEvent(const QByteArray&, void*, qintptr*) { return false; }
    void updateDrawShadowState();
    void doShowEvent(QEvent* event);
    void doWindowStateChange(QEvent* event);
    void doResizeEvent(QEvent* event);

    const std::array<QRect, 8>& edgeRects() const { return m_edgeRects; }
    QDrawShadowHelper* shadow() const { return m_shadow; }
    bool moveEnabled() const { return m_moveEnable; }
    bool resizeAllowed() const { return m_resizeAllowed; }

signals:
    void maximizedChanged(bool max);

public slots:
    void showMinimized();
    void showMaximized();
    void showNormal();
    void switchMaximizedNormal();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget = nullptr;
    int m_padding = 8;
    bool m_moveEnable = true;
    bool m_resizeEnable = false;
    bool m_drawShadow = false;
    bool m_resizeAllowed = false;
    QWidget* m_titleBar = nullptr;
    bool m_dragging = false;
    // Position and geometry at the press go together: helperResizedGeometry takes the pressed
    // geometry and the whole offset since then. A press at x 100 with the cursor now at 130 means
    // dx 30, however many moves lay between.
    QPoint m_pressGlobalPos;
    QRect m_pressGeometry;
    std::array<bool, 8> m_edgePressed{};
    // In the order of helperEdgeRects: 0 left, 1 right, 2 top, 3 bottom, 4 top-left, 5 top-right,
    // 6 bottom-left, 7 bottom-right.
    std::array<QRect, 8> m_edgeRects{};
    QDrawShadowHelper* m_shadow = nullptr;
};

// A Base window painted and resized through its frameless helper.
template <class Base>
class QFramelessWindow : public Base {
public:
    // Base needs a constructor taking a parent and window flags, as QWidget, QDialog and
    // QMainWindow have.
    QFramelessWindow(QWidget* parent, bool resizeEnable, bool drawShadow, bool extraFlag)
        : Base(parent, Qt::WindowFlags()) {
        // The window is also the helper's QObject parent and deletes it as a child, so no
        // destructor is needed here. m_helper stays null while the helper's constructor runs,
        // which is why the event handlers below test it.
        m_helper = new QFramelessHelper(this, resizeEnable, drawShadow, extraFlag, this);
    }
    QFramelessHelper* framelessHelper() const { return m_helper; }

protected:
    void paintEvent(QPaintEvent* event) override {
        // Base::paintEvent is not called, so the helper's drawing takes the place of the base
        // class's own.
        if (m_helper) m_helper->paintEvent(event);
    }
    bool nativeEvent(const QByteArray& type, void* message, qintptr* result) override {
        return m_helper ? m_helper->nativeEvent(type, message, result) : false;
    }

private:
    QFramelessHelper* m_helper = nullptr;
};

// Q_OBJECT stands in the concrete classes because moc does not support class templates. Resizing
// is on by default here and off for the widget and the dialog.
class QFramelessMainWindow : public QFramelessWindow<QMainWindow> {
    Q_OBJECT

public:
    explicit QFramelessMainWindow(QWidget* parent = nullptr, bool resizeEnable = true, bool drawShadow = true,
                                  bool extraFlag = true);
};

class QFramelessWidget : public QFramelessWindow<QWidget> {
    Q_OBJECT

public:
    explicit QFramelessWidget(QWidget* parent = nullptr, bool resizeEnable = false, bool drawShadow = true,
                              bool extraFlag = true);
};

class QFramelessDialog : public QFramelessWindow<QDialog> {
    Q_OBJECT

public:
    explicit QFramelessDialog(QWidget* parent = nullptr, bool resizeEnable = false, bool drawShadow = true,
                              bool extraFlag = true);
};
