#include <zelvara/zv_core/spare_scalars.hpp>

#include <memory>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv {

namespace {

constexpr std::size_t k_most_spares = 8;

// Not inlined: a caller keeps the address instead of finding the thread's variable again.
[[gnu::noinline]] std::vector<std::shared_ptr<void>>& spares()
{
    thread_local std::vector<std::shared_ptr<void>> kept;
    return kept;
}

// A 1x1 double array of its own: one element in a block of one that starts the block.
bool is_own_scalar(const za_obj& v)
{
    if (v.type() != ZA_DOUBLE || !v.has_payload() || v.payload_use_count() != 1) return false;
    const auto& m = v.payload<matrix<double>>();
    return m.size() == 1 && m.ndims() == 2 && m.storage_use_count() == 1 && m.capacity() == 1 && m.offset() == 0;
}

}  // namespace

bool keep_spare_scalar(za_obj& v)
{
    if (!is_own_scalar(v)) return false;
    auto& kept = spares();
    if (kept.size() >= k_most_spares) return false;
    za_obj taken(std::move(v));
    kept.push_back(taken.payload_ptr());
    return true;
}

za_obj spare_scalar(double x)
{
    auto& kept = spares();
    if (kept.empty()) return za_obj(x);
    za_obj v = za_obj::with_payload(ZA_DOUBLE, std::move(kept.back()));
    kept.pop_back();
    v.payload<matrix<double>>().data()[0] = x;
    return v;
}

}  // namespace zelv
