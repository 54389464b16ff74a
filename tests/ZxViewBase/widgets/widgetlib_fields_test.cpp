// The widget library's line edits (decorations, copy button, validation state, editing menu,
// callbacks) and its validation indicators.
#include "zelvara/ZxViewBase/custom_action.hpp"
#include "zelvara/ZxViewBase/widgetlib/button.hpp"
#include "zelvara/ZxViewBase/widgetlib/label.hpp"
#include "zelvara/ZxViewBase/widgetlib/line_edit.hpp"

#include <QClipboard>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace zelv::widgets;
using edit::line::DecorativeFieldEdit;

// The left and right paddings of the normal and the hover rule of the applied sheet.
struct Paddings {
    int left, right, hover_left, hover_right;
};

// Cuts the body of a rule out of the sheet, from its selector to the next closing brace, and reads
// the paddings there. The selectors searched for include the opening brace, so the normal rule
// cannot match the text of the hover rule.
Paddings paddingsOf(const QString& sheet) {
    const auto first = [&](const QString& rule) {
        const int at = sheet.indexOf(rule);
        const int end = sheet.indexOf(QLatin1Char('}'), at);
        const QString body = sheet.mid(at, end - at);
        const auto px = [&](const char* key) {
            const QRegularExpression re(QString::fromLatin1(key) + QStringLiteral(":\\s*(-?\\d+)px"));
            const QRegularExpressionMatch m = re.match(body);
            // A padding that is missing from the rule becomes -1000, which no case expects, so it
            // fails the comparison and cannot pass for a zero.
            return m.hasMatch() ? m.captured(1).toInt() : -1000;
        };
        return std::pair{px("padding-left"), px("padding-right")};
    };
    const auto normal = first(QStringLiteral("QLineEdit#decorativeFieldEdit {"));
    const auto hover = first(QStringLiteral("QLineEdit#decorativeFieldEdit:hover {"));
    return {normal.first, normal.second, hover.first, hover.second};
}

// The label is created without a parent and handed to the field. The pixmap gives it the 16 px
// width that the expected paddings are based on.
label::BaseLabel* sixteenPixelLabel() {
    auto* label = new label::BaseLabel;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    label->setPixmap(pixmap);
    return label;
}

TEST(WidgetFields, DecorationsSetTheInnerWidthsOfTheSheet) {
    struct Case {
        const char* what;
        int left_decorations, right_decorations;
        int left, right;
    };
    // The widths do not grow in equal steps. Without a decoration a side has 8 px, the first 16 px
    // decoration brings it to 22, and a second adds 18 more for 40. Each side is counted on its
    // own.
    const Case cases[] = {
        {"none", 0, 0, 8, 8},
        {"one 16 px on the right", 0, 1, 8, 22},
        {"one 16 px on the left", 1, 0, 22, 8},
        {"one on each side", 1, 1, 22, 22},
        {"two on the right", 0, 2, 8, 40},
    };
    for (const Case& c : cases) {
        DecorativeFieldEdit field;
        for (int i = 0; i < c.left_decorations; ++i) field.addLeftDecoration(sixteenPixelLabel());
        for (int i = 0; i < c.right_decorations; ++i)
            field.addRightDecoration(new button::push::decoration::CopyButton(nullptr));
        field.addLeftDecoration(static_cast<label::BaseLabel*>(nullptr));  // ignored
        // The sheet is reset after the last decoration is in place. The widths the field reports
        // and the paddings written into the sheet are then compared with the same numbers, so the
        // two cannot drift apart.
        field.resetStyleSheet();
        EXPECT_EQ(field.objectName(), QStringLiteral("decorativeFieldEdit"));
        EXPECT_EQ(field.leftInnerWidth(), c.left) << c.what;
        EXPECT_EQ(field.rightInnerWidth(), c.right) << c.what;
        const Paddings p = paddingsOf(field.styleSheet());
        EXPECT_EQ(p.left, c.left) << c.what;
        EXPECT_EQ(p.right, c.right) << c.what;
        // The hover rule has one pixel less on each side, so 22 becomes 21 and 8 becomes 7.
        EXPECT_EQ(p.hover_left, c.left - 1) << c.what;
        EXPECT_EQ(p.hover_right, c.right - 1) << c.what;
    }
}

