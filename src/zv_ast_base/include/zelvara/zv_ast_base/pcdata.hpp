#pragma once
// The run-time frame of one running function, script, constructor or nested evaluation: its
// tree, argument names, symbol tables and imports.

#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_ast_base/symbol_table.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zelv {

class ast;
class object_method;
struct mfile_validators_t;

class pcdata {
public:
    // State of a class constructor running in the body.
    struct ctor {
        int class_id = -1;
        std::string class_name;
        std::string text;
        std::vector<int> values;
    };

    // Source of the code: a file path, "stdin" for typed commands, "." for text parsed from a
    // string (the evaluator's lookup adds no variables to such a body).
    std::string name;
    std::string function_name;
    std::shared_ptr<std::vector<std::string>> input_names;
    std::shared_ptr<std::vector<std::string>> output_names;
    std::shared_ptr<mfile_validators_t> validators;
    std::string anonymous_text;
    int required_inputs = 0;
    int depth = 0;
    std::shared_ptr<ctor> ctor_info;
    int class_id = -1;
    std::map<std::string, std::pair<std::vector<std::string>, std::shared_ptr<pcdata>>> anon_functions;
    // The parser stores what it parsed here; the evaluator runs it.
    std::shared_ptr<ast> tree;
    // Statement being evaluated, for error positions. Set it through make_current.
    std::shared_ptr<ast> current;
    pcdata* caller = nullptr;
    std::vector<std::string> imports;
    std::map<std::string, std::shared_ptr<symbol>> imported_functions;
    std::vector<std::string> import_packages;
    bool is_function = false;
    bool is_script = false;
    bool is_internal = false;
    bool is_zp = false;
    bool hidden_in_traceback = false;
    // The token that was current when the body last renewed it (see is_valid).
    std::weak_ptr<int> validity;
    // g_epoch when the body last renewed its token: equal to it, the token is current still.
    std::uint64_t validity_epoch = 0;
    std::shared_ptr<symbol_table> symbols;
    std::shared_ptr<symbol_table> local_functions;
    std::weak_ptr<object_method> method;

    // The process-wide validity token of cached function bindings. Atomic, so that another
    // thread may replace it while the interpreter reads it.
    static std::atomic<std::shared_ptr<int>> g_validity;
    // Counts the replacements of g_validity (moved on after the new token is stored), so that
    // the common check is one load.
    static std::atomic<std::uint64_t> g_epoch;
    // Replaces g_validity by a fresh token: every body's `validity` expires.
    static void invalidate_all();

    // Makes `node` current. The previous node is released only once `node` is in place, and
    // again until it stays: releasing it can run code (a handle's delete method) that makes
    // other nodes of this frame current, and a plain assignment would then overwrite (and leak)
    // the one those calls left.
    void make_current(const std::shared_ptr<ast>& node) {
        while (current != node) std::shared_ptr<ast> previous = std::exchange(current, node);
    }

    pcdata();
    explicit pcdata(const std::shared_ptr<pcdata>& parent);
    // Without the two empty tables of pcdata(): for a frame that is given its own at once.
    struct without_tables_t {};
    explicit pcdata(without_tables_t);

    // True while `validity` refers to the current g_validity. Inline for the common case: no
    // replacement since the last renewal (one load and the token's count).
    bool is_valid() const {
        if (validity_epoch == g_epoch.load(std::memory_order_acquire) && !validity.expired()) [[likely]]
            return true;
        return is_valid_after_replacement();
    }
    // Points `validity` at the current g_validity.
    void renew_validity();

    void clear();
    void set_arg_names(const std::shared_ptr<ast>& inputs, const std::shared_ptr<ast>& outputs);
    bool is_input_arg(const std::string& name) const;
    bool is_output_arg(const std::string& name) const;
    void clear_func_syms() const;
    void clear_void_vars();
    void update_func_syms();
    void append_import(const std::string& name, bool check_variable);

private:
    // is_valid once the epoch moved on (or the token expired): compares the tokens themselves.
    bool is_valid_after_replacement() const;
};

// Argument record of the evaluator's query key "lookup".
struct lookup_request {
    pcdata* body;
    const char* name;
    int* mask;   // null: 255
    int* flags;  // null: add on, no-create off
};

inline constexpr int lookup_flag_no_create = 1;
inline constexpr int lookup_flag_add = 16;

// Name resolution through the evaluator's "lookup" handler; empty when there is no handler or
// nothing was found.
std::shared_ptr<symbol> lookup_symbol(pcdata& body, const std::string& name, int mask, bool add,
                                      bool no_create);

}  // namespace zelv
