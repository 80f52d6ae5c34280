#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "engine/core/log.h"
#include "platform/app/application.h"

namespace platform::Application {
namespace {

struct UrlState {
  bool withSystem = false;
  std::vector<std::string> opened;
};
UrlState& urls() {
  static UrlState s;
  return s;
}

bool Acceptable(const std::string& url) {
  static constexpr std::string_view kSchemes[] = {"http://", "https://", "market://"};
  const bool known = std::any_of(std::begin(kSchemes), std::end(kSchemes), [&](std::string_view scheme) {
    return url.starts_with(scheme) && url.size() > scheme.size();
  });
  // Blanks and control characters never belong in an address we built ourselves.
  const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
  return known && clean;
}

// Double fork: the handler runs detached, and no child is left for us to reap later. The
// arguments are ready before the fork; the children only fork, exec and exit.
void HandToSystem(const std::string& url) {
  char program[] = "xdg-open";
  std::string address = url;
  char* argv[] = {program, address.data(), nullptr};
  const pid_t child = fork();
  if (child < 0) {
    engine::Log::Error("OpenAddress: cannot start the address handler.");
    return;
  }
  if (child == 0) {
    if (fork() == 0) {
      execvp(program, argv);
      _exit(127);
    }
    _exit(0);
  }
  waitpid(child, nullptr, 0);
}

}  // namespace

bool OpenAddress(const std::string& url) {
  if (!Acceptable(url)) {
    engine::Log::Error("OpenAddress refused \"" + url + "\": not an http, https or market address.");
    return false;
  }
  urls().opened.push_back(url);
  engine::Log::Info("OpenAddress: " + url);
  if (urls().withSystem) HandToSystem(url);
  return true;
}

void setOpenAddressesWithSystem(bool allowed) { urls().withSystem = allowed; }
const std::vector<std::string>& openedAddresses() { return urls().opened; }

}  // namespace platform::Application
