/*
 * Turns categorical and text operands into plain string or uint64 arrays, so that a comparison
 * needs no categorical kernel of its own. categorical_comparison_applies has to say yes first:
 * equality_ordinal_mode and prepare_categorical_operands take the second operand as categorical
 * whenever the first is not. The mode then decides the common form: category positions in ordinal
 * mode, element names otherwise. Conversion replaces the pointers in the argument vector and
 * builds new arrays, leaving the old objects unchanged.
 */
#include "relational/comparison_operands.hpp"

#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "message.hpp"

namespace zelv::internal {

namespace {

using value = std::shared_ptr<const za_obj>;

const categorical& categories_of(const za_obj& v) { return v.payload<categorical>(); }

// One text: a string scalar, an empty char array of any shape, or a 2-D char row.
bool is_single_text(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.payload<matrix<std::string>>().size() == 1;
    if (v.type() != ZA_CHAR) return false;
    const auto& m = v.payload<matrix<char>>();
    // A char matrix of several rows is not one text, nor is a string array of no elements above.
    return m.size() == 0 || (m.ndims() == 2 && m.rows() == 1);
}

// texts must hold at least as many entries as dims has elements; they are taken in linear order.
value string_array(const std::vector<std::string>& texts, const std::vector<long>& dims) {
    auto* m = new matrix<std::string>(dims);
    for (long i = 0; i < m->size(); ++i) (*m)[i] = texts[static_cast<std::size_t>(i)];
    return std::make_shared<const za_obj>(za_obj(ZA_STRING, m));
}

value code_array(const std::vector<unsigned long>& codes, const std::vector<long>& dims) {
    auto* m = new matrix<unsigned long>(dims);
    for (long i = 0; i < m->size(); ++i) (*m)[i] = codes[static_cast<std::size_t>(i)];
    return std::make_shared<const za_obj>(za_obj(ZA_UINT64, m));
}

[[noreturn]] void not_ordinal() { math_msg::arg_error("不允许对非有序的分类数组进行关系比较。"); }

[[noreturn]] void not_a_category() {
    // Translated at the first throw and kept for later ones.
    static const std::string message = math_msg::tr(
        "一个或多个数组为分类数组且是有序或受到保护的，这些数组并不都具有相同的类别集。使用 ADDCATS 添加新类别。");
    throw std::invalid_argument(message);
}

// Position of each text in the category list, or its membership alone; codes is left empty
// when not wanted.
void place_texts(const std::vector<std::string>& texts, const std::vector<std::string>& categories,
                 std::vector<unsigned long>* codes) {
    // The keys are views into categories, which must stay unchanged while the map is in use.
    std::unordered_map<std::string_view, unsigned long> position;
    // Positions count from 0 over the whole list, the same indexing convert_categorical uses for
    // codes, so a text's position and an element's code compare directly. Of two equal names the
    // first position stays.
    for (std::size_t k = 0; k < categories.size(); ++k) position.emplace(categories[k], k);
    for (const std::string& t : texts) {
        const auto it = position.find(t);
        if (it == position.end()) not_a_category();
        if (codes) codes->push_back(it->second);
    }
}

void convert_categorical(value& operand, bool ordinal_mode, bool codes) {
    // c and k refer into the object operand points to, so operand is reassigned only after the new
    // array is built.
    const categorical& c = categories_of(*operand);
    if (ordinal_mode && !c.is_ordinal_) not_ordinal();
    const matrix<long>& k = c.codes_;
    const std::vector<long> dims = k.dim_vec();
    if (ordinal_mode && codes) {
        std::vector<unsigned long> out(static_cast<std::size_t>(k.size()));
        for (long i = 0; i < k.size(); ++i) out[static_cast<std::size_t>(i)] = static_cast<unsigned long>(k(i));
        operand = code_array(out, dims);
        return;
    }
    std::vector<std::string> names(static_cast<std::size_t>(k.size()));
    for (long i = 0; i < k.size(); ++i) {
        const long code = k(i);
        // Code 0 and codes outside the list leave the name empty: with 3 entries in the list, only
        // codes 1 and 2 get a name.
        if (code > 0 && code < static_cast<long>(c.category_names_.size()))
            names[static_cast<std::size_t>(i)] = c.category_names_[static_cast<std::size_t>(code)];
    }
    operand = string_array(names, dims);
}

}  // namespace

void convert_comparison_operand(value& operand, bool ordinal_mode, const std::vector<std::string>& categories,
                                bool codes) {
    const za_obj& x = *operand;
    if (x.type() == ZA_CATEGORICAL) {
        convert_categorical(operand, ordinal_mode, codes);
        return;
    }
    if (x.type() == ZA_STRING && !is_single_text(x)) return;
    std::vector<std::string> texts;
    // One text counts as one element: the char row 'low' becomes a 1-by-1 string, not three
    // elements.
    std::vector<long> dims{1, 1};
    if (is_single_text(x)) {
        texts.push_back(x.as_string());
    } else {
        as_string_vector(texts, operand, true);
        dims = getDimVec(operand);
    }
    const bool by_position = ordinal_mode && codes;
    std::vector<unsigned long> positions;
    // Ordinal mode checks the texts against categories even when the result is to be strings.
    if (ordinal_mode) place_texts(texts, categories, by_position ? &positions : nullptr);
    operand = by_position ? code_array(positions, dims) : string_array(texts, dims);
}

bool categorical_comparison_applies(const value& a, const value& b) {
    const bool ka = a->type() == ZA_CATEGORICAL, kb = b->type() == ZA_CATEGORICAL;
    if (!ka && !kb) return false;
    if (ka && kb) return true;
    // Exactly one side is categorical here, and text is the other one.
    const za_obj& text = ka ? *b : *a;
    if (is_single_text(text) || text.is_cell_of_char_vector()) return true;
    if (ka) math_msg::arg_error("没有在 categorical 和 %s 数组之间定义比较。", type_str(text.type()));
    math_msg::arg_error("没有在 %s 和 categorical 数组之间定义比较。", type_str(text.type()));
}

void prepare_categorical_operands(value_inputs& in, bool ordinal_mode) {
    static const std::string different_categories = math_msg::tr("有序数组必须具有相同的类别，其顺序也需相同。");
    const bool ka = in[0]->type() == ZA_CATEGORICAL, kb = in[1]->type() == ZA_CATEGORICAL;
    if (ka && kb) {
        if (ordinal_mode) {
            const categorical& x = categories_of(*in[0]);
            const categorical& y = categories_of(*in[1]);
            if (!x.is_ordinal_ || !y.is_ordinal_) not_ordinal();
            // Names must agree in order too. With the lists swapped from low, high to high, low,
            // the same code would stand for different categories and the codes could not be
            // compared.
            if (x.category_names_ != y.category_names_) throw std::invalid_argument(different_categories);
        }
        // The category list is read only for text operands, so an empty one serves here.
        convert_comparison_operand(in[0], ordinal_mode, {}, true);
        convert_comparison_operand(in[1], ordinal_mode, {}, true);
        return;
    }
    // The categorical side goes first, so that its ordinal refusal comes before the text's.
    const std::size_t k = ka ? 0 : 1;
    // A copy, because converting in[k] next replaces the pointer and may destroy the categorical
    // that owns the names.
    const std::vector<std::string> categories = categories_of(*in[k]).category_names_;
    convert_comparison_operand(in[k], ordinal_mode, {}, true);
    convert_comparison_operand(in[1 - k], ordinal_mode, categories, true);
}

bool equality_ordinal_mode(const value_inputs& in) {
    const bool ka = in[0]->type() == ZA_CATEGORICAL, kb = in[1]->type() == ZA_CATEGORICAL;
    if (ka && kb) {
        // An ordinal array compares by codes and an unordered one by names, so a mixed pair has no
        // common form.
        const bool x = categories_of(*in[0]).is_ordinal_, y = categories_of(*in[1]).is_ordinal_;
        if (x != y) math_msg::arg_error("无法将有序的分类数组与无序的分类数组进行比较。");
        return x;
    }
    return categories_of(*in[ka ? 0 : 1]).is_ordinal_;
}

}  // namespace zelv::internal
