// The settings-file reader: arbitrary bytes as the user's settings file, then every module and
// key read back as each type. Nothing in the file may stop the start-up: the reader keeps what it
// can and starts from the defaults otherwise.

#include "fuzz_input.hpp"

#include <zelvara/zv_worker/settings_manager.hpp>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string settings_file;

template <class T> void read_as(zelv::SettingsManager& settings, const std::string& module, const std::string& key) {
    try {
        (void)settings.get<T>(module.c_str(), key.c_str());
    } catch (const std::runtime_error&) {
        // not found as this type
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    zv_fuzz::use_scratch_home(*argv);
    const std::string folder = std::string(std::getenv("HOME")) + "/.config/zelvara";
    std::filesystem::create_directories(folder);
    settings_file = folder + "/common_settings.json";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(settings_file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // A throw from the constructor would end the program's start-up: let it reach the fuzzer.
    zelv::SettingsManager settings;
    for (const auto& [module, keys] : settings.get_all_key()) {
        for (const std::string& key : keys) {
            (void)settings.get_type(module.c_str(), key.c_str());
            read_as<bool>(settings, module, key);
            read_as<long>(settings, module, key);
            read_as<double>(settings, module, key);
            read_as<std::string>(settings, module, key);
            read_as<std::vector<bool>>(settings, module, key);
            read_as<std::vector<long>>(settings, module, key);
            read_as<std::vector<double>>(settings, module, key);
            read_as<std::vector<std::string>>(settings, module, key);
        }
        (void)settings.get_key(module.c_str());
    }
    // A write serialises the whole document again.
    settings.set<long>("worker", "log_level", 3);
    return 0;
}
