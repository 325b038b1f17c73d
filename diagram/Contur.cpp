#include "diagram/Contur.h"

#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/MultiConnector.h"
#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "platform/CodePage.h"
#include "platform/Services.h"
#include "platform/Translate.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct TTraceStep {
  TDrawAbstract* Object;
  TConnectAttach* Through;
};

// The work list of the trace that is running, if any.
std::vector<TTraceStep>* RunningTrace = nullptr;

int32_t TypeQueryDepth = 0;
// Starts at 1, so that no object counts as reached before the first question.
uint64_t TypeQueryNumber = 1;

} // namespace

namespace {

// Where Attach stands in a scan of List: its owner's position, then its own
// among the owner's attachments; false when a scan would not meet it.
bool ScanPosition(const TDrawDispecherPro& List, const TConnectAttach* Attach, int32_t& Object,
                  int32_t& Own) {
  const TMultiConnector* Multi = Attach->Owner;
  if (Multi == nullptr)
    return false;
  Object = List.IndexOf(Multi);
  if (Object < 0)
    return false;
  const auto& Attaches = Multi->Attaches;
  const auto Found = std::find_if(Attaches.begin(), Attaches.end(),
                                  [Attach](const auto& A) { return A.get() == Attach; });
  Own = static_cast<int32_t>(Found - Attaches.begin());
  return Found != Attaches.end();
}

} // namespace

// The attachments that hold Connect are few; among those holding Point the
// one a scan of the list meets first wins.
bool FindAttach(const TDrawDispecherPro& List, const TCADConnect* Connect,
                const TConnectPoint* Point, TConnectAttach*& Attach, TMultiConnector*& Owner) {
  Attach = nullptr;
  Owner = nullptr;
  if (Connect == nullptr || Point == nullptr)
    return false;
  int32_t BestObject = 0;
  int32_t BestOwn = 0;
  for (TConnectAttach* A : AttachesHolding(Connect)) {
    int32_t Object = 0;
    int32_t Own = 0;
    if (A->ConnectPoint != Point || !ScanPosition(List, A, Object, Own))
      continue;
    if (Attach == nullptr || Object < BestObject || (Object == BestObject && Own < BestOwn)) {
      Attach = A;
      BestObject = Object;
      BestOwn = Own;
    }
  }
  if (Attach != nullptr)
    Owner = Attach->Owner;
  return Attach != nullptr;
}

namespace {

void ClearMarksOf(TDrawAbstract* Object) {
  Object->Marked = false;
  if (auto* Multi = AsMultiConnector(Object))
    for (const auto& A : Multi->Attaches)
      A->Marked = false;
}

// The marked blocks of List in list order, as a scan of the list meets them.
std::vector<const TBlockPro*> MarkedBlocks(const TDrawDispecherPro& List) {
  std::vector<const TBlockPro*> Blocks;
  for (TDrawAbstract* Object : List.MarkedInListOrder())
    if (const TBlockPro* Block = AsBlock(Object))
      Blocks.push_back(Block);
  return Blocks;
}

} // namespace

void ClearConturMarks(const TDrawDispecherPro& List) {
  List.ForEachMayBeMarked(ClearMarksOf);
  List.ForgetMarks();
}

void CollectConturInfo(const TDrawDispecherPro& List, RConturInfo& Info) {
  std::vector<const TInOut*> Pins;
  for (const TBlockPro* Block : MarkedBlocks(List))
    for (int32_t I = 0; I < Block->PinCount(); ++I)
      if (Block->Pin(I)->Marked)
        Pins.push_back(Block->Pin(I));
  const auto Outputs = std::count_if(Pins.begin(), Pins.end(),
                                     [](const TInOut* Pin) { return !Pin->IsInput; });
  Info = RConturInfo{};
  if (Outputs == 0)
    Info.IOType = Pins.empty() ? tNone : tInput;
  else
    Info.IOType = Outputs == 1 ? tOutput : tIOError;
  if (!Pins.empty())
    Info.ValueType = Pins.front()->ValueType;
  if (Outputs == 1) {
    const auto Source = std::find_if(Pins.begin(), Pins.end(),
                                     [](const TInOut* Pin) { return !Pin->IsInput; });
    const TBlockPro* Block = (*Source)->Block();
    if (Block != nullptr && Block->CaptionText != nullptr)
      Info.SourceName = Block->CaptionText->Text;
  }
}

void ConturInfoBehind(const TDrawDispecherPro& List, TConnectAttach* Attach, RConturInfo& Info) {
  ClearConturMarks(List);
  if (Attach != nullptr && Attach->Owner != nullptr)
    Attach->Owner->MarkContur(Attach);
  CollectConturInfo(List, Info);
}

