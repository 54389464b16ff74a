/*
 * Builds the settings window: a tree on the left and, on the right, a title above one page at a
 * time. The tree's changeTab signal leads to switchPage, which picks a page by its translated text
 * and lets setContentWidget swap it in. Close requests travel from the pages through the tab
 * widget to the dialog. The dialog is a single shared instance, created on first use, and requests
 * from elsewhere to show the plugin or assistant page go through it.
 */
#include "zelvara/zv_io_qt/preferences/setting_dialogue.hpp"

#include "zelvara/zv_io_qt/preferences/colour_scheme_page.hpp"
#include "zelvara/zv_io_qt/preferences/font_setting_widget.hpp"
#include "zelvara/zv_io_qt/preferences/plugin_dialogue.hpp"
#include "zelvara/zv_io_qt/preferences/user_colour_page.hpp"

#include <zelvara/ZxViewBase/spd_log.hpp>

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

// An unreadable file gives an empty string, so a missing style sheet leaves the widget with its
// default look.
QString resourceText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// A page whose own content comes with a later part of the desktop: an empty area under its entry.
QWidget* emptyPage(const char* name, QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QLatin1String(name));
    return page;
}

}  // namespace

ZxCustomTabWidget::ZxCustomTabWidget(QWidget* parent) : QWidget(parent) {
    m_reloadOpen = true;
    // Must run before the first page is set, because setContentWidget and setTitle use the layout
    // and label created here.
    setupUi(this);
    m_reloadTimer = new QTimer(this);
    m_reloadTimer->setInterval(1200);

    m_pluginPage = new ZxPluginDialogue(this);
    m_pluginPage->LoadDataPlugin();
    setContentWidget(m_pluginPage);
    setTitle(tr("插件管理"));

    // Starts without a parent. The content layout adopts the page when it is first shown, and
    // until then the destructor is responsible for it.
    m_fontPage = new ZxFontSettingWidget(nullptr);
    connect(m_fontPage, &ZxFontSettingWidget::SendCloseCustomTabWidget, this, &ZxCustomTabWidget::ResponseCloseSlot);
    createColourPages();
    m_assistantPage = emptyPage("assistantPage", this);
    // As a child of this widget the page would appear together with it, on top of the layout,
    // unless hidden explicitly. The parentless backup page needs no such call.
    m_assistantPage->hide();
    m_backupPage = emptyPage("backupPage", nullptr);

    connect(m_reloadTimer, &QTimer::timeout, this, [this] {
        // The timer repeats by default, so it is stopped after one timeout and works as a single
        // delay.
        m_reloadTimer->stop();
        m_reloadOpen = true;
    });
    connect(m_pluginPage, &ZxPluginDialogue::closeSignal, this, [this] { emit closeSignalView(); });
    connect(&m_tree, &CustomTabTree::changeTab, this, &ZxCustomTabWidget::switchPage);
    setStyleSheet(resourceText(QStringLiteral(":/css/settingStyle.css")));
}

// Pages that were shown have become children of the content area, and Qt deletes them with it. The
// plugin and assistant pages have a parent from the start, so they are not in the list.
ZxCustomTabWidget::~ZxCustomTabWidget() {
    // Pages made without a parent and never shown belong to no widget yet.
    for (QWidget* page : std::initializer_list<QWidget*>{m_fontPage, m_colorSchemePage, m_userColorPage, m_backupPage})
        if (page && !page->parent()) delete page;
}

// The colour scheme page and the user colour page are made here, each without a parent and with
// its close request (SendCloseCustomTabWidget) connected to ResponseCloseSlot.
void ZxCustomTabWidget::createColourPages() {
    m_colorSchemePage = new ZxDefaultColorSetting(nullptr);
    m_colorSchemePage->setObjectName(QStringLiteral("colorSchemePage"));
    connect(m_colorSchemePage, &ZxDefaultColorSetting::SendCloseCustomTabWidget, this, &ZxCustomTabWidget::ResponseCloseSlot);
    m_userColorPage = new ZxSelfDefine(nullptr);
    m_userColorPage->setObjectName(QStringLiteral("userColorPage"));
    connect(m_userColorPage, &ZxSelfDefine::SendCloseCustomTabWidget, this, &ZxCustomTabWidget::ResponseCloseSlot);
}

