/*
 * Checks the numeric arguments of the network builtins and builds or reads the structs that stand
 * for connections and servers. The checks hand a message to arg_error and go on to use the value,
 * so they rely on arg_error not returning. Read sizes pass through two of them in turn:
 * count_argument bounds the element count, then byte_count bounds the bytes those elements take.
 * The struct functions create the structure first, wrap it in a value and fill it in afterwards.
 */
#include <zelvara/zv_core/structure.hpp>

#include "net_builtins.hpp"

namespace zelv::fs {

int port_argument(const za_obj& value) {
    // An empty result means the value has no integer form; it is refused with the same message as
    // an integer out of range.
    const std::optional<long> port = value.try_as_int();
    if (!port || *port < 1 || *port > 65535) arg_error("指定的网络端口 port 必须为 1 至 65535 范围内的整数。");
    return static_cast<int>(*port);
}

long count_argument(const za_obj& value, long least, const char* message) {
    const std::optional<long> count = value.try_as_int();
    // The upper bound is exclusive. It also keeps the later multiplication in byte_count from
    // overflowing a 64-bit long.
    if (!count || *count < least || *count >= (1L << 31)) arg_error(message);
    return *count;
}

long byte_count(long count, std::size_t width, const char* message) {
    // count is below 2^31 and width at most 8: the product fits.
    const long bytes = count * static_cast<long>(width);
    // With width 8, a count of 268435455 gives 2147483640 bytes and passes; 268435456 gives
    // exactly 2^31 and is refused.
    if (bytes >= (1L << 31)) arg_error(message);
    return bytes;
}

std::shared_ptr<za_obj> struct_of(std::vector<field_value> fields) {
    auto* s = new structure(1, 1);
    // The fields are set through s after value was built around it, so value has to refer to this
    // same structure and not to a copy.
    auto value = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    for (field_value& f : fields) s->set_field(f.name, std::make_shared<const za_obj>(std::move(f.value)), false);
    return value;
}

std::shared_ptr<za_obj> struct_array_of(const std::vector<const char*>& names,
                                        const std::vector<std::vector<za_obj>>& rows) {
    const long n = static_cast<long>(rows.size());
    // Without rows the loop below still creates a table for each name, so an empty result keeps
    // its field names.
    auto* s = n ? new structure(n, 1) : new structure(0, 0);
    auto value = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), s);
    for (std::size_t f = 0; f < names.size(); ++f) {
        structure::field_table* table = s->create_field_table(names[f]);
        // Rows are indexed by the position of the name without a check: each row needs at least as
        // many values as there are names.
        for (long k = 0; k < n; ++k) (*table)[k] = std::make_shared<za_obj>(rows[static_cast<std::size_t>(k)][f]);
    }
    return value;
}

std::shared_ptr<const za_obj> first_field(const za_obj& value, const char* name) {
    if (value.type() != ZA_STRUCT) return nullptr;
    const auto& s = value.payload<structure>();
    const structure::field_table* table = s.get_field_table(name);
    // A field table without elements is treated like a missing field, which keeps the access to
    // element 0 in range.
    if (!table || table->size() == 0) return nullptr;
    return (*table)[0];
}

}  // namespace zelv::fs
