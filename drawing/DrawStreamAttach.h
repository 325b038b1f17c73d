#pragma once

#include "support/NStream.h"

// The adapter that the drawing and library files are written with; it adds
// nothing to TStreamAttach.
class TDrawStreamAttach final : public TStreamAttach {
public:
  using TStreamAttach::TStreamAttach;
};
