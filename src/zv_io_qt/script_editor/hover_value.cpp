#include "zelvara/zv_io_qt/script_editor/hover_value.hpp"

#include "zelvara/zv_io_qt/script_editor/editor_rules.hpp"

#include <zelvara/ZxViewBase/spd_log.hpp>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

HoverValue::VariableLookup& lookup() {
    static HoverValue::VariableLookup l;
    return l;
}

}  // namespace

void HoverValue::SetVariableLookup(VariableLookup l) { lookup() = std::move(l); }

HoverValue::HoverValue(QWidget* parent) : QWidget(parent), m_editor(parent) {
    setupUi();
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint |
                   Qt::CustomizeWindowHint);
    m_text->setReadOnly(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    adjustSize();
    if (parent && parent->metaObject()->indexOfSignal("changeTextWheelSignal(bool)") >= 0)
        connect(parent, SIGNAL(changeTextWheelSignal(bool)), this, SLOT(msEditorwheel(bool)));
}

void HoverValue::setupUi() {
    if (objectName().isEmpty()) setObjectName("HoverValue");
    setWindowTitle(QCoreApplication::translate("HoverValue", "Form"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_text = new QTextEdit(this);
    m_text->setObjectName("Hover_textEdit");
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_text->setSizeAdjustPolicy(QAbstractScrollArea::AdjustIgnored);
    m_layout->addWidget(m_text);
}

void HoverValue::hideTip() {
    m_scrollValue = 0;
    m_visibleView = false;
    hide();
}

void HoverValue::initHoverView(QString name, QPoint& pointerPos, QPoint& wordPos, QPoint& globalPos, int& tolerance) {
    const VariableLookup& vars = lookup();
    if (!vars.isVariable || !vars.isVariable(name)) {
        SLog::SpdLogLoad::Instance()->PrintLog(SLog::LogDebug, "HoverValue.cpp", "initHoverView", __LINE__, "%s",
                                               "IsExitInVarList no value -> hide");
        hideTip();
        return;
    }
    const int perLine = zaio::editor::tipCharsPerLine(width(), fontMetrics().horizontalAdvance('9'));
    const QString content = vars.displayText ? vars.displayText(name, perLine) : QString();
    const zaio::editor::TipLayout tip = zaio::editor::tipLayout(name, content);
    resize(450, 200);
    if (content.isEmpty()) {
        hideTip();
        return;
    }
    if (isVisible() && m_visibleView && content != m_shownContent) {
        m_visibleView = false;
        m_shownContent = content;
    }
    m_anchor = globalPos;
    if (std::abs(wordPos.x() - pointerPos.x()) <= tolerance && wordPos.y() != pointerPos.y() && !m_visibleView) {
        SLog::SpdLogLoad::Instance()->PrintLog(SLog::LogDebug, "HoverValue.cpp", "initHoverView", __LINE__, "%d:%d",
                                               m_anchor.x(), m_anchor.y());
        move(m_anchor.x() + 10, m_anchor.y() + m_blockHeight + 1);
        m_text->clear();
        resize(tip.size);
        m_text->setPlainText(tip.text);
        m_text->document()->adjustSize();
        m_scrollValue = 0;
        m_scrollMaximum = int(m_text->document()->size().height());
        m_visibleView = true;
        show();
    }
}

void HoverValue::msEditorwheel(bool up) {
    QScrollBar* vertical = m_text->verticalScrollBar();
    if (up) {
        m_scrollValue = std::max(m_scrollValue - 50, 0);
    } else {
        m_scrollValue = std::min(m_scrollValue + 50, m_scrollMaximum);
        vertical->setValue(m_scrollValue);
    }
    if (vertical->isVisible())
        vertical->setValue(m_scrollValue);
    else if (m_text->horizontalScrollBar()->isVisible())
        m_text->horizontalScrollBar()->setValue(m_scrollValue);
}

bool HoverValue::GetVisibleScrollBar() const {
    return m_text->verticalScrollBar()->isVisible() || m_text->horizontalScrollBar()->isVisible();
}
