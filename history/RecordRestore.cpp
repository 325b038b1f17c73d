#include "history/RecordRestore.h"

#include "drawing/Dispatcher.h"
#include "drawing/DrawAbstract.h"
#include "history/InPlaceRestore.h"
#include "history/OrderEdits.h"
#include "history/SnapshotCompanion.h"
#include "platform/Streams.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>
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
  // Where the restore changed the screen; empty when that is not known.
  std::optional<std::vector<TRect>> TakeAreas() {
    return AreasKnown ? std::optional(std::move(Areas)) : std::nullopt;
  }

private:
  void NoteJournal();
  void NoteListed();
  void NoteListedIds(const std::vector<uint32_t>& Ids);
  void NoteNotLoadedAlike();
  bool Loadlike(const TDrawAbstract& Object) const {
    return !(Object.Selected || Object.ShowsHandles() || Object.Marked || Object.Hidden);
  }
  void AddNamers();
  void NoteArea(TDrawAbstract& Object);
  TRecordRef TargetRecord(uint32_t Id) const;
  bool Stays(uint32_t Id) const {
    return Id < ById.size() && ById[Id] != nullptr;
  }
  bool ReadRebuilt(std::vector<TDrawAbstract*>& Loaded);
  void Assemble(const std::vector<TDrawAbstract*>& Loaded);
  bool ReplaceFew(const std::vector<TDrawAbstract*>& Loaded);
  // The positions of the drawing restored that its handles took.
  std::vector<int32_t> HandlePositions() const;

  TDrawDispecherPro& Dispatcher;
  TObjectRecords& Records;
  const std::unordered_map<uint32_t, TRecordRef> Changes;
  const TOrder& Order;
  const TPoint Scroll;
  std::unordered_set<uint32_t> Rebuilt;
  // The listed objects by HistoryId; once the objects read again are known,
  // only those that stay.
  std::vector<TDrawAbstract*> ById;
  // The HistoryId of the object at each position of the list before the
  // restore, 0 for one that leaves whatever else happens.
  std::vector<uint32_t> ListedIds;
  // The HistoryId of each object read again, in turn.
  std::vector<uint32_t> LoadedIds;
  // Where each object of the drawing restored stands.
  std::unique_ptr<TPositions> Position;
  // How many objects the list held before the rebuilt ones were read.
  int32_t Before = 0;
  // The ids of the list as it stands (0 for a handle), when the records'
  // order and the journal tell them; null otherwise.
  TOrder ListedNow;
  // The window areas of the objects that left, moved or arrived, while
  // every one of them knew its own.
  std::vector<TRect> Areas;
  bool AreasKnown = false;
};

// Pixels added around an object's area: a wire's end at a high zoom and the
// pin marks of a dragged wire reach a pixel or two past what an object
// reports, which a whole repaint used to take away.
constexpr int32_t AreaMargin = 4;

void TRecordRestore::NoteArea(TDrawAbstract& Object) {
  TRect Bounds;
  if (!AreasKnown)
    return;
  if (Object.GetPaintBounds(Bounds))
    Areas.push_back({Bounds.Left - AreaMargin, Bounds.Top - AreaMargin, Bounds.Right + AreaMargin,
                     Bounds.Bottom + AreaMargin});
  else
    AreasKnown = false;
}

// Beyond this many objects leaving or arriving, the list is replaced whole.
constexpr size_t FewChanges = 256;

// What changed since the records were taken is read again as well.
void TRecordRestore::NoteJournal() {
  const TChangeJournal::RTaken Pending = Dispatcher.Journal().Take();
  for (TDrawAbstract* Object : Pending.Objects)
    if (Dispatcher.Lists(Object) && Object->HistoryId != 0)
      Rebuilt.insert(Object->HistoryId);
  Rebuilt.insert(Pending.RemovedIds.begin(), Pending.RemovedIds.end());
  for (const auto& Change : Changes)
    Rebuilt.insert(Change.first);
  // The list is the records' order with the edits noted since.
  if (!Pending.OrderChanged)
    ListedNow = Records.Order();
  else if (Pending.EditsTellOrder && Pending.RemovedIds.empty())
    ListedNow = ApplyEdits(Records.Order(), Pending.Edits).Order;
  if (ListedNow != nullptr && ListedNow->size() != Dispatcher.Objects().size())
    ListedNow = nullptr;
}

