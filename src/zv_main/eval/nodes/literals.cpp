// Number, text and cell literals. A number literal is converted once and cached in its node;
// every evaluation hands out a new value (a real double one of the spare scalars), but for the
// calls that take a real double literal's one shared value.

#include "eval/nodes/evaluator.hpp"
#include "eval/nodes/scalar_code.hpp"

#include <zelvara/zv_core/insufficient_memory.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_core/cell_array.hpp>

#include <complex>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

namespace zelv {

namespace {

// Digits behind the two-letter prefix up to the suffix letter, leading zeros left out; -1 when
// all digits are zeros and there is no suffix.
struct literal_digits {
    // Digits from the first non-zero one up to the suffix: 2 for 0x00FFs16.
    long significant = 0;
    bool all_zero = false;
    char suffix = 0;
    // Number behind the suffix letter, in bits: 16 for 0x00FFs16. It stays 0 without a suffix.
    long width = 0;
};

literal_digits scan_digits(const std::string& text) {
    literal_digits d;
    // The search starts behind the prefix. Neither s nor u is a hexadecimal or binary digit, so
    // the first one found must be the suffix.
    std::size_t suffix_at = text.find('s', 2);
    if (suffix_at != std::string::npos) d.suffix = 's';
    else if ((suffix_at = text.find('u', 2)) != std::string::npos) d.suffix = 'u';
    const std::size_t digits_end = d.suffix ? suffix_at : text.size();
    std::size_t first = 2;
    while (first < text.size() && text[first] == '0') ++first;
    // The zeros run to the end of the text only if there is no suffix. 0x00 ends here, whereas
    // 0x0u8 stops at the u and goes on with no significant digits and a width of 8.
    if (first >= text.size()) {
        d.all_zero = true;
        return d;
    }
    d.significant = first < digits_end ? static_cast<long>(digits_end - first) : 0;
    if (d.suffix) d.width = std::strtol(text.c_str() + suffix_at + 1, nullptr, 10);
    return d;
}

// Returns the type code of the integer, or 0 when the digits don't fit. A suffix fixes the type;
// without one, the smallest unsigned type with room for the digits is taken.
int literal_type(const std::string& text, bool hex) {
    const literal_digits d = scan_digits(text);
    if (d.all_zero) return ZA_INT8;
    if (d.suffix) {
        const long bytes = d.width / 8;
        // A byte holds two hexadecimal or eight binary digits. 0xFFu8 has 2 digits and passes;
        // 0x1FFu8 has 3, more than 2*1, and is refused.
        const bool too_many = hex ? d.significant > 2 * bytes : d.significant > (d.width / 8) * 8;
        if (too_many) return 0;
        int code = d.suffix == 's' ? ZA_INT8 : ZA_UINT8;
        // Goes up one code for each doubling of the width, so the codes of each sign must follow
        // one another from 8 to 64 bits. For s32, b runs 4, 2 and the code moves two places from
        // ZA_INT8 to ZA_INT32.
        for (long b = bytes; b > 1; b /= 2) ++code;
        return code;
    }
    // Each hexadecimal digit counts as four bits whatever its value, so 0x1FF counts as 12 bits
    // and becomes a uint16.
    const long bits = hex ? d.significant * 4 : d.significant;
    if (bits <= 8) return ZA_UINT8;
    if (bits <= 16) return ZA_UINT16;
    if (bits <= 32) return ZA_UINT32;
    if (bits <= 64) return ZA_UINT64;
    return 0;
}

// T comes from the argument, so the casts in integer_cache choose the cache type, and cached_value
// later tells the number's type from that.
template <class T>
std::shared_ptr<numval::cache> make_cache(T v) {
    return std::make_shared<numval::cache_t<T>>(v);
}

// The cast keeps the low bits, so a signed literal can come out negative: 0xFFs8 arrives as 255
// and is stored as -1.
std::shared_ptr<numval::cache> integer_cache(int code, std::uint64_t bits) {
    switch (code) {
    case ZA_INT8: return make_cache(static_cast<std::int8_t>(bits));
    case ZA_INT16: return make_cache(static_cast<std::int16_t>(bits));
    case ZA_INT32: return make_cache(static_cast<std::int32_t>(bits));
    case ZA_INT64: return make_cache(static_cast<std::int64_t>(bits));
    case ZA_UINT8: return make_cache(static_cast<std::uint8_t>(bits));
    case ZA_UINT16: return make_cache(static_cast<std::uint16_t>(bits));
    case ZA_UINT32: return make_cache(static_cast<std::uint32_t>(bits));
    default: return make_cache(static_cast<std::uint64_t>(bits));
    }
}

// A new value from the cached number.
value_ptr cached_value(const numval::cache& c) {
    // Real doubles are tested first and by exact type, which spares them the row of dynamic casts
    // below.
    if (is_exactly<numval::cache_t<double>>(c))
        return spare_double(static_cast<const numval::cache_t<double>&>(c).value);
    if (auto* z = dynamic_cast<const numval::cache_t<std::complex<double>>*>(&c)) return std::make_shared<za_obj>(z->value);
// T is the type the number was cached as, and E the element type handed to the za_obj constructor.
#define ZV_CACHED(T, E)                                                   \
    if (auto* p = dynamic_cast<const numval::cache_t<T>*>(&c)) \
        return std::make_shared<za_obj>(static_cast<E>(p->value));
    ZV_CACHED(std::int8_t, signed char)
    ZV_CACHED(std::int16_t, short)
    ZV_CACHED(std::int32_t, int)
    ZV_CACHED(std::int64_t, long)
    ZV_CACHED(std::uint8_t, unsigned char)
    ZV_CACHED(std::uint16_t, unsigned short)
    ZV_CACHED(std::uint32_t, unsigned int)
    ZV_CACHED(std::uint64_t, unsigned long)
#undef ZV_CACHED
    return make_error_value();
}

}  // namespace

int hex_literal_type(const std::string& text) { return literal_type(text, true); }
int binary_literal_type(const std::string& text) { return literal_type(text, false); }

value_ptr number_literal_value(const std::shared_ptr<numval>& node, std::string& error) {
    return number_literal_value(*node, error);
}

// Converts the text on the first call and builds later values from the cache. A literal with too
// many digits fills error and caches nothing, so each evaluation fails in the same way.
value_ptr number_literal_value(numval& node, std::string& error) {
    if (node.value_cache) return cached_value(*node.value_cache);
    const std::string& text = node.text;
    const bool prefixed = text.size() >= 2 && text[0] == '0';
    // Imaginary literals are cached as a complex number with real part 0, so 3i becomes 0+3i. No
    // hexadecimal or binary digit or suffix letter is i or j, so prefixed integers pass on to the
    // branches below.
    if (!text.empty() && (text.back() == 'i' || text.back() == 'j')) {
        node.value_cache = make_cache(std::complex<double>(0.0, decimal_literal_value(text)));
    } else if (prefixed && (text[1] == 'x' || text[1] == 'X')) {
        const int t = hex_literal_type(text);
        if (t == 0) {
            error = kernel_gettext("十六进制字面量位数过多，无法创建或推导指定类型的整数标量。");
            return make_error_value();
        }
        // strtoull stops at the suffix letter, which is no digit in base 16, so 0xFFs8 is read as
        // 255 before the cast to its type.
        node.value_cache = integer_cache(t, std::strtoull(text.c_str() + 2, nullptr, 16));
    } else if (prefixed && (text[1] == 'b' || text[1] == 'B')) {
        const int t = binary_literal_type(text);
        if (t == 0) {
            error = kernel_gettext("二进制字面量位数过多，无法创建或推导指定类型的整数标量。");
            return make_error_value();
        }
        node.value_cache = integer_cache(t, std::strtoull(text.c_str() + 2, nullptr, 2));
    } else {
        node.value_cache = make_cache(decimal_literal_value(text));
    }
    return cached_value(*node.value_cache);
}

// Converts nothing itself: the result is null until number_literal_value has filled the cache, and
// for literals that are not real doubles. The pointer leads into the node's cache and lives no
// longer than that. The exact type test makes the static cast below valid.
const double* converted_double_literal(const ast* node) {
    if (!node || node->kind != node_number || !is_exactly<numval>(*node)) return nullptr;
    const numval::cache* c = static_cast<const numval*>(node)->value_cache.get();
    if (!c || !is_exactly<numval::cache_t<double>>(*c)) return nullptr;
    return &static_cast<const numval::cache_t<double>*>(c)->value;
}

// Like converted_double_literal this needs the number to be converted already, and gives null
// before that. The value is made once and kept in the node, so all who get it share one object,
// which must not be changed. The pointer returned is to the node's own field.
const std::shared_ptr<const za_obj>* shared_double_literal(ast* node) {
    if (!node || node->kind != node_number || !is_exactly<numval>(*node)) return nullptr;
    auto& literal = static_cast<numval&>(*node);
    if (!literal.shared_value) {
        const numval::cache* c = literal.value_cache.get();
        if (!c || !is_exactly<numval::cache_t<double>>(*c)) return nullptr;
        literal.shared_value = std::make_shared<const za_obj>(static_cast<const numval::cache_t<double>*>(c)->value);
    }
    return &literal.shared_value;
}

value_ptr eval_number(yy::scanner&, pcdata& frame, const std::shared_ptr<ast>& node) {
    // The exact type test spares the usual literal a dynamic cast, which is left for derived node
    // classes. A null node gives a null literal and ends in the throw below.
    auto* literal = node && is_exactly<numval>(*node) ? static_cast<numval*>(node.get())
                                                             : dynamic_cast<numval*>(node.get());
    if (!literal) throw std::runtime_error(format_message(kernel_gettext("不支持节点类型 [%s] 的求值。"), "node_number"));
    std::string error;
    value_ptr v = number_literal_value(*literal, error);
    // number_literal_value gives only the message; it is tied to the frame and the node here.
    if (is_error(*v)) return report_error(frame, node, error);
    return v;
}

namespace {

value_ptr text_literal_value(nodeType kind, const std::string& text) {
    // Every byte of the quoted text counts, a NUL byte too.
    if (kind == node_text) return std::make_shared<za_obj>(text);
    // Empty character text has a constructor of its own, so the row built below has at least one
    // column.
    if (text.empty()) return std::make_shared<za_obj>("", ZA_CHAR);
    // The length is passed along with the pointer, so the row is 1 by the number of bytes: 'abc'
    // gives 1x3.
    return std::make_shared<za_obj>(text.data(), 1L, static_cast<long>(text.size()));
}

}  // namespace

value_ptr eval_text(yy::scanner&, pcdata& frame, const std::shared_ptr<ast>& node) {
    static const std::string none;
    // A node of another class is read as empty text.
    const auto* t = dynamic_cast<const textNode*>(node.get());
    return text_literal_value(node->kind, t ? t->text : none);
}

// The value is made on the first call and needs no earlier evaluation, unlike
// shared_double_literal. The node owns it, so the raw pointer must not be kept longer than the
// node.
const za_obj* shared_char_literal(ast* node) {
    if (!node || node->kind != node_char_mat || !is_exactly<textNode>(*node)) return nullptr;
    auto& literal = static_cast<textNode&>(*node);
    if (!literal.shared_value) literal.shared_value = text_literal_value(node_char_mat, literal.text);
    return literal.shared_value.get();
}

// Makes one cell from the values of a row. A failed element gives back its error value in place of
// a cell, so callers that go on to use the result must test it with is_error.
value_ptr eval_cell_row(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& row) {
    input_values values;
    if (value_ptr error = child_values_error(s, frame, row, values, 0)) return error;
    if (values.empty()) return std::make_shared<za_obj>(ZA_CELL, new cell_array());
    return std::make_shared<za_obj>(ZA_CELL, new cell_array(values));
}

value_ptr eval_cell(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    // Only the first child is evaluated as a row; no child, or a null one, gives an empty cell.
    value_ptr v = node->children.empty() || !node->children[0]
                      ? std::make_shared<za_obj>(ZA_CELL, new cell_array())
                      : eval_cell_row(s, frame, node->children[0]);
    return v;
}

// Evaluates the rows from top to bottom and then joins them with one call to cell_vcat_copy.
// Whatever is thrown on the way, in a row or in the joining, is reported at this node.
value_ptr eval_brace_fenhao_list(yy::scanner& s, pcdata& frame, const std::shared_ptr<ast>& node) {
    value_ptr result;
    try {
        const std::size_t rows = node->children.size();
        if (rows == 0) {
            result = std::make_shared<za_obj>(ZA_CELL, new cell_array());
        } else if (rows == 1) {
            // A single row needs no joining and is passed on as it is, an error value included.
            result = eval_cell_row(s, frame, node->children[0]);
        } else {
            input_values cells;
            for (const auto& row : node->children) {
                value_ptr r = eval_cell_row(s, frame, row);
                // The first row that fails ends the work: later rows are not evaluated, and the
                // error value must not get among the cells to be joined.
                if (is_error(*r)) return r;
                cells.push_back(r);
            }
            output_values out{make_void_value()};
            invoke_builtin_by_name("cell_vcat_copy", cells, out);
            result = out[0];
        }
    } catch (const std::exception& e) {
        return report_error(frame, node, zelv::internal::error_text(e));
    }
    return result;
}

}  // namespace zelv
