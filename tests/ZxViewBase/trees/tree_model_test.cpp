/*
 * Checks the item tree and the model on top of it against real folders built for each test. Items
 * are first tested alone for paths, positions and ownership, then the model for roles, row changes
 * and drag data. The remaining tests load a folder with InitDirpath, or walk it with
 * traverseDirectory, and compare the names in the tree with what is on disk, including links,
 * cycles, hidden entries and names that do not decode. Loading is partly lazy: two levels are read
 * at first, and expanding an item fetches the level below its children. The last test compares the
 * listing's order with collation keys under several default locales.
 */
#include "zelvara/ZxViewBase/zx_tree.hpp"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder tree under a scratch folder: entries ending in "/" are folders, others empty files.
struct Scratch {
    // Owns the folder on disk and removes it with everything inside when the Scratch goes out of
    // scope.
    QTemporaryDir dir;
    QString root;

    // Entries are made in the order given, so a folder has to come before the files in it.
    explicit Scratch(std::initializer_list<const char*> entries) {
        root = dir.path();
        for (const char* e : entries) add(e);
    }
    // Folders get their missing parents through mkpath, but a file needs its folder to exist
    // already. Calling this after a model has loaded gives an entry that is on disk and not yet in
    // the tree.
    void add(const QString& e) const {
        if (e.endsWith('/')) {
            QDir().mkpath(root + "/" + e);
        } else {
            QFile f(root + "/" + e);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << e.toStdString();
        }
    }
};

QStringList texts(const ZxTreeItem* item) {
    QStringList out;
    for (const ZxTreeItem* c : item->children) out << c->Data().toString();
    return out;
}

// The item starts without a parent and is attached by AppendChild, which hands it over to the
// parent; callers do not delete what this returns.
ZxTreeItem* named(ZxTreeItem* parent, const QString& text) {
    ZxTreeItem* item = new ZxTreeItem(nullptr);
    item->SetData(0, text);
    parent->AppendChild(item);
    return item;
}

TEST(ZxTreeItem, PathsAndOwnership) {
    ZxTreeItem root;
    root.SetData(0, "/home/u");
    ZxTreeItem* b = named(named(&root, "a"), "b");
    EXPECT_EQ(b->GetPath(), "/home/u/a/b");

    // A root without text adds nothing in front, so the path of its child starts with the slash.
    ZxTreeItem empty;
    EXPECT_EQ(named(&empty, "a")->GetPath(), "/a");

    // Passing a parent to the constructor does not attach the item: parentItem stays null and the
    // index is -1 until AppendChild links both sides.
    ZxTreeItem* loose = new ZxTreeItem(&root);
    EXPECT_EQ(loose->parentItem, nullptr);
    EXPECT_EQ(loose->IndexInParent(), -1);
    root.AppendChild(loose);
    EXPECT_EQ(loose->IndexInParent(), 1);

    // TakeChild passes ownership to the caller, hence the delete below. The taken item keeps its
    // parentItem pointer, so only IndexInParent, which looks in the parent's list, tells that it
    // has left.
    ZxTreeItem* first = root.TakeChild(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Data().toString(), "a");
    EXPECT_EQ(root.ChildCount(), 1);
    EXPECT_EQ(first->parentItem, &root);
    EXPECT_EQ(first->IndexInParent(), -1);  // no longer in the list
    delete first;

    EXPECT_EQ(root.TakeChild(5), nullptr);
    EXPECT_EQ(root.Child(-1), nullptr);
    // After the take only the loose item remains, at index 0, so 1 is already out of range.
    EXPECT_FALSE(root.RemoveChild(1));
    EXPECT_TRUE(root.RemoveChild(0));
    EXPECT_EQ(root.ChildCount(), 0);
}

