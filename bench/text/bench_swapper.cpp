// The image-address swapper on a sliced table of many pictures and the list of
// their uploaded addresses (collecting the list, splicing it into the code, as
// the convert button does), beside the floor: copying the code and the list
// once and finding every marker in them once with memmem. Then a crafted list
// that pairs every other address with its last ".gif" (see crafted()), beside
// the floors of 1 s and 64 MiB.
//
//   bench_swapper [IMAGES...]     (default 1000 10000 100000)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/peak.h"
#include "timing.h"
#include "tools/swapper/address_swap.h"

namespace {

using qv::Bytes;

struct Table {
  Bytes code, list, swapped;
};

// Rows of ten slices, each slice a picture of its own, as an image editor
// exports them, and one uploaded address per slice.
Table makeTable(int images) {
  Table t;
  const Bytes head = "<table id=\"__01\" width=\"750\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n";
  t.code = t.swapped = head;
  char slice[64], address[96];
  for (int i = 1; i <= images; ++i) {
    if (i % 10 == 1) t.code += "\t<tr>\r\n", t.swapped += "\t<tr>\r\n";
    std::snprintf(slice, sizeof slice, "images/index_%06d", i);
    std::snprintf(address, sizeof address, "http://img0%d.taobaocdn.com/imgextra/i1/73512/T2x%06d", i % 4 + 1, i);
    const Bytes before = "\t\t<td><img src=\"", after = ".gif\" width=\"75\" height=\"40\" alt=\"\"></td>\r\n";
    t.code += before + slice + after;
    t.swapped += before + address + after;
    t.list += Bytes(address) + ".gif\r\n";
    if (i % 10 == 0 || i == images) t.code += "\t</tr>\r\n", t.swapped += "\t</tr>\r\n";
  }
  t.code += "</table>";
  t.swapped += "</table>";
  return t;
}

// How many times `first` and then `second` follow each other in `text`.
size_t pairs(const Bytes& text, const char* first, const char* second) {
  size_t n = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  for (;;) {
    const void* a = memmem(p, end - p, first, std::strlen(first));
    if (!a) return n;
    const void* b = memmem(a, end - static_cast<const char*>(a), second, std::strlen(second));
    if (!b) return n;
    p = static_cast<const char*>(b) + std::strlen(second);
    ++n;
  }
}

size_t floorWork(const Table& t, std::vector<char>& out) {
  out.resize(t.code.size() + t.list.size());
  std::memcpy(out.data(), t.code.data(), t.code.size());
  std::memcpy(out.data() + t.code.size(), t.list.data(), t.list.size());
  return pairs(t.list, "http://", ".gif") + pairs(t.code, "img src=", ".gif");
}

// The crafted case: a list of 1 MiB of .jpg addresses ending with one .gif
// address, so that every other "http://" pairs with that last ".gif" and its
// address runs to the end of the list, and 2 MB of code: a table of four
// slices, then rows of text. The time and the rise of the peak memory of one
// convert, beside their floors. Exit 2 when it is wrong or above a floor.
constexpr double kCraftedSeconds = 1.0;
constexpr double kCraftedMiB = 64.0;

int crafted() {
  Bytes list;
  for (int i = 0; list.size() < (1u << 20) - 64; ++i) {
    char address[96];
    std::snprintf(address, sizeof address, "http://img0%d.taobaocdn.com/imgextra/i1/73512/T2x%06d.jpg\r\n", i % 4 + 1, i);
    list += address;
  }
  list += "http://img01.taobaocdn.com/imgextra/i1/73512/T2xlast.gif\r\n";
  Bytes code = "<table id=\"__01\" width=\"750\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n\t<tr>\r\n";
  for (int i = 1; i <= 4; ++i)
    code += "\t\t<td><img src=\"images/index_0" + std::to_string(i) + ".gif\" width=\"75\" height=\"40\" alt=\"\"></td>\r\n";
  code += "\t</tr>\r\n";
  while (code.size() < 2000000) code += "\t<tr><td colspan=\"4\" style=\"font-size: 12px\">text of the row, text of the row</td></tr>\r\n";
  code += "</table>";

  // Slots 1 and 3 take everything from their "http://" to the last ".gif";
  // slots 2 and 4 are emptied.
  const size_t gif = list.rfind(".gif");
  const size_t second = list.find("http://", 1), third = list.find("http://", second + 1);
  const Bytes expected[4] = {list.substr(0, gif), "", list.substr(third, gif - third), ""};

  Bytes swapped;
  double peakMiB = 0;
  const double seconds = bench::medianSeconds(
      [&] {
        qv::test::PeakGrowth peak;
        swapped = qv::swapper::spliceAddresses(code, qv::swapper::collectAddresses(list));
        peakMiB = std::max(peakMiB, peak.mib());
      },
      3);
  Bytes check = code;
  size_t at = 0;
  for (const Bytes& address : expected) {
    at = check.find("img src=", at) + 9;
    const size_t end = check.find(".gif", at);
    check.replace(at, end - at, address);
    at += address.size();
  }
  const bool right = swapped == check;
  std::printf("swapper crafted (%.0f KiB list of .jpg ending with one .gif, %.0f KB code, %.1f MB result): %s, "
              "floor %s; peak %.1f MiB above idle, floor %.0f MiB%s\n",
              list.size() / 1024.0, code.size() / 1e3, swapped.size() / 1e6, bench::shown(seconds).c_str(),
              bench::shown(kCraftedSeconds).c_str(), peakMiB, kCraftedMiB, right ? "" : "   WRONG RESULT");
  return right && seconds < kCraftedSeconds && peakMiB < kCraftedMiB ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {1000, 10000, 100000};
  for (const int images : counts) {
    if (images < 1) {
      std::printf("usage: bench_swapper [IMAGES...]\n");
      return 2;
    }
    const Table t = makeTable(images);
    std::vector<char> out;
    if (qv::swapper::spliceAddresses(t.code, qv::swapper::collectAddresses(t.list)) != t.swapped ||
        floorWork(t, out) != 2 * static_cast<size_t>(images)) {
      std::printf("swapper %d images: wrong result\n", images);
      return 2;
    }
    const double program = bench::medianSeconds(
        [&] { bench::keep(qv::swapper::spliceAddresses(t.code, qv::swapper::collectAddresses(t.list))); }, 5);
    const double floor = bench::medianSeconds([&] { bench::keep(floorWork(t, out)); }, 5);
    std::printf("swapper %d images (%.0f KB code, %.0f KB list): %s   floor (memcpy+memmem): %s   ratio %.1f\n",
                images, t.code.size() / 1e3, t.list.size() / 1e3, bench::shown(program).c_str(),
                bench::shown(floor).c_str(), program / floor);
  }
  return crafted();
}
