// Reading the hit sound's RIFF WAVE file: the encodings the audio server
// takes as they are, the chunk layouts writers leave, and a reason for every
// file that cannot be played.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "wav.h"

namespace platebreak::testing {
namespace {

using frontend::decodeWav;
using frontend::WavSound;
using Bytes = std::vector<std::uint8_t>;

// Splits the low `width` bytes of `value` out, lowest first, as RIFF stores numbers: le(44100, 4)
// is 44 AC 00 00, since 44100 is 0xAC44. Higher bytes are dropped without notice. `width` must not
// pass 4, because a shift by 32 or more is undefined for a 32-bit value.
Bytes le(std::uint32_t value, int width) {
  Bytes out;
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  return out;
}
// The left side is taken by value, so a chain of `+` appends to its own copy and leaves the named
// operands unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// No terminating zero is copied, so a four-letter id gives exactly the four bytes a chunk header
// needs.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }
// A chunk with its size field as given (the true size by default), padded to
// an even length.
Bytes chunk(const std::string& id, const Bytes& body, std::int64_t size = -1) {
  // Any negative `size` selects the true one. The parameter is 64 bits wide so that 0xFFFFFFFF
  // stays positive and is written as given instead of reading as -1.
  Bytes out = text(id) + le(static_cast<std::uint32_t>(size < 0 ? static_cast<std::int64_t>(body.size()) : size), 4) + body;
  // The pad byte follows the body's real length and is not counted in the size field: a 5-byte
  // body is written with size 5 but takes 8 + 5 + 1 = 14 bytes.
  if (body.size() % 2 == 1) out.push_back(0);
  return out;
}
Bytes fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  // Bytes per frame, rounded down: 2 channels of 16 bits give 4, while one channel of 12 bits
  // gives 1 and of 4 bits gives 0.
  const std::uint32_t align = channels * bits / 8;
  return chunk("fmt ", le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) + le(align, 2) + le(bits, 2));
}
// WAVE_FORMAT_EXTENSIBLE, with the real tag leading the sub-format GUID.
Bytes extensible(std::uint16_t subTag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
  const std::uint32_t align = channels * bits / 8;
  const Bytes guidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
  // The first 16 bytes match a plain format chunk. The 22 after them is the length of what
  // follows: valid bits (2), channel mask (4) and GUID (16), making a 40-byte body.
  return chunk("fmt ", le(0xFFFE, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) + le(align, 2) +
                           le(bits, 2) + le(22, 2) + le(bits, 2) + le(0x4, 4) + le(subTag, 2) + guidTail);
}
// The RIFF size covers "WAVE" and the chunks but not the 8 bytes before them, hence the 4.
Bytes riff(const Bytes& chunks) { return text("RIFF") + le(static_cast<std::uint32_t>(4 + chunks.size()), 4) + text("WAVE") + chunks; }
// Neighbouring bytes differ, so samples read from a shifted position or cut at the wrong place
// fail the comparison.
Bytes counting(int count) {
  Bytes out;
  for (int i = 0; i < count; ++i) out.push_back(static_cast<std::uint8_t>(i));
  return out;
}

struct Readable {
  // Becomes the test's name suffix, so it must be unique within its suite and hold only letters,
  // digits and underscores.
  const char* name;
  Bytes file;
  WavSound::Encoding encoding;
  int channels;
  int rate;
  Bytes samples;
};

class WavReadable : public ::testing::TestWithParam<Readable> {};

TEST_P(WavReadable, GivesTheSamplesAndTheirFormat) {
  const Readable& c = GetParam();
  const auto decoded = decodeWav(c.file);
  // Must stay an ASSERT: the std::get below would throw on a refusal. The streamed reason is
  // evaluated only on failure, when the variant holds the string.
  ASSERT_TRUE(std::holds_alternative<WavSound>(decoded)) << std::get<std::string>(decoded);
  const auto& sound = std::get<WavSound>(decoded);
  EXPECT_EQ(sound.encoding, c.encoding);
  EXPECT_EQ(sound.channels, c.channels);
  EXPECT_EQ(sound.rate, c.rate);
  EXPECT_EQ(sound.samples, c.samples);
}

