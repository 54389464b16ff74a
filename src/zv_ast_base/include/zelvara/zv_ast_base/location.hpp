#pragma once
// Source ranges of tokens and syntax-tree nodes, shared by the scanners, the parsers and the tree.

#include <cstdint>
#include <string>

namespace zelv::scanp {

struct position {
    std::string filename;
    std::int32_t line = 1;
    std::int32_t column = 1;
};

struct location {
    position begin;
    position end;
};

}  // namespace zelv::scanp
