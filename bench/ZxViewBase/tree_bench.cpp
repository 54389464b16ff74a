// Folder loading and name search of the tree model against a plain QDirIterator walk that
// collects the same names, over scratch trees built once per run.
#include "zelvara/ZxViewBase/zx_tree.hpp"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <tuple>

namespace {

// `folders` sub-folders of `files` files each, beside `folders` files at the top; one file in
// `every` has "ab" in its name.
const QString& treeOf(int folders, int files, int every = 1) {
    static std::map<std::tuple<int, int, int>, std::unique_ptr<QTemporaryDir>> trees;
    auto& dir = trees[{folders, files, every}];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        for (int d = 0; d < folders; ++d) {
            const QString sub = dir->path() + QString("/dir%1_ab").arg(d);
            QDir().mkpath(sub);
            QFile(dir->path() + QString("/top%1.m").arg(d)).open(QIODevice::WriteOnly);
            for (int f = 0; f < files; ++f) QFile(sub + QString(f % every ? "/file%1.m" : "/file%1_ab.m").arg(f)).open(QIODevice::WriteOnly);
        }
    }
    static QString path;
    path = dir->path();
    return path;
}

// Two levels through the iterator, names only, folders and files kept apart.
int plainWalk(const QString& root, const QString& text) {
    int n = 0;
    QDirIterator top(root, QDir::AllEntries | QDir::NoDotAndDotDot);
    while (top.hasNext()) {
        top.next();
        if (!top.fileName().contains(text)) continue;
        ++n;
        if (!top.fileInfo().isDir()) continue;
        QDirIterator below(top.filePath(), QDir::AllEntries | QDir::NoDotAndDotDot);
        while (below.hasNext()) {
            below.next();
            if (below.fileName().contains(text)) ++n;
        }
    }
    return n;
}

void BM_InitDirpath10k(benchmark::State& state) {
    const QString root = treeOf(100, 98);
    ZxItemModel model;
    for (auto _ : state) {
        model.InitDirpath(root);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_InitDirpath10k)->Unit(benchmark::kMillisecond);

void BM_PlainWalk10k(benchmark::State& state) {
    const QString root = treeOf(100, 98);
    for (auto _ : state) benchmark::DoNotOptimize(plainWalk(root, ""));
}
BENCHMARK(BM_PlainWalk10k)->Unit(benchmark::kMillisecond);

void BM_SearchFile100k(benchmark::State& state) {
    const QString root = treeOf(316, 315);
    ZxItemModel model;
    model.InitDirpath(root);
    for (auto _ : state) {
        model.searchFile("ab");
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_SearchFile100k)->Unit(benchmark::kMillisecond);

void BM_PlainWalk100k(benchmark::State& state) {
    const QString root = treeOf(316, 315);
    for (auto _ : state) benchmark::DoNotOptimize(plainWalk(root, "ab"));
}
BENCHMARK(BM_PlainWalk100k)->Unit(benchmark::kMillisecond);

// A search that keeps one file in ten.
void BM_SearchFile100kTenth(benchmark::State& state) {
    const QString root = treeOf(316, 315, 10);
    ZxItemModel model;
    model.InitDirpath(root);
    for (auto _ : state) {
        model.searchFile("ab");
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_SearchFile100kTenth)->Unit(benchmark::kMillisecond);

void BM_PlainWalk100kTenth(benchmark::State& state) {
    const QString root = treeOf(316, 315, 10);
    for (auto _ : state) benchmark::DoNotOptimize(plainWalk(root, "ab"));
}
BENCHMARK(BM_PlainWalk100kTenth)->Unit(benchmark::kMillisecond);

}  // namespace
