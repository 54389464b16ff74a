// mx_computeQuasiRand: successive draws continue the sequence exactly as GSL's generator steps
// it, whether the generator is kept between draws or made again after the state was set; a
// refused draw or state leaves the state as it was.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include <gsl/gsl_qrng.h>

#include <zelvara/zv_core/structure.hpp>

#include "sf_entries.hpp"
#include "sf_test_values.hpp"

namespace {

using namespace sf_test;
using zelv::structure;

struct state_fields {
    std::string type;
    long max_dims;
    long offset;
};

// An entry call without inputs only reads the state. The checks pin the field order and the int64
// type of MaxDims and Offset, also when the state was set with a double offset.
state_fields current() {
    inputs in;
    outputs out{std::make_shared<za_obj>()};
    zelv::proto_computeQuasiRand_zelv(in, out);
    const structure& s = out[0]->payload<structure>();
    EXPECT_EQ(s.fieldnames(), (std::vector<std::string>{"Type", "MaxDims", "Offset"}));
    EXPECT_EQ(s.get_field("MaxDims")->type(), zelv::ZA_INT64);
    EXPECT_EQ(s.get_field("Offset")->type(), zelv::ZA_INT64);
    return {s.get_field("Type")->as_string(), s.get_field("MaxDims")->as_int(), s.get_field("Offset")->as_int()};
}

// The value points to a const object, so the fields are filled through s afterwards. MaxDims and
// Offset are copied from whatever objects the caller passes, which lets tests build a state with
// text or a fraction in them.
value state_value(const char* type, value max_dims, value offset) {
    auto* s = new structure();
    value v = std::make_shared<const za_obj>(zelv::ZA_STRUCT, s);
    s->set_field("Type", new za_obj(type, zelv::ZA_CHAR));
    s->set_field("MaxDims", new za_obj(*max_dims));
    s->set_field("Offset", new za_obj(*offset));
    return v;
}

// One input sets the state, where none reads it and two draw. A refused state throws out of here,
// so tests that expect refusal use failure() instead.
void set_state(value v) {
    inputs in{std::move(v)};
    outputs out;
    zelv::proto_computeQuasiRand_zelv(in, out);
}

void set_state(const char* type, long offset) { set_state(state_value(type, scalar(50L), scalar(offset))); }

std::vector<double> draw(long n, long dims) {
    inputs in{scalar(static_cast<double>(n)), scalar(static_cast<double>(dims))};
    outputs out{std::make_shared<za_obj>()};
    zelv::proto_computeQuasiRand_zelv(in, out);
    const matrix<double>& m = out[0]->payload<matrix<double>>();
    EXPECT_EQ(m.dim_vec(), (std::vector<long>{n, dims}));
    // Copied out because the matrix belongs to out, which ends with this function. The values stay
    // column by column, the layout gsl_points() builds.
    return {m.data(), m.data() + m.size()};
}

// outs is the number of output slots: 0 when setting a state, 2 to provoke the complaint about
// outputs. Success also returns a text, so a call that should have failed shows up in the
// comparison.
std::string failure(inputs in, std::size_t outs = 1) {
    outputs out;
    for (std::size_t k = 0; k < outs; ++k) out.push_back(std::make_shared<za_obj>());
    try {
        zelv::proto_computeQuasiRand_zelv(in, out);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

// Points first .. first+n-1 of GSL's sequence, one per row (column-major).
std::vector<double> gsl_points(const gsl_qrng_type* type, long first, long n, long dims) {
    // A fresh generator per call, stepped from point 0, so the reference depends on nothing the
    // entry keeps. Its cost grows with first.
    gsl_qrng* q = gsl_qrng_alloc(type, static_cast<unsigned>(dims));
    std::vector<double> point(static_cast<std::size_t>(dims)), out(static_cast<std::size_t>(n * dims));
    for (long i = 0; i < first + n; ++i) {
        gsl_qrng_get(q, point.data());
        // Earlier points are drawn and dropped, since the generator advances one point at a time.
        // With first = 34 and n = 3, points 34 to 36 are kept; coordinate j = 1 of point 35 lands
        // at 1 + 1*3 = 4.
        if (i >= first)
            for (long j = 0; j < dims; ++j) out[static_cast<std::size_t>(i - first + j * n)] = point[j];
    }
    gsl_qrng_free(q);
    return out;
}

const struct {
    const char* name;
    const gsl_qrng_type* const* type;
    long dims;
} generators[] = {
    {"sobol", &gsl_qrng_sobol, 40},
    {"halton", &gsl_qrng_halton, 1229},
    {"reversehalton", &gsl_qrng_reversehalton, 7},
    {"niederreiter_2", &gsl_qrng_niederreiter_2, 12},
};

TEST(SfQuasiRandom, SuccessiveDrawsContinueTheSequence) {
    for (const auto& g : generators) {
        SCOPED_TRACE(g.name);
        const long dims = std::min(g.dims, 5L);
        set_state(g.name, 0);
        // Kept generator: chunks of 1, 2, .. 12 points, 78 in all.
        std::vector<std::vector<double>> chunks;
        for (long n = 1; n <= 12; ++n) chunks.push_back(draw(n, dims));
        EXPECT_EQ(current().offset, 78);
        long first = 0;
        for (long n = 1; n <= 12; ++n) {
            // Chunk n starts at 0 + 1 + ... + (n-1), so chunk 4 covers points 6 to 9. A chunk
            // boundary must neither skip nor repeat a point.
            EXPECT_EQ(chunks[static_cast<std::size_t>(n - 1)], gsl_points(*g.type, first, n, dims)) << n;
            first += n;
        }
        // Made again: after the state was set, after the dims changed, at the largest dims.
        set_state(g.name, 30);
        EXPECT_EQ(draw(4, dims), gsl_points(*g.type, 30, 4, dims));
        // Changing dims keeps the offset but switches to the two-dimensional sequence, read from
        // point 34 = 30 + 4.
        EXPECT_EQ(draw(3, 2), gsl_points(*g.type, 34, 3, 2));
        // The 1229 dims for halton lie above the MaxDims of 50 that set_state stores, so a draw is
        // not held to that field.
        EXPECT_EQ(draw(2, g.dims), gsl_points(*g.type, 37, 2, g.dims));
        // The offset counts points, not numbers: 30 + 4 + 3 + 2 = 39 whatever the dims.
        EXPECT_EQ(current().offset, 39);
    }
}

TEST(SfQuasiRandom, RefusedDrawsLeaveTheStateAndTheSequence) {
    set_state("sobol", 0);
    const std::vector<double> first = draw(3, 2);
    const struct {
        inputs in;
        const char* message;
    } cases[] = {
        {{scalar(0.0), scalar(3.0)}, "输入的 numPts dims 应该为正整数"},
        {{scalar(4.0), scalar(0.0)}, "输入的 numPts dims 应该为正整数"},
        {{scalar(2.5), scalar(2.0)}, "输入的 numPts dims 应该为正整数"},
        {{scalar(-1.0), scalar(2.0)}, "输入的 numPts dims 应该为正整数"},
        {{row<double>({1, 2}), scalar(2.0)}, "输入的 numPts dims 应该为正整数"},
        {{std::make_shared<const za_obj>("a", zelv::ZA_CHAR), scalar(2.0)}, "输入的 numPts dims 应该为正整数"},
        {{scalar(1.0), scalar(41.0)}, "请检查输入参数！"},
        {{scalar(double(1 << 30)), scalar(1.0)}, "请检查输入参数！"},
        {{scalar(1.0), scalar(1.0), scalar(1.0)}, "输入参数过多。"},
    };
    for (const auto& c : cases) EXPECT_EQ(failure(c.in), c.message);
    EXPECT_EQ(failure({scalar(1.0), scalar(1.0)}, 2), "输出参数过多。");
    EXPECT_EQ(current().offset, 3);
    EXPECT_EQ(draw(2, 2), gsl_points(gsl_qrng_sobol, 3, 2, 2));
    EXPECT_EQ(first, gsl_points(gsl_qrng_sobol, 0, 3, 2));

    set_state("niederreiter_2", 0);
    EXPECT_EQ(failure({scalar(1.0), scalar(13.0)}), "请检查输入参数！");
    EXPECT_EQ(draw(1, 12), gsl_points(gsl_qrng_niederreiter_2, 0, 1, 12));
    EXPECT_EQ(failure({scalar(1.0), scalar(1230.0)}), "请检查输入参数！");

    set_state("foo", 5);
    // An unknown type name is accepted when the state is set and refused only by the draw.
    EXPECT_EQ(failure({scalar(1.0), scalar(2.0)}), "不支持的拟随机数序列生成器！");
    EXPECT_EQ(current().offset, 5);
    // Far out, refused at once rather than replayed.
    set_state(state_value("sobol", scalar(50L), scalar(1000000000000.0)));
    EXPECT_EQ(failure({scalar(1.0), scalar(2.0)}), "请检查输入参数！");
    // 2^30 - 2 is accepted as an offset, but three more points would bring it to 1073741825, above
    // 2^30, and are refused.
    set_state(state_value("halton", scalar(50L), scalar(double((1 << 30) - 2))));
    EXPECT_EQ(failure({scalar(3.0), scalar(2.0)}), "请检查输入参数！");
    EXPECT_EQ(current().offset, (1 << 30) - 2);
}

TEST(SfQuasiRandom, RefusedStatesChangeNothing) {
    // None of halton, 7 and 4 occurs in the refused states below, so a field taken over from one
    // of them would be seen.
    set_state(state_value("halton", scalar(7L), scalar(4L)));
    const value text = std::make_shared<const za_obj>("x", zelv::ZA_CHAR);
    auto* missing = new structure();
    const value without_offset = std::make_shared<const za_obj>(zelv::ZA_STRUCT, missing);
    missing->set_field("Type", new za_obj("sobol", zelv::ZA_CHAR));
    missing->set_field("MaxDims", new za_obj(50L));
    auto* numeric_type = new structure();
    const value type_number = std::make_shared<const za_obj>(zelv::ZA_STRUCT, numeric_type);
    numeric_type->set_field("Type", new za_obj(5.0));
    numeric_type->set_field("MaxDims", new za_obj(50L));
    numeric_type->set_field("Offset", new za_obj(0L));
    const value refused[] = {
        scalar(1.0),
        text,
        without_offset,
        type_number,
        state_value("sobol", text, scalar(0L)),
        state_value("sobol", scalar(50L), scalar(-2L)),
        state_value("sobol", scalar(50L), scalar(1.5)),
    };
    for (const value& v : refused) {
        EXPECT_EQ(failure({v}, 0), "传入的拟随机数生成器状态错误！");
        const state_fields s = current();
        EXPECT_EQ(s.type, "halton");
        EXPECT_EQ(s.max_dims, 7);
        EXPECT_EQ(s.offset, 4);
    }
    // An empty struct array changes nothing either, and is no error.
    EXPECT_EQ(failure({std::make_shared<const za_obj>(zelv::ZA_STRUCT, new structure(0, 1))}, 0), "no error");
    EXPECT_EQ(current().offset, 4);
    // A state read, drawn from and set back repeats the same points.
    inputs none;
    outputs read{std::make_shared<za_obj>()};
    zelv::proto_computeQuasiRand_zelv(none, read);
    const std::vector<double> once = draw(5, 3);
    // Rewinds from offset 9 to the 4 held in the state read earlier, which the draw in between
    // must not have altered.
    set_state(read[0]);
    EXPECT_EQ(draw(5, 3), once);
    // Without an output slot a draw still moves the sequence on.
    inputs two{scalar(2.0), scalar(3.0)};
    outputs no_slot;
    zelv::proto_computeQuasiRand_zelv(two, no_slot);
    // 4 + 5 for the repeated draw + 2 for the one without a slot = 11.
    EXPECT_EQ(current().offset, 11);
}

}  // namespace
