#pragma once
// The thread's kept scalars for extension calls (see zelvara/zv_core/spare_scalars.hpp), with the
// checks of its common paths inline, for the plug-in manager's one-output call to run them
// without a call of its own.

#include <cstddef>
#include <memory>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/spare_scalars.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv {
namespace spare_slots {

struct thread_spares {
    std::vector<std::shared_ptr<void>> payloads;
    // (A gateway output's heap object holding a double scalar of its own, for the next one made,
    // is t_output_object: freed with these.)
    // The input handles of one call at a time, made on the first such call.
    za_obj* inputs = nullptr;
    const za_obj* input_handles[k_input_scalars] = {};  // the list handed to the gateway
    bool inputs_held = false;
    thread_spares() = default;
    thread_spares(const thread_spares&) = delete;
    thread_spares& operator=(const thread_spares&) = delete;
    ~thread_spares();
};

// The thread's spares through a plain pointer in the static TLS block: one load a use, where the
// object itself (constructed on first use, destroyed at thread exit) would take two lookup calls.
// Null until the thread's first use.
extern constinit thread_local __attribute__((tls_model("initial-exec"), visibility("hidden")))
thread_spares* t_spares;

// The shape vector every 1x1 array made the usual way shares (one it owns passes the long test).
extern const std::vector<long>* const k_one_by_one __attribute__((visibility("hidden")));

// A 1x1 two-dimensional array (a payload's class is known from the code, so its shape is read
// without a virtual call).
[[gnu::always_inline]] inline bool is_one_by_one(const matrix<double>& m)
{
    const std::vector<long>* dims = &m.matrix<double>::dim_vec();
    return dims == k_one_by_one || (m.size() == 1 && dims->size() == 2);
}

// A 1x1 two-dimensional real double array. (A value whose code names a dense array always holds
// its payload: the code alone tells.)
[[gnu::always_inline]] inline bool is_plain_scalar(const za_obj& v)
{
    return v.type() == ZA_DOUBLE && is_one_by_one(v.payload<matrix<double>>());
}

// A 1x1 double array whose payload and block nothing else holds: its element can be written.
[[gnu::always_inline]] inline bool is_private_scalar(const za_obj& v)
{
    if (v.type() != ZA_DOUBLE || v.payload_use_count() != 1) return false;
    const auto& m = v.payload<matrix<double>>();
    return is_one_by_one(m) && m.storage_use_count() == 1;
}

// A 1x1 double array of its own: one element in a block of one that starts the block.
[[gnu::always_inline]] inline bool is_own_scalar(const za_obj& v)
{
    if (!is_private_scalar(v)) return false;
    const auto& m = v.payload<matrix<double>>();
    return m.capacity() == 1 && m.offset() == 0;
}

// The out-of-line paths of the two below.
const za_obj** input_scalars_apart(const za_obj* const* values, std::size_t n) __attribute__((visibility("hidden")));
const za_obj** refill_inputs(thread_spares& t, const za_obj* const* values, std::size_t from, std::size_t n)
    __attribute__((visibility("hidden")));
void take_output_apart(za_obj* out, za_obj& target) __attribute__((visibility("hidden")));

// input_scalars, its common path inline, with t the thread's spares as read before (null when
// there were none yet; then t is read again after the call that may make them).
[[gnu::always_inline]] inline const za_obj** input_scalars_inline(thread_spares*& t, const za_obj* const* values,
                                                                  std::size_t n)
{
    if (!t || !t->inputs || n - 1 >= k_input_scalars) [[unlikely]] {
        const za_obj** made = input_scalars_apart(values, n);
        t = t_spares;
        return made;
    }
    if (t->inputs_held) return nullptr;
    za_obj* const handles = t->inputs;
    // One pass without a call: the handles a pass that stops early has filled are not handed out.
    for (std::size_t k = 0; k < n; ++k) {
        const za_obj& v = *values[k];
        if (!is_plain_scalar(v)) return nullptr;
        za_obj& h = handles[k];
        if (!is_private_scalar(h)) [[unlikely]]
            return refill_inputs(*t, values, k, n);
        h.payload<matrix<double>>().data()[0] = v.payload<matrix<double>>().data()[0];
        // Set at every call: a gateway may write into its input list.
        t->input_handles[k] = &h;
    }
    t->inputs_held = true;
    return t->input_handles;
}

// take_gateway_output, its common path inline: a scalar result into a scalar target (only the
// element moves), and the thread's spare object slot free for out. t is the thread's spares as
// read before, or null (the path apart then finds them).
[[gnu::always_inline]] inline void take_gateway_output_inline(thread_spares* t, za_obj* out, za_obj& target)
{
    if (t && !t_output_object && is_own_scalar(target) && is_own_scalar(*out)) [[likely]] {
        target.payload<matrix<double>>().data()[0] = out->payload<matrix<double>>().data()[0];
        t_output_object = out;
        return;
    }
    take_output_apart(out, target);
}

}  // namespace spare_slots
}  // namespace zelv
