/*
 * Finds out a file's text encoding and converts the file to UTF-8. Decode loads the bytes and
 * tries the possibilities in a fixed order: strict UTF-8, then GBK without a single error, then
 * the ICU detector's guess. Convert uses that verdict, reusing the UTF-8 bytes or the GBK check's
 * converted text where it has them and running ConvertEncoding for the rest. The decoder holds one
 * file's bytes at a time, and the next successful read replaces them.
 */
#include "zelvara/ZxViewBase/text_codec.hpp"

#include <QFile>
#include <QSaveFile>

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>

#include <algorithm>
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
    // Stored only after a full read; on failure the bytes of an earlier file stay, and the empty
    // codec name makes Decode return false.
    source_ = std::move(data);
    return true;
}

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool valid_utf8(const QByteArray& data) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    const auto* end = p + data.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        unsigned min;
        unsigned cp;
        if ((c & 0xE0) == 0xC0) extra = 1, min = 0x80, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) extra = 2, min = 0x800, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) extra = 3, min = 0x10000, cp = c & 0x07;
        else return false;
        // A sequence cut off by the end of the data is refused before its bytes are read: a
        // three-byte lead with two bytes left gives 2 <= 2.
        if (end - p <= extra) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80, and is refused,
        // while E2 82 AC gives 0x20AC, above 0x800, and passes.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        p += extra + 1;
    }
    return true;
}

// The detector's guess from the start of the data: enough for its statistics, and it keeps a
// large file from being scanned once more.
constexpr int detector_sample = 64 * 1024;

QString detector_guess(const QByteArray& data, QString& error) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UCharsetDetector, decltype(&ucsdet_close)> detector(ucsdet_open(&status), ucsdet_close);
    QString candidate;
    if (U_SUCCESS(status))
        ucsdet_setText(detector.get(), data.constData(), std::min<qsizetype>(data.size(), detector_sample), &status);
    const UCharsetMatch* match = U_SUCCESS(status) ? ucsdet_detect(detector.get(), &status) : nullptr;
    if (U_SUCCESS(status) && match) {
        const char* name = ucsdet_getName(match, &status);
        // The name belongs to the detector, so it is copied before the detector closes on return.
        if (U_SUCCESS(status) && name) candidate = QString::fromLatin1(name);
    }
    if (U_FAILURE(status)) error = QString::fromLatin1(u_errorName(status));
    return candidate;
}

// Whether the whole data converts from GBK without error; with a target, its UTF-8 form is kept.
bool converts_from_gbk(const QByteArray& data, QByteArray* utf8) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* gbk = ucnv_open("GBK", &status);
    if (U_FAILURE(status)) return false;
    // By default ICU replaces bad bytes and carries on, so the check would accept nearly anything;
    // with the stop callback the first bad sequence fails it.
    ucnv_setToUCallBack(gbk, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    bool ok = false;
    if (U_SUCCESS(status)) {
        if (utf8) {
            // A GBK character is one or two bytes and at most three in UTF-8.
            utf8->resize(data.size() + data.size() / 2 + 16);
            const int32_t n = ucnv_toAlgorithmic(UCNV_UTF8, gbk, utf8->data(), utf8->size(), data.constData(),
                                                 data.size(), &status);
            ok = U_SUCCESS(status) || status == U_BUFFER_OVERFLOW_ERROR;
            // On overflow the text is dropped but the verdict stands, and Convert then does the
            // conversion itself.
            utf8->resize(U_SUCCESS(status) ? n : 0);
        } else {
            // Without a target ICU only counts the output and reports an overflow for valid input,
            // so that status means success here.
            ucnv_toAlgorithmic(UCNV_UTF8, gbk, nullptr, 0, data.constData(), data.size(), &status);
            ok = U_SUCCESS(status) || status == U_BUFFER_OVERFLOW_ERROR;
        }
    }
    ucnv_close(gbk);
    return ok;
}

QString detect(const QByteArray& data, QString& error, QByteArray* gbk_utf8) {
    if (data.isEmpty()) return QString();
    if (valid_utf8(data)) return QStringLiteral("UTF-8");
    const QString candidate = detector_guess(data, error);
    // A detector failure ends the search here, without the GBK check.
    if (!error.isEmpty()) return candidate;
    // Valid GBK wins over the detector's guess: the editors' files are mostly GBK or UTF-8.
    return converts_from_gbk(data, gbk_utf8) ? QStringLiteral("GBK") : candidate;
}

}  // namespace

QString Decoder::detectCodec(const QByteArray& data, QString& error) { return detect(data, error, nullptr); }

bool Decoder::Decode(const QString& path, QString& error) {
    codec_.clear();
    gbk_utf8_.clear();
    if (readFile(path, error)) codec_ = detect(source_, error, &gbk_utf8_);
    if (codec_ != QLatin1String("GBK")) gbk_utf8_.clear();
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
        // No stop callback is set here, so bytes that do not fit the encoding become replacement
        // characters instead of an error.
        const int32_t written = ucnv_toAlgorithmic(UCNV_UTF8, from, output.data(), output.size(),
                                                   input.constData(), input.size(), &status);
        output.resize(U_SUCCESS(status) ? written : 0);
    }
    if (from) ucnv_close(from);
    if (U_FAILURE(status)) error = QString::fromLatin1(u_errorName(status));
    return error.isEmpty();
}

bool Utf8Converter::Convert(const QString& path, QByteArray& output, QString& error) {
    // Decode finds no codec name for an empty file, so that case returns false with error left
    // empty.
    if (!decoder_.Decode(path, error) || decoder_.sourceData().isEmpty()) return false;
    // Checked UTF-8 is its own result, and a GBK check that converted already has the result.
    if (decoder_.codecName() == QLatin1String("UTF-8")) {
        output = decoder_.sourceData();
        error.clear();
        return true;
    }
    if (!decoder_.gbkAsUtf8().isEmpty()) {
        output = decoder_.gbkAsUtf8();
        error.clear();
        return true;
    }
    return ConvertEncoding(decoder_.sourceData(), decoder_.codecName(), output, error);
}

bool Utf8Converter::Convert(const QString& source, const QString& target, QString& error) {
    QByteArray bytes;
    if (!Convert(source, bytes, error)) return false;
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves the target as it was.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace zelv::file::converter
