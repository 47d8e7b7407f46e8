// The image-address swapper's rewriting: the picture addresses of a sliced
// picture table are replaced, in order, by the addresses of uploaded pictures.
#pragma once

#include <string_view>
#include <vector>

#include "core/text.h"

namespace qv::swapper {

// Addresses as views into the text that holds them (the address list
// itself): none is copied, however long. The text must outlive the views.
using Addresses = std::vector<std::string_view>;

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
