// The format engine through sprintf: a format from the input (as a char row or a string scalar)
// and up to six values of any class and small size.

#include "fuzz_input.hpp"

#include <zelvara/zv_worker/builtin_registry.hpp>

#include <exception>

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    zv_fuzz::load_builtins(*argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zelv;
    zv_fuzz::byte_reader in(data, size);
    const std::uint8_t shape = in.byte();
    const std::string format = in.text_until('\0');
    std::vector<std::shared_ptr<const za_obj>> inputs;
    inputs.push_back(std::make_shared<za_obj>(shape & 1 ? za_obj(format) : za_obj(format.data(), 1, long(format.size()))));
    const long values = in.in_range(0, 6);
    for (long k = 0; k < values && !in.empty(); ++k) {
        // Mostly scalars and rows, as formats are usually given.
        const std::vector<long> dims = in.byte() < 160 ? std::vector<long>{1, in.in_range(0, 4)} : zv_fuzz::small_dims(in, 4);
        inputs.push_back(zv_fuzz::make_value(in, dims));
    }
    std::vector<std::shared_ptr<za_obj>> outputs;
    const int wanted = shape & 2 ? 2 : 1;
    for (int k = 0; k < wanted; ++k) outputs.push_back(std::make_shared<za_obj>());
    try {
        lookup_builtin_function("sprintf")(inputs, outputs);
    } catch (const std::exception&) {
        // value errors are the builtin's answer
    }
    return 0;
}
