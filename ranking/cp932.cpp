#include "cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "platform.h"

namespace platebreak::cp932 {

namespace {

// One iconv conversion descriptor for the length of one conversion.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw FatalError(std::string("Cannot convert names between UTF-8 and code page 932: iconv has no ") + from +
                       " to " + to + " converter: " + std::strerror(errno) + ".");
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of `in`; at each input byte iconv refuses, appends
  // `replacement` to the output and asks `skip` how many bytes to step over.
  template <typename Skip>
  std::string convert(std::string_view in, std::string_view replacement, Skip skip) {
    std::string out;
    char buffer[256];
    // iconv's input pointer is not const, but it never writes through it.
    char* from = const_cast<char*>(in.data());
    std::size_t fromLeft = in.size();
    while (fromLeft > 0) {
      char* to = buffer;
      std::size_t toLeft = sizeof buffer;
      const std::size_t result = iconv(cd_, &from, &fromLeft, &to, &toLeft);
      const int error = errno;
      out.append(buffer, static_cast<std::size_t>(to - buffer));
      if (result != static_cast<std::size_t>(-1)) continue;
      if (error == E2BIG) continue;  // the buffer is full: drain it and go on
      // EILSEQ (not a character) or EINVAL (cut off at the end).
      out.append(replacement);
      const std::size_t step = skip(std::string_view(from, fromLeft));
      from += step;
      fromLeft -= step;
    }
    return out;
  }

 private:
  iconv_t cd_;
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the malformed or unmappable UTF-8 character at the front: its
// lead byte and as many continuation bytes as the lead byte announces and the
// text holds, so one bad character becomes one "?".
std::size_t utf8CharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t announced = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t n = 1;
  while (n < announced && n < text.size() && isContinuation(static_cast<unsigned char>(text[n]))) ++n;
  return n;
}

}  // namespace

std::string toUtf8(std::string_view cp932) {
  Converter converter("UTF-8", "CP932");
  return converter.convert(cp932, kReplacement, [](std::string_view) -> std::size_t { return 1; });
}

std::string fromUtf8(std::string_view utf8) {
  Converter converter("CP932", "UTF-8");
  return converter.convert(utf8, "?", utf8CharacterLength);
}

}  // namespace platebreak::cp932
