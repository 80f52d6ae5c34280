#pragma once
// kelvora-headless running alongside the test: its script is fed line by line through standard
// input and its output read as it comes, so a test can act while the game runs (start a second
// copy, let go of a lock, kill it). Standard error goes to a file and is read at the end.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

class HeadlessProcess {
 public:
  // `args` follow the executable; "--script -" is added. `env` entries ("HOME=/x") are set on top
  // of the test's environment. Standard error is written to `errFile`.
  HeadlessProcess(const std::string& exe, const std::vector<std::string>& args, const std::vector<std::string>& env,
                  std::string errFile)
      : errFile_(std::move(errFile)) {
    // A write to a game that has already ended must fail, not end the test.
    signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
    std::vector<std::string> argStore = {exe};
    argStore.insert(argStore.end(), args.begin(), args.end());
    argStore.push_back("--script");
    argStore.push_back("-");
    std::vector<char*> argv;
    argv.reserve(argStore.size() + 1);
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore = env;
    const auto overridden = [&env](const char* entry) {
      for (const std::string& e : env)
        if (std::strncmp(entry, e.c_str(), e.find('=') + 1) == 0) return true;
      return false;
    };
    for (char** e = environ; *e; ++e)
      if (!overridden(*e)) envStore.emplace_back(*e);
    std::vector<char*> envp;
    envp.reserve(envStore.size() + 1);
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    const int err = ::open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);

    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      if (err >= 0) dup2(err, 2);
      execve(exe.c_str(), argv.data(), envp.data());
      _exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    if (err >= 0) ::close(err);
    in_ = in[1];
    out_ = out[0];
  }
  ~HeadlessProcess() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    closeInput();
    if (out_ >= 0) ::close(out_);
    std::remove(errFile_.c_str());
  }
  HeadlessProcess(const HeadlessProcess&) = delete;
  HeadlessProcess& operator=(const HeadlessProcess&) = delete;

  bool started() const { return pid_ > 0 && in_ >= 0; }

  void send(const std::string& lines) {
    for (size_t done = 0; in_ >= 0 && done < lines.size();) {
      const ssize_t n = ::write(in_, lines.data() + done, lines.size() - done);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }

  // The next line of standard output, or nothing when none came within `wait` (or it ended).
  std::optional<std::string> readLine(std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
      if (const size_t nl = buffer_.find('\n'); nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        return line;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || out_ < 0) return std::nullopt;
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[4096];
      const ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }

  // Ends the script and waits for the process; its exit status (128 + signal when killed).
  int finish() {
    closeInput();
    while (readLine(std::chrono::seconds(120))) {
    }
    return wait();
  }

  void killHard() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    wait();
  }

  std::string errors() const {
    std::ifstream in(errFile_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

 private:
  void closeInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
  }
  int wait() {
    if (status_ >= 0 || pid_ <= 0) return status_;
    int raw = 0;
    if (waitpid(pid_, &raw, 0) != pid_) return status_;
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return status_;
  }

  std::string errFile_;
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  int status_ = -1;
  std::string buffer_;
};

}  // namespace testing_support
