#pragma once

#include <iconv.h>

#include <QByteArray>

namespace sorvenka {

// CP932 to UTF-8 through iconv, one field at a time.
class Cp932Decoder {
  public:
    Cp932Decoder();
    ~Cp932Decoder();
    Cp932Decoder(const Cp932Decoder&) = delete;
    Cp932Decoder& operator=(const Cp932Decoder&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // One field's bytes as UTF-8; false when they are no CP932.
    bool decode(const char* data, size_t size, QByteArray& text);

    // The bytes that are no CP932, over a file fed in chunks; a character cut at a chunk's
    // end is carried over to the next one.
    void count(const QByteArray& chunk, qint64& errors, bool last);

  private:
    iconv_t cd_;
    QByteArray buffer_;
    QByteArray carry_;
};

}  // namespace sorvenka
