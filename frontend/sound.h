// The multimedia control: plays the file named by its settings on the
// commands "open", "prev" and "play".
//
// It plays through a PulseAudio server (PipeWire's serves too), one sound at
// a time, in a stream that holds the whole sound at the server: "play"
// writes the sound again at the stream's read position, so the server starts
// it from its beginning at once, cutting off the one still playing (eight
// hits 50 ms apart give eight onsets 50 ms apart). Qt's QSoundEffect (6.4)
// was measured losing hits and starting a restart 160 ms late, and SDL's
// device thread woke some 350 times a second to feed a stream.
//
// What it costs while no sound plays is nothing: libpulse is loaded only when
// the first hit asks for a sound, the program's side wakes only when the
// server has something to say, and the stream is drained and closed a moment
// after the last sound has ended (an open stream is mixed by the server,
// sound or silence). The next hit opens one again, which takes a round trip
// to the server. Nothing here waits for the server but the first hit's
// connection.
#pragma once

#include <QString>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "controls.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace platebreak::frontend {

struct WavSound;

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
  // How many "play" commands reached the audio server.
  int playsStarted() const { return playsStarted_; }
  // Whether a stream to the server is open now, and how often one was opened.
  bool deviceOpen() const { return stream_ != nullptr; }
  int devicesOpened() const { return devicesOpened_; }

  // How long the stream stays open after the sound has ended.
  static constexpr int kCloseAfterMs = 250;

 private:
  struct Api;
  struct Stream;

  void open(const QString& fileName);
  bool connect();
  bool openDevice();
  void play();
  // Drains and closes the stream without waiting for it.
  void closeDevice();
  void goSilent(const QString& why);
  QString serverError() const;

  Warn warn_;
  const Api* api_ = nullptr;  // libpulse's functions, once loaded
  pa_threaded_mainloop* mainloop_ = nullptr;
  pa_context* context_ = nullptr;
  std::shared_ptr<const WavSound> sound_;
  // Streams belong to the mainloop's lock: the server's answers come on its
  // thread.
  std::unique_ptr<Stream> stream_;  // the open stream; nullptr while closed
  std::vector<std::unique_ptr<Stream>> draining_;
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
