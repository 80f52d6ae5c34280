#pragma once
// Sound libraries that find no device write a page of their own diagnostics straight to the
// process's standard error (the ALSA library does, below SDL's reach). While one of these is in
// scope, standard error goes nowhere; it comes back when it ends. Only for start-up steps that
// run before the game's own threads do, since it silences the whole process meanwhile.
namespace desktop {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;  // standard error as it was, or -1 when it could not be put aside
};

}  // namespace desktop
