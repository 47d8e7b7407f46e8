#include "app/core/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>

namespace qv::http {

namespace {

bool libraryReady() {
  // Initialised once for the process; C++ makes the first call thread-safe.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextDeleter {
  void operator()(char* text) const { curl_free(text); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

bool schemeIsHttp(std::string_view scheme) {
  auto is = [scheme](std::string_view name) {
    return std::equal(scheme.begin(), scheme.end(), name.begin(), name.end(),
                      [](char a, char b) { return (a | 0x20) == b; });
  };
  return is("http") || is("https");
}

// The parsed address when it is a well-formed http or https address with a
// host; no scheme is guessed for an address that lacks one.
UrlHandle parseHttpAddress(std::string_view address) {
  if (address.empty() || address.find('\0') != std::string_view::npos) return nullptr;
  UrlHandle url(curl_url());
  if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK)
    return nullptr;
  char* raw = nullptr;
  if (curl_url_get(url.get(), CURLUPART_SCHEME, &raw, 0) != CURLUE_OK) return nullptr;
  std::unique_ptr<char, TextDeleter> scheme(raw);
  if (!schemeIsHttp(scheme.get())) return nullptr;
  return url;
}

struct Sink {
  Bytes body;
  std::size_t cap = 0;
  bool refused = false;  // over the cap or out of memory
};

size_t receive(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  if (n > sink->cap - std::min(sink->cap, sink->body.size())) {
    sink->refused = true;
    return 0;  // ends the transfer
  }
  try {
    sink->body.append(data, n);
  } catch (const std::bad_alloc&) {
    sink->refused = true;
    return 0;
  }
  return n;
}

}  // namespace

Bytes get(std::string_view address) { return get(address, Options{}); }

Bytes get(std::string_view address, const Options& options) {
  UrlHandle url = parseHttpAddress(address);
  if (!url || !libraryReady()) return {};
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return {};

  Sink sink;
  sink.cap = options.maxBodyBytes;
  CURL* h = easy.get();
  curl_easy_setopt(h, CURLOPT_CURLU, url.get());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, std::max(1L, options.connectTimeoutSeconds));
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, options.stallTimeoutSeconds));
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, receive);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);

  switch (curl_easy_perform(h)) {
    case CURLE_FILESIZE_EXCEEDED:     // announced length over the cap
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_UNSUPPORTED_PROTOCOL:  // redirect to another scheme
      return {};
    default:
      // Success, or a transfer that broke off: keep what arrived.
      if (sink.refused) return {};
      return std::move(sink.body);
  }
}

}  // namespace qv::http
