#include "sound.h"

#include <dlfcn.h>
#include <pulse/pulseaudio.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <span>
#include <variant>

#include "wav.h"

namespace platebreak::frontend {

// The functions of libpulse used here, each named as libpulse names it less
// the "pa_".
#define PLATEBREAK_PULSE_FUNCTIONS(F)                                                                     \
  F(threaded_mainloop_new) F(threaded_mainloop_free) F(threaded_mainloop_start) F(threaded_mainloop_stop) \
  F(threaded_mainloop_lock) F(threaded_mainloop_unlock) F(threaded_mainloop_wait)                        \
  F(threaded_mainloop_signal) F(threaded_mainloop_get_api)                                               \
  F(context_new) F(context_set_state_callback) F(context_connect) F(context_disconnect) F(context_unref) \
  F(context_get_state) F(context_errno) F(strerror)                                                      \
  F(stream_new) F(stream_set_state_callback) F(stream_connect_playback) F(stream_disconnect)            \
  F(stream_unref) F(stream_get_state) F(stream_write) F(stream_drain)                                    \
  F(operation_cancel) F(operation_unref)

// libpulse, loaded at the first hit rather than at start-up: with its own
// dependencies it is a dozen libraries that a game never hit, or played
// without sound, has no use for. Its ABI is stable within the soname.
struct MciSound::Api {
#define PLATEBREAK_PULSE_FIELD(name) decltype(&::pa_##name) name = nullptr;
  PLATEBREAK_PULSE_FUNCTIONS(PLATEBREAK_PULSE_FIELD)
#undef PLATEBREAK_PULSE_FIELD

  // Holds the mainloop's lock for a scope: the server's answers are handled
  // on the mainloop's thread. The lock is recursive.
  class Lock {
   public:
    Lock(const Api& api, pa_threaded_mainloop* mainloop) : api_(api), mainloop_(mainloop) {
      api_.threaded_mainloop_lock(mainloop_);
    }
    ~Lock() { api_.threaded_mainloop_unlock(mainloop_); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    const Api& api_;
    pa_threaded_mainloop* mainloop_;
  };
};

// One playback stream at the server. Touched only under the mainloop's lock.
struct MciSound::Stream {
  MciSound& owner;
  std::shared_ptr<const WavSound> sound;
  pa_stream* stream = nullptr;
  pa_operation* drain = nullptr;
  // A play asked for before the server had the stream ready.
  bool writePending = false;

  Stream(MciSound& owner, std::shared_ptr<const WavSound> sound) : owner(owner), sound(std::move(sound)) {}
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  ~Stream() {
    const Api& api = *owner.api_;
    if (drain != nullptr) {
      api.operation_cancel(drain);
      api.operation_unref(drain);
    }
    if (stream != nullptr) {
      api.stream_set_state_callback(stream, nullptr, nullptr);
      api.stream_disconnect(stream);
      api.stream_unref(stream);
    }
  }

  bool ready() const { return owner.api_->stream_get_state(stream) == PA_STREAM_READY; }

  // The whole sound from the stream's read position on: the server drops
  // what it still held of the sound before and plays this at once.
  void write() {
    writePending = false;
    owner.api_->stream_write(stream, sound->samples.data(), sound->samples.size(), nullptr, 0,
                             PA_SEEK_RELATIVE_ON_READ);
  }

