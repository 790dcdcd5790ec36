#include "sound.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <dlfcn.h>

#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace platebreak::frontend {

// SDL, loaded at the first hit rather than at start-up: with its own
// dependencies it is some thirty libraries that a game never hit, or played
// without sound, has no use for. Its ABI is stable within the soname.
struct MciSound::Api {
  decltype(&::SDL_SetHint) SetHint = nullptr;
  decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&::SDL_GetError) GetError = nullptr;
  decltype(&::SDL_RWFromFile) RWFromFile = nullptr;
  decltype(&::SDL_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::SDL_FreeWAV) FreeWAV = nullptr;
  decltype(&::SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&::SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&::SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
  decltype(&::SDL_LockAudioDevice) LockAudioDevice = nullptr;
  decltype(&::SDL_UnlockAudioDevice) UnlockAudioDevice = nullptr;

  QString error() const { return QString::fromUtf8(GetError()); }
};

// A decoded sound, shared by the streams that play it: a stream being closed
// may outlive the sound object's own reference.
struct MciSound::Sound {
  const Api* api = nullptr;
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;  // bytes

  Sound() = default;
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;
  ~Sound() {
    if (samples != nullptr) api->FreeWAV(samples);
  }

  int durationMs() const {
    const long long bytesPerSecond =
        static_cast<long long>(spec.freq) * spec.channels * static_cast<long long>(SDL_AUDIO_BITSIZE(spec.format) / 8);
    return static_cast<int>(static_cast<long long>(length) * 1000 / std::max(1LL, bytesPerSecond));
  }
};

// One open device and where it stands in the sound. SDL's audio thread reads
// and advances `position` in its callback; the main thread touches it only
// under the device's lock.
struct MciSound::Stream {
  std::shared_ptr<const Sound> sound;
  SDL_AudioDeviceID device = 0;
  Uint32 position = 0;

  // On SDL's audio thread: the rest of the sound, then silence.
  static void fill(void* userdata, Uint8* out, int bytes) {
    auto& stream = *static_cast<Stream*>(userdata);
    const Sound& sound = *stream.sound;
    const auto wanted = static_cast<Uint32>(bytes);
    const Uint32 copied = std::min(wanted, sound.length - stream.position);
    std::memcpy(out, sound.samples + stream.position, copied);
    std::memset(out + copied, sound.spec.silence, wanted - copied);
    stream.position += copied;
  }
};

