// HTTP GET of pictures and pages.
//
// A fetch never reports an error: a request that cannot be made gives no
// bytes, and a read that breaks off gives the bytes that arrived before it
// did. Calls block until the transfer ends and may run on any thread.
#pragma once

#include <cstddef>
#include <string_view>

#include "app/core/text.h"

namespace qv::http {

// Time allowed to resolve the host and open the connection (TLS included).
inline constexpr long kConnectTimeoutSeconds = 30;
// A transfer is given up when less than one byte per second has arrived
// over this many seconds (waiting for the answer counts as well).
inline constexpr long kStallTimeoutSeconds = 30;
// Bodies larger than this are refused: nothing is returned for them.
inline constexpr std::size_t kMaxBodyBytes = 64u * 1024 * 1024;
// Sent with every request.
inline constexpr const char* kUserAgent = "Mozilla/5.0 (compatible; Qarvelo/1.0)";

// Time-outs below one second count as one second.
struct Options {
  long connectTimeoutSeconds = kConnectTimeoutSeconds;
  long stallTimeoutSeconds = kStallTimeoutSeconds;
  std::size_t maxBodyBytes = kMaxBodyBytes;
};

// The body of a GET of an http:// or https:// address, whatever the status.
// HTTP/1.0 is used; redirects to http or https addresses are followed (up to
// 10); certificates are checked against the system's CA store; any content
// encoding the library knows is accepted and decoded.
// Empty for any other scheme, an address that does not parse, a request that
// cannot be made, a redirect that cannot be followed and a body over the cap.
// A transfer that breaks off (connection closed early, stall time-out) gives
// the bytes received until then.
Bytes get(std::string_view address);
Bytes get(std::string_view address, const Options& options);

}  // namespace qv::http
