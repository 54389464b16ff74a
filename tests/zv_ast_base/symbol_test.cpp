/*
 * Checks the symbol record by itself, with no body or lookup involved: what its constructors fill
 * in, which variables count as visible, the text for each kind, the check on encrypted files and
 * the copying of file fields. Several tests overwrite public fields after construction to reach
 * the state they need.
 */
#include <zelvara/zv_ast_base/symbol.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace zelv {
namespace {

TEST(Symbol, ConstructionByKind) {
    // Built from a kind, a variable starts with a value of type double, while the other kinds
    // looped over below start with null.
    symbol v("x", sym_variable);
    EXPECT_EQ(v.type, sym_variable);
    EXPECT_EQ(v.name, "x");
    ASSERT_NE(v.value, nullptr);
    EXPECT_EQ(v.value->type(), ZA_DOUBLE);
    EXPECT_FALSE(v.is_global || v.is_persistent || v.is_declared || v.is_mfile || v.is_zpfile);
    EXPECT_FALSE(v.from_toolbox || v.unlisted);
    EXPECT_EQ(v.builtin, nullptr);
    EXPECT_TRUE(v.file.empty());
    EXPECT_EQ(v.zp_text, nullptr);

    for (symbolType t : {sym_mfunction, sym_mscript, sym_builtin, sym_plugin, sym_subfunction, sym_class}) {
        symbol f("f", t);
        EXPECT_EQ(f.type, t);
        EXPECT_EQ(f.value, nullptr) << t;
    }

    auto value = std::make_shared<za_obj>(2.5);
    symbol held("y", value);
    EXPECT_EQ(held.type, sym_variable);
    EXPECT_EQ(held.value, value);
    // An explicitly null value is kept as null and not replaced by the default one, yet the symbol
    // is still a variable.
    symbol empty("z", std::shared_ptr<za_obj>{});
    EXPECT_EQ(empty.type, sym_variable);
    EXPECT_EQ(empty.value, nullptr);
}

TEST(Symbol, VisibleVariables) {
    const std::string prefix = "zelvqflow202008_";
    struct Case { std::string name; symbolType type; bool visible; };
    // After the prefix it is the beginning of the rest that counts: "toutput" is hidden because it
    // starts with "tout", whereas "Uou" falls one letter short of "Uout" and stays visible. The
    // prefix alone hides nothing.
    const Case cases[] = {
        {"x", sym_variable, true},
        {"", sym_variable, false},
        {"\x1b" "tmp", sym_variable, false},
        {prefix + "Uout1", sym_variable, false},
        {prefix + "tout", sym_variable, false},
        {prefix + "toutput", sym_variable, false},
        {prefix + "a", sym_variable, true},
        {prefix + "Uou", sym_variable, true},
        {prefix, sym_variable, true},
        {"zelvqflow202008", sym_variable, true},
        {"sin", sym_builtin, false},
        {"f", sym_mfunction, false},
    };
    for (const auto& c : cases) {
        // The value is null in every case, so visibility is shown to depend on name and type and
        // not on holding a value.
        symbol s(c.name, std::shared_ptr<za_obj>{});
        s.type = c.type;
        EXPECT_EQ(s.is_visible_variable(), c.visible) << c.name;
    }
}

TEST(Symbol, KindTexts) {
    struct Case { int type; const char* text; };
    // 7 and -1 lie just past either end of the known kinds, and both must give the unknown text.
    const Case cases[] = {{0, "变量"},   {1, "M-函数"}, {2, "M-脚本"},  {3, "内置函数"}, {4, "插件函数"},
                          {5, "子函数"}, {6, "类"},     {7, "未知类型"}, {-1, "未知类型"}};
    for (const auto& c : cases) {
        symbol s("s", static_cast<symbolType>(c.type));
        EXPECT_EQ(s.type_str(), c.text) << c.type;
    }
    symbol a("a", sym_class), b("b", sym_class);
    // Equal addresses show that the text is shared by symbols of one kind, not built for each
    // symbol or call.
    EXPECT_EQ(&a.type_str(), &b.type_str());
    EXPECT_EQ(&a.type_str(), &a.type_str());
}

TEST(Symbol, EncryptedFileCheck) {
    symbol s("f", sym_mfunction);
    s.file = "/p/f.zp";
    EXPECT_NO_THROW(s.validate_zpfile());  // not an encrypted file, even without text
    s.is_zpfile = true;
    try {
        s.validate_zpfile();
        ADD_FAILURE() << "no error for a missing text";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "/p/f.zp 是无效的 ZP 文件，无法执行。");
    }
    s.file = std::string(5000, 'd');
    try {
        s.validate_zpfile();
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).substr(0, 5000), s.file);  // any length fits
    }
    // Attaching a text is enough to pass, with is_zpfile still set.
    s.zp_text = std::make_shared<std::string>("x = 1;");
    EXPECT_NO_THROW(s.validate_zpfile());
}

TEST(Symbol, PropertyLikeCopiesOnlyFileFields) {
    auto other = std::make_shared<symbol>("main", sym_mfunction);
    other->file = "/p/main.zp";
    other->is_mfile = true;
    other->is_zpfile = true;
    other->zp_text = std::make_shared<std::string>("text");
    other->from_toolbox = true;
    other->unlisted = true;

    symbol s("helper", sym_subfunction);
    s.set_property_like(other);
    EXPECT_EQ(s.name, "helper");
    EXPECT_EQ(s.type, sym_subfunction);
    EXPECT_EQ(s.file, "/p/main.zp");
    EXPECT_TRUE(s.is_mfile);
    EXPECT_TRUE(s.is_zpfile);
    // The pointers are compared: both symbols share one text, which is not duplicated.
    EXPECT_EQ(s.zp_text, other->zp_text);
    EXPECT_FALSE(s.from_toolbox);
    EXPECT_FALSE(s.unlisted);
}

}  // namespace
}  // namespace zelv
