// Extern values: native objects, plug-in structures wrapped with their callbacks, and the
// registrations of structure types, native classes and operators (held by the plug-in manager).
#include "handle_access.hpp"

#include <cstring>
#include <stdexcept>

#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/plugin_manager.hpp>

using namespace zelv;
using namespace zelv::zvx;

namespace {

internal::plugin_manager& manager() { return global::plugin_mgr(); }

// A plug-in's plain structure: the data pointer and the callbacks registered for its id.
class extern_cstruct : public extern_obj_base {
public:
    // The callbacks are copied from the registration once, here. A text callback set later through
    // zxSetCStructToString therefore reaches only objects constructed afterwards, while
    // classname() asks the manager at each call.
    extern_cstruct(std::int32_t id, void* data) : extern_obj_base(id), data_(data)
    {
        const internal::cstruct_entry& e = manager().get_cstruct(id);
        copy_ = e.copy;
        free_ = e.free;
        const auto text = manager().get_cstruct_to_s(id);
        to_text_ = text.first;
        free_text_ = text.second;
    }
    // A member-wise copy would share data_, and both destructors would then hand it to free_.
    extern_cstruct(const extern_cstruct&) = delete;
    extern_cstruct& operator=(const extern_cstruct&) = delete;

    // Without a copy callback there is no copy: copy-on-write keeps the one object.
    extern_obj_base* dup() const override
    {
        // A wrapper of null data can be duplicated even without a copy callback, as there is
        // nothing to copy.
        if (!data_) return new extern_cstruct(type_id_, nullptr);
        if (!copy_) return nullptr;
        // The duplicate wraps the pointer that copy_ returned and later passes that one to free_,
        // independently of this object.
        return new extern_cstruct(type_id_, copy_(data_));
    }

    ~extern_cstruct() override
    {
        // Without a free callback the data outlives the wrapper and remains the plug-in's concern.
        if (free_ && data_) free_(data_);
    }

    std::string to_string() const override
    {
        // No callback is an ordinary case and gives empty text; a callback that returns null is an
        // error and throws.
        if (!to_text_) return {};
        const char* text = to_text_(data_);
        if (!text) throw std::logic_error("extern cstruct: the to-text callback gave no text");
        // Copied first, since free_text_ may release the buffer.
        std::string out(text);
        if (free_text_) free_text_(text);
        return out;
    }

    std::string classname() const override { return manager().get_cstruct_name(type_id_); }

    void* data() const { return data_; }

private:
    void* data_;
    zxCStructCopy copy_ = nullptr;
    zxCStructFree free_ = nullptr;
    zxCStructToText to_text_ = nullptr;
    zxCStructFreeText free_text_ = nullptr;
};

// The common gate of the accessors below: null unless the value is an extern one with a payload.
// The handle itself must not be null.
const extern_obj_base* held_object(const zxArray* a)
{
    const za_obj& v = *obj(a);
    return v.type() == ZA_EXTERN && v.has_payload() ? &v.payload<extern_obj_base>() : nullptr;
}

// Operator id of a text; 0 for a text that names no operator.
int operator_id(const char* text)
{
    // Tries each id in turn, so an operator must lie between zxOP_PLUS and zxOP_DOTASGN to be
    // found by its text.
    for (int id = zxOP_PLUS; id <= zxOP_DOTASGN; ++id)
        if (std::strcmp(internal::plugin_manager::operator_name(id), text) == 0) return id;
    return 0;
}

// Returned by the functions that take an operator as text when operator_id finds none; the manager
// is not called then.
constexpr int k_unknown_operator = -4;

// The cast is sound only while both function pointer types describe the same call.
internal::zx_gateway gateway_of(zxGateway impl) { return reinterpret_cast<internal::zx_gateway>(impl); }

}  // namespace

