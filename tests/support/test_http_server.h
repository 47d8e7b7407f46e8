// A small HTTP server on 127.0.0.1 for tests: scripted answers per path,
// served from a background thread on a port the system chooses.
//
//   TestHttpServer srv;
//   srv.route("/a.jpg", TestHttpServer::ok(bytes, "image/jpeg"));
//   qv::http::get(srv.url("/a.jpg"));
//
// Connections are served one after another; each answer ends by closing the
// connection unless it holds it open. Paths without a route get a 404.
// The destructor stops the thread and closes every connection.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class TestHttpServer {
public:
  struct Response {
    std::string bytes;  // sent as they are: status line, headers, body
    bool hold = false;  // keep the connection open afterwards, sending nothing
    // From byte `trickleFrom` on, one byte every `pause` (none when zero).
    std::size_t trickleFrom = 0;
    std::chrono::milliseconds pause{0};
  };

  // Status line, Content-Length and the given extra header lines, then body.
  static Response status(int code, std::string_view body,
                         const std::vector<std::string>& headers = {});
  static Response ok(std::string_view body, std::string_view contentType = "application/octet-stream");
  static Response redirect(std::string_view location, int code = 302);
  // Announces Content-Length `announced`, sends `sent` and closes (or holds).
  static Response cutOff(std::size_t announced, std::string_view sent, bool hold = false);
  // A 200 answer whose body comes one byte every `pause`, then the connection
  // closes. The server serves nobody else meanwhile.
  static Response trickle(std::string_view body, std::chrono::milliseconds pause);
  // Reads the request and never answers.
  static Response silent() { return {"", true}; }

  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  void route(const std::string& path, Response response);
  int port() const { return port_; }
  std::string url(std::string_view path) const;  // "http://127.0.0.1:<port>" + path
  // The request heads received so far (request line and header lines).
  std::vector<std::string> requests() const;
  // Connections accepted so far, with or without a request on them.
  int connections() const;

  // A loopback port on which nothing listens: connections to it are refused.
  // It stays bound, unlistened, until the process ends, so that no other
  // server (another test's, running at the same time) can take it meanwhile.
  static int closedPort();

private:
  void run();
  bool serve(int client);  // true when the connection is to be held open
  bool waitFor(int fd, short events) const;  // false once the server stops

  int listener_ = -1;
  int wake_[2] = {-1, -1};
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, Response> routes_;
  std::vector<std::string> requests_;
  int connections_ = 0;
  std::vector<int> held_;  // only touched by the server thread
  std::thread thread_;
};
