// Cell arrays: elements as borrowed handles, stored handles taken over; vector views.
#include "handle_access.hpp"

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/structure.hpp>

using namespace zelv;
using namespace zelv::zvx;

namespace {

using slots = cell_array::elements_type;

// Null when the array is not a cell or has no payload. The slots are writable even through a const
// handle, so code that changes them goes through private_slots.
slots* slots_of(const zxArray* a)
{
    za_obj* v = const_cast<za_obj*>(obj(a));
    return v->type() == ZA_CELL && v->has_payload() ? &v->payload<cell_array>().data() : nullptr;
}

// The cell's payload made private, and each element handed out given a handle of its own.
slots* private_slots(zxArray* a)
{
    if (!slots_of(a)) return nullptr;
    obj(a)->copy_on_write(false);
    // Looked up again because copy_on_write may have put another payload in place, which would
    // leave the earlier pointer stale.
    return slots_of(a);
}

zxArray* private_element(slots& s, long index)
{
    std::shared_ptr<za_obj>& slot = s[index];
    // An element shared with another holder is copied first; otherwise a write through the
    // returned handle would show there too. The index is not checked here: callers do that.
    if (slot.use_count() > 1) slot = std::make_shared<za_obj>(*slot);
    return handle(slot.get());
}

std::vector<long> dims_from(std::int64_t ndims, const std::int64_t* dims)
{
    // Checked before the pointer arithmetic below, which a negative count would make invalid. One
    // dimension {4} becomes 4 x 1.
    if (ndims < 0) throw std::length_error("ndims < 0");
    std::vector<long> d(dims, dims + ndims);
    while (d.size() < 2) d.push_back(1);
    return d;
}

}  // namespace

extern "C" {

zxArray* zxCreateCellMatrix(std::int64_t m, std::int64_t n) { return adopt(ZA_CELL, new cell_array(m, n)); }

zxArray* zxCreateCellArray(std::int64_t ndims, const std::int64_t* dims)
{
    return adopt(ZA_CELL, new cell_array(dims_from(ndims, dims)));
}

// The handle is borrowed: the cell keeps ownership, so the caller must not destroy it. An index
// outside 0 to size - 1 gives null.
zxArray* zxGetCell(const zxArray* cell, std::int64_t index)
{
    slots* s = slots_of(cell);
    if (!s || index < 0 || index >= s->size()) return nullptr;
    return handle((*s)[index].get());
}

const zxArray* zxGetCellRO(const zxArray* cell, std::int64_t index) { return zxGetCell(cell, index); }

// Like zxGetCell, but cell and element are first separated from other holders, so the result may
// be written to.
zxArray* zxGetCellRW(zxArray* cell, std::int64_t index)
{
    slots* s = private_slots(cell);
    if (!s || index < 0 || index >= s->size()) return nullptr;
    return private_element(*s, index);
}

void zxSetCell(zxArray* cell, std::int64_t index, zxArray* value)
{
    slots* s = private_slots(cell);
    // On this return value has not been taken over and still belongs to the caller.
    if (!s || index < 0 || index >= s->size()) return;
    // A failed count allocation deletes the handle before the error passes on.
    (*s)[index].reset(obj(value));
}

}  // extern "C"

std::vector<zxArray*> zelv::zxGetCellsV(const zxArray* a)
{
    std::vector<zxArray*> out;
    if (slots* s = slots_of(a)) {
        out.reserve(static_cast<std::size_t>(s->size()));
        for (long k = 0; k < s->size(); ++k) out.push_back(handle((*s)[k].get()));
    }
    return out;
}

std::vector<const zxArray*> zelv::zxGetCellsVRO(const zxArray* a)
{
    const std::vector<zxArray*> all = zxGetCellsV(a);
    // A vector of pointers does not convert to one of const pointers, so the handles are copied
    // over one by one.
    return {all.begin(), all.end()};
}

// Takes a const handle yet detaches the payload and each shared element, so each handle returned
// may be written to. An array that is not a cell gives an empty vector.
std::vector<zxArray*> zelv::zxGetCellsVRW(const zxArray* a)
{
    std::vector<zxArray*> out;
    slots* s = private_slots(const_cast<zxArray*>(a));
    if (!s) return out;
    out.reserve(static_cast<std::size_t>(s->size()));
    for (long k = 0; k < s->size(); ++k) out.push_back(private_element(*s, k));
    return out;
}

// An array that is not a struct, or has no payload, gives an empty list.
std::vector<std::string> zelv::zxGetFieldNames(const zxArray* a)
{
    const za_obj& v = *obj(a);
    if (v.type() != ZA_STRUCT || !v.has_payload()) return {};
    return v.payload<structure>().fieldnames();
}
