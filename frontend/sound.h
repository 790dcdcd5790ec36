// The multimedia control: plays the file named by its settings on the
// commands "open", "prev" and "play".
//
// It plays through SDL's audio device, one sound at a time: a new "play"
// rewinds the sound under the device's lock, so the next buffer SDL mixes
// starts the sound from its beginning (eight hits 50 ms apart give eight
// onsets 50 ms apart). Qt's QSoundEffect (6.4) was measured losing hits and
// starting a restart 160 ms late.
//
// What it costs while no sound plays is nothing: SDL is loaded only when the
// first hit asks for a sound, and the audio device is closed a moment after
// the last sound has ended (an open device is a stream that SDL's thread
// feeds with silence about 350 times a second and the audio server mixes).
// The next hit opens it again, which takes a few milliseconds. Closing waits
// for SDL's thread to drain (20 ms and more, seconds on a server with long
// buffers), so a device closes on a thread of its own, never in a tick.
#pragma once

#include <QString>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <string_view>
#include <vector>

#include "controls.h"

namespace platebreak::frontend {

class MciSound {
 public:
  using Warn = std::function<void(const QString&)>;
  // `warn` takes the one warning given when the game has to stay silent;
  // stderr by default.
  explicit MciSound(Warn warn = {});
  ~MciSound();
  MciSound(const MciSound&) = delete;
  MciSound& operator=(const MciSound&) = delete;

  // "open" loads the control's FileName unless it is loaded already; "prev"
  // rewinds; "play" starts the sound from its beginning, cutting off a sound
  // still playing, and returns at once. DeviceType is not needed: the file
  // names its own format (RIFF WAVE). Other commands are ignored.
  void command(const MMControl& control, std::string_view command);

  // True once no sound can be played: no audio output, or a file that is
  // missing or cannot be decoded. The game goes on without sound.
  bool silent() const { return silent_; }
  // How many "play" commands reached the audio device.
  int playsStarted() const { return playsStarted_; }
  // Whether the audio device is open now, and how often it was opened.
  bool deviceOpen() const { return stream_ != nullptr; }
  int devicesOpened() const { return devicesOpened_; }

  // How long the device stays open after the sound has ended.
  static constexpr int kCloseAfterMs = 250;

 private:
  struct Api;
  struct Sound;
  struct Stream;

  void open(const QString& fileName);
  bool startAudio();
  bool openDevice();
  void play();
  void closeWhenDone();
  // Closes the device on a thread of its own.
  void closeDevice();
  void waitForCloses();
  void goSilent(const QString& why);

  Warn warn_;
  const Api* api_ = nullptr;  // SDL's functions, once loaded
  bool audioStarted_ = false;
  std::shared_ptr<const Sound> sound_;
  std::unique_ptr<Stream> stream_;  // the open device; nullptr while closed
  std::vector<std::future<void>> closing_;
  QString fileName_;
  QTimer closeTimer_;
  bool silent_ = false;
  int playsStarted_ = 0;
  int devicesOpened_ = 0;
  // With PLATEBREAK_SOUND_LOG naming a file, each "play" appends the moment
  // it was asked for (seconds since the epoch), for the figures to measure
  // hit to sound from.
  std::FILE* requestLog_ = nullptr;
};

}  // namespace platebreak::frontend
