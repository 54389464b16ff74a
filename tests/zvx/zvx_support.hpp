#pragma once
// Owned handles for the tests, and a view of a handle as the value it is.
#include <memory>

#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zvx/zvx.hpp>

namespace zvx_test {

struct destroy {
    void operator()(zxArray* a) const { zxDestroyArray(a); }
};
using owned = std::unique_ptr<zxArray, destroy>;

inline zelv::za_obj& value(zxArray* a) { return *reinterpret_cast<zelv::za_obj*>(a); }
inline const zelv::za_obj& value(const zxArray* a) { return *reinterpret_cast<const zelv::za_obj*>(a); }
inline zxArray* handle(zelv::za_obj& v) { return reinterpret_cast<zxArray*>(&v); }
inline const zxArray* handle(const zelv::za_obj& v) { return reinterpret_cast<const zxArray*>(&v); }

}  // namespace zvx_test
