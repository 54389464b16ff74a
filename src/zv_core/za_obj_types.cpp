// The table of the 38 type codes.
#include "za_obj_types.hpp"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/extern_obj_base.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/timerange.hpp>
#include <zelvara/zv_core/variable_list.hpp>
#include <zelvara/zv_core/za_obj.hpp>

namespace zelv::internal {

namespace {

// The shared_ptr<void> keeps the deleter made for P, so the payload is destroyed as a P although
// its type is no longer visible.
template <class P> std::shared_ptr<void> make_default() { return std::make_shared<P>(); }

// Takes ownership: p must come from new P and have no other owner, or it would be deleted twice.
// The cast to P* comes before the shared_ptr is made, so that the deleter is the one for P.
template <class P> std::shared_ptr<void> adopt_as(const void* p) {
    return std::shared_ptr<void>(static_cast<P*>(const_cast<void*>(p)));
}

// The deep flag has no effect here; the copy constructor of P alone decides what is shared.
template <class P> std::shared_ptr<void> copy_plain(const void* p, bool) {
    return std::make_shared<P>(*static_cast<const P*>(p));
}

// Containers: the copy constructor gives new element handles; deep then unshares their payloads.
template <class P> std::shared_ptr<void> copy_container(const void* p, bool deep) {
    auto c = std::make_shared<P>(*static_cast<const P*>(p));
    if (deep) c->copy_on_write_each();
    return c;
}

// Dense arrays: always a compact private array (contiguous, offset 0), whatever the source layout.
template <class T> std::shared_ptr<void> copy_dense(const void* p, bool) {
    const auto& m = *static_cast<const matrix<T>*>(p);
    // Only a source that fills its buffer from the start goes through the copy constructor. One
    // with 3 elements in a capacity of 10 fails the test and is copied element by element into an
    // array made from its dimensions.
    if (m.is_contiguous() && m.offset() == 0 && m.size() == m.capacity()) return std::make_shared<matrix<T>>(m);
    auto c = std::make_shared<matrix<T>>(m.dim_vec());
    T* out = c->data();
    if (m.is_contiguous()) {
        std::copy(m.data(), m.data() + m.size(), out);
    } else {
        long k = 0;
        // The iterator follows the source's layout while k counts up by one, which packs scattered
        // elements together.
        for (auto it = m.begin(), e = m.end(); it != e; ++it) out[k++] = *it;
    }
    return c;
}

template <class T> bool dense_is_standard(const void* p) {
    return static_cast<const matrix<T>*>(p)->is_standard_format();
}

// The object duplicates itself through dup(), because copying it here as an extern_obj_base would
// lose the derived part. A null from dup() becomes a null result, which tells the caller to keep
// the shared payload.
std::shared_ptr<void> copy_extern(const void* p, bool) {
    extern_obj_base* d = static_cast<const extern_obj_base*>(p)->dup();
    return d ? std::shared_ptr<void>(d, [](void* q) { delete static_cast<extern_obj_base*>(q); }) : nullptr;
}

// The pointer must have been an extern_obj_base* when it was turned into void*; a derived pointer
// converted directly may have another address.
std::shared_ptr<void> adopt_extern(const void* p) {
    return std::shared_ptr<void>(const_cast<extern_obj_base*>(static_cast<const extern_obj_base*>(p)),
                                 [](void* q) { delete static_cast<extern_obj_base*>(q); });
}

std::shared_ptr<void> copy_variable_list(const void* p, bool) {
    // The copy holds handles of its own, as every other container copy does.
    return std::make_shared<VariableList>(*static_cast<const VariableList*>(p), true);
}

// Stands in for make_default in the categorical row and builds a 0 by 0 value through explicit
// arguments.
std::shared_ptr<void> empty_categorical() { return std::make_shared<categorical>(0, 0, false, nullptr, 0); }

// Casts to P* first and lets the compiler convert to the base, which adjusts the address if the
// base is not at the start of P. A direct cast from void* to matrix_base* would skip that.
template <class P> matrix_base* array_of(void* p) { return static_cast<P*>(p); }
template <class P> container_base* container_of(void* p) { return static_cast<P*>(p); }

// The values are positional and follow the field order of payload_ops. This is the one kind of row
// with is_standard set, so callers must test that pointer before using it.
template <class T> constexpr payload_ops dense_row(const char* name) {
    return {name,           &make_default<matrix<T>>,   &adopt_as<matrix<T>>, &copy_dense<T>,
            &dense_is_standard<T>, &array_of<matrix<T>>, nullptr};
}

// For array payloads other than the dense matrices: they have the array interface but no
// standard-format test, and are copied by their copy constructor.
template <class P> constexpr payload_ops array_row(const char* name) {
    return {name, &make_default<P>, &adopt_as<P>, &copy_plain<P>, nullptr, &array_of<P>, nullptr};
}

// as_array stays null here although these payloads have sizes, so brief_type_str handles each of
// these types in a case of its own.
template <class P> constexpr payload_ops container_row(const char* name) {
    return {name, &make_default<P>, &adopt_as<P>, &copy_container<P>, nullptr, nullptr, &container_of<P>};
}

// Neither array nor container: brief_type_str shows such a value as "1x1" and the name.
template <class P> constexpr payload_ops record_row(const char* name) {
    return {name, &make_default<P>, &adopt_as<P>, &copy_plain<P>, nullptr, nullptr, nullptr};
}

constexpr payload_ops no_payload(const char* name) { return {name, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}; }

// The position is the type code, so the order is fixed: "int8" is row 1, "cell" row 25 and
// "categorical array" row 38. The two "error" rows at 23 and 24 hold the places of codes without a
// payload; removing one would shift every later type. All entries are constant expressions, so the
// table is ready before any static initialiser runs.
const payload_ops k_rows[39] = {
    no_payload("error"),
    dense_row<signed char>("int8"),
    dense_row<short>("int16"),
    dense_row<int>("int32"),
    dense_row<long>("int64"),
    dense_row<unsigned char>("uint8"),
    dense_row<unsigned short>("uint16"),
    dense_row<unsigned int>("uint32"),
    dense_row<unsigned long>("uint64"),
    dense_row<double>("double"),
    dense_row<float>("single"),
    dense_row<std::complex<double>>("complex double"),
    dense_row<std::complex<float>>("complex single"),
    dense_row<char>("char"),
    dense_row<bool>("logical"),
    record_row<function_handle>("function_handle"),
    container_row<structure>("struct"),
    dense_row<std::string>("string"),
    record_row<controlType>("control"),
    // A handle copy shares the object records: reference semantics survive copy-on-write.
    array_row<handle>("handle"),
    container_row<object>("class"),
    {"extern", &make_default<extern_obj_base>, &adopt_extern, &copy_extern, nullptr, nullptr, nullptr},
    record_row<za_void_flag>("void"),
    no_payload("error"),
    no_payload("error"),
    container_row<cell_array>("cell"),
    array_row<sparse_matrix<double>>("sparse double"),
    array_row<sparse_matrix<float>>("sparse single"),
    array_row<sparse_matrix<std::complex<double>>>("sparse complex double"),
    array_row<sparse_matrix<std::complex<float>>>("sparse complex single"),
    array_row<sparse_matrix<bool>>("sparse logical"),
    {"variable list", &make_default<VariableList>, &adopt_as<VariableList>, &copy_variable_list, nullptr, nullptr,
     nullptr},
    container_row<table>("table"),
    array_row<datetime>("datetime"),
    array_row<duration>("duration"),
    array_row<calendar_duration>("calendarDuration"),
    container_row<tabular<0>>("timetable"),
    record_row<timerange>("timerange"),
    {"categorical array", &empty_categorical, &adopt_as<categorical>, &copy_plain<categorical>, nullptr,
     &array_of<categorical>, nullptr},
};

}  // namespace

// The range is tested before indexing, so -1 or 39 gives the "error" row, whose operations are all
// null.
const payload_ops& payload_ops_of(int code) { return (code >= ZA_ERROR && code <= ZA_CATEGORICAL) ? k_rows[code] : k_rows[0]; }

}  // namespace zelv::internal

namespace zelv {

// The names are string literals, so the returned pointer stays valid and must not be freed.
const char* type_str(za_type type) { return internal::payload_ops_of(type).name; }
const char* type_str(int type) { return type_str(static_cast<za_type>(type)); }

}  // namespace zelv
