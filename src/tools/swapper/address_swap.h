// The image-address swapper's rewriting: the picture addresses of a sliced
// picture table are replaced, in order, by the addresses of uploaded pictures.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "core/text.h"

namespace qv::swapper {

// Addresses as views into texts that hold them (the address list itself):
// none is copied, however long. The texts must outlive the views.
class Addresses {
 public:
  using value_type = std::string_view;
  using iterator = std::vector<std::string_view>::const_iterator;
  using const_iterator = iterator;

  Addresses() = default;
  Addresses(std::initializer_list<std::string_view> views) : views_(views) {}
  // Views into each of `texts` (not explicit: a list of texts stands for
  // its addresses wherever a list of addresses is asked for).
  Addresses(const std::vector<Bytes>& texts) : views_(texts.begin(), texts.end()) {}

  void push_back(std::string_view view) { views_.push_back(view); }
  iterator begin() const { return views_.begin(); }
  iterator end() const { return views_.end(); }
  size_t size() const { return views_.size(); }
  bool empty() const { return views_.empty(); }
  std::string_view operator[](size_t i) const { return views_[i]; }

  friend bool operator==(const Addresses& a, const Addresses& b) { return a.views_ == b.views_; }
  friend bool operator==(const Addresses& a, const std::vector<Bytes>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::vector<std::string_view> views_;
};

// The addresses of an address list, as views into `list`: the n-th "http://"
// of the list up to, not including, the n-th ".gif" of the list (counted on
// its own from the start). An address whose ".gif" comes before its
// "http://", or that has none left, is empty. Everything between the
// addresses is ignored.
Addresses collectAddresses(const Bytes& list);

// `code` with its slots rewritten in order, starting at its first "<table "
// (at the start without one). A slot is an "img src=" with a ".gif" after it;
// the byte after "img src=" (the opening quote) stays, the old address up to
// the ".gif" gives way to the next address, and the ".gif" stays. Addresses
// beyond the last slot are left unused.
Bytes spliceAddresses(Bytes code, const Addresses& addresses);

}  // namespace qv::swapper
