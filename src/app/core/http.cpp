#include "app/core/http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <new>
#include <string>

namespace qv::http {

namespace {

// libcurl is loaded on the first request rather than with the program: it
// brings some thirty libraries along, which would slow every start-up.
struct CurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_url) url;
  decltype(&curl_url_set) url_set;
  decltype(&curl_url_get) url_get;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_free) free;
};

template <class F>
bool bind(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

// The loaded and initialised library, or null when it can't be had (then no
// request can be made). Loaded once; C++ makes the first call thread-safe.
const CurlLibrary* curl() {
  static const CurlLibrary* loaded = []() -> const CurlLibrary* {
    void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!h) return nullptr;
    static CurlLibrary c;
    bool ok = bind(h, "curl_global_init", c.global_init) && bind(h, "curl_easy_init", c.easy_init) &&
              bind(h, "curl_easy_setopt", c.easy_setopt) && bind(h, "curl_easy_perform", c.easy_perform) &&
              bind(h, "curl_easy_cleanup", c.easy_cleanup) && bind(h, "curl_url", c.url) &&
              bind(h, "curl_url_set", c.url_set) && bind(h, "curl_url_get", c.url_get) &&
              bind(h, "curl_url_cleanup", c.url_cleanup) && bind(h, "curl_free", c.free);
    if (!ok || c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &c;
  }();
  return loaded;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl()->easy_cleanup(easy); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { curl()->url_cleanup(url); }
};
struct TextDeleter {
  void operator()(char* text) const { curl()->free(text); }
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
  UrlHandle url(curl()->url());
  if (!url || curl()->url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK)
    return nullptr;
  char* raw = nullptr;
  if (curl()->url_get(url.get(), CURLUPART_SCHEME, &raw, 0) != CURLUE_OK) return nullptr;
  std::unique_ptr<char, TextDeleter> scheme(raw);
  if (!schemeIsHttp(scheme.get())) return nullptr;
  return url;
}

struct Sink {
  Bytes body;
  std::size_t cap = 0;
  bool refused = false;  // over the cap or out of memory
  std::chrono::steady_clock::time_point deadline;
  bool late = false;  // given up at the deadline
};

// Called often while bytes come, about once a second while none do.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* sink = static_cast<Sink*>(user);
  sink->late = std::chrono::steady_clock::now() >= sink->deadline;
  return sink->late ? 1 : 0;  // non-zero ends the transfer
}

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

std::mutex g_settingsMutex;
Options g_defaults;
Waiter g_waiter;

Bytes transfer(std::string_view address, const Options& options) {
  const CurlLibrary* lib = curl();
  if (!lib) return {};
  UrlHandle url = parseHttpAddress(address);
  if (!url) return {};
  std::unique_ptr<CURL, EasyDeleter> easy(lib->easy_init());
  if (!easy) return {};

  Sink sink;
  sink.cap = options.maxBodyBytes;
  sink.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(1L, options.deadlineSeconds));
  CURL* h = easy.get();
  lib->easy_setopt(h, CURLOPT_CURLU, url.get());
  lib->easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  lib->easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib->easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  lib->easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
  lib->easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
  lib->easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
  lib->easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  lib->easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  lib->easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  lib->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  lib->easy_setopt(h, CURLOPT_CONNECTTIMEOUT, std::max(1L, options.connectTimeoutSeconds));
  lib->easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  lib->easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, options.stallTimeoutSeconds));
  lib->easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  lib->easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progress);
  lib->easy_setopt(h, CURLOPT_XFERINFODATA, &sink);
  lib->easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
  lib->easy_setopt(h, CURLOPT_WRITEFUNCTION, receive);
  lib->easy_setopt(h, CURLOPT_WRITEDATA, &sink);

  switch (lib->easy_perform(h)) {
    case CURLE_FILESIZE_EXCEEDED:     // announced length over the cap
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_UNSUPPORTED_PROTOCOL:  // redirect to another scheme
      return {};
    default:
      // Success, or a transfer that broke off: keep what arrived, unless the
      // deadline ended it.
      if (sink.refused || sink.late) return {};
      return std::move(sink.body);
  }
}

}  // namespace

Options defaultOptions() {
  std::lock_guard lock(g_settingsMutex);
  return g_defaults;
}

void setDefaultOptions(const Options& options) {
  std::lock_guard lock(g_settingsMutex);
  g_defaults = options;
}

void setWaiter(Waiter waiter) {
  std::lock_guard lock(g_settingsMutex);
  g_waiter = std::move(waiter);
}

Bytes get(std::string_view address) { return get(address, defaultOptions()); }

Bytes get(std::string_view address, const Options& options) {
  Waiter waiter;
  {
    std::lock_guard lock(g_settingsMutex);
    waiter = g_waiter;
  }
  if (!waiter) return transfer(address, options);
  Bytes body;
  // Other handlers run while the waiter waits: a copy keeps the address as given.
  const std::string copy(address);
  waiter([&] { body = transfer(copy, options); });
  return body;
}

}  // namespace qv::http
