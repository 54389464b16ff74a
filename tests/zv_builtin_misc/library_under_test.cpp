// Opens the library under test, and registers stand-ins for "logical", "eq" and "strcmp", which other libraries provide; registered only
// when no library has registered the real ones, and covering only the values these tests use.
#include "misc_test_support.hpp"

#include <zelvara/zv_core/sparse.hpp>

#include <cmath>

namespace {

using namespace zelv;

[[noreturn]] void unsupported(const char* op, const za_obj& v)
{
    throw std::invalid_argument(std::string("运算 '") + op + "' 不支持输入类型为 " + type_str(v.type()) + " 的变量。");
}

// Gives a logical result with the input's dimensions. Logical input is handed through unchanged,
// so a sparse one stays sparse; for text and doubles an element is true when it is not zero, as 0,
// 2, -1 give false, true, true.
void logical_standin(misc_test::inputs& in, misc_test::outputs& out)
{
    const za_obj& v = *in[0];
    switch (v.type()) {
    case ZA_LOGICAL:
    case ZA_SPARSE_LOGICAL: *out[0] = v; return;
    case ZA_CHAR: {
        const auto& m = v.payload<matrix<char>>();
        auto* r = new matrix<bool>(m.dim_vec());
        for (long k = 0; k < m.size(); ++k)
            (*r)[k] = m(k) != 0;
        *out[0] = za_obj(static_cast<int>(ZA_LOGICAL), r);
        return;
    }
    case ZA_DOUBLE: {
        const auto& m = v.payload<matrix<double>>();
        auto* r = new matrix<bool>(m.dim_vec());
        for (long k = 0; k < m.size(); ++k) {
            // NaN != 0 is true in C++, so without this test NaN would quietly become true.
            if (std::isnan(m(k))) {
                // No za_obj owns r yet, so it has to be freed by hand before the throw.
                delete r;
                throw std::invalid_argument("无法将 NaN 转换为逻辑值。");
            }
            (*r)[k] = m(k) != 0;
        }
        *out[0] = za_obj(static_cast<int>(ZA_LOGICAL), r);
        return;
    }
    default: unsupported("logical", v);
    }
}

// Reads element 0 only, so the operands are meant to be scalars. Widening to double lets mixed
// types compare: int32 3 equals double 3.0.
double real_scalar(const za_obj& v)
{
    switch (v.type()) {
    case ZA_DOUBLE: return v.payload<matrix<double>>()(0);
    case ZA_INT32: return v.payload<matrix<int>>()(0);
    // Where char is signed, byte 0xE9 would read as -23; the cast makes it 233.
    case ZA_CHAR: return static_cast<unsigned char>(v.payload<matrix<char>>()(0));
    case ZA_LOGICAL: return v.payload<matrix<bool>>()(0);
    default: unsupported("eq", v);
    }
}

void eq_standin(misc_test::inputs& in, misc_test::outputs& out)
{
    *out[0] = za_obj(real_scalar(*in[0]) == real_scalar(*in[1]));
}

void strcmp_standin(misc_test::inputs& in, misc_test::outputs& out)
{
    const za_obj& a = *in[0];
    const za_obj& b = *in[1];
    // An operand that is not text gives false instead of an error, and the && below then skips
    // as_string. Char and string text compare by content, so 'a' and "a" are equal.
    const bool texts = (a.type() == ZA_CHAR || a.type() == ZA_STRING) && (b.type() == ZA_CHAR || b.type() == ZA_STRING);
    *out[0] = za_obj(texts && a.as_string() == b.as_string());
}

void register_if_absent(const char* name, BuiltinFunction fn)
{
    // Receives the function found, which is not used; only the lookup's return value counts.
    BuiltinFunction existing = nullptr;
    if (!lookup_shared_function(name, existing))
        register_shared_function(name, fn);
}

// The initializer does the work during the program's static initialization; the constant itself
// merely gives it a place to run.
const bool registered = [] {
    // Loading has to come first: the lookups below then see the names the library brought and
    // leave them alone.
    zelv::load_shared_library(ZV_MISC_LIBRARY);
    register_if_absent("logical", &logical_standin);
    register_if_absent("eq", &eq_standin);
    register_if_absent("strcmp", &strcmp_standin);
    return true;
}();

}  // namespace
