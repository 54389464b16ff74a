// full, func2str, superiorfloat, underlyingType and isUnderlyingType.
#include <stdexcept>
#include <string>

#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "convert.hpp"

namespace zelv::internal {

// Answers small questions about a value's type and text, and expands sparse matrices to dense
// ones. Each builtin checks its argument counts first, then decides by the type code of its inputs
// and stores one new object in out[0]. underlying_code is the shared piece: it folds complex and
// sparse codes onto their real dense class for the two underlying type builtins. Several tests
// compare codes as ranges, so they depend on the numeric order of the type codes.
const char* const k_full_help =
    "\n"
    "full 将矩阵转化为稠密矩阵。\n"
    "\n"
    "    A = full(S) 将稀疏矩阵 S 转化为相同元素类型的稠密矩阵；S 不是稀疏矩阵时原样返回。\n"
    "\n"
    "示例：\n"
    "    S = sparse([1 0; 0 2]);\n"
    "    A = full(S)\n";

const char* const k_func2str_help =
    "\n"
    "func2str 基于函数句柄构造字符向量。\n"
    "\n"
    "    str = func2str(fh) 返回函数句柄 fh 的文本：具名函数的句柄给出函数名，\n"
    "    匿名函数给出从 @ 开始的定义。\n"
    "\n"
    "示例：\n"
    "    func2str(@sin)\n"
    "    func2str(@(x) x.^2)\n";

const char* const k_superiorfloat_help =
    "\n"
    "superiorfloat 根据输入参数类型，输出 'double' 或 'single'\n"
    "\n"
    "    c = superiorfloat(A1, A2, ...) 任一参数为单精度时为 'single'，否则为 'double'。\n"
    "    参数须为 double、single、char 或逻辑值（稠密或稀疏）。\n";

const char* const k_underlyingType_help =
    "\n"
    "underlyingType 确定数组行为的基础数据的类型。\n"
    "\n"
    "    c = underlyingType(X) 返回决定 X 行为的类型名；复数与稀疏数组给出其实数元素的类型。\n"
    "\n"
    "示例：\n"
    "    underlyingType(single(1+2i))   % 'single'\n";

const char* const k_isUnderlyingType_help =
    "\n"
    "isUnderlyingType 确定输入是否有指定的基础数据类型。\n"
    "\n"
    "    tf = isUnderlyingType(X, typename) 当 X 的基础类型为 typename 时为真。typename 也可为\n"
    "    'float'、'integer' 或 'numeric'。\n"
    "\n"
    "示例：\n"
    "    isUnderlyingType(int16(1), 'integer')\n";

namespace {

// T must be the element type that the sparse payload really holds, since it selects both the
// payload type and the code of the dense result; builtin_full pairs them case by case.
template <class T>
std::shared_ptr<za_obj> full_from_sparse(const za_obj& s) {
    auto* m = new matrix<T>(s.payload<sparse_matrix<T>>().to_full());
    return std::make_shared<za_obj>(static_cast<int>(matrix_elem_traits<T>::code), m);
}

// Complex and sparse codes give their real dense class.
int underlying_code(int t) {
    // A sparse complex single gives ZA_SINGLE, for example. Codes without a case, such as integers
    // and char, stand for themselves.
    switch (t) {
        case ZA_COMPLEX_DOUBLE: case ZA_SPARSE_DOUBLE: case ZA_SPARSE_COMPLEX_DOUBLE: return ZA_DOUBLE;
        case ZA_COMPLEX_SINGLE: case ZA_SPARSE_SINGLE: case ZA_SPARSE_COMPLEX_SINGLE: return ZA_SINGLE;
        case ZA_SPARSE_LOGICAL: return ZA_LOGICAL;
        default: return t;
    }
}

}  // namespace

void builtin_full(convert_inputs& in, convert_outputs& out) {
    check_convert_counts(in, out, 1, 1);
    const za_obj& x = *in[0];
    switch (x.type()) {
        case ZA_SPARSE_DOUBLE: out[0] = full_from_sparse<double>(x); return;
        case ZA_SPARSE_SINGLE: out[0] = full_from_sparse<float>(x); return;
        case ZA_SPARSE_COMPLEX_DOUBLE: out[0] = full_from_sparse<std::complex<double>>(x); return;
        case ZA_SPARSE_COMPLEX_SINGLE: out[0] = full_from_sparse<std::complex<float>>(x); return;
        case ZA_SPARSE_LOGICAL: out[0] = full_from_sparse<bool>(x); return;
        // The input is held as a pointer to const, so a new za_obj is built from it instead of
        // passing the same pointer on.
        default: out[0] = std::make_shared<za_obj>(x);
    }
}

void builtin_func2str(convert_inputs& in, convert_outputs& out) {
    check_convert_counts(in, out, 1, 1);
    if (in[0]->type() != ZA_FUNCTION_HANDLE) msg::arg_error("只能输入函数句柄！");
    const function_handle& fh = in[0]->payload<function_handle>();
    // The text is taken as a copy because the steps below shorten it, while the handle itself must
    // stay as it is.
    std::string text = fh.data();
    if (fh.type() == FH_ANONYMOUS) {
        // An anonymous handle without "@" (none the evaluator makes) keeps its whole text.
        const auto at = text.find('@');
        // Whatever precedes the first "@" is cut. Later ones stay, so a handle nested in the body,
        // as in "@(x) f(@sin, x)", is kept whole.
        if (at != std::string::npos) text.erase(0, at);
    }
    // The result is one line: text from the first line feed on is dropped, for named handles as
    // well.
    const auto lf = text.find('\n');
    if (lf != std::string::npos) text.resize(lf);
    out[0] = std::make_shared<za_obj>(text.c_str(), ZA_CHAR);
}

void builtin_superiorfloat(convert_inputs& in, convert_outputs& out) {
    check_convert_counts(in, out, 1, -1);
    const char* answer = "double";
    // The loop does not stop at the first single argument, because a later argument of a wrong
    // type must still raise the error. Once set, "single" is never changed back.
    for (const auto& a : in) {
        const int t = a->type();
        if (!((t >= ZA_DOUBLE && t <= ZA_LOGICAL) || (t >= ZA_SPARSE_DOUBLE && t <= ZA_SPARSE_LOGICAL)))
            msg::arg_error("输入类型必须为 double single char bool");
        if (t == ZA_SINGLE || t == ZA_COMPLEX_SINGLE || t == ZA_SPARSE_SINGLE || t == ZA_SPARSE_COMPLEX_SINGLE)
            answer = "single";
    }
    out[0] = std::make_shared<za_obj>(answer, ZA_CHAR);
}

void builtin_underlyingType(convert_inputs& in, convert_outputs& out) {
    check_convert_counts(in, out, 1, 1);
    const za_obj& x = *in[0];
    // Class objects and handles report the class name stored in their payload; type_str knows just
    // the type code, not which class it is.
    if (x.type() == ZA_CLASS) {
        out[0] = std::make_shared<za_obj>(x.payload<object>().classname().c_str(), ZA_CHAR);
    } else if (x.type() == ZA_HANDLE) {
        out[0] = std::make_shared<za_obj>(x.payload<handle>().classname().c_str(), ZA_CHAR);
    } else {
        out[0] = std::make_shared<za_obj>(type_str(underlying_code(x.type())), ZA_CHAR);
    }
}

void builtin_isUnderlyingType(convert_inputs& in, convert_outputs& out) {
    check_convert_counts(in, out, 2, 2);
    std::string name;
    // A second argument that is no text shows up as invalid_argument from as_string and becomes a
    // user message here; other exceptions pass through.
    try {
        name = in[1]->as_string();
    } catch (const std::invalid_argument&) {
        msg::arg_error("参数 2 必须为文本标量。");
    }
    const int t = in[0]->type();
    bool answer = false;
    // The three group words are tested before type_id, which looks up single type names. They
    // compare the type code of the input directly, without underlying_code.
    if (name == "float") {
        answer = t >= ZA_DOUBLE && t <= ZA_COMPLEX_SINGLE;
    } else if (name == "integer") {
        answer = t >= ZA_INT8 && t <= ZA_UINT64;
    } else if (name == "numeric") {
        answer = t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE;
    } else {
        const int k = type_id(name);
        // A k of 0 counts as no match, so the answer is false rather than an error. For double,
        // single and logical the folded code counts too: a sparse double input matches "double".
        // Other names need the exact code.
        answer = k != 0 && (t == k || ((k == ZA_DOUBLE || k == ZA_SINGLE || k == ZA_LOGICAL) && underlying_code(t) == k));
    }
    out[0] = std::make_shared<za_obj>(answer);
}

}  // namespace zelv::internal
