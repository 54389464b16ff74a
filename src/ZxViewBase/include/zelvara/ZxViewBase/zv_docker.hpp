/*
 * Builds a dock widget with its own title bar and state menu. The title bar keeps no menu: it has
 * a signal asking for one and a position to open it at, while the menu and its four actions are
 * members of ZvDocker. The docker repeats the title bar's setters with the same signatures, so
 * owners can set the icon, title, font and height without reaching into the bar.
 */
#pragma once
// A dockable panel frame whose title bar carries an icon, a centred title and a state menu.
#include <QDockWidget>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class ZvDockerTitleBar : public QWidget {
    Q_OBJECT

public:
    ZvDockerTitleBar(QWidget* parent = nullptr, const QString& title = QString());

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    void set_Icon(const QString& path);
    void set_title(const QString& title);
    void set_menu_Icon(const QString& path);
    void set_title_font(const QFont& font);
    void set_height(const int& height);
    QPoint menuPos() const;
    void menuButton_clicked();
    void loadStyleSheet(const QString& path);

    QPushButton* iconButton() const { return pushButton_icon; }
    QPushButton* menuButton() const { return pushButton_menu; }
    QLabel* titleLabel() const { return label_title; }

signals:
    void show_menu();

protected:
    // Qt does not draw a style sheet background for a plain QWidget subclass unless its paintEvent
    // does so or WA_StyledBackground is set.
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* outline = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* pushButton_icon = nullptr;
    // Spacer items are not QObjects and have no parent to delete them; the layout they are added
    // to does that.
    QSpacerItem* leftSpacer = nullptr;
    QLabel* label_title = nullptr;
    QSpacerItem* rightSpacer = nullptr;
    QPushButton* pushButton_menu = nullptr;
};

class ZvDocker : public QDockWidget {
    Q_OBJECT

public:
    ZvDocker(QWidget* parent = nullptr, const QString& title = QString());
    ~ZvDocker() override;

    void set_Icon(const QString& path);
    void set_title(const QString& title);
    void set_menu_Icon(const QString& path);
    void set_title_font(const QFont& font);
    void set_height(const int& height);

    ZvDockerTitleBar* titleBar() const { return m_titleBar; }
    QMenu* menu() const { return m_menu; }

signals:
    void showMax();

public slots:
    void show_menu_slot();
    void set_docker_fly();
    void set_docker_dock();
    void set_docker_hide();
    void set_docker_max();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Enabled states of float, dock, hide and maximize, in the menu's order.
    void setActionStates(bool fly, bool dock, bool hide, bool max);

    ZvDockerTitleBar* m_titleBar = nullptr;
    QMenu* m_menu = nullptr;
    // The four actions are kept as members so that setActionStates can enable or disable each one
    // when the dock's state changes.
    QAction* m_fly = nullptr;
    QAction* m_dock = nullptr;
    QAction* m_hide = nullptr;
    QAction* m_max = nullptr;
};
