// Test fixture piece: the loopback HTTPS server of server.py, with a certificate made for
// this run, plus a port that refuses connections.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace kel_test {

class HttpsPeer {
 public:
  // Generates a self-signed certificate for 127.0.0.1 and starts the server. Never hangs:
  // when anything fails, running() is false and error() says what.
  HttpsPeer();
  ~HttpsPeer();
  HttpsPeer(const HttpsPeer&) = delete;
  HttpsPeer& operator=(const HttpsPeer&) = delete;

  bool running() const { return pid_ > 0 && port_ > 0; }
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  std::string url(std::string_view path, std::string_view host = "127.0.0.1") const;
  // The same pages over plain http.
  std::string plainUrl(std::string_view path) const;
  // The certificate the server presents; trusting it is the caller's choice.
  std::string caFile() const { return (dir_ / "cert.pem").string(); }

 private:
  bool makeCertificate();
  bool startServer();
  std::string log(const char* name) const;

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int lifeline_ = -1;
  int port_ = 0;
  int plainPort_ = 0;
  std::string error_;
};

// A loopback port bound but not listening: connecting to it is refused at once.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace kel_test