// Expected samples hold whole frames only. Stereo 16-bit frames take 4 bytes, so 10 bytes yield 8;
// mono ones take 2, so 7 yield 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavReadable,
    ::testing::Values(
        Readable{"Pcm16Mono", riff(fmt(1, 1, 44100, 16) + chunk("data", counting(8))), WavSound::Encoding::S16, 1,
                 44100, counting(8)},
        Readable{"Pcm8Stereo", riff(fmt(1, 2, 22050, 8) + chunk("data", counting(6))), WavSound::Encoding::U8, 2,
                 22050, counting(6)},
        Readable{"Pcm24Mono", riff(fmt(1, 1, 48000, 24) + chunk("data", counting(9))), WavSound::Encoding::S24, 1,
                 48000, counting(9)},
        Readable{"Float32Stereo", riff(fmt(3, 2, 48000, 32) + chunk("data", counting(16))),
                 WavSound::Encoding::Float32, 2, 48000, counting(16)},
        Readable{"ExtensiblePcm16", riff(extensible(1, 2, 44100, 16) + chunk("data", counting(8))),
                 WavSound::Encoding::S16, 2, 44100, counting(8)},
        // An odd-sized chunk is padded: the next one starts a byte later.
        Readable{"OddChunkBeforeTheFormat",
                 riff(chunk("LIST", counting(5)) + fmt(1, 1, 8000, 16) + chunk("data", counting(4))),
                 WavSound::Encoding::S16, 1, 8000, counting(4)},
        Readable{"DataBeforeTheFormat", riff(chunk("data", counting(4)) + fmt(1, 1, 8000, 16)),
                 WavSound::Encoding::S16, 1, 8000, counting(4)},
        // A streamed file's data size left at its largest: cut at the last
        // whole frame the file holds.
        Readable{"DataLongerThanTheFile", riff(fmt(1, 2, 44100, 16) + chunk("data", counting(10), 0xFFFFFFFF)),
                 WavSound::Encoding::S16, 2, 44100, counting(8)},
        Readable{"PartFrameAtTheEndDropped", riff(fmt(1, 1, 44100, 16) + chunk("data", counting(7))),
                 WavSound::Encoding::S16, 1, 44100, counting(6)}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refused {
  const char* name;
  Bytes file;
  const char* reason;  // a part of the message
};

class WavRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(WavRefused, SaysWhy) {
  const Refused& c = GetParam();
  const auto decoded = decodeWav(c.file);
  ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
  // Matches a fragment, so the wording around it can change without breaking the case.
  EXPECT_NE(std::get<std::string>(decoded).find(c.reason), std::string::npos) << std::get<std::string>(decoded);
}

// Each file is meant to fail for one reason. The 33-channel case carries 66 bytes, one whole
// frame, so short data cannot be the cause. The 16-byte format body in ExtensibleCutShort would do
// for a plain tag but lacks the extension that 0xFFFE calls for. ExtensibleAdpcm expects the
// sub-format's 2 in the message, not the outer tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavRefused,
    ::testing::Values(
        Refused{"Empty", {}, "not a RIFF WAVE file"},
        Refused{"NotRiff", Bytes(2000, 0x5a), "not a RIFF WAVE file"},
        Refused{"RiffButNotWave", text("RIFF") + le(4, 4) + text("AVI "), "not a RIFF WAVE file"},
        Refused{"NoFormat", riff(chunk("data", counting(4))), "no format chunk"},
        Refused{"NoData", riff(fmt(1, 1, 44100, 16)), "no data chunk"},
        Refused{"FormatCutShort", riff(chunk("fmt ", counting(14)) + chunk("data", counting(4))), "cut short"},
        Refused{"ExtensibleCutShort", riff(chunk("fmt ", le(0xFFFE, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) +
                                                             le(2, 2) + le(16, 2)) +
                                           chunk("data", counting(4))),
                "cut short"},
        Refused{"Adpcm", riff(fmt(2, 1, 44100, 4) + chunk("data", counting(4))), "format 2, 4 bits"},
        Refused{"TwelveBitPcm", riff(fmt(1, 1, 44100, 12) + chunk("data", counting(4))), "format 1, 12 bits"},
        Refused{"Float64", riff(fmt(3, 1, 44100, 64) + chunk("data", counting(8))), "format 3, 64 bits"},
        Refused{"ExtensibleAdpcm", riff(extensible(2, 1, 44100, 16) + chunk("data", counting(4))), "format 2"},
        Refused{"NoChannels", riff(fmt(1, 0, 44100, 16) + chunk("data", counting(4))), "0 channels"},
        Refused{"TooManyChannels", riff(fmt(1, 33, 44100, 16) + chunk("data", counting(66))), "33 channels"},
        Refused{"NoRate", riff(fmt(1, 1, 0, 16) + chunk("data", counting(4))), "0 Hz"},
        Refused{"RateTooHigh", riff(fmt(1, 1, 384001, 16) + chunk("data", counting(4))), "384001 Hz"},
        Refused{"EmptyData", riff(fmt(1, 1, 44100, 16) + chunk("data", {})), "no samples"},
        Refused{"LessThanAFrame", riff(fmt(1, 2, 44100, 16) + chunk("data", counting(3))), "no samples"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavSoundTest, DurationCountsFramesAtTheRate) {
  // 88200 bytes at 4 per frame are 22050 frames, which at 44100 a second last 500 ms. Counting
  // each channel's sample separately would give 1000.
  WavSound sound{WavSound::Encoding::S16, 2, 44100, Bytes(44100 * 4 / 2)};  // half a second of stereo
  EXPECT_EQ(sound.bytesPerFrame(), 4);
  EXPECT_EQ(sound.durationMs(), 500);
}

}  // namespace
}  // namespace platebreak::testing
