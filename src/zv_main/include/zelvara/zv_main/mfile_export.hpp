#pragma once
// The syntax trees of function files written as JSON for an outside code generator: one JSON file
// per source file and the index "mf_info.json". Result codes: 0 done, 1 failed (message set),
// 2 skipped (a notice was printed).

#include <set>
#include <string>

namespace zelv::mfile {

int convert_mfile(const std::string& path, const std::string& out_dir, std::set<std::string>& deps,
                  std::string& message, bool skip);
int convert_one_mfile(const std::string& path, const std::string& out_dir, std::string& message, bool skip);
int convert_mfile_tree(const std::string& entry, const std::string& out_dir, std::string& message, bool skip);

}  // namespace zelv::mfile
