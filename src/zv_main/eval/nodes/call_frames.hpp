#pragma once
// Frames of function calls kept for the next call: a frame, its variable table and the scalars
// of nargin and nargout keep their storage, so setting up a call allocates little.
#include <memory>
#include <string>
#include <vector>

#include "eval/nodes/evaluator.hpp"

namespace zelv::call_frames {

// The source files' recheck round (moved on by recheck_source_files): kept frames look up again
// in a new round the functions their names reached.
unsigned long source_round();

// One result as a call's outputs, held by nothing else (a braced list would keep a second
// reference until the statement ends).
inline output_values single_output(value_ptr v) {
    output_values out;
    out.push_back(std::move(v));
    return out;
}

// Delivers call results as deliver_call_results does; the double scalar a target variable held
// before then serves the next new scalar.
value_ptr deliver_reusing_replaced(yy::scanner& s, pcdata& frame, const std::shared_ptr<multipleFuncCall>& call,
                                   output_values values, int nargout);

// The variables a call binds on entry: the inputs, then nargin and nargout. `distinct` tells
// whether the names all differ (only then do kept frames keep their symbols between calls).
std::vector<std::string> entry_names_of(const std::vector<std::string>& inputs, bool& distinct);

// nargin or nargout as a value, from the spares when there is one.
value_ptr count_value(int n);
// An empty variable table, from the spares when there is one.
std::shared_ptr<symbol_table> fresh_table();

// The argument value for the callee's variable: the value itself when only the argument list
// holds it (a temporary), else a value sharing its payload.
value_ptr argument_value(std::shared_ptr<const za_obj>& arg);

// A frame for one call, from the spares when there is one; handed back emptied when it ends.
//
// The variables bound on entry are bound again to the same symbol objects when the frame is
// reused: the name nodes' bindings, cached for this frame, then stay good and a name is not
// looked up again by every call. A kept symbol is never outside the table while the frame runs:
// each is bound on entry or dropped there (bind_entry, drop_unbound), so a cached binding never
// names a variable the frame does not have.
class pooled_frame {
public:
    pooled_frame();
    pooled_frame(const pooled_frame&) = delete;
    pooled_frame& operator=(const pooled_frame&) = delete;
    ~pooled_frame();
    pcdata& get() { return *frame_; }

    // Binds a variable on entry, to the kept symbol of that name when there is one.
    std::shared_ptr<symbol> bind_entry(const std::string& name, const value_ptr& value);
    // The kept symbols this call did not bind die here, before the body runs; the list is
    // filled again at the end of the call.
    void drop_unbound() { kept_.clear(); }
    // At the end of the call, before the table is emptied: keeps the entry variables that are
    // still the table's plain variables of their names and held by nothing else.
    void keep_entry_symbols();

private:
    std::unique_ptr<pcdata> frame_;
    std::vector<std::shared_ptr<symbol>> kept_;
    // Watched, never held: a variable the body clears must be gone at once.
    std::vector<std::weak_ptr<symbol>> entry_;
};

// Hands a pooled call's frame back at every way out of the call: the count values and entry
// variables kept, the table emptied and kept.
struct pooled_release {
    pcdata& frame;
    pooled_frame& pooled;
    std::weak_ptr<symbol> nargin, nargout;
    ~pooled_release();
};

// The frames of one definition kept between its calls. A kept frame holds the definition's
// names, imports and tree, and its table keeps the variables bound on entry (arguments, varargin,
// nargin, nargout) in place with their values let go: the next call of the same definition
// stores its values into those symbols instead of inserting names. A definition called while it
// runs takes another frame; a changed file makes a new definition with its own frames.
class definition_frames;

class kept_frame {
public:
    // `entry_names` lists the names bound on entry, slot by slot; they keep their symbols between
    // calls only when `keep_entries` (the names are distinct). `round` is the source files' recheck
    // round: the functions a call's names reached are kept for the next call in the same round
    // while the search path is unchanged.
    kept_frame(definition_frames& home, const std::shared_ptr<pcdata>& def, const std::vector<std::string>& entry_names,
               bool keep_entries, unsigned long round);
    kept_frame(const kept_frame&) = delete;
    kept_frame& operator=(const kept_frame&) = delete;
    // Empties the table but for the kept entry variables and gives the frame back.
    ~kept_frame();
    pcdata& get() { return *state_->frame; }
    // Empty storage for the call's output values, kept with the frame; emptied again by the
    // caller once the results are delivered.
    output_values& outputs() { return state_->outputs; }

    // Binds the entry name of slot `k`.
    void bind_entry(std::size_t k, value_ptr value);
    // Binds an argument to slot `k`: the argument's own value when only the argument list
    // holds it and `may_take` (a temporary), else a value sharing its payload.
    void bind_argument(std::size_t k, std::shared_ptr<const za_obj>& arg, bool may_take);
    // nargin or nargout: the kept count value is overwritten when nothing else holds it.
    void bind_count(std::size_t k, int n);
    // Before the body runs: the kept entry variables this call did not bind leave the table.
    void drop_unbound();

    struct slot {
        std::shared_ptr<symbol> idle;  // between calls: in the table, no value
        // The address of the idle symbol, or during a call of the one bound on entry, which is
        // not held (clear must drop it at once): a table entry at this address is that symbol or
        // one made later in its place, in the same table and checked alike.
        const symbol* live_at = nullptr;
        // The value object of the last call's argument, emptied when its call ended: the next
        // call's argument copy is made in it.
        value_ptr shell;
        // The last bind of the slot copied its argument (only then is a shell kept).
        bool copied = false;
        // nargin or nargout idle with an int scalar of its own, as the sweep found it (nothing
        // reaches the value between calls).
        bool count_kept = false;
        // Set by the sweep at the end of a call for a variable kept for the next call.
        bool stays = false;
    };
    struct state {
        std::unique_ptr<pcdata> frame;
        std::vector<slot> slots;
        // Storage of the sweep at the end of a call, kept with the frame.
        std::vector<value_ptr> released;
        // Storage of the call's output values (see outputs()).
        output_values outputs;
        // The recheck round of the last call.
        unsigned long round = 0;
    };

private:
    definition_frames& home_;
    const std::shared_ptr<pcdata>& def_;
    const std::vector<std::string>& names_;
    bool keep_entries_;
    unsigned long round_;
    std::unique_ptr<state> state_;
};

class definition_frames {
public:
    definition_frames() = default;
    definition_frames(const definition_frames&) = delete;
    definition_frames& operator=(const definition_frames&) = delete;

private:
    friend class kept_frame;
    std::vector<std::unique_ptr<kept_frame::state>> spares_;
};

}  // namespace zelv::call_frames
