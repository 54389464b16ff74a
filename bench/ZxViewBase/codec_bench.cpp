// Converting a 10 MB GBK file to UTF-8 through Utf8Converter against one direct ucnv_convert call.
#include "zelvara/ZxViewBase/text_codec.hpp"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>

namespace {

struct Fixture {
    QTemporaryDir dir;
    QString path;
    QByteArray gbk;
    Fixture() {
        // Chinese text with ASCII code between, as in a commented script.
        const QByteArray line = QByteArray::fromHex("d6d0cec4d7a2cacda3babcc6cbe3bed8d5f3b5c4bacda1a3") + " x = x + 1;\n";
        while (gbk.size() < 10 * 1024 * 1024) gbk += line;
        path = dir.path() + "/gbk.m";
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(gbk);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_Utf8ConverterConvert(benchmark::State& state) {
    zelv::file::converter::Utf8Converter converter;
    QByteArray out;
    QString error;
    for (auto _ : state) {
        converter.Convert(fixture().path, out, error);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Utf8ConverterConvert)->Unit(benchmark::kMillisecond);

// The file read and one direct conversion, the floor of what the converter can do.
void BM_ReadAndUcnvConvert(benchmark::State& state) {
    QByteArray out;
    for (auto _ : state) {
        QFile f(fixture().path);
        f.open(QIODevice::ReadOnly);
        const QByteArray in = f.readAll();
        out.resize(in.size() * 4 + 10);
        UErrorCode status = U_ZERO_ERROR;
        const int32_t n = ucnv_convert("UTF-8", "GBK", out.data(), out.size(), in.constData(), in.size(), &status);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ReadAndUcnvConvert)->Unit(benchmark::kMillisecond);

}  // namespace
