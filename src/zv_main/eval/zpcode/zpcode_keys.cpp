// Query keys that write encrypted script files and derive their keys.

#include "eval/key_answer.hpp"
#include "eval/zpcode/zpcode_builtin.hpp"
#include "eval/zpcode/zpfile.hpp"

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_worker/settings_manager.hpp>

#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_worker/file_helpers.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace zelv {

namespace {

struct encrypt_request {
    const char* path;
    const char* content;
};

struct m2zp_request {
    const char* source;
    const unsigned char* next_to_source;
    const void* key;
    const char* folder;
};

struct secret_request {
    const char* secret;
    void* key;
};

std::string text_of(const char* text) {
    if (!text) throw std::logic_error("null text in a query record");
    return text;
}

std::int32_t m2zp(const m2zp_request& request) {
    const std::string source = text_of(request.source);
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << format_message(kernel_gettext("生成失败，无法打开文件 '%s'，请检查文件是否存在以及权限是否正确。\n"),
                                    source.c_str())
                  << std::endl;
        return 1;
    }
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const bool next_to_source = request.next_to_source && *request.next_to_source;
    std::string target = zp_output_path(source, next_to_source);
    const std::string folder = request.folder ? request.folder : "";
    if (!next_to_source && !folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            std::cerr << format_message(kernel_gettext("输出目录 '%s' 创建失败，请检查磁盘空间和文件系统权限。\n"),
                                        folder.c_str())
                      << std::endl;
            return 1;
        }
        target = (std::filesystem::path(folder) / target).string();
    }
    bool written = false;
    try {
        written = zpfile::encrypt(target, content, static_cast<const zp_key*>(request.key));
    } catch (const settings_refused& e) {
        std::cerr << format_message(kernel_gettext("生成 ZP 文件 '%s' 失败：%s\n"), target.c_str(), zelv::internal::error_text(e).c_str())
                  << std::endl;
        return 1;
    }
    if (!written) {
        std::cerr << format_message(kernel_gettext("生成 ZP 文件 '%s' 失败，可能是 IO 或文件系统权限问题。\n"),
                                    target.c_str())
                  << std::endl;
        return 1;
    }
    return 0;
}

bool key_zpfile_encrypt(void* in, void*& out) {
    static unsigned char written;
    const auto* request = static_cast<const encrypt_request*>(in);
    if (!request) throw std::logic_error("zpfile_encrypt without a record");
    try {
        written = zpfile::encrypt(text_of(request->path), text_of(request->content), nullptr) ? 1 : 0;
    } catch (const settings_refused&) {
        written = 0;
    }
    return answer(written, out);
}

bool key_m2zp(void* in, void*& out) {
    static std::int32_t status;
    if (!in) throw std::logic_error("m2zp without a record");
    status = m2zp(*static_cast<const m2zp_request*>(in));
    return answer(status, out);
}

bool key_secret_to_key(void* in, void*& out) {
    static std::int32_t status;
    const auto* request = static_cast<const secret_request*>(in);
    if (!request) throw std::logic_error("secret_to_key without a record");
    const std::string secret = text_of(request->secret);
    zp_key key{};
    status = request->key && secret_to_zp_key(secret, key) ? 0 : 1;
    if (status == 0) *static_cast<zp_key*>(request->key) = key;
    return answer(status, out);
}

const bool registered = [] {
    register_export_function("zpfile_encrypt", key_zpfile_encrypt);
    register_export_function("m2zp", key_m2zp);
    register_export_function("secret_to_key", key_secret_to_key);
    return true;
}();

}  // namespace

}  // namespace zelv
