#include "history/RecordRestore.h"

#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "history/SnapshotCompanion.h"
#include "platform/Streams.h"

#include <unordered_map>
#include <unordered_set>

namespace {

class TRecordRestore final {
public:
  TRecordRestore(TDrawDispecherPro& Drawing, TObjectRecords& Kept, const TRecordChanges& Target,
                 const TOrder& Into, TPoint By)
      : Dispatcher(Drawing), Records(Kept), Changes(Target.begin(), Target.end()), Order(Into),
        Scroll(By) {}

  bool Run();

private:
  void NoteJournal();
  void NoteListed();
  void AddNamers();
  TRecordRef TargetRecord(uint32_t Id) const;
  bool Stays(uint32_t Id) const {
    return Id < ById.size() && ById[Id] != nullptr && Rebuilt.count(Id) == 0;
  }
  bool ReadRebuilt(std::vector<TDrawAbstract*>& Loaded);
  void Assemble(const std::vector<TDrawAbstract*>& Loaded);

  TDrawDispecherPro& Dispatcher;
  TObjectRecords& Records;
  const std::unordered_map<uint32_t, TRecordRef> Changes;
  const TOrder& Order;
  const TPoint Scroll;
  std::unordered_set<uint32_t> Rebuilt;
  // The listed objects by HistoryId.
  std::vector<TDrawAbstract*> ById;
};

// What changed since the records were taken is read again as well.
void TRecordRestore::NoteJournal() {
  const TChangeJournal::RTaken Pending = Dispatcher.Journal().Take();
  for (TDrawAbstract* Object : Pending.Objects)
    if (Dispatcher.Lists(Object) && Object->HistoryId != 0)
      Rebuilt.insert(Object->HistoryId);
  Rebuilt.insert(Pending.RemovedIds.begin(), Pending.RemovedIds.end());
  for (const auto& Change : Changes)
    Rebuilt.insert(Change.first);
}

void TRecordRestore::NoteListed() {
  for (TDrawAbstract* Object : Dispatcher.Objects()) {
    const uint32_t Id = Object->HistoryId;
    if (Id == 0 || IsHandle(*Object))
      continue;
    if (Id >= ById.size())
      ById.resize(static_cast<size_t>(Id) * 2 + 1, nullptr);
    if (ById[Id] != nullptr)
      Rebuilt.insert(Id); // listed twice: only a load can say which stays
    ById[Id] = Object;
    if (Object->Selected || Object->ShowsHandles() || Object->Marked || Object->Hidden)
      Rebuilt.insert(Id);
  }
}

// An object that stays keeps plain pointers to the objects it names.
void TRecordRestore::AddNamers() {
  std::vector<uint32_t> Work(Rebuilt.begin(), Rebuilt.end());
  while (!Work.empty()) {
    const uint32_t Id = Work.back();
    Work.pop_back();
    if (const std::vector<uint32_t>* Namers = Records.NamedBy(Id))
      for (const uint32_t Namer : *Namers)
        if (Rebuilt.insert(Namer).second)
          Work.push_back(Namer);
  }
}

TRecordRef TRecordRestore::TargetRecord(uint32_t Id) const {
  const auto Changed = Changes.find(Id);
  return Changed != Changes.end() ? Changed->second : Records.Find(Id);
}

bool TRecordRestore::ReadRebuilt(std::vector<TDrawAbstract*>& Loaded) {
  const TPositions Position(*Order);
  std::vector<uint8_t> Bytes(4, 0);
  std::vector<bool> Selectable;
  std::vector<RLeftOutState> LeftOut;
  std::vector<uint32_t> Ids;
  for (const uint32_t Id : *Order) {
    if (Id == 0 || Stays(Id))
      continue;
    const TRecordRef Record = TargetRecord(Id);
    if (Record == nullptr)
      return false;
    AppendEntry(*Record, Position, Bytes);
    Selectable.push_back(Record->Selectable);
    if (Record->LeftOut) {
      LeftOut.push_back(*Record->LeftOut);
      LeftOut.back().Entry = static_cast<int32_t>(Ids.size());
    }
    Ids.push_back(Id);
  }
  const auto Count = static_cast<uint32_t>(Ids.size());
  for (int Byte = 0; Byte < 4; ++Byte)
    Bytes[static_cast<size_t>(Byte)] = static_cast<uint8_t>(Count >> (8 * Byte));
  TMemoryStream Source;
  Source.SetData(std::move(Bytes));
  TSnapshotCompanion Companion(Selectable, LeftOut, Ids);
  const int32_t First = Dispatcher.Count();
  // The base class's reading: links are resolved once the list is in order.
  Dispatcher.TDrawDispecherPro::ReadDrawing(Source, &Companion);
  Loaded.assign(Dispatcher.Objects().begin() + First, Dispatcher.Objects().end());
  return Loaded.size() == Count;
}

void TRecordRestore::Assemble(const std::vector<TDrawAbstract*>& Loaded) {
  if (Scroll.X != 0 || Scroll.Y != 0)
    for (TDrawAbstract* Object : Loaded)
      Object->ShiftOrigin(Scroll);
  std::vector<TDrawAbstract*> List;
  List.reserve(Order->size());
  size_t Next = 0;
  for (size_t At = 0; At < Order->size(); ++At) {
    const uint32_t Id = (*Order)[At];
    if (Id == 0)
      continue;
    if (!Stays(Id)) {
      List.push_back(Loaded[Next++]);
      continue;
    }
    TDrawAbstract* Object = ById[Id];
    Object->SavedIndex = static_cast<int32_t>(At);
    Object->GrabOffset = {};
    Object->PressPoint = {};
    List.push_back(Object);
  }
  // A restore in full takes every object out, and with it the dispatcher's
  // references to them.
  if (Dispatcher.IndexOf(Dispatcher.DragObject) >= 0)
    Dispatcher.DragObject = nullptr;
  if (Dispatcher.IndexOf(Dispatcher.NewPoint) >= 0)
    Dispatcher.NewPoint = nullptr;
  Dispatcher.ReplaceList(List);
  Dispatcher.LinkLoaded(Loaded);
}

bool TRecordRestore::Run() {
  NoteJournal();
  NoteListed();
  AddNamers();
  std::vector<TDrawAbstract*> Loaded;
  if (!ReadRebuilt(Loaded))
    return false;
  Assemble(Loaded);
  for (const auto& [Id, Record] : Changes)
    Records.Set(Id, Record);
  for (TDrawAbstract* Object : Loaded)
    Records.Place(*Object);
  Records.SetOrder(Order);
  // The objects read again are as the records say.
  Dispatcher.Journal().Clear();
  return true;
}

} // namespace

bool RestoreRecords(TDrawDispecherPro& Dispatcher, TObjectRecords& Records,
                    const TRecordChanges& Changes, const TOrder& Order, TPoint Scroll) {
  TDrawDispecherPro::TEventScope Scope(Dispatcher);
  return TRecordRestore(Dispatcher, Records, Changes, Order, Scroll).Run();
}
