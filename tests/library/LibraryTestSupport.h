#pragma once

#include "library/BlockResource.h"
#include "tests/common/ByteBuilder.h"
#include "tests/common/ScratchDir.h"

#include <cstdint>
#include <string>
#include <vector>

// Builds library file bytes value by value.
class TBytesBuilder final : public TByteBuilderOf<TBytesBuilder> {
public:
  // A block type record up to its pin count, with the editor's default colours.
  TBytesBuilder& Head(const std::string& TypeName, TPoint BlockSize = {3, 4},
                      TPoint CellSize = {4, 5}, const std::string& Caption = "B") {
    Str(TypeName).Int(CellSize.X).Int(CellSize.Y);
    Int(clWhite).Int(clBlack).Int(clBlue).Int(clBlue);
    return Int(BlockSize.X).Int(BlockSize.Y).Str(Caption);
  }
  TBytesBuilder& Pin(int32_t Position, bool IsInput, const std::string& Name, uint8_t ValueType) {
    return Int(Position).Byte(IsInput ? 1 : 0).Str(Name).Byte(ValueType);
  }
};

// A block type as the editor makes one by default, with the given pins.
inline TBlockResource MakeResource(const std::string& TypeName,
                                   const std::vector<TIOResource>& Pins = {}) {
  TBlockResource Result;
  Result.TypeName = TypeName;
  Result.Caption = "B";
  Result.CellSize = {4, 5};
  Result.BlockSize = {3, 4};
  Result.BrushColor = clWhite;
  Result.FontColor = clBlack;
  Result.PenColor = clBlue;
  Result.SpareColor = clBlue;
  for (const TIOResource& Pin : Pins)
    Result.AddIO(Pin.Position, Pin.Name, Pin.IsInput, Pin.ValueType);
  return Result;
}

