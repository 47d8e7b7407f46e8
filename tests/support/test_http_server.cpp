/*
 * A loopback HTTP server for tests. One background thread accepts connections one after another,
 * reads each request head, and answers it from a table of canned responses keyed by path, or with
 * 404. After answering, it either closes the connection or keeps it open until destruction. The
 * static helpers build each response as its complete bytes. `trickle` and `cutOff` shape how those
 * bytes go out. Routes, recorded requests and the connection count are shared with the test thread
 * under the mutex, and a pipe wakes every wait so the destructor can stop the thread.
 */
#include "support/test_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace {

// Any code outside these five gets the phrase "Status".
const char* reason(int code) {
  switch (code) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// The length is passed in rather than measured, so `cutOff` can announce more bytes than it sends.
std::string head(int code, std::size_t length, const std::vector<std::string>& headers) {
  std::string out = "HTTP/1.1 " + std::to_string(code) + " " + reason(code) + "\r\n";
  for (const auto& h : headers) out += h + "\r\n";
  out += "Content-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
  return out;
}

sockaddr_in loopback(int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return addr;
}

// A TCP socket bound to 127.0.0.1 on a port the system picks; sets `port`.
int bindLoopback(int& port) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr = loopback(0);
  socklen_t len = sizeof addr;
  // Binding to port 0 lets the system choose, and getsockname reads back which port it chose.
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    if (fd >= 0) close(fd);
    throw std::runtime_error("test server: cannot bind 127.0.0.1");
  }
  port = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

TestHttpServer::Response TestHttpServer::status(int code, std::string_view body,
                                                const std::vector<std::string>& headers) {
  return {head(code, body.size(), headers) + std::string(body)};
}

TestHttpServer::Response TestHttpServer::ok(std::string_view body, std::string_view contentType) {
  return status(200, body, {"Content-Type: " + std::string(contentType)});
}

TestHttpServer::Response TestHttpServer::redirect(std::string_view location, int code) {
  return status(code, "moved", {"Location: " + std::string(location), "Content-Type: text/plain"});
}

// With `hold`, the connection stays open after the short body, so the client waits for the missing
// bytes instead of seeing the end.
TestHttpServer::Response TestHttpServer::cutOff(std::size_t announced, std::string_view sent, bool hold) {
  return {head(200, announced, {"Content-Type: application/octet-stream"}) + std::string(sent), hold};
}

TestHttpServer::Response TestHttpServer::trickle(std::string_view body, std::chrono::milliseconds pause) {
  Response r = ok(body);
  // The body starts right after the head. For an 80-byte head and body "abc", bytes 0 to 79 go in
  // one send and 'a' follows at once. 'b' and 'c' each follow a pause.
  r.trickleFrom = r.bytes.size() - body.size();
  r.pause = pause;
  return r;
}

int TestHttpServer::closedPort() {
  // These sockets are bound but never listen, so connections to the port are refused. Keeping them
  // open keeps the port from being given to another socket.
  static std::vector<int> held;  // never closed: the ports stay taken
  int port = 0;
  held.push_back(bindLoopback(port));
  return port;
}

TestHttpServer::TestHttpServer() {
  listener_ = bindLoopback(port_);
  if (listen(listener_, 16) != 0 || pipe2(wake_, O_CLOEXEC) != 0) {
    close(listener_);
    throw std::runtime_error("test server: cannot listen");
  }
  thread_ = std::thread([this] { run(); });
}

TestHttpServer::~TestHttpServer() {
  (void)!write(wake_[1], "x", 1);
  thread_.join();
  // Only the server thread touches `held_`, so it is read only after the join.
  for (int fd : held_) close(fd);
  close(listener_);
  close(wake_[0]);
  close(wake_[1]);
}

void TestHttpServer::route(const std::string& path, Response response) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(response);
}

std::string TestHttpServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<std::string> TestHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int TestHttpServer::connections() const {
  std::lock_guard lock(mutex_);
  return connections_;
}

// Returns true only when `fd` is ready and no stop has been asked for. It waits without a timeout.
bool TestHttpServer::waitFor(int fd, short events) const {
  pollfd fds[2] = {{fd, events, 0}, {wake_[0], POLLIN, 0}};
  for (;;) {
    int n = poll(fds, 2, -1);
    if (n < 0 && errno == EINTR) continue;
    return n > 0 && !(fds[1].revents & POLLIN);
  }
}

void TestHttpServer::run() {
  while (waitFor(listener_, POLLIN)) {
    int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (client < 0) continue;
    {
      std::lock_guard lock(mutex_);
      ++connections_;
    }
    if (serve(client)) {
      // Held connections are closed only by the destructor.
      held_.push_back(client);
    } else {
      // Shutting down the write side first sends the end of the stream before the socket goes.
      shutdown(client, SHUT_WR);
      close(client);
    }
  }
}

bool TestHttpServer::serve(int client) {
  // Read the request head.
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    if (!waitFor(client, POLLIN)) return false;
    ssize_t n = recv(client, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;
    request.append(buffer, static_cast<size_t>(n));
    // Not a request line (a TLS handshake, say): drop the connection.
    if (request[0] < 'A' || request[0] > 'Z') return false;
  }
  // Drops the blank line and anything after it.
  request.resize(request.find("\r\n\r\n"));

  // "GET /path HTTP/1.0": the path runs from the first space to the next.
  const auto from = request.find(' ') + 1;
  const std::string path = request.substr(from, request.find(' ', from) - from);
  Response response = status(404, "not found");
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    // The response is copied under the lock, so a later `route` cannot change one already being
    // sent.
    if (auto it = routes_.find(path); it != routes_.end()) response = it->second;
  }

  std::string_view rest = response.bytes;
  std::size_t sent = 0;
  while (!rest.empty()) {
    const bool trickling = response.pause.count() > 0 && sent >= response.trickleFrom;
    if (trickling && sent > response.trickleFrom) {
      // Sleeps for the pause unless the server is told to stop.
      pollfd wake{wake_[0], POLLIN, 0};
      // This poll is a sleep for the pause. It returns early with a nonzero result only when the
      // wake pipe signals a stop, or on error.
      if (poll(&wake, 1, static_cast<int>(response.pause.count())) != 0) return false;
    }
    if (!waitFor(client, POLLOUT)) return false;
    std::size_t chunk = rest.size();
    if (trickling) chunk = 1;
    else if (response.pause.count() > 0) chunk = response.trickleFrom - sent;  // the head, at once
    ssize_t n = send(client, rest.data(), chunk, MSG_NOSIGNAL);
    // The socket is non-blocking, so a send can still find no room after POLLOUT.
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (n <= 0) return false;  // the client went away
    rest.remove_prefix(static_cast<size_t>(n));
    sent += static_cast<size_t>(n);
  }
  return response.hold;
}