void ZxCustomTabWidget::setupUi(QWidget* Widget) {
    if (Widget->objectName().isEmpty()) Widget->setObjectName(QStringLiteral("Widget"));
    auto* horizontal = new QHBoxLayout(Widget);
    horizontal->setObjectName(QStringLiteral("horizontalLayout"));
    horizontal->setSpacing(0);
    horizontal->setContentsMargins(0, 0, 0, 0);

    m_treeColumn = new QWidget(Widget);
    m_treeColumn->setObjectName(QStringLiteral("tree"));
    m_treeColumn->setFixedWidth(200);
    auto* treeLayout = new QVBoxLayout(m_treeColumn);
    treeLayout->setContentsMargins(2, 0, 0, 2);
    initTree();
    // The layout makes the tree a child of the column although it is a member. Members are
    // destroyed before the base class deletes its children, and the tree then leaves its parent,
    // so it is not deleted twice.
    treeLayout->addWidget(&m_tree);
    horizontal->addWidget(m_treeColumn);

    auto* main = new QWidget(Widget);
    main->setObjectName(QStringLiteral("widget_main"));
    auto* vertical = new QVBoxLayout(main);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(0);
    vertical->setContentsMargins(0, 0, 0, 0);

    auto* band = new QWidget(main);
    band->setObjectName(QStringLiteral("widget_title"));
    band->setFixedSize(640, 40);
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(0, 7, 0, 4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(4);
    titleRow->setContentsMargins(0, 0, 0, 0);
    m_textSet = new QLabel(band);
    m_textSet->setObjectName(QStringLiteral("m_textSet"));
    m_textSet->setFixedSize(40, 30);
    m_textSet->setMargin(0);
    m_arrow = new QLabel(band);
    m_arrow->setFixedSize(10, 8);
    QPixmap arrow(m_arrow->size());
    // A new pixmap has undefined content, so it is cleared before the arrow is drawn over it.
    arrow.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label.
        QPainter painter(&arrow);
        QSvgRenderer(QStringLiteral(":/src/menu/btn_sysPopup_right_normal_16.svg")).render(&painter);
    }
    m_arrow->setPixmap(arrow);
    m_title = new QLabel(band);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setMargin(0);
    titleRow->addWidget(m_textSet);
    titleRow->addWidget(m_arrow);
    titleRow->addWidget(m_title);
    bandLayout->addLayout(titleRow);
    vertical->addWidget(band);

    m_content = new QWidget(main);
    m_content->setObjectName(QStringLiteral("widgetContent"));
    m_contentLayout = new QVBoxLayout(m_content);
    vertical->addWidget(m_content);
    horizontal->addWidget(main);
    retranslateUi(Widget);
}

void ZxCustomTabWidget::retranslateUi(QWidget*) { m_textSet->setText(tr("设置")); }

void ZxCustomTabWidget::initTree() { m_tree.setObjectName(QStringLiteral("customTabTree")); }

void ZxCustomTabWidget::setTitle(const QString& text) { m_title->setText(text); }

QString ZxCustomTabWidget::titleText() const { return m_title->text(); }

void ZxCustomTabWidget::ResponseCloseSlot() { emit SendCloseSettingDialog(); }

void ZxCustomTabWidget::showEvent(QShowEvent* event) { QWidget::showEvent(event); }

// Swaps the visible page without deleting the old one, so pages keep their state between visits.
// Adding a page also makes it a child of the content area. Passing the current page again just
// puts it back in the layout and shows it; passing null leaves the area empty.
void ZxCustomTabWidget::setContentWidget(QWidget* page) {
    if (m_currentPage && m_currentPage == page) {
        m_contentLayout->addWidget(page);
        m_contentLayout->setContentsMargins(0, 0, 0, 0);
        page->show();
        return;
    }
    if (m_currentPage) {
        m_contentLayout->removeWidget(m_currentPage);
        // removeWidget only takes the page out of the layout. It remains a child of the content
        // area and would still be drawn there if it were not hidden.
        m_currentPage->hide();
    }
    if (page) {
        m_contentLayout->addWidget(page);
        m_contentLayout->setContentsMargins(0, 0, 0, 0);
        page->show();
    }
    m_currentPage = page;
}

// Clears m_reloadOpen for 1200 ms, so quick repeated clicks on the plugin entry load the data
// once. Only switchPage checks the flag; ShowPluginPage comes here directly and starts the delay
// again.
void ZxCustomTabWidget::reloadPluginPage() {
    m_reloadOpen = false;
    m_reloadTimer->start();
    m_pluginPage->LoadDataPlugin();
    setContentWidget(m_pluginPage);
}