// One pass over the list: who is listed where. Where the list's ids are known
// and the selection's notes are complete, no listed object is read: only
// the noted ones can be selected, show handles or be marked, and only a
// handle stays hidden beyond a repaint. An object that stays keeps the saved
// position and press point it had, which no one reads before a load, a
// restore in full or a press sets them again.
void TRecordRestore::NoteListed() {
  uint32_t Largest = 0;
  for (const uint32_t Id : *Order)
    Largest = std::max(Largest, Id);
  ById.assign(static_cast<size_t>(Largest) + 1, nullptr);
  ListedIds.reserve(Dispatcher.Objects().size());
  if (ListedNow != nullptr && Dispatcher.NotesComplete()) {
    NoteListedIds(*ListedNow);
    NoteNotLoadedAlike();
    return;
  }
  for (TDrawAbstract* Object : Dispatcher.Objects()) {
    const uint32_t Id = Object->HistoryId;
    const int32_t At = Id != 0 ? (*Position)(Id) : -1;
    ListedIds.push_back(At >= 0 ? Id : 0);
    if (At < 0)
      continue; // a handle, or not in the drawing restored: it leaves
    if (ById[Id] != nullptr)
      Rebuilt.insert(Id); // listed twice: only a load can say which stays
    ById[Id] = Object;
    KeepAsLoaded(*Object, At);
    if (!Loadlike(*Object))
      Rebuilt.insert(Id);
  }
}

void TRecordRestore::NoteListedIds(const std::vector<uint32_t>& Ids) {
  const std::vector<TDrawAbstract*>& Listed = Dispatcher.Objects();
  for (size_t K = 0; K < Ids.size(); ++K) {
    const uint32_t Id = Ids[K];
    const bool Restored = Id != 0 && (*Position)(Id) >= 0;
    ListedIds.push_back(Restored ? Id : 0);
    if (Restored)
      ById[Id] = Listed[K];
  }
}

