// gallery: sorts its inputs (class option, name, parameters), runs the generator of the name
// and converts the first result to the class asked for.
#include <cstring>
#include <string>

#include <zelvara/zv_builtin_base/builtin_table.hpp>
#include <zelvara/zv_builtin_base/numeric_cast.hpp>
#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/string_arg_parser.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>

#include "../constructors/positional_format.hpp"
#include "../message.hpp"
#include "gallery_support.hpp"

namespace zelv::internal {

// Routes a gallery call either to a generator looked up by name in a table or to one of two stored
// matrices, then adjusts the class of the first output. Inputs are peeled off a copy in a fixed
// order, trailing class text first and matrix name second, so a generator sees only its own
// parameters. Failures travel as exceptions. The small helpers at the top do the count, size and
// scalar checks for the generators, and the constants at the end hand the builtin and its help
// text to a registrar during static initialization.
void gallery_counts(const value_inputs& in, const value_outputs& out, std::size_t min_in, long max_in, long max_out) {
    if (in.size() < min_in) msg::core_arg_error("输入参数过少。");
    // A negative limit switches the check off. With min_in 1 and max_in 2, one or two inputs get
    // through and a third is an error.
    if (max_in >= 0 && in.size() > static_cast<std::size_t>(max_in)) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (max_out >= 0 && out.size() > static_cast<std::size_t>(max_out)) msg::core_arg_error("输出参数过多。");
}

bool gallery_array_scalar(const za_obj& v) {
    const int t = v.type();
    const bool array = is_dense(t) || t == ZA_STRING || t == ZA_HANDLE || is_sparse(t) || t == ZA_DATETIME ||
                       t == ZA_DURATION || t == ZA_CALENDAR_DURATION || t == ZA_CATEGORICAL;
    // The inner empty pointer makes a shared_ptr that owns nothing, so v is not deleted when it
    // goes away; it must not outlive this call.
    return array && v.has_payload() && is_scalar(std::shared_ptr<const za_obj>(std::shared_ptr<const za_obj>(), &v));
}

long gallery_int_or(const za_obj& v, const char* message) {
    try {
        return v.as_int();
    } catch (const std::exception&) {
        msg::arg_error(message);
    }
}

long checked_product(long a, long b) {
    long p = 0;
    // Zero is a valid size, a negative one is not. The square of 3037000500 no longer fits in a
    // signed 64-bit long and ends here.
    if (a < 0 || b < 0 || __builtin_mul_overflow(a, b, &p)) throw oversized_request();
    return p;
}

void gallery_scalar_error() {
    static const std::string text = msg::tr("输入数据为标量时，必须是正整数。");
    throw std::invalid_argument(text);
}

namespace {

// Lookup and help text both read these rows, so a new generator needs just one entry.
struct gallery_entry {
    const char* name;
    BuiltinFunction generator;
    const char* description;
};

// Names are matched exactly, case included.
const gallery_entry gallery_names[] = {
    {"cauchy", gallery_cauchy, "柯西矩阵"},
    {"chow", gallery_chow, "奇异托普利茨下黑森贝格矩阵"},
    {"circul", gallery_circul, "循环矩阵"},
    {"compar", gallery_compar, "比较矩阵"},
    {"cycol", gallery_cycol, "其列周期性重复的矩阵"},
    {"fiedler", gallery_fiedler, "费德勒对称矩阵"},
    {"gcdmat", gallery_gcdmat, "最大公约数矩阵"},
    {"integerdata", gallery_integerdata, "由指定范围内均匀分布的随机采样整数组成的数组"},
    {"jordbloc", gallery_jordbloc, "Jordan 分块矩阵"},
    {"lehmer", gallery_lehmer, "lehmer 对称正定矩阵"},
    {"minij", gallery_minij, "对称正定矩阵"},
    {"normaldata", gallery_normaldata, "从标准正态（高斯）分布中随机采样的数值组成的数组"},
    {"orthog", gallery_orthog, "正交矩阵和准正交矩阵"},
    {"pei", gallery_pei, "Pei 矩阵"},
    {"poisson", gallery_poisson, "来自 Poisson 方程的块三对角矩阵（稀疏矩阵）"},
    {"uniformdata", gallery_uniformdata, "标准均匀分布的随机采样数组成的数组"},
};

// The two fixed matrices of gallery(3) and gallery(5), column-major.
const double fixed3[] = {-149, 537, -27, -50, 180, -9, -154, 546, -25};
// Each run of five values is a column, so the first row reads -9, 11, -21, 63, -252.
const double fixed5[] = {-9,   70,   -575,  3891,  1024,  11,   -69,    575,   -3891,  -1024, -21,  141, -1149,
                         7782, 2048, 63,    -421,  3451,  -23345, -6144, -252,  1684,   -13801, 93365, 24572};

std::string gallery_help() {
    std::string h =
        "\ngallery 测试矩阵\n\n    [A1,A2,...,Am] = gallery(matrixname,P1,P2,...,Pn) 生成由 matrixname 指定的一系列测试矩阵。"
        "P1,P2,...,Pn 是单个矩阵系列要求的输入参数。\n    matrixname 可以取为以下矩阵，具体详见帮助文档。\n";
    for (const gallery_entry& e : gallery_names) {
        std::string quoted = std::string("'") + e.name + "'";
        // Pads to 15 characters to line up the descriptions; the maximum keeps resize from cutting
        // a longer name.
        quoted.resize(std::max<std::size_t>(quoted.size(), 15), ' ');
        h += "    - " + quoted + e.description + "\n";
    }
    h += "\n    [A1,A2,...,Am] = gallery(matrixname,P1,P2,...,Pn,typename) 还指定生成的测试矩阵的数据类型。\n\n"
         "    A = gallery(3) 生成一个对扰动敏感的病态 3×3 矩阵。\n"
         "    A = gallery(5) 生成一个 5×5 矩阵，它具有一个有趣的特征值问题，即对舍入误差很敏感。\n";
    return h;
}

// Class option: 0 none, 1 single, 2 double.
int class_option(value_inputs& in) {
    // A lone text is left alone, because it has to be the matrix name.
    if (in.size() < 2 || !is_text_scalar(*in.back())) return 0;
    StringArgParser parser(0);
    parser.add_option("typename", {"single", "double"});
    const int code = parser.parse(in, static_cast<long>(in.size()) - 1).at("typename") + 1;
    // Removed so that the generator does not count it as a parameter.
    in.pop_back();
    return code;
}

void number_form(const za_obj& n, value_outputs& out) {
    static const std::string invalid = msg::tr("GALLERY(N) 中的 N 无效。");
    long k = 0;
    try {
        k = n.as_int();
    } catch (const std::exception&) {
        throw std::invalid_argument(invalid);
    }
    if (k != 3 && k != 5) throw std::invalid_argument(invalid);
    // k serves as both dimensions, matching the 9 or 25 stored values.
    out[0] = std::make_shared<za_obj>(k == 3 ? fixed3 : fixed5, k, k);
}

void convert_first(value_outputs& out, int class_code) {
    if (class_code == 0 || !out[0]) return;
    const int t = out[0]->type();
    int target = 0;
    // A target of 0 means the class already fits. Complex input stays complex: complex single
    // becomes complex double, not real double.
    if (class_code == 2) target = t == ZA_DOUBLE || t == ZA_COMPLEX_DOUBLE ? 0 : t == ZA_COMPLEX_SINGLE ? ZA_COMPLEX_DOUBLE : ZA_DOUBLE;
    else target = t == ZA_SINGLE || t == ZA_COMPLEX_SINGLE ? 0 : t == ZA_COMPLEX_DOUBLE ? ZA_COMPLEX_SINGLE : ZA_SINGLE;
    if (target == 0) return;
    std::shared_ptr<za_obj> converted = matrix_numeric_cast(out[0], target);
    // A null result from the cast keeps the unconverted matrix.
    if (converted) out[0] = std::move(converted);
}

}  // namespace

void builtin_gallery(value_inputs& caller_in, value_outputs& out) {
    if (caller_in.empty()) msg::core_arg_error("输入参数过少。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    // The caller's list stays as it was; the option and the name come off a copy.
    value_inputs in(caller_in);
    const int class_code = class_option(in);
    if (is_text_scalar(*in[0])) {
        const std::string name = in[0]->as_string();
        // The name was copied into a string above, so its slot can go and the parameters move up
        // to index 0.
        in.erase(in.begin());
        const gallery_entry* found = nullptr;
        for (const gallery_entry& e : gallery_names)
            if (name == e.name) found = &e;
        if (!found) throw std::invalid_argument(format_positional(msg::tr("不支持的矩阵名称：'%s'。"), name));
        found->generator(in, out);
    } else {
        number_form(*in[0], out);
    }
    // Outputs after the first keep the class the generator gave them.
    convert_first(out, class_code);
}

namespace {

// The order of these three definitions matters: the string must be built before the table takes
// its pointer, and the table before the registrar reads it.
const std::string help_text = gallery_help();
const builtin_row builtin_table[] = {{"gallery", builtin_gallery, help_text.c_str()}};
const builtin_table_registrar registrar(builtin_table);

}  // namespace

}  // namespace zelv::internal
