// HTTP GET of pictures and pages.
//
// A fetch never reports an error: a request that cannot be made gives no
// bytes, and a read that breaks off gives the bytes that arrived before it
// did. Calls return when the transfer has ended and may come from any thread;
// how the caller waits meanwhile is the waiter's matter (setWaiter).
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "app/core/text.h"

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

// Time-outs below one second count as one second.
struct Options {
  long connectTimeoutSeconds = kConnectTimeoutSeconds;
  long stallTimeoutSeconds = kStallTimeoutSeconds;
  long deadlineSeconds = kDeadlineSeconds;
  std::size_t maxBodyBytes = kMaxBodyBytes;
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
Bytes get(std::string_view address, const Options& options);

// The options get(address) uses; Options{} unless changed (tests shorten the
// deadline).
Options defaultOptions();
void setDefaultOptions(const Options& options);

// Runs a transfer and returns once it has ended. Without a waiter the transfer
// runs on the calling thread. The program's runtime installs one that runs it
// on a worker thread while the user-interface thread goes on with its
// message loop (Runtime::waitAside). An empty waiter removes it.
using Waiter = std::function<void(const std::function<void()>& transfer)>;
void setWaiter(Waiter waiter);

}  // namespace qv::http
