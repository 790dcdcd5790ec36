#include "sound.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <cstdio>

namespace platebreak::frontend {

namespace {

void warnOnStderr(const QString& message) {
  std::fprintf(stderr, "platebreak: %s\n", message.toLocal8Bit().constData());
  std::fflush(stderr);
}

}  // namespace

// While one lives, Qt Multimedia's own warnings (a failed connection to the
// sound server, a file it cannot decode) are dropped: the sound layer reports
// each of those failures itself, once. Every other message passes on.
class QuietMultimediaWarnings {
 public:
  QuietMultimediaWarnings() {
    if (depth_++ == 0) previous_ = qInstallMessageHandler(&filter);
  }
  ~QuietMultimediaWarnings() {
    if (--depth_ == 0) qInstallMessageHandler(previous_);
  }
  QuietMultimediaWarnings(const QuietMultimediaWarnings&) = delete;
  QuietMultimediaWarnings& operator=(const QuietMultimediaWarnings&) = delete;

 private:
  static void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QSoundEffect")) || message.startsWith(QLatin1String("PulseAudioService"))) {
      return;
    }
    if (previous_ != nullptr) {
      previous_(type, context, message);
    } else {
      std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
    }
  }

  // Main thread only: the sound layer lives there.
  static inline int depth_ = 0;
  static inline QtMessageHandler previous_ = nullptr;
};

MciSound::MciSound(Warn warn, QObject* parent) : QObject(parent), warn_(warn ? std::move(warn) : Warn(warnOnStderr)) {}

MciSound::~MciSound() {
  if (effect_) disconnect(effect_.get(), nullptr, this, nullptr);
}

void MciSound::command(const MMControl& control, std::string_view command) {
  if (silent_) return;
  if (command == "open") {
    open(QString::fromStdString(control.FileName));
  } else if (command == "play") {
    if (!effect_) return;  // never opened: there is nothing to play
    // QSoundEffect restarts a sound that is still playing from its beginning,
    // which is all "prev" followed by "play" asks.
    effect_->play();
    ++playsStarted_;
  }
  // "prev": play() always starts from the beginning, so there is nothing to
  // rewind.
}

void MciSound::open(const QString& fileName) {
  if (effect_ && fileName == fileName_) return;
  bool noOutput = false;
  {
    const QuietMultimediaWarnings quiet;
    noOutput = QMediaDevices::audioOutputs().isEmpty();
  }
  if (noOutput) {
    goSilent(QStringLiteral("no audio output was found; the game plays without sound."));
    return;
  }
  const QFileInfo file(fileName);
  if (!file.isFile() || !file.isReadable()) {
    goSilent(QStringLiteral("cannot open the sound %1: no such readable file; the game plays without sound.")
                 .arg(fileName));
    return;
  }
  effect_ = std::make_unique<QSoundEffect>();
  fileName_ = fileName;
  // Decoding is asynchronous: a file that cannot be decoded shows up here,
  // after the hit that opened it has already been counted.
  connect(effect_.get(), &QSoundEffect::statusChanged, this, [this] {
    const QSoundEffect::Status status = effect_->status();
    if (status == QSoundEffect::Loading) return;
    quietWhileLoading_.reset();
    if (status == QSoundEffect::Error) {
      goSilent(QStringLiteral("cannot play the sound %1; the game plays without sound.").arg(fileName_));
    }
  });
  quietWhileLoading_ = std::make_unique<QuietMultimediaWarnings>();
  effect_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void MciSound::goSilent(const QString& why) {
  if (silent_) return;
  silent_ = true;
  warn_(why);
}

}  // namespace platebreak::frontend
