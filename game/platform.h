// What the rules ask of the outside world. The front end implements it with
// Qt and an audio library; tests hand in a fake with scripted draws.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "controls.h"

namespace platebreak {

// A failure that ends the program: the front end shows the message and exits
// with a non-zero status. The rules never catch it.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // A uniform draw in [0, 1). Unreseeded, the sequence is the same every run.
  virtual float Rnd() = 0;
  // Reseed the generator from the clock.
  virtual void Randomize() = 0;
  virtual void Beep() = 0;
  // End the program at once: no further event is handled.
  virtual void End() = 0;
  // The program's own directory, without a trailing separator.
  virtual std::string AppPath() = 0;
  // Send a command ("open", "prev", "play") to the multimedia control with its
  // current settings. Never waits for the sound; reports nothing back.
  virtual void mciCommand(const MMControl& control, std::string_view command) = 0;
};

}  // namespace platebreak
