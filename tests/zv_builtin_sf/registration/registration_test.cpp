// Loading the special-function library registers each of its builtins under its name and
// "builtin::" plus the name, with its help; closing it leaves the registries as they were.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <zelvara/zv_worker/builtin_registry.hpp>
#include <zelvara/zv_worker/help_registry.hpp>

namespace {

// Folds the found flag and the out parameter into one pointer, null when the name is unknown, so
// the checks can compare entries directly.
zelv::BuiltinFunction shared(const std::string& name) {
    zelv::BuiltinFunction fn = nullptr;
    return zelv::lookup_shared_function(name, fn) ? fn : nullptr;
}

// Gives a copy of the registered names, plain and "builtin::" ones alike, so a snapshot taken
// before the load stays as it was and can be compared by value afterwards.
std::set<std::string> names() {
    std::set<std::string> out;
    zelv::collect_shared_function_names(out);
    return out;
}

std::string help_topics() {
    std::string out;
    zelv::list_builtin_help_keywords(out);
    return out;
}

TEST(SfRegistration, LoadRegistersAndCloseWithdrawsEverything) {
    // Both baselines must be taken before the load: names already registered by then are skipped
    // in the loop over added names, and the close must bring back exactly this state.
    const std::set<std::string> before = names();
    const std::string topics_before = help_topics();
    zelv::load_shared_library(ZV_SF_LIBRARY);

    for (const char* name : {"airy", "airyzero", "besselh", "besseli", "besselj", "besseljzero", "besselk", "bessely", "beta",
                             "ellint_RC", "ellint_RD", "ellint_RF", "ellint_RJ", "betainc", "betaincinv", "betaln",
                             "gamma", "gammaln", "gammainc", "gammaincinv", "gegenpoly", "hermite",
                             "hermite_deriv", "hermite_prob", "hermite_prob_deriv", "laguerre",
                             "hyperg_0F1", "hyperg_1F1", "hyperg_2F0", "hyperg_2F1", "hyperg_2F1_renorm", "hyperg_U",
                             "hermite_func", "hermite_func_deriv", "hermite_func_series", "hermite_func_zero",
                             "hermite_prob_series", "hermite_prob_zero", "hermite_series", "hermite_zero",
                             "psi", "psi_1", "psi_1piy", "psi_n", "synchrotron", "transport", "zeta", "eta", "hzeta",
                             "clausen", "dawson", "dilog", "debye", "wigner_3j", "wigner_6j", "wigner_9j",
                             "mx_computeQuasiRand", "ellint_D", "ellint_E", "ellint_F", "ellint_P", "ellipP",
                             "ellipke", "ellipj", "erf_Q", "erf_Z", "hazard", "Chi", "Ci", "Ei", "Ei_3", "Shi", "Si",
                             "atanint", "fermi_dirac_half", "fermi_dirac_inc0", "fermi_dirac_int", "lambert_w",
                             "mathieu_McMs", "mathieu_aq", "mathieu_sece",
                             "conicalP", "conicalP_cyl_reg", "conicalP_sph_reg", "legendre", "legendre_H3d",
                             "legendre_P", "legendre_Q"}) {
        SCOPED_TRACE(name);
        // ASSERT, not EXPECT: with both spellings missing, the next comparison would be null
        // against null and pass.
        ASSERT_NE(shared(name), nullptr);
        EXPECT_EQ(shared(std::string("builtin::") + name), shared(name));
        EXPECT_NE(zelv::lookup_help(name), nullptr);
    }
    // The loop above would also pass if all names led to one function; two different entries show
    // that rows keep their own.
    EXPECT_NE(shared("airy"), shared("airyzero"));
    // Helps go under the plain names only.
    EXPECT_NE(help_topics().find("airy\t"), std::string::npos);
    EXPECT_EQ(help_topics().find("builtin::"), std::string::npos);
    EXPECT_STREQ(zelv::lookup_help("airy"),
                 "\nresult=airy(x):\n    x为double矩阵，计算Ai(z)\nresult=airy(k,x):\n    k为标量，x为double矩阵\n"
                 "    k=0,计算Ai(x)\n    k=1,计算Ai(x)的导数\n    k=2,计算Bi(x)\n    k=3,计算Bi(x)的导数\n"
                 "result=airy(k,x,scale):\n    scale=0, 计算airy(k,x)\n    scale=1, 计算scaled airy(k,x)\n");
    // Builtins still to come register nothing, neither name nor help.
    for (const char* pending : {"computeQuasiRand"}) {
        // The lookup takes the whole name: "mx_computeQuasiRand" is registered above, yet
        // "computeQuasiRand" must find nothing.
        EXPECT_EQ(shared(pending), nullptr) << pending;
        EXPECT_EQ(zelv::lookup_help(pending), nullptr) << pending;
    }
    // Every name the library adds is a plain name with help and its "builtin::" twin.
    const std::string prefix = "builtin::";
    for (const std::string& name : names()) {
        if (before.count(name)) continue;
        SCOPED_TRACE(name);
        // rfind with position 0 matches at the start of the name and nowhere else. "builtin::airy"
        // is qualified and gives plain "airy"; "airy" stays as it is.
        const bool qualified = name.rfind(prefix, 0) == 0;
        const std::string plain = qualified ? name.substr(prefix.size()) : name;
        // Works from either half of a pair: if "airy" were added without "builtin::airy", or the
        // other way round, one side would be null and the comparison would fail.
        EXPECT_EQ(shared(plain), shared(prefix + plain));
        EXPECT_NE(zelv::lookup_help(plain), nullptr);
    }

    zelv::close_shared_library(ZV_SF_LIBRARY);
    // Equality covers both directions: no name of the library stays behind, and none that was
    // there before the load is lost.
    EXPECT_EQ(names(), before);
    EXPECT_EQ(help_topics(), topics_before);
    EXPECT_EQ(zelv::lookup_help("airy"), nullptr);
}

}  // namespace
