// The value display in every numeric display mode and both spacings, for values of every class,
// small sizes and extreme elements, at any window width; the one-line form used inside
// containers too.

#include "fuzz_input.hpp"

#include <zelvara/zv_core/display.hpp>

#include <exception>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    zv_fuzz::load_builtins(*argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelv;
    zv_fuzz::byte_reader in(data, size);
    const std::uint8_t mode = in.byte();
    global::fmt_fl.mode = mode % 12;
    global::fmt_fl.spacing = mode & 0x80 ? spacing_compact : spacing_loose;
    const long width = in.byte() < 32 ? -1 : in.in_range(1, 300);
    const auto value = zv_fuzz::make_value(in, zv_fuzz::small_dims(in, 6));
    try {
        (void)internal::obj2str(*value, width);
        (void)internal::obj2str_one_line(*value);
    } catch (const std::exception&) {
        // a value the display refuses raises its message
    }
    global::fmt_fl = global::display_format{};
    return 0;
}
