// Construction, colours and fonts, zoom, the declaration tip, hover and focus of the script editor.
#include "zelvara/zv_io_qt/script_editor.hpp"

#include "zelvara/zv_io_qt/command_highlighter.hpp"
#include "zelvara/zv_io_qt/font_setting.hpp"
#include "zelvara/zv_io_qt/help_lookup.hpp"
#include "zelvara/zv_io_qt/script_editor/auto_indent.hpp"
#include "zelvara/zv_io_qt/script_editor/code_fold.hpp"
#include "zelvara/zv_io_qt/script_editor/code_prompt.hpp"
#include "zelvara/zv_io_qt/script_editor/condition_dialog.hpp"
#include "zelvara/zv_io_qt/script_editor/function_jump.hpp"
#include "zelvara/zv_io_qt/script_editor/hover_value.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/ZxViewBase/custom_action.hpp>
#include <zelvara/ZxViewBase/lexer_vezado.hpp>
#include <zelvara/ZxViewBase/zv_menu.hpp>
#include <zelvara/ZxViewBase/zx_tips.hpp>
#include <zelvara/zv_logger/logger.hpp>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTimer>
#include <QWheelEvent>

#include <cstdint>
#include <string>

namespace {

const QColor kSelection(36, 160, 199);
const QColor kMarginPaper("#FAFAFA");

}  // namespace

MScriptEditor::MScriptEditor(QWidget* parent, bool highlight) : EditorBase(parent) {
    zelv::desktop::registerDesktopRecords();
    setAcceptDrops(true);
    initLexer(highlight);
    initSideBar();

    setMouseTracking(true);
    m_declarationTip = new QLabel(this, Qt::Tool | Qt::FramelessWindowHint);
    m_declarationTip->hide();
    m_declarationTipTimer = new QTimer(this);
    connect(m_declarationTipTimer, &QTimer::timeout, this, [this] {
        m_declarationTip->setText(tr("申明位置:%1").arg(m_declarationText));
        m_declarationTip->adjustSize();
        const int half = QFontMetrics(QPlainTextEdit().font()).height() / 2;
        m_declarationTip->move(QCursor::pos() + QPoint(0, half));
        if (!m_declarationText.isEmpty()) m_declarationTip->show();
        m_declarationTipTimer->stop();
    });
    attachCompanions();

    m_smartIndentAction = new CustomAction(tr("智能缩进"), QStringLiteral("Ctrl+I"), nullptr, 24);
    m_smartIndentAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    connect(m_smartIndentAction, &QAction::triggered, this, [this] {
        if (m_companions.restoreIndent) m_companions.restoreIndent();
    });
    m_commentStyle = DATATYPE::COMMEND_CODE_STYLE(0);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    setLexerFontColor_NUMBER();
    setLexerFontColor_SINGLE_QUOTED();
    setLexerFontColor_DOUBLE_QUOTED();
    setLexerFontColor_KEYWORD();
    setLexerFontColor_COMMENT();
    setLexerFontColor_Common();
    setLexerFontColor_Variable();
    setLexerFontColor_Func();

    setLineWrapMode(QPlainTextEdit::NoWrap);
    connect(this, &EditorBase::signalClickMessage, this, &MScriptEditor::appendBreakPointSlots);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &MScriptEditor::showCustomRightMenu);
    createCustomMenu();
    SetTabWidth(4);
    setFocusPolicy(Qt::StrongFocus);

    m_guideColumn = 120;
    initSlot();

    QString sheet;
    QFile qss(QStringLiteral(":/scriptEditor/hover_value.qss"));
    if (qss.open(QIODevice::ReadOnly | QIODevice::Text)) sheet = QString::fromUtf8(qss.readAll());
    if (m_companions.setValueTipStyle) m_companions.setValueTipStyle(sheet);

    QPalette p = palette();
    p.setColor(QPalette::All, QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::All, QPalette::Highlight, kSelection);
    setPalette(p);
    QColor line = kSelection;
    line.setAlpha(25);
    SetCurrentLineColor(line);

    initZoomTip();
    setCornerWidget(new QWidget());
}

MScriptEditor::~MScriptEditor() {
    DetachLexer();
    delete m_lexer;
    delete m_zoomTip;
    delete m_smartIndentAction;
}