void ConturInfoOfPoint(const TDrawDispecherPro& List, TDrawPoint* Point, RConturInfo& Info) {
  ClearConturMarks(List);
  if (Point != nullptr)
    Point->MarkContur(nullptr);
  CollectConturInfo(List, Info);
}

TConnectAttach* AttachBehind(const TDrawDispecherPro& List, const TCADConnect& Connect) {
  if (!Connect.PointIndexIsEnd())
    return nullptr;
  const TConnectPoint* Far = Connect.GetOtherEndConnectPoint(Connect.PointAt(Connect.PointIndex()));
  TConnectAttach* Attach = nullptr;
  TMultiConnector* Owner = nullptr;
  FindAttach(List, &Connect, Far, Attach, Owner);
  return Attach;
}

// Read from the dispatcher's notes where it keeps them, so that a merge or a
// junction attach costs the size of the two nets, not of the drawing.
std::vector<const TDrawAbstract*> MarkedObjects(const TDrawDispecherPro& List) {
  std::vector<const TDrawAbstract*> Marked;
  const auto Take = [&Marked](const TDrawAbstract* Object) {
    if (Object->Marked)
      Marked.push_back(Object);
  };
  List.ForEachMayBeMarked(Take);
  return Marked;
}

bool TraceMeets(const std::vector<const TDrawAbstract*>& Earlier) {
  return std::any_of(Earlier.begin(), Earlier.end(),
                     [](const TDrawAbstract* Object) { return Object->Marked; });
}

std::string ConturInfoText(const RConturInfo& Info) {
  return IOTypeName(Info.IOType) + ", " + ValueTypeName(Info.ValueType) + ", " + Info.SourceName;
}

bool ContursIncompatible(const RConturInfo& A, const RConturInfo& B) {
  if (A.IOType == tNone || B.IOType == tNone)
    return false;
  const auto Faulty = [](TIOType T) { return T == tIOError || T == tIOCircuitError; };
  return (A.IOType == tOutput && B.IOType == tOutput) || Faulty(A.IOType) || Faulty(B.IOType) ||
         A.ValueType != B.ValueType;
}

std::string RefusalWords(const std::string& Verb, const RConturInfo& A, const RConturInfo& B) {
  if (!ContursIncompatible(A, B))
    return std::string();
  const auto Says = [&Verb](const std::string& Why) { return Verb + ": " + Why; };
  for (const RConturInfo* Side : {&A, &B}) {
    if (Side->IOType == tIOError)
      return Says(TrCp1251("Refusal", "one net already has more than one output or no known type"));
    if (Side->IOType == tIOCircuitError)
      return Says(TrCp1251("Refusal", "one net already runs in a loop"));
  }
  if (A.IOType == tOutput && B.IOType == tOutput)
    return Says(TrCp1251("Refusal", "both ends are outputs"));
  return Says(ArgsCp1251(TrCp1251("Refusal", "%1 does not match %2"),
                         {ValueTypeName(A.ValueType), ValueTypeName(B.ValueType)}));
}

// The steps that one MarkContur call adds are reversed before the next is
// taken, so they are taken in the order that call gave them, each with all
// that it leads to before the next: the order of a recursion.
void EnterContur(TDrawAbstract* Object, TConnectAttach* Through) {
  if (RunningTrace != nullptr) {
    RunningTrace->push_back({Object, Through});
    return;
  }
  std::vector<TTraceStep> Pending{{Object, Through}};
  RunningTrace = &Pending;
  while (!Pending.empty()) {
    const TTraceStep Step = Pending.back();
    Pending.pop_back();
    const size_t Before = Pending.size();
    Step.Object->MarkContur(Step.Through);
    std::reverse(Pending.begin() + static_cast<std::ptrdiff_t>(Before), Pending.end());
  }
  RunningTrace = nullptr;
}

TTypeQueryScope::TTypeQueryScope(const TDrawDispecherPro* List) {
  if (TypeQueryDepth++ == 0 && List != nullptr)
    ++TypeQueryNumber;
}

uint64_t OpenTypeQuery() { return TypeQueryNumber; }

TTypeQueryScope::~TTypeQueryScope() { --TypeQueryDepth; }

int32_t EndAt(const TCADConnect& Connect, const TPoint& P) {
  const int32_t Count = Connect.PointCount();
  if (Count == 0)
    return -1;
  const TPoint First = Connect.GetPoint(0);
  const TPoint Last = Connect.GetPoint(Count - 1);
  if (NearPoint(First, Last))
    return -1;
  if (NearPoint(P, First))
    return 0;
  if (NearPoint(P, Last))
    return Count - 1;
  return -1;
}

void RelinkEnds(TConnectAttach* AtFirst, TCADConnect* First, TConnectAttach* AtLast,
                TCADConnect* Last) {
  if (AtFirst != nullptr)
    AtFirst->Link(First, First->PointAt(0));
  if (AtLast != nullptr)
    AtLast->Link(Last, Last->PointAt(Last->PointCount() - 1));
}