  // On the mainloop's thread.
  static void onStateChange(pa_stream* /*stream*/, void* userdata) {
    auto& self = *static_cast<Stream*>(userdata);
    if (self.writePending && self.ready()) self.write();
  }
  static void onDrained(pa_stream* /*stream*/, int /*success*/, void* userdata) {
    auto* self = static_cast<Stream*>(userdata);
    self->owner.api_->operation_unref(self->drain);
    self->drain = nullptr;
    std::erase_if(self->owner.draining_, [self](const std::unique_ptr<Stream>& s) { return s.get() == self; });
  }
};

namespace {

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

pa_sample_format_t sampleFormat(WavSound::Encoding encoding) {
  switch (encoding) {
    case WavSound::Encoding::U8: return PA_SAMPLE_U8;
    case WavSound::Encoding::S16: return PA_SAMPLE_S16LE;
    case WavSound::Encoding::S24: return PA_SAMPLE_S24LE;
    case WavSound::Encoding::S32: return PA_SAMPLE_S32LE;
    case WavSound::Encoding::Float32: return PA_SAMPLE_FLOAT32LE;
  }
  return PA_SAMPLE_INVALID;
}

}  // namespace

MciSound::MciSound(Warn warn) : warn_(warn ? std::move(warn) : Warn(warnOnStderr)) {
  closeTimer_.setSingleShot(true);
  QObject::connect(&closeTimer_, &QTimer::timeout, [this] { closeDevice(); });
  if (const char* path = std::getenv("PLATEBREAK_SOUND_LOG"); path != nullptr && *path != '\0') {
    requestLog_ = std::fopen(path, "a");
  }
}

MciSound::~MciSound() {
  closeTimer_.stop();
  if (mainloop_ != nullptr) {
    {
      const Api::Lock lock(*api_, mainloop_);
      stream_.reset();
      draining_.clear();
      if (context_ != nullptr) {
        api_->context_set_state_callback(context_, nullptr, nullptr);
        api_->context_disconnect(context_);
        api_->context_unref(context_);
      }
    }
    api_->threaded_mainloop_stop(mainloop_);
    api_->threaded_mainloop_free(mainloop_);
  }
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

QString MciSound::serverError() const { return QString::fromUtf8(api_->strerror(api_->context_errno(context_))); }

bool MciSound::connect() {
  if (context_ != nullptr) return true;
  // The library once per process, never unloaded.
  static QString loadError;
  static const Api* const loaded = []() -> const Api* {
    void* library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    static Api api;
    bool complete = library != nullptr;
#define PLATEBREAK_PULSE_BIND(name) complete = complete && bind(library, "pa_" #name, api.name);
    PLATEBREAK_PULSE_FUNCTIONS(PLATEBREAK_PULSE_BIND)
#undef PLATEBREAK_PULSE_BIND
    if (complete) return &api;
    loadError = QString::fromLocal8Bit(dlerror());
    return nullptr;
  }();
  if (loaded == nullptr) {
    goSilent(QStringLiteral("cannot load libpulse (%1); the game plays without sound.").arg(loadError));
    return false;
  }
  api_ = loaded;
  mainloop_ = api_->threaded_mainloop_new();
  if (mainloop_ == nullptr || api_->threaded_mainloop_start(mainloop_) < 0) {
    goSilent(QStringLiteral("cannot start the sound's thread; the game plays without sound."));
    return false;
  }
  const Api::Lock lock(*api_, mainloop_);
  context_ = api_->context_new(api_->threaded_mainloop_get_api(mainloop_), "platebreak");
  if (context_ == nullptr) {
    goSilent(QStringLiteral("cannot reach the audio server; the game plays without sound."));
    return false;
  }
  api_->context_set_state_callback(
      context_,
      [](pa_context* /*context*/, void* userdata) {
        auto& self = *static_cast<MciSound*>(userdata);
        self.api_->threaded_mainloop_signal(self.mainloop_, 0);
      },
      this);
  // The first hit waits for the answer, a round trip on this machine; no
  // server is started for the game.
  pa_context_state_t state = PA_CONTEXT_UNCONNECTED;
  if (api_->context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
    while ((state = api_->context_get_state(context_)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state)) {
      api_->threaded_mainloop_wait(mainloop_);
    }
  }
  if (state != PA_CONTEXT_READY) {
    goSilent(QStringLiteral("no audio output was found (%1); the game plays without sound.").arg(serverError()));
    return false;
  }
  return true;
}

bool MciSound::openDevice() {
  const Api::Lock lock(*api_, mainloop_);
  if (stream_ != nullptr && PA_STREAM_IS_GOOD(api_->stream_get_state(stream_->stream))) return true;
  stream_.reset();  // failed at the server: a new one is opened below
  if (api_->context_get_state(context_) != PA_CONTEXT_READY) {
    goSilent(QStringLiteral("the audio output was lost (%1); the game plays on without sound.").arg(serverError()));
    return false;
  }
  pa_sample_spec spec{};
  spec.format = sampleFormat(sound_->encoding);
  spec.rate = static_cast<std::uint32_t>(sound_->rate);
  spec.channels = static_cast<std::uint8_t>(sound_->channels);
  auto stream = std::make_unique<Stream>(*this, sound_);
  stream->stream = api_->stream_new(context_, "glass", &spec, nullptr);
  if (stream->stream == nullptr) {
    goSilent(QStringLiteral("cannot play the sound (%1); the game plays without sound.").arg(serverError()));
    return false;
  }
  // Room for the whole sound at the server, so that nothing more is asked
  // of this side while it plays.
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<std::uint32_t>(-1);
  buffer.tlength = static_cast<std::uint32_t>(sound_->samples.size());
  buffer.prebuf = static_cast<std::uint32_t>(-1);
  buffer.minreq = static_cast<std::uint32_t>(-1);
  buffer.fragsize = static_cast<std::uint32_t>(-1);
  api_->stream_set_state_callback(stream->stream, &Stream::onStateChange, stream.get());
  if (api_->stream_connect_playback(stream->stream, nullptr, &buffer, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0) {
    goSilent(QStringLiteral("cannot open the audio output (%1); the game plays without sound.").arg(serverError()));
    return false;
  }
  stream_ = std::move(stream);
  ++devicesOpened_;
  return true;
}

void MciSound::open(const QString& fileName) {
  if (sound_ != nullptr && fileName == fileName_) return;
  QFile file(fileName);
  if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) {
    goSilent(QStringLiteral("cannot open the sound %1: no such readable file; the game plays without sound.")
                 .arg(fileName));
    return;
  }
  const QByteArray bytes = file.readAll();
  auto decoded =
      decodeWav(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
  if (const auto* why = std::get_if<std::string>(&decoded)) {
    goSilent(QStringLiteral("cannot play the sound %1: %2; the game plays without sound.")
                 .arg(fileName, QString::fromStdString(*why)));
    return;
  }
  if (!connect()) return;
  // Another file may want another format: the next hit opens a stream for it.
  closeDevice();
  sound_ = std::make_shared<const WavSound>(std::get<WavSound>(std::move(decoded)));
  fileName_ = fileName;
}

void MciSound::play() {
  if (sound_ == nullptr) return;  // never opened: there is nothing to play
  if (requestLog_ != nullptr) {
    std::fprintf(requestLog_, "play %.6f\n", secondsSinceEpoch());
    std::fflush(requestLog_);
  }
  if (!openDevice()) return;
  {
    const Api::Lock lock(*api_, mainloop_);
    if (stream_->ready()) {
      stream_->write();
    } else {
      stream_->writePending = true;
    }
  }
  ++playsStarted_;
  closeTimer_.start(sound_->durationMs() + kCloseAfterMs);
}

void MciSound::closeDevice() {
  if (stream_ == nullptr) return;
  const Api::Lock lock(*api_, mainloop_);
  // What the server still holds plays to its end before the stream goes.
  if (stream_->ready()) stream_->drain = api_->stream_drain(stream_->stream, &Stream::onDrained, stream_.get());
  if (stream_->drain != nullptr) draining_.push_back(std::move(stream_));
  stream_.reset();
}

void MciSound::goSilent(const QString& why) {
  if (silent_) return;
  silent_ = true;
  closeTimer_.stop();
  closeDevice();
  warn_(why);
}

}  // namespace platebreak::frontend
