#pragma once
// Translation in the runtime library's text domains, and the installation root.

#include <string>

namespace zelv {

const char* worker_gettext(const char* msgid);
const char* help_gettext(const char* msgid);
// The folder two levels above the running program (links resolved).
std::string install_root();

}  // namespace zelv
