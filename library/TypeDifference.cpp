#include "library/TypeDifference.h"

#include "diagram/Block.h"
#include "library/BlockResource.h"
#include "library/BlockResourceContainer.h"
#include "platform/Translate.h"
#include "support/Mystr.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

void Append(std::string& List, const std::string& Item) {
  List += (List.empty() ? "" : ", ") + Item;
}

const TIOResource* Named(const std::vector<TIOResource>& Pins, const std::string& Name) {
  const auto Found = std::find_if(Pins.begin(), Pins.end(), [&Name](const TIOResource& Pin) {
    return EqualNoCase(Pin.Name, Name);
  });
  return Found == Pins.end() ? nullptr : &*Found;
}

std::string Quoted(const std::string& Name) { return "\"" + Name + "\""; }

} // namespace

std::string TypeDifferences(const TBlockResource& Placed, const TBlockResource& Type) {
  return TypeDifferencePhrase(Placed, Type).English();
}

TPhrase TypeDifferencePhrase(const TBlockResource& Placed, const TBlockResource& Type) {
  std::vector<TPhrase> Items;
  if (Placed.BlockSize != Type.BlockSize)
    Items.push_back(Phrase("Check", "size"));
  if (Placed.IOList.size() != Type.IOList.size())
    Items.push_back(Phrase("Check", "number of pins"));
  const size_t Common = std::min(Placed.IOList.size(), Type.IOList.size());
  for (size_t Index = 0; Index < Common; ++Index) {
    const TIOResource& A = Placed.IOList[Index];
    const TIOResource& B = Type.IOList[Index];
    const auto Number = static_cast<int64_t>(Index + 1);
    if (A.Position != B.Position || !(A.Name == B.Name))
      Items.push_back(Phrase("Check", "pin %1 name or position").Arg(Number));
    if (A.IsInput != B.IsInput)
      Items.push_back(Phrase("Check", "pin %1 direction").Arg(Number));
    if (A.ValueType != B.ValueType)
      Items.push_back(Phrase("Check", "pin %1 value type").Arg(Number));
  }
  return TPhrase::List(std::move(Items));
}

const TBlockResource* ChangedTypeOf(const TBlockPro& Block,
                                    const TBlockResourceContainer& Library) {
  const std::unique_ptr<TBlockResource> Placed = BlockToResource(Block);
  const TBlockResource* Type = Library.FindType(Placed->TypeName);
  if (Type == nullptr || TypeDifferences(*Placed, *Type).empty())
    return nullptr;
  return Type;
}

std::string PinChanges(const TBlockResource& Old, const TBlockResource& New) {
  std::string Text;
  for (const TIOResource& Pin : Old.IOList) {
    const TIOResource* Now = Named(New.IOList, Pin.Name);
    if (Now == nullptr)
      Append(Text, ArgsCp1251(TrCp1251("TFEdit", "removes %1"), {Quoted(Pin.Name)}));
    else if (Now->IsInput != Pin.IsInput || Now->ValueType != Pin.ValueType)
      Append(Text, ArgsCp1251(TrCp1251("TFEdit", "changes the direction or value type of %1"),
                              {Quoted(Pin.Name)}));
    else if (Now->Position != Pin.Position)
      Append(Text, ArgsCp1251(TrCp1251("TFEdit", "moves %1"), {Quoted(Pin.Name)}));
  }
  for (const TIOResource& Pin : New.IOList)
    if (Named(Old.IOList, Pin.Name) == nullptr)
      Append(Text, ArgsCp1251(TrCp1251("TFEdit", "adds %1"), {Quoted(Pin.Name)}));
  return Text;
}
