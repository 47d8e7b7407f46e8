#include "tools/swapper/address_swap.h"

#include <algorithm>

namespace qv {

namespace {

constexpr std::string_view kScheme = "http://";
constexpr std::string_view kGif = ".gif";
constexpr std::string_view kSource = "img src=";

// The code being rewritten: the part already written out, then the rest of
// the code as it came. A slot rewritten appends its own bytes and moves on in
// the rest, so rewriting every slot costs the code's size, not its size once
// per slot. Positions are 1-based in the code as it stands, as text::find
// gives them.
class Rewrite {
 public:
  explicit Rewrite(std::string_view code) : rest_(code) {}

  // text::find on the code as it stands, from `start`, where `charStart`
  // (found by an earlier find, or -1 for the first byte) begins a character.
  long find(std::string_view sought, long start, long charStart) const {
    const size_t done = done_.size();
    const size_t size = done + rest_.size();
    const size_t known = static_cast<size_t>(std::max(charStart, 1L) - 1);
    const size_t from = std::max(static_cast<size_t>(std::max(start, 1L) - 1), known);
    if (from >= size) return -1;
    if (sought.empty()) return 1;
    // Through the written part (normally no more than the last slot and its
    // address) character by character; a match may reach into the rest.
    size_t i = known;
    for (; i < done; i += isLead(done_[i]) && i + 1 < size ? 2 : 1) {
      if (i >= from && matchesAt(i, sought)) return static_cast<long>(i) + 1;
    }
    if (i >= size) return -1;
    const long at = text::find(rest_, sought, static_cast<long>(std::max(from, i) - done) + 1,
                               static_cast<long>(i - done) + 1);
    return at < 0 ? -1 : at + static_cast<long>(done);
  }

  // The code becomes its first `keep` bytes, then `insert`, then its bytes
  // from position `from` on.
  void splice(long keep, std::string_view insert, long from) {
    const size_t done = done_.size();
    const size_t kept = std::min(static_cast<size_t>(std::max(keep, 0L)), done + rest_.size());
    const size_t tail = static_cast<size_t>(std::max(from, 1L) - 1);
    Bytes again;  // written bytes that come after the insert once more
    if (tail < done) again = done_.substr(tail);
    if (kept >= done) {
      done_.append(rest_.substr(0, kept - done));
    } else {
      done_.resize(kept);
    }
    done_.append(insert).append(again);
    // Unless written bytes came once more, the rest goes on from `from`.
    if (tail >= done) rest_.remove_prefix(std::min(tail - done, rest_.size()));
  }

  Bytes take() && { return std::move(done_.append(rest_)); }

 private:
  static bool isLead(char c) { return static_cast<unsigned char>(c) >= 0x80; }

  bool matchesAt(size_t i, std::string_view sought) const {
    if (i + sought.size() > done_.size() + rest_.size()) return false;
    for (size_t k = 0; k < sought.size(); ++k, ++i) {
      if ((i < done_.size() ? done_[i] : rest_[i - done_.size()]) != sought[k]) return false;
    }
    return true;
  }

  Bytes done_;
  std::string_view rest_;
};

}  // namespace

swapper::Addresses swapper::collectAddresses(const Bytes& list) {
  Addresses addresses;
  const std::string_view all(list);
  // A search for ".gif" from the start of the list (after one that found
  // none) always finds the first: it is looked for once.
  const long firstGif = text::find(all, kGif, 1);
  long start = 0, end = 0;
  while ((start = text::find(all, kScheme, start + 1, start)) != -1) {
    end = end + 1 <= 1 ? firstGif : text::find(all, kGif, end + 1, end);
    // As text::mid(list, start, end - start) gives it, but a view.
    const size_t from = static_cast<size_t>(start - 1);
    addresses.push_back(all.substr(from, static_cast<size_t>(std::max(end - start, 0L))));
  }
  return addresses;
}

Bytes swapper::spliceAddresses(Bytes code, const Addresses& addresses) {
  Rewrite rewrite(code);
  long at = text::find(code, "<table ");
  for (const std::string_view address : addresses) {
    const long slot = rewrite.find(kSource, at, at);
    if (slot == -1) break;
    const long gif = rewrite.find(kGif, slot, slot);
    if (gif == -1) break;
    const long keep = slot + static_cast<long>(kSource.size());  // through the quote after "img src="
    rewrite.splice(keep, address, gif);
    at = rewrite.find(kGif, slot, slot);
  }
  return std::move(rewrite).take();
}

}  // namespace qv
