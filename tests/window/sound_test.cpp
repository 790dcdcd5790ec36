// The multimedia control: one warning and silence when the sound cannot be
// played, never a crash, hits that never wait, and an audio device open only
// while a sound plays.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstdint>
#include <optional>

#include "sound.h"

namespace platebreak::testing {
namespace {

using frontend::MciSound;

// A short valid PCM WAV file: 16-bit mono at 22050 Hz, a 440 Hz tone.
QByteArray toneWav() {
  constexpr int kRate = 22050;
  // A fifth of a second: 4410 samples, or 8820 bytes at two bytes each.
  constexpr int kSamples = kRate / 5;
  QByteArray data;
  for (int i = 0; i < kSamples; ++i) {
    // A square wave that changes sign every 25 samples, so a full period is 50 samples and 22050 /
    // 50 gives 441 Hz.
    const auto s = static_cast<std::int16_t>((i / 25) % 2 == 0 ? 8000 : -8000);
    // WAV samples are little-endian, low byte first: 8000 is 0x1F40 and is stored as 40 1F.
    data.append(static_cast<char>(s & 0xFF));
    data.append(static_cast<char>((s >> 8) & 0xFF));
  }
  const auto le32 = [](std::uint32_t v) {
    QByteArray b;
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    return b;
  };
  const auto le16 = [](std::uint16_t v) {
    QByteArray b;
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
    return b;
  };
  // The RIFF size counts everything after its own field: 4 bytes for "WAVE", 24 for the format
  // chunk and 8 for the data header make 36, plus the samples, here 36 + 8820 = 8856. The format
  // fields are PCM, one channel, the sample rate, bytes per second, bytes per frame and bits per
  // sample.
  QByteArray wav = "RIFF" + le32(36 + static_cast<std::uint32_t>(data.size())) + "WAVEfmt " + le32(16) + le16(1) +
                   le16(1) + le32(kRate) + le32(kRate * 2) + le16(2) + le16(16) + "data" +
                   le32(static_cast<std::uint32_t>(data.size())) + data;
  return wav;
}

class SoundTest : public ::testing::Test {
 protected:
  // Only builds the path and does not check that the file exists, which the missing-file test
  // relies on.
  MMControl controlFor(const QString& name) const {
    MMControl control;
    control.DeviceType = "";
    control.FileName = folder.filePath(name).toStdString();
    return control;
  }
  // The file is closed when `file` goes out of scope, so the bytes are on disk before a test opens
  // the control. A failed ASSERT here leaves only this helper; the test itself runs on.
  void write(const QString& name, const QByteArray& bytes) const {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // One hit, as the hit step sends it.
  void hit(const MMControl& control) {
    sound.command(control, "open");
    sound.command(control, "prev");
    sound.command(control, "play");
  }

  // Several hits, and what reached stderr meanwhile and just after.
  std::string stderrOfHits(const MMControl& control, int count) {
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < count; ++i) hit(control);
    QTest::qWait(100);
    return ::testing::internal::GetCapturedStderr();
  }
  // Whether this machine has an audio output at all, as the sound layer
  // finds it: when not, the one warning says so.
  bool noOutput() const { return warnings.size() == 1 && warnings[0].startsWith("no audio output"); }

  QTemporaryDir folder;
  std::vector<QString> warnings;
  // Declared after `warnings`, because its callback writes there: members are destroyed in reverse
  // order, so the vector outlives the sound.
  MciSound sound{[this](const QString& message) { warnings.push_back(message); }};
};

// A sound server that is not there, while one lives.
class NoSoundServer {
 public:
  NoSoundServer() {
    if (qEnvironmentVariableIsSet("PULSE_SERVER")) saved_ = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse/native");
  }
  ~NoSoundServer() {
    if (saved_) {
      qputenv("PULSE_SERVER", *saved_);
    } else {
      qunsetenv("PULSE_SERVER");
    }
  }
  NoSoundServer(const NoSoundServer&) = delete;
  NoSoundServer& operator=(const NoSoundServer&) = delete;

