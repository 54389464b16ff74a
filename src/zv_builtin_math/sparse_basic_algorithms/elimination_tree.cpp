// etree and symbfact: the elimination tree, its postorder and the factor's column counts of
// one of four patterns read from a sparse matrix, as 1-based double rows.
#include <optional>

#include <zelvara/zv_builtin_base/text.hpp>

#include "linear_algebra_package/lap_etree.hpp"
#include "message.hpp"
#include "sparse_basic_algorithms/csc_values.hpp"
#include "sparse_basic_algorithms/sparse_basic_builtins.hpp"

namespace zelv::internal {

namespace {

std::shared_ptr<za_obj> double_row(const long* v, long count, long shift)
{
    auto* d = new matrix<double>(1, count, 0);
    auto result = std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), d);
    for (long k = 0; k < count; ++k) d->data()[k] = static_cast<double>(v[k] + shift);
    return result;
}

std::shared_ptr<za_obj> empty_double()
{
    return std::make_shared<za_obj>(static_cast<int>(ZA_DOUBLE), new matrix<double>(0, 0, 0));
}

// Which pattern is analysed: A itself or its transpose, and whether the tree is that of M'M.
struct tree_kind {
    bool transpose = false;
    bool ata = false;
};

// Counts, then the option's class, then A's class, then the option's text.
tree_kind read_tree_args(value_inputs& in, value_outputs& out, std::size_t max_out)
{
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.size() > max_out) msg::core_arg_error("输出参数过多。");
    if (in.size() == 2 && in[1]->type() != ZA_CHAR && in[1]->type() != ZA_STRING)
        msg::arg_error("参数类型不支持！");
    if (!csc::is_sparse_floating(in[0]->type())) msg::arg_error("参数类型不支持！");
    if (in.size() == 1) return {};
    std::vector<std::string> texts;
    as_string_vector(texts, in[1], true);
    const std::string opt = texts.size() == 1 ? texts[0] : std::string();
    if (opt == "sym") return {false, false};
    if (opt == "col") return {false, true};
    if (opt == "row") return {true, true};
    if (opt == "lo") return {true, false};
    msg::arg_error("输入参数不正确!");
}

struct tree_result {
    long n = 0;
    std::unique_ptr<long[]> parent, post, counts;
};

// Empty when A has no stored entries.
std::optional<tree_result> analyse(const za_obj& a, tree_kind kind, bool with_counts)
{
    LAP::CscMatrix<double> A = csc::pattern_of(a);
    if (A.p[A.n] == 0) return std::nullopt;
    std::unique_ptr<LAP::CscMatrix<double>> T;
    if (kind.transpose) T.reset(A.transpose(0));
    const LAP::CscMatrix<double>* M = T ? T.get() : &A;
    tree_result r;
    r.n = M->n;
    r.parent.reset(LAP::lap_etree(M, kind.ata));
    r.post.reset(LAP::lap_postorder(r.parent.get(), r.n));
    if (with_counts) r.counts.reset(LAP::lap_colcounts(M, r.parent.get(), r.post.get(), kind.ata));
    return r;
}

}  // namespace

void builtin_etree(value_inputs& in, value_outputs& out)
{
    const tree_kind kind = read_tree_args(in, out, 2);
    if (out.empty()) out.resize(1);
    const std::optional<tree_result> r = analyse(*in[0], kind, false);
    if (!r) {
        out[0] = empty_double();
        return;
    }
    out[0] = double_row(r->parent.get(), r->n, 1);
    if (out.size() > 1) out[1] = double_row(r->post.get(), r->n, 1);
}

void builtin_symbfact(value_inputs& in, value_outputs& out)
{
    const tree_kind kind = read_tree_args(in, out, 3);
    if (out.empty()) out.resize(1);
    const std::optional<tree_result> r = analyse(*in[0], kind, true);
    if (!r) {
        out[0] = empty_double();
        return;
    }
    out[0] = double_row(r->counts.get(), r->n, 0);
    if (out.size() > 1) out[1] = double_row(r->parent.get(), r->n, 1);
    if (out.size() > 2) out[2] = double_row(r->post.get(), r->n, 1);
}

}  // namespace zelv::internal