TEST(WidgetFields, CopyButtonCopiesOnlyAText) {
    QClipboard* clipboard = QApplication::clipboard();
    // The clipboard gets a known text first, so that a click with an empty field can be seen to
    // leave it alone and not replace it with an empty string.
    clipboard->setText(QStringLiteral("kept"));
    edit::line::common::CopiableFieldEdit field;
    field.resetStyleSheet();
    // The built-in copy button counts as one 16 px decoration on the right, which gives the same
    // 22 as in the table above.
    EXPECT_EQ(field.rightInnerWidth(), 22);
    EXPECT_EQ(field.copyButton()->size(), QSize(16, 16));
    field.copyButton()->click();
    EXPECT_EQ(clipboard->text(), QStringLiteral("kept"));
    field.setText(QStringLiteral("路径 /tmp/x"));
    field.copyButton()->click();
    EXPECT_EQ(clipboard->text(), QStringLiteral("路径 /tmp/x"));
}

TEST(WidgetFields, ValidateStateSetsOneFlagAndOtherTypesClearAll) {
    edit::line::FieldEdit field;
    field.resetStyleSheet();
    EXPECT_EQ(field.objectName(), QStringLiteral("fieldEdit"));
    EXPECT_EQ(field.sizeHint().height(), 24);
    field.updateErrorState(true);
    field.updateValidateState(QtWarningMsg, true);
    field.updateValidateState(QtInfoMsg, true);
    EXPECT_TRUE(field.property("error").toBool());
    EXPECT_TRUE(field.property("warn").toBool());
    EXPECT_TRUE(field.property("info").toBool());
    // The three flags are separate properties: clearing the warning must leave the error set.
    field.updateValidateState(QtWarningMsg, false);
    EXPECT_FALSE(field.property("warn").toBool());
    EXPECT_TRUE(field.property("error").toBool());
    // A message type with no flag of its own resets all three, even though the argument is true.
    // This is how a field gets back to its neutral look in one call.
    field.updateValidateState(QtDebugMsg, true);
    EXPECT_FALSE(field.property("error").toBool());
    EXPECT_FALSE(field.property("warn").toBool());
    EXPECT_FALSE(field.property("info").toBool());
}

// The menu's entries by their text, separators left out.
std::map<QString, QAction*> entries(QMenu& menu) {
    std::map<QString, QAction*> out;
    for (QAction* a : menu.actions())
        if (!a->isSeparator()) out[a->text()] = a;
    return out;
}

TEST(WidgetFields, EditingMenuEnablesWhatTheFieldAllows) {
    edit::line::FieldEdit field(QStringLiteral("hello"));
    // With an empty clipboard, no selection and no edits yet, only selecting everything is
    // possible. Paste depends on the clipboard, so a text left there by another test would change
    // the result.
    QApplication::clipboard()->clear();
    std::unique_ptr<QMenu> menu(field.createContextMenu());
    ASSERT_TRUE(menu);
    QStringList order;
    for (QAction* a : menu->actions()) order << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(order, (QStringList{"撤销", "恢复", "-", "复制", "剪切", "粘贴", "全选", "-", "删除"}));
    auto e = entries(*menu);
    for (const char* t : {"复制", "剪切", "删除", "粘贴", "撤销", "恢复"})
        EXPECT_FALSE(e[QString::fromUtf8(t)]->isEnabled()) << t;
    EXPECT_TRUE(e[QStringLiteral("全选")]->isEnabled());
    EXPECT_TRUE(dynamic_cast<CustomAction*>(e[QStringLiteral("删除")]));

    field.setSelection(0, 2);
    QApplication::clipboard()->setText(QStringLiteral("clip"));
    // The enabled states are worked out when a menu is created, so a new one is needed after the
    // selection and clipboard change. Replacing it deletes the old menu, and the map is refilled
    // so that it holds no actions of that menu.
    menu.reset(field.createContextMenu());
    e = entries(*menu);
    for (const char* t : {"复制", "剪切", "删除", "粘贴"}) EXPECT_TRUE(e[QString::fromUtf8(t)]->isEnabled()) << t;
    // The selection covers "he", so deleting it turns "hello" into "llo". That edit is also what
    // makes undo available in the next menu.
    e[QStringLiteral("删除")]->trigger();
    EXPECT_EQ(field.text(), QStringLiteral("llo"));
    menu.reset(field.createContextMenu());
    EXPECT_TRUE(entries(*menu)[QStringLiteral("撤销")]->isEnabled());
}

TEST(WidgetFields, CallbacksAreReplacedNotStacked) {
    edit::line::BaseEdit field;
    int first = 0, second = 0;
    QString finished;
    field.setTextChangedCallback([&](const QString&) { ++first; });
    field.setTextChangedCallback([&](const QString&) { ++second; });
    field.setEditFinishedCallback([&](const QString& t) { finished = t; });
    field.setText(QStringLiteral("abc"));
    // The second setter disconnected the first callback: a single text change calls the newer one
    // once and the older one not at all.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The signal has no argument and is emitted by hand, as nobody presses Return here. The
    // callback still gets the text, so the field has to pass its current content along.
    emit field.editingFinished();
    EXPECT_EQ(finished, QStringLiteral("abc"));
    field.setTextChangedCallback({});
    field.setText(QStringLiteral("abcd"));  // an empty callback is never called
    EXPECT_EQ(second, 1);
}

