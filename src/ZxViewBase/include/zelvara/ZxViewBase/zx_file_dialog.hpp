/*
 * Runs file choosing in three layers. `ZxPublicFileDialog` is the static front, with a dialog
 * pointer per purpose and calls that hand back the chosen paths. Behind it, a `ZxFileDialog` works
 * as controller for one `DIALOG` type: its slots take path changes, selections, searches and
 * filter changes, and the state of a run sits in its public fields, such as the current folder,
 * the chosen paths and the accepted flag. The visible window is a separate `ZxFileSelectWidget`,
 * whose controls are public so that the controller can reach them directly.
 */
#pragma once
// The library's own file dialog: its window (address bar, folder tree, listing, name field, filters,
// search), the controller that runs it for one purpose, and the static entry points.
#include "zelvara/ZxViewBase/zx_pop_up_base.hpp"

#include <QList>
#include <QPersistentModelIndex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

// Forward declarations are enough because these types appear here only as pointers; a source file
// that calls into them must include their headers itself.
class CustomAction;
class MyLineEdit;
class QAbstractItemView;
class QComboBox;
class QFileSystemModel;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QSplitter;
class QVBoxLayout;
class ReadWriteTxt;
class ZxCustomNaviAddress;
class ZxFileListShowWidget;
class ZxList;
class ZxTreeWidget;

// The enumerators are unscoped and land in the global namespace, so names such as `OPEN` and
// `SAVE` must not be declared again there by a file that includes this one. There are ten values
// but nine dialog pointers in `ZxPublicFileDialog`: the two workspace exports have one pointer and
// one getter, which takes `withVariables`.
enum DIALOG : int {
    OPEN = 0,
    OPEN_ONLY_DIR = 1,
    SAVE = 2,
    SAVE_AS = 3,
    ADD_PATH = 4,
    ADD_SCRIPT = 5,
    DATA_OUT_VAR = 6,
    DATA_OUT_WORKSPACE = 7,
    DATA_OUT_WORKSPACE_VAR = 8,
    DATA_IN = 9,
};

struct searchFileStr {
    QString folderPath;
    QString iconPath;
};

// Holds the controls and their appearance, while the state of a file choice is kept in
// `ZxFileDialog`.
class ZxFileSelectWidget : public ZxPopUpBase {
    Q_OBJECT
public:
    explicit ZxFileSelectWidget(QWidget* parent = nullptr);
    // `listInstallRoot` false leaves the navigation tree empty for an owner that fills it.
    ZxFileSelectWidget(QWidget* parent, bool listInstallRoot);
    void SetUi();
    void ReadQss();
    void AddComboxItem(QString text);
    void DeleteComboxItem(QString text);
    void ClearAllItem();
    void ShowNavi();
    void SetTreeMenuMode(bool enable);
    void SetOpenFile(bool open);
    void SetComboxText(bool flag);
    void SetADDPathFile();
    void SetADDScript();
    void SetCheckBox(bool checked);
    // The tree's context menu at `pos` of its viewport; only common folders offer one.
    void ShowTreeMenu(const QPoint& pos);
    // The filter drop-down's pop-up list, made when the drop-down first opens.
    void MakeFilterPopUp();
    // The recent-search list, made when first needed and filled with the searches last set.
    ZxList* RecentSearchList();
    void SetRecentSearches(QStringList newestFirst);

