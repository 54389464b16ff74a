#pragma once
// Index arguments to zero-based positions, int64 conversions, subscripts to linear positions
// and back, and the two rules of implicit expansion.
#include <memory>
#include <vector>

namespace zelv {
class za_obj;
}

namespace zelv::internal {

// One-based user indices to zero-based positions; bound > 0 is the largest allowed index.
std::vector<long> as_index_vector(const za_obj& value, long bound);

long as_int64(const std::shared_ptr<const za_obj>& value);
std::shared_ptr<za_obj> as_int64_mat(const std::shared_ptr<const za_obj>& value);

// Column-major; each thread keeps its own cache of the last dimension vector's products.
long sub2ind(const std::vector<long>& subscripts, const std::vector<long>& dims);
std::vector<long> ind2sub(long index, const std::vector<long>& dims);

// The operand position of an implicit-expansion result position (dims padded with 1s).
std::vector<long> transfer_subscripts(const std::vector<long>& subscripts, std::vector<long>& dims);
// Whether b can be stretched to a (the shorter one is padded with 1s).
bool check_dim_compatibility(std::vector<long>& a, std::vector<long>& b);

}  // namespace zelv::internal
