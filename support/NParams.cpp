/*
 * Builds and frees lists of parameter descriptors and names their types. AddParam allocates each
 * descriptor and ClearParams deletes it, so a list must be cleared before it is dropped.
 */
#include "support/NParams.h"

#include <array>

std::string ValueTypeName(uint8_t ValueType) {
  // Indexed by the TValueType value, so the order must match the enum; values from 8 up get the
  // fallback text.
  static const std::array<const char*, 8> Names = {
      "vtError", "vtString", "vtByte", "vtReal", "vtInteger", "vtWord", "vtBoolean", "vtStringList",
  };
  if (ValueType < Names.size())
    return Names[ValueType];
  return "UnKnown Type";
}

void ClearParams(TParamList& List) {
  for (TSimpleParam* Param : List)
    delete Param;
  List.clear();
}

void AddParam(TParamList& List, TValueType ValueType, const std::string& Name, void* Value,
              const std::string& Range) {
  auto* Param = new TParam;
  Param->Name = Name;
  Param->Range = Range;
  Param->ValueType = ValueType;
  Param->Value = Value;
  List.push_back(Param);
}
