// Editing the category list: mergecats, removecats, setcats, renamecats and reordercats. Each
// builds a new list and a table from old codes to new ones, then a new array through it.
#include <algorithm>
#include <complex>
#include <cstring>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include <zelvara/zv_builtin_base/index.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_builtin_base/utf8.hpp>
#include <zelvara/zv_core/block_memory.hpp>
#include <zelvara/zv_core/categorical.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "categorical_builtins.hpp"

namespace zelv::internal {

const char* const k_mergecats_help =
    "\n"
    "mergecats 合并分类数组中的类别。\n"
    "\n"
    "    B = mergecats(A,oldcats) 把 oldcats 中的类别合并为 oldcats 的第一个类别。\n"
    "    B = mergecats(A,oldcats,newcat) 合并为名为 newcat 的类别。\n";
const char* const k_removecats_help =
    "\n"
    "removecats 从分类数组中删除类别。\n"
    "\n"
    "    B = removecats(A) 删除没有元素的类别。\n"
    "    B = removecats(A,oldcats) 删除 oldcats 中的类别，其元素变为 <undefined>。\n";
const char* const k_setcats_help =
    "\n"
    "setcats 设置分类数组中的类别。\n"
    "\n"
    "    B = setcats(A,newcats) 类别为 newcats；类别不在其中的元素变为 <undefined>。\n";
const char* const k_renamecats_help =
    "\n"
    "renamecats 重命名分类数组中的类别\n"
    "\n"
    "    B = renamecats(A,newnames) 按类别顺序重命名全部类别。\n"
    "    B = renamecats(A,oldnames,newnames) 把 oldnames 中的类别重命名为 newnames。\n";
const char* const k_reordercats_help =
    "\n"
    "reordercats 对分类数组中的类别重新排序。\n"
    "\n"
    "    B = reordercats(A) 按字母顺序排列类别。\n"
    "    B = reordercats(A,neworder) 按 neworder（名称或类别序号）排列类别。\n";

namespace {

const char* const k_oldcats_kind =
    "oldcats 必须是字符串数组、字符向量、包含非空白类别名称的字符向量元胞数组或字符串标量。";
// One message for each way a new order can fail: unusable type, wrong length, an index past the
// list, or a category left without a place.
const char* const k_neworder = "NEWORDER 必须为现有类别的置换形式。";

// The evaluator marks the output slot of a call whose result goes to no variable.
bool result_not_assigned(const cat_outputs& out) {
    const auto& slot = out[0];
    return slot && slot->type() == ZA_VOID && slot->has_payload() && (slot->payload<za_void_flag>() & 1);
}

// Checks the call counts before anything reads in[0] or out[0], then the type of A. Passing null
// for unassigned skips the test for a discarded result. The returned reference belongs to the
// first input, so in must stay unchanged while it is used.
const categorical& edit_frame(cat_inputs& in, cat_outputs& out, std::size_t least, std::size_t most,
                              const char* unassigned) {
    check_call_counts(in, out, least, most);
    const categorical& a = categorical_input(in, "第一个参数必须为分类数组。");
    if (unassigned && result_not_assigned(out)) msg::arg_error(unassigned);
    return a;
}

// A name-list argument; refusal replaces the conversion's own message.
std::vector<std::string> name_list(const std::shared_ptr<const za_obj>& v, const char* refusal) {
    // Only invalid_argument is translated into the refusal; other exceptions pass through to the
    // caller.
    std::vector<std::string> names;
    try {
        as_string_vector(names, v, true);
    } catch (const std::invalid_argument&) {
        msg::arg_error(refusal);
    }
    return names;
}

// Collects the kind of A in the form the constructor takes, so that an edited array stays ordinal
// or protected if A was.
int flags_of(const categorical& a) {
    return (a.is_ordinal_ ? categorical::ORDINAL : 0) | (a.is_protected_ ? categorical::PROTECTED : 0);
}

// Slot 0 of category_names_ belongs to code 0, the undefined elements, and is left out. In the
// returned list the name of code c is therefore at c - 1.
std::vector<std::string> names_of(const categorical& a) {
    return std::vector<std::string>(a.category_names_.begin() + 1, a.category_names_.end());
}

// out[0] := A's dims, list and type, with every code c of A written as remap[c]. permuted: list
// is A's names in the order remap gives them, so A's name index serves with its codes remapped.
void rebuild(cat_outputs& out, const categorical& a, const std::vector<std::string>& list, int type,
             const std::vector<long>& remap, bool permuted = false) {
    categorical* payload = nullptr;
    {
        // The guard ends with the constructor. Both loops below write one code per element of A,
        // so no element keeps an unset code.
        const blocks_for_overwrite every_code_written;
        payload = new categorical(a.dim_vec(), false, permuted ? nullptr : &list, type);
    }
    if (permuted) {
        // Takes over A's name lookup and changes only the codes in it, which avoids inserting the
        // names again. With names {a, b, c} and the new order c, a, b, remap sends a to 2, b to 3
        // and c to 1, and the lookup follows.
        payload->category_codes_ = a.category_codes_;
        for (auto& entry : payload->category_codes_) entry.second = remap[static_cast<std::size_t>(entry.second)];
        // The constructor got no list in this case, so the names are filled in here, from slot 1
        // on; slot 0 stays reserved for code 0.
        payload->category_names_.resize(list.size() + 1);
        std::copy(list.begin(), list.end(), payload->category_names_.begin() + 1);
        payload->category_count_ = a.category_count_;
    }
    auto result = std::make_shared<za_obj>(ZA_CATEGORICAL, payload);
    long* codes = payload->codes_.data();
    const long* table = remap.data();
    // In standard format the codes can be read straight from data(); otherwise for_each_element
    // delivers them one by one while the output pointer advances. Neither path checks ranges, so
    // remap needs an entry for every code from 0 to the category count.
    if (a.codes_.is_standard_format()) {
        const long* from = a.codes_.data();
        for (long i = 0, n = a.codes_.size(); i < n; ++i) codes[i] = table[from[i]];
    } else {
        for_each_element(a.codes_, [&](long c) { *codes++ = table[c]; });
    }
    out[0] = std::move(result);
}

// Drops the codes marked in removed (1-based flags, entry 0 unused); their elements go to target.
void rebuild_without(cat_outputs& out, const categorical& a, const std::vector<char>& removed, long target,
                     std::vector<std::string> list) {
    const long n = a.category_count_;
    std::vector<long> remap(static_cast<std::size_t>(n) + 1, 0);
    std::vector<std::string> kept;
    long below = 0;
    for (long i = 1; i <= n; ++i) {
        if (removed[static_cast<std::size_t>(i)]) {
            ++below;
            // target is a code of the new list, not of A. Callers pass 0, or a code with no
            // removed code below it, whose number is the same in both lists.
            remap[static_cast<std::size_t>(i)] = target;
            continue;
        }
        // Kept codes close up over the gaps. With five categories, 2 and 4 removed and target 1,
        // old codes 1 to 5 become 1, 1, 2, 1, 3.
        remap[static_cast<std::size_t>(i)] = i - below;
        kept.push_back(std::move(list[static_cast<std::size_t>(i) - 1]));
    }
    rebuild(out, a, kept, flags_of(a), remap);
}

// The result when an edit finds nothing to change: a new za_obj copied from the first input, with
// no remapping.
void share_input(cat_inputs& in, cat_outputs& out) { out[0] = std::make_shared<za_obj>(*in[0]); }

// An empty string counts as blank, since all_of holds on an empty range. The test of ch itself is
// needed because strchr also finds the terminating zero, which would make a NUL character pass as
// blank.
bool blank_only(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char ch) { return ch && std::strchr(" \t\n\v\f\r", ch); });
}

}  // namespace