TEST(ZxItemModel, RolesFontAndRows) {
    ZxItemModel model;
    model.AppendTopLevelItem(QStringLiteral("x"));
    const QModelIndex x = model.index(0, 0);
    ASSERT_TRUE(x.isValid());
    EXPECT_EQ(x.internalPointer(), model.GetTopLevelItem(0));
    EXPECT_EQ(model.data(x, 7).toInt(), 129);
    EXPECT_EQ(model.data(x, 13).toSize(), QSize(100, 22));
    EXPECT_FALSE(model.data(QModelIndex(), 0).isValid());
    EXPECT_FALSE(model.headerData(0, Qt::Vertical).isValid());

    // Neither a size of 0 nor an empty family is taken as given; the font must still report a
    // usable size and family.
    model.SetTextFontPixelSize(0);
    model.SetTextFontFamily("");
    EXPECT_EQ(model.textFont.pixelSize(), 14);
    EXPECT_EQ(model.textFont.family(), " Source Han Sans CN Regular");

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // An empty list has no first and last row to announce, so views must not get an insertion
    // signal.
    model.AppendTopLevelItem(QList<QString>{});
    EXPECT_EQ(inserted.count(), 0);

    // Edits are stored but reported as not done, and announce nothing.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_FALSE(model.setData(x, "y", Qt::DisplayRole));
    EXPECT_EQ(model.data(x).toString(), "y");
    EXPECT_EQ(changed.count(), 0);

    ZxTreeItem* item = model.GetTopLevelItem(0);
    for (const char* n : {"a", "b", "c", "d"}) named(item, n);
    // With first row 1 and count 3, just b goes out of a, b, c, d. The call below with row 7, past
    // the end, changes nothing.
    model.removeRows(1, 3, x);
    EXPECT_EQ(texts(item), QStringList({"a", "c", "d"}));
    model.removeRows(7, 1, x);
    EXPECT_EQ(item->ChildCount(), 3);

    // Nested indexes name their items, parents lead back.
    const QModelIndex c = model.index(1, 0, x);
    EXPECT_EQ(c.internalPointer(), item->Child(1));
    EXPECT_EQ(model.parent(c), x);
    EXPECT_FALSE(model.parent(x).isValid());
}

TEST(ZxItemModel, DragData) {
    ZxItemModel model;
    model.AppendTopLevelItem(QStringLiteral("x"));
    model.SetDragData("tree/Data", "one");
    // Setting a format that is already there replaces its data instead of adding a second entry.
    model.SetDragData("tree/Data", "two");
    ASSERT_EQ(model.dragDataList.size(), 1);
    EXPECT_EQ(model.dragDataList.first().data, "two");

    // Without indexes there is no object at all, not an empty one. For a real index the caller
    // owns the result, hence the unique_ptr.
    EXPECT_EQ(model.mimeData({}), nullptr);
    std::unique_ptr<QMimeData> mime(model.mimeData({model.index(0, 0)}));
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->formats(), QStringList({"tree/Data"}));
    EXPECT_EQ(mime->data("tree/Data"), QByteArray("two"));
}

