#include "core/http.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "support/test_http_server.h"

using qv::Bytes;
using Clock = std::chrono::steady_clock;
namespace http = qv::http;

namespace {

// Bytes that would be mangled by text handling: NUL, high bytes, CR LF.
const Bytes kPicture = Bytes("\xFF\xD8\xFF\xE0\0\x10JFIF\0\r\n\x80\xFE", 16) + "tail";

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

TEST(Http, ReturnsTheBodyWhateverTheStatus) {
  struct Case { int status; Bytes body; };
  const Case cases[] = {{200, kPicture}, {200, ""}, {404, "<h1>not here</h1>"}, {500, "broken"}};
  TestHttpServer server;
  for (const auto& c : cases) {
    server.route("/x", TestHttpServer::status(c.status, c.body));
    EXPECT_EQ(http::get(server.url("/x")), c.body) << "status " << c.status;
  }
}

TEST(Http, SendsAnHttp10GetWithItsUserAgent) {
  TestHttpServer server;
  server.route("/a.jpg?v=1", TestHttpServer::ok(kPicture, "image/jpeg"));
  ASSERT_EQ(http::get(server.url("/a.jpg?v=1")), kPicture);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")), "GET /a.jpg?v=1 HTTP/1.0");
  EXPECT_NE(requests[0].find(std::string("\r\nUser-Agent: ") + http::kUserAgent + "\r\n"), std::string::npos);
  EXPECT_NE(requests[0].find("\r\nAccept-Encoding: "), std::string::npos);
}

TEST(Http, AcceptsAnUppercaseScheme) {
  TestHttpServer server;
  server.route("/a", TestHttpServer::ok("fine"));
  std::string address = server.url("/a");
  address.replace(0, 4, "HTTP");
  EXPECT_EQ(http::get(address), "fine");
}

TEST(Http, DecodesACompressedBody) {
  const Bytes gzipped("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x0b\x4c\x2c\x2a\x4b\xcd\xc9\x57\x28\xc8"
                      "\x4c\x2e\x29\x2d\x4a\x55\x48\xaa\x2c\x49\x2d\x06\x00\x24\x7b\x6f\xe6\x15\x00\x00\x00",
                      41);
  TestHttpServer server;
  server.route("/z", TestHttpServer::status(200, gzipped, {"Content-Encoding: gzip"}));
  EXPECT_EQ(http::get(server.url("/z")), "Qarvelo picture bytes");
}

TEST(Http, FollowsRedirectsToHttpAddresses) {
  TestHttpServer server;
  server.route("/old", TestHttpServer::redirect("/new"));
  server.route("/new", TestHttpServer::redirect(server.url("/final"), 301));
  server.route("/final", TestHttpServer::ok(kPicture));
  EXPECT_EQ(http::get(server.url("/old")), kPicture);
  EXPECT_EQ(server.requests().size(), 3u);
}

// A redirect that cannot be followed is a failed fetch: no bytes, not the
// body of the redirect answer.
TEST(Http, GivesNothingForARedirectItMustNotFollow) {
  TestHttpServer server;
  const std::string hostPort = "127.0.0.1:" + std::to_string(server.port());
  const std::string targets[] = {"file:///etc/passwd", "ftp://" + hostPort + "/x",
                                 "ftps://" + hostPort + "/x", "gopher://" + hostPort + "/x"};
  for (const auto& target : targets) {
    server.route("/r", TestHttpServer::redirect(target));
    const int before = server.connections();
    EXPECT_EQ(http::get(server.url("/r"), {.connectTimeoutSeconds = 2, .stallTimeoutSeconds = 2}), "")
        << target;
    EXPECT_EQ(server.connections(), before + 1) << target << " was followed";
  }
  server.route("/loop", TestHttpServer::redirect("/loop"));
  EXPECT_EQ(http::get(server.url("/loop")), "");
}

TEST(Http, MakesNoRequestForOtherAddresses) {
  TestHttpServer server;
  server.route("/a", TestHttpServer::ok("should not be fetched"));
  const std::string hostPort = "127.0.0.1:" + std::to_string(server.port());
  const std::string addresses[] = {
      "",
      "file:///etc/passwd",
      "ftp://" + hostPort + "/a",
      "gopher://" + hostPort + "/a",
      "dict://" + hostPort + "/a",
      hostPort + "/a",                          // no scheme
      "//" + hostPort + "/a",
      "http://",
      "http:// 127.0.0.1/a",
      "not an address",
      "http://" + hostPort + "/a" + std::string("\0x", 2),
      "http://" + hostPort + "/a b",
  };
  for (const auto& address : addresses) EXPECT_EQ(http::get(address), "") << address;
  EXPECT_TRUE(server.requests().empty());
}

TEST(Http, GivesNothingWhenTheRequestCannotBeMade) {
  TestHttpServer server;  // plain HTTP: a TLS handshake with it fails
  server.route("/a", TestHttpServer::ok("plain"));
  const std::string addresses[] = {
      "http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/a",
      "https://127.0.0.1:" + std::to_string(server.port()) + "/a",
  };
  for (const auto& address : addresses) EXPECT_EQ(http::get(address), "") << address;
}

TEST(Http, KeepsTheBytesOfABrokenRead) {
  TestHttpServer server;
  const Bytes part(300, 'p');
  server.route("/closed", TestHttpServer::cutOff(1000, part));
  server.route("/stalled", TestHttpServer::cutOff(1000, part, /*hold=*/true));
  EXPECT_EQ(http::get(server.url("/closed")), part);

  // The library measures the speed over the last few seconds, so the bytes
  // that came first delay the time-out by about five seconds.
  const auto start = Clock::now();
  EXPECT_EQ(http::get(server.url("/stalled"), {.stallTimeoutSeconds = 1}), part);
  EXPECT_LT(secondsSince(start), 15.0);
}

TEST(Http, GivesUpOnAServerThatNeverAnswers) {
  TestHttpServer server;
  server.route("/silent", TestHttpServer::silent());
  const auto start = Clock::now();
  EXPECT_EQ(http::get(server.url("/silent"), {.stallTimeoutSeconds = 1}), "");
  const double took = secondsSince(start);
  EXPECT_GE(took, 0.9);
  EXPECT_LT(took, 8.0);
}

// One byte every 0.3 s passes the stall check for ever; the deadline still
// ends the fetch, which then gives no bytes, as a failed request does.
TEST(Http, GivesUpAtTheDeadlineHoweverSteadilyBytesCome) {
  TestHttpServer server;
  server.route("/slow", TestHttpServer::trickle(Bytes(100, 's'), std::chrono::milliseconds(300)));
  const auto start = Clock::now();
  EXPECT_EQ(http::get(server.url("/slow"), {.stallTimeoutSeconds = 1, .deadlineSeconds = 2}), "");
  const double took = secondsSince(start);
  EXPECT_GE(took, 1.9);
  EXPECT_LT(took, 5.0);

  // The default options are what the one-argument form uses.
  const http::Options before = http::defaultOptions();
  EXPECT_EQ(before.deadlineSeconds, http::kDeadlineSeconds);
  http::setDefaultOptions({.deadlineSeconds = 1});
  const auto again = Clock::now();
  EXPECT_EQ(http::get(server.url("/slow")), "");
  EXPECT_LT(secondsSince(again), 4.0);
  http::setDefaultOptions(before);
}

// A listener whose accept queue is full drops further connection attempts, so
// the connection cannot be opened and only the connect time-out ends the wait.
TEST(Http, GivesUpOnAConnectionThatNeverOpens) {
  int port = 0;
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(listener, 0), 0);
  ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  port = ntohs(addr.sin_port);
  std::vector<int> fillers;
  for (int i = 0; i < 2; ++i) {  // fills the queue; never accepted
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    fillers.push_back(fd);
  }
  // The first one's connection made, it waits in the accept queue, which is
  // full from then on.
  pollfd made{fillers[0], POLLOUT, 0};
  ASSERT_EQ(poll(&made, 1, 10000), 1);
  int error = -1;
  socklen_t errorSize = sizeof error;
  ASSERT_EQ(getsockopt(fillers[0], SOL_SOCKET, SO_ERROR, &error, &errorSize), 0);
  ASSERT_EQ(error, 0);

  const auto start = Clock::now();
  EXPECT_EQ(http::get("http://127.0.0.1:" + std::to_string(port) + "/a",
                      {.connectTimeoutSeconds = 1, .stallTimeoutSeconds = 1}),
            "");
  EXPECT_LT(secondsSince(start), 8.0);
  for (int fd : fillers) close(fd);
  close(listener);
}

TEST(Http, RefusesABodyOverTheCap) {
  TestHttpServer server;
  // Larger than one read of the library, so an unsized body arrives in pieces.
  const Bytes atCap(100'000, 'a');
  const Bytes overCap(100'001, 'o');
  server.route("/at", TestHttpServer::ok(atCap));
  server.route("/over", TestHttpServer::ok(overCap));
  // No Content-Length: the body runs until the connection closes.
  server.route("/unsized", {"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + overCap});
  const http::Options small{.maxBodyBytes = atCap.size()};
  EXPECT_EQ(http::get(server.url("/at"), small), atCap);
  EXPECT_EQ(http::get(server.url("/over"), small), "");
  EXPECT_EQ(http::get(server.url("/unsized"), small), "");
  EXPECT_EQ(http::get(server.url("/unsized")), overCap);
}