// Finds the codes of oldcats, adds the category that already bears the new name, if there is one,
// and folds them all into the smallest code, which takes the new name.
void builtin_mergecats(cat_inputs& in, cat_outputs& out) {
    const categorical& a = edit_frame(
        in, out, 2, 3, "使用 mergecats 而不赋给工作区变量不会修改数组的属性。使用 C = MERGECATS(C,OLD,NEW)。");
    std::vector<std::string> old = name_list(in[1], k_oldcats_kind);
    for (const auto& name : old)
        if (blank_only(name)) msg::arg_error("oldcategories 包含空字符向量或长度为零的字符串。");
    std::vector<long> matched;
    // Names that aren't categories of A are ignored, and repeated names put the same code in
    // twice.
    for (const auto& name : old)
        if (a.get_code(name) >= 1) matched.push_back(a.get_code(name));
    // Without a match A is returned as it is, before a third argument is looked at.
    if (matched.empty()) return share_input(in, out);
    // The default name is the first one listed, even if it is no category of A: merging {"x", "b"}
    // when only b exists leaves b's elements in a category named x.
    const std::string first_name = old.front();
    check_category_names(old, 1, "oldcats");
    // The steps below need sorted, distinct codes: the binary search, the test for gaps, and the
    // choice of the front as target.
    std::sort(matched.begin(), matched.end());
    matched.erase(std::unique(matched.begin(), matched.end()), matched.end());
    std::string name = first_name;
    if (in.size() == 3) {
        const char* k_newcat = "newcat 必须为包含非空新类别名称的字符串或字符向量。";
        if (!is_text_scalar(*in[2])) msg::arg_error(k_newcat);
        name = strtrim_space(in[2]->as_string());
        if (name == "<undefined>") msg::arg_error("newcat 不能为 '<undefined>'。");
        if (name.empty()) msg::arg_error(k_newcat);
    }
    // A new name that is another category already: that category joins the merge.
    const long existing = a.get_code(name);
    // Inserting at the lower bound keeps the codes sorted. This must come before the ordinal test,
    // since the joining category can open or close a gap.
    if (existing >= 1 && !std::binary_search(matched.begin(), matched.end(), existing))
        matched.insert(std::lower_bound(matched.begin(), matched.end(), existing), existing);
    // Sorted distinct codes are consecutive exactly when their span equals their count. {2, 3, 4}
    // spans 3 and passes; {2, 4} spans 3 with two codes and is refused, because category 3 would
    // lie between merged ones.
    if (a.is_ordinal_ && matched.back() - matched.front() + 1 != static_cast<long>(matched.size()))
        msg::arg_error("无法合并非连续类别(当这些类别为有序类别时)。");
    const long target = matched.front();
    std::vector<char> removed(static_cast<std::size_t>(a.category_count_) + 1, 0);
    // Starts at 1 so that the smallest code survives as the target. No removed code lies below it,
    // so its number also holds in the new list.
    for (std::size_t k = 1; k < matched.size(); ++k) removed[static_cast<std::size_t>(matched[k])] = 1;
    std::vector<std::string> list = names_of(a);
    list[static_cast<std::size_t>(target) - 1] = name;
    rebuild_without(out, a, removed, target, std::move(list));
}

