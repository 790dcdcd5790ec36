// Code page 932, the 8-bit code of the window's Japanese fonts, as glibc's
// iconv "CP932" maps it (not the stricter "SHIFT_JIS", which maps ～ and －
// elsewhere). Names live in memory as UTF-8 and in rank.txt as CP932.
#pragma once

#include <string>
#include <string_view>

namespace platebreak::cp932 {

// Every byte that does not start a valid CP932 character (a lone lead byte, a
// lead byte with a bad trail byte, 0x80, 0xA0, 0xFD to 0xFF) becomes U+FFFD,
// and decoding goes on with the next byte, so no name is ever refused.
std::string toUtf8(std::string_view cp932);

// Every character CP932 cannot hold, and every byte of malformed UTF-8,
// becomes "?"; the rest of the text is kept.
std::string fromUtf8(std::string_view utf8);

// U+FFFD in UTF-8: what an undecodable byte reads as.
inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

}  // namespace platebreak::cp932
