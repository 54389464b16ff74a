#pragma once
// categorical, the category queries and the category edits: handlers, their help texts and the
// steps that the builders share.
#include <memory>
#include <string>
#include <vector>

#include <zelvara/zv_core/matrix.hpp>

namespace zelv {
class za_obj;
class categorical;
}  // namespace zelv

namespace zelv::internal {

using cat_inputs = std::vector<std::shared_ptr<const za_obj>>;
using cat_outputs = std::vector<std::shared_ptr<za_obj>>;

#define ZV_CATEGORICAL_BUILTINS(X)                                                                        \
    X(categorical) X(iscategorical) X(isordinal) X(isprotected) X(isundefined) X(categories) X(iscategory) \
        X(countcats) X(addcats) X(mergecats) X(removecats) X(setcats) X(renamecats) X(reordercats)

#define ZV_DECLARE_CATEGORICAL(name)                      \
    void builtin_##name(cat_inputs& in, cat_outputs& out); \
    extern const char* const k_##name##_help;
ZV_CATEGORICAL_BUILTINS(ZV_DECLARE_CATEGORICAL)
#undef ZV_DECLARE_CATEGORICAL

// f(element) for the elements of m in column-major order; a plain walk over standard storage.
template <class T, class F>
void for_each_element(const matrix<T>& m, F&& f) {
    if (m.is_standard_format()) {
        const T* p = m.data();
        for (long i = 0, n = m.size(); i < n; ++i) f(p[i]);
        return;
    }
    for (auto it = m.begin(); it != m.end(); ++it) f(*it);
}

template <class T>
std::vector<T> elements_of(const matrix<T>& m) {
    if (m.is_standard_format()) return std::vector<T>(m.data(), m.data() + m.size());
    std::vector<T> out;
    out.reserve(static_cast<std::size_t>(m.size()));
    for_each_element(m, [&](const T& v) { out.push_back(v); });
    return out;
}

// Unique texts of a string array or a cell of char vectors, trimmed after uniquing, with the
// 0-based first position of each and the 0-based index of every element's text among them.
struct unique_text_result {
    std::vector<std::string> texts;
    std::vector<long> first;
    std::vector<long> index;
};
unique_text_result unique_texts(const std::shared_ptr<const za_obj>& value, bool stable);

// One flag per element, column-major: what ismissing reports.
std::vector<char> missing_mask(const std::shared_ptr<const za_obj>& value);

// Mode 0 checks, 1 also drops later repeats, 2 refuses repeats; argument names the messages.
void check_category_names(std::vector<std::string>& names, int mode, const char* argument);

// 1 + the position of each text in list, 0 when absent.
std::vector<long> codes_of_texts(const std::vector<std::string>& texts, const std::vector<std::string>& list);

// Trimmed names can coincide or become empty: folds equal names into one category (the codes
// follow) and makes the codes of empty names undefined, so every code names a category.
void fold_names(std::vector<std::string>& names, std::vector<long>& codes);

// The CATEGORYNAMES input (in[2]) naming value_count values; codes are remapped when names repeat.
// Values flagged in dropped (missing ones) make no category of their own.
std::vector<std::string> categorynames_step(const std::shared_ptr<const za_obj>& names, long value_count,
                                            std::vector<long>& codes, const std::vector<char>* dropped = nullptr);

// out[0] := a categorical of dims with names, type and codes (column-major).
void assemble_categorical(cat_outputs& out, const std::vector<long>& dims, const std::vector<std::string>& names,
                          int type, const std::vector<long>& codes);

// The argument-count messages of the category builtins.
void check_call_counts(const cat_inputs& in, const cat_outputs& out, std::size_t least, std::size_t most);
// in[0]'s payload, or refusal when in[0] is not categorical.
const categorical& categorical_input(const cat_inputs& in, const char* refusal);

// The builder of numeric DATA (type codes 1 to 12).
void categorical_from_numeric_code(cat_inputs& in, cat_outputs& out, int type, long positional);

}  // namespace zelv::internal
