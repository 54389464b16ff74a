/*
 * Declares three separate widgets. StatusBarWidget combines an icon button, a text, a progress row
 * and a left and a right area that other code can fill through addWidget. zxPromptWidget turns a
 * list of PromptContent lines into labels and has its own hide timer and close button. RoundHead
 * is a button with an SVG renderer and a painter path, and it overrides both event and paintEvent
 * to control its look.
 */
#pragma once
// The main window's status bar, its timed prompt banner and a circular SVG image button.
#include <QList>
#include <QMetaType>
#include <QPainterPath>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

class QHBoxLayout;
class QIcon;
class QLabel;
class QSvgRenderer;
class ZxProgressBar;
class ZxProgressWidget;

// Extension areas of StatusBarWidget::addWidget.
// A fixed underlying type: an area outside the list is a valid value that places nothing.
enum STATUS : int { STATUS_LEFT = 0, STATUS_RIGHT = 1 };

class StatusBarWidget : public QWidget {
    Q_OBJECT

public:
    StatusBarWidget(QWidget* parent, QString name);

    void SetStatusBarText(QString text);
    void SetStatusBarAlertIcon(const QIcon& icon);
    // Takes a non-const reference, so the caller needs a named QIcon; a temporary does not bind
    // here, though it does for SetStatusBarAlertIcon.
    void SetStatusBarIcon(QIcon& icon);
    void SetStatusBarIconSize(QSize& size);
    void SetStatusBarProgress(const QString& description, int value);
    void HideStatusProgress();
    ZxProgressBar* GetProgressBar() const;
    void SetCenterWidget(QWidget* widget);
    void UpdateCenterWidget();
    void addWidget(QWidget* widget, STATUS area);

    QLabel* textLabel() const { return m_text; }
    ZxProgressWidget* progressWidget() const { return m_progress; }
    QWidget* leftArea() const { return m_left; }
    QWidget* rightArea() const { return m_right; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void InitUi();

    QPushButton* m_icon = nullptr;
    QLabel* m_text = nullptr;
    ZxProgressWidget* m_progress = nullptr;
    QWidget* m_left = nullptr;
    QWidget* m_right = nullptr;
    QHBoxLayout* m_leftLayout = nullptr;
    QHBoxLayout* m_rightLayout = nullptr;
    QWidget* m_center = nullptr;
    QTimer m_hideTimer;
};

// One line of a prompt; type 1 is shown emphasised.
struct PromptContent {
    QString text;
    int type = 0;
};
// Lets a QVariant carry a PromptContent; the macro needs the complete type, so it has to follow
// the struct.
Q_DECLARE_METATYPE(PromptContent)

class zxPromptWidget : public QWidget {
    Q_OBJECT

public:
    explicit zxPromptWidget(QWidget* parent = nullptr);

    void SetContent(const QList<PromptContent>& contents);
    void UpdateContent(const QList<PromptContent>& contents);
    void ShowFlash(int milliseconds);
    void UpdatePos();

    // Refers to the widget's own list, not to a copy, so a loop over it must not make calls that
    // change the content.
    const QList<QLabel*>& lineLabels() const { return m_labels; }
    const QTimer& hideTimer() const { return m_hideTimer; }
    QPushButton* closeButton() const { return m_close; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetUi();
    void Init();
    void SetStyle();
    void SingalAndSlot();

    int m_shadowMargin = 8;
    QPushButton* m_close = nullptr;
    QHBoxLayout* m_content = nullptr;
    QList<QLabel*> m_labels;
    QTimer m_hideTimer;
    int m_displayTime = 5000;
};

class RoundHead : public QPushButton {
    Q_OBJECT

public:
    explicit RoundHead(QWidget* parent = nullptr);
    ~RoundHead() override;

    void SetImage(const QString& path);
    // Stores the value without asking for a repaint; a button already on screen shows the new
    // margin only at its next paint.
    void SetMargin(int margin) { m_margin = margin; }
    void SetStatusContrl(bool on) { m_statusControl = on; }

    // The file the renderer last loaded.
    const QString& loadedImage() const { return m_loaded; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void load(const QString& path);

    QSvgRenderer* m_renderer = nullptr;
    QPainterPath m_path;
    int m_margin = 0;
    bool m_statusControl = false;
    QString m_baseName;
    QString m_folder;
    QString m_loaded;
};
