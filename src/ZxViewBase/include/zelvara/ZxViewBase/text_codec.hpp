#pragma once
// Finding a text file's encoding and turning it into UTF-8.

#include <QByteArray>
#include <QString>

namespace zelv::file::codec {

class Decoder {
public:
    const QByteArray& sourceData() const { return source_; }
    const QString& codecName() const { return codec_; }

    // Replaces the source data with the file's bytes; on failure the error is the open's and the
    // data stays.
    bool readFile(const QString& path, QString& error);
    // "UTF-8" for valid UTF-8, "GBK" when the bytes are valid GBK, else the charset detector's
    // guess; empty for empty input.
    static QString detectCodec(const QByteArray& data, QString& error);
    // Reads the file and names its encoding; true when one was found.
    bool Decode(const QString& path, QString& error);
    // The UTF-8 form made while the source was checked as GBK; empty otherwise.
    const QByteArray& gbkAsUtf8() const { return gbk_utf8_; }

private:
    QByteArray source_;
    QString codec_;
    QByteArray gbk_utf8_;
};

}  // namespace zelv::file::codec

namespace zelv::file::converter {

class Utf8Converter {
public:
    const codec::Decoder& decoder() const { return decoder_; }

    static bool ConvertEncoding(const QByteArray& input, const QString& encoding, QByteArray& output,
                                QString& error);
    // The file's content in UTF-8.
    bool Convert(const QString& path, QByteArray& output, QString& error);
    // Writes the source's UTF-8 form to the target through a temporary file, so a failed write
    // never leaves a cut target; false when the target cannot be written.
    bool Convert(const QString& source, const QString& target, QString& error);

private:
    codec::Decoder decoder_;
};

}  // namespace zelv::file::converter
