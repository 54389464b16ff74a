#pragma once
// The folder address bar: back, forward, up and open buttons, the folder as clickable path segments
// with drop-downs of their sub-folders, an edit mode and the recent folders.
#include <QLineEdit>
#include <QListWidget>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class CustomAction;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class ZvMenu;
class ZxInputBox;

class CustomListWidget : public QListWidget {
    Q_OBJECT

public:
    explicit CustomListWidget(bool styled = true, QWidget* parent = nullptr);
    void SetKeyType(bool) {}

signals:
    void listHideSignal();
    void lsitFocusMoveSignal();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_keyType = false;
};

// The drop-down window of a segment: a frameless tool window with a shadow around its list.
class ShadowList : public QWidget {
    Q_OBJECT

public:
    explicit ShadowList(QWidget* parent = nullptr);
    CustomListWidget* GetListPtr() const { return m_list; }

signals:
    void listHideSignal();
    void lsitFocusMoveSignal();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    CustomListWidget* m_list;
    QVBoxLayout* m_layout;
};

class CustomLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CustomLineEdit(QLineEdit* parent = nullptr);

signals:
    void lineEditFocusOutSignal();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// A white rounded panel that reports left-button presses.
class CustomWidget : public QWidget {
    Q_OBJECT

public:
    explicit CustomWidget(QWidget* parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// One path segment: a name button and an arrow that drops down the folder's sub-folders.
class Base : public QWidget {
    Q_OBJECT

public:
    explicit Base(QWidget* parent = nullptr);
    ~Base() override;

    void setPath(const QString& path) { m_path = path; }
    QString path() const { return m_path; }
    void setText(const QString& text);
    QString text() const { return m_text; }
    CustomListWidget* getPathListPtr() const { return m_pathList; }
    ShadowList* getShadowListPtr() const { return m_shadowList.get(); }
    QPushButton* GetIconBtn() const { return m_iconButton; }
    QPushButton* GetPathBtn() const { return m_pathButton; }
    void SetArrowStaus(bool open) { m_arrowOpen = open; }
    bool arrowOpen() const { return m_arrowOpen; }
    void SetIconProperty(const char* name, const QString& value);
    void setHoriIcon();
    void hideTextBtn();
    void hideBtn();

signals:
    void changePath(QString path);
    void hidePathListWidget();

private slots:
    void iconClickedSlot();
    void listWidgetClickedSlot(const QModelIndex& index);
    void pathClickedSlot();
    void setupUi(QWidget* Base);

private:
    QString m_path;
    QString m_text;
    QHBoxLayout* m_layout = nullptr;
    QPushButton* m_pathButton = nullptr;
    QPushButton* m_iconButton = nullptr;
    // A top-level window: freed with its segment.
    std::unique_ptr<ShadowList> m_shadowList;
    CustomListWidget* m_pathList = nullptr;
    bool m_arrowOpen = false;
};

class ZxCustomNaviAddress : public QWidget {
    Q_OBJECT

public:
    explicit ZxCustomNaviAddress(int levels = 3, QWidget* parent = nullptr);
    ~ZxCustomNaviAddress() override;

    void setPath(const QString& path);
    void openPath(const QString& path) { setPath(path); }
    void openPathWithoutSignal(const QString& path);
    QString getPath() const { return currentPath; }
    QStringList findFiles(const QString& folder, const QString& text);
    void createPathDirect(const QString& path);
    void pushBackPathStack(const QString& path);
    void pushForwardPathStack(const QString& path);
    void setIniPath(const QString& path) { iniPath = path; }
    void setLevels(int) {}
    // The path bar's context menu with its rows.
    ZvMenu* getNaviAddressMenuPtr();
    void hideDownListBtn();
    void hideOpenBtn();
    void removeClearAct();
    void setupUi(QWidget* widget);
    QStringList recentDirs() { return readRecentDirs(); }
    bool isEditMode() const;

    QHBoxLayout* contentLayout = nullptr;
    QSpacerItem* spacer = nullptr;
    QString currentPath;
    QList<Base*> segments;
    QStringList backStack;
    QStringList forwardStack;
    ZxInputBox* inputBox = nullptr;  // made when the path is first edited
    CustomListWidget* pathList = nullptr;  // made when the recent folders first show
    QString iniPath;
    ZvMenu* menu = nullptr;
    // The menu's rows, made when the menu first opens.
    CustomAction* copyAction = nullptr;
    CustomAction* editAction = nullptr;
    CustomAction* clearAction = nullptr;
    QHBoxLayout* mainLayout = nullptr;
    QWidget* pathContentWidget = nullptr;
    QHBoxLayout* buttonLayout = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* forwardButton = nullptr;
    QPushButton* upButton = nullptr;
    QPushButton* openButton = nullptr;
    CustomWidget* content = nullptr;
    QPushButton* recentButton = nullptr;
    int levels = 3;
    QString styleText;

signals:
    void openDir(const QString& path);
    void openInDialog(const QString& path);

private slots:
    void cdUpSlot();
    void openDialogueSlot();
    void recentDirsSlot();
    void writeRecentDirs(const QString& dir);
    QStringList readRecentDirs();
    void showMenu(const QPoint& pos);
    void displayEdit();
    void displayNormal();
    void clearPaths();
    void goBack();
    void goForward();

private:
    void makeMenuRows();
    void makePathList();
    void makeInputBox();
    void discardSegments();
    void segmentListSwitch(Base* sender);
    void typedPath();

    QPointer<QWidget> inputBoxTabAnchor;  // the control the input box's edit follows in the tab order
};
