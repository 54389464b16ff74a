// who and whos: the variables of the current or the global workspace, as columns of names,
// as a table of size, bytes, class and attributes, or as a cell or struct array.

#include "eval/workspace_listing.hpp"

#include "eval/builtin_args.hpp"
#include "eval/workspace.hpp"

#include <zelvara/zv_core/calendar_duration.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/core_bridge.hpp>
#include <zelvara/zv_core/datetime.hpp>
#include <zelvara/zv_core/duration.hpp>
#include <zelvara/zv_core/handle.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/object.hpp>
#include <zelvara/zv_core/sparse.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/table.hpp>
#include <zelvara/zv_core/za_obj.hpp>
#include <zelvara/zv_main/kernel_text.hpp>

#include <algorithm>
#include <complex>
#include <cstdio>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelv {

namespace {

using builtin_args::is_statement_call;
using builtin_args::is_text;
using builtin_args::text_of;

using entry_list = std::vector<std::shared_ptr<symbol>>;

struct listing_request {
    std::vector<std::string> patterns;
    bool global = false;
};

listing_request parse_who_args(const std::vector<std::shared_ptr<const za_obj>>& in) {
    listing_request request;
    for (const auto& v : in) {
        if (!v || !is_text(*v)) throw std::invalid_argument(kernel_gettext("参数必须为文本。"));
        std::string text = text_of(*v);
        std::string lower = text;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (lower == "global") request.global = true;
        else request.patterns.push_back(std::move(text));
    }
    return request;
}

bool wildcard_match(const char* pattern, const char* name) {
    for (; *pattern; ++pattern, ++name) {
        if (*pattern == '*') {
            for (const char* start = name; *start; ++start)
                if (wildcard_match(pattern + 1, start)) return true;
            // The '*' takes the rest of the name.
            return wildcard_match(pattern + 1, name + std::char_traits<char>::length(name));
        }
        if (!*name) return false;
        if (*pattern != '?' && *pattern != *name) return false;
    }
    return *name == '\0';
}

entry_list workspace_variable_list(const listing_request& request) {
    entry_list result;
    const symbol_table* table = nullptr;
    if (request.global) {
        table = &InterpreterStore::instance().globals;
    } else {
        pcdata* body = current_pcdata(true);
        if (!body) body = &base_pcdata();
        body->update_func_syms();
        table = body->symbols.get();
    }
    if (!table) return result;
    for (const auto& [name, sym] : *table) {
        if (!sym || !sym->is_visible_variable()) continue;
        bool keep = request.patterns.empty();
        for (const auto& p : request.patterns)
            if (!keep && wildcard_match(p.c_str(), sym->name.c_str())) keep = true;
        if (keep) result.push_back(sym);
    }
    return result;
}

void check_output_slots(const std::vector<std::shared_ptr<za_obj>>& out) {
    if (out.empty()) throw std::invalid_argument(kernel_gettext("输出参数过少。"));
    if (out.size() > 1) throw std::invalid_argument(kernel_gettext("输出参数过多。"));
}

bool is_complex(int t) {
    return t == ZA_COMPLEX_DOUBLE || t == ZA_COMPLEX_SINGLE || t == ZA_SPARSE_COMPLEX_DOUBLE ||
           t == ZA_SPARSE_COMPLEX_SINGLE;
}

// The dimensions of arrays and containers; null for the values shown as 1x1.
const std::vector<long>* value_dims(const za_obj& v) {
    const int t = v.type();
    if (!v.has_payload()) return nullptr;
    if ((t >= ZA_INT8 && t <= ZA_LOGICAL) || t == ZA_STRING || is_sparse(t))
        return &v.payload<matrix_base>().dim_vec();
    if (t == ZA_STRUCT) return &v.payload<structure>().dim_vec();
    if (t == ZA_CLASS) return &v.payload<object>().dim_vec();
    if (t == ZA_CELL) return &v.payload<cell_array>().dim_vec();
    if (t == ZA_TABLE) return &v.payload<table>().dim_vec();
    if (t == ZA_TIMETABLE) return &v.payload<timetable>().dim_vec();
    if (t == ZA_DATETIME) return &v.payload<datetime>().dim_vec();
    if (t == ZA_DURATION) return &v.payload<duration>().dim_vec();
    if (t == ZA_CALENDAR_DURATION) return &v.payload<calendar_duration>().dim_vec();
    if (t == ZA_CATEGORICAL) return &v.payload<categorical>().dim_vec();
    return nullptr;
}

std::string size_text(const za_obj& v) {
    const auto* dims = value_dims(v);
    if (!dims) return "1x1";
    std::string text;
    for (std::size_t k = 0; k < dims->size(); ++k) {
        if (k) text += 'x';
        text += std::to_string((*dims)[k]);
    }
    return text;
}

za_obj size_value(const za_obj& v) {
    const auto* dims = value_dims(v);
    if (!dims) {
        const double one[2] = {1, 1};
        return za_obj(one, 1, 2);
    }
    std::vector<double> d(dims->begin(), dims->end());
    return za_obj(d.data(), 1, static_cast<long>(d.size()));
}

long numel_of(const za_obj& v) {
    long n = 1;
    if (const auto* dims = value_dims(v))
        for (long d : *dims) n *= d;
    return n;
}

// Short texts live inside the string object.
long text_capacity(const std::string& s) { return static_cast<long>(std::max<std::size_t>(s.capacity(), 15)); }

// The values a value holds, whose bytes count towards it: gathered rather than recursed into, so
// that a value nested 100000 levels deep is measured too.
using held_values = std::vector<const za_obj*>;

template <class V>
void hold(held_values& next, const std::shared_ptr<V>& v) {
    if (v) next.push_back(v.get());
}

long object_bytes(const object& root, held_values& next) {
    if (!root.meta()) return -1;
    std::deque<const object*> queue{&root};
    while (!queue.empty()) {
        const object* o = queue.front();
        queue.pop_front();
        for (const auto& [name, table] : o->property_data()) {
            const auto* values = o->get_property(name);
            if (!values) continue;
            for (long i = 0; i < values->size(); ++i) hold(next, (*values)(i));
        }
        for (long k = 0; k < o->nsuperclasses(); ++k)
            if (const object* super = o->superclass_object_ptr(static_cast<unsigned long>(k))) queue.push_back(super);
    }
    return 0;
}

// The bytes of the value itself, -1 when it has none to tell; the values it holds go to `next`.
long own_bytes(const za_obj& v, held_values& next) {
    if (!v.has_payload()) return -1;
    switch (v.type()) {
    case ZA_INT8: case ZA_UINT8: case ZA_CHAR: case ZA_LOGICAL: return numel_of(v);
    case ZA_INT16: case ZA_UINT16: return 2 * numel_of(v);
    case ZA_INT32: case ZA_UINT32: case ZA_SINGLE: return 4 * numel_of(v);
    case ZA_INT64: case ZA_UINT64: case ZA_DOUBLE: case ZA_COMPLEX_SINGLE: return 8 * numel_of(v);
    case ZA_COMPLEX_DOUBLE: return 16 * numel_of(v);
    case ZA_FUNCTION_HANDLE: return 40;
    case ZA_STRUCT: {
        const auto& s = v.payload<structure>();
        long total = 104 * s.nfields();
        for (const auto& [name, table] : s.data())
            for (long i = 0; i < table.size(); ++i) {
                total += 16;
                hold(next, table(i));
            }
        return total;
    }
    case ZA_STRING: {
        const auto& m = v.payload<matrix<std::string>>();
        long total = 104;
        for (long i = 0; i < m.size(); ++i) total += text_capacity(m(i));
        return total;
    }
    case ZA_CLASS: return object_bytes(v.payload<object>(), next);
    case ZA_CELL: {
        const auto& c = v.payload<cell_array>().data();
        long total = 104;
        for (long i = 0; i < c.size(); ++i) hold(next, c(i));
        return total;
    }
    case ZA_SPARSE_DOUBLE: {
        const auto& s = v.payload<sparse_matrix<double>>();
        return 8 * (s.cols() + 1 + 2 * s.nnz());
    }
    case ZA_SPARSE_SINGLE: {
        const auto& s = v.payload<sparse_matrix<float>>();
        return 4 * s.nnz() + 8 * (s.cols() + s.nnz() + 1);
    }
    case ZA_SPARSE_COMPLEX_DOUBLE: {
        const auto& s = v.payload<sparse_matrix<std::complex<double>>>();
        return 8 * (s.cols() + 1 + 3 * s.nnz());
    }
    case ZA_SPARSE_COMPLEX_SINGLE: {
        const auto& s = v.payload<sparse_matrix<std::complex<float>>>();
        return 8 * (s.cols() + 1 + 2 * s.nnz());
    }
    case ZA_SPARSE_LOGICAL: {
        const auto& s = v.payload<sparse_matrix<bool>>();
        return s.nnz() + 8 * (s.cols() + s.nnz() + 1);
    }
    case ZA_TABLE: {
        const auto& t = v.payload<table>();
        long total = 16 * t.cols();
        for (long i = 0; i < t.cols(); ++i) hold(next, t.column(i));
        for (const auto& name : t.col_names()) total += text_capacity(name);
        for (const auto& name : t.row_names()) total += text_capacity(name);
        return total;
    }
    case ZA_DATETIME: return 8 * numel_of(v);
    case ZA_DURATION: return 8 * numel_of(v) + text_capacity(v.payload<duration>().get_format());
    case ZA_CALENDAR_DURATION: return 40 * numel_of(v) + text_capacity(v.payload<calendar_duration>().get_format());
    default: return -1;
    }
}

// The bytes of a value and of all it holds (those that tell none count nothing), -1 when the value
// itself tells none.
long value_bytes(const za_obj& v) {
    held_values next;
    long total = own_bytes(v, next);
    if (total < 0) return -1;
    while (!next.empty()) {
        const za_obj* inner = next.back();
        next.pop_back();
        const long b = own_bytes(*inner, next);
        if (b > 0) total += b;
    }
    return total;
}

std::string class_text(const za_obj& v) {
    if (v.type() == ZA_CLASS && v.has_payload()) return v.payload<object>().classname();
    if (v.type() == ZA_HANDLE && v.has_payload()) return v.payload<handle>().classname();
    return type_str(v.type());
}

std::string attributes_text(const symbol& s) {
    std::string text;
    auto add = [&text](const char* word) {
        if (!text.empty()) text += ',';
        text += word;
    };
    if (s.is_global) add("global");
    if (s.value && is_sparse(s.value->type())) add("sparse");
    if (s.value && is_complex(s.value->type())) add("complex");
    return text;
}

std::string format(const char* fmt, auto... args) {
    const int n = std::snprintf(nullptr, 0, fmt, args...);
    std::string text(static_cast<std::size_t>(n < 0 ? 0 : n), '\0');
    std::snprintf(text.data(), text.size() + 1, fmt, args...);
    return text;
}

void print_who_columns(const entry_list& entries, bool global) {
    if (entries.empty()) return;
    write_to_cout(global ? kernel_gettext("\n全局变量有：\n\n") : kernel_gettext("\n当前工作区变量有：\n\n"));
    std::size_t longest = 0;
    for (const auto& e : entries) longest = std::max(longest, e->name.size());
    const int column = static_cast<int>(longest) + 2;
    int per_row = static_cast<int>(window_width()) / column;
    if (per_row <= 0) per_row = 1;
    int in_row = 0;
    for (const auto& e : entries) {
        write_to_cout(format("%-*s", column, e->name.c_str()));
        if (++in_row == per_row) {
            write_to_cout("\n");
            in_row = 0;
        }
    }
    if (in_row) write_to_cout("\n");
    write_to_cout_flush("\n");
}

void print_whos_table(const entry_list& entries) {
    if (entries.empty()) return;
    matrix<std::string> rows(std::vector<long>{static_cast<long>(entries.size()), 5});
    int width[5] = {4, 4, 5, 5, 10};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const symbol& s = *entries[i];
        const za_obj empty;
        const za_obj& v = s.value ? *s.value : empty;
        const long bytes = value_bytes(v);
        const std::string cells[5] = {s.name, size_text(v), bytes < 0 ? std::string("---") : format("%ld", bytes),
                                      class_text(v), attributes_text(s)};
        for (int k = 0; k < 5; ++k) {
            rows(static_cast<long>(i), k) = cells[k];
            width[k] = std::max(width[k], static_cast<int>(cells[k].size()));
        }
    }
    const char* fmt = "  %-*s  %-*s  %*s  %-*s  %-*s\n";
    write_to_cout(format(fmt, width[0], "Name", width[1], "Size", width[2], "Bytes", width[3], "Class", width[4],
                         "Attributes"));
    write_to_cout("\n");
    for (long i = 0; i < static_cast<long>(entries.size()); ++i)
        write_to_cout(format(fmt, width[0], rows(i, 0).c_str(), width[1], rows(i, 1).c_str(), width[2],
                             rows(i, 2).c_str(), width[3], rows(i, 3).c_str(), width[4], rows(i, 4).c_str()));
    write_to_cout_flush("\n");
}

