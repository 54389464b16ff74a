#pragma once
// What the desktop benches share: medians, timer readings, event passes and a user data folder
// answered to the desktop's "local_data_dir_u" key.
#include <zelvara/zv_worker/query_registry.hpp>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

namespace desktop_bench {

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

inline void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Answers the data folder key with `folder` for the rest of the process.
inline void answerDataFolder(const QTemporaryDir& folder) {
    static std::string path;
    path = folder.path().toStdString();
    zelv::register_export_function("local_data_dir_u", [](void*, void*& out) {
        out = &path;
        return true;
    });
}

}  // namespace desktop_bench
