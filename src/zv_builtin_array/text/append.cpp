// append: texts joined end to end, element by element with implicit expansion.
#include <algorithm>
#include <cstring>
#include <string>

#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "text.hpp"

namespace zelv::internal {

const char* const k_append_help =
    "\n"
    "append 合并字符串。\n"
    "\n"
    "    str = append(str1, ..., strN) 依次合并各输入的文本，保留尾随空格。\n"
    "    输入可为字符串数组、字符行向量或字符向量元胞数组；有字符串数组时结果为字符串\n"
    "    数组，否则有元胞时结果为元胞数组，否则为字符行向量。数组输入按隐式扩展逐元素合并。\n"
    "\n"
    "示例：\n"
    "    append('ab', 'cd')\n"
    "    append({'a', 'b'}, 'x')\n";

namespace {

// An empty array passes with any 2-d shape, 0x0 as well as 0x5; an array with elements must be a
// single row.
bool is_char_vector_value(const za_obj& v) {
    const auto& m = v.payload<matrix<char>>();
    return m.is_empty() ? m.ndims() == 2 : (m.ndims() == 2 && m.rows() == 1);
}

// Works in two passes: the first checks shapes and adds up the lengths, the second copies the
// bytes into a buffer of exactly that size. The two passes must agree on the lengths, because
// nothing checks p against the end of the buffer while copying.
std::shared_ptr<za_obj> append_as_char(const text_inputs& in) {
    long total = 0;
    for (const auto& a : in) {
        const auto& m = a->payload<matrix<char>>();
        if (m.is_empty()) continue;
        if (m.ndims() != 2 || m.rows() != 1) msg::arg_error("输入参数应该为字符行向量。");
        total += m.cols();
    }
    // When no input has a character the result is 0x0, not 1x0; 'ab' with 'cd' gives 1x4.
    auto* r = new matrix<char>(total > 0 ? 1 : 0, total);
    auto result = std::make_shared<za_obj>(ZA_CHAR, r);
    char* p = r->data();
    for (const auto& a : in) {
        // memcpy needs adjacent bytes, hence the contiguous form before the copy.
        const matrix<char> m = a->payload<matrix<char>>().contiguous();
        if (m.size() > 0) std::memcpy(p, m.data(), static_cast<std::size_t>(m.size()));
        p += m.size();
    }
    return result;
}

// Sizes combine where equal or where one of them is 1; the size that is not 1 wins.
std::vector<long> broadcast_dims(const std::vector<matrix<std::string>>& texts) {
    // front() needs at least one text; builtin_append guarantees that by rejecting an empty input
    // list.
    std::vector<long> dims = texts.front().dim_vec();
    for (std::size_t k = 1; k < texts.size(); ++k) {
        const std::vector<long>& d = texts[k].dim_vec();
        if (d.size() > dims.size()) dims.resize(d.size(), 1);
        for (std::size_t j = 0; j < dims.size(); ++j) {
            // Dimensions that an input lacks count as 1. For example [1 3] with [2 1] becomes [2
            // 3], while [2 3] with [3 1] fails on the first dimension.
            const long b = j < d.size() ? d[j] : 1;
            if (dims[j] == b || b == 1) continue;
            if (dims[j] != 1) msg::arg_error("矩阵维数必须一致。");
            dims[j] = b;
        }
    }
    return dims;
}

// Appends one input at a time to all result elements, so the order of texts is the order of the
// pieces within each joined text.
matrix<std::string> append_as_string(const std::vector<matrix<std::string>>& texts) {
    const std::vector<long> dims = broadcast_dims(texts);
    matrix<std::string> result(dims);
    const long n = result.size();
    const std::size_t nd = dims.size();
    std::vector<long> sub(nd);
    for (const auto& t : texts) {
        // Each dimension of the input walks with the result's, or stays at 1 where the input has size 1.
        std::vector<long> stride(nd, 0);
        long s = 1;
        for (std::size_t j = 0; j < nd; ++j) {
            const long dj = t.dim(static_cast<long>(j));
            // For a 1x3 input and a 2x3 result the strides are 0 and 1, so src runs 0, 0, 1, 1, 2,
            // 2 while i goes from 0 to 5.
            stride[j] = dj == 1 ? 0 : s;
            s *= dj;
        }
        std::fill(sub.begin(), sub.end(), 0);
        long src = 0;
        for (long i = 0; i < n; ++i) {
            result[i] += t[src];
            // Counts sub up like an odometer, first dimension fastest. On overflow sub[j] equals
            // dims[j], so the subtraction takes back exactly the steps made in that dimension
            // before the next one advances.
            for (std::size_t j = 0; j < nd; ++j) {
                src += stride[j];
                if (++sub[j] < dims[j]) break;
                src -= stride[j] * sub[j];
                sub[j] = 0;
            }
        }
    }
    return result;
}

std::vector<matrix<std::string>> inputs_as_string(const text_inputs& in) {
    std::vector<matrix<std::string>> texts;
    texts.reserve(in.size());
    for (const auto& a : in) {
        switch (a->type()) {
            case ZA_CHAR:
                if (!is_char_vector_value(*a)) msg::arg_error("输入参数应该为字符行向量。");
                texts.push_back(char_as_string_mat(a)->payload<matrix<std::string>>().contiguous());
                break;
            case ZA_CELL: texts.push_back(cell_as_string_mat(a)->payload<matrix<std::string>>().contiguous()); break;
            // Reached by string arrays, since builtin_append has already turned away the other
            // types.
            default: texts.push_back(a->payload<matrix<std::string>>().contiguous());
        }
    }
    return texts;
}

}  // namespace

void builtin_append(text_inputs& in, text_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    // The strongest type seen decides the result, whatever the order of the inputs: string over
    // cell over char. A cell that follows a string array therefore leaves kind at ZA_STRING.
    int kind = ZA_CHAR;
    for (const auto& a : in) {
        const int t = a->type();
        if (t == ZA_STRING)
            kind = ZA_STRING;
        else if (t == ZA_CELL && a->is_cell_of_char_vector())
            kind = kind == ZA_STRING ? kind : ZA_CELL;
        else if (t != ZA_CHAR)
            msg::arg_error("输入参数只能是字符串数组、字符行向量或字符向量元胞数组。");
    }
    if (kind == ZA_CHAR) {
        out[0] = append_as_char(in);
        return;
    }
    // Cell and string results share one joining path on string matrices; for a cell result the
    // strings are converted at the end.
    auto result = std::make_shared<za_obj>(ZA_STRING, new matrix<std::string>(append_as_string(inputs_as_string(in))));
    out[0] = kind == ZA_STRING ? result : string_mat_as_cell(result);
}

}  // namespace zelv::internal
