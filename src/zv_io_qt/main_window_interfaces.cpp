// What the main window offers the rest of the desktop besides its panels and focus: the
// function-stack box, the search pop-up and the colour forwarding.
#include "zelvara/zv_io_qt/colour_manager.hpp"
#include "zelvara/zv_io_qt/main_windows.hpp"

#include <zelvara/ZxViewBase/communicate.hpp>
#include <zelvara/ZxViewBase/input_box.hpp>

#include <QComboBox>

#include <cstdint>

int MainWindows::debugState() {
    const void* answer = Communicate::queryBackInfo(QStringLiteral("debug_mode"), nullptr);
    return answer ? *static_cast<const std::int32_t*>(answer) : 0;
}

void MainWindows::setVisibleFuncStatck(bool vis) {
    if (vis) {
        functionStackBox->show();
        return;
    }
    if (QComboBox* box = functionStackBox->GetBaseCombox()) box->clear();
    functionStackBox->hide();
}

void MainWindows::syncFunctionStackBox() { setVisibleFuncStatck(debugState() != 0); }

void MainWindows::ChangeSearchWidget(bool show) {
    if (!m_searchList) return;
    if (show)
        m_searchList->show();
    else if (m_searchList->isVisible())
        m_searchList->hide();
}

void MainWindows::ResponseSelfDefineColor() { colorMgr->ResponseSelfDefineColor(); }
