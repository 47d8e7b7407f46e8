// HTTP GET of pictures and pages.
//
// A fetch never reports an error: a request that cannot be made gives no
// bytes, and a read that breaks off gives the bytes that arrived before it
// did. Calls block until the transfer has ended and may come from any thread:
// the windows call them from a worker thread, never from the interface thread.
// A transfer can be aborted from another thread at once (Abort).
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace qv::http {

// Time allowed to resolve the host and open the connection (TLS included).
inline constexpr long kConnectTimeoutSeconds = 30;
// A transfer is given up when less than one byte per second has arrived
// over this many seconds (waiting for the answer counts as well).
inline constexpr long kStallTimeoutSeconds = 30;
// No fetch takes longer than this, however slowly its bytes arrive; one that
// would is given up and gives no bytes, as a request that failed.
inline constexpr long kDeadlineSeconds = 60;
// Bodies larger than this are refused: nothing is returned for them.
inline constexpr std::size_t kMaxBodyBytes = 64u * 1024 * 1024;
// Sent with every request.
inline constexpr const char* kUserAgent = "Mozilla/5.0 (compatible; Qarvelo/1.0)";

using Clock = std::chrono::steady_clock;

// Time-outs below one second count as one second.
struct Options {
  long connectTimeoutSeconds = kConnectTimeoutSeconds;
  long stallTimeoutSeconds = kStallTimeoutSeconds;
  long deadlineSeconds = kDeadlineSeconds;
  std::size_t maxBodyBytes = kMaxBodyBytes;
  // A point in time no transfer goes past, besides deadlineSeconds: work that
  // shares one overall deadline passes it to each of its fetches.
  Clock::time_point until = Clock::time_point::max();
};

// Ends the transfers of the calls it is given to, from any thread, at once:
// they give no bytes. Once aborted it stays aborted.
class Abort {
 public:
  Abort() = default;
  Abort(const Abort&) = delete;
  Abort& operator=(const Abort&) = delete;
  void abort();
  bool aborted() const { return aborted_.load(); }

 private:
  friend class Transfers;
  std::atomic<bool> aborted_{false};
  std::mutex mutex_;
  void* waiting_ = nullptr;  // the transfers being waited on, woken by abort()
};

// The body of a GET of an http:// or https:// address, whatever the status.
// HTTP/1.0 is used; redirects to http or https addresses are followed (up to
// 10); certificates are checked against the system's CA store; any content
// encoding the library knows is accepted and decoded.
// Empty for any other scheme, an address that does not parse, a request that
// cannot be made, a redirect that cannot be followed and a body over the cap.
// A transfer that breaks off (connection closed early, stall time-out) gives
// the bytes received until then; one that passes its deadline gives none.
// The one-argument form uses defaultOptions().
Bytes get(std::string_view address);
Bytes get(std::string_view address, const Options& options, Abort* abort = nullptr);
// The bodies of several GETs, as get() gives each, in the order of the
// addresses; the transfers run at the same time.
std::vector<Bytes> getAll(const std::vector<Bytes>& addresses, const Options& options, Abort* abort = nullptr);

// The options get(address) uses; Options{} unless changed (tests shorten the
// deadline).
Options defaultOptions();
void setDefaultOptions(const Options& options);

}  // namespace qv::http
