/*
 * Builds a row of menu buttons and a toolbar with its own style, spacer and handle image.
 * addMenuBtn ties each button to its menu, so opening and closing the menu switches the button
 * between the pressed sheet and the normal one read in the constructor. ZvToolBar owns its proxy
 * style and spacer widget and releases both in its destructor.
 */
#include "zelvara/ZxViewBase/custom_menubar.hpp"

#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMenu>
#include <QSpacerItem>
#include <QTimer>

namespace {

// An unreadable file gives an empty string, which the toolbar constructor uses to skip its style
// sheet.
QString readLatin1(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromLatin1(file.readAll());
}

}  // namespace

void CustomButton::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    emit hoverOutBtn();
}

const QString& CustomMenubar::pressedStyle() {
    static const QString style(
        "QPushButton{background-color: "
        "rgba(197,216,235,0.6);border-radius: 2px;}");
    return style;
}

CustomMenubar::CustomMenubar(QWidget* parent) : QWidget(parent) {
    buttonLayout = new QHBoxLayout;
    setLayout(buttonLayout);
    trailingSpacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Fixed);
    buttonLayout->addItem(trailingSpacer);
    buttonLayout->setSpacing(10);
    buttonLayout->setContentsMargins(0, 6, 0, 6);
    buttonStyleSheet = readLatin1(":css/btn_css_style.css");
}

void CustomMenubar::addMenuBtn(const QString& text, QMenu* menu) {
    // The expanding spacer is taken out here and put back at the end, so it stays last and keeps
    // the buttons packed to the left. removeItem does not delete it, which is why the same object
    // can be reused.
    buttonLayout->removeItem(trailingSpacer);
    if (menu) menu->setFocusPolicy(Qt::NoFocus);
    auto* button = new CustomButton(text);
    button->setFocusPolicy(Qt::NoFocus);
    // The size is fixed from the text width plus 20 pixels, measured with the font the button has
    // at this moment.
    button->setFixedSize(QFontMetrics(button->font()).horizontalAdvance(text) + 20, 20);
    button->setStyleSheet(buttonStyleSheet);
    button->setCheckable(true);
    button->setObjectName("menuBtn");
    button->setProperty("clicktn", "TwoAry");
    buttonLayout->addWidget(button);
    actionList.append({button, menu});

    if (menu) {
        // Any opening of the menu shows the same pressed feedback on its button.
        connect(menu, &QMenu::aboutToShow, this, [button] { button->setStyleSheet(pressedStyle()); });
        connect(menu, &QMenu::aboutToHide, this, [this, button] { button->setStyleSheet(buttonStyleSheet); });
        connect(button, &QPushButton::clicked, this, [this, button, menu] {
            button->setStyleSheet(pressedStyle());
            // exec blocks in its own event loop until the menu closes, so the timer below starts
            // after that.
            menu->exec(button->mapToGlobal(QPoint(0, button->height())));
            // The button is the timer's context object, so the call is dropped if the button is
            // destroyed within the 100 ms.
            QTimer::singleShot(100, button, [this, button] { button->setStyleSheet(buttonStyleSheet); });
        });
    }
    buttonLayout->addItem(trailingSpacer);
}

// Reaches the buttons added so far; later ones keep their default font.
void CustomMenubar::setMenuBarFont(QFont font) {
    for (const ActionInfo& info : actionList) info.button->setFont(font);
}

int ExTendStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (metric == PM_ToolBarExtensionExtent) return 20;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

ZvToolBar::ZvToolBar(QWidget* parent) : QToolBar(nullptr) {
    m_proxyStyle = new ExTendStyle;
    m_spacerWidget = new QWidget;
    setParent(parent);
    setStyle(m_proxyStyle);
    const QString sheet = readLatin1(":/sources/style/style.qss");
    if (!sheet.isEmpty()) setStyleSheet(sheet);
}

ZvToolBar::~ZvToolBar() {
    // The spacer has no parent until addSpacer is called, so it must be deleted here.
    delete m_spacerWidget;
    // setStyle does not take ownership. Deletion is deferred because the QToolBar destructor still
    // runs after this body and may need the style.
    m_proxyStyle->deleteLater();
}

QAction* ZvToolBar::addSpacer() {
    m_spacerWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return addWidget(m_spacerWidget);
}

void ZvToolBar::showHandleIcon(bool show) {
    if (!show) setStyleSheet("QToolBar::handle{image:none}");
}

// Replaces the toolbar's whole style sheet, including the one loaded by the constructor.
void ZvToolBar::setHandleIcon(QString image, QString width, QString height) {
    // All three at once, so a '%' in the image path is not taken for a later placeholder.
    setStyleSheet(QString("QToolBar::handle{image:url(%1);width:%2px;height:%3px;}").arg(image, width, height));
}