// The companions live in their own classes; this is where they are made and hooked in. The
// completion lists read the lexer's words, so the lexer is attached before.
void MScriptEditor::attachCompanions() {
    m_autoIndent = new AutoIndent(this);
    m_codeFold = std::make_unique<CodeFold>(this);
    m_codePrompt = std::make_unique<CodePrompt>(this);
    m_functionJump = std::make_unique<FunctionJump>(this);
    m_hoverValue = new HoverValue(this);
    m_hoverValue->hide();
    connect(m_codeFold.get(), &CodeFold::runSectionCode, this, &MScriptEditor::runSelectCodeSignal);
    connect(m_functionJump.get(), &FunctionJump::openFunction, this, &MScriptEditor::jumpPath);

    ScriptEditorCompanions& c = m_companions;
    c.indentWidth = [this] { return m_autoIndent->indentWidth(); };
    c.clearIndent = [this](int line, int width) { m_autoIndent->ClearIndent(line, width); };
    c.restoreIndent = [this] { m_autoIndent->RestoreIndentSlot(); };
    c.runSection = [this] { return m_codeFold->runSection(); };
    c.runSectionAndForward = [this] { m_codeFold->runSectionAndForword(); };
    c.runNextAllSections = [this] { m_codeFold->runNextAllSectionCode(); };
    c.insertSection = [this] { m_codeFold->insterSection(); };
    c.queryAbsolutePath = [this](const QString& word) { return m_functionJump->queryAbsolutePath(word); };
    c.jumpToFunction = [this] { m_functionJump->jumpToFunction(); };
    c.keywordListFromEnd = [] { return CodePrompt::getKeywordListFromEnd(); };
    c.showValueTip = [this](const QString& word, const QPoint& mouse, const QPoint& caretCentre, const QPoint& global,
                            int lineHeight, int pixelSize) {
        QPoint pointer = mouse, wordAt = caretCentre, globalAt = global;
        int fontPixels = pixelSize;
        m_hoverValue->SetBlockHeight(lineHeight);
        m_hoverValue->initHoverView(word, pointer, wordAt, globalAt, fontPixels);
    };
    c.hideValueTip = [this] {
        m_hoverValue->SetVisibleView(false);
        m_hoverValue->hide();
    };
    c.valueTipVisible = [this] { return m_hoverValue->isVisible(); };
    c.valueTipScrollable = [this] { return m_hoverValue->GetVisibleScrollBar(); };
    c.setValueTipStyle = [this](const QString& sheet) { m_hoverValue->setStyleSheet(sheet); };
    c.openConditionDialog = [this](int line, const QPoint& global) {
        if (!m_condition) m_condition = std::make_unique<Condition>(this, nullptr);
        m_condition->setFileName(m_fileName);
        m_condition->setPath(m_filePath);
        m_condition->intiLine(line);
        m_condition->setLineNumber(line);
        m_condition->move(global);
        m_condition->ShowTop();
        m_condition->showNormal();
        m_condition->raise();
        m_condition->activateWindow();
    };
}

void MScriptEditor::initLexer(bool highlight) {
    m_lexer = new LexerVezado(nullptr);
    auto* highlighter = new KRN::CommandHighlighter(document());
    highlighter->setToHighlight(highlight);
    m_lexer->SetHighlighter(highlighter);
    SetLexer(m_lexer);
    m_lexer->SetColor(QColor(Qt::blue), LexerVezado::Command);
    m_lexer->SetColor(QColor(Qt::green), LexerVezado::Number);
    m_lexer->SetAutoIndentStyle(1);
}

void MScriptEditor::initSideBar() {
    const struct {
        int width;
        MarginArea::MarginType type;
        bool clickable;
    } margins[] = {
        {8, MarginArea::NumberMargin, false},   {26, MarginArea::IconNumberMargin, true},
        {4, MarginArea::NumberMargin, false},   {24, MarginArea::FoldMargin, true},
        {4, MarginArea::NumberMargin, false},
    };
    for (int i = 0; i < 5; ++i) {
        SetMarginWidth(i, margins[i].width);
        if (margins[i].type != MarginArea::NumberMargin) SetMarginType(i, margins[i].type);
        EnableClick(i, margins[i].clickable);
        SetMarginPaper(i, kMarginPaper);
    }
    EnableAutoLineNumber(1, true);
    UpdateMarginWidth();
    SetAutocompletionNumber(2);
    update();
}

void MScriptEditor::initSlot() {
    connect(this, &QPlainTextEdit::blockCountChanged, this, &MScriptEditor::textBlockChangedSlots);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &MScriptEditor::cursorChangedSlots);
    connect(this, &QPlainTextEdit::textChanged, this, &MScriptEditor::textChangedSlot);
    connect(this, &QPlainTextEdit::undoAvailable, this, [this](bool on) { m_undoAvailable = on; });
    connect(this, &QPlainTextEdit::redoAvailable, this, [this](bool on) { m_redoAvailable = on; });
    connect(this, &QPlainTextEdit::copyAvailable, this, [this](bool on) { m_copyAvailable = on; });
}

