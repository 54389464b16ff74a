#pragma once
// How a parser builds the decimal literals of a matrix row.

namespace zelv {

enum class literal_packing : unsigned char {
    none,    // a node per literal
    values,  // runs of literals share one node holding their values
    shape,   // as values, the values left out: for a tree only looked at for its shape
};

}  // namespace zelv