void whos_struct_array(const entry_list& entries, za_obj& result) {
    result.reset(ZA_STRUCT);
    result.copy_on_write();
    auto& s = result.payload<structure>();
    const long n = static_cast<long>(entries.size());
    s.resize(n, 1);
    const char* names[] = {"name", "size", "bytes", "class", "global", "sparse", "complex"};
    structure::field_table* fields[7];
    for (int k = 0; k < 7; ++k) fields[k] = s.create_field_table(names[k]);
    for (long i = 0; i < n; ++i) {
        const symbol& sym = *entries[static_cast<std::size_t>(i)];
        const za_obj empty;
        const za_obj& v = sym.value ? *sym.value : empty;
        const int t = v.type();
        (*fields[0])(i) = std::make_shared<za_obj>(sym.name.c_str(), ZA_CHAR);
        (*fields[1])(i) = std::make_shared<za_obj>(size_value(v));
        (*fields[2])(i) = std::make_shared<za_obj>(static_cast<double>(value_bytes(v)));
        (*fields[3])(i) = std::make_shared<za_obj>(class_text(v).c_str(), ZA_CHAR);
        (*fields[4])(i) = std::make_shared<za_obj>(sym.is_global);
        (*fields[5])(i) = std::make_shared<za_obj>(is_sparse(t));
        (*fields[6])(i) = std::make_shared<za_obj>(is_complex(t));
    }
}

}  // namespace

