#include "app/crash_note.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <exception>
#include <string>

#include "platform/app/user_folders.h"

#ifndef KEL_VERSION
#define KEL_VERSION "unknown"
#endif

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KEL_SANITIZER_OWNS_SIGNALS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KEL_SANITIZER_OWNS_SIGNALS 1
#endif
#endif

namespace app {
namespace {

// Everything the handler needs is ready before any crash: inside it only write(2), open(2) and
// arithmetic are safe, no allocation and no stdio.
char g_folder[1024];
volatile sig_atomic_t g_writing = 0;

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGABRT: return "SIGABRT (aborted)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    default: return "a fatal signal";
  }
}

// A small fixed buffer appended to without allocating.
struct Text {
  char buf[1400];
  size_t n = 0;
  Text& add(const char* s) {
    while (*s && n + 1 < sizeof buf) buf[n++] = *s++;
    buf[n] = 0;
    return *this;
  }
  Text& num(long long v, int width = 0) {
    char digits[24];
    int k = 0;
    const bool negative = v < 0;
    unsigned long long u = negative ? static_cast<unsigned long long>(-v) : static_cast<unsigned long long>(v);
    do {
      digits[k++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u && k < 23);
    while (k < width && k < 23) digits[k++] = '0';
    if (negative) add("-");
    while (k) {
      const char c[2] = {digits[--k], 0};
      add(c);
    }
    return *this;
  }
};

// Calendar date and time (UTC) of `t` by arithmetic alone: gmtime may lock.
void AddUtc(Text& out, long long t, const char* dateTimeSeparator) {
  long long days = t / 86400, secs = t % 86400;
  if (secs < 0) {
    secs += 86400;
    --days;
  }
  // Days since 1970-01-01 to a civil date (the proleptic Gregorian calendar).
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long d = doy - (153 * mp + 2) / 5 + 1;
  const long long m = mp < 10 ? mp + 3 : mp - 9;
  const long long y = yoe + era * 400 + (m <= 2);
  out.num(y, 4).add("-").num(m, 2).add("-").num(d, 2).add(dateTimeSeparator);
  out.num(secs / 3600, 2).add(":").num(secs / 60 % 60, 2).add(":").num(secs % 60, 2).add("Z");
}

void WriteAll(int fd, const char* s, size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, s, n);
    if (w <= 0) return;
    s += w;
    n -= static_cast<size_t>(w);
  }
}

void WriteNote(const char* what, const char* detail) {
  if (g_writing) return;  // a crash while writing the note: die without a second one
  g_writing = 1;
  const long long now = static_cast<long long>(time(nullptr));
  // Every missing level of the folder, made only now: a run that never crashes leaves nothing.
  for (char* c = g_folder + 1; *c; ++c) {
    if (*c != '/') continue;
    *c = 0;
    mkdir(g_folder, 0700);
    *c = '/';
  }
  mkdir(g_folder, 0700);
  Text path;
  path.add(g_folder).add("/crash-");
  AddUtc(path, now, "T");
  const size_t stem = path.n;
  int fd = -1;
  for (int i = 0; i < 100 && fd < 0; ++i) {
    path.n = stem;
    path.buf[stem] = 0;
    if (i) path.add("-").num(i);
    path.add(".txt");
    fd = ::open(path.buf, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  }
  Text head;
  head.add("kelvora ").add(KEL_VERSION).add(" crashed: ").add(what);
  if (detail && *detail) head.add(": ").add(detail);
  head.add("\ntime: ");
  AddUtc(head, now, " ");
  head.add("\nbacktrace:\n");
  void* frames[64];
  const int count = backtrace(frames, 64);
  if (fd >= 0) {
    WriteAll(fd, head.buf, head.n);
    backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
  }
  Text say;
  say.add("kelvora: crashed: ").add(what);
  if (fd >= 0)
    say.add("; a crash note is in ").add(path.buf).add("\n");
  else
    say.add("; no crash note could be written in ").add(g_folder).add("\n");
  WriteAll(STDERR_FILENO, say.buf, say.n);
}

[[maybe_unused]] void OnSignal(int sig) {
  WriteNote(SignalName(sig), nullptr);
  // Die of the same signal: the default action, raised again once this handler returns.
  signal(sig, SIG_DFL);
  raise(sig);
}

[[maybe_unused]] void OnTerminate() {
  std::string detail;  // the process is ending: allocating here is fine, a signal is not running
  if (const std::exception_ptr e = std::current_exception()) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      detail = ex.what();
    } catch (...) {
      detail = "not a standard exception";
    }
  }
  WriteNote("uncaught exception", detail.c_str());
  signal(SIGABRT, SIG_DFL);
  std::abort();
}

}  // namespace

const char* GameVersion() { return KEL_VERSION; }

bool InstallCrashNotes(const std::filesystem::path& folder) {
#ifdef KEL_SANITIZER_OWNS_SIGNALS
  (void)folder;
  return false;
#else
  const std::string f = (folder.empty() ? platform::Application::stateFolder() : folder).string();
  std::strncpy(g_folder, f.c_str(), sizeof g_folder - 1);
  // The first backtrace() loads the unwinder, which allocates: do it now, not inside a handler.
  void* warm[2];
  backtrace(warm, 2);
  // A stack of its own, so a stack overflow still gets its note.
  static char altStack[64 * 1024];
  stack_t ss{};
  ss.ss_sp = altStack;
  ss.ss_size = sizeof altStack;
  sigaltstack(&ss, nullptr);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) sigaction(sig, &action, nullptr);
  std::set_terminate(OnTerminate);
  return true;
#endif
}

}  // namespace app
