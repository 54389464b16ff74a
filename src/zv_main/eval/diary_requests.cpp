/*
 * Forwards the diary's off and on requests to handlers looked up by query name. Enabling passes a
 * status that starts at zero; any other value afterwards becomes an exception naming the file.
 */
#include "eval/diary_requests.hpp"

#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <cstdint>
#include <stdexcept>

namespace zelv {

void request_disable_diary() { F2KQuery("disable_diary", nullptr); }

void request_enable_diary(const std::string& name) {
    std::int32_t status = 0;
    F2KQueryInplace("enable_diary", const_cast<char*>(name.c_str()), &status);
    if (status == 0) return;
    std::string shown = name;
    if (shown.empty()) F2KQueryInplace("get_diary_filename", nullptr, &shown);
    throw std::invalid_argument(format_message(kernel_gettext("打开日志文件 %s 失败。"), shown.c_str()));
}

}  // namespace zelv
