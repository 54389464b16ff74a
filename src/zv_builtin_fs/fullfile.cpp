// fullfile and filesep: paths joined with '/' and tidied, element by element over text arrays.
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_core/za_type.hpp>

#include "folder_builtins.hpp"
#include "folder_ops.hpp"

namespace zelv::fs {

namespace {

enum class result_kind { char_row, cell, string };

constexpr const char* bad_kind = "所有输入都必须为字符串、字符向量或字符向量元胞数组。";

bool is_one_row(const matrix_base& m) { return m.ndims() == 2 && m.rows() == 1; }

bool is_char_row_or_empty(const za_obj& v) {
    return v.type() == ZA_CHAR && (v.payload<matrix<char>>().is_empty() || is_one_row(v.payload<matrix<char>>()));
}

using string_array = matrix<std::string>;

// Each input as a string array; the result is a string when any input is one, else a cell
// when any input is one, else a char row.
result_kind fullfileParts(inputs_t& in) {
    result_kind kind = result_kind::char_row;
    for (auto& value : in) {
        const za_obj& v = *value;
        if (v.type() == ZA_STRING) {
            kind = result_kind::string;
            continue;
        }
        if (v.type() == ZA_CELL) {
            const auto& elements = v.payload<cell_array>().data();
            for (long k = 0; k < elements.size(); ++k)
                if (!is_char_row_or_empty(*elements[k])) arg_error(bad_kind);
            value = internal::cell_as_string_mat(value);
            if (kind == result_kind::char_row) kind = result_kind::cell;
            continue;
        }
        std::shared_ptr<const za_obj> chars = value;
        if (is_real_numeric(v.type())) {
            const auto& m = *static_cast<const matrix_base*>(v.payload_ptr().get());
            if (m.ndims() != 2 || m.rows() > 1) arg_error(bad_kind);
            chars = internal::matrix_numeric_cast<ZA_CHAR>(value);
        } else if (v.type() != ZA_CHAR) {
            arg_error(bad_kind);
        }
        if (!is_char_row_or_empty(*chars)) arg_error("不支持包含多行的字符输入。");
        value = internal::char_as_string_mat(chars);
    }
    return kind;
}

const string_array& texts_of(const std::shared_ptr<const za_obj>& v) { return v->payload<string_array>(); }

std::vector<long> fullfileSize(const inputs_t& in) {
    const string_array* shape = nullptr;
    for (const auto& v : in)
        if (texts_of(v).size() != 1) {
            shape = &texts_of(v);
            break;
        }
    if (!shape) return texts_of(in.front()).dim_vec();
    for (const auto& v : in) {
        const string_array& m = texts_of(v);
        if (m.size() != 1 && m.dim_vec() != shape->dim_vec())
            arg_error("所有字符串和元胞数组输入都必须具有相同的大小或为标量。");
    }
    return shape->dim_vec();
}

// Removes trailing whitespace; true when nothing is left.
bool trimTrailingSpace(std::string& text) {
    const std::size_t end = text.find_last_not_of(" \t\n\v\f\r");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text.empty();
}

string_array joinFileParts(const inputs_t& in, const std::vector<long>& dims, result_kind kind) {
    string_array result(dims);
    for (long k = 0; k < result.size(); ++k) {
        std::string joined;
        for (const auto& v : in) {
            const string_array& m = texts_of(v);
            std::string part = m[m.size() == 1 ? 0 : k];
            if (part.empty()) continue;
            if (kind != result_kind::char_row && !joined.empty() && trimTrailingSpace(part)) {
                joined += '/';
                continue;
            }
            joined += part;
            joined += '/';
        }
        if (!joined.empty()) {
            joined.pop_back();
            joined = collapseSeparators(std::move(joined));
        }
        result[k] = std::move(joined);
    }
    return result;
}

}  // namespace

std::string collapseSeparators(std::string text) {
    std::string dotless;
    dotless.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '.' && !dotless.empty() && dotless.back() == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            ++i;
            continue;
        }
        dotless += text[i];
    }
    std::string result;
    result.reserve(dotless.size());
    for (char c : dotless)
        if (c != '/' || result.empty() || result.back() != '/') result += c;
    return result;
}

void builtin_fullfile(inputs_t& in, outputs_t& out) {
    if (in.empty()) core_arg_error("输入参数过少。");
    if (out.empty()) core_arg_error("输出参数过少。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
    inputs_t parts = in;
    const result_kind kind = fullfileParts(parts);
    string_array joined = joinFileParts(parts, fullfileSize(parts), kind);
    if (kind == result_kind::char_row) {
        out[0] = char_value(joined[0]);
        return;
    }
    auto strings = std::make_shared<za_obj>(static_cast<int>(ZA_STRING), new string_array(std::move(joined)));
    out[0] = kind == result_kind::cell ? internal::string_mat_as_cell(strings) : strings;
}

void builtin_filesep(inputs_t& in, outputs_t& out) {
    if (!in.empty()) core_arg_error("输入参数过多。");
    if (out.empty()) core_arg_error("输出参数过少。");
    if (out.size() > 1) core_arg_error("输出参数过多。");
    out[0] = std::make_shared<za_obj>('/');
}

}  // namespace zelv::fs
