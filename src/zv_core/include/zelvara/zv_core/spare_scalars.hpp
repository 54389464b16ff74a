#pragma once
// Double scalars' payloads that extension calls let go (the value an output slot held before a
// gateway's result replaced it), kept per thread for the next double scalars such calls make.
// A payload is kept only when nothing else holds it or its element.

#include <cstddef>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv {

// Moves v's payload to the thread's spares when v is a double scalar whose payload and storage
// nothing else holds (v is then left without payload); else leaves v as it is. True when kept.
bool keep_spare_scalar(za_obj& v);
// A double scalar holding x: a spare payload when there is one, else a new one.
za_obj spare_scalar(double x);

// Moves the value of a gateway's output object (a heap object the caller owns, nothing else
// holds) into target and disposes of the object. When target held a double scalar nothing else
// holds, the object is kept with a scalar of its own for new_scalar_handle (a double scalar
// result of its own only has its element copied into target's); else it is freed.
void take_gateway_output(za_obj* out, za_obj& target);
namespace spare_slots {
// The object take_gateway_output kept for the thread, or null (always null before the thread's
// spares are made).
extern constinit thread_local __attribute__((tls_model("initial-exec"))) za_obj* t_output_object;
// new_scalar_handle without a kept object.
za_obj* new_scalar_object(double x);
}  // namespace spare_slots

// A heap double scalar holding x for a gateway to return (the caller owns it): the object kept by
// take_gateway_output when there is one, else a new one.
inline za_obj* new_scalar_handle(double x)
{
    za_obj* h = spare_slots::t_output_object;
    if (!h) [[unlikely]]
        return spare_slots::new_scalar_object(x);
    spare_slots::t_output_object = nullptr;
    h->payload<matrix<double>>().data()[0] = x;
    return h;
}

// Input handles for an extension call whose inputs are all 1x1 real double arrays, one call at a
// time on a thread: each handle holds a double scalar of its own that takes its input's element,
// so the call changes no count of the caller's values (an RW access on one finds it private, and
// the caller's values never change). The handles stay with the thread from call to call; one that
// a call left shared (a copy kept) or changed gets a new scalar at the next call.
constexpr std::size_t k_input_scalars = 8;
// The handles for values[0..n), or null (n is 0 or exceeds k_input_scalars, the values are not
// all such arrays, or an enclosing call on the thread holds them). A non-null result is held
// until release_input_scalars.
const za_obj** input_scalars(const za_obj* const* values, std::size_t n);
void release_input_scalars();

}  // namespace zelv
