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

}  // namespace zelv