// Marks categories for removal, either those no element uses or those named in oldcats, and lets
// rebuild_without close the gaps.
void builtin_removecats(cat_inputs& in, cat_outputs& out) {
    const categorical& a = edit_frame(
        in, out, 1, 2, "使用 removecats 而不赋给工作区变量不会修改数组的属性。使用 C = REMOVECATS(C,OLD)。");
    const long n = a.category_count_;
    std::vector<char> removed(static_cast<std::size_t>(n) + 1, 0);
    bool any = false;
    if (in.size() == 1) {
        // One slot more than there are categories, because undefined elements mark slot 0; the
        // loop that reads the marks starts at 1 and ignores it.
        std::vector<char> used(static_cast<std::size_t>(n) + 1, 0);
        for_each_element(a.codes_, [&](const auto& v) { used[static_cast<std::size_t>(v)] = 1; });
        for (long i = 1; i <= n; ++i)
            if (!used[static_cast<std::size_t>(i)]) removed[static_cast<std::size_t>(i)] = 1, any = true;
    } else {
        std::vector<std::string> old = name_list(in[1], k_oldcats_kind);
        check_category_names(old, 1, "oldcats");
        for (const auto& name : old) {
            const long c = a.get_code(name);
            // A name that isn't a category is skipped without an error. If none matches, any stays
            // false and A is returned unchanged.
            if (c >= 1) removed[static_cast<std::size_t>(c)] = 1, any = true;
        }
    }
    if (!any) return share_input(in, out);
    // Target 0 makes the elements of removed categories undefined. When only unused categories go,
    // no element is affected.
    rebuild_without(out, a, removed, 0, names_of(a));
}

