/*
 * Turns a numeric git status into the icon and translated text shown for a file. The constructor
 * runs the status through an ordered table of bit tests, and the first match picks a pair of
 * strings built once per category. Status objects keep only pointers to those shared strings, so
 * many entries of one category cost no extra text.
 */
#include "zelvara/ZxViewBase/git/file_status.hpp"

#include <QCoreApplication>

#include <array>

namespace zelv::git::file {

namespace {

struct Category {
    // A status belongs to the first category whose test holds.
    bool (*test)(std::int32_t);
    const char* description;
    const char* icon;
};

// Order decides when several bits are set: 0x202 meets both the second mask (0x2) and the third
// (0x200) and takes the second. A status of 0 passes no mask but is below 128, so it lands in the
// fifth row; 128 fails that test too and falls to the last.
constexpr std::array<Category, 6> kCategories{{
    {[](std::int32_t s) { return (s & 0x1) != 0; }, QT_TRANSLATE_NOOP("QObject", "已添加"),
     ":/git/images/status/added.svg"},
    {[](std::int32_t s) { return (s & 0xD1A) != 0; }, QT_TRANSLATE_NOOP("QObject", "已修改"),
     ":/git/images/status/index_modified.svg"},
    {[](std::int32_t s) { return (s & 0x204) != 0; }, QT_TRANSLATE_NOOP("QObject", "已删除"),
     ":/git/images/status/index_removed.svg"},
    {[](std::int32_t s) { return (s & 0x4000) != 0; }, QT_TRANSLATE_NOOP("QObject", "已忽略"),
     ":/git/images/status/ignored.svg"},
    {[](std::int32_t s) { return s < 128; }, QT_TRANSLATE_NOOP("QObject", "已提交"),
     ":/git/images/status/indexed.svg"},
    {[](std::int32_t) { return true; }, QT_TRANSLATE_NOOP("QObject", "未管理"),
     ":/git/images/status/untracked.svg"},
}};

struct Texts {
    QString icon;
    QString description;
};

// Made on the first use of the category and never changed, so any thread may read them.
template <std::size_t I>
const Texts& textsOf() {
    // Translation happens here, once, so a translator installed after a category's first use does
    // not change its text.
    static const Texts texts{QString::fromUtf8(kCategories[I].icon),
                             QCoreApplication::translate("QObject", kCategories[I].description)};
    return texts;
}

const Texts& textsFor(std::int32_t status) {
    using Getter = const Texts& (*)();
    // Must stay in step with kCategories: getter i serves row i.
    static constexpr std::array<Getter, 6> getters{textsOf<0>, textsOf<1>, textsOf<2>,
                                                   textsOf<3>, textsOf<4>, textsOf<5>};
    for (std::size_t i = 0; i < kCategories.size(); ++i) {
        if (kCategories[i].test(status)) return getters[i]();
    }
    return getters.back()();
}

}  // namespace

Status::Status(const QString& path, std::int32_t status, bool is_file) : path_(path), status_(status), is_file_(is_file) {
    const Texts& texts = textsFor(status);
    // Points into a function-local static, so the Status must not free it.
    icon_ = &texts.icon;
    description_ = &texts.description;
}

Status::Status(std::int32_t status) : Status(QString(), status, true) {}

const Status& Status::defaultStatus() {
    static const Status status(0);
    return status;
}

const Status& Status::directoryStatus() {
    static const Status status(-1);
    return status;
}

}  // namespace zelv::git::file
