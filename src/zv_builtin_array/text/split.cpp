// split: every text divided at its delimiters through regexp's 'split' (and 'match') outputs;
// the segments of each text run along a new trailing dimension.
#include <stdexcept>
#include <string>
#include <vector>

#include <zelvara/zv_builtin_base/shape.hpp>
#include <zelvara/zv_builtin_base/text.hpp>
#include <zelvara/zv_builtin_base/type_query.hpp>
#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "regexp_builtins.hpp"

namespace zelv::internal {

namespace {

// Delimiters joined by "|", each backslash doubled; other metacharacters keep their meaning.
std::string delimiter_pattern(const std::shared_ptr<const za_obj>& value) {
    // Delimiters "," and ";" give ",|;". The doubling makes a backslash stand for itself in the
    // pattern, so "a\b" becomes "a\\b".
    try {
        std::vector<std::string> delimiters;
        as_string_vector(delimiters, value, true);
        std::string pattern;
        for (const std::string& d : delimiters) {
            if (!pattern.empty()) pattern += '|';
            for (char c : d) {
                pattern += c;
                if (c == '\\') pattern += c;
            }
        }
        return pattern;
    } catch (const std::exception&) {
        msg::arg_error("分隔符必须为文本或模式数组。");
    }
}

// text is the 1-based number shown to the user, and first is the count of the first text. The
// casts match the %d conversions, which expect int.
[[noreturn]] void count_error(bool segments, long text, long count, long first) {
    msg::arg_error(segments ? "文本的第 %1$d 个元素包含 %2$d 个匹配，而前面的元素具有 %3$d 个。所有元素都必须包含相同数目的匹配。"
                            : "文本的第 %1$d 个元素包含 %2$d 个分隔符，而前面的元素具有 %3$d 个。所有元素都必须包含相同数目的分隔符。",
                   static_cast<int>(text), static_cast<int>(count), static_cast<int>(first));
}

// dims with the per-text count P as a new last dimension (a trailing 1 is replaced).
std::vector<long> with_trailing(std::vector<long> dims, long p) {
    // With p = 3, dims 2x1 become 2x3 and 1x4 become 1x4x3. dims must not be empty, because back()
    // is read first.
    if (dims.back() == 1)
        dims.back() = p;
    else
        dims.push_back(p);
    return dims;
}

// Element k of text t of M texts goes to t + k*M: the texts vary fastest.
template <class Target, class Count, class Get>
void spread(long texts, long p, bool segments, Count count, Get get, Target& target) {
    // The target must hold texts * p elements. Testing each count before copying keeps the writes
    // inside it. With 2 texts of 3 segments, element 2 of text 1 goes to 1 + 2*2 = 5, the last
    // place.
    for (long t = 0; t < texts; ++t) {
        const long n = count(t);
        if (n != p) count_error(segments, t + 1, n, p);
        for (long k = 0; k < n; ++k) target(t + k * texts) = get(t, k);
    }
}

void split_cell_result(std::shared_ptr<za_obj>& slot, std::shared_ptr<za_obj> result, bool segments) {
    // The cells are reshaped in place below, so a payload shared with another value must be
    // separated first.
    result->copy_on_write();
    auto& cells = result->payload<cell_array>().data();
    if (cells.size() == 0) {
        slot = std::make_shared<za_obj>(ZA_CELL, new cell_array(0, 1));
        return;
    }
    // Elements that are not cells themselves mean a flat list of pieces from one text, which is
    // turned into a column. Otherwise each element is the list of one text, and the first one sets
    // the expected count p.
    if (cells(0)->type() != ZA_CELL) {
        cells.reshape(cells.size(), 1);
        slot = std::move(result);
        return;
    }
    const long texts = cells.size();
    const long p = cells(0)->payload<cell_array>().data().size();
    auto* c = new cell_array(with_trailing(getDimVec(result), p));
    // The slot owns the new cell before spread runs, so a count error does not leak it.
    slot = std::make_shared<za_obj>(ZA_CELL, c);
    auto& target = c->data();
    spread(
        texts, p, segments, [&](long t) { return cells(t)->payload<cell_array>().data().size(); },
        [&](long t, long k) { return cells(t)->payload<cell_array>().data()(k); }, target);
}

// The string counterpart of split_cell_result: a plain string array is the flat list of one text
// and becomes a column, while a cell holds one string array per text. An empty cell keeps its
// dimensions here instead of becoming 0x1.
void split_string_result(std::shared_ptr<za_obj>& slot, std::shared_ptr<za_obj> result, bool segments) {
    if (result->type() == ZA_STRING) {
        slot = std::move(result);
        slot->copy_on_write();
        auto& m = slot->payload<matrix<std::string>>();
        m.reshape(m.size(), 1);
        return;
    }
    const auto& cells = result->payload<cell_array>().data();
    const std::vector<long> dims = getDimVec(result);
    if (cells.size() == 0) {
        slot = std::make_shared<za_obj>(ZA_STRING, new matrix<std::string>(dims));
        return;
    }
    const long texts = cells.size();
    const long p = cells(0)->payload<matrix<std::string>>().size();
    auto* m = new matrix<std::string>(with_trailing(dims, p));
    slot = std::make_shared<za_obj>(ZA_STRING, m);
    spread(
        texts, p, segments, [&](long t) { return cells(t)->payload<matrix<std::string>>().size(); },
        [&](long t, long k) { return cells(t)->payload<matrix<std::string>>()(k); }, *m);
}

}  // namespace

void builtin_split(regexp_inputs& in, regexp_outputs& out) {
    if (in.empty()) msg::core_arg_error("输入参数过少。");
    if (in.size() > 2) msg::core_arg_error("输入参数过多。");
    if (out.empty()) msg::core_arg_error("输出参数过少。");
    if (out.size() > 2) msg::core_arg_error("输出参数过多。");
    if (!isCharArrayOrStringArrayOrCharCellArray(in[0])) msg::arg_error("第一个参数必须为文本。");
    const std::string pattern = in.size() == 1 ? std::string("\\s*") : delimiter_pattern(in[1]);
    // 'split' comes first and 'match' second, so results[0] holds the segments and results[1] the
    // delimiters found, in the order of split's own outputs.
    regexp_inputs args{in[0], std::make_shared<const za_obj>(pattern), std::make_shared<const za_obj>("split")};
    if (out.size() == 2) args.push_back(std::make_shared<const za_obj>("match"));
    regexp_outputs results;
    // builtin_regexp gets as many output slots as there are output keys, one or two.
    for (std::size_t k = 0; k < out.size(); ++k) results.push_back(std::make_shared<za_obj>());
    builtin_regexp(args, results);
    const bool string_input = in[0]->type() == ZA_STRING;
    // Runs from the last output to the first, so when two outputs are wanted and the texts differ
    // in their counts, the error raised is the one worded for delimiters. The decrement inside the
    // test lets the unsigned k stop after 0.
    for (std::size_t k = out.size(); k-- > 0;) {
        if (string_input)
            split_string_result(out[k], results[k], k == 0);
        else
            split_cell_result(out[k], results[k], k == 0);
    }
}

}  // namespace zelv::internal
