// Text arrays: blocks built from known texts, copies, and blocks let go while shared, for short
// runs (one thread) and long ones (split among threads), short and heap-held texts mixed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <zelvara/zv_core/matrix.hpp>
#include <zelvara/zv_core/repeated_texts.hpp>

using namespace zelv;
using texts_t = std::vector<std::string>;

namespace {

const std::string k_room(15, 'r');       // fits a text's own room
const std::string k_past_room(16, 'p');  // the shortest text that does not
const std::string k_long(40, 'l');
// Long enough for the threads to share the work.
const long k_shared_run = 200003;

// Element k a text of its own, every third one on the heap: a copy that takes the wrong source
// element, or misses or repeats a share, shows.
matrix<std::string> numbered(long rows, long cols) {
    matrix<std::string> m(rows, cols);
    for (long k = 0; k < m.size(); ++k) m[k] = std::to_string(k) + (k % 3 == 0 ? k_long : "");
    return m;
}

void expect_numbered(const matrix<std::string>& m, const char* what) {
    for (long k = 0; k < m.size(); ++k) {
        const std::string want = std::to_string(k) + (k % 3 == 0 ? k_long : "");
        if (m[k] != want) {
            ADD_FAILURE() << what << ": element " << k << " is '" << m[k] << "'";
            return;
        }
    }
}

}  // namespace

TEST(TextBlocks, RepeatedTextsFollowThePattern) {
    struct Case {
        long rows, cols;
        texts_t texts;
    };
    const Case cases[] = {
        {7, 1, {"a", "bb", ""}},
        {33, 1, {k_long, "s"}},  // just past the texts kept behind the block
        {k_shared_run, 1, {"Var1", "Var2", "Var3", "Var4", "Var5", "Var6", "Var7", "Var8", "Var9", "Var10"}},
        {k_shared_run, 1, {"x", k_long, "", k_past_room, k_room}},
        {457, 443, {k_past_room, "y", k_long}},
        {k_shared_run, 1, {k_long}},
        {5, 4, {}},
        {k_shared_run, 1, {}},
        {0, 5, {"a"}},
    };
    for (const Case& c : cases) {
        texts_t texts = c.texts;
        matrix<std::string> m = repeated_texts(c.rows, c.cols, texts);
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols << " over " << texts.size() << " texts");
        ASSERT_EQ(m.dim_vec(), (std::vector<long>{c.rows, c.cols}));
        // The array owns its texts: changing the sources afterwards leaves it as built.
        for (auto& t : texts) t = "changed";
        long wrong = 0;
        for (long k = 0; k < m.size(); ++k) {
            const std::string want = c.texts.empty() ? std::string() : c.texts[k % c.texts.size()];
            if (m[k] != want && wrong++ == 0) ADD_FAILURE() << "element " << k << " is '" << m[k] << "'";
        }
        EXPECT_EQ(wrong, 0);
        if (m.size() > 1 && c.texts.size() == 1) {
            m[0] += "!";
            EXPECT_EQ(m[1], c.texts[0]);
        }
    }
    // The next text array on the thread is built empty again.
    matrix<std::string> after(k_shared_run, 1);
    EXPECT_EQ(after[0], "");
    EXPECT_EQ(after[k_shared_run - 1], "");
}

TEST(TextBlocks, CopiesAreTheirOwn) {
    for (long rows : {40L, k_shared_run}) {
        SCOPED_TRACE(rows);
        matrix<std::string> source = numbered(rows, 2);
        matrix<std::string> built(source);
        matrix<std::string> deep = source.dup(false);
        matrix<std::string> other_size(3, 1);
        other_size = source;
        matrix<std::string> same_size(rows, 2);  // its own block is reused
        same_size = source;
        const matrix<std::string> tail = source.view(rows, 1, rows, -1, 1);
        const matrix<std::string> tail_copy(tail);
        expect_numbered(built, "copy");
        expect_numbered(deep, "deep copy");
        expect_numbered(other_size, "assigned over another size");
        expect_numbered(same_size, "assigned over the same size");
        EXPECT_EQ(tail_copy[0], source[rows]);
        EXPECT_EQ(tail_copy[rows - 1], source[2 * rows - 1]);

        // Short texts turned long and long ones short, at both ends of the block.
        for (matrix<std::string>* m : {&deep, &other_size, &same_size}) {
            (*m)[0] = "short";
            (*m)[1] = k_long + k_long;
            (*m)[2 * rows - 1] = "";
        }
        expect_numbered(source, "source after its copies changed");
        source[3] = "changed";
        expect_numbered(built, "copy after its source changed");
    }
}

TEST(TextBlocks, SharedBlockOutlivesEachHolder) {
    for (long rows : {40L, k_shared_run}) {
        SCOPED_TRACE(rows);
        auto first = std::make_unique<matrix<std::string>>(numbered(rows, 1));
        matrix<std::string> second = first->dup(true);
        matrix<std::string> view = first->view(rows - 1, 1, 1, -1, 1);
        EXPECT_EQ(second.storage_use_count(), 3);
        first.reset();
        expect_numbered(second, "after the first holder went");
        second = matrix<std::string>();
        EXPECT_EQ(view.storage_use_count(), 1);
        EXPECT_EQ(view[0], "1");
        EXPECT_EQ(view[rows - 2], std::to_string(rows - 1) + ((rows - 1) % 3 == 0 ? k_long : ""));
    }
}