    // The pointers start null. `deletePathAction_`, `comboView_` and `recentSearchList_` can stay
    // null long after construction because they are made on first need, so check them or go
    // through the function that makes them.
    QWidget* centerWidget_ = nullptr;
    ZxCustomNaviAddress* addressBar_ = nullptr;
    ZxTreeWidget* fileTreeWidget_ = nullptr;
    QMenu* treeMenu_ = nullptr;
    CustomAction* deletePathAction_ = nullptr;  // made when the tree's menu is first needed
    QHBoxLayout* listAndTreeLayout_ = nullptr;
    MyLineEdit* searchLineEdit_ = nullptr;
    QVBoxLayout* mainLayout_ = nullptr;
    QWidget* listAndTreeWidget_ = nullptr;
    ZxFileListShowWidget* fileListShowWidget_ = nullptr;
    QHBoxLayout* contentLayout_ = nullptr;
    QPushButton* content_ = nullptr;
    QPushButton* searchPushButton_ = nullptr;
    QWidget* searchWidget_ = nullptr;
    QHBoxLayout* searchLayout_ = nullptr;
    QPushButton* newFileBtn_ = nullptr;
    QPushButton* vListButton_ = nullptr;
    QPushButton* hListButton_ = nullptr;
    ZxList* recentSearchList_ = nullptr;  // see RecentSearchList()
    QLabel* fileNameLabel_ = nullptr;
    QWidget* fileNameWidget_ = nullptr;
    QWidget* fileNameRow_ = nullptr;
    QLineEdit* fileNameLineEdit_ = nullptr;
    QComboBox* fileNameCombox_ = nullptr;
    QListView* comboView_ = nullptr;  // made with the drop-down's pop-up
    QWidget* buttonRow_ = nullptr;
    QHBoxLayout* addLayout_ = nullptr;
    QWidget* addWidget_ = nullptr;
    QLabel* label_ = nullptr;
    QPushButton* checkBox_ = nullptr;
    QPushButton* openPushButton_ = nullptr;
    QPushButton* cancelPushButton_ = nullptr;
    QHBoxLayout* fileNameRowLayout_ = nullptr;
    QHBoxLayout* buttonRowLayout_ = nullptr;
    QVBoxLayout* fileNameLayout_ = nullptr;
    // `checkBox_` is a push button rather than a `QCheckBox`, and the recursive choice is held
    // here as a plain flag; the two have to be changed together.
    bool recursiveChecked_ = false;
    bool listInstallRoot_ = true;
    QWidget* navigationWidget_ = nullptr;
    QHBoxLayout* navigationLayout_ = nullptr;
    QSplitter* splitter_ = nullptr;

signals:
    void SendChangeFileNameCombox(QString currentText);

public slots:
    void CreatFile();
    void ResponseContentClicked();
    void VListShow();
    void HListShow();
    void RecentSearchShow();
    void RecentSearchHide();
    void SelectThisPath(const QModelIndex& index);
    void SearchSelectThisPath(const QModelIndex& index);
    void FileNameComboxChanged(QString currentText);
    void ResponseCheckBoxClicked();
    void DeleteItem();
    void SetCurrentIndex(QString path);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fillRecentSearches();

    // Kept apart from the list widget, so searches can be set while `recentSearchList_` is still
    // null.
    QStringList recentSearches_;  // newest first
};

// Is a `QWidget` itself, but the window the user works in is the one behind `selectWidget`.
class ZxFileDialog : public QWidget {
    Q_OBJECT
public:
    explicit ZxFileDialog(DIALOG type, QWidget* parent = nullptr);
    ~ZxFileDialog() override;
    void CustomFileDialog(DIALOG type);
    QList<QString> GetOpenPath(QString path, QList<QString> filters);
    // The order of the arguments differs from `GetOpenPath`: the name comes first and the folder
    // last. Both are `QString`, so swapping them compiles without complaint.
    QString GetSavePath(QString fileName, QList<QString> filters, QString path);
    QList<QString> GetAddPath(QList<QString> filters);
    void GetIteratePath(QString folder);
    void ChangeTitleName(QString title);
    void SetCheckBox(bool on);
    void AddComboxItem(QString text);
    void DeleteComboxItem(QString text);
    void ClearAllItem();
    void Show();
    void EnterPathQuick(QString path);
    void InitFileTree();
    void NewCommonUsedPath(QString fileName, QString path);
    bool IsValidPath(QString path);
    QString TransPathToSystemPath(QString treePath);
    void ReadRecentSearchPath();
    ZxList* RecentSearchList();
    // Starts from a folder path and returns nothing. The walk in `searchIn` carries each folder as
    // spelled and as resolved: if /a/b/up links to /a, it reaches /a/b/up, finds the resolved /a
    // among the folders it is inside, and ends that branch. A folder linked from two siblings is
    // still entered twice, since the first visit has been left by then.
    void SearchFilePath(const QString& folder, const QString& name);
    // Sees events only of objects on which this dialog was installed as event filter; returning
    // true keeps the event from its target.
    bool eventFilter(QObject* watched, QEvent* event) override;

