#pragma once
// The running program's file, found once per process.
#include <string>
#include <system_error>

namespace zelv {

// The program's full path with symbolic links resolved; empty, with ec set, when it cannot be
// resolved.
const std::string& program_file(std::error_code& ec);

// The same; throws std::filesystem::filesystem_error when the path cannot be resolved.
const std::string& program_file();

}  // namespace zelv