TEST(WidgetFields, InplaceEditorStartsHiddenAndShowsOverARectangle) {
    QWidget host;
    host.resize(300, 100);
    edit::line::InplaceEdit editor(&host);
    // isHidden() is used because the host is not shown yet: a child of a hidden parent is never
    // visible, so isVisible() would prove nothing. The editor must be hidden explicitly, or it
    // would appear together with its host.
    EXPECT_TRUE(editor.isHidden());
    EXPECT_TRUE(editor.hasMouseTracking());
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // The rectangle is in the host's coordinates. One call places the editor, fills it, selects
    // the whole text and shows it.
    editor.show(QRect(10, 5, 120, 20), QStringLiteral("名字"), true);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.geometry(), QRect(10, 5, 120, 20));
    EXPECT_EQ(editor.selectedText(), QStringLiteral("名字"));
    editor.transferMouseMove(false);
    EXPECT_FALSE(editor.hasMouseTracking());
}

TEST(WidgetIndicators, ValidatorVerdictShowsOrClearsTheMessage) {
    // Both variants are run through a pointer to the base class, so the icon version must keep
    // every verdict and page change of the plain one.
    for (const bool with_icon : {false, true}) {
        std::unique_ptr<indicator::ValidateIndicator> box = with_icon
                                                                ? std::make_unique<indicator::IconMessageIndicator>()
                                                                : std::make_unique<indicator::ValidateIndicator>();
        box->setupComponents();
        EXPECT_EQ(box->objectName(), QStringLiteral("validateContainer"));
        auto* stack = qobject_cast<QStackedLayout*>(box->layout());
        ASSERT_TRUE(stack);
        EXPECT_EQ(stack->currentWidget(), box->emptyPage());
        // The text is kept in a variable because the check function takes it by non-const
        // reference and may rewrite it.
        QString text = QStringLiteral("42");
        EXPECT_TRUE(box->validate(text, QStringLiteral("unused")));  // no validator yet
        EXPECT_EQ(stack->currentWidget(), box->emptyPage());

        QIntValidator range(0, 10);
        box->setValidator(&range);
        EXPECT_FALSE(box->validate(text, QStringLiteral("请输入0到10")));
        EXPECT_EQ(stack->currentWidget(), box->errorPage());
        EXPECT_EQ(box->errorLabel()->text(), QStringLiteral("请输入0到10"));
        text = QStringLiteral("7");
        EXPECT_TRUE(box->validate(text, QStringLiteral("请输入0到10")));
        EXPECT_EQ(stack->currentWidget(), box->emptyPage());

        text = QStringLiteral("x");
        // This form takes the check as a function. "x" is not "ok", so the verdict is false and
        // the message of this call replaces the earlier one.
        EXPECT_FALSE(box->validate(
            text, [](QString& t) { return t == "ok" ? QValidator::Acceptable : QValidator::Invalid; },
            QStringLiteral("bad")));
        EXPECT_EQ(box->errorLabel()->text(), QStringLiteral("bad"));
        // An empty function counts as no check, so the verdict is true. "x" would fail the integer
        // range set above, so this form does not fall back on that validator.
        EXPECT_TRUE(box->validate(text, std::function<QValidator::State(QString&)>{}, QStringLiteral("bad")));

        // The icon variant puts a 12 px mark before the message.
        const auto marks = box->errorPage()->findChildren<QLabel*>();
        // The message label is a QLabel as well, so only labels that carry a pixmap are counted as
        // marks.
        int pixmaps = 0;
        for (QLabel* l : marks)
            if (!l->pixmap().isNull()) {
                ++pixmaps;
                EXPECT_EQ(l->pixmap().size(), QSize(12, 12));
            }
        EXPECT_EQ(pixmaps, with_icon ? 1 : 0);
    }
}

TEST(WidgetIndicators, ValidateBeforeSetupReturnsTheVerdictOnly) {
    // setupComponents() is left out on purpose. The verdict comes from the validator alone: 99
    // lies outside 0 to 10 and is refused, and neither call may touch pages that do not exist.
    indicator::ValidateIndicator box;
    QIntValidator range(0, 10);
    box.setValidator(&range);
    QString text = QStringLiteral("99");
    EXPECT_FALSE(box.validate(text, QStringLiteral("m")));
    box.setError(true);  // no pages yet: nothing to show
}

}  // namespace
