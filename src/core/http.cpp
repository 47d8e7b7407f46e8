/*
 * Fetches the bodies of http and https addresses through libcurl, loaded at run time. Each address
 * gets a Request that parses it, makes a handle and sets its options. Transfers::run then drives
 * all the prepared handles in one multi handle until each has ended or an Abort wakes it.
 * Request::body afterwards decides from the result code and the Sink's flags whether the received
 * bytes are kept. Abort and run share the waiting multi handle under Abort's mutex, and the
 * default options sit behind their own mutex.
 */
#include "core/http.h"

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
  decltype(&curl_multi_init) multi_init;
  decltype(&curl_multi_add_handle) multi_add_handle;
  decltype(&curl_multi_remove_handle) multi_remove_handle;
  decltype(&curl_multi_perform) multi_perform;
  decltype(&curl_multi_poll) multi_poll;
  decltype(&curl_multi_wakeup) multi_wakeup;
  decltype(&curl_multi_info_read) multi_info_read;
  decltype(&curl_multi_cleanup) multi_cleanup;
};

// Casts the looked-up symbol to the member's pointer type; false when the library lacks it.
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
    // The && chain stops at the first missing symbol, and any miss leaves curl() null.
    bool ok = bind(h, "curl_global_init", c.global_init) && bind(h, "curl_easy_init", c.easy_init) &&
              bind(h, "curl_easy_setopt", c.easy_setopt) && bind(h, "curl_easy_perform", c.easy_perform) &&
              bind(h, "curl_easy_cleanup", c.easy_cleanup) && bind(h, "curl_url", c.url) &&
              bind(h, "curl_url_set", c.url_set) && bind(h, "curl_url_get", c.url_get) &&
              bind(h, "curl_url_cleanup", c.url_cleanup) && bind(h, "curl_free", c.free) &&
              bind(h, "curl_multi_init", c.multi_init) && bind(h, "curl_multi_add_handle", c.multi_add_handle) &&
              bind(h, "curl_multi_remove_handle", c.multi_remove_handle) &&
              bind(h, "curl_multi_perform", c.multi_perform) && bind(h, "curl_multi_poll", c.multi_poll) &&
              bind(h, "curl_multi_wakeup", c.multi_wakeup) && bind(h, "curl_multi_info_read", c.multi_info_read) &&
              bind(h, "curl_multi_cleanup", c.multi_cleanup);
    // Runs once, inside the static initialiser, so global_init is never called twice or
    // concurrently; a failure is cached too, and curl() then stays null for the process.
    if (!ok || c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &c;
  }();
  return loaded;
}

