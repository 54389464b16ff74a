#pragma once
// The builtin zpcode: M files to encrypted script files, and the query keys that write them.

#include <memory>
#include <string>
#include <vector>

namespace zelv {

class za_obj;

void builtin_zpcode(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out);
const std::string& zpcode_help();

// The path the encrypted file of `source` goes to: its stem plus ".zp", beside the source when
// in_place is set and the source names a folder, else in the current folder.
std::string zp_output_path(const std::string& source, bool in_place);
// 0 written, 1 warned.
int write_zp_file(const std::string& source, bool in_place);

}  // namespace zelv
