#pragma once
// Sparse results whose column arrays the caller fills in full.

namespace zelv::internal {

// While one lives on a thread, the sparse matrices that thread makes leave their column starts
// and ends, row indices and values unwritten: for a caller that writes jc[0..cols],
// jce[0..cols-1] and every slot it keeps next. Make nothing else in its scope.
class sparse_columns_for_overwrite {
public:
    sparse_columns_for_overwrite();
    ~sparse_columns_for_overwrite();
    sparse_columns_for_overwrite(const sparse_columns_for_overwrite&) = delete;
    sparse_columns_for_overwrite& operator=(const sparse_columns_for_overwrite&) = delete;
    static bool active() noexcept;

private:
    bool previous_;
};

}  // namespace zelv::internal