void builtin_who(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out) {
    check_output_slots(out);
    const listing_request request = parse_who_args(in);
    const entry_list entries = workspace_variable_list(request);
    if (is_statement_call(out)) {
        print_who_columns(entries, request.global);
        return;
    }
    auto result = std::make_shared<za_obj>();
    result->reset(ZA_CELL);
    result->copy_on_write();
    auto& cells = result->payload<cell_array>().data();
    const long n = static_cast<long>(entries.size());
    cells.resize(n == 0 ? std::vector<long>{0, 0} : std::vector<long>{n, 1});
    for (long i = 0; i < n; ++i)
        cells(i) = std::make_shared<za_obj>(entries[static_cast<std::size_t>(i)]->name.c_str(), ZA_CHAR);
    out[0] = result;
}

void builtin_whos(std::vector<std::shared_ptr<const za_obj>>& in, std::vector<std::shared_ptr<za_obj>>& out) {
    check_output_slots(out);
    entry_list entries = workspace_variable_list(parse_who_args(in));
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a->name < b->name; });
    if (is_statement_call(out)) {
        print_whos_table(entries);
        return;
    }
    auto result = std::make_shared<za_obj>();
    whos_struct_array(entries, *result);
    out[0] = result;
}

const std::string& who_help() {
    static const std::string text = kernel_gettext(
        "\nwho 列出工作区中的变量名。\n\n"
        "    who 列出当前工作区中的全部变量名。\n"
        "    who GLOBAL 列出全局工作区中的变量名。\n"
        "    who A* B? 只列出名字与给定模式相符的变量；* 匹配任意个字符，? 匹配一个字符。\n"
        "    who GLOBAL A* 列出名字以 A 开头的全局变量。\n"
        "    S = who(___) 以元胞数组返回变量名。\n\n"
        "参见：<a href=\"docref://whos\">whos</a>, <a href=\"docref://clear\">clear</a>\n");
    return text;
}

const std::string& whos_help() {
    static const std::string text = kernel_gettext(
        "\nwhos 列出工作区中的变量及其大小、字节数、类型和属性。\n\n"
        "    whos 以表格列出当前工作区中的全部变量，按名字排序。\n"
        "    whos GLOBAL 列出全局工作区中的变量。\n"
        "    whos A* B? 只列出名字与给定模式相符的变量；* 匹配任意个字符，? 匹配一个字符。\n"
        "    whos GLOBAL A* 列出名字以 A 开头的全局变量。\n"
        "    S = whos(___) 返回结构体数组，字段为 name、size、bytes、class、global、sparse 和 complex。\n\n"
        "参见：<a href=\"docref://who\">who</a>, <a href=\"docref://clear\">clear</a>\n");
    return text;
}

}  // namespace zelv
