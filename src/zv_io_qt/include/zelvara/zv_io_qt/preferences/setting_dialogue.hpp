#pragma once
// The preferences dialog: one frameless pop-up per process whose page host shows a tree of page
// entries, a title band and the page of the chosen entry. Every page is created once with the
// host and keeps its state while the dialog is closed and opened again.

#include <zelvara/ZxViewBase/zx_pop_up_base.hpp>
#include <zelvara/zv_io_qt/preferences/custom_tab_tree.hpp>

#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;
class QShowEvent;
class QVBoxLayout;
class ZxDefaultColorSetting;
class ZxFontSettingWidget;
class ZxPluginDialogue;
class ZxSelfDefine;

class ZxCustomTabWidget : public QWidget {
    Q_OBJECT

public:
    explicit ZxCustomTabWidget(QWidget* parent = nullptr);
    ~ZxCustomTabWidget() override;

    // Runs the page switch for these texts; the tree's selection does not move.
    void showPage(const QString& currentTabText, const QString& pathText);
    void setDefalutSelectIndex(int row, int col);
    void setContentWidget(QWidget* page);
    void SetPluginData();
    void ShowPluginPage();
    void initPluginFromConfig();
    void PluginClick();

    ZxPluginDialogue* pluginPage() const { return m_pluginPage; }
    ZxFontSettingWidget* fontPage() const { return m_fontPage; }
    ZxDefaultColorSetting* colorSchemePage() const { return m_colorSchemePage; }
    ZxSelfDefine* userColorPage() const { return m_userColorPage; }
    QWidget* assistantPage() const { return m_assistantPage; }
    QWidget* backupPage() const { return m_backupPage; }
    CustomTabTree* tree() { return &m_tree; }
    QWidget* currentPage() const { return m_currentPage; }
    QString titleText() const;

signals:
    void SendCloseSettingDialog();
    void closeSignalView();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void TestBtnClicked() {}
    void setupUi(QWidget* Widget);
    void retranslateUi(QWidget* Widget);
    void initTree();
    void setTitle(const QString& text);
    void ResponseCloseSlot();

private:
    void switchPage(const QString& currentTabText, const QString& pathText);
    void reloadPluginPage();
    void createColourPages();

    QVBoxLayout* m_contentLayout = nullptr;
    QWidget* m_currentPage = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_textSet = nullptr;
    QLabel* m_arrow = nullptr;
    QWidget* m_treeColumn = nullptr;
    QWidget* m_content = nullptr;
    ZxPluginDialogue* m_pluginPage = nullptr;
    ZxFontSettingWidget* m_fontPage = nullptr;
    QWidget* m_assistantPage = nullptr;
    ZxDefaultColorSetting* m_colorSchemePage = nullptr;
    ZxSelfDefine* m_userColorPage = nullptr;
    QWidget* m_backupPage = nullptr;
    CustomTabTree m_tree;
    QTimer* m_reloadTimer = nullptr;
    bool m_reloadOpen = true;
};

class ZxCustomSetingDialogue : public ZxPopUpBase {
    Q_OBJECT

public:
    explicit ZxCustomSetingDialogue(ZxPopUpBase* parent = nullptr);
    ~ZxCustomSetingDialogue() override;

    // The process's one dialog, created with the parent of the first call.
    static ZxCustomSetingDialogue* getInstance(ZxPopUpBase* parent = nullptr);
    static void initPluginFromConfig();
    static void ShowPluginPage();
    // Opens the single dialog on the assistant page.
    static void showAIConfigDialog();

    void AddPluginData();
    void PluginShow();
    ZxCustomTabWidget* tabWidget() const { return m_tabWidget; }

public slots:
    void ResponseCloseSettingDialog();

private:
    ZxCustomTabWidget* m_tabWidget = nullptr;
};
