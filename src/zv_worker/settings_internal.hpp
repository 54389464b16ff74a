#pragma once
// What the settings store had to fall back on at start-up, for the log.

#include <string>
#include <vector>

namespace zelv::internal {

std::vector<std::string> settings_startup_notes();

}  // namespace zelv::internal
