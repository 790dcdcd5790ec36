#include "sound.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_mixer.h>

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <cstdio>

namespace platebreak::frontend {

namespace {

// Every hit plays here: a new hit halts the channel and restarts it.
constexpr int kChannel = 0;
constexpr int kRate = 44100;
constexpr int kChannels = 1;
// Frames per mixing buffer: about 12 ms, so a hit is heard within a tick.
// Mono, like glass.wav: the mixer does half the work of stereo.
constexpr int kBufferFrames = 512;

void warnOnStderr(const QString& message) {
  std::fprintf(stderr, "platebreak: %s\n", message.toLocal8Bit().constData());
  std::fflush(stderr);
}

// While one lives, Qt Multimedia's own warning about a sound server it cannot
// reach is dropped: the sound layer reports that failure itself, once. Every
// other message passes on.
class QuietMultimediaWarnings {
 public:
  QuietMultimediaWarnings() : previous_(qInstallMessageHandler(&filter)) { current_ = previous_; }
  ~QuietMultimediaWarnings() { qInstallMessageHandler(previous_); }
  QuietMultimediaWarnings(const QuietMultimediaWarnings&) = delete;
  QuietMultimediaWarnings& operator=(const QuietMultimediaWarnings&) = delete;

 private:
  static void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("PulseAudioService"))) return;
    if (current_ != nullptr) {
      current_(type, context, message);
    } else {
      std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
    }
  }

  QtMessageHandler previous_;
  // The handler the filter passes on to; the sound layer lives on the main
  // thread, and one filter stands at a time.
  static inline QtMessageHandler current_ = nullptr;
};

bool audioOutputFound() {
  const QuietMultimediaWarnings quiet;
  return !QMediaDevices::audioOutputs().isEmpty();
}

}  // namespace

MciSound::MciSound(Warn warn) : warn_(warn ? std::move(warn) : Warn(warnOnStderr)) {}

MciSound::~MciSound() {
  if (chunk_ != nullptr) {
    Mix_HaltChannel(kChannel);
    Mix_FreeChunk(chunk_);
  }
  if (deviceOpen_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void MciSound::command(const MMControl& control, std::string_view command) {
  if (silent_) return;
  if (command == "open") {
    open(QString::fromStdString(control.FileName));
  } else if (command == "play") {
    if (chunk_ == nullptr) return;  // never opened: there is nothing to play
    if (Mix_PlayChannel(kChannel, chunk_, 0) == kChannel) ++playsStarted_;
  }
  // "prev": playing on the fixed channel always starts from the beginning, so
  // there is nothing to rewind.
}

bool MciSound::openDevice() {
  if (deviceOpen_) return true;
  // Without a sound server SDL would fall back to ALSA, which writes its own
  // errors to stderr; Qt's look-up tells quietly whether there is an output.
  if (!audioOutputFound()) {
    goSilent(QStringLiteral("no audio output was found; the game plays without sound."));
    return false;
  }
  // SDL must not take over SIGINT and SIGTERM from the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    goSilent(QStringLiteral("cannot start the audio output (%1); the game plays without sound.")
                 .arg(QString::fromUtf8(SDL_GetError())));
    return false;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    goSilent(QStringLiteral("cannot open the audio output (%1); the game plays without sound.")
                 .arg(QString::fromUtf8(Mix_GetError())));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  deviceOpen_ = true;
  return true;
}

void MciSound::open(const QString& fileName) {
  if (chunk_ != nullptr && fileName == fileName_) return;
  const QFileInfo file(fileName);
  if (!file.isFile() || !file.isReadable()) {
    goSilent(QStringLiteral("cannot open the sound %1: no such readable file; the game plays without sound.")
                 .arg(fileName));
    return;
  }
  if (!openDevice()) return;
  Mix_Chunk* chunk = Mix_LoadWAV(file.absoluteFilePath().toLocal8Bit().constData());
  if (chunk == nullptr) {
    goSilent(QStringLiteral("cannot play the sound %1 (%2); the game plays without sound.")
                 .arg(fileName, QString::fromUtf8(Mix_GetError())));
    return;
  }
  if (chunk_ != nullptr) {
    Mix_HaltChannel(kChannel);
    Mix_FreeChunk(chunk_);
  }
  chunk_ = chunk;
  fileName_ = fileName;
}

void MciSound::goSilent(const QString& why) {
  if (silent_) return;
  silent_ = true;
  warn_(why);
}

}  // namespace platebreak::frontend
