// arrayfun: a function called for every element position of equal-sized arrays of any type;
// element k is what indexing with the single subscript k gives (a 1x1 cell of a cell array).
#include <string>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>

#include "../index/block.hpp"
#include "../index/dense_types.hpp"
#include "../message.hpp"
#include "per_element.hpp"

namespace zelv::internal {

const char* const k_arrayfun_help =
    "\n"
    "arrayfun 将函数应用于每个数组元素。\n"
    "\n"
    "    B = arrayfun(FUNC, A) 对数组 A 的每个元素调用函数句柄 FUNC，\n"
    "    每次调用必须返回同一类型的标量，B 是由这些标量组成、大小与 A 相同的数组。\n"
    "    A 可以是任意类型：元胞数组的元素以 1×1 元胞数组传入，结构体数组的元素以 1×1 结构体传入。\n"
    "\n"
    "    B = arrayfun(FUNC, A1, ..., An) 以 A1, ..., An 中相同位置的元素作为 n 个参数调用 FUNC，\n"
    "    各数组的大小必须相同。\n"
    "\n"
    "    B = arrayfun(..., 'UniformOutput', false) 把每次调用的结果原样放入大小与 A 相同的元胞数组 B。\n"
    "\n"
    "    调用按线性索引顺序进行。\n"
    "\n"
    " 示例：\n"
    "      arrayfun(@(x) x^2, [1 2 3])\n"
    "      arrayfun(@(x, y) x + y, [1 2], [10 20])\n"
    "      arrayfun(@(x) 1:x, 1:3, 'UniformOutput', false)\n";

namespace {

bool is_text_scalar(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.payload<matrix<std::string>>().size() == 1;
    if (v.type() != ZA_CHAR) return false;
    const auto& m = v.payload<matrix<char>>();
    return m.size() == 0 || (m.ndims() == 2 && m.rows() == 1);
}

// The trailing 'UniformOutput' pair, when there is one: the count of data arguments shrinks by 2.
bool read_uniform_option(const call_inputs& in, std::size_t& data_count) {
    data_count = in.size() - 1;
    if (in.size() < 3 || !is_text_scalar(*in[in.size() - 2])) return true;
    unsigned long index = 0;
    if (!strings_input_match_prefix(in[in.size() - 2]->as_string(), {"uniformoutput"}, index, false)) return true;
    data_count = in.size() - 3;
    try {
        return in.back()->as_bool();
    } catch (const std::exception&) {
        msg::arg_error("名称-值参数 'UniformOutput' 的值必须指定为 true(1) 或 false(0)。");
    }
}

// The elements of a dense data argument, held contiguously for the call loop.
struct dense_view {
    std::shared_ptr<const void> keep;
    const void* first = nullptr;
    template <class T> const T* as() const { return static_cast<const T*>(first); }
};

}  // namespace

void builtin_arrayfun(call_inputs& in, call_outputs& out) {
    if (in.size() < 2) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    if (in[0]->type() != ZA_FUNCTION_HANDLE) msg::arg_error("参数 1 必须为函数句柄或字符串。");
    std::size_t m = 0;
    const bool uniform = read_uniform_option(in, m);
    if (m == 0) msg::core_arg_error("输入参数过少。");

    const std::vector<long> dims = getDimVec(in[1]);
    long count = 1;
    for (long d : dims) count *= d;
    for (std::size_t j = 2; j <= m; ++j) {
        if (getDimVec(in[j]) != dims) msg::arg_error("输入的元胞数组必须有相同的大小。");
        if (is_sparse(in[j]->type())) msg::arg_error("arrayfun 不支持稀疏。");
    }
    const bool statement = is_statement_slot(out[0]);
    const int t = in[1]->type();
    if (count == 0 && (is_dense(t) || t == ZA_STRING)) {
        if (statement) return;
        out[0] = uniform ? std::make_shared<za_obj>(ZA_DOUBLE, nullptr) : std::make_shared<za_obj>(ZA_CELL, nullptr);
        return;
    }

    // The subscript's one element is rewritten for every position: block keeps no reference to it.
    auto subscript = std::make_shared<za_obj>(1L);
    long& k = subscript->payload<matrix<long>>().data()[0];
    // Values of their own keep the data alive whatever the calls do to the caller's variables.
    call_inputs data(m + 1);
    for (std::size_t a = 1; a <= m; ++a) data[a] = std::make_shared<const za_obj>(*in[a]);
    // Contiguous element views of the dense data arguments.
    std::vector<dense_view> dense(m + 1);
    for (std::size_t a = 1; a <= m; ++a)
        with_dense_type(data[a]->type(), [&](auto tag) {
            using T = typename decltype(tag)::type;
            auto view = std::make_shared<const matrix<T>>(data[a]->payload<matrix<T>>().contiguous());
            dense[a].first = view->data();
            dense[a].keep = view;
        });
    call_inputs index_in{nullptr, subscript};
    call_outputs index_out(1);
    per_element_call call(in[0], m, statement);
    auto fill = [&](long j) {
        k = j + 1;
        for (std::size_t a = 1; a <= m; ++a) {
            // A dense element is the scalar of its type: made directly, as block would make it.
            if (with_dense_type(data[a]->type(), [&](auto tag) {
                    using T = typename decltype(tag)::type;
                    call.set_owned(a, std::make_shared<za_obj>(dense[a].template as<T>()[j]));
                }))
                continue;
            index_in[0] = data[a];
            index_out[0].reset();
            block(index_in, index_out);
            call.set_owned(a, std::move(index_out[0]));
        }
    };
    // Real double data are read straight from their elements while the function runs on doubles.
    bool doubles = true;
    for (std::size_t a = 1; a <= m; ++a) doubles = doubles && data[a]->type() == ZA_DOUBLE;
    const auto read = [&](long j, double* x) {
        for (std::size_t a = 1; a <= m; ++a) x[a - 1] = dense[a].template as<double>()[j];
        return true;
    };
    if (uniform) {
        cellfun_to_array sink;
        sink.dims = dims;
        if (doubles) run_each_doubles(call, m, count, sink, out, read, fill);
        else run_each(call, count, sink, out, fill);
    } else {
        cellfun_to_cell sink(dims);
        if (doubles) run_each_doubles(call, m, count, sink, out, read, fill);
        else run_each(call, count, sink, out, fill);
    }
}

}  // namespace zelv::internal
