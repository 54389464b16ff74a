// Plus of two string arrays: each result element is the left element followed by the right one.
#include <string>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "arith/elementwise_impl.hpp"
#include "arith/type_pair_dispatch.hpp"

namespace zelv::internal {

namespace {
struct concat_rule {
    template <class Out> std::string apply(const std::string& a, const std::string& b) const {
        std::string s;
        s.reserve(a.size() + b.size());
        s.append(a).append(b);
        return s;
    }
};
}  // namespace

void string_array_plus(const za_obj& a, const za_obj& b, za_obj& out) {
    elementwise<concat_rule, std::string, std::string, std::string>::run(
        a.payload<matrix<std::string>>(), b.payload<matrix<std::string>>(), out.payload<matrix<std::string>>());
}

}  // namespace zelv::internal
