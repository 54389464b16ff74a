#include "zelvara/zv_io_qt/desktop_records.hpp"

namespace zelv::desktop {

void registerDesktopRecords() {
    static const bool done = [] {
        using namespace DATATYPE;
        qRegisterMetaType<FILE_INFO>("DATATYPE::FILE_INFO");
        qRegisterMetaType<FILE_INFO>("FILE_INFO");
        qRegisterMetaType<BREAKPOINT>("DATATYPE::BREAKPOINT");
        qRegisterMetaType<BREAKPOINT>("BREAKPOINT");
        qRegisterMetaType<QList<BREAKPOINT>>("QList<DATATYPE::BREAKPOINT>");
        qRegisterMetaType<QList<BREAKPOINT>>("QList<BREAKPOINT>");
        qRegisterMetaType<CURRENT_BREAK_INFO>("DATATYPE::CURRENT_BREAK_INFO");
        qRegisterMetaType<DEBUG_INFO>("DATATYPE::DEBUG_INFO");
        qRegisterMetaType<DEBUG_STATUS>("DATATYPE::DEBUG_STATUS");
        qRegisterMetaType<SCRIPT_DEBUG_ACTION_TYPE>("DATATYPE::SCRIPT_DEBUG_ACTION_TYPE");
        qRegisterMetaType<SAVE_STATUS>("SAVE_STATUS");
        qRegisterMetaType<SAVE_STATUS>("DATATYPE::SAVE_STATUS");
        qRegisterMetaType<BREAK_MOVE_DIRECTION>("BREAK_MOVE_DIRECTION");
        qRegisterMetaType<BREAK_MOVE_DIRECTION>("DATATYPE::BREAK_MOVE_DIRECTION");
        qRegisterMetaType<COMMEND_CODE_STYLE>("DATATYPE::COMMEND_CODE_STYLE");
        qRegisterMetaType<PUSHBUTTONFLAG>("PUSHBUTTONFLAG");
        qRegisterMetaType<FontClass>("FontClass");
        return true;
    }();
    (void)done;
}

}  // namespace zelv::desktop
