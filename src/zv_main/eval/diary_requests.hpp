#pragma once
// The diary builtin's requests to the output channels: stop recording, or record into a file.

#include <string>

namespace zelv {

void request_disable_diary();
// Throws std::invalid_argument "打开日志文件 %s 失败。" when the file cannot be opened; with an
// empty name the diary's current file is named.
void request_enable_diary(const std::string& name);

}  // namespace zelv
