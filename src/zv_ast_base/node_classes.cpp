#include <zelvara/zv_ast_base/eval_node.hpp>
#include <zelvara/zv_ast_base/multiple_func_call.hpp>
#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_ast_base/symasgn.hpp>
#include <zelvara/zv_ast_base/text_node.hpp>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace zelv {

symasgn::symasgn() : ast(node_asgn, 2) {}

symasgn::symasgn(std::shared_ptr<ast> target, std::shared_ptr<ast> value)
    : ast(node_asgn, std::move(target), std::move(value)) {}

symasgn::symasgn(nodeType k, std::shared_ptr<ast> target, std::shared_ptr<ast> value)
    : ast(k, std::move(target), std::move(value)) {}

multipleFuncCall::multipleFuncCall(nodeType k) : ast(k, 3) {}

multipleFuncCall::multipleFuncCall(nodeType k, std::shared_ptr<ast> outputs, std::shared_ptr<ast> callee_node,
                                   std::shared_ptr<ast> arguments)
    : ast(k) {
    children.reserve(3);
    children.push_back(std::move(outputs));
    children.push_back(std::move(callee_node));
    children.push_back(std::move(arguments));
    set_loc();
}

numval::numval() : ast(node_number) {}

numval::numval(const std::string& t) : ast(node_number), text(t) {}

numval::numval(nodeType k, const std::string& t, const scanp::location& l) : ast(k), text(t) { loc = l; }

namespace {

// The shortest text that reads back as v.
std::string_view shortest_text(double v, char (&buffer)[32]) {
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return {buffer, static_cast<std::size_t>(r.ptr - buffer)};
}

}  // namespace

number_row::number_row() : ast(node_number_row) {}

void number_row::push(double value, std::string_view written) {
    if (!written.empty() && written.front() == '-') negated = true;
    char buffer[32];
    if (shortest_text(value, buffer) != written) {
        kept_.emplace_back(static_cast<std::uint32_t>(values.size()), static_cast<std::uint32_t>(kept_texts_.size()));
        kept_texts_.append(written);
        kept_texts_.push_back('\0');
    }
    values.push_back(value);
}

void number_row::append(const number_row& other) {
    const auto first = static_cast<std::uint32_t>(values.size());
    const auto offset = static_cast<std::uint32_t>(kept_texts_.size());
    for (const auto& [k, at] : other.kept_) kept_.emplace_back(first + k, offset + at);
    kept_texts_ += other.kept_texts_;
    values.insert(values.end(), other.values.begin(), other.values.end());
    negated = negated || other.negated;
}

std::string number_row::text(std::size_t k) const {
    const auto it = std::lower_bound(kept_.begin(), kept_.end(), std::make_pair(static_cast<std::uint32_t>(k), 0u));
    if (it != kept_.end() && it->first == k) return std::string(kept_texts_.c_str() + it->second);
    char buffer[32];
    return std::string(shortest_text(values[k], buffer));
}

double decimal_literal_value(const std::string& text) {
    std::string t;
    t.reserve(text.size());
    static const std::string ideographic_stop = "\xe3\x80\x82";
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, ideographic_stop.size(), ideographic_stop) == 0) {
            t += '.';
            i += ideographic_stop.size();
        } else {
            t += text[i++];
        }
    }
    const auto d = t.find_first_of("dD");
    if (d != std::string::npos) t[d] = 'e';
    static const locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(t.c_str(), nullptr, c_locale);
}

template struct numval::cache_t<double>;
template struct numval::cache_t<std::complex<double>>;
template struct numval::cache_t<std::int8_t>;
template struct numval::cache_t<std::int16_t>;
template struct numval::cache_t<std::int32_t>;
template struct numval::cache_t<std::int64_t>;
template struct numval::cache_t<std::uint8_t>;
template struct numval::cache_t<std::uint16_t>;
template struct numval::cache_t<std::uint32_t>;
template struct numval::cache_t<std::uint64_t>;

textNode::textNode(nodeType k) : ast(k) {}

textNode::textNode(nodeType k, const std::string& t) : ast(k), text(t) {}

textNode::textNode(nodeType k, const std::string& t, const scanp::location& l) : ast(k), text(t) { loc = l; }

eval_node::eval_node() : ast(node_eval) {}

eval_node::eval_node(int m, const std::string& t) : ast(node_eval), mode(m), text(t) {}

std::string eval_node::to_string() const {
    static const char* const tags[] = {"def]", "curr]", "base]", "caller]"};
    std::string s = "EVL[";
    if (mode >= 0 && mode <= 3) s += tags[mode];
    s += ": ";
    s += text;
    return s;
}

}  // namespace zelv
