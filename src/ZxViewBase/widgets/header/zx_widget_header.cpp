#include "zelvara/ZxViewBase/zx_widget_header.hpp"

#include "zelvara/ZxViewBase/custom_action.hpp"
#include "zelvara/ZxViewBase/utils.hpp"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>

namespace {

QFont headerFont(int pixels) {
    QFont font("Source Han Sans CN Regular");
    font.setPixelSize(pixels);
    return font;
}

const char* const kMoreIcon = ":/src/widgetHeader/icon_syspopup_more_normal_16..svg";

}  // namespace

ZxWidgetHeader::ZxWidgetHeader(QString style, bool hasPath, TypeTitle type, QWidget* parent)
    : QWidget(parent), m_hasPath(hasPath), m_type(type) {
    if (type == CompactTitle) {
        BuildCompact();
    } else {
        m_style = std::move(style);
        BuildTitled();
    }
    BuildMenu();
}

ZxWidgetHeader::~ZxWidgetHeader() {
    delete m_menu;
    delete m_foldButton;
}

void ZxWidgetHeader::BuildTitled() {
    m_moreButton = new QPushButton(this);
    m_moreButton->setProperty("clicktn", "normal");
    m_moreButton->setFixedSize(24, 24);
    m_moreButton->setIconSize(QSize(24, 24));
    m_foldButton = new QPushButton;
    m_titleLabel = new QLabel;
    m_widgetArea = new QWidget(this);
    if (m_hasPath) {
        m_pathLabel = new QLabel(m_widgetArea);
        m_pathLabel->setObjectName("menubar_title");
        m_pathLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_pathLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto* pathLayout = new QHBoxLayout(m_widgetArea);
        pathLayout->setContentsMargins(0, 0, 0, 0);
        pathLayout->addWidget(m_pathLabel);
    }
    m_spacer = new QSpacerItem(1, 5, QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_innerLayout = new QHBoxLayout;
    m_innerLayout->addWidget(m_titleLabel);
    m_innerLayout->addWidget(m_widgetArea);
    m_innerLayout->addSpacerItem(m_spacer);
    m_innerLayout->addWidget(m_moreButton);
    m_innerLayout->setContentsMargins(0, 0, 12, 0);
    m_moreButton->setIcon(QIcon(kMoreIcon));
    setTitleText(tr(" 地址导航栏"));
    hideFoldButton();
    m_moreButton->setObjectName("moreButton");
    m_foldButton->setObjectName("foldButton");
    m_titleLabel->setObjectName("titleLable");
    m_widgetArea->setObjectName("widgetArea");
    setObjectName("titleWidget");
    m_outline = new QWidget(this);
    m_outline->setObjectName("outLine");
    m_outline->setProperty("focusStatus", "nofocus");
    m_outline->setFixedHeight(30);
    m_outline->setLayout(m_innerLayout);
    m_outerLayout = new QHBoxLayout;
    m_outerLayout->setContentsMargins(0, 0, 0, 15);
    m_outerLayout->setSpacing(0);
    m_outerLayout->addWidget(m_outline);
    setLayout(m_outerLayout);
}

void ZxWidgetHeader::BuildCompact() {
    m_style = zelv::utils::qt::qss::readStyleSheet(":/normal_style.css");
    m_moreButton = new QPushButton(this);
    m_moreButton->setFixedSize(24, 24);
    m_moreButton->setIconSize(QSize(24, 24));
    setMoreBtnStyle(false);
    m_innerLayout = new QHBoxLayout;
    m_innerLayout->addWidget(m_moreButton);
    m_innerLayout->setContentsMargins(0, 0, 2, 0);
    m_moreButton->setIcon(QIcon(kMoreIcon));
    m_moreButton->setObjectName("moreButton");
    setLayout(m_innerLayout);
}

void ZxWidgetHeader::BuildMenu() {
    m_menu = new QMenu;
    m_menu->setWindowFlag(Qt::NoDropShadowWindowHint);
    m_menu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_menu->setAttribute(Qt::WA_TranslucentBackground);
    m_menu->setStyleSheet(zelv::utils::qt::qss::readStyleSheet(":/menuStyle.css"));
    m_moreButton->setMenu(m_menu);
    auto* hide = new CustomAction(tr("隐藏"), QString(), m_menu, 24);
    hide->setObjectName("隐藏");
    m_menu->addAction(hide);
    connect(hide, &QAction::triggered, this, &ZxWidgetHeader::hidePannalSiganl);
    connect(m_menu, &QMenu::aboutToShow, this, [this] { setMoreBtnStyle(true); });
    connect(m_menu, &QMenu::aboutToHide, this, [this] { setMoreBtnStyle(false); });
    connect(m_moreButton, &QPushButton::clicked, m_menu, &QMenu::adjustSize);
}

void ZxWidgetHeader::setMoreButtonIcon(const QIcon& icon) { m_moreButton->setIcon(icon); }

void ZxWidgetHeader::setFoldButtonIcon(const QIcon& icon) {
    if (m_foldButton) m_foldButton->setIcon(icon);
}

void ZxWidgetHeader::hideFoldButton() {
    if (m_foldButton) m_foldButton->hide();
}

void ZxWidgetHeader::setCenterWidget(QWidget* widget) {
    if (!m_widgetArea || !widget) return;
    // The path label's layout, when there is one, takes the widget as well.
    if (auto* existing = qobject_cast<QBoxLayout*>(m_widgetArea->layout())) {
        existing->addWidget(widget);
        return;
    }
    if (!m_centerLayout) {
        m_centerLayout = new QHBoxLayout;
        m_centerLayout->setContentsMargins(0, 0, 0, 0);
        m_centerLayout->setSpacing(0);
    }
    m_centerLayout->addWidget(widget);
    m_widgetArea->setLayout(m_centerLayout);
}

void ZxWidgetHeader::setTitleText(const QString& text) {
    if (!m_titleLabel) return;
    m_titleLabel->setText(text);
    const int advance = QFontMetrics(headerFont(14)).horizontalAdvance(text);
    m_titleLabel->resize(advance + 15, m_titleLabel->height());
}

void ZxWidgetHeader::SetFlagStyle(bool focus) {
    if (!m_outline) return;
    // An outline keeping its mark keeps its look: no second polish.
    const QLatin1String mark(focus ? "focus" : "nofocus");
    if (m_outline->property("focusStatus").toString() == mark) return;
    m_outline->setProperty("focusStatus", mark);
    m_outline->style()->unpolish(m_outline);
    m_outline->style()->polish(m_outline);
}

void ZxWidgetHeader::setMoreBtnStyle(bool status) {
    emit ClickStatusFocusSignal();
    m_moreButton->setProperty("clicktn", status ? "select" : "normal");
    m_moreButton->setStyleSheet(m_style);
}

QString ZxWidgetHeader::ElideText(QString text) {
    if (text.isEmpty() || !m_widgetArea) return QString();
    const QFontMetrics metrics(headerFont(12));
    const int available = m_widgetArea->width();
    if (available <= 0) return QString();
    const QString dots = QStringLiteral("...");
    if (metrics.horizontalAdvance(dots) >= available) return dots;
    if (metrics.horizontalAdvance(text) <= available) return text;
    for (qsizetype cut = 1; cut < text.size(); ++cut) {
        const QString candidate = dots + text.mid(cut);
        if (metrics.horizontalAdvance(candidate) <= available) return candidate;
    }
    return dots;
}

void ZxWidgetHeader::FitPath() {
    if (!m_widgetArea) return;
    const int titleWidth = m_titleLabel ? m_titleLabel->width() : 0;
    m_widgetArea->resize(width() - titleWidth - m_moreButton->width() - 44, height());
    if (m_pathLabel) m_pathLabel->setText(ElideText(m_pathText));
}

void ZxWidgetHeader::SetPathTileText(QString str) {
    m_pathText = str;
    if (str.isEmpty()) {
        if (m_pathLabel) m_pathLabel->setText(QString());
        return;
    }
    if (m_pathLabel) FitPath();
}

void ZxWidgetHeader::mousePressEvent(QMouseEvent*) { emit ClickStatusFocusSignal(); }

void ZxWidgetHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_hasPath && !m_pathText.isEmpty() && m_pathLabel) FitPath();
}
