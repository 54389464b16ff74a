// The generator state and the rng builtin, which reports, seeds and switches it.
#include "rng_state.hpp"

#include <ctime>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/structure.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "random_builtins.hpp"

namespace zelv::internal {

namespace {

const char* const kind_names[] = {"twister", "linear", "subtract"};

}  // namespace

const char* rng_state::generator_name() const {
    return static_cast<unsigned>(kind_) < 3 ? kind_names[kind_] : "";
}

void rng_state::set_generator(int kind) {
    if (static_cast<unsigned>(kind) < 3) kind_ = kind;
}

void rng_state::seed(std::uint64_t value) {
    seed_ = value;
    with_engine([value](auto& engine) { engine.seed(static_cast<typename std::decay_t<decltype(engine)>::result_type>(value)); });
}

rng_state& global_rng_state() {
    static rng_state state;
    return state;
}

int generator_kind_from_name(const std::string& name) {
    for (int k = 0; k < 3; ++k)
        if (name == kind_names[k]) return k;
    return -1;
}

namespace {

bool output_not_taken(const std::shared_ptr<za_obj>& slot) {
    return slot && slot->type() == ZA_VOID && slot->has_payload() && (slot->payload<za_void_flag>() & 1);
}

}  // namespace

bool random_text_arg(const za_obj& v) {
    if (v.type() == ZA_STRING) return v.payload<matrix<std::string>>().size() == 1;
    if (v.type() != ZA_CHAR) return false;
    const auto& m = v.payload<matrix<char>>();
    return m.size() == 0 || (m.ndims() == 2 && m.rows() == 1);
}

void builtin_rng(value_inputs& in, value_outputs& out) {
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 1) msg::core_arg_error("输出参数过多。");
    rng_state& state = global_rng_state();
    auto* report = new structure();
    auto s = std::make_shared<za_obj>(static_cast<int>(ZA_STRUCT), report);
    report->set_field("Seed", std::make_shared<const za_obj>(za_obj(static_cast<long>(state.seed_value()))), false);
    report->set_field("Type", std::make_shared<const za_obj>(za_obj(state.generator_name())), false);
    if (in.empty()) {
        out[0] = s;
        return;
    }
    const char* bad_first = "参数 1 必须为非负整数，或为 'default' 或 'shuffle'。";
    int kind = state.generator();
    std::uint64_t seed = 0;
    if (random_text_arg(*in[0])) {
        const std::string word = in[0]->as_string();
        if (word == "default") {
            if (in.size() > 1) msg::arg_error("参数 1 为 'default' 时，不需要有第二个参数。");
            kind = rng_twister;
        } else if (word == "shuffle") {
            seed = static_cast<std::uint64_t>(std::time(nullptr));
        } else {
            msg::arg_error(bad_first);
        }
    } else {
        long v = 0;
        try {
            v = in[0]->as_int();
        } catch (const std::exception&) {
            msg::arg_error(bad_first);
        }
        if (v < 0) msg::arg_error("种子值必须为非负整数。");
        seed = static_cast<std::uint64_t>(v);
    }
    if (in.size() > 1) {
        const char* bad_second = "参数 2 不是合法的随机数发生器名称。";
        if (!random_text_arg(*in[1])) msg::arg_error(bad_second);
        kind = generator_kind_from_name(in[1]->as_string());
        if (kind < 0) msg::arg_error(bad_second);
    }
    state.set_generator(kind);
    state.seed(seed);
    if (!output_not_taken(out[0])) out[0] = s;
}

}  // namespace zelv::internal
