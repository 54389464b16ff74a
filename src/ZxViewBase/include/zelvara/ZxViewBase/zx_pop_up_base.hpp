/*
 * Puts a window's frame, title bar and shadow under the program's own control and can run the
 * window modally. ZxPopUpBase holds a ZxTitleBase, a frame and a central widget, and offers many
 * of the title bar's calls under the same names, so a pop-up can mostly be set up without touching
 * the title bar itself. Title buttons that were not asked for at construction, the status row and
 * the snap preview are made on first use, so code inside these classes should reach them through
 * their getters and not assume that the fields are set.
 */
#pragma once
// The frameless, shadowed pop-up window of the dialogs and tool windows, and its title bar.
#include <QFlags>
#include <QMetaType>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QEventLoop;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

// Size classes of a pop-up's frame; any other value is a 600 by 400 frame with no centre space.
enum POPUPSIZE { XS = 0, S = 1, M = 2, L = 3, XL = 4, QF = 5 };
Q_DECLARE_METATYPE(POPUPSIZE)

class ZxTitleBase : public QWidget {
    Q_OBJECT

public:
    // Single bits to be combined: Logo | CloseButton is 9, and all four together make 15, the
    // starting value of m_options.
    enum EnableOption { Logo = 1, MinButton = 2, MaxButton = 4, CloseButton = 8 };
    Q_DECLARE_FLAGS(EnableOptions, EnableOption)

    explicit ZxTitleBase(POPUPSIZE type = M, QWidget* parent = nullptr);
    // Makes at once only the minimise, maximise and logo buttons in `made` (the close button always);
    // the others are made when first asked for.
    ZxTitleBase(POPUPSIZE type, EnableOptions made, QWidget* parent);

    void SetTopWidget(QWidget* widget);
    QWidget* GetTopWidget() const { return m_topWidget; }
    void SetTitleText(const QString& text);
    QString GetTitleText() const;
    void SetEnableOptions(QFlags<ZxTitleBase::EnableOption> options);
    QFlags<ZxTitleBase::EnableOption> GetEnableOptions() const { return m_options; }
    void SetMaxBtnEnable(bool enable);
    void SetMinBtnEnable(bool enable);
    void SetCloseBtnEnable(bool enable);
    void SetSelfWidth(int width);
    void SetCloseSlotUserFlag(bool flag) { m_closeEmitsSignal = flag; }
    void SetLogo(QString path);
    void SetNoMove(bool noMove) { m_noMove = noMove; }
    // The flag and the geometry are stored separately: passing a geometry to SetRestoreGeometry()
    // does not raise the flag, so a caller that wants both has to make both calls.
    void SetRestoreFlag(bool flag) { m_restore = flag; }
    void SetRestoreGeometry(const QRect& geometry) { m_restoreGeometry = geometry; }
    void cancelCloseButtonHoverState();
    void setFileName(QString name);
    void hideFileName();
    void ShowTransition();

    // A fixed answer and not a run-time test, as are the two below: code that branches on them
    // takes the Linux path.
    static bool IsLinuxSystem() { return true; }
    static bool IsWindowsSystem() { return false; }
    static bool IsMacSystem() { return false; }

    QPushButton* minButton() const;
    QPushButton* maxButton() const;
    // Can return the field as it is, since the close button is made in every case; the minimise,
    // maximise and logo getters have to allow for a button not made yet.
    QPushButton* closeButton() const { return m_close; }
    QPushButton* logoButton() const;
    QLabel* titleLabel() const { return m_title; }
    QLabel* fileNameLabel() const { return m_fileName; }
    int centreSpacerWidth() const;

signals:
    void showmin();
    void MaxBtnClicked(bool isMaxsize);
    void CloseSignal();

private slots:
    void CloseSlot();
    void ShowMini();
    void TitleMinBtnClickSlot();
    void SetMaxButtonStyle(QString iconRegularName, QString iconHoverName, QString iconPressName);
    int GetCenterSpace(POPUPSIZE type);
    void SetUbuntuCenterTitle();

public:
    // Callable from outside as well as by name.
    int centerSpace(POPUPSIZE type) { return GetCenterSpace(type); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setNormalProperty(bool normal);
    void setCentreSpacerWidth(int width);
    void makeMin();
    void makeMax();
    void makeLogo();
    void placeLate(QPushButton* button, EnableOption option);

    QFlags<EnableOption> m_options = QFlags<EnableOption>(15);
    QWidget* m_topWidget = nullptr;
    QPushButton* m_min = nullptr;
    QPushButton* m_max = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_logo = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_fileName = nullptr;
    QHBoxLayout* m_layout = nullptr;
    QHBoxLayout* m_buttonLayout = nullptr;
    // Not a QObject: once added to a layout, a spacer is deleted by that layout, so it must not be
    // deleted separately while it is still in there.
    QSpacerItem* m_centreSpacer = nullptr;
    QSpacerItem* m_rightSpacer = nullptr;
    POPUPSIZE m_type = M;
    bool m_noMove = false;
    bool m_pressing = false;
    QPoint m_pressOffset;
    QRect m_normalGeometry;
    bool m_restore = false;
    QRect m_restoreGeometry;
    bool m_closeEmitsSignal = false;
    bool m_fixedWidth = false;
    int m_width = 0;
};
// Has to stand outside the class. Without it, Logo | CloseButton would be a plain int, which does
// not convert to EnableOptions.
Q_DECLARE_OPERATORS_FOR_FLAGS(ZxTitleBase::EnableOptions)

class ZxPopUpBase : public QWidget {
    Q_OBJECT

public:
    explicit ZxPopUpBase(POPUPSIZE type = M, QWidget* parent = nullptr);
    ~ZxPopUpBase() override;

