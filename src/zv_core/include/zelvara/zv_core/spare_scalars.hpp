#pragma once
// Double scalars' payloads that extension calls let go (the value an output slot held before a
// gateway's result replaced it), kept per thread for the next double scalars such calls make.
// A payload is kept only when nothing else holds it or its element.

namespace zelv {

class za_obj;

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
// A heap double scalar holding x for a gateway to return (the caller owns it): the object kept by
// take_gateway_output when there is one, else a new one.
za_obj* new_scalar_handle(double x);

}  // namespace zelv
