#include "csv/cp932_decoder.h"

#include <cerrno>

namespace sorvenka {

Cp932Decoder::Cp932Decoder() : cd_(iconv_open("UTF-8", "CP932")) {}

Cp932Decoder::~Cp932Decoder() {
    if (valid()) iconv_close(cd_);
}

bool Cp932Decoder::decode(const char* data, size_t size, QByteArray& text) {
    if (!valid()) return false;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // A CP932 character of one or two bytes gives at most three bytes of UTF-8.
    buffer_.resize(static_cast<qsizetype>(size * 3 + 4));
    char* in = const_cast<char*>(data);
    size_t inLeft = size;
    char* out = buffer_.data();
    size_t outLeft = static_cast<size_t>(buffer_.size());
    if (iconv(cd_, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) return false;
    if (iconv(cd_, nullptr, nullptr, &out, &outLeft) == static_cast<size_t>(-1)) return false;
    text = QByteArray(buffer_.constData(), out - buffer_.constData());
    return true;
}

void Cp932Decoder::count(const QByteArray& chunk, qint64& errors, bool last) {
    if (!valid()) {
        ++errors;
        return;
    }
    carry_ += chunk;
    char* in = carry_.data();
    size_t inLeft = static_cast<size_t>(carry_.size());
    char sink[4096];
    while (inLeft > 0) {
        char* out = sink;
        size_t outLeft = sizeof sink;
        if (iconv(cd_, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) continue;
        if (errno == EINVAL && !last) break;
        ++errors;
        ++in, --inLeft;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    carry_ = QByteArray(in, static_cast<qsizetype>(inLeft));
}

}  // namespace sorvenka
