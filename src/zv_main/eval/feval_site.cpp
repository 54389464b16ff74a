// feval's call, set up once and run for as many argument lists as its caller has; exported to
// the per-element builtins of other libraries as repeated_call.

#include "eval/feval_site.hpp"
#include "eval/builtin_args.hpp"
#include "eval/nodes/scalar_code.hpp"
#include "eval/nodes/stop_checks.hpp"
#include "eval/workspace.hpp"
#include "parse/ast_builders.hpp"

#include <zelvara/zv_core/function_handle.hpp>
#include <zelvara/zv_core/plugin_config.hpp>
#include <zelvara/zv_main/kernel_text.hpp>
#include <zelvara/zv_main/repeated_call.hpp>
#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/query_registry.hpp>

#include <any>
#include <iostream>
#include <stdexcept>

namespace zelv {

namespace {

pcdata& running_frame() {
    pcdata* active = current_pcdata(true);
    return active ? *active : base_pcdata();
}

}  // namespace

feval_site::feval_site(const std::shared_ptr<const za_obj>& function, std::size_t nargs, int nargout)
    : function_(function), nargs_(nargs), nargout_(nargout), frame_(running_frame()), where_(frame_.current),
      temps_(frame_) {
    const bool handle = function->type() == ZA_FUNCTION_HANDLE;
    if (!handle && !builtin_args::is_text(*function))
        throw std::runtime_error(kernel_gettext("第一个参数必须为函数句柄，字符向量，或字符串标量。"));
    if (handle) {
        handle_ = std::make_shared<za_obj>(*function);
        return;
    }
    const std::string name = builtin_args::text_of(*function);
    auto sym = internal::lookup_symbol(frame_, name, 255, true, false);
    if (sym->type == sym_variable && sym->value && !is_void(*sym->value))
        throw std::runtime_error(
            format_message(kernel_gettext("'%s' 在当前工作区已被定义为变量，不能进行函数求值。"), name.c_str()));
    callee_ = sym->type == sym_variable ? std::make_shared<symref>(name) : make_symref(sym);
    make_call();
}

void feval_site::make_call() {
    s_.emplace("\n", &std::cout);
    no_result_ = za_obj::make_void();
    if (!callee_) callee_ = std::make_shared<symref>("fh");
    const ast* where = where_.get();
    if (where) copy_location(*callee_, *where);
    std::shared_ptr<ast> targets;
    if (nargout_ > 0) {
        targets = std::make_shared<ast>(node_list);
        for (int k = 0; k < nargout_; ++k) {
            auto hidden = make_temp_variable(frame_, "\x1b" "feval_", make_void_value(), where);
            temps_.add(hidden.name);
            out_symbols_.push_back(hidden.node->cached.lock());
            outs_.push_back(hidden.node);
            targets->children.push_back(hidden.node);
        }
        targets->set_loc();
    }
    std::shared_ptr<ast> args;
    if (nargs_ > 0) {
        args = std::make_shared<ast>(node_list);
        for (std::size_t i = 0; i < nargs_; ++i) {
            arg_nodes_.push_back(make_value_node(std::make_shared<za_obj>(), where));
            args->children.push_back(arg_nodes_.back());
        }
        args->set_loc();
    }
    call_ = std::static_pointer_cast<multipleFuncCall>(
        make_multiple_func_call(node_multiple_func, targets, callee_, args, true));
    if (where) copy_location(*call_, *where);
}

feval_site::~feval_site() = default;

bool feval_site::run_doubles(const double* args, double& result) {
    // As the general run: in the frame the site was made in, in normal evaluation (a breakpoint
    // stops the general call), for at most one result.
    if (!handle_ || nargout_ > 1 || !normal_node_evaluation()) return false;
    // A raised stop request is met by the general call's checks.
    CommandMailbox& box = stop_requests_box;
    if (box.get_state_quit() || box.get_sigint() || box.get_system_stop()) return false;
    // Only a general run can move the running frame: looked at when the function is looked for.
    if (in_place_ == 0) {
        bool lasting = false;
        if (&running_frame() == &frame_) bound_ = handle_scalar_function(*handle_, frame_, nargs_, lasting);
        in_place_ = bound_ && (bound_->rule || bound_->f->properties.empty()) ? 1 : -1;
        // A file not parsed yet is parsed by the general call: looked for once more after it.
        if (in_place_ == -1 && !lasting && !looked_again_) {
            looked_again_ = true;
            in_place_ = -2;
        }
    }
    return in_place_ == 1 && run_bound(*bound_, args, result);
}

bool feval_site::run(const input_values& args, std::size_t first, output_values& results) {
    // The general call may change what the handle reaches (a file written, the path changed).
    if (in_place_ == 1 || in_place_ == -2) {
        bound_.reset();
        in_place_ = 0;
    }
    // Run from another frame (the debugger's frame selection moved): set up there, as feval would.
    if (&running_frame() != &frame_) {
        feval_site there(function_, nargs_, nargout_);
        return there.run_here(args, first, results);
    }
    if (handle_ && nargout_ > 0)
        if (const int done = run_builtin(args, first, results); done >= 0) return done == 1;
    return run_here(args, first, results);
}

int feval_site::run_builtin(const input_values& args, std::size_t first, output_values& results) {
    const auto& fh = handle_->payload<function_handle>();
    if (fh.type() != FH_BUILTIN || !normal_node_evaluation()) return -1;
    // A raised stop request is met by the general call's checks.
    CommandMailbox& box = stop_requests_box;
    if (box.get_state_quit() || box.get_sigint() || box.get_system_stop()) return -1;
    const std::string& name = fh.data();
    // What the general call runs once it has found the name's builtin alone (as the call site
    // keeps it): a plug-in overload is asked on every call.
    const std::uint64_t generation = resolution_generation();
    if (!builtin_looked_ || builtin_generation_ != generation) {
        builtin_looked_ = true;
        builtin_generation_ = generation;
        builtin_ = nullptr;
        BuiltinFunction fn = nullptr;
        if (name != "eval" && lookup_shared_function(name, fn) && builtin_reached_directly(name, fn)) builtin_ = fn;
    }
    if (!builtin_ || internal::plugin_config_registry::get_instance().overloads.count(name)) return -1;
    // An object argument's class may answer the call with a method.
    for (std::size_t i = 0; i < nargs_; ++i)
        if (const za_obj* v = args[first + i].get(); v && (v->type() == ZA_HANDLE || v->type() == ZA_CLASS))
            return -1;
    builtin_args_.resize(nargs_);
    for (std::size_t i = 0; i < nargs_; ++i) own_value(builtin_args_[i], args[first + i]);
    builtin_in_.assign(builtin_args_.begin(), builtin_args_.end());
    // The first output the void made before while nothing else holds it and it is still that
    // value (a builtin that fills the slot in place makes it its result), as the general call
    // gives it.
    if (!void_slot_ || void_slot_.use_count() != 1 || void_slot_->type() != ZA_VOID ||
        void_slot_->payload_use_count() != 1 || void_slot_->payload<za_void_flag>() != 0)
        void_slot_ = za_obj::make_void(0);
    builtin_out_.push_back(void_slot_);
    for (int k = 1; k < nargout_; ++k) builtin_out_.push_back(make_void_value());
    struct release {
        input_values& in;
        output_values& out;
        ~release() {
            in.clear();
            out.clear();
        }
    } done{builtin_in_, builtin_out_};
    builtin_(builtin_in_, builtin_out_);
    // Results the general call would store and read back unchanged; anything else is stored
    // into the output variables as it stores it, for its messages.
    bool plain = true;
    for (const auto& v : builtin_out_)
        if (!v || v->type() == ZA_VOID || v->type() == ZA_VARIABLE_LIST || v->type() == ZA_ERROR) plain = false;
    if (plain) {
        for (std::size_t k = 0; k < builtin_out_.size(); ++k) results[k] = std::move(builtin_out_[k]);
        return 1;
    }
    struct empty_outputs {
        std::vector<std::shared_ptr<symbol>>& symbols;
        const value_ptr& none;
        ~empty_outputs() {
            for (auto& sym : symbols) sym->value = none;
        }
    } empty{out_symbols_, no_result_};
    if (!call_) make_call();
    if (value_ptr error = assign_target_error(*s_, frame_, call_->children[0], builtin_out_)) {
        results[0] = error;
        return 0;
    }
    for (int k = 0; k < nargout_; ++k)
        results[static_cast<std::size_t>(k)] = outs_[static_cast<std::size_t>(k)]->get(frame_)->value;
    return 1;
}

void feval_site::own_value(value_ptr& slot, const std::shared_ptr<const za_obj>& v) {
    // The previous run's object is reused when nothing but the slot holds it any more.
    if (slot && slot.use_count() == 1) {
        if (v) *slot = *v;
        else *slot = za_obj();
    } else {
        slot = v ? std::make_shared<za_obj>(*v) : std::make_shared<za_obj>();
    }
}

bool feval_site::run_here(const input_values& args, std::size_t first, output_values& results) {
    if (!call_) make_call();
    for (std::size_t i = 0; i < nargs_; ++i) {
        auto* slot = std::any_cast<value_ptr>(&arg_nodes_[i]->attachment);
        if (!slot) {
            arg_nodes_[i]->attachment = value_ptr();
            slot = std::any_cast<value_ptr>(&arg_nodes_[i]->attachment);
        }
        own_value(*slot, args[first + i]);
    }
    // The output variables are void again at every way out, so a result is held by the caller only.
    struct empty_outputs {
        std::vector<std::shared_ptr<symbol>>& symbols;
        const value_ptr& none;
        ~empty_outputs() {
            for (auto& sym : symbols) sym->value = none;
        }
    } empty{out_symbols_, no_result_};

    value_ptr r;
    if (handle_) {
        auto& hooks = evaluator_hooks();
        if (!hooks.invoke_function_handle) throw std::runtime_error(kernel_gettext("暂时没有处理的类型。"));
        r = hooks.invoke_function_handle(*s_, frame_, handle_, call_);
    } else {
        r = run_statement(*s_, frame_, call_);
    }
    if (!r || is_error(*r)) {
        results[0] = r ? r : make_error_value();
        return false;
    }
    if (nargout_ > 0) {
        for (int k = 0; k < nargout_; ++k)
            results[static_cast<std::size_t>(k)] = outs_[static_cast<std::size_t>(k)]->get(frame_)->value;
    } else if (!is_void(*r)) {
        results[0] = std::make_shared<za_obj>(*r);
    }
    return true;
}

namespace {

void* open_site(const std::shared_ptr<const za_obj>& function, std::size_t nargs, int nargout) {
    return new feval_site(function, nargs, nargout);
}

bool run_site(void* site, const input_values& args, std::size_t first, output_values& results) {
    return static_cast<feval_site*>(site)->run(args, first, results);
}

void close_site(void* site) { delete static_cast<feval_site*>(site); }

bool run_site_doubles(void* site, const double* args, double& result) {
    return static_cast<feval_site*>(site)->run_doubles(args, result);
}

const repeated_call_ops site_ops{&open_site, &run_site, &close_site, &run_site_doubles};

bool export_site_ops(void*, void*& out) {
    out = const_cast<repeated_call_ops*>(&site_ops);
    return true;
}

const bool registered = [] {
    register_export_function(repeated_call_key, &export_site_ops);
    return true;
}();

}  // namespace

}  // namespace zelv
