#pragma once

// Who owns a linked object after a load: a damaged file may name one label,
// or one connector end, in several links. Each object keeps a single owner,
// the first in list order: deleting a block deletes its labels, and no other
// block may still refer to them then.

#include "drawing/AddressCounts.h"

#include <cstddef>

class TDrawAbstract;

class TLinkClaims {
public:
  // A label per pin, a caption and a type label per block: about as many
  // links as objects.
  explicit TLinkClaims(size_t Expected) { Claimed.Reserve(Expected); }

  // Object's links to what an earlier object claimed are dropped; the rest
  // are claimed. Call in list order.
  void Claim(TDrawAbstract* Object);

private:
  template <class T> void ClaimLink(T*& Link) {
    if (Link != nullptr && Claimed.Add(Link) > 1)
      Link = nullptr;
  }

  TAddressCounts Claimed;
};
