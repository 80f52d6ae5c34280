/*
 * Runs a throwaway HTTPS server as a child process for tests, and separately reserves a loopback
 * port on which nothing listens. Construction goes in a fixed order: temporary folder,
 * certificate, then server, because the server is given the certificate and key by path. The first
 * step that fails stores a message and stops the rest. The server reports its two port numbers on
 * its stdout, and the URL builders use them. Destruction ends the child before deleting the folder
 * that holds its files.
 */
#include "https_peer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace kel_test {

namespace {

constexpr auto kStartDeadline = std::chrono::seconds(15);

std::filesystem::path makeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kel-http-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so the pattern itself becomes the folder's
  // name. An empty path tells the constructor that this failed.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// Spawns argv[0] from PATH; stdout goes to `stdoutFd` (or the log), stderr to `logPath`,
// stdin comes from `stdinFd` (or /dev/null).
pid_t spawn(const std::vector<std::string>& args, const std::filesystem::path& logPath, int stdoutFd, int stdinFd = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child performs these actions in the order they are added. The log must be opened as stderr
  // first, because stdout may be copied from it next.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // Callers pass pipe ends that are marked close-on-exec. The copy made by dup2 does not carry
  // that mark, so it is the one that survives into the new program.
  if (stdoutFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
  else
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  if (stdinFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns an error number instead of setting errno; callers only see -1.
  return rc == 0 ? pid : -1;
}

}  // namespace

HttpsPeer::HttpsPeer() : dir_(makeTempDir()) {
  if (dir_.empty()) {
    error_ = "cannot create a temporary folder";
    return;
  }
  if (makeCertificate()) startServer();
}

HttpsPeer::~HttpsPeer() {
  if (lifeline_ >= 0) close(lifeline_);
  if (pid_ > 0) {
    // waitpid has to follow the signal: it reaps the child, and the folder is removed only once
    // the server has exited.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
}

std::string HttpsPeer::url(std::string_view path, std::string_view host) const {
  return "https://" + std::string(host) + ":" + std::to_string(port_) + std::string(path);
}

std::string HttpsPeer::plainUrl(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(plainPort_) + std::string(path);
}

std::string HttpsPeer::log(const char* name) const {
  std::ifstream in(dir_ / name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool HttpsPeer::makeCertificate() {
  // The key is left unencrypted (-nodes) so that no passphrase is needed, and the address is
  // repeated as a subjectAltName because clients match an IP address against that field.
  const pid_t pid = spawn({KEL_OPENSSL, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                           "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                           "-keyout", (dir_ / "key.pem").string(), "-out", caFile()},
                          dir_ / "openssl.log", -1);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error_ = "openssl could not make a test certificate: " + log("openssl.log");
    return false;
  }
  return true;
}

bool HttpsPeer::startServer() {
  int out[2];
  int lifeline[2];  // we hold the write end; the server exits when it closes with us
  // Close-on-exec keeps our own pipe ends out of the child. If the child inherited the lifeline's
  // write end, it would hold its own stdin open and never see end of file.
  if (pipe2(out, O_CLOEXEC) != 0) {
    error_ = "cannot create a pipe";
    return false;
  }
  if (pipe2(lifeline, O_CLOEXEC) != 0) {
    close(out[0]);
    close(out[1]);
    error_ = "cannot create a pipe";
    return false;
  }
  pid_ = spawn({KEL_PYTHON3, KEL_HTTP_TEST_SERVER, "--cert", caFile(), "--key", (dir_ / "key.pem").string()},
               dir_ / "server.log", out[1], lifeline[0]);
  // While our copy of the write end stays open, a dead server would not show up as EOF in the loop
  // below.
  close(out[1]);
  close(lifeline[0]);
  lifeline_ = lifeline[1];
  if (pid_ < 0) {
    close(out[0]);
    error_ = "cannot start " KEL_PYTHON3;
    return false;
  }

  // The server prints "listening <https port> <http port>" once it accepts connections; EOF means it died.
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
  while (line.find('\n') == std::string::npos) {
    // The time left is worked out again on each pass, so output arriving in pieces cannot extend
    // the wait: after 4 seconds, poll gets at most 11000 ms.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{out[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[128];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, static_cast<std::size_t>(n));
  }
  close(out[0]);
  // "listening 40001 40002" fills both ports. On failure port_ returns to 0, which makes running()
  // false, while pid_ is kept so that the destructor still stops and reaps the child.
  if (std::sscanf(line.c_str(), "listening %d %d", &port_, &plainPort_) != 2 || port_ <= 0 || plainPort_ <= 0) {
    port_ = 0;
    error_ = "test server did not start: " + log("server.log");
    return false;
  }
  return true;
}

ClosedPort::ClosedPort() {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Zeroed, so sin_port is 0 and the kernel picks a free port at bind; getsockname then reads back
  // which one. If any step fails, port() stays 0.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // Holding the port bound keeps anyone else from starting to listen on it mid-test.
  if (fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port_ = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace kel_test
