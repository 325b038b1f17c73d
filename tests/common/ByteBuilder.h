#pragma once

#include <cstdint>
#include <string>
#include <vector>

using TBytes = std::vector<uint8_t>;

// The bytes of a file as the program's streams write them, value by value:
// integers little-endian, a string as its 4-byte length and its bytes. A
// builder of one kind of record (a library's block type, a drawing file's
// entry) derives from it, naming itself as TBuilder so that every value
// chains, and adds its records.
template <typename TBuilder>
class TByteBuilderOf {
public:
  TBytes Data;

  TBuilder& Int(int32_t Value) {
    const auto Bits = static_cast<uint32_t>(Value);
    for (int Shift = 0; Shift < 32; Shift += 8)
      Data.push_back(static_cast<uint8_t>(Bits >> Shift));
    return Self();
  }
  TBuilder& Byte(uint8_t Value) {
    Data.push_back(Value);
    return Self();
  }
  TBuilder& Str(const std::string& Text) {
    Int(static_cast<int32_t>(Text.size()));
    Data.insert(Data.end(), Text.begin(), Text.end());
    return Self();
  }
  TBuilder& Point(int32_t X, int32_t Y) { return Int(X).Int(Y); }
  // A drawing file's entry head: the class name, then the base record
  // (list index, origin, clickable).
  TBuilder& Entry(const std::string& Name, int32_t Index, int32_t X = 0, int32_t Y = 0,
                  bool Clickable = false) {
    return Str(Name).Base(Index, X, Y, Clickable);
  }
  TBuilder& Base(int32_t Index, int32_t X, int32_t Y, bool Clickable) {
    return Int(Index).Point(X, Y).Byte(Clickable ? 1 : 0);
  }

private:
  TBuilder& Self() { return static_cast<TBuilder&>(*this); }
};

// Values and entries, with no records of a kind.
class TByteBuilder final : public TByteBuilderOf<TByteBuilder> {};