namespace {

// Frames per buffer: about 12 ms at 44.1 kHz, so a hit is heard within a tick.
constexpr Uint16 kBufferFrames = 512;

void warnOnStderr(const QString& message) {
  std::fprintf(stderr, "platebreak: %s\n", message.toLocal8Bit().constData());
  std::fflush(stderr);
}

template <typename Function>
bool bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

double secondsSinceEpoch() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

MciSound::MciSound(Warn warn) : warn_(warn ? std::move(warn) : Warn(warnOnStderr)) {
  closeTimer_.setSingleShot(true);
  QObject::connect(&closeTimer_, &QTimer::timeout, [this] { closeWhenDone(); });
  if (const char* path = std::getenv("PLATEBREAK_SOUND_LOG"); path != nullptr && *path != '\0') {
    requestLog_ = std::fopen(path, "a");
  }
}

MciSound::~MciSound() {
  closeTimer_.stop();
  closeDevice();
  waitForCloses();
  sound_.reset();
  if (audioStarted_) api_->QuitSubSystem(SDL_INIT_AUDIO);
  if (requestLog_ != nullptr) std::fclose(requestLog_);
}

void MciSound::command(const MMControl& control, std::string_view command) {
  if (silent_) return;
  if (command == "open") {
    open(QString::fromStdString(control.FileName));
  } else if (command == "play") {
    play();
  }
  // "prev": "play" always starts from the beginning, so there is nothing to
  // rewind.
}

bool MciSound::startAudio() {
  if (audioStarted_) return true;
  // The library once per process, never unloaded: a device's thread may
  // outlive the sound object.
  static QString loadError;
  static const Api* const loaded = []() -> const Api* {
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    static Api api;
    const bool complete =
        library != nullptr && bind(library, "SDL_SetHint", api.SetHint) &&
        bind(library, "SDL_InitSubSystem", api.InitSubSystem) && bind(library, "SDL_QuitSubSystem", api.QuitSubSystem) &&
        bind(library, "SDL_GetError", api.GetError) && bind(library, "SDL_RWFromFile", api.RWFromFile) &&
        bind(library, "SDL_LoadWAV_RW", api.LoadWAV_RW) && bind(library, "SDL_FreeWAV", api.FreeWAV) &&
        bind(library, "SDL_OpenAudioDevice", api.OpenAudioDevice) &&
        bind(library, "SDL_CloseAudioDevice", api.CloseAudioDevice) &&
        bind(library, "SDL_PauseAudioDevice", api.PauseAudioDevice) &&
        bind(library, "SDL_LockAudioDevice", api.LockAudioDevice) &&
        bind(library, "SDL_UnlockAudioDevice", api.UnlockAudioDevice);
    if (complete) return &api;
    loadError = QString::fromLocal8Bit(dlerror());
    return nullptr;
  }();
  if (loaded == nullptr) {
    goSilent(QStringLiteral("cannot load SDL (%1); the game plays without sound.").arg(loadError));
    return false;
  }
  api_ = loaded;
  // SDL must not take over SIGINT and SIGTERM from the program.
  api_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A sound server only. Without one SDL would fall back to ALSA, which
  // writes its own errors to stderr when there is no card; the one warning
  // below says it all.
  api_->SetHint(SDL_HINT_AUDIODRIVER, "pulseaudio");
  if (api_->InitSubSystem(SDL_INIT_AUDIO) != 0) {
    goSilent(QStringLiteral("no audio output was found (%1); the game plays without sound.").arg(api_->error()));
    return false;
  }
  audioStarted_ = true;
  return true;
}

bool MciSound::openDevice() {
  if (stream_ != nullptr) return true;
  auto stream = std::make_unique<Stream>();
  stream->sound = sound_;
  stream->position = sound_->length;  // silent until a play rewinds it
  SDL_AudioSpec wanted = sound_->spec;
  wanted.samples = kBufferFrames;
  wanted.callback = &Stream::fill;
  wanted.userdata = stream.get();
  // No changes allowed: SDL converts to whatever the output takes, so the
  // decoded samples suit every device opened later.
  SDL_AudioSpec obtained{};
  stream->device = api_->OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (stream->device == 0) {
    goSilent(QStringLiteral("cannot open the audio output (%1); the game plays without sound.").arg(api_->error()));
    return false;
  }
  api_->PauseAudioDevice(stream->device, 0);
  stream_ = std::move(stream);
  ++devicesOpened_;
  return true;
}

void MciSound::open(const QString& fileName) {
  if (sound_ != nullptr && fileName == fileName_) return;
  const QFileInfo file(fileName);
  if (!file.isFile() || !file.isReadable()) {
    goSilent(QStringLiteral("cannot open the sound %1: no such readable file; the game plays without sound.")
                 .arg(fileName));
    return;
  }
  if (!startAudio()) return;
  auto sound = std::make_shared<Sound>();
  sound->api = api_;
  if (api_->LoadWAV_RW(api_->RWFromFile(file.absoluteFilePath().toLocal8Bit().constData(), "rb"), 1, &sound->spec,
                       &sound->samples, &sound->length) == nullptr) {
    goSilent(QStringLiteral("cannot play the sound %1 (%2); the game plays without sound.").arg(fileName, api_->error()));
    return;
  }
  // Another file may want another format: the device opens again for it.
  closeDevice();
  sound_ = std::move(sound);
  fileName_ = fileName;
}

void MciSound::play() {
  if (sound_ == nullptr) return;  // never opened: there is nothing to play
  if (requestLog_ != nullptr) {
    std::fprintf(requestLog_, "play %.6f\n", secondsSinceEpoch());
    std::fflush(requestLog_);
  }
  if (!openDevice()) return;
  api_->LockAudioDevice(stream_->device);
  stream_->position = 0;
  api_->UnlockAudioDevice(stream_->device);
  ++playsStarted_;
  closeTimer_.start(sound_->durationMs() + kCloseAfterMs);
}

void MciSound::closeWhenDone() {
  if (stream_ == nullptr) return;
  api_->LockAudioDevice(stream_->device);
  const Uint32 left = stream_->sound->length - stream_->position;
  api_->UnlockAudioDevice(stream_->device);
  if (left == 0) {
    closeDevice();
  } else {
    // SDL fell behind the clock: look again once the rest has played.
    closeTimer_.start(kCloseAfterMs);
  }
}

void MciSound::closeDevice() {
  if (stream_ == nullptr) return;
  // Closes finished earlier are collected here, so they never pile up.
  std::erase_if(closing_, [](const std::future<void>& close) {
    return close.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  closing_.push_back(std::async(std::launch::async, [api = api_, stream = std::move(stream_)] {
    api->CloseAudioDevice(stream->device);
  }));
}

void MciSound::waitForCloses() {
  for (std::future<void>& close : closing_) close.wait();
  closing_.clear();
}

void MciSound::goSilent(const QString& why) {
  if (silent_) return;
  silent_ = true;
  closeTimer_.stop();
  closeDevice();
  warn_(why);
}

}  // namespace platebreak::frontend