void MScriptEditor::initZoomTip() {
    m_zoomLabelBox = new QWidget(this, Qt::Tool | Qt::FramelessWindowHint);
    auto* layout = new QHBoxLayout(m_zoomLabelBox);
    layout->setContentsMargins(8, 9, 8, 7);
    layout->setSpacing(0);
    auto* label = new QLabel(m_zoomLabelBox);
    layout->addWidget(label);
    m_zoomLabelBox->setStyleSheet(
        QStringLiteral(".QWidget{background: #fafafa;\nborder: 0.5px solid #cccccc;\nborder-radius: 2px;}"));
    label->setStyleSheet(QStringLiteral(
        "font-family: SourceHanSansCN-Regular;\nfont-size: 12px;\ncolor: #676767;\nline-height: 12px;"));
    m_zoomTip = new Zx_ToolTipWidget(QString(), tr("当前缩放文字"), QString(), false, nullptr);
    m_zoomTipTimer = new QTimer(this);
    connect(
        m_zoomTipTimer, &QTimer::timeout, this,
        [this] {
            m_zoomTip->hide();
            m_zoomLabelBox->hide();
            m_zoomTipTimer->stop();
            ZxFontSettingInterface::WriteFontSettingConfig(font(), SCRIPT_EDITOR_FONT);
            emit signalWriteFont(SCRIPT_EDITOR_BTN);
        },
        Qt::DirectConnection);

    m_zoomInShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), this);
    m_zoomInShortcut->setContext(Qt::WidgetShortcut);
    connect(m_zoomInShortcut, &QShortcut::activated, this, [this] { FontZoom(1); }, Qt::DirectConnection);
    m_zoomOutShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), this);
    m_zoomOutShortcut->setContext(Qt::WidgetShortcut);
    connect(m_zoomOutShortcut, &QShortcut::activated, this, [this] { FontZoom(-1); }, Qt::DirectConnection);
}

// ---- file record ----

void MScriptEditor::setFileInfo(QString path) {
    m_filePath = path;
    m_fileName = path.split(QLatin1Char('/')).last();
}

void MScriptEditor::setFileStatus(SAVE_STATUS status) { m_saveStatus = status; }

FILE_INFO MScriptEditor::getFileInfo() { return {m_fileName, m_filePath, m_saveStatus}; }

QTextCursor MScriptEditor::gotoLine(int line) {
    QTextBlock block = document()->findBlockByNumber(line);
    QTextCursor cursor = textCursor();
    if (block.isValid()) {
        cursor.setPosition(block.position());
        setTextCursor(cursor);
    }
    return cursor;
}

void MScriptEditor::cursorChangedSlots() { m_declarationTip->hide(); }

void MScriptEditor::textBlockChangedSlots(int) {
    m_declarationTip->hide();
    processBreakMove(m_breakMoveDirection);
    emit signalBlockChange();
}

void MScriptEditor::undoSlots() { document()->undo(); }

void MScriptEditor::processBreakMove(BREAK_MOVE_DIRECTION) {}

void MScriptEditor::jumpPath(QString path) { emit jumpToFunctionDefine(path); }

QString MScriptEditor::getKeywordListFromEnd() {
    const auto* answer = static_cast<const std::string*>(Communicate::queryBackInfo(QStringLiteral("keyword_list"), nullptr));
    return answer ? QString::fromStdString(*answer) : QString();
}

QStringList MScriptEditor::getAllFunctionNames() {
    const QString list = m_companions.keywordListFromEnd ? m_companions.keywordListFromEnd() : QString();
    return list.split(QLatin1Char(';'));
}

int MScriptEditor::getCursorPosition() { return textCursor().blockNumber() + 1; }

QString MScriptEditor::getCursorText() const { return textCursor().block().text(); }

void MScriptEditor::insertSnippet(const QString& text) {
    QTextCursor cursor = textCursor();
    cursor.insertText(text);
    setTextCursor(cursor);
}

QList<w2dba> MScriptEditor::gainFuncName(const QString& name) { return SqliteOperator().queryFuncNameByName(name); }

void MScriptEditor::setCommendCodeStyle(DATATYPE::COMMEND_CODE_STYLE style) { m_commentStyle = style; }

