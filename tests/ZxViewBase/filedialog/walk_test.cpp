// The recursive folder walk against the listing it replaced (each folder through
// QDir::entryInfoList), kept here as the reference: the same paths in the same order.
#include "support.hpp"

#include <QFileInfo>

namespace {

using fdtest::Scratch;

QString referenceResolved(const QFileInfo& entry, const QString& parentResolved) {
    if (entry.isSymLink()) return entry.canonicalFilePath();
    return parentResolved + QLatin1Char('/') + entry.fileName();
}

void referenceIterate(const QString& folder, const QString& resolved, QSet<QString>& onWalk, QSet<QString>& listed,
                      QStringList& out) {
    onWalk.insert(resolved);
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString path = dir.filePath(entry.fileName());
        if (!listed.contains(path)) {
            listed.insert(path);
            out.append(path);
        }
        const QString childResolved = referenceResolved(entry, resolved);
        if (!childResolved.isEmpty() && !onWalk.contains(childResolved))
            referenceIterate(path, childResolved, onWalk, listed, out);
    }
    onWalk.remove(resolved);
}

QStringList referenceWalk(const QString& folder, QStringList before) {
    QSet<QString> onWalk;
    QSet<QString> listed(before.cbegin(), before.cend());
    const QString resolved = QFileInfo(folder).canonicalFilePath();
    if (!resolved.isEmpty()) referenceIterate(folder, resolved, onWalk, listed, before);
    return before;
}

class Walk : public Scratch {};

TEST_F(Walk, ListsTheSameFoldersInTheSameOrderAsTheFolderListing) {
    fdtest::make(work, {"t/a/b/c/", "t/a/x.m", "t/a/b/y.txt", "t/.hidden/inner/", "t/a/.dot/", "t/数据/ü/",
                        "t/e/", "t/e/f/", "t/f.m", "t/g h/i/", "t/Zeta/", "t/ab/", "t/Ab/", "t/B/", "t/_u/"});
    const QString t = work + "/t";
    const auto link = [](const QString& target, const QString& at) { ASSERT_TRUE(QFile::link(target, at)) << at.toStdString(); };
    link(t + "/a/b", t + "/e/toB");          // a link to a folder off the walk: entered
    link(t, t + "/a/b/c/up");                 // a cycle back to the walk's first folder
    link("../..", t + "/a/b/back");           // a relative cycle to t
    link(t + "/e/toB", t + "/a/b/c/chain");   // a link to a link that ends on the walk
    link(t + "/nowhere", t + "/e/broken");    // broken: not a folder
    link(t + "/f.m", t + "/e/toFile");        // a link to a file: not a folder
    link(t + "/a", t + "/.hiddenLink");       // a hidden link is left out with its tree
    link(t + "/数据", t + "/e/数据链");       // a non-ASCII link name

    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work));
    const struct {
        const char* name;
        QString folder;
        QStringList before;
    } cases[] = {
        {"the tree", t, {}},
        {"a trailing slash", t + "/", {}},
        {"two trailing slashes", t + "//", {}},
        {"through a link", t + "/e/toB", {}},
        {"a relative folder", "t", {}},
        {"paths selected before", t, {t + "/a", t + "/e/toB/c", work + "/"}},
        {"a folder with no sub-folders", t + "/e/f", {work}},
        {"a missing folder", t + "/missing", {t}},
        {"a file", t + "/f.m", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZxFileDialog d(ADD_PATH);
        d.selectedPaths = c.before;
        d.GetIteratePath(c.folder);
        const QStringList expected = referenceWalk(c.folder, c.before);
        EXPECT_EQ(QStringList(d.selectedPaths), expected);
    }
    QDir::setCurrent(cwd);

    // What the reference gives, so a change in it shows too.
    const QStringList all = referenceWalk(t, {});
    for (const char* p : {"/a/b/c/up", "/a/b/back", "/e/toB", "/e/toB/c", "/e/toB/c/up", "/数据/ü", "/e/数据链/ü",
                          "/g h/i"})
        EXPECT_EQ(all.count(t + QString::fromUtf8(p)), 1) << p;
    for (const QString& p : all) {
        EXPECT_FALSE(p.contains("/.")) << p.toStdString();
        EXPECT_FALSE(p.endsWith("/broken") || p.endsWith("/toFile") || p.contains("/up/")) << p.toStdString();
    }
}

}  // namespace
