// Frames of function calls kept for the next call.
#include "eval/nodes/call_frames.hpp"

#include "eval/nodes/scalar_code.hpp"
#include "eval/nodes/scalar_reuse.hpp"

#include <algorithm>

namespace zelv::call_frames {

namespace {

// Entries a kept frame's table may hold at the end of a call for its locals to stay, absent.
constexpr std::size_t max_kept_entries = 256;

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

std::vector<std::string> entry_names_of(const std::vector<std::string>& inputs, bool& distinct) {
    std::vector<std::string> names = inputs;
    names.emplace_back("nargin");
    names.emplace_back("nargout");
    auto sorted = names;
    std::sort(sorted.begin(), sorted.end());
    distinct = std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    return names;
}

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

kept_frame::kept_frame(definition_frames& home, const std::shared_ptr<pcdata>& def,
                       const std::vector<std::string>& entry_names, bool keep_entries, unsigned long round)
    : home_(home), def_(def), names_(entry_names), keep_entries_(keep_entries), round_(round) {
    if (!home_.spares_.empty()) {
        state_ = std::move(home_.spares_.back());
        home_.spares_.pop_back();
        pcdata& f = *state_->frame;
        // The functions the last call found are looked up again after a path change or in a
        // new round (files may have come or gone).
        if (!f.is_valid() || state_->round != round_) {
            f.clear_func_syms();
            f.renew_validity();
        }
        return;
    }
    state_ = std::make_unique<state>();
    state_->frame = std::make_unique<pcdata>(pcdata::without_tables_t{});
    state_->slots.resize(names_.size());
    pcdata& f = *state_->frame;
    f.name = def->name;
    f.function_name = def->function_name;
    f.tree = def->tree;
    f.is_function = true;
    f.local_functions = def->local_functions;
    f.imports = def->imports;
    f.import_packages = def->import_packages;
    f.imported_functions = def->imported_functions;
    f.input_names = def->input_names;
    f.output_names = def->output_names;
    f.method = def->method;
    f.symbols = fresh_table();
}

void kept_frame::bind_entry(std::size_t k, value_ptr value) {
    slot& sl = state_->slots[k];
    if (sl.idle) {
        sl.idle->value = std::move(value);
        sl.idle.reset();
        return;
    }
    sl.live_at = bind_variable(*state_->frame, names_[k], value).get();
}

void kept_frame::bind_argument(std::size_t k, std::shared_ptr<const za_obj>& arg, bool may_take) {
    slot& sl = state_->slots[k];
    if (may_take && arg.use_count() == 1) {
        sl.copied = false;
        bind_entry(k, std::const_pointer_cast<za_obj>(std::move(arg)));
        return;
    }
    sl.copied = true;
    if (sl.shell) {
        value_ptr v = std::move(sl.shell);
        *v = *arg;
        bind_entry(k, std::move(v));
        return;
    }
    bind_entry(k, std::make_shared<za_obj>(*arg));
}

void kept_frame::bind_count(std::size_t k, int n) {
    slot& sl = state_->slots[k];
    if (sl.idle && sl.count_kept) {
        sl.count_kept = false;
        sl.idle->value->payload<matrix<int>>().data()[0] = n;
        sl.idle.reset();
        return;
    }
    bind_entry(k, count_value(n));
}

void kept_frame::drop_unbound() {
    slot* const slots = state_->slots.data();
    const std::size_t n = state_->slots.size();
    for (std::size_t k = 0; k < n; ++k)
        if (slots[k].idle) {
            state_->frame->symbols->erase(names_[k]);
            slots[k].idle.reset();
            slots[k].live_at = nullptr;
        }
}

kept_frame::~kept_frame() {
    pcdata& f = *state_->frame;
    // The slots as an array: the loops below run once per table entry and slot.
    slot* const slots = state_->slots.data();
    const std::size_t nslots = state_->slots.size();
    // Reused only while the call left the frame as the definition made it and no one kept its
    // workspace.
    const bool reusable = f.symbols && f.symbols.use_count() == 1 && f.imports.size() == def_->imports.size() &&
                          f.import_packages.size() == def_->import_packages.size() &&
                          f.imported_functions.size() == def_->imported_functions.size() && f.anon_functions.empty() &&
                          !f.ctor_info && f.class_id == -1 && f.local_functions == def_->local_functions;
    // The values of the call's variables are let go after the sweep, in the table's order: they
    // may run code when they die.
    std::vector<value_ptr> released = std::move(state_->released);
    // A slot's variable stays for the next call when only the table holds it (and the slot, while
    // idle: the call ended before its entry variables were bound).
    if (reusable) {
        auto& table = f.symbols->entries();
        // A body that makes ever new names (eval, assignin) would otherwise keep every one.
        const bool keep_locals = table.size() <= max_kept_entries;
        for (auto it = table.begin(); it != table.end();) {
            const auto& sym = it->second;
            // The entry variables were alive together when bound, so no two slots share an
            // address.
            const symbol* const at = sym.get();
            std::size_t k = 0;
            while (k < nslots && (slots[k].live_at != at || !at)) ++k;
            if (keep_entries_ && k < nslots && sym.use_count() == (slots[k].idle ? 2 : 1) &&
                sym->type == sym_variable && !sym->is_global && !sym->is_persistent && !sym->is_declared &&
                it->first == names_[k]) {
                if (!slots[k].idle) slots[k].idle = sym;
                slots[k].stays = true;
                ++it;
                continue;
            }
            // What the call's names reached on the path (functions, scripts, classes) stays.
            if (sym && sym->type != sym_variable) {
                ++it;
                continue;
            }
            const bool plain = sym && sym.use_count() == 1 && !sym->is_global && !sym->is_persistent;
            if (plain && sym->value) {
                // A double scalar of the call's own serves the next new scalar.
                if (is_unshared_scalar<double>(sym->value)) keep_spare_double(sym->value);
                if (sym->value) released.push_back(std::move(sym->value));
            }
            // Any other local held by nothing else stays in the table, absent, so that the
            // next call stores into the same symbol and its name nodes keep their binding.
            if (keep_locals && plain && k == nslots && !sym->is_declared && it->first == sym->name) {
                ++it;
                continue;
            }
            it = table.erase(it);
        }
        // The erasures above went by the map itself: the table's version moves past them too.
        f.symbols->note_changes();
    }
    for (std::size_t k = 0; k < nslots; ++k) {
        slot& sl = slots[k];
        sl.count_kept = false;
        if (!sl.stays) {
            sl.idle.reset();
            sl.live_at = nullptr;
            continue;
        }
        sl.stays = false;
        sl.live_at = sl.idle.get();
        // The last two are nargin and nargout, whose scalars are kept for the next call.
        const bool count = k + 2 >= nslots;
        value_ptr& v = sl.idle->value;
        if (count && is_unshared_scalar<int>(v)) {
            sl.count_kept = true;
            continue;
        }
        if (!count && sl.copied && v && v.use_count() == 1) {
            // The value dies here as before; its object is kept for the next argument.
            value_ptr shell = std::move(v);
            { const za_obj gone(std::move(*shell)); }
            sl.shell = std::move(shell);
            continue;
        }
        v.reset();
    }
    f.current.reset();
    f.caller = nullptr;
    f.validators.reset();
    f.depth = 0;
    released.clear();
    if (reusable && home_.spares_.size() < 8) {
        state_->released = std::move(released);
        state_->round = round_;
        home_.spares_.push_back(std::move(state_));
        return;
    }
    for (std::size_t k = 0; k < nslots; ++k) {
        slots[k].idle.reset();
        slots[k].live_at = nullptr;
    }
    if (f.symbols) f.symbols->clear();
    state_.reset();
}

}  // namespace zelv::call_frames