extern "C" {

int zxRegisterCStruct(const char* plugin, zxCStructCopy copy, zxCStructFree free)
{
    return manager().add_cstruct(plugin, copy, free);
}

int zxSetCStructName(int id, const char* name) { return manager().set_cstruct_name(id, name); }

int zxSetCStructToString(int id, zxCStructToText to_text, zxCStructFreeText free_text)
{
    return manager().set_cstruct_to_s(id, to_text, free_text);
}

zxArray* zxCreateCStruct(int id, void* data)
{
    // The cast to the base pointer selects the same za_obj constructor that zxCreateExtObj uses.
    return release(za_obj(static_cast<const extern_obj_base*>(new extern_cstruct(id, data))));
}

void* zxGetCStruct(int id, const zxArray* a)
{
    const extern_obj_base* o = held_object(a);
    if (!o || o->type_id_ != id) return nullptr;
    // Native objects share the base class and its id field, but only extern_cstruct has a data
    // pointer, so a matching id is not enough.
    const auto* s = dynamic_cast<const extern_cstruct*>(o);
    return s ? s->data() : nullptr;
}

int zxAddCXXClass_impl(const char* plugin) { return manager().next_cxx_obj_id(plugin); }

// The void pointer must have been made from an extern_obj_base pointer: a cast from void* cannot
// adjust a derived address to its base.
zxArray* zxCreateExtObj_v(void* object) { return zelv::zxCreateExtObj(static_cast<const extern_obj_base*>(object)); }

// The const is cast away for the API's sake only; the object may be shared with other handles and
// must not be changed through this pointer.
extern_obj_base* zxGetExtObjRO_impl(const zxArray* a) { return const_cast<extern_obj_base*>(held_object(a)); }

extern_obj_base* zxGetExtObjRW_impl(zxArray* a)
{
    if (!held_object(a)) return nullptr;
    obj(a)->copy_on_write(false);
    // Fetched again because the step above may have put a duplicate in place of the object tested
    // before.
    return zxGetExtObjRO_impl(a);
}

extern_obj_base* zxGetExtObj_impl(zxArray* a, void*) { return zxGetExtObjRW_impl(a); }

bool zxIsExternID(const zxArray* a, int id)
{
    // Compares the id alone, so it holds for native objects as well as for wrapped structures.
    const extern_obj_base* o = held_object(a);
    return o && o->type_id_ == id;
}

int zxRegisterOperatorID(const char* plugin, int op, int type, zxGateway impl)
{
    return manager().register_operator(plugin, op, type, gateway_of(impl));
}

int zxRegisterUnaryOperatorID(const char* plugin, int op, int type, zxGateway impl)
{
    return zxRegisterOperatorID(plugin, op, type, impl);
}

int zxRegisterBinaryOperatorID(const char* plugin, int op, int type1, int type2, zxGateway impl)
{
    // The 0 stands in the place of the third operand type, which a binary operator does not have.
    return manager().register_operator(plugin, op, type1, type2, 0, gateway_of(impl));
}

int zxRegisterTernaryOperatorID(const char* plugin, int op, int type1, int type2, int type3, zxGateway impl)
{
    return manager().register_operator(plugin, op, type1, type2, type3, gateway_of(impl));
}

int zxRegisterOperator(const char* plugin, const char* op, int type, zxGateway impl)
{
    const int id = operator_id(op);
    // Works because operator_id keeps 0 for texts that name no operator.
    return id ? zxRegisterOperatorID(plugin, id, type, impl) : k_unknown_operator;
}

int zxRegisterUnaryOperator(const char* plugin, const char* op, int type, zxGateway impl)
{
    return zxRegisterOperator(plugin, op, type, impl);
}

int zxRegisterBinaryOperator(const char* plugin, const char* op, int type1, int type2, zxGateway impl)
{
    const int id = operator_id(op);
    return id ? zxRegisterBinaryOperatorID(plugin, id, type1, type2, impl) : k_unknown_operator;
}

int zxRegisterTernaryOperator(const char* plugin, const char* op, int type1, int type2, int type3, zxGateway impl)
{
    const int id = operator_id(op);
    return id ? zxRegisterTernaryOperatorID(plugin, id, type1, type2, type3, impl) : k_unknown_operator;
}

}  // extern "C"

zxArray* zelv::zxCreateExtObj(const extern_obj_base* object) { return release(za_obj(object)); }
