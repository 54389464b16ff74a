// The view menu's layout entries until the named layouts are built in: they change nothing.
#include "zelvara/zv_io_qt/main_frame.hpp"

void ZelvMainWindow::storeBuiltInLayoutStates() {}

void ZelvMainWindow::chooseBuiltInLayout(const QString&) {}

void ZelvMainWindow::saveAsCustomLayout() {}
