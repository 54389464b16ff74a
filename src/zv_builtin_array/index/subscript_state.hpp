#pragma once
// Subscripts of one indexed reference, assignment or deletion, normalised into zero-based
// column-major positions and the shapes before and after the operation. Kernels only walk it.
#include <cstdint>
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

using za_inputs = std::vector<std::shared_ptr<const za_obj>>;

// How the subscripts address the target; 6 and 7 are per-subscript kinds only.
enum index_mode : std::int32_t {
    mode_colon = 0,         // A(:) on two dims
    mode_colon_colon = 1,   // A(:,:) on two dims
    mode_colon_list = 2,    // A(:,J): positions hold J
    mode_list_colon = 3,    // A(I,:): positions hold I
    mode_list_list = 4,     // A(I,J): linear positions, J outer
    mode_linear = 5,        // A(K) on two dims
    kind_list = 6,          // one numeric subscript
    kind_mask = 7,          // one logical subscript
    mode_all_colons = 8,    // no subscript, or colons only, N-d form
    mode_nd_general = 9,    // N-d form with a list: Cartesian product, first subscript fastest
};

struct array_subscript_state {
    bool target_defined = true;
    long target_rows = 0;
    long target_cols = 0;
    long value_rows = 0;
    long value_cols = 0;
    long target_ndims = 0;
    long value_ndims = 0;
    long subscript_count = 0;
    std::vector<long> target_dims;
    std::vector<long> value_dims;
    bool is_reference = false;
    bool unchecked = false;
    bool is_deletion = false;
    std::int32_t mode = -1;
    std::vector<long> positions;
    // Set before resolving by kernels that walk A(I,J) subscript by subscript: the plan then
    // keeps I and J (zero-based) instead of their linear positions, and rows_run tells that I
    // is one ascending run of consecutive rows, copied as a block.
    bool keep_lists = false;
    std::vector<long> row_list;
    std::vector<long> col_list;
    bool rows_run = false;
    // Under keep_lists, A(K) with a contiguous logical K keeps K itself instead of positions:
    // mask_count true elements, the last at mask_last (-1 for none). mask_block holds K's
    // payload, so that a copy-on-write of a target that is K itself leaves the mask in place.
    std::shared_ptr<const void> mask_block;
    const bool* mask = nullptr;
    long mask_count = 0;
    long mask_last = -1;
    // Under keep_lists, A(K) with K an arithmetic run of valid positions (a:s:b) keeps the run
    // instead of positions: range_count positions from range_start, range_step apart.
    bool linear_range = false;
    long range_start = 0;
    long range_step = 1;
    long range_count = 0;
    // Under keep_lists, A(K) with any other double K of valid positions keeps K as it is: the
    // kernel reads position K(i) - 1 from values, so no position list is written. values_block
    // holds K's payload.
    std::shared_ptr<const void> values_block;
    const double* values = nullptr;
    long value_count = 0;
    long value_max = 0;
};

// Request kinds: 1 reference, 2 reference without bound checks, anything else assignment or
// deletion (a 0x0 double last input means deletion).
void resolve_array_subscripts(array_subscript_state& state, const za_inputs& inputs, std::uint64_t request);

// The linear positions of a plan that kept its lists (A(I,J), target_rows to a column), its
// mask, its run or its double subscript.
void build_positions(array_subscript_state& state);

// One subscript to zero-based positions appended to list; kind receives 0, 6 or 7.
void subscript_positions(std::vector<long>& list, const za_obj& subscript, std::int32_t& kind, bool check,
                         long extent);
bool is_colon_marker(const za_obj& value);
void sort_unique_positions(std::vector<long>& list);
long binary_search_index(const long* sorted, long lo, long hi, long key);

// Dims of a value the subscripts can address; false for void. Other types raise the type message.
bool read_value_dims(const za_obj& value, std::vector<long>& dims);

// Product of dims with overflow turned into the out-of-memory error.
long checked_product(const std::vector<long>& dims, std::size_t from = 0);
long checked_mul(long a, long b);
// Refuses an element count whose byte size does not fit, before anything is allocated.
void check_byte_size(long count, std::size_t elem_size);

}  // namespace zelv::internal
