// Grabs styled message boxes of several kinds (the kinds, a link, wrapped text, hidden buttons, the
// wide layout, each default button) as PNG files in a folder, each also after a key press, a hover,
// a press and with its buttons disabled. Run it against two builds (LD_LIBRARY_PATH) and compare the
// files byte for byte: a change meant only to be faster draws the same. Usage: output-folder; under
// an X server (xvfb-run -a).
#include "zelvara/ZxViewBase/zx_message_box.hpp"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

struct Case {
    const char* name;
    std::function<void()> call;
};

ZxMessageBox* shownBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<ZxMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    QApplication app(argc, argv);
    const QString out = argv[1];
    using namespace ZxMessageBoxSatus;
    const QString text = "文件已被修改，是否保存更改？";
    const QString longText =
        "The file could not be written because the disk is full or the folder is read-only; "
        "free some space or choose another folder, then try to save again. 请检查磁盘空间后重试。";
    const QString link = "See <a href=\"https://example.org/x\">the log file</a> for details.";
    const Case cases[] = {
        {"information", [&] { ZxMessageBox::information("", text); }},
        {"warning", [&] { ZxMessageBox::information("", text, WARNING); }},
        {"error_cancel", [&] { ZxMessageBox::information("", text, ERROR_MSG, true, true, true, {}, {}, {},
                                                         nullptr, false, CANCEL_BTN); }},
        {"question_titled", [&] { ZxMessageBox::information("Save?", text, MESSAGE_TPYE(7), true, true, true,
                                                            "保存", "不保存", "取消"); }},
        {"link", [&] { ZxMessageBox::information("Log", link, MESSAGE_TPYE(7)); }},
        {"wrapped", [&] { ZxMessageBox::information("", longText, WARNING); }},
        {"no_cancel", [&] { ZxMessageBox::information("", text, INFORMATION, true, false, true); }},
        {"no_close", [&] { ZxMessageBox::information("", text, INFORMATION, true, true, false); }},
        {"confirm_only", [&] { ZxMessageBox::information("", text, INFORMATION, true, false, false); }},
        {"no_confirm_flag", [&] { ZxMessageBox::information("", text, INFORMATION, false); }},
        {"close_default", [&] { ZxMessageBox::information("", text, INFORMATION, true, true, true, {}, {}, {},
                                                          nullptr, false, CLOSE_BTN); }},
        {"no_default", [&] { ZxMessageBox::information("", text, INFORMATION, true, true, true, {}, {}, {},
                                                       nullptr, false, DEFAULT_SELECTED_BTN(5)); }},
        {"wide", [&] { ZxMessageBox::information("", longText, INFORMATION, true, true, true, {},
                                                 "Discard all changes", "Keep", nullptr, true); }},
        {"wide_confirm_only", [&] { ZxMessageBox::information("", text, WARNING, true, false, false, {}, {}, {},
                                                              nullptr, true); }},
    };
    for (const Case& c : cases) {
        QTimer::singleShot(0, [&] {
            ZxMessageBox* box = shownBox();
            if (!box) return;
            QApplication::processEvents();
            const QString base = out + "/" + QString::fromLatin1(c.name);
            box->grab().save(base + ".png");
            box->form()->grab().save(base + "_form.png");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            box->grab().save(base + "_tab.png");
            auto* ok = qobject_cast<QPushButton*>(box->form()->getOkBtn());
            QTest::mouseMove(ok);
            // The server reports the pointer's arrival in its own time.
            (void)QTest::qWaitFor([&] { return ok->underMouse(); }, 1000);
            QTest::qWait(20);
            box->grab().save(base + "_hover.png");
            ok->setDown(true);
            box->grab().save(base + "_pressed.png");
            ok->setDown(false);
            for (QWidget* b : {box->form()->getOkBtn(), box->form()->getCancelBtn(), box->form()->getCloseBtn()})
                b->setEnabled(false);
            box->grab().save(base + "_disabled.png");
            box->close();
        });
        c.call();
        QApplication::processEvents();
    }
    return 0;
}