// Elements follow their category by name into the new list. The flags of A aren't carried over:
// the type passed to the constructor is 0, unlike the edits that use flags_of.
void builtin_setcats(cat_inputs& in, cat_outputs& out) {
    check_call_counts(in, out, 2, 2);
    const categorical& a = categorical_input(in, "第一个输入参数必须为分类数组。");
    std::vector<std::string> list;
    as_string_vector(list, in[1], true);
    auto* payload = new categorical(a.dim_vec(), true, &list, 0);
    auto result = std::make_shared<za_obj>(ZA_CATEGORICAL, payload);
    long* codes = payload->codes_.data();
    // Old code -> new code, looked up once per category.
    std::vector<long> remap(a.category_names_.size(), 0);
    // The loop starts at 1, so undefined stays 0, and the max turns a negative answer for an
    // absent name into 0. If the new list numbers c as 1 and a as 2, the old categories a, b, c
    // map to 2, 0, 1.
    for (std::size_t c = 1; c < remap.size(); ++c) remap[c] = std::max(0L, payload->get_code(a.category_names_[c]));
    for_each_element(a.codes_, [&](long c) { *codes++ = remap[static_cast<std::size_t>(c)]; });
    out[0] = std::move(result);
}

// Changes names only: each element keeps its code, so rebuild gets an identity table. With two
// inputs l1 holds the new names for all categories in order; with three it holds the old names,
// and l2 the new ones pairwise.
void builtin_renamecats(cat_inputs& in, cat_outputs& out) {
    const bool two = in.size() == 2;
    const categorical& a =
        edit_frame(in, out, 2, 3,
                   two ? "使用 renamecats 而不赋给工作区变量不会修改数组的属性。使用 C = RENAMECATS(C,NEWNAMES)。"
                       : "使用 renamecats 而不赋给工作区变量不会修改数组的属性。使用 C = RENAMECATS(C,OLDNAMES,NEWNAMES)。");
    std::vector<std::string> l1 = name_list(in[1], "oldnames 必须为包含非空类别名称的字符串数组或字符向量元胞数组。");
    check_category_names(l1, 2, "oldnames");
    const long n = a.category_count_;
    std::vector<long> identity(static_cast<std::size_t>(n) + 1);
    for (long i = 0; i <= n; ++i) identity[static_cast<std::size_t>(i)] = i;
    if (two) {
        if (static_cast<long>(l1.size()) != n) msg::arg_error("对于 A 中的每个类别，NEWNAMES 必须包含一个名称。");
        return rebuild(out, a, l1, flags_of(a), identity);
    }
    std::vector<std::string> l2 = name_list(
        in[2], "newnames 必须是字符串数组、字符向量、包含非空白类别名称的字符向量元胞数组或字符串标量。");
    check_category_names(l2, 2, "newnames");
    if (l1.size() != l2.size()) msg::arg_error("对于 oldnames 中的每个类别，newnames 必须包含一个名称");
    for (const auto& name : l1)
        if (a.get_code(name) < 1) msg::arg_error("oldnames 必须为现有类别的子集。");
    // A new name may equal an existing category only if that category is itself among the old
    // names. With a, b, c, renaming {a, b} to {b, a} is a plain swap, but {a, b} to {b, c} is
    // refused because c keeps its name.
    const std::unordered_set<std::string> old_set(l1.begin(), l1.end());
    for (std::size_t j = 0; j < l2.size(); ++j)
        if (!old_set.count(l2[j]) && a.get_code(l2[j]) >= 1)
            msg::arg_error("无法将类别 '%1$s' 重命名为 '%2$s'，因为已存在该类别名称。", l1[j].c_str(), l2[j].c_str());
    std::vector<std::string> list = names_of(a);
    // Codes are looked up in A and not in the half-edited list, so a swap doesn't disturb itself.
    // The subset check above guarantees a code of at least 1, which keeps the index valid.
    for (std::size_t j = 0; j < l1.size(); ++j) list[static_cast<std::size_t>(a.get_code(l1[j])) - 1] = l2[j];
    rebuild(out, a, list, flags_of(a), identity);
}

