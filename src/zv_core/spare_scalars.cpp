/*
 * Lets a thread reuse 1x1 double values across extension calls instead of making new ones.
 * input_scalars copies arguments into the thread's input handles, which stay taken until
 * release_input_scalars; take_gateway_output moves a result into its target and keeps the emptied
 * object for a later output. When the inline checks fail, the functions here make the spares,
 * refill handles or trade values. Payloads set aside by keep_payload come back through
 * take_payload, which builds a new value when none is left.
 */
#include <zelvara/zv_core/spare_scalars.hpp>

#include <memory>
#include <new>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "spare_scalar_slots.hpp"

namespace zelv {

namespace spare_slots {

thread_spares::~thread_spares()
{
    // The paths here that set t_output_object have the thread's spares made first, so this
    // destructor is there to free it.
    delete t_output_object;
    t_output_object = nullptr;
    if (inputs) {
        for (std::size_t k = 0; k < k_input_scalars; ++k) inputs[k].~za_obj();
        ::operator delete(inputs);
    }
}

constinit thread_local __attribute__((tls_model("initial-exec"), visibility("hidden"))) thread_spares* t_spares =
    nullptr;

constinit thread_local __attribute__((tls_model("initial-exec"))) za_obj* t_output_object = nullptr;

const std::vector<long>* const k_one_by_one = internal::shared_shape(1, 1);

}  // namespace spare_slots

using namespace spare_slots;

namespace {

constexpr std::size_t k_most_spares = 8;

[[gnu::noinline]] thread_spares& make_spares()
{
    thread_local thread_spares kept;
    t_spares = &kept;
    return kept;
}

thread_spares& spares()
{
    thread_spares* t = t_spares;
    return t ? *t : make_spares();
}

bool keep_payload(thread_spares& t, za_obj& v)
{
    if (!is_own_scalar(v) || t.payloads.size() >= k_most_spares) return false;
    // Moving v out first ends its hold on the payload when taken goes, leaving the list as the
    // sole holder: take_payload can then overwrite the element unseen by others.
    za_obj taken(std::move(v));
    t.payloads.push_back(taken.payload_ptr());
    return true;
}

za_obj take_payload(thread_spares& t, double x)
{
    if (t.payloads.empty()) return za_obj(x);
    za_obj v = za_obj::with_payload(ZA_DOUBLE, std::move(t.payloads.back()));
    t.payloads.pop_back();
    v.payload<matrix<double>>().data()[0] = x;
    return v;
}

}  // namespace

bool keep_spare_scalar(za_obj& v) { return keep_payload(spares(), v); }

za_obj spare_scalar(double x) { return take_payload(spares(), x); }

[[gnu::noinline]] void spare_slots::take_output_apart(za_obj* out, za_obj& target)
{
    if (!is_own_scalar(target)) {
        target = std::move(*out);
        delete out;
        return;
    }
    if (is_own_scalar(*out)) {
        // Only the element moves: each keeps its own scalar.
        target.payload<matrix<double>>().data()[0] = out->payload<matrix<double>>().data()[0];
    } else {
        // The two trade values: out takes the old scalar.
        za_obj result(std::move(*out));
        *out = std::move(target);
        // For a 2x3 result and a target holding 5.0, target ends with the 2x3 array and out with
        // the scalar that held 5.0.
        target = std::move(result);
    }
    // out's scalar serves the next output made.
    thread_spares& t = spares();
    if (!t_output_object) {
        t_output_object = out;
        return;
    }
    keep_payload(t, *out);
    delete out;
}

void take_gateway_output(za_obj* out, za_obj& target) { take_gateway_output_inline(t_spares, out, target); }

namespace {

[[gnu::noinline]] void make_inputs(thread_spares& t)
{
    auto* made = static_cast<za_obj*>(::operator new(k_input_scalars * sizeof(za_obj)));
    std::size_t k = 0;
    try {
        // k counts the handles built: if the fourth throws, k is 3 and handles 2, 1 and 0 are
        // destroyed.
        for (; k < k_input_scalars; ++k) new (made + k) za_obj(0.0);
    } catch (...) {
        while (k > 0) made[--k].~za_obj();
        ::operator delete(made);
        throw;
    }
    t.inputs = made;
}

}  // namespace

// The handles for values[from..n) on t, each with a new scalar: the first call on the thread, or
// a kept handle that the last call left shared (a copy kept) or changed.
[[gnu::noinline]] const za_obj** spare_slots::refill_inputs(thread_spares& t, const za_obj* const* values,
                                                            std::size_t from, std::size_t n)
{
    if (!t.inputs) make_inputs(t);
    for (std::size_t k = from; k < n; ++k) {
        const za_obj& v = *values[k];
        if (!is_plain_scalar(v)) return nullptr;
        za_obj& h = t.inputs[k];
        // A new payload, not a write into the old one, leaves a copy kept elsewhere unchanged.
        h = take_payload(t, v.payload<matrix<double>>().data()[0]);
        t.input_handles[k] = &h;
    }
    // Set only after all n values pass, so a null return leaves the handles free.
    t.inputs_held = true;
    return t.input_handles;
}

[[gnu::noinline]] const za_obj** spare_slots::input_scalars_apart(const za_obj* const* values, std::size_t n)
{
    // An n of 0 wraps to the largest size_t, so it is refused as well.
    if (n - 1 >= k_input_scalars) return nullptr;
    thread_spares& t = spares();
    return t.inputs_held ? nullptr : refill_inputs(t, values, 0, n);
}

const za_obj** input_scalars(const za_obj* const* values, std::size_t n)
{
    thread_spares* t = t_spares;
    return input_scalars_inline(t, values, n);
}

void release_input_scalars() { spares().inputs_held = false; }

za_obj* spare_slots::new_scalar_object(double x) { return new za_obj(take_payload(spares(), x)); }

}  // namespace zelv