void AppendPoints(const TCADConnect& Source, int32_t End, TCADConnect& Target) {
  const bool Forward = (Target.PointCount() == 0) == (End > 0);
  const int32_t Count = Source.PointCount();
  for (int32_t I = 0; I < Count; ++I)
    Target.AddPoint(Source.GetPoint(Forward ? I : Count - 1 - I));
}

// Only connectors whose index box meets P can have an end within reach of
// it; they are asked in list order, as a scan of the list would ask them.
void FindJoinableConnect(const TDrawDispecherPro& List, const TPoint& P, const TCADConnect* Connect,
                         TCADConnect*& Found, int32_t& Index) {
  Found = nullptr;
  Index = -1;
  TConnectAttach* Attach = nullptr;
  TMultiConnector* Owner = nullptr;
  std::vector<TDrawAbstract*> Near;
  List.ObjectsMeeting({P.X, P.Y, P.X, P.Y}, Near);
  for (TDrawAbstract* Object : Near) {
    auto* Other = dynamic_cast<TCADConnect*>(Object);
    if (Other == nullptr || Other == Connect || Other->PointCount() == 0)
      continue;
    TConnectPoint* First = Other->PointAt(0);
    TConnectPoint* Last = Other->PointAt(Other->PointCount() - 1);
    if (NearPoint(Other->GetPoint(0), P)) {
      if (FindAttach(List, Other, First, Attach, Owner))
        continue;
    } else if (!NearPoint(Other->GetPoint(Other->PointCount() - 1), P) ||
               FindAttach(List, Other, Last, Attach, Owner)) {
      continue;
    }
    Found = Other;
    Index = 0;
    return;
  }
}

namespace {

TConnectAttach* AttachOfEnd(const TDrawDispecherPro& List, TCADConnect* Connect, int32_t End) {
  TConnectAttach* Attach = nullptr;
  TMultiConnector* Owner = nullptr;
  FindAttach(List, Connect, Connect->PointAt(End), Attach, Owner);
  return Attach;
}

// The released end of Connect goes: the merge is refused.
void RefuseJoin(TDrawDispecherPro& List, TCADConnect* Connect, int32_t End, int32_t Code,
                const std::string& Text) {
  Connect->SetPointIndex(End);
  Connect->DeleteCurrentPoint();
  List.ShowError(Code, Text);
}

} // namespace

// Besides the contour rule, a merge must not close a loop: the nets behind
// the two far ends must not meet, not even at a block that each reaches
// through a pin of its own.
void JoinConnects(TDrawDispecherPro& List, TCADConnect* Connect, TCADConnect* Other,
                  const TPoint& P) {
  const int32_t EndC = EndAt(*Connect, P);
  const int32_t EndO = EndAt(*Other, P);
  if (EndC == -1 || EndO == -1)
    return;
  const int32_t FarC = EndC == 0 ? Connect->PointCount() - 1 : 0;
  const int32_t FarO = EndO == 0 ? Other->PointCount() - 1 : 0;
  TConnectAttach* AttachC = AttachOfEnd(List, Connect, FarC);
  TConnectAttach* AttachO = AttachOfEnd(List, Other, FarO);
  RConturInfo InfoC;
  RConturInfo InfoO;
  ConturInfoBehind(List, AttachC, InfoC);
  const std::vector<const TDrawAbstract*> BehindC = MarkedObjects(List);
  ConturInfoBehind(List, AttachO, InfoO);
  const bool Loop = TraceMeets(BehindC);
  ShowMessage(ConturInfoText(InfoC) + " ---- " + ConturInfoText(InfoO));
  // A loop is refused by the join path as an incompatible join.
  if (ContursIncompatible(InfoC, InfoO)) {
    List.ReportRefusal(RefusalWords(TrCp1251("Refusal", "Not merged"), InfoC, InfoO));
    RefuseJoin(List, Connect, EndC, 10, Cp1251("Несъвместими контури!"));
    return;
  }
  if (Loop) {
    List.ReportRefusal(TrCp1251("Refusal", "Not merged: the two wires would form a loop"));
    RefuseJoin(List, Connect, EndC, 10, Cp1251("Несъвместими контури!"));
    return;
  }
  auto* Merged = new TCADConnect;
  Merged->Dispatcher = Connect->Dispatcher;
  AppendPoints(*Connect, EndC, *Merged);
  AppendPoints(*Other, EndO, *Merged);
  List.AddObject(Merged);
  Merged->Erase();
  Merged->RemoveRedundantPoints();
  RelinkEnds(AttachC, Merged, AttachO, Merged);
  Connect->Delete();
  Other->Delete();
}
