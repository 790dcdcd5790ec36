// Counts the starts of sounds in a recording: raw signed 16-bit little-endian
// stereo at 44100 Hz, as parec writes it.
//
//   e2e_onsets [--floor RMS] [--ratio R] [--live] FILE|-
//   e2e_onsets --loudest FILE|-
//
// The loudness of a recording is the RMS of both channels in windows of 10 ms
// (441 frames). A window is an onset when it is at least --floor loud and at
// least --ratio times as loud as the window two before it. Two before, not
// one: a sound that restarts while it still rings starts somewhere inside a
// window, and that window is only partly louder; the one after it is wholly
// louder than the one before. After an onset the next two windows cannot be
// one (a restart comes at most once per 50 ms tick here).
//
// Prints "onsets N", then one line per onset: its start in milliseconds from
// the beginning of the data. With --live it reads as the data arrives and
// prints each onset at once, followed by the wall-clock time (seconds since the
// epoch, CLOCK_REALTIME) at which its window was complete: the moment the audio
// server handed the sound out. Silence that the server leaves out of a
// recording shortens the timeline, so the counts are trustworthy and the times
// from the beginning are not; the live wall-clock times are.
//
// --loudest prints only the RMS of the loudest window, rounded down: of a
// sound's own file, it tells how loud the start of that sound is.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kWindowFrames = kRate / 100;  // 10 ms
constexpr int kWindowSamples = kWindowFrames * kChannels;
constexpr int kRefractoryWindows = 2;

struct Options {
  double floor = 500.0;  // about -36 dBFS; a null sink is exactly 0 when silent
  double ratio = 1.5;
  bool live = false;
  bool loudest = false;
  std::string path;
};

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr,
               "e2e_onsets: %s\nusage: e2e_onsets [--floor RMS] [--ratio R] [--live] FILE|-\n"
               "       e2e_onsets --loudest FILE|-\n",
               why);
  std::exit(2);
}

double parseNumber(const char* text, const char* what) {
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(text, &end);
  if (errno != 0 || end == text || *end != '\0' || !(value > 0)) usage(what);
  return value;
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--floor" && i + 1 < argc) {
      options.floor = parseNumber(argv[++i], "--floor takes a positive number");
    } else if (arg == "--ratio" && i + 1 < argc) {
      options.ratio = parseNumber(argv[++i], "--ratio takes a positive number");
    } else if (arg == "--live") {
      options.live = true;
    } else if (arg == "--loudest") {
      options.loudest = true;
    } else if (options.path.empty() && (arg == "-" || arg.substr(0, 1) != "-")) {
      options.path = arg;
    } else {
      usage("unknown argument");
    }
  }
  if (options.path.empty()) usage("no input named");
  return options;
}

double wallClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Fed one window at a time; remembers just enough to judge the next.
class OnsetDetector {
 public:
  explicit OnsetDetector(const Options& options) : options_(options) {}

  // True when this window starts a sound.
  bool feed(double rms) {
    const bool loudEnough = rms >= options_.floor;
    const bool rose = rms >= options_.ratio * twoBefore_;
    const bool onset = loudEnough && rose && sinceOnset_ > kRefractoryWindows;
    twoBefore_ = oneBefore_;
    oneBefore_ = rms;
    sinceOnset_ = onset ? 1 : sinceOnset_ + 1;
    return onset;
  }

 private:
  const Options& options_;
  double oneBefore_ = 0.0;
  double twoBefore_ = 0.0;
  int sinceOnset_ = kRefractoryWindows + 1;
};

double windowRms(const std::int16_t* samples) {
  double sum = 0.0;
  for (int i = 0; i < kWindowSamples; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return std::sqrt(sum / kWindowSamples);
}

// Reads exactly one window's bytes unless the input ends; false at the end
// (a partial last window is dropped).
bool readWindow(int fd, std::vector<std::int16_t>& window) {
  auto* bytes = reinterpret_cast<char*>(window.data());
  const std::size_t want = window.size() * sizeof(std::int16_t);
  std::size_t have = 0;
  while (have < want) {
    const ssize_t got = ::read(fd, bytes + have, want - have);
    if (got == 0) return false;
    if (got < 0) {
      if (errno == EINTR) continue;
      std::perror("e2e_onsets: read");
      std::exit(1);
    }
    have += static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  int fd = STDIN_FILENO;
  if (options.path != "-") {
    fd = ::open(options.path.c_str(), O_RDONLY);
    if (fd < 0) {
      std::fprintf(stderr, "e2e_onsets: cannot open %s: %s\n", options.path.c_str(), std::strerror(errno));
      return 1;
    }
  }

  OnsetDetector detector(options);
  std::vector<std::int16_t> window(kWindowSamples);
  std::vector<long> onsetsMs;
  double loudest = 0.0;
  for (long index = 0; readWindow(fd, window); ++index) {
    const double rms = windowRms(window.data());
    loudest = std::max(loudest, rms);
    if (!detector.feed(rms)) continue;
    onsetsMs.push_back(index * 10);
    if (options.live) {
      std::printf("onset %ld %.6f\n", index * 10, wallClock());
      std::fflush(stdout);
    }
  }
  if (options.loudest) {
    std::printf("%.0f\n", std::floor(loudest));
    return 0;
  }
  std::printf("onsets %zu\n", onsetsMs.size());
  for (const long ms : onsetsMs) std::printf("%ld\n", ms);
  return 0;
}
