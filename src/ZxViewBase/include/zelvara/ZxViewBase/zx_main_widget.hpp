/*
 * Gives a window without a system frame its own means of moving, resizing and closing.
 * FramelessWidget keeps the hovered and the pressed edges and signals changes of cursor shape.
 * MainWidget builds on it and holds the centre area, the tool and status bars and two strips of
 * one class, a menu bar and a title bar. The strips report through signals, and the main window
 * has slots for minimise, maximise and close clicks. The base, the strip and the main window each
 * keep a private pressed flag, so a drag begun in one does not show in the flags of the others.
 */
#pragma once
// The frameless main window: border resizing, the title and menu strips, tool bar and status bar.
#include <QFlags>
#include <QFrame>
#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include "zelvara/ZxViewBase/zx_status_bar.hpp"

class QAction;
class QHBoxLayout;
class QHoverEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QMouseEvent;
class QPushButton;
class QRubberBand;
class QToolBar;
class QVBoxLayout;
class CustomMenubar;

enum ORITATION { ORITATION_FIRST = 0, ORITATION_SECOND = 1 };
Q_DECLARE_METATYPE(ORITATION)

class FramelessWidget : public QWidget {
    Q_OBJECT

public:
    // Each corner has a bit of its own and is not the sum of its sides: TopLeft is 16, while Left
    // | Top is 3. Testing a TopLeft value for Left therefore fails, and code that should react to
    // a whole side has to test the two adjoining corners as well.
    enum Edge {
        None = 0,
        Left = 1,
        Top = 2,
        Right = 4,
        Bottom = 8,
        TopLeft = 16,
        TopRight = 32,
        BottomLeft = 64,
        BottomRight = 128,
    };
    Q_ENUM(Edge)
    Q_DECLARE_FLAGS(Edges, Edge)

    explicit FramelessWidget(QWidget* parent = nullptr);
    ~FramelessWidget() override;

    void calculateCursorPosition(const QPoint& pos, const QRect& frame, QFlags<FramelessWidget::Edge>& edge);
    void updateCursorShape(const QPoint& pos);
    // An ordinary method, like the four after it, and not an override of a QWidget handler, so Qt
    // does not call it by itself; something such as eventFilter() has to pass the event on.
    void mousePress(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);
    void mouseRealese(QMouseEvent* event);
    void mouseLeave(QEvent* event);
    void mouseHover(QHoverEvent* event);
    void UpdateFramlssWindow();
    virtual void UpDateShadowWidget() {}

    bool cursorOverridden() const { return m_cursorOverridden; }
    QWidget* statusBarWidget() const { return m_statusBar; }

signals:
    void showMax();
    void forbidMove(bool move);
    void CursorShapeChanged(Qt::CursorShape shape);

public slots:
    void setStatusBar(QWidget* statusBar) { m_statusBar = statusBar; }

protected:
    // Sees only the events of objects it has been installed on; returning true keeps an event from
    // its target.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override {}

private:
    // A QPointer turns null when the widget is deleted elsewhere, so statusBarWidget() may return
    // null even after setStatusBar() was given a real widget.
    QPointer<QWidget> m_statusBar;
    QRubberBand* m_holder = nullptr;
    bool m_cursorOverridden = false;
    bool m_pressing = false;
    Edges m_pressedEdges;
    Edges m_hoveredEdges;
    int m_borderWidth = 4;
    int m_lastShape = 0;
};

class zxMenuBar : public QFrame {
    Q_OBJECT

public:
    explicit zxMenuBar(QWidget* parent = nullptr);

    // Takes a non-const reference, as the other icon and size setters do, so the caller needs a
    // named QIcon; a temporary does not bind.
    void setMinButtonIcon(QIcon& icon);
    void setMaxButtonIcon(QIcon& icon);
    void setCloseButtonIcon(QIcon& icon);
    void SetUbuntuHideMinMaxCloseTitle(bool hide);
    void UpdateTitleLabel();
    static bool isPointInDragnWidget(const QWidget* widget, const QPoint& pos);

    QPushButton* logoButton() const { return m_logo; }
    QPushButton* minButton() const { return m_min; }
    QPushButton* maxButton() const { return m_max; }
    QPushButton* closeButton() const { return m_close; }
    QLabel* titleLabel() const { return m_titleLabel; }
    // Every number but 0 gives the second area: 1, 2 and -1 all return m_area1, so a wrong index
    // is not reported.
    QWidget* extensionArea(int which) const { return which == 0 ? m_area0 : m_area1; }
    const QString& text() const { return m_text; }
    bool mouseEventClose() const { return m_mouseEventClose; }
    bool moveFlag() const { return m_moveFlag; }
    const QRect& normalRect() const { return m_normalRect; }

signals:
    void showMin_signal();
    void showMax_signal();
    void showMaxWriteIni_signal(bool isMaxSize);
    void closeWin_signal();
    void doubleClicked();

public slots:
    void addText(const QString& text);
    void showMin();
    void showMax();
    void closeWin();
    void addWidget(QWidget* widget, ORITATION where = ORITATION_FIRST);
    // Returns the CustomMenubar inside this strip, whereas MainWidget::zxGetMenuBar() returns a
    // whole strip.
    CustomMenubar* getMenuBar() const { return m_menuButtons; }
    void addMenu(const QString& text, QMenu* menu);
    void addBarAction(QAction* action);
    void setLogo(QIcon& icon);
    void setLogoSize(QSize& size);
    void setMiniButtonIconSize(QSize& size);
    // Only records the rectangle; nothing moves or resizes here.
    void SetNormalRect(const QRect& rect) { m_normalRect = rect; }
    void setMaxButtonIconSize(QSize& size);
    void setCloseButtonIconSize(QSize& size);
    void SetTopFlag(bool flag) { m_topFlag = flag; }
    void setMoveFlag(bool flag) { m_moveFlag = flag; }
    void hideLogoButton();
    // Set on the strip itself, so it replaces the strip's earlier sheet and reaches its child
    // widgets too.
    void setMenuStyleSheet(const QString& sheet) { setStyleSheet(sheet); }
    void SetMaxButtonStyle(QString iconRegularName, QString iconHoverName, QString iconPressName);
    void SetMouseEventClose(bool flag) { m_mouseEventClose = flag; }
    void SetDragFlag(bool flag = true) { m_dragFlag = flag; }
    void SetTitleName(QString title);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override { QFrame::focusInEvent(event); }
    void focusOutEvent(QFocusEvent* event) override { QFrame::focusOutEvent(event); }
    void paintEvent(QPaintEvent* event) override { QFrame::paintEvent(event); }
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void initUi();
    void initConnect();
    void setZoomImages(bool zoomOut);

