/*
 * Arranges an application window as stacked areas and takes the caller's own menu bar, tool bar,
 * content and status bar through the add slots. Painting and native events reach the frameless
 * helper through the inherited QFramelessWindow handlers, while resize and show events are
 * overridden here. The widget and layout pointers start null, so the accessors are of use only
 * once the interface has been built.
 */
#pragma once
// A ready frameless application window: a title bar with logo, menu-bar slot, centred title and window
// buttons, then tool-bar, content and status-bar areas.
#include "zelvara/ZxViewBase/frameless_helper.hpp"

#include <QString>

class QHBoxLayout;
class QLabel;
class QMenuBar;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class MainWindow : public QFramelessMainWindow {
    Q_OBJECT

public:
    // The parent comes last, unlike in QFramelessMainWindow. A lone pointer argument would convert
    // to bool and be taken as resizeEnable, leaving the parent null.
    explicit MainWindow(bool resizeEnable = true, bool drawShadow = true, bool extraFlag = true,
                        QWidget* parent = nullptr);

    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);
    void initForm();
    void centerLabelTitle();

    QLabel* titleLabel() const { return m_titleLabel; }
    QWidget* titleBar() const { return widgetTitleBar; }
    // Returns widgetMenu; widgetDrag is another widget and has no accessor.
    QWidget* dragArea() const { return widgetMenu; }
    QPushButton* minButton() const { return btnMenu_Min; }
    QPushButton* maxButton() const { return btnMenu_Max; }
    QPushButton* closeButton() const { return btnMenu_Close; }
    QWidget* contentArea() const { return widgetContent; }

public slots:
    void addMenuBar(QMenuBar* menubar);
    void addStatusBar(QWidget* status);
    // Hides the QMainWindow overloads of the same name: on a MainWindow even a QToolBar pointer
    // comes here as a QWidget. Through a QMainWindow pointer the base versions are called, as they
    // are not virtual.
    void addToolBar(QWidget* toolbar);
    void setLogo(QString path);
    void addMainContent(QWidget* toolbar);
    void maximizedChanged(bool max);
    // These names have the on_object_signal form that QMetaObject::connectSlotsByName looks for,
    // so a renamed slot or button object no longer matches there.
    void on_btnMenu_Min_clicked();
    void on_btnMenu_Max_clicked();
    void on_btnMenu_Close_clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* centralwidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* widgetTitleBar = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QWidget* widget_caption = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* pushButtonIcon = nullptr;
    QWidget* widgetMenuabr = nullptr;
    QWidget* widgetMenu = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QWidget* widgetDrag = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QPushButton* btnMenu_Min = nullptr;
    QPushButton* btnMenu_Max = nullptr;
    QPushButton* btnMenu_Close = nullptr;
    QWidget* widgetToolBar = nullptr;
    QWidget* widgetContent = nullptr;
    QWidget* widgetStatusBar = nullptr;

    QLabel* m_titleLabel = nullptr;
    QHBoxLayout* m_menuBarLayout = nullptr;
    QHBoxLayout* m_statusBarLayout = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    QHBoxLayout* m_toolBarLayout = nullptr;
};
