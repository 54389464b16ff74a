#pragma once
// A text array built straight from known texts: each element is copied from its text once, rather
// than built empty and assigned.
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

namespace zelv {

// rows x cols, element k (column order) a copy of texts[k mod texts.size()]; empty texts when texts
// is empty.
matrix<std::string> repeated_texts(long rows, long cols, const std::vector<std::string>& texts);

}  // namespace zelv
