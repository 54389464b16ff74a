// deblank: trailing white space and NUL bytes removed from char matrices (common trailing
// columns), from each string and from every text inside cells, at any depth.
#include <cctype>
#include <string>

#include <zelvara/zv_core/cell_array.hpp>
#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/za_obj.hpp>

#include "../message.hpp"
#include "text_search.hpp"

namespace zelv::internal {

namespace {

// The cast is needed because std::isspace is undefined for negative values, which a plain char can
// hold for bytes above 127. NUL is not white space to isspace, so it gets its own test.
bool is_blank(char c) { return c == '\0' || std::isspace(static_cast<unsigned char>(c)) != 0; }

// Rows must stay equally long, so whole columns are dropped from the right. With rows "ab " and "c
// ", column 2 goes but column 1 stays because of the 'b', which leaves "ab" and "c ".
std::shared_ptr<za_obj> deblank_char(const std::shared_ptr<const za_obj>& value) {
    const auto& m = value->payload<matrix<char>>();
    if (m.ndims() != 2) msg::arg_error("输入必须为字符矩阵。");
    // An empty matrix is copied as it is and so keeps its dims, even 0x5.
    if (m.size() == 0) return std::make_shared<za_obj>(*value);
    const long rows = m.rows();
    long keep = m.cols();
    // One character that isn't blank in any row is enough to keep the column.
    auto column_blank = [&](long c) {
        for (long r = 0; r < rows; ++r)
            if (!is_blank(m(r, c))) return false;
        return true;
    };
    while (keep > 0 && column_blank(keep - 1)) --keep;
    if (keep == m.cols()) return std::make_shared<za_obj>(*value);
    // If no column is left the result is 0x0, not rows x 0: three rows of blanks give keep 0 and
    // so no rows either.
    auto* r = new matrix<char>(keep > 0 ? rows : 0, keep);
    auto result = std::make_shared<za_obj>(ZA_CHAR, r);
    for (long c = 0; c < keep; ++c)
        for (long i = 0; i < rows; ++i) (*r)(i, c) = m(i, c);
    return result;
}

// Builds a new value of the same type and leaves the input untouched. Cells come back here for
// their elements, which is how nested cells are reached.
std::shared_ptr<za_obj> deblank_value(const std::shared_ptr<const za_obj>& value) {
    switch (value->type()) {
        case ZA_CHAR: return deblank_char(value);
        case ZA_STRING: {
            const auto& m = value->payload<matrix<std::string>>();
            auto* s = new matrix<std::string>(m.dim_vec());
            auto result = std::make_shared<za_obj>(ZA_STRING, s);
            for (long k = 0, n = m.size(); k < n; ++k) {
                const std::string& t = m(k);
                // end is one past the last character kept. Blanks inside the text survive, and a
                // text of blanks shrinks to an empty string.
                std::size_t end = t.size();
                while (end > 0 && is_blank(t[end - 1])) --end;
                (*s)[k] = t.substr(0, end);
            }
            return result;
        }
        case ZA_CELL: {
            const auto& m = value->payload<cell_array>().data();
            auto* c = new cell_array(m.dim_vec());
            auto result = std::make_shared<za_obj>(ZA_CELL, c);
            // An element that is neither text nor cell, at whatever depth, ends in the default
            // branch and fails the whole call.
            for (long k = 0, n = m.size(); k < n; ++k) c->data()[k] = deblank_value(m(k));
            return result;
        }
        default: msg::arg_error("输入必须为字符串数组，字符数组，或包含上述两种数据的元胞数组。");
    }
}

}  // namespace

void builtin_deblank(search_inputs& in, search_outputs& out) {
    check_counts(in, out, 1, 1);
    out[0] = deblank_value(in[0]);
}

}  // namespace zelv::internal
