/*
 * Walks the chunks of a WAVE file already in memory, checks its format and copies its sample bytes
 * out unconverted. decodeWav keeps the format and a view of the data as it meets them, in either
 * order, and joins them only after the walk, because the frame size needed to trim the data comes
 * from the format. A refusal is returned as text in the variant's other alternative.
 */
#include "wav.h"

#include <algorithm>
#include <optional>

namespace platebreak::frontend {

namespace {

constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagFloat = 3;
constexpr std::uint16_t kTagExtensible = 0xFFFE;
// What the audio server takes at most.
constexpr std::uint32_t kMostChannels = 32;
constexpr std::uint32_t kHighestRate = 384000;

// Bounds are the caller's to check. A width of at most 4 keeps the shift below 32; bytes 44 AC 00
// 00 give 0xAC44, which is 44100.
std::uint32_t le(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
  return value;
}

bool isTag(std::span<const std::uint8_t> bytes, std::size_t at, const char (&tag)[5]) {
  return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

std::optional<WavSound::Encoding> encodingOf(std::uint16_t tag, std::uint32_t bits) {
  if (tag == kTagPcm) {
    switch (bits) {
      case 8: return WavSound::Encoding::U8;
      case 16: return WavSound::Encoding::S16;
      case 24: return WavSound::Encoding::S24;
      case 32: return WavSound::Encoding::S32;
      default: break;
    }
  }
  if (tag == kTagFloat && bits == 32) return WavSound::Encoding::Float32;
  return std::nullopt;
}

}  // namespace

int WavSound::bytesPerFrame() const {
  int width = 2;
  switch (encoding) {
    case Encoding::U8: width = 1; break;
    case Encoding::S16: width = 2; break;
    case Encoding::S24: width = 3; break;
    case Encoding::S32:
    case Encoding::Float32: width = 4; break;
  }
  return width * channels;
}

// For 88200 bytes of 16-bit stereo at 44100 Hz this gives 88200 * 1000 / 176400 = 500. The floor
// of 1 avoids dividing by zero while channels or rate is still 0.
int WavSound::durationMs() const {
  const long long bytesPerSecond = static_cast<long long>(bytesPerFrame()) * rate;
  return static_cast<int>(static_cast<long long>(samples.size()) * 1000 / std::max(1LL, bytesPerSecond));
}

std::variant<WavSound, std::string> decodeWav(std::span<const std::uint8_t> file) {
  if (file.size() < 12 || !isTag(file, 0, "RIFF") || !isTag(file, 8, "WAVE")) return "not a RIFF WAVE file";
  std::optional<WavSound> format;
  std::span<const std::uint8_t> data;
  bool dataFound = false;
  // Chunks in any order; each is padded to an even length.
  for (std::size_t at = 12; at + 8 <= file.size();) {
    const std::size_t size = le(file, at + 4, 4);
    const std::size_t body = at + 8;
    // Cannot wrap below zero, since the loop condition guarantees the 8 header bytes.
    const std::size_t room = file.size() - body;
    if (isTag(file, at, "fmt ")) {
      if (size < 16 || size > room) return "its format chunk is cut short";
      std::uint16_t tag = static_cast<std::uint16_t>(le(file, body, 2));
      const std::uint32_t channels = le(file, body + 2, 2);
      const std::uint32_t rate = le(file, body + 4, 4);
      const std::uint32_t bits = le(file, body + 14, 2);
      if (tag == kTagExtensible) {
        // The real tag leads the sub-format GUID.
        if (size < 40) return "its extensible format chunk is cut short";
        tag = static_cast<std::uint16_t>(le(file, body + 24, 2));
      }
      const auto encoding = encodingOf(tag, bits);
      if (!encoding) {
        return "its samples are not uncompressed PCM of 8, 16, 24 or 32 bits or 32-bit float (format " +
               std::to_string(tag) + ", " + std::to_string(bits) + " bits)";
      }
      if (channels == 0 || channels > kMostChannels) return "it has " + std::to_string(channels) + " channels";
      if (rate == 0 || rate > kHighestRate) return "its sample rate is " + std::to_string(rate) + " Hz";
      format = WavSound{*encoding, static_cast<int>(channels), static_cast<int>(rate), {}};
    } else if (isTag(file, at, "data")) {
      // Still a view into `file`; a second data chunk would replace the first.
      data = file.subspan(body, std::min(size, room));
      dataFound = true;
    }
    // Comparing before adding keeps `at` within the file, whatever size the chunk claims; a 5-byte
    // chunk moves it on by 8 + 5 + 1 = 14.
    if (size >= room) break;
    at = body + size + (size % 2);
  }
  if (!format) return "it has no format chunk";
  if (!dataFound) return "it has no data chunk";
  const auto frame = static_cast<std::size_t>(format->bytesPerFrame());
  // The channel check above makes `frame` at least 1. With 4-byte frames, 1003 bytes become 1000.
  const std::size_t whole = data.size() - data.size() % frame;
  if (whole == 0) return "it holds no samples";
  format->samples.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(whole));
  return *std::move(format);
}

}  // namespace platebreak::frontend