    QPushButton* m_logo = nullptr;
    CustomMenubar* m_menuButtons = nullptr;
    QPushButton* m_min = nullptr;
    QPushButton* m_max = nullptr;
    QPushButton* m_close = nullptr;
    QHBoxLayout* m_hLayout = nullptr;
    QVBoxLayout* m_vLayout = nullptr;
    QWidget* m_area0 = nullptr;
    QWidget* m_area1 = nullptr;
    QPoint m_lastCursor;
    // Global coordinates stay comparable while the window moves under the pointer; local ones
    // shift with the window.
    QPoint m_pressGlobal;
    QPoint m_pressLocal;
    bool m_pressing = false;
    QRect m_normalRect;
    bool m_topFlag = false;
    bool m_moveFlag = true;
    bool m_mouseEventClose = false;
    bool m_dragFlag = false;
    QString m_text;
    bool m_titleChanged = false;
    QIcon m_logoIcon, m_minIcon, m_maxIcon, m_closeIcon;
    QLabel* m_titleLabel = nullptr;
};

class MainWidget : public FramelessWidget {
    Q_OBJECT

public:
    MainWidget(QWidget* parent = nullptr, QToolBar* toolBar = nullptr, QMenuBar* menuBar = nullptr);

    void zxAddMainWindow(QWidget* widget);
    void zxAddMenu(const QString& text, QMenu* menu);
    void zxAddMenuWidget(QWidget* widget);
    void zxAddQWidget(QWidget* widget);
    void zxAddTitle(QString& title);
    // This getter and getMenubarPointer() return the same strip, but GetUbuntuMenubarPointer()
    // returns the other one. Both strips have the same type, so the compiler does not notice a
    // mix-up.
    zxMenuBar* zxGetMenuBar() const { return m_menuBar; }
    zxMenuBar* getMenubarPointer() const { return m_menuBar; }
    zxMenuBar* GetUbuntuMenubarPointer() const { return m_titleBar; }
    StatusBarWidget* zxGetStatusBarWidget() const { return m_statusBarWidget; }
    StatusBarWidget* getStatusBarWidgetPointer() const { return m_statusBarWidget; }
    QToolBar* zxGetToolBar() const { return m_toolBar; }
    zxPromptWidget* promptWidget() const { return m_prompt; }
    void setMinButtonIcon(QIcon& icon);
    void setMaxButtonIcon(QIcon& icon);
    void setCloseButtonIcon(QIcon& icon);
    void AttachCenterWidget(QWidget* widget);
    void SetShadowVisible(bool) {}
    void setCursorShapeChangable(bool changeable) { m_cursorChangeable = changeable; }
    void createMask();
    void showTest();

public slots:
    void ResponseProgressUpdate(const QString& description, int val);
    void ResponseHideProgress();
    void ResponseUpdatePrompt(const QList<PromptContent>& contents);

private slots:
    void TitleMinBtnClickSlot();
    void TitleMaxBtnClickSlot();
    void TitleCloseBtnClickSlot();
    // Takes the same argument as the base's CursorShapeChanged, so that signal can be connected
    // straight to it.
    void UpdateMenuBarMoveEvent(Qt::CursorShape shape);
    void Slot_DealScreenChange(const QRect& geometry);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Window state changes also reach this handler when the window manager makes them, without a
    // click on a strip's buttons.
    void changeEvent(QEvent* event) override;

private:
    void InitUi(QToolBar* toolBar);
    void InitConnect();

    // Separate from the base's m_statusBar: zxGetStatusBarWidget() returns this one and the
    // inherited statusBarWidget() the other, and assigning one leaves the other alone.
    StatusBarWidget* m_statusBarWidget = nullptr;
    QWidget* m_centre = nullptr;
    QVBoxLayout* m_centreLayout = nullptr;
    QToolBar* m_toolBar = nullptr;
    zxMenuBar* m_menuBar = nullptr;
    zxMenuBar* m_titleBar = nullptr;
    zxPromptWidget* m_prompt = nullptr;
    bool m_pressing = false;
    QPoint m_pressGlobal;
    QRect m_pressGeometry;
    bool m_cursorChangeable = true;
    int m_normalWidth = 1200;
    int m_normalHeight = 800;
};
