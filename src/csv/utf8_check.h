#pragma once

#include <QtGlobal>

namespace sorvenka {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. Fed in chunks; the
// state carries a character cut at a chunk's end. Counts the faults and reads on after each.
class Utf8Check {
  public:
    void feed(const unsigned char* data, qint64 size);
    // The faults, a character cut off at the end included.
    qint64 errors() const { return errors_ + (need_ > 0 ? 1 : 0); }

  private:
    // The length of the valid character of two to four bytes that starts the bytes; 0 when
    // there is none.
    static qint64 wholeCharacter(const unsigned char* p, qint64 left);
    // One byte through the checker's state: a character's lead or its next byte.
    void step(unsigned char c);

    qint64 errors_ = 0;
    int need_ = 0;
    unsigned char low_ = 0x80, high_ = 0xBF;
};

}  // namespace sorvenka