// Without an order the categories sort themselves; otherwise numbers or names fill position, which
// must end up as a permutation and then serves as the remap table of rebuild.
void builtin_reordercats(cat_inputs& in, cat_outputs& out) {
    const bool one = in.size() == 1;
    const categorical& a = edit_frame(
        in, out, 1, 2,
        one ? "使用 reordercats 而不赋给工作区变量不会修改数组的属性。使用 C = reordercats(C)。"
            : "使用 reordercats 而不赋给工作区变量不会修改数组的属性。使用 C = reordercats(C,neworder)。");
    if (one) {
        auto result = std::make_shared<za_obj>(*in[0]);
        // Must precede the reordering, which edits the payload in place: a payload still shared
        // with the input would change A as well.
        result->copy_on_write();
        result->payload<categorical>().reorder_category_names();
        out[0] = std::move(result);
        return;
    }
    const long n = a.category_count_;
    const int t = in[1]->type();
    // position[i]: the first 1-based place of old code i in the new order.
    std::vector<long> position(static_cast<std::size_t>(n) + 1, 0);
    std::vector<std::string> list;
    if (t >= ZA_INT8 && t <= ZA_COMPLEX_SINGLE) {
        std::vector<long> order;
        try {
            // The indices come back zero-based, hence the + 1 further down to reach a category
            // code.
            order = as_index_vector(*in[1], 0);
        } catch (const std::exception&) {
            msg::arg_error(k_neworder);
        }
        if (static_cast<long>(order.size()) != n) msg::arg_error(k_neworder);
        for (std::size_t p = 0; p < order.size(); ++p) {
            const long code = order[p] + 1;
            // Tested before the code indexes position and category_names_, which both end at n.
            if (code > n) msg::arg_error(k_neworder);
            // A repeated index keeps its first place. For n = 3, the order {3, 1, 2} gives code 3
            // place 1, code 1 place 2 and code 2 place 3.
            if (position[static_cast<std::size_t>(code)] == 0) position[static_cast<std::size_t>(code)] = static_cast<long>(p) + 1;
            list.push_back(a.category_names_[static_cast<std::size_t>(code)]);
        }
    } else {
        try {
            as_string_vector(list, in[1], true);
        } catch (const std::invalid_argument&) {
            msg::arg_error(k_neworder);
        }
        if (static_cast<long>(list.size()) != n) msg::arg_error(k_neworder);
        check_category_names(list, 2, "neworder");
        for (std::size_t p = 0; p < list.size(); ++p) {
            const long code = a.get_code(list[p]);
            // An unknown name takes no place and raises no error here; the check after the
            // branches catches it.
            if (code >= 1 && position[static_cast<std::size_t>(code)] == 0) position[static_cast<std::size_t>(code)] = static_cast<long>(p) + 1;
        }
    }
    // Both branches supply exactly n entries, so a repeated or unknown one leaves some category
    // without a place. {1, 1, 2} leaves position[3] at 0 and is refused.
    for (long i = 1; i <= n; ++i)
        if (position[static_cast<std::size_t>(i)] == 0) msg::arg_error(k_neworder);
    // The check above has shown list to be a permutation of A's names, which is what permuted =
    // true requires.
    rebuild(out, a, list, flags_of(a), position, true);
}

}  // namespace zelv::internal