// Entries are recognised by translated text, so the tree must send exactly what tr returns in this
// class.
void ZxCustomTabWidget::switchPage(const QString& currentTabText, const QString& pathText) {
    // The colour settings entry has no page of its own among the branches below, so the title
    // stays with the page already shown.
    if (currentTabText != tr("颜色设置")) setTitle(pathText);
    if (currentTabText == tr("插件管理")) {
        if (m_reloadOpen) reloadPluginPage();
    } else if (currentTabText == tr("语言及字体设置")) {
        setContentWidget(m_fontPage);
        // Selects the script editor panel on every visit and loads its stored fonts into the page.
        m_fontPage->InitCurrentSetFontType();
    } else if (currentTabText == tr("颜色方案")) {
        setTitle(currentTabText);
        setContentWidget(m_colorSchemePage);
    } else if (currentTabText == tr("颜色自定义")) {
        setTitle(currentTabText);
        setContentWidget(m_userColorPage);
    } else if (currentTabText == tr("智能助手设置")) {
        // Replaces the path set at the top. showAIConfigDialog passes an empty path and depends on
        // this line for its title.
        setTitle(currentTabText);
        setContentWidget(m_assistantPage);
    } else if (currentTabText == tr("文件备份")) {
        setTitle(currentTabText);
        setContentWidget(m_backupPage);
    }
}

// Emits the tree's own signal, so a page opened from code takes the same route through switchPage
// as a click, and other receivers of the signal hear of it too.
void ZxCustomTabWidget::showPage(const QString& currentTabText, const QString& pathText) {
    emit m_tree.changeTab(currentTabText, pathText);
}

void ZxCustomTabWidget::setDefalutSelectIndex(int row, int col) { m_tree.SetDefaultIndex(row, col); }

void ZxCustomTabWidget::SetPluginData() {
    if (m_pluginPage) m_pluginPage->LoadDataPlugin();
}

void ZxCustomTabWidget::ShowPluginPage() { reloadPluginPage(); }

void ZxCustomTabWidget::initPluginFromConfig() { m_pluginPage->initPluginFromConfig(); }

void ZxCustomTabWidget::PluginClick() { m_tree.PluginClicke(); }

// The plugin page closes the window through closeSignalView and the font and colour pages through
// SendCloseSettingDialog; both end in close().
ZxCustomSetingDialogue::ZxCustomSetingDialogue(ZxPopUpBase* parent) : ZxPopUpBase(XL, parent) {
    m_tabWidget = new ZxCustomTabWidget(this);
    SetCentralWidget(m_tabWidget);
    SetEnableOptions(QFlags<ZxTitleBase::EnableOption>(11));
    SetTitleText(tr("设置"));
    connect(m_tabWidget, &ZxCustomTabWidget::SendCloseSettingDialog, this,
            &ZxCustomSetingDialogue::ResponseCloseSettingDialog);
    connect(m_tabWidget, &ZxCustomTabWidget::closeSignalView, this, [this] { close(); });
    m_tabWidget->setDefalutSelectIndex(0, 0);
}

// Deleting the child here removes it from its parent, so the base class does not delete it again.
ZxCustomSetingDialogue::~ZxCustomSetingDialogue() {
    delete m_tabWidget;
    m_tabWidget = nullptr;
}

// The parent counts only in the call that creates the dialog; later calls get the existing
// instance and their argument is ignored.
ZxCustomSetingDialogue* ZxCustomSetingDialogue::getInstance(ZxPopUpBase* parent) {
    static ZxCustomSetingDialogue* instance = new ZxCustomSetingDialogue(parent);
    return instance;
}

// Creates the dialog if there is none yet, so plugins can be set up before the window has been
// shown.
void ZxCustomSetingDialogue::initPluginFromConfig() {
    if (ZxCustomTabWidget* host = getInstance()->m_tabWidget) host->initPluginFromConfig();
}

void ZxCustomSetingDialogue::ShowPluginPage() {
    if (ZxCustomTabWidget* host = getInstance()->m_tabWidget) host->ShowPluginPage();
}

void ZxCustomSetingDialogue::showAIConfigDialog() {
    ZxCustomSetingDialogue* dialog = getInstance();
    if (!dialog->m_tabWidget) {
        SLog::SpdLogLoad::Instance()->PrintLog(SLog::LogDebug, "setting_dialogue", "showAIConfigDialog", __LINE__,
                                               "***************************************null");
        return;
    }
    dialog->ShowPop();
    dialog->m_tabWidget->setDefalutSelectIndex(3, 0);
    // The text is translated in the context of ZxCustomTabWidget because switchPage compares it
    // with its own tr result. Another context could give a different text, and no page would
    // match.
    dialog->m_tabWidget->showPage(QCoreApplication::translate("ZxCustomTabWidget", "智能助手设置"), QString());
}

void ZxCustomSetingDialogue::AddPluginData() {
    if (m_tabWidget) m_tabWidget->SetPluginData();
}

void ZxCustomSetingDialogue::PluginShow() {
    if (m_tabWidget) m_tabWidget->PluginClick();
}

void ZxCustomSetingDialogue::ResponseCloseSettingDialog() { close(); }
