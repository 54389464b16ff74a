#include <zelvara/zv_ast_base/eval_node.hpp>
#include <zelvara/zv_ast_base/multiple_func_call.hpp>
#include <zelvara/zv_ast_base/numval.hpp>
#include <zelvara/zv_ast_base/symasgn.hpp>
#include <zelvara/zv_ast_base/text_node.hpp>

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