void MScriptEditor::textChangedSlot() {}

void MScriptEditor::setLineXPosition(int x) { m_guideColumn = x; }

void MScriptEditor::SetHideToolTip(bool hide) { m_suppressZoomTip = hide; }

LexerVezado* MScriptEditor::getLexer() { return m_lexer; }

// ---- colours and fonts ----

void MScriptEditor::setLexerFontColor_NUMBER(QColor color) { m_lexer->SetColor(color, LexerVezado::Number); }
void MScriptEditor::setLexerFontColor_KEYWORD(QColor color) { m_lexer->SetColor(color, LexerVezado::Keyword); }
void MScriptEditor::setLexerFontColor_SINGLE_QUOTED(QColor color) { m_lexer->SetColor(color, LexerVezado::SingleQuoted); }
void MScriptEditor::setLexerFontColor_DOUBLE_QUOTED(QColor color) { m_lexer->SetColor(color, LexerVezado::DoubleQuoted); }
void MScriptEditor::setLexerFontColor_COMMENT(QColor color) {
    m_lexer->SetColor(color, LexerVezado::PercentComment);
    m_lexer->SetColor(color, LexerVezado::BlockComment);
}
void MScriptEditor::setLexerFontColor_Variable(QColor color) { m_lexer->SetColor(color, LexerVezado::Variable); }
void MScriptEditor::setLexerFontColor_Func(QColor color) { m_lexer->SetColor(color, LexerVezado::Function); }
void MScriptEditor::setLexerFontColor_Common(QColor color) { m_lexer->SetDefaultColor(color); }
void MScriptEditor::setLexerFontColor_Verification(QColor color) { m_lexer->SetColor(color, LexerVezado::DataVerification); }

void MScriptEditor::setLexerFont(QFont font) {
    m_lexer->SetFont(font, -1);
    m_lexer->SetDefaultFont(font);
    UpdateAllMarginWidth();
}

void MScriptEditor::setMarginFont(QFont font) {
    SetMarginFont(1, font);
    UpdateMarginWidth();
}

void MScriptEditor::setMarginColor(QColor color) {
    SetMarginColor(1, color);
    update();
}

void MScriptEditor::UpdateAllMarginWidth() {
    const double f = font().pixelSize() / 14.0;
    SetMarginWidth(3, std::max(1, int(16 * f)));
    SetMarginWidth(0, std::max(1, int(8 * f)));
    SetMarginWidth(2, std::max(1, int(4 * f)));
    SetMarginWidth(4, std::max(1, int(4 * f)));
    UpdateMarginWidth();
}

// ---- zoom ----

void MScriptEditor::FontZoom(int step) {
    if (GetLexer()) GetLexer()->ZoomChange(step);
    UpdateAllMarginWidth();
    const int pixels = font().pixelSize();
    emit FontSizeChangedSignal(pixels);
    if (!m_suppressZoomTip) {
        m_zoomTip->ResetContentText(tr("当前缩放字号：%1pt").arg(pixels), QString(), QString(), false);
        const QPoint centre((width() + 1) / 2 - (m_zoomLabelBox->width() + 1) / 2,
                            (height() + 1) / 2 - (m_zoomLabelBox->height() + 1) / 2);
        m_zoomTip->move(mapToGlobal(centre));
        m_zoomTip->setFocusPolicy(Qt::NoFocus);
        m_zoomTip->show();
        m_zoomTipTimer->start(2000);
        m_zoomLabelBox->clearFocus();
        setFocus(Qt::OtherFocusReason);
    }
    m_suppressZoomTip = false;
}

// ---- declaration tip, hover and mouse ----

void MScriptEditor::showTips() { m_declarationTipTimer->start(500); }

