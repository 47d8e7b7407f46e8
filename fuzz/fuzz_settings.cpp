// Any bytes as the content of a settings file, looked up with the first section
// and key the content seems to name (so that lookups also succeed), and with
// names it does not have.
#include "core/settings.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// One temporary file for the whole run, removed at exit.
const char* tempPath() {
  static char name[] = "/tmp/qv_fuzz_settings_XXXXXX";
  static const bool made = [] {
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    std::atexit([] { std::remove(name); });
    return true;
  }();
  (void)made;
  return name;
}

// Text between `open` and `close` after `from`, or empty.
std::string_view between(std::string_view text, char open, char close, std::size_t from = 0) {
  const auto begin = text.find(open, from);
  if (begin == text.npos) return {};
  const auto end = text.find(close, begin + 1);
  return end == text.npos ? std::string_view{} : text.substr(begin + 1, end - begin - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content{reinterpret_cast<const char*>(data), size};
  std::ofstream(tempPath(), std::ios::binary | std::ios::trunc).write(content.data(), content.size());

  const std::string_view section = between(content, '[', ']');
  const auto line = content.find('\n', content.find(']'));
  const std::string_view key = line == content.npos ? std::string_view{} : between(content, '\n', '=', line);
  (void)qv::settings::read(tempPath(), qv::Bytes(section), qv::Bytes(key));
  (void)qv::settings::read(tempPath(), qv::Bytes(section), "absent");
  (void)qv::settings::read(tempPath(), "", "");
  return 0;
}