 private:
  std::optional<QByteArray> saved_;
};

TEST_F(SoundTest, AMissingFileLeavesTheGameSilentWithOneWarning) {
  const std::string err = stderrOfHits(controlFor("glass.wav"), 5);
  EXPECT_TRUE(sound.silent());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].contains("without sound")) << warnings[0].toStdString();
  EXPECT_EQ(sound.playsStarted(), 0);
  EXPECT_EQ(err, "") << "no library adds a warning of its own";
}

TEST_F(SoundTest, AFileThatCannotBeDecodedLeavesTheGameSilentWithOneWarning) {
  write("glass.wav", QByteArray(2000, '\x5a'));
  const std::string err = stderrOfHits(controlFor("glass.wav"), 6);
  EXPECT_TRUE(sound.silent());
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(err, "") << "no library adds a warning of its own";
  EXPECT_FALSE(sound.deviceOpen());
}

TEST_F(SoundTest, NoSoundServerLeavesTheGameSilentWithOneWarningAndNoTextOfTheBackEnds) {
  write("glass.wav", toneWav());
  const NoSoundServer away;
  const std::string err = stderrOfHits(controlFor("glass.wav"), 5);
  EXPECT_TRUE(sound.silent());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(noOutput()) << warnings[0].toStdString();
  EXPECT_EQ(sound.playsStarted(), 0);
  EXPECT_EQ(err, "") << "no sound back end (ALSA, PulseAudio) writes to stderr";
}

TEST_F(SoundTest, APlayableFilePlaysOnEveryHitWithoutWaiting) {
  write("glass.wav", toneWav());
  const MMControl control = controlFor("glass.wav");
  QElapsedTimer clock;
  clock.start();
  hit(control);
  if (noOutput()) GTEST_SKIP() << "no audio output here: checked the single warning only";
  hit(control);
  EXPECT_LT(clock.elapsed(), 40) << "a hit never waits for the sound";
  EXPECT_EQ(sound.playsStarted(), 2);
  QTest::qWait(300);
  EXPECT_FALSE(sound.silent());
  EXPECT_TRUE(warnings.empty());
}

// The device is a stream fed and mixed all the time it is open, sound or
// silence: it closes once the last sound has ended, and the next hit opens it
// again and is played.
TEST_F(SoundTest, TheDeviceClosesAfterTheLastSoundAndOpensAgainForTheNextHit) {
  write("glass.wav", toneWav());  // 200 ms
  const MMControl control = controlFor("glass.wav");
  hit(control);
  if (noOutput()) GTEST_SKIP() << "no audio output here";
  ASSERT_TRUE(sound.deviceOpen());
  // Hits while it plays keep the one device.
  QTest::qWait(100);
  hit(control);
  EXPECT_TRUE(sound.deviceOpen());
  EXPECT_EQ(sound.devicesOpened(), 1);
  QTest::qWait(150);
  EXPECT_TRUE(sound.deviceOpen()) << "closed while the second hit's sound still played";
  EXPECT_TRUE(QTest::qWaitFor([&] { return !sound.deviceOpen(); }, 3000)) << "still open after the sound ended";
  hit(control);
  EXPECT_TRUE(sound.deviceOpen());
  EXPECT_EQ(sound.devicesOpened(), 2);
  EXPECT_EQ(sound.playsStarted(), 3);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(SoundTest, PlayBeforeAnyOpenDoesNothing) {
  // The file was never written, yet no warning is expected: without an "open", a "play" does not
  // even notice that it is missing.
  sound.command(controlFor("glass.wav"), "play");
  EXPECT_EQ(sound.playsStarted(), 0);
  EXPECT_TRUE(warnings.empty());
  EXPECT_FALSE(sound.silent());
}

}  // namespace
}  // namespace platebreak::testing
