// The image-address swapper's rewriting: the picture addresses of a sliced
// picture table are replaced, in order, by the addresses of uploaded pictures.
#pragma once

#include <vector>

#include "core/text.h"

namespace qv::swapper {
// The addresses of an address list: the n-th "http://" of the list up to, not
// including, the n-th ".gif" of the list (counted on its own from the start).
// An address whose ".gif" comes before its "http://", or that has none left,
// is empty. Everything between the addresses is ignored.
std::vector<Bytes> collectAddresses(const Bytes& list);

// `code` with its slots rewritten in order, starting at its first "<table "
// (at the start without one). A slot is an "img src=" with a ".gif" after it;
// the byte after "img src=" (the opening quote) stays, the old address up to
// the ".gif" gives way to the next address, and the ".gif" stays. Addresses
// beyond the last slot are left unused.
Bytes spliceAddresses(Bytes code, const std::vector<Bytes>& addresses);

}  // namespace qv::swapper
