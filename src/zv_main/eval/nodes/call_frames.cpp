// Frames of function calls kept for the next call.
#include "eval/nodes/call_frames.hpp"

#include "eval/nodes/scalar_reuse.hpp"

namespace zelv::call_frames {

namespace {

// Spare scalars for nargin and nargout: a frame's value that nothing else holds when the
// call ends is handed to the next call.
std::vector<value_ptr>& spare_scalars() {
    thread_local std::vector<value_ptr> spares;
    return spares;
}

// Emptied variable tables of ended calls, their buckets kept for the next frames.
std::vector<std::shared_ptr<symbol_table>>& spare_tables() {
    thread_local std::vector<std::shared_ptr<symbol_table>> tables;
    return tables;
}

// A frame of an ended call kept for the next one, with the variables its call bound on entry
// (arguments, nargin, nargout) that nothing else held at the end.
struct spare_frame {
    std::unique_ptr<pcdata> frame;
    std::vector<std::shared_ptr<symbol>> entry_symbols;
    // Empty; kept for its storage.
    std::vector<std::weak_ptr<symbol>> entry_list;
};

// Frames of ended calls: their strings and vectors keep their storage, so that setting up a
// call copies the definition's names without allocating.
std::vector<spare_frame>& spare_frames() {
    thread_local std::vector<spare_frame> frames;
    return frames;
}

// The count's variable, when only the frame's table holds it still (besides the lock here).
void keep_spare(const std::weak_ptr<symbol>& binding) {
    const auto sym = binding.lock();
    if (!sym || sym.use_count() != 2 || sym->type != sym_variable) return;
    value_ptr& v = sym->value;
    if (spare_scalars().size() < 64 && is_unshared_scalar<int>(v)) spare_scalars().push_back(std::move(v));
}

// Empties the frame's table and keeps it for the next frame when no one else holds it.
void give_back_table(pcdata& frame) {
    if (!frame.symbols) return;
    frame.symbols->clear();
    // Only a table no one else holds (nothing kept the workspace) is used again.
    if (frame.symbols.use_count() == 1 && spare_tables().size() < 64) spare_tables().push_back(std::move(frame.symbols));
}

}  // namespace

value_ptr count_value(int n) {
    auto& spares = spare_scalars();
    while (!spares.empty()) {
        value_ptr v = std::move(spares.back());
        spares.pop_back();
        if (is_unshared_scalar<int>(v)) {
            v->payload<matrix<int>>().data()[0] = n;
            return v;
        }
    }
    return std::make_shared<za_obj>(n);
}

std::shared_ptr<symbol_table> fresh_table() {
    auto& tables = spare_tables();
    if (tables.empty()) return std::make_shared<symbol_table>();
    auto table = std::move(tables.back());
    tables.pop_back();
    return table;
}

pooled_frame::pooled_frame() {
    auto& spares = spare_frames();
    if (spares.empty()) {
        frame_ = std::make_unique<pcdata>(pcdata::without_tables_t{});
        return;
    }
    frame_ = std::move(spares.back().frame);
    kept_ = std::move(spares.back().entry_symbols);
    entry_ = std::move(spares.back().entry_list);
    spares.pop_back();
    if (!frame_->is_valid()) frame_->renew_validity();
}

pooled_frame::~pooled_frame() {
    pcdata& f = *frame_;
    // Everything a new pcdata would not hold is let go; the texts are overwritten by the next call.
    f.input_names.reset();
    f.output_names.reset();
    f.validators.reset();
    f.anonymous_text.clear();
    f.required_inputs = 0;
    f.depth = 0;
    f.ctor_info.reset();
    f.class_id = -1;
    f.anon_functions.clear();
    f.tree.reset();
    f.current.reset();
    f.caller = nullptr;
    f.imports.clear();
    f.imported_functions.clear();
    f.import_packages.clear();
    f.is_function = f.is_script = f.is_internal = f.is_zp = f.hidden_in_traceback = false;
    f.symbols.reset();
    f.local_functions.reset();
    f.method.reset();
    entry_.clear();
    auto& spares = spare_frames();
    if (spares.size() < 64) spares.push_back({std::move(frame_), std::move(kept_), std::move(entry_)});
}

std::shared_ptr<symbol> pooled_frame::bind_entry(const std::string& name, const value_ptr& value) {
    for (auto& sym : kept_)
        if (sym && sym->name == name) {
            std::shared_ptr<symbol> bound = std::move(sym);
            bound->value = value;
            (*frame_->symbols)[name] = bound;
            entry_.push_back(bound);
            return bound;
        }
    std::shared_ptr<symbol> bound = bind_variable(*frame_, name, value);
    entry_.push_back(bound);
    return bound;
}

void pooled_frame::keep_entry_symbols() {
    for (const auto& binding : entry_) {
        std::shared_ptr<symbol> sym = binding.lock();
        if (!sym || !frame_->symbols) continue;
        auto it = frame_->symbols->find(sym->name);
        if (it == frame_->symbols->end() || it->second != sym) continue;
        if (sym.use_count() != 2 || sym->type != sym_variable || sym->is_global || sym->is_persistent ||
            sym->is_declared)
            continue;
        sym->value.reset();
        kept_.push_back(std::move(sym));
    }
    entry_.clear();
}

pooled_release::~pooled_release() {
    if (!frame.symbols) return;
    keep_spare(nargin);
    keep_spare(nargout);
    pooled.keep_entry_symbols();
    give_back_table(frame);
}

value_ptr argument_value(std::shared_ptr<const za_obj>& arg) {
    if (arg.use_count() == 1) return std::const_pointer_cast<za_obj>(std::move(arg));
    return std::make_shared<za_obj>(*arg);
}

}  // namespace zelv::call_frames