void TRecordRestore::NoteNotLoadedAlike() {
  const auto Note = [this](TDrawAbstract* Object) {
    const uint32_t Id = Object->HistoryId;
    if (Id < ById.size() && ById[Id] == Object && !Loadlike(*Object))
      Rebuilt.insert(Id);
  };
  Dispatcher.ForEachMayShowSelection(Note);
  Dispatcher.ForEachMayBeMarked(Note);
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
  // From here on ById holds the objects that stay.
  for (const uint32_t Id : Rebuilt)
    if (Id < ById.size())
      ById[Id] = nullptr;
  std::vector<uint8_t> Bytes(4, 0);
  std::vector<bool> Selectable;
  std::vector<RLeftOutState> LeftOut;
  std::vector<uint32_t>& Ids = LoadedIds;
  for (const uint32_t Id : *Order) {
    if (Id == 0 || Stays(Id))
      continue;
    const TRecordRef Record = TargetRecord(Id);
    if (Record == nullptr)
      return false;
    AppendEntry(*Record, *Position, Bytes);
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
  Before = First;
  // The base class's reading: links are resolved once the list is in order.
  Dispatcher.TDrawDispecherPro::ReadDrawing(Source, &Companion);
  Loaded.assign(Dispatcher.Objects().begin() + First, Dispatcher.Objects().end());
  return Loaded.size() == Count;
}

void TRecordRestore::Assemble(const std::vector<TDrawAbstract*>& Loaded) {
  if (Scroll.X != 0 || Scroll.Y != 0)
    for (TDrawAbstract* Object : Loaded)
      Object->ShiftOrigin(Scroll);
  std::unordered_map<uint32_t, TDrawAbstract*> LoadedById;
  for (size_t K = 0; K < Loaded.size(); ++K)
    LoadedById.emplace(LoadedIds[K], Loaded[K]);
  const auto ObjectAt = [&](size_t At) -> TDrawAbstract* {
    const uint32_t Id = (*Order)[At];
    if (Id == 0)
      return nullptr;
    if (Stays(Id))
      return ById[Id];
    const auto Found = LoadedById.find(Id);
    return Found != LoadedById.end() ? Found->second : nullptr;
  };
  ForgetGestureObjects(Dispatcher);
  if (!ReplaceFew(Loaded)) {
    AreasKnown = false;
    std::vector<TDrawAbstract*> List;
    List.reserve(Order->size());
    for (size_t At = 0; At < Order->size(); ++At)
      if (TDrawAbstract* Object = ObjectAt(At))
        List.push_back(Object);
    Dispatcher.ReplaceList(List);
  }
  const TDrawDispecherPro::TSavedIndexOverride Positions(Dispatcher, [&](int32_t N) {
    return N >= 0 && static_cast<size_t>(N) < Order->size() ? ObjectAt(static_cast<size_t>(N))
                                                             : nullptr;
  });
  Dispatcher.LinkRestored(Loaded);
}

// The objects that stay and must move (a raise being undone): those a walk
// along the list in either direction finds out of the order they take,
// whichever walk finds fewer. Kept(K) is the id of the list's entry K when it
// stays, else 0.
template <class KeptId>
std::vector<int32_t> OutOfOrder(int32_t Count, const KeptId& Kept, const TPositions& Position) {
  std::vector<int32_t> Forward, Backward;
  int32_t Last = -1;
  for (int32_t K = 0; K < Count; ++K)
    if (const uint32_t Id = Kept(K); Id != 0) {
      const int32_t At = Position(Id);
      if (At < Last)
        Forward.push_back(K);
      else
        Last = At;
    }
  // One object out of order (a raise): no walk the other way finds fewer.
  if (Forward.size() <= 1)
    return Forward;
  int32_t First = INT32_MAX;
  for (int32_t K = Count - 1; K >= 0; --K)
    if (const uint32_t Id = Kept(K); Id != 0) {
      const int32_t At = Position(Id);
      if (At > First)
        Backward.push_back(K);
      else
        First = At;
    }
  std::reverse(Backward.begin(), Backward.end());
  return Forward.size() <= Backward.size() ? Forward : Backward;
}

// When few objects leave, arrive or move, each does so on its own (a move of
// the list's pointers), where a replacement of the list numbers every object.
// The objects that arrive or move are put in place from the first position
// on, as a walk along the drawing restored meets them.
bool TRecordRestore::ReplaceFew(const std::vector<TDrawAbstract*>& Loaded) {
  if (Loaded.size() > FewChanges)
    return false;
  const std::vector<TDrawAbstract*>& Now = Dispatcher.Objects();
  const auto Kept = [&](int32_t K) -> uint32_t {
    const uint32_t Id = ListedIds[static_cast<size_t>(K)];
    return Id != 0 && Stays(Id) && ById[Id] == Now[static_cast<size_t>(K)] ? Id : 0;
  };
  std::vector<TDrawAbstract*> Leaving;
  size_t Staying = 0;
  for (int32_t K = 0; K < Before; ++K) {
    if (Kept(K) != 0)
      ++Staying;
    else
      Leaving.push_back(Now[static_cast<size_t>(K)]);
  }
  if (Leaving.size() + Loaded.size() > FewChanges)
    return false;
  const std::vector<int32_t> Gaps = HandlePositions();
  if (Staying + Loaded.size() != Order->size() - Gaps.size())
    return false;
  const std::vector<int32_t> MovingAt = OutOfOrder(Before, Kept, *Position);
  if (Leaving.size() + MovingAt.size() + Loaded.size() > FewChanges)
    return false;
  // Where each object arriving or moving stands in the drawing restored.
  std::vector<std::pair<int32_t, TDrawAbstract*>> Arriving;
  for (size_t K = 0; K < Loaded.size(); ++K)
    Arriving.emplace_back((*Position)(LoadedIds[K]), Loaded[K]);
  for (const int32_t K : MovingAt)
    Arriving.emplace_back((*Position)(ListedIds[static_cast<size_t>(K)]), Now[static_cast<size_t>(K)]);
  std::vector<TDrawAbstract*> Moving;
  for (const int32_t K : MovingAt)
    Moving.push_back(Now[static_cast<size_t>(K)]);
  // An object that leaves uncovers what lies under it; one that moves in the
  // order covers or uncovers its neighbours.
  for (TDrawAbstract* Object : Leaving)
    NoteArea(*Object);
  for (TDrawAbstract* Object : Moving)
    NoteArea(*Object);
  for (auto It = Leaving.rbegin(); It != Leaving.rend(); ++It)
    Dispatcher.DeleteGrObj(*It);
  for (TDrawAbstract* Object : Moving)
    Dispatcher.RemoveAt(Dispatcher.IndexOf(Object));
  std::sort(Arriving.begin(), Arriving.end(),
            [](const auto& A, const auto& B) { return A.first < B.first; });
  for (const auto& [Position, Object] : Arriving) {
    // The list leaves out the handles the drawing restored numbers.
    const auto Before = std::lower_bound(Gaps.begin(), Gaps.end(), Position) - Gaps.begin();
    const auto At = Position - static_cast<int32_t>(Before);
    if (const int32_t From = Dispatcher.IndexOf(Object); From >= 0) {
      if (From == At)
        continue;
      Dispatcher.RemoveAt(From);
    }
    Dispatcher.Insert(At, Object);
  }
  return true;
}

std::vector<int32_t> TRecordRestore::HandlePositions() const {
  std::vector<int32_t> Gaps;
  for (auto It = std::find(Order->begin(), Order->end(), 0U); It != Order->end();
       It = std::find(It + 1, Order->end(), 0U))
    Gaps.push_back(static_cast<int32_t>(It - Order->begin()));
  return Gaps;
}

TOrder WithoutHandles(const TOrder& Order) {
  if (std::find(Order->begin(), Order->end(), 0U) == Order->end())
    return Order;
  auto Listed = std::make_shared<std::vector<uint32_t>>();
  Listed->reserve(Order->size());
  std::copy_if(Order->begin(), Order->end(), std::back_inserter(*Listed),
               [](uint32_t Id) { return Id != 0; });
  return Listed;
}

bool TRecordRestore::Run() {
  Position = std::make_unique<TPositions>(*Order);
  NoteJournal();
  NoteListed();
  AddNamers();
  std::vector<TDrawAbstract*> Loaded;
  if (!ReadRebuilt(Loaded))
    return false;
  // An object read paints itself where the records put it, at no scroll,
  // before it takes its place.
  AreasKnown = true;
  for (TDrawAbstract* Object : Loaded)
    NoteArea(*Object);
  Assemble(Loaded);
  for (TDrawAbstract* Object : Loaded)
    NoteArea(*Object);
  for (const auto& [Id, Record] : Changes)
    Records.Set(Id, Record);
  for (TDrawAbstract* Object : Loaded)
    Records.Place(*Object);
  // The list restored holds no handle: the records' order is the list's, so
  // that the edits noted from now on apply to it.
  Records.SetOrder(WithoutHandles(Order));
  // The objects read again are as the records say.
  Dispatcher.Journal().Clear();
  return true;
}

} // namespace

bool RestoreRecords(TDrawDispecherPro& Dispatcher, TObjectRecords& Records,
                    const TRecordChanges& Changes, const TOrder& Order, TPoint Scroll,
                    std::optional<std::vector<TRect>>* Areas) {
  TDrawDispecherPro::TEventScope Scope(Dispatcher);
  TRecordRestore Restore(Dispatcher, Records, Changes, Order, Scroll);
  const bool Restored = Restore.Run();
  if (Areas != nullptr)
    *Areas = Restored ? Restore.TakeAreas() : std::nullopt;
  return Restored;
}
