// RIFF WAVE files of uncompressed samples, read into memory whole: the hit
// sound is short, and the audio server takes its samples as they are.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace platebreak::frontend {

struct WavSound {
  // Samples as the file holds them, interleaved, little-endian.
  enum class Encoding { U8, S16, S24, S32, Float32 };
  Encoding encoding = Encoding::S16;
  int channels = 0;
  int rate = 0;  // frames per second
  std::vector<std::uint8_t> samples;

  int bytesPerFrame() const;
  int durationMs() const;
};

// The sound, or why the bytes are not one this program can play. A data
// chunk longer than the file is cut at the last whole frame (writers that
// stream leave its size unset); anything else malformed is refused.
std::variant<WavSound, std::string> decodeWav(std::span<const std::uint8_t> file);

}  // namespace platebreak::frontend