TEST(ZxItemModel, FolderLoading) {
    // Top level and one level below are read at once, folders before files, and the dot file stays
    // out. Thus A gets its children inner and f.m, while inner is listed without deep.m.
    Scratch s({"b/", "A/", "A/inner/", "A/inner/deep.m", "A/f.m", "z.m", "c.m", ".hidden"});
    ZxItemModel model;
    model.InitDirpath(s.root);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), s.root);
    EXPECT_EQ(texts(model.rootItem), QStringList({"A", "b", "c.m", "z.m"}));
    ZxTreeItem* a = model.GetTopLevelItem(0);
    EXPECT_EQ(texts(a), QStringList({"inner", "f.m"}));
    ZxTreeItem* inner = a->Child(0);
    EXPECT_EQ(inner->ChildCount(), 0);  // the third level waits for expansion
    EXPECT_EQ(inner->GetPath(), s.root + "/A/inner");

    // Expanding A fills its child folders, so that inner can already show whether it has anything
    // to open.
    model.UpdateItemChild(model.index(0, 0));
    EXPECT_EQ(texts(inner), QStringList({"deep.m"}));
    // Loaded levels are not re-read by another expansion.
    s.add("A/inner/late.m");
    model.UpdateItemChild(model.index(0, 0));
    EXPECT_EQ(texts(inner), QStringList({"deep.m"}));

    // A new folder replaces the old content, and the header text changes even when there is
    // nothing to list.
    Scratch empty({});
    model.InitDirpath(empty.root);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), empty.root);

    model.InitDirpath(s.root + "/missing");
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(ZxItemModel, SearchByName) {
    Scratch s({"xab/", "xab/k.m", "xab/ab.m", "xab/sub/", "ab.txt", "other/", "other/ab.m"});
    // Both links lead back up the tree: upab from xab to the root, selfab from the root to itself.
    // The search has to end although their names match.
    ASSERT_EQ(symlink("..", (s.root + "/xab/upab").toLocal8Bit().constData()), 0);
    ASSERT_EQ(symlink(".", (s.root + "/selfab").toLocal8Bit().constData()), 0);
    ZxItemModel model;
    model.InitDirpath(s.root);

    struct Case {
        const char* text;
        QStringList top;
        QStringList belowXab;
    };
    // Top-level entries are judged by their own name, so other is dropped although it contains
    // ab.m. Inside a matching folder, files need the text but folders stay regardless: sub is
    // kept, k.m is not. AB finds nothing because case counts.
    const Case cases[] = {
        {"ab", {"selfab", "xab", "ab.txt"}, {"sub", "upab", "ab.m"}},
        {"AB", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        model.searchFile(c.text);
        EXPECT_EQ(texts(model.rootItem), c.top);
        for (ZxTreeItem* t : model.rootItem->children)
            if (t->Data().toString() == "xab") {
                EXPECT_EQ(texts(t), c.belowXab);
            }
    }
    // An empty text brings back the full listing, including the entry the search had dropped.
    model.searchFile("");
    EXPECT_EQ(texts(model.rootItem), QStringList({"other", "selfab", "xab", "ab.txt"}));
}

// Links count as what they lead to; hidden entries, broken links and special files are left out.
TEST(ZxItemModel, ListingKinds) {
    Scratch s({"d/", "f.m", ".hid", ".hiddir/"});
    const auto link = [&s](const char* target, const char* name) {
        return symlink(target, (s.root + "/" + name).toLocal8Bit().constData());
    };
    ASSERT_EQ(link("d", "linkdir"), 0);
    ASSERT_EQ(link("f.m", "linkfile"), 0);
    ASSERT_EQ(link("nowhere", "broken"), 0);
    ASSERT_EQ(mkfifo((s.root + "/fifo").toLocal8Bit().constData(), 0600), 0);
    // The pipe itself is left out of the listing, yet a link to it appears among the files.
    ASSERT_EQ(link("fifo", "linkfifo"), 0);
    EXPECT_EQ(ZxItemModel::ListFolder(s.root, true), QStringList({"d", "linkdir"}));
    EXPECT_EQ(ZxItemModel::ListFolder(s.root, false), QStringList({"f.m", "linkfifo", "linkfile"}));
    ZxItemModel model;
    model.InitDirpath(s.root);
    EXPECT_EQ(texts(model.rootItem), QStringList({"d", "linkdir", "f.m", "linkfifo", "linkfile"}));
}

// The search matches the decoded names; a name that does not decode is not listed. Each case's
// folder (its text unless given) holds the same files.
TEST(ZxItemModel, SearchOnDecodedNames) {
    struct Case {
        QString text;
        QStringList below;
        QString folder;
    };
    // Names are compared by UTF-16 unit, so the lone high surrogate finds U+1F600, which begins
    // with it. That case needs a folder name of its own since half a pair cannot be encoded as a
    // file name. The case with the replacement character would match the undecodable file if it
    // were listed under a substitute name.
    const Case cases[] = {
        {"ab", {"ab\u4e2d.m", "\u00e9ab.m"}, {}},
        {"\u00e9a", {"\u00e9ab.m"}, {}},
        {"b\u4e2d", {"ab\u4e2d.m"}, {}},
        {QString(QChar::ReplacementCharacter) + "ab", {}, {}},
        {"k.", {"k.m"}, {}},
        {"b.m", {"\u00e9ab.m"}, {}},
        {"zz", {}, {}},
        {QString(QChar(0xD83D)), {"\U0001F600.m"}, "d\U0001F600"},
    };
    Scratch s({});
    std::vector<QByteArray> undecodable;
    for (const Case& c : cases) {
        const QString folder = c.folder.isEmpty() ? c.text : c.folder;
        s.add(folder + "/");
        for (const char* f : {"k.m", "\u00e9ab.m", "ab\u4e2d.m", "\U0001F600.m"}) s.add(folder + "/" + QString::fromUtf8(f));
        // Joined as bytes because \xff is not valid UTF-8 and would not survive a QString. The
        // literal is split so that a and b are not read as more hex digits.
        undecodable.push_back(QFile::encodeName(s.root + "/" + folder) + "/x\xff" "ab.m");
        // The POSIX call takes the bytes as they are, where QFile would want a QString.
        const int fd = open(undecodable.back().constData(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        close(fd);
    }
    ZxItemModel model;
    model.InitDirpath(s.root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        model.searchFile(c.text);
        const ZxTreeItem* folder = nullptr;
        for (const ZxTreeItem* t : model.rootItem->children)
            if (t->Data().toString() == (c.folder.isEmpty() ? c.text : c.folder)) folder = t;
        ASSERT_NE(folder, nullptr);
        QStringList below = texts(folder), expected = c.below;
        // Order is tested elsewhere; sorting both sides leaves just the question of which names
        // are present.
        below.sort();
        expected.sort();
        EXPECT_EQ(below, expected);
    }
    // Removal that goes through decoded names could miss these files, and a leftover would keep
    // its folder from being deleted.
    for (const QByteArray& f : undecodable) unlink(f.constData());
}

TEST(ZxItemModel, TraverseEndsOnLinkCycle) {
    Scratch s({"a/", "a/b/", "a/b/f.m"});
    // From a/b the target is two levels up, the scratch root itself, so a walk that entered it
    // would repeat a, b, up without end.
    ASSERT_EQ(symlink("../..", (s.root + "/a/b/up").toLocal8Bit().constData()), 0);
    ZxItemModel model;
    model.SetRootItemData(s.root);
    model.traverseDirectory(s.root, model.rootItem);
    ASSERT_EQ(texts(model.rootItem), QStringList({"a"}));
    ZxTreeItem* b = model.GetTopLevelItem(0)->Child(0);
    ASSERT_NE(b, nullptr);
    QStringList below = texts(b);
    below.sort();
    EXPECT_EQ(below, QStringList({"f.m", "up"}));
    // The link back to the start is listed, not entered.
    for (const ZxTreeItem* c : b->children) EXPECT_EQ(c->ChildCount(), 0) << c->Data().toString().toStdString();
}

TEST(ZxItemModel, IndexFromPath) {
    Scratch s({"x/", "x/a/", "x/new/", "data/"});
    // The root's own path again further down: only the leading one is the root.
    s.add("x" + s.root + "/");
    ZxItemModel model;
    model.InitDirpath(s.root);
    // "new" is on disk but a level below the loaded one would be, so drop it from the tree.
    model.GetTopLevelItem(1)->RemoveChild(1);
    // Guards the row numbers used below: after new is gone, row 1 of x is the first component of
    // the scratch path. Index 1 of the split is that component, as the leading slash makes index 0
    // empty.
    ASSERT_EQ(texts(model.GetTopLevelItem(1)), QStringList({"a", s.root.split('/')[1]}));
    const QModelIndex x = model.index(1, 0);
    const QModelIndex a = model.index(0, 0, x);

    struct Case {
        QString path;
        QModelIndex expected;
    };
    // A path that leaves the loaded tree yields the deepest item still on it: x/new gives x, and
    // the repeated root path stops at its first component below x. When not even the first step is
    // loaded, or the path is the root, with or without a trailing slash, the index is invalid.
    const Case cases[] = {
        {s.root + "/x/a", a},
        {s.root + "/x/new", x},
        {s.root + "/y/z/w", {}},
        {s.root, {}},
        {s.root + "/", {}},
        {"", {}},
        {s.root + "/data", model.index(0, 0)},
        {s.root + "/x" + s.root, model.index(1, 0, x)},
    };
    for (const Case& c : cases) {
        // Made only now, after loading, so the folders exist on disk while the tree knows none of
        // them.
        if (c.path == s.root + "/y/z/w") s.add("y/z/w/");
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(model.GetIndexFromPath(c.path), c.expected);
    }
}

TEST(ZxItemModel, SortChildItem) {
    Scratch s({"f/", "f/a", "f/b", "f/c", "f/d/"});
    ZxItemModel model;
    model.InitDirpath(s.root);
    ZxTreeItem* f = model.GetTopLevelItem(0);
    // The loaded children are swapped for the same names in another order, plus gone, which has no
    // entry on disk. Sorting must restore the order of the listing, folder d first, and keep gone
    // at the end instead of dropping it.
    f->RemoveChildren();
    for (const char* n : {"gone", "a", "c", "d"}) named(f, n);
    named(f, "b");
    model.SortChildItem(model.index(0, 0));
    EXPECT_EQ(texts(f), QStringList({"d", "a", "b", "c", "gone"}));
}

// The listing's order is the collator's sort-key order in every locale, the C one included (where
// the collator's direct comparison orders by UTF-16 unit instead: U+FF01 after U+1F600).
TEST(ZxItemModel, ListingFollowsTheCollationKeys) {
    // Mixes case, digits, punctuation, composed and combining accents, several scripts and a
    // character outside the basic plane, where orderings tend to differ.
    const QStringList names = {
        "a", "A", "b", "B", "ab", "aB", "Ab", "file2.m", "file10.m", "File1.m", "file1.M", "1", "10", "9",
        "a.b", "a.b.c", "a..b", "ab.", "a b", "a-b", "a_b", "e", "é", "e\u0301", "ê", "z", "ß", "ss", "Æ",
        "数据.m", "中文", "中", "文件10", "文件2", "日本", "한글", "\uFF01", "\U0001F600", "\uFF3A", "\uFB01"};
    Scratch s({});
    for (const QString& n : names) {
        s.add(n);
        s.add("d/" + n + "/");
    }
    const QLocale before;
    for (const char* locale : {"C", "en_US", "zh_CN", "de_DE", "sv_SE"}) {
        // The collator below is built without a locale and so takes the default, which must be set
        // first. The default is shared by the whole process and is put back after the loops.
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        const QCollator collator;
        for (const bool folders : {false, true}) {
            const QString folder = folders ? s.root + "/d" : s.root;
            // Directory order, then a stable sort by key: ties keep the order the listing reads.
            QStringList expected;
            QDirIterator it(folder, (folders ? QDir::Dirs : QDir::Files) | QDir::NoDotAndDotDot);
            while (it.hasNext()) expected << QFileInfo(it.next()).fileName();
            std::vector<QCollatorSortKey> keys;
            for (const QString& n : expected) keys.push_back(collator.sortKey(n));
            // Positions are sorted instead of names, so each key stays matched to its name by
            // index and the names are picked up in order afterwards.
            std::vector<qsizetype> order(size_t(expected.size()));
            for (size_t i = 0; i < order.size(); ++i) order[i] = qsizetype(i);
            std::stable_sort(order.begin(), order.end(),
                             [&keys](qsizetype a, qsizetype b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
            QStringList sorted;
            for (const qsizetype i : order) sorted << expected.at(i);
            // Catches a file system that merges names differing only in case or accent form, which
            // would make the comparison below meaningless.
            ASSERT_EQ(sorted.size(), names.size()) << locale;
            EXPECT_EQ(ZxItemModel::ListFolder(folder, folders), sorted) << locale << (folders ? " folders" : " files");
        }
    }
    QLocale::setDefault(before);
}

}  // namespace