    ZxFileSelectWidget* selectWidget = nullptr;
    ZxTreeWidget* fileTree = nullptr;
    ZxFileListShowWidget* fileListWidget = nullptr;
    // Both views are held as `QAbstractItemView`, so code for selection and current index can
    // treat the table and the list alike.
    QAbstractItemView* tableView = nullptr;
    QAbstractItemView* listView = nullptr;
    QPushButton* searchButton = nullptr;
    MyLineEdit* searchEdit = nullptr;
    ZxCustomNaviAddress* addressBar = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* openButton = nullptr;
    QComboBox* filterCombo = nullptr;
    QPushButton* recursiveCheck = nullptr;
    QString currentPath;
    QList<searchFileStr> searchResults;
    ReadWriteTxt* readWriteTxt = nullptr;
    QLineEdit* fileNameEdit = nullptr;
    bool dirSelected = false;
    QFileSystemModel* fileModel = nullptr;
    QString savePath;
    QList<QString> selectedPaths;
    // The initializer runs once, at construction. A dialog that is shown again still carries the
    // flag and paths of its previous run until they are reset.
    bool accepted = false;
    // Has no default, unlike its neighbours, so the constructor must set it before anything reads
    // it.
    DIALOG dialogType;
    // Persistent because the file model inserts and sorts rows while folders load, which would
    // leave a plain `QModelIndex` stale. It turns invalid when its row is removed, so test it
    // before use.
    QPersistentModelIndex dirIndex;
    QString nameBackup;

signals:
    void OpenFilePath(QString path);
    void SaveFilePath(QString path);
    void cancelCloseSignal();
    void SendOpenFilePath(QString filePath);
    void SendSaveFile(QString filePath);

public slots:
    void responseSlots(QString path);
    void OpenFileSlot();
    void ResponseSelectChanged();
    void SearchPushButtonSlot();
    void ResponseSearchLineEditFinish();
    // Takes a model index where `SearchFilePath` takes a folder path. `QFileSystemModel` loads
    // folders lazily, so children not fetched yet are missing from a walk over its indexes.
    void searchFiles(const QModelIndex& parentIndex, const QString& searchString);
    void ResponsePathChanged(QString path);
    void ResponseListItemDoubleClickSlot(QString path);
    void RealTimeChanged(QModelIndex index);
    void ShowFileName(const QModelIndex& index);
    void ResponseForItemExpanded(const QModelIndex& index);
    void FilterCatalog(QString currentText);
    void closeDialogue();
    void TransAllDirToDir();
    void TransDirToAllDir();
    QString TransComboBoxTextToSuffix();

private:
    // The walks keep the resolved folders they are inside, so a link back to one of them ends.
    void searchIn(const QString& folder, const QString& resolved, const QString& name, QSet<QString>& onWalk);
    QString acceptCaption() const;
};

// Has no instances; its state is the static pointers below. The dialogs are widgets, so they need
// a running `QApplication` and must be used from the GUI thread.
class ZxPublicFileDialog {
public:
    ZxPublicFileDialog() = delete;
    static ZxFileDialog* GetInstanceOpen(QString title);
    static ZxFileDialog* GetInstanceOpenOnlyDir();
    static ZxFileDialog* GetInstanceSave();
    static ZxFileDialog* GetInstanceSaveAs();
    static ZxFileDialog* GetInstanceAddPath();
    static ZxFileDialog* GetInstanceAddScript();
    static ZxFileDialog* GetInstanceDataOutVar();
    static ZxFileDialog* GetInstanceDataOutWorkSpace(int withVariables);
    static ZxFileDialog* GetInstanceDataIn();

    static QStringList GetOpenPath(QString path, QStringList filters, QString title);
    static QStringList GetOpenOnlyDirPath(QString path, QStringList filters);
    static QString GetSavePath(QString fileName, QStringList filters, QString path);
    static QString GetSaveAsPath(QString fileName, QStringList filters, QString path);
    static QStringList GetAddPath(QStringList filters, bool recursive);
    static QStringList GetAddScriptPath(QStringList filters);
    static QString GetDataOutVarPath(QString fileName, QStringList filters);
    static QString GetDataOutWorkSpacePath(QString fileName, QStringList filters, int withVariables);
    static QStringList GetDataInPath(QString path, QStringList filters);

    // Set both file paths before using a dialog that reads the common folders or recent searches,
    // because the globals for them are empty until then.
    static void SetCommonUsedPath(const char* path);
    static void SetSearchPath(const char* path);

    // These are declarations; each pointer needs its definition in exactly one source file.
    static ZxFileDialog* zxOpenFileDialog;
    static ZxFileDialog* zxOpenOnlyDirDialog;
    static ZxFileDialog* zxSaveFileDialog;
    static ZxFileDialog* zxSaveAsFileDialog;
    static ZxFileDialog* zxAddPathFileDialog;
    static ZxFileDialog* zxAddScriptFileDialog;
    static ZxFileDialog* zxDataOutVarFileDialog;
    static ZxFileDialog* zxDataOutWorkSpaceFileDialog;
    static ZxFileDialog* zxDataInFileDialog;
};
