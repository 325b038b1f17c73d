#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum TValueType : uint8_t {
  vtError = 0,
  vtString = 1,
  vtByte = 2,
  vtReal = 3,
  vtInteger = 4,
  vtWord = 5,
  vtBoolean = 6,
  vtStringList = 7,
  vtFont = 8,
  vtColor = 10,
};

// Describes one editable value of a drawing object. Value points at the
// object's own variable (std::string for vtString, int32_t for vtInteger,
// TColor for vtColor, TFont for vtFont); the descriptor does not own it and is
// valid only while the object lives.
class TSimpleParam {
public:
  virtual ~TSimpleParam() = default;
  TValueType ValueType = vtError;
  void* Value = nullptr;
};

class TParam final : public TSimpleParam {
public:
  std::string Range; // "min;max" for numbers, "50" for a text, empty otherwise
  std::string Name;  // caption shown to the user, Windows-1251
};

// A list of descriptors; the descriptors are owned by whoever fills the list
// and freed by ClearParams.
using TParamList = std::vector<TSimpleParam*>;

std::string ValueTypeName(uint8_t ValueType);
void ClearParams(TParamList& List);
void AddParam(TParamList& List, TValueType ValueType, const std::string& Name, void* Value,
              const std::string& Range = std::string());
