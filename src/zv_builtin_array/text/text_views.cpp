/*
 * Turns text arguments into lists of string views and builds result values from finished texts.
 * The text_views constructor chooses by the type of the value and passes char vectors to add,
 * which points into the value's storage or into a copy held by the list. read_texts wraps that
 * constructor to replace its error with the caller's message. The remaining functions serve the
 * same builtins: they build the result, read a name-value flag and match elements between arrays
 * of different extents.
 */
#include "text_views.hpp"

#include <cstring>
#include <stdexcept>

#include <zelvara/zv_builtin_base/index.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"

namespace zelv::internal {

text_views::text_views(const std::shared_ptr<const za_obj>& value) {
    const za_obj& v = *value;
    if (v.is_char_vector()) {
        views_.push_back(add(v));
    } else if (v.type() == ZA_STRING) {
        const auto& m = v.payload<matrix<std::string>>();
        views_.reserve(static_cast<std::size_t>(m.size()));
        for (long k = 0, n = m.size(); k < n; ++k) views_.emplace_back(m(k));
    } else if (v.type() == ZA_CELL && v.has_payload()) {
        // One walk: each element is checked as it is read.
        const auto& m = v.payload<cell_array>().data();
        views_.reserve(static_cast<std::size_t>(m.size()));
        for (long k = 0, n = m.size(); k < n; ++k) {
            const auto& element = m(k);
            if (!element || !element->is_char_vector()) msg::arg_error("参数必须为文本。");
            views_.push_back(add(*element));
        }
    } else {
        msg::arg_error("参数必须为文本。");
    }
}

std::string_view text_views::add(const za_obj& char_vector) {
    const auto& m = char_vector.payload<matrix<char>>();
    if (m.size() == 0) return {};
    // With a stride of 1 the characters lie side by side and can be viewed in place; for a single
    // character the stride does not matter.
    if (m.size() == 1 || m.col_stride() == 1) return {m.data(), static_cast<std::size_t>(m.size())};
    // A deque does not move its elements when it grows at the end, so views of earlier copies stay
    // valid.
    return copies_.emplace_back(char_vector.as_string());
}

text_views read_texts(const std::shared_ptr<const za_obj>& value, const char* message) {
    try {
        return text_views(value);
    } catch (const std::invalid_argument&) {
        msg::arg_error(message);
    }
}

std::shared_ptr<za_obj> texts_as_value(std::vector<std::string>& texts, int type, const std::vector<long>& dims) {
    if (type == ZA_CHAR && texts.size() == 1) {
        const std::string& t = texts[0];
        const long n = static_cast<long>(t.size());
        matrix<char>* m = nullptr;
        {
            // The inner braces end this guard right after the allocation; the memcpy below then
            // writes all n bytes.
            const blocks_for_overwrite copied_next;
            m = new matrix<char>(n > 0 ? 1 : 0, n);
        }
        auto result = std::make_shared<za_obj>(ZA_CHAR, m);
        if (n > 0) std::memcpy(m->data(), t.data(), t.size());
        return result;
    }
    std::shared_ptr<za_obj> result;
    StdStringVec2ZaObj(texts, type, result, dims);
    return result;
}

bool read_exact_flag(const za_obj& name, const za_obj& value, const char* expected, const char* name_message,
                     const char* value_message) {
    std::string text;
    try {
        text = name.as_string();
    } catch (const std::invalid_argument&) {
        msg::arg_error(name_message);
    }
    if (text != expected) msg::arg_error(name_message);
    try {
        return value.as_bool();
    } catch (const std::invalid_argument&) {
        msg::arg_error(value_message);
    }
}

long corresponding_index(long index, const std::vector<long>& dims, std::vector<long> other) {
    long count = 1;
    for (long d : other) count *= d;
    if (count == 1) return 0;
    if (other == dims) return index;
    // Example with zero-based indexes: element 4 of a 2x3 array is row 0, column 2, which in a 1x3
    // argument is element 2.
    return sub2ind(transfer_subscripts(ind2sub(index, dims), other), other);
}

}  // namespace zelv::internal
