// Searching late in a large text, and filling every placeholder of a large
// template, beside the floor of plain memmem (and appending) on the same bytes.
//
//   bench_text [MiB]     (default 10)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/text.h"
#include "timing.h"

namespace {

using qv::Bytes;
using qv::gbk;


// Appends whole copies of `unit` only while the next copy still fits, so the result never exceeds
// `size` and ends on a unit boundary. For example, a 30-byte unit and a size of 100 give 90 bytes.
Bytes repeated(const Bytes& unit, size_t size) {
  Bytes s;
  s.reserve(size + unit.size());
  while (s.size() + unit.size() <= size) s += unit;
  return s;
}

// memmem from 1-based `start`, as find gives positions.
long floorFind(const Bytes& text, const Bytes& sought, long start) {
  // `start` is 1-based, so 1 maps to `text.data()`. The searched length shrinks by the same `start
  // - 1`, and the match is turned back into a 1-based position, or -1 when absent.
  const char* from = text.data() + start - 1;
  const void* at = memmem(from, text.size() - (start - 1), sought.data(), sought.size());
  return at ? static_cast<const char*>(at) - text.data() + 1 : -1;
}

// Every `sought` replaced in one pass of memmem and appending.
Bytes floorReplace(const Bytes& text, const Bytes& sought, const Bytes& value) {
  Bytes out;
  out.reserve(text.size());
  const char* p = text.data();
  const char* const end = p + text.size();
  // Copies the bytes before each match and then `value`, and resumes after the whole match, so
  // matches never overlap. The tail after the last match is appended at the end.
  while (const void* found = memmem(p, end - p, sought.data(), sought.size())) {
    const char* at = static_cast<const char*>(found);
    out.append(p, at).append(value);
    p = at + sought.size();
  }
  out.append(p, end);
  return out;
}

// A search from 100 bytes before the end for a mark just before the end.
bool findLate(const char* name, const Bytes& unit, size_t size) {
  const Bytes mark = "<!--end-->";
  // The text is the body (at most size - 100 bytes), then 50 spaces, the 10-byte mark and 40
  // spaces. Starting just past the body, the mark is found 50 bytes in.
  const Bytes body = repeated(unit, size - 100);
  const Bytes text = body + Bytes(50, ' ') + mark + Bytes(40, ' ');
  const long start = static_cast<long>(body.size()) + 1;  // begins a character: it follows whole units
  const long expected = floorFind(text, mark, start);
  // Both forms of find must give memmem's position before any timing. Returning false stops
  // `main`'s chain of benchmarks.
  if (qv::text::find(text, mark, start) != expected || qv::text::find(text, mark, start, start) != expected) {
    std::printf("find %s: wrong position\n", name);
    return false;
  }
  // Each search is short, so the timings are per call, and the ratios divide by memmem's per-call
  // time.
  const double program = bench::medianSecondsPerCall([&] { bench::keep(qv::text::find(text, mark, start)); });
  const double known = bench::medianSecondsPerCall([&] { bench::keep(qv::text::find(text, mark, start, start)); });
  const double floor = bench::medianSecondsPerCall([&] { bench::keep(floorFind(text, mark, start)); });
  std::printf("find from 100 bytes before the end of %.1f MB, %s: %s   from a known character start: %s   "
              "floor (memmem): %s   ratios %.1f / %.1f\n",
              text.size() / 1e6, name, bench::shown(program).c_str(), bench::shown(known).c_str(),
              bench::shown(floor).c_str(), program / floor, known / floor);
  return true;
}

bool replaceEvery(size_t size) {
  const Bytes word = gbk("图片地址");
  const Bytes value = "http://img01.taobaocdn.com/imgextra/i1/T1abcdefgh.jpg";
  const Bytes text = repeated(gbk("<td><a href=\"#\"><img src=\"图片地址\" alt=\"宝贝\"></a></td>\r\n"), size);
  const Bytes expected = floorReplace(text, word, value);
  if (qv::text::replaceEach(text, word, value) != expected) {
    std::printf("replace every placeholder: wrong text\n");
    return false;
  }
  // One whole replacement of the template is timed per run.
  const double program = bench::medianSeconds([&] { bench::keep(qv::text::replaceEach(text, word, value)); });
  const double floor = bench::medianSeconds([&] { bench::keep(floorReplace(text, word, value)); });
  // Each placeholder lengthens the text by `value.size() - word.size()`, so the growth divided by
  // that gives the count. For example, 450 bytes of growth at 45 bytes each means 10 placeholders.
  std::printf("replace every placeholder in %.1f MB (%zu of them): %s   floor (memmem + append): %s   ratio %.1f\n",
              text.size() / 1e6, (expected.size() - text.size()) / (value.size() - word.size()),
              bench::shown(program).c_str(), bench::shown(floor).c_str(), program / floor);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Fractional MiB are accepted, so "0.5" gives 524288 bytes. Sizes under 4096 are refused,
  // including a non-numeric argument, which `atof` reads as 0.
  const size_t size = static_cast<size_t>(argc > 1 ? std::atof(argv[1]) * 1048576 : 10 * 1048576);
  if (size < 4096) {
    std::printf("usage: bench_text [MiB]\n");
    return 2;
  }
  // `&&` stops at the first wrong result, and the program then exits with 2.
  const bool ok = findLate("mixed text", gbk("<div class=\"item\">淘宝店铺装修助手</div>\r\n"), size) &&
                  findLate("two-byte characters only", gbk("淘宝店铺装修助手，宝贝详情页。"), size) &&
                  replaceEvery(size);
  return ok ? 0 : 2;
}
