// A server on 127.0.0.1 in a child process of its own, for the benchmarks:
// it accepts connection after connection and hands each to `serve`, until it
// is killed. Gives the child's process id (-1 when the port can't be had) and
// the port it listens on.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace bench {

inline pid_t serveInChild(int& port, const std::function<void(int connection)>& serve) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener, 64) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    return -1;
  port = ntohs(addr.sin_port);
  const pid_t server = fork();
  if (server != 0) {
    close(listener);
    return server;
  }
  signal(SIGPIPE, SIG_IGN);
  for (;;) {
    const int c = accept(listener, nullptr, nullptr);
    if (c >= 0) serve(c);
  }
}

// Reads a request's head (what one read gives) from the connection.
inline std::string readRequest(int connection) {
  char request[4096];
  const ssize_t n = read(connection, request, sizeof request - 1);
  return n > 0 ? std::string(request, static_cast<size_t>(n)) : std::string();
}

// Sends a 200 answer with the body and closes the connection.
inline void answerAndClose(int connection, const std::string& contentType, const char* body, size_t size) {
  const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: " +
                             std::to_string(size) + "\r\nConnection: close\r\n\r\n" + std::string(body, size);
  for (size_t sent = 0; sent < answer.size();) {
    const ssize_t w = write(connection, answer.data() + sent, answer.size() - sent);
    if (w <= 0) break;
    sent += static_cast<size_t>(w);
  }
  close(connection);
}

}  // namespace bench
