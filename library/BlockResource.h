#pragma once

#include "platform/Phrase.h"
#include "platform/Types.h"
#include "support/NParams.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBlockPro;
class TDrawDispecherPro;
class TStreamAttach;

// One pin of a block type.
struct TIOResource {
  int32_t Position = 0;
  std::string Name; // Windows-1251
  bool IsInput = false;
  TValueType ValueType = vtError;
  friend bool operator==(const TIOResource&, const TIOResource&) = default;
};

// A block type: what a block looks like and which pins it has, without a
// place and without connections.
class TBlockResource final {
public:
  // The pins, in the order in which they were added.
  std::vector<TIOResource> IOList;
  std::string TypeName; // Windows-1251
  std::string Caption;  // Windows-1251
  TPoint CellSize;
  TPoint BlockSize;
  TColor BrushColor = 0;
  TColor FontColor = 0;
  TColor PenColor = 0;
  TColor SpareColor = 0;

  void AddIO(int32_t Position, const std::string& Name, bool IsInput, TValueType ValueType);
  void ClearIO();

  // Writes the block type record of the library file.
  void SaveToStream(TStreamAttach& Adapter) const;
  // Reads one block type record, replacing the pins. Reading stops at the
  // first value that cannot be read, and a pin count that is negative, larger
  // than a block can have or larger than the remaining bytes can hold counts
  // as unreadable: the adapter's ErrorFlag is then set on return, a
  // "GetStreamError" box has been shown once, and the record holds what was
  // read before.
  void LoadFromStream(TStreamAttach& Adapter);
  // Why this block type cannot be made into a block (a size or a pin position
  // out of the range the editor gives, or an image without height), in
  // English; "" when it can. A record read from a file is checked with it
  // before it is used, so a damaged or hostile file cannot make a block whose
  // image needs unbounded memory. Texts of any length are valid, as in a
  // drawing file.
  std::string Fault() const { return FaultSaid().English(); }
  // The same words kept for a person, who reads them in the language chosen;
  // empty when the type can be made into a block.
  TPhrase FaultSaid() const;

  // A new block of this type with its origin at At. Its type label, caption
  // label and pin labels are added to Dispatcher; the block itself is not.
  std::unique_ptr<TBlockPro> CreateBlock(const TPoint& At, TDrawDispecherPro& Dispatcher) const;

  friend bool operator==(const TBlockResource&, const TBlockResource&) = default;
};

// A block type made from Block. A missing type, caption or pin label (a block
// of a damaged drawing) gives an empty text.
std::unique_ptr<TBlockResource> BlockToResource(const TBlockPro& Block);

// The bounds of a block type that the editor can make; a block type outside
// them is refused when read from a file.
namespace BlockLimits {
constexpr int32_t MinSize = 1;
constexpr int32_t MaxSize = 20;
constexpr int32_t MinPosition = 1;
constexpr int32_t MaxPosition = 15;
// Every slot on both sides.
constexpr int32_t MaxPins = 2 * MaxPosition;
} // namespace BlockLimits