// These deleters call curl() unchecked; the handles they free are only made after prepare() has
// found the library loaded.
struct EasyDeleter {
  void operator()(CURL* easy) const { curl()->easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl()->multi_cleanup(multi); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { curl()->url_cleanup(url); }
};
struct TextDeleter {
  void operator()(char* text) const { curl()->free(text); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// a | 0x20 folds an ASCII capital to lower case, and the names compared against are lower case, so
// "HTTPS" matches; std::equal with both ranges also requires equal lengths, so "httpx" does not.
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
  // An embedded zero would silently cut the address short at c_str(), so such an address is
  // refused.
  if (address.empty() || address.find('\0') != std::string_view::npos) return nullptr;
  UrlHandle url(curl()->url());
  if (!url || curl()->url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK)
    return nullptr;
  char* raw = nullptr;
  // The scheme text is allocated by libcurl and must be released with curl_free, which TextDeleter
  // does.
  if (curl()->url_get(url.get(), CURLUPART_SCHEME, &raw, 0) != CURLUE_OK) return nullptr;
  std::unique_ptr<char, TextDeleter> scheme(raw);
  if (!schemeIsHttp(scheme.get())) return nullptr;
  return url;
}

// Shared by progress() and receive() through the user pointer libcurl hands back; it lives inside
// the Request, so its address must not change after prepare().
struct Sink {
  Bytes body;
  std::size_t cap = 0;
  bool refused = false;  // over the cap or out of memory
  Clock::time_point deadline;
  bool late = false;  // given up at the deadline
};

// Called often while bytes come, about once a second while none do.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* sink = static_cast<Sink*>(user);
  sink->late = Clock::now() >= sink->deadline;
  return sink->late ? 1 : 0;  // non-zero ends the transfer
}

size_t receive(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  // The room left is cap minus min(cap, size), which cannot wrap: with cap 100 and 90 bytes held,
  // a chunk of 20 finds room for only 10 and is refused.
  if (n > sink->cap - std::min(sink->cap, sink->body.size())) {
    sink->refused = true;
    // Returning less than was offered makes libcurl end the transfer with a write error.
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

// One GET: its parsed address, its handle and what it received.
struct Request {
  UrlHandle url;
  std::unique_ptr<CURL, EasyDeleter> easy;
  Sink sink;
  CURLcode result = CURLE_OK;
  bool ended = false;

  // False when no request can be made for the address.
  bool prepare(std::string_view address, const Options& options) {
    const CurlLibrary* lib = curl();
    if (!lib) return false;
    url = parseHttpAddress(address);
    if (!url) return false;
    easy.reset(lib->easy_init());
    if (!easy) return false;
    sink.cap = options.maxBodyBytes;
    // At least one second from now, and never past options.until: deadlineSeconds 0 gives now + 1
    // s, and an `until` only 5 s away wins over 60.
    sink.deadline = std::min(Clock::now() + std::chrono::seconds(std::max(1L, options.deadlineSeconds)), options.until);
    CURL* h = easy.get();
    lib->easy_setopt(h, CURLOPT_CURLU, url.get());
    lib->easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    lib->easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
    // setopt is variadic and reads a long here, hence the cast.
    lib->easy_setopt(h, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    lib->easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
    // An empty string asks for every encoding this libcurl build can decode.
    lib->easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    lib->easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    lib->easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its time-outs, which worker threads need.
    lib->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(h, CURLOPT_CONNECTTIMEOUT, std::max(1L, options.connectTimeoutSeconds));
    // Together with LOW_SPEED_TIME: under one byte per second for that many seconds ends the
    // transfer.
    lib->easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    lib->easy_setopt(h, CURLOPT_LOW_SPEED_TIME, std::max(1L, options.stallTimeoutSeconds));
    // Without this the progress callback, and so the deadline, would never run.
    lib->easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    lib->easy_setopt(h, CURLOPT_XFERINFOFUNCTION, progress);
    lib->easy_setopt(h, CURLOPT_XFERINFODATA, &sink);
    // Refuses an announced length over the cap before any body arrives, ending with
    // CURLE_FILESIZE_EXCEEDED.
    lib->easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    lib->easy_setopt(h, CURLOPT_WRITEFUNCTION, receive);
    lib->easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    return true;
  }

  Bytes body() {
    // Also false for an address that was never prepared, a run cut short by a multi error, and
    // every request of an aborted run.
    if (!ended) return {};  // aborted
    switch (result) {
      case CURLE_FILESIZE_EXCEEDED:     // announced length over the cap
      case CURLE_TOO_MANY_REDIRECTS:
      case CURLE_UNSUPPORTED_PROTOCOL:  // redirect to another scheme
        return {};
      default:
        // Success, or a transfer that broke off: keep what arrived, unless
        // the deadline ended it.
        if (sink.refused || sink.late) return {};
        return std::move(sink.body);
    }
  }
};

}  // namespace

// Runs requests side by side until each has ended or the abort comes.
class Transfers {
 public:
  static void run(const std::vector<Request*>& requests, Abort* abort) {
    const CurlLibrary* lib = curl();
    if (requests.empty() || !lib) return;
    std::unique_ptr<CURLM, MultiDeleter> multi(lib->multi_init());
    if (!multi) return;
    for (Request* r : requests) lib->multi_add_handle(multi.get(), r->easy.get());
    if (abort) {
      std::lock_guard lock(abort->mutex_);
      // Publishing the multi handle lets abort() wake multi_poll; it is cleared under the same
      // mutex before the handle is destroyed at the end of run.
      abort->waiting_ = multi.get();
    }
    size_t left = requests.size();
    while (left > 0 && !(abort && abort->aborted())) {
      int running = 0;
      // On a multi error the loop stops; requests not yet ended keep ended false and give no
      // bytes.
      if (lib->multi_perform(multi.get(), &running) != CURLM_OK) break;
      int queued = 0;
      while (CURLMsg* message = lib->multi_info_read(multi.get(), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        for (Request* r : requests) {
          // The ended check keeps a request from being counted down twice.
          if (r->easy.get() != message->easy_handle || r->ended) continue;
          r->result = message->data.result;
          r->ended = true;
          --left;
        }
      }
      if (left == 0) break;
      // Woken early by new bytes, a time-out of the library's or an abort.
      lib->multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
    }
    if (abort) {
      std::lock_guard lock(abort->mutex_);
      abort->waiting_ = nullptr;
    }
    for (Request* r : requests) lib->multi_remove_handle(multi.get(), r->easy.get());
    // Finished requests are reset as well, so an aborted call gives no bytes for any address.
    if (abort && abort->aborted())
      for (Request* r : requests) r->ended = false;
  }

  static void wake(void* multi) { curl()->multi_wakeup(static_cast<CURLM*>(multi)); }
};

void Abort::abort() {
  // The flag is set before the lock, so a run that reads it after being woken sees it.
  aborted_ = true;
  std::lock_guard lock(mutex_);
  if (waiting_) Transfers::wake(waiting_);
}

namespace {

std::vector<Bytes> transferAll(const std::vector<std::string_view>& addresses, const Options& options, Abort* abort) {
  // Sized once and never resized, so the Sink addresses handed to libcurl stay valid; the vector
  // has one Request per address, keeping bodies in address order.
  std::vector<Request> requests(addresses.size());
  std::vector<Request*> made;
  for (size_t i = 0; i < addresses.size(); ++i)
    if (requests[i].prepare(addresses[i], options)) made.push_back(&requests[i]);
  Transfers::run(made, abort);
  std::vector<Bytes> bodies;
  bodies.reserve(requests.size());
  for (Request& r : requests) bodies.push_back(r.body());
  return bodies;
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

Bytes get(std::string_view address) { return get(address, defaultOptions()); }

Bytes get(std::string_view address, const Options& options, Abort* abort) {
  // The vector holds exactly one body, so front() always exists.
  return std::move(transferAll({address}, options, abort).front());
}

std::vector<Bytes> getAll(const std::vector<Bytes>& addresses, const Options& options, Abort* abort) {
  // The views point into `addresses`, which outlives the whole transfer.
  return transferAll(std::vector<std::string_view>(addresses.begin(), addresses.end()), options, abort);
}

}  // namespace qv::http
