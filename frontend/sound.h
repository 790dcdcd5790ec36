// The multimedia control: plays the file named by its settings on the
// commands "open", "prev" and "play".
//
// It plays through SDL2_mixer on one fixed channel. Qt's QSoundEffect (6.4)
// was measured losing hits: eight hits 50 ms apart, one tick each, came out
// as two clean onsets with gaps between, and a restart 100 ms into the sound
// was heard 160 ms late. SDL2_mixer restarts the channel at once: eight hits
// give eight onsets 50 ms apart.
#pragma once

#include <QString>
#include <functional>
#include <string_view>

#include "controls.h"

struct Mix_Chunk;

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
  // names its own format. Other commands are ignored.
  void command(const MMControl& control, std::string_view command);

  // True once no sound can be played: no audio output, or a file that is
  // missing or cannot be decoded. The game goes on without sound.
  bool silent() const { return silent_; }
  // How many "play" commands reached the audio device.
  int playsStarted() const { return playsStarted_; }

 private:
  void open(const QString& fileName);
  bool openDevice();
  void goSilent(const QString& why);

  Warn warn_;
  bool deviceOpen_ = false;
  Mix_Chunk* chunk_ = nullptr;
  QString fileName_;
  bool silent_ = false;
  int playsStarted_ = 0;
};

}  // namespace platebreak::frontend
