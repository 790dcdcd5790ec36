// The multimedia control: plays the file named by its settings, on the
// commands "open", "prev" and "play", through Qt Multimedia.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string_view>

#include "controls.h"

class QSoundEffect;

namespace platebreak::frontend {

class QuietMultimediaWarnings;

class MciSound : public QObject {
  Q_OBJECT

 public:
  using Warn = std::function<void(const QString&)>;
  // Where the one warning goes when the game has to stay silent; stderr by
  // default.
  explicit MciSound(Warn warn = {}, QObject* parent = nullptr);
  ~MciSound() override;

  // "open" loads the control's FileName unless it is loaded already; "prev"
  // rewinds; "play" starts the sound from its beginning, cutting off a sound
  // still playing, and returns at once. DeviceType is not needed: the file
  // names its own format. Other commands are ignored.
  void command(const MMControl& control, std::string_view command);

  // True once no sound can be played: no audio output, or a file that is
  // missing or cannot be decoded. The game goes on without sound.
  bool silent() const { return silent_; }
  // How many "play" commands reached the audio backend.
  int playsStarted() const { return playsStarted_; }

 private:
  void open(const QString& fileName);
  void goSilent(const QString& why);

  Warn warn_;
  std::unique_ptr<QSoundEffect> effect_;
  std::unique_ptr<QuietMultimediaWarnings> quietWhileLoading_;
  QString fileName_;
  bool silent_ = false;
  int playsStarted_ = 0;
};

}  // namespace platebreak::frontend
