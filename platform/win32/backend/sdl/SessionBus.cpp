// The first step of D-Bus's handshake (the NUL byte, AUTH EXTERNAL with our uid), over the
// address's Unix socket, with a deadline: a bus that accepts connections and never answers is
// told apart from one that works, and from none at all, in at most a quarter of a second.
#include "SessionBus.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace win32::sdl {

namespace {

constexpr int kAnswerMs = 250;

// The value of key= in the first entry of a D-Bus address ("unix:path=/run/...,guid=...").
std::string Value(const std::string& entry, const std::string& key) {
  const size_t colon = entry.find(':');
  size_t at = colon == std::string::npos ? std::string::npos : colon + 1;
  while (at != std::string::npos && at < entry.size()) {
    const size_t end = entry.find(',', at);
    const std::string pair = entry.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (pair.compare(0, key.size() + 1, key + "=") == 0) return pair.substr(key.size() + 1);
    at = end == std::string::npos ? end : end + 1;
  }
  return "";
}

bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                            std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, events, 0};
    const int got = poll(&p, 1, static_cast<int>(left.count()));
    if (got > 0) return (p.revents & events) != 0;
    if (got == 0) return false;
  }
}

}  // namespace

bool SessionBusAnswers() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) return false;
  std::string entry = address;
  entry = entry.substr(0, entry.find(';'));
  if (entry.compare(0, 5, "unix:") != 0) return true;  // another transport: SDL's own business
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  std::string path = Value(entry, "path");
  size_t offset = 0;
  if (path.empty()) {
    path = Value(entry, "abstract");
    if (path.empty()) return true;  // runtime= or tmpdir=: left to SDL
    offset = 1;                     // an abstract name starts with a NUL byte
  }
  if (path.size() + offset >= sizeof where.sun_path) return false;
  std::memcpy(where.sun_path + offset, path.data(), path.size());
  const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMs);
  bool answers = false;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&where), length) == 0 ||
      (errno == EINPROGRESS && WaitFor(fd, POLLOUT, deadline))) {
    char uid[16];
    std::snprintf(uid, sizeof uid, "%u", static_cast<unsigned>(getuid()));
    std::string hello(1, '\0');
    hello += "AUTH EXTERNAL ";
    for (const char* c = uid; *c; ++c) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(*c));
      hello += hex;
    }
    hello += "\r\n";
    if (send(fd, hello.data(), hello.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(hello.size()) &&
        WaitFor(fd, POLLIN, deadline)) {
      char reply[64];
      const ssize_t got = recv(fd, reply, sizeof reply, 0);
      // OK or REJECTED: a bus that talks, whatever it thinks of us.
      answers = got > 0;
    }
  }
  close(fd);
  return answers;
}

}  // namespace win32::sdl