    virtual void ShowPop();
    // A hook for subclasses; the base version does nothing and answers true.
    virtual bool construct() { return true; }

    // QWidget, unlike QDialog, has no exec of its own, hence the event loop held in m_loop. While
    // a nested loop runs, timers and other slots still fire, so the caller's state may have
    // changed by the time the call returns.
    int Exec();
    QWidget* GetCentralWidget() const { return m_central; }
    void SetCentralWidget(QWidget* widget);
    QString GetTitleText() const;
    void SetTitleText(const QString& text);
    QFlags<ZxTitleBase::EnableOption> GetEnableOptions() const;
    void SetEnableOptions(QFlags<ZxTitleBase::EnableOption> options);
    void SetMaxBtnEnable(bool enable);
    void SetMinBtnEnable(bool enable);
    void SetCloseBtnEnable(bool enable);
    void SetCloseSlotUserFlag(bool flag);
    void SetSelfWidth(int width);
    void SetLogo(QString path);
    void ShowTransition();
    void SetNomove(bool noMove);
    // Fixes both the minimum and the maximum, so the window can no longer be dragged wider or
    // narrower; the value covers the whole window, not just m_frame.
    void SetPopUpWidgetWidth(int width) { setFixedWidth(width); }
    void SetPopUpWidgetHeight(int height) { setFixedHeight(height); }
    void SetPopUpWidgetModal(bool modal);
    void ShowUnderWidget(QWidget* widget);
    void ShowTop();
    void ShowBottom();
    void setFollowMouseMove(bool follow) { m_followMouse = follow; }
    void setCursorShapeChangable(bool changeable) { m_cursorChangeable = changeable; }
    void setCursorShape(Qt::CursorShape shape);
    // Hover events report pointer movement with no button held and arrive through event(); without
    // the attribute the window gets such moves only if mouse tracking is on.
    void SetMouseHover(bool hover) { setAttribute(Qt::WA_Hover, hover); }
    void SetMoveTopShowMax(bool snap);
    void SetUnenableMoveParentWidget(bool keepInside);
    void SetUnableMoveOut(QWidget* parent);
    void ShowFrostWidget(int type);
    void HideFrostWidget();
    void SetStatusLeftText(QString text);
    void SetStatusCenterText(QString text);
    void SetStatusRightText(QString text);
    void hideStatusBar();
    // Picks the first of the three heights, in step with IsLinuxSystem(): for 300, 320 and 340 it
    // returns 300.
    int GetPopHeightForDifferentSystem(int onLinux, int, int) const { return onLinux; }
    static QSize GetSizeWithType(POPUPSIZE type);
    void SetStyleAndSizeForDifferentOS(POPUPSIZE type);
    void setFileName(QString name);
    void hideFileName();

    ZxTitleBase* titleBar() const { return m_titleBar; }
    QWidget* frameWidget() const { return m_frame; }
    // The snap preview window, made on first use.
    QWidget* frostWidget() const;
    // The status row, made on first use.
    QWidget* statusWidget() const;
    int resizeRegion() const { return m_region; }

public slots:
    void TitleMinBtnClickSlot() { showMinimized(); }
    // Goes through close(), so closeEvent() runs here just as it does when the window system asks
    // the window to close.
    void TitleCloseBtnClickSlot() { close(); }

signals:
    void MaxButtonClicked(bool isMaxed);
    void CloseSignal();

private slots:
    void showMin() {}
    void CloseSlot() {}

protected:
    // A pop-up whose title bar makes at once only the buttons in `titleButtons`.
    ZxPopUpBase(POPUPSIZE type, ZxTitleBase::EnableOptions titleButtons, QWidget* parent);

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateScreenUnder(QPoint cursor);
    void updateShadowMargins();

    ZxTitleBase* m_titleBar = nullptr;
    QWidget* m_frame = nullptr;
    QWidget* m_central = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    // Null at first, like the three labels below it, until the status row is made; statusWidget()
    // is the way to reach it.
    QWidget* m_status = nullptr;
    QLabel* m_statusLeft = nullptr;
    QLabel* m_statusCenter = nullptr;
    QLabel* m_statusRight = nullptr;
    POPUPSIZE m_type = M;
    QEventLoop* m_loop = nullptr;
    bool m_followMouse = false;
    bool m_pressed = false;
    QPoint m_lastCursor;
    QPoint m_pressCursor;
    int m_pressShape = 0;
    int m_region = 0;
    int m_hoverMargin = 20;
    // The one behaviour switch here that starts on: snapping, staying inside the parent and
    // following the mouse start off until a caller asks for them.
    bool m_cursorChangeable = true;
    bool m_snap = false;
    bool m_keepInsideParent = false;
    QRect m_pressGeometry;
    QRect m_screen;
    QWidget* m_frost = nullptr;
};
