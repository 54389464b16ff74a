#include "zelvara/ZxViewBase/text_codec.hpp"

#include <QFile>
#include <QSaveFile>

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include <memory>

namespace zelv::file::codec {

bool Decoder::readFile(const QString& path, QString& error) {
    error.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    source_ = std::move(data);
    return true;
}

QString Decoder::detectCodec(const QByteArray& data, QString& error) {
    if (data.isEmpty()) return QString();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status), ucsdet_close);
    QString candidate;
    if (U_SUCCESS(status)) ucsdet_setText(detector.get(), data.constData(), data.size(), &status);
    const UCharsetMatch* match = U_SUCCESS(status) ? ucsdet_detect(detector.get(), &status) : nullptr;
    if (U_SUCCESS(status) && match) {
        const char* name = ucsdet_getName(match, &status);
        if (U_SUCCESS(status) && name) candidate = QString::fromLatin1(name);
    }
    if (U_FAILURE(status)) {
        error = QString::fromLatin1(u_errorName(status));
        return candidate;
    }
    if (candidate == QLatin1String("UTF-8")) return candidate;

    // Valid GBK wins over the detector's guess: the editors' files are mostly GBK or UTF-8.
    status = U_ZERO_ERROR;
    UConverter* gbk = ucnv_open("GBK", &status);
    if (U_SUCCESS(status)) {
        ucnv_setToUCallBack(gbk, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        UErrorCode measure = U_ZERO_ERROR;
        ucnv_toAlgorithmic(UCNV_UTF8, gbk, nullptr, 0, data.constData(), data.size(), &measure);
        if (U_SUCCESS(measure) || measure == U_BUFFER_OVERFLOW_ERROR) candidate = QStringLiteral("GBK");
        ucnv_close(gbk);
    }
    return candidate;
}

bool Decoder::Decode(const QString& path, QString& error) {
    codec_.clear();
    if (readFile(path, error)) codec_ = detectCodec(source_, error);
    return !codec_.isEmpty();
}

}  // namespace zelv::file::codec

namespace zelv::file::converter {

bool Utf8Converter::ConvertEncoding(const QByteArray& input, const QString& encoding, QByteArray& output,
                                    QString& error) {
    output.clear();
    error.clear();
    if (input.isEmpty()) return true;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* from = ucnv_open(encoding.toLatin1().constData(), &status);
    if (U_SUCCESS(status)) {
        // Any source byte gives at most a few UTF-8 bytes; a replacement character three.
        output.resize(input.size() * 4 + 10);
        const int32_t written = ucnv_toAlgorithmic(UCNV_UTF8, from, output.data(), output.size(),
                                                   input.constData(), input.size(), &status);
        output.resize(U_SUCCESS(status) ? written : 0);
    }
    if (from) ucnv_close(from);
    if (U_FAILURE(status)) error = QString::fromLatin1(u_errorName(status));
    return error.isEmpty();
}

bool Utf8Converter::Convert(const QString& path, QByteArray& output, QString& error) {
    if (!decoder_.Decode(path, error) || decoder_.sourceData().isEmpty()) return false;
    return ConvertEncoding(decoder_.sourceData(), decoder_.codecName(), output, error);
}

bool Utf8Converter::Convert(const QString& source, const QString& target, QString& error) {
    QByteArray bytes;
    if (!Convert(source, bytes, error)) return false;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace zelv::file::converter