void MScriptEditor::mouseMoveEvent(QMouseEvent* e) {
    EditorBase::mouseMoveEvent(e);
    QTextCursor under = cursorForPosition(e->position().toPoint());
    under.select(QTextCursor::WordUnderCursor);
    m_hoverWord = under.selectedText();

    const auto* debug = static_cast<const std::int32_t*>(Communicate::queryBackInfo(QStringLiteral("debug_mode"), nullptr));
    const auto* waiting = static_cast<const bool*>(Communicate::queryBackInfo(QStringLiteral("get_state_in"), nullptr));
    if (waiting && !*waiting) {
        const QPoint global = e->globalPosition().toPoint();
        const QRect frame(mapToGlobal(QPoint(0, 0)), size());
        const bool inside = global.x() > frame.left() + 60 && global.x() <= frame.right() + 1 - 5 &&
                            global.y() > frame.top() + 5 && global.y() <= frame.bottom() + 1 - 5;
        if (debug && *debug != 0 && inside && !m_hoverWord.isEmpty() && m_companions.showValueTip) {
            const QTextCursor at = cursorForPosition(e->position().toPoint());
            const QRect caret = cursorRect(at);
            const int lineHeight = document()->firstBlock().layout()->lineCount() > 0
                                       ? int(document()->firstBlock().layout()->lineAt(0).height())
                                       : fontMetrics().height();
            m_companions.showValueTip(m_hoverWord, e->position().toPoint(), caret.center(), QCursor::pos(),
                                      lineHeight, font().pixelSize());
        } else if (m_companions.hideValueTip) {
            m_companions.hideValueTip();
        }
    }
    m_declarationText = m_companions.queryAbsolutePath ? m_companions.queryAbsolutePath(m_hoverWord) : QString();
    m_declarationPath = m_declarationText;
    if (!m_declarationText.isEmpty()) m_declarationTip->hide();
}

void MScriptEditor::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    if (e->modifiers() & Qt::ControlModifier && e->button() == Qt::LeftButton) {
        m_declarationPath = m_companions.queryAbsolutePath ? m_companions.queryAbsolutePath(m_hoverWord) : QString();
        if (QFileInfo(m_declarationPath).isFile() && m_companions.jumpToFunction) m_companions.jumpToFunction();
    }
    EditorBase::mousePressEvent(e);
}

void MScriptEditor::mouseReleaseEvent(QMouseEvent* e) { EditorBase::mouseReleaseEvent(e); }

void MScriptEditor::wheelEvent(QWheelEvent* e) {
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    if (m_companions.valueTipVisible && m_companions.valueTipVisible()) {
        if (m_companions.valueTipScrollable && m_companions.valueTipScrollable()) {
            if (!m_hoverWord.isEmpty()) emit changeTextWheelSignal(e->angleDelta().y() / 120 > 0);
            e->accept();
            return;
        }
        if (verticalScrollBar()->isVisible()) {
            if (m_companions.hideValueTip) m_companions.hideValueTip();
            return;
        }
    }
    if (e->modifiers() == Qt::ControlModifier) {
        FontZoom(e->angleDelta().y());
        e->accept();
        return;
    }
    EditorBase::wheelEvent(e);
}

void MScriptEditor::paintEvent(QPaintEvent* e) {
    EditorBase::paintEvent(e);
    QPainter painter(viewport());
    painter.setPen(QColor("#f7ecf9"));
    const int x = int(m_guideColumn * fontMetrics().averageCharWidth()) + 2;
    painter.drawLine(x, 0, x, viewport()->height());
}

void MScriptEditor::focusInEvent(QFocusEvent* e) {
    EditorBase::focusInEvent(e);
    if (!m_reloadOnFocus) return;
    m_reloadOnFocus = false;
    if (!hasFocus() || !QFileInfo(m_filePath).isFile()) return;
    if (Completer() && Completer()->popup()->isVisible()) return;
    // Unsaved edits win over the file on disk: only an unmodified document takes its text.
    if (document()->isModified()) return;
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logger::Logger::LogPrintf(logger::DEBUG, "zv_io_qt/script_editor", __LINE__, "MScriptEditor", "focusInEvent",
                                  true, "%s", ("Failed to open file: " + m_filePath).toUtf8().constData());
        return;
    }
    const QString text = QString::fromUtf8(file.readAll());
    if (text == toPlainText()) return;
    m_savedCursor = textCursor();
    const int position = m_savedCursor.position();
    setPlainText(text);
    QTextCursor cursor = textCursor();
    cursor.setPosition(std::min(position, int(document()->characterCount()) - 1));
    setTextCursor(cursor);
    m_savedCursor = cursor;
}

void MScriptEditor::focusOutEvent(QFocusEvent* e) { EditorBase::focusOutEvent(e); }

// ---- help ----

void MScriptEditor::PushHelpDataUrl(const QString& name) {
    if (name.isEmpty()) return;
    const auto* port = static_cast<const std::uint16_t*>(Communicate::queryBackInfo(QStringLiteral("start_http_server"), nullptr));
    const QList<w2dba> rows = SqliteOperator().queryFuncInfoByName(name);
    if (rows.isEmpty() || !port) return;
    Help::showHelp(QStringLiteral("http://127.0.0.1:%1%2").arg(*port).arg(rows.first().pageUrl));
}
