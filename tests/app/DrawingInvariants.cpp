/*
 * Checks a diagram after an event and returns the first fault found as text, with an empty string
 * when nothing is wrong. CheckDrawing runs the checks in a fixed order, and the order matters:
 * CheckListing finds references to unlisted objects first, so that CheckAttachments and CheckNets
 * may follow those references afterwards. CheckAttachments in turn settles that attachments sit on
 * connector ends, which CheckNets uses to join pins, junctions and connectors into a graph. The
 * session's own trackers and the screen follow, and the file round trip comes last, only after
 * some events.
 */
#include "tests/app/DrawingInvariants.h"

#include "app/Unit1.h"
#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/CADDispatcher.h"
#include "diagram/ConnectAttach.h"
#include "diagram/MultiConnector.h"
#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "drawing/ResizeRect.h"
#include "platform/Canvas.h"
#include "platform/ScreenBuffer.h"
#include "tests/app/EditSession.h"
#include "tests/app/ScreenInvariant.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <random>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

// Looks the pointer up before calling ClassName, so an object that is no longer listed gets a
// fixed phrase and is not read.
std::string Named(const TDrawDispecherPro& Dispatcher, const TDrawAbstract* Object) {
  const int32_t Index = Dispatcher.IndexOf(Object);
  if (Index < 0)
    return "an unlisted object";
  return std::string(Object->ClassName()) + " #" + std::to_string(Index);
}

std::string Failure(const char* Check, const std::string& Detail) {
  return std::string(Check) + ": " + Detail;
}

// Objects are asked about only once they are known to be listed, so a
// dangling reference is reported instead of being read.
bool Listed(const TDrawDispecherPro& Dispatcher, const TDrawAbstract* Object) {
  // Null passes, since many references are optional. Where a reference must be set, the caller has
  // to test for null itself, as is done for a handle's owner.
  return Object == nullptr || Dispatcher.IndexOf(Object) >= 0;
}

std::string CheckReference(const TDrawDispecherPro& Dispatcher, const TDrawAbstract* Holder,
                           const TDrawAbstract* Object, const char* What) {
  if (Listed(Dispatcher, Object))
    return {};
  return Failure("listing", Named(Dispatcher, Holder) + " refers to " + What +
                                " that is not in the list");
}

std::string CheckBlockReferences(const TDrawDispecherPro& Dispatcher, TBlockPro& Block) {
  std::string Wrong = CheckReference(Dispatcher, &Block, Block.CaptionText, "its caption");
  if (Wrong.empty())
    Wrong = CheckReference(Dispatcher, &Block, Block.TypeText, "its type name");
  // The loop stops at the first bad label, so a fault found earlier is not overwritten by the
  // result for a later pin.
  for (int32_t I = 0; I < Block.PinCount() && Wrong.empty(); ++I)
    Wrong = CheckReference(Dispatcher, &Block, Block.Pin(I)->Label, "a pin label");
  return Wrong;
}

// The casts are tried one after another and not as alternatives, because an object may match more
// than one of them. Only a handle leaves early, through its own return.
std::string CheckObjectReferences(const TDrawDispecherPro& Dispatcher, TDrawAbstract& Object) {
  if (auto* Block = dynamic_cast<TBlockPro*>(&Object)) {
    std::string Wrong = CheckBlockReferences(Dispatcher, *Block);
    if (!Wrong.empty())
      return Wrong;
  }
  if (auto* Multi = dynamic_cast<TMultiConnector*>(&Object))
    for (const auto& Attach : Multi->Attaches) {
      // Only the connector is looked up in the list. Whether ConnectPoint belongs to that
      // connector is tested later, in CheckAttachment.
      std::string Wrong = CheckReference(Dispatcher, &Object, Attach->Connect, "a connector");
      if (!Wrong.empty())
        return Wrong;
    }
  if (auto* Handle = dynamic_cast<TResizePoint*>(&Object)) {
    // CheckReference accepts null, so a handle without an owner has to be caught before it.
    if (Handle->Owner == nullptr)
      return Failure("listing", Named(Dispatcher, &Object) + " has no owner");
    return CheckReference(Dispatcher, &Object, Handle->Owner, "its owner");
  }
  if (auto* Shape = dynamic_cast<TResizeRectObj*>(&Object))
    for (TResizePoint* Handle : Shape->Handles) {
      std::string Wrong = CheckReference(Dispatcher, &Object, Handle, "a handle");
      if (!Wrong.empty())
        return Wrong;
    }
  return {};
}

std::string CheckDispatcherReferences(const TDrawDispecherPro& Dispatcher) {
  if (!Listed(Dispatcher, Dispatcher.DragObject))
    return Failure("listing", "the drag object is not in the list");
  if (!Listed(Dispatcher, Dispatcher.NewPoint))
    return Failure("listing", "the new point is not in the list");
  // ConnectTarget exists only in the diagram's dispatcher; for another kind the cast gives null
  // and the test is skipped.
  auto* Diagram = dynamic_cast<const TCADDrawDispecher*>(&Dispatcher);
  if (Diagram != nullptr && !Listed(Dispatcher, Diagram->ConnectTarget))
    return Failure("listing", "the connect target is not in the list");
  return {};
}

// Where an attachment's connector end must lie.
TPoint AttachPlace(TMultiConnector& Owner, TConnectAttach& Attach) {
  // An attachment that is no pin is taken to belong to a TDrawPoint. The static_cast does not
  // verify this, so another kind of owner with attachments that are not pins would need a branch
  // of its own here.
  if (auto* Pin = dynamic_cast<TInOut*>(&Attach))
    return Pin->AttachPlace();
  return static_cast<TDrawPoint&>(Owner).Center();
}

// Held is shared by the calls for all owners in one pass, so an end held by two objects is found
// when the second one is reached. The listing check must have passed, because Attach.Connect is
// read here.
std::string CheckAttachment(const TDrawDispecherPro& Dispatcher, TMultiConnector& Owner,
                            TConnectAttach& Attach,
                            std::unordered_set<const TConnectPoint*>& Held) {
  const bool IsPin = dynamic_cast<TInOut*>(&Attach) != nullptr;
  const std::string Where = Named(Dispatcher, &Owner);
  if (Attach.Owner != &Owner)
    return Failure("attachments", "an attachment of " + Where + " names another owner");
  // A pin may stand unconnected, with both pointers null. A junction's attachment is expected to
  // exist only together with its connector, so the same state is a fault there.
  if (Attach.Connect == nullptr && Attach.ConnectPoint == nullptr) {
    if (IsPin)
      return {};
    return Failure("attachments", Where + " keeps an attachment to no connector");
  }
  // With the case of two nulls dealt with above, this catches exactly one null. Below it both
  // pointers are set.
  if (Attach.Connect == nullptr || Attach.ConnectPoint == nullptr)
    return Failure("attachments", Where + " holds a connector without a point or a point alone");
  TCADConnect& Connect = *Attach.Connect;
  const int32_t Index = Connect.IndexOfPoint(Attach.ConnectPoint);
  // With four points, indexes 0 and 3 pass, while 1 and 2 are inner points and fail.
  if (Index != 0 && Index != Connect.PointCount() - 1)
    return Failure("attachments", Where + " holds a point that is not an end of " +
                                      Named(Dispatcher, &Connect));
  if (!Held.insert(Attach.ConnectPoint).second)
    return Failure("attachments", "an end of " + Named(Dispatcher, &Connect) +
                                      " is held twice, once by " + Where);
  const TPoint Place = AttachPlace(Owner, Attach);
  const TPoint End = Connect.GetPoint(Index);
  // The match has to be exact: an end one unit away from its place already fails.
  if (End.X != Place.X || End.Y != Place.Y)
    return Failure("attachments", "an end of " + Named(Dispatcher, &Connect) + " lies at (" +
                                      std::to_string(End.X) + ", " + std::to_string(End.Y) +
                                      "), not on its place at " + Where);
  return {};
}

// One node of the net graph: a pin, a junction point, or a free connector end.
class TNetGraph {
public:
  // The three vectors grow together, so one node number indexes them all. A new node is its own
  // parent, which makes it a net of one; Pin is null for a junction or a free end.
  int32_t AddNode(const TInOut* Pin) {
    Parent.push_back(static_cast<int32_t>(Parent.size()));
    Pins.push_back(Pin);
    Edges.push_back(0);
    return static_cast<int32_t>(Parent.size()) - 1;
  }
  // The edge is counted at A alone, so adding up the counts over a net counts each connector once.
  // If A and B already share a root, that root is set to itself and only the edge count grows,
  // which is how a loop shows up in JudgeNet.
  void AddEdge(int32_t A, int32_t B) {
    ++Edges[static_cast<size_t>(A)];
    Parent[static_cast<size_t>(Root(A))] = Root(B);
  }
  // Follows parents up to the node that is its own parent, pointing each visited node at its
  // grandparent on the way to shorten later walks. In the chain 0, 1, 2, 3 with root 3, a call for
  // 0 links 0 to 2, steps to 2 and then reaches 3. It writes to Parent, so it cannot be const.
  int32_t Root(int32_t Node) {
    while (Parent[static_cast<size_t>(Node)] != Node)
      Node = Parent[static_cast<size_t>(Node)] = Parent[static_cast<size_t>(Parent[static_cast<size_t>(Node)])];
    return Node;
  }
  int32_t Size() const { return static_cast<int32_t>(Parent.size()); }
  const TInOut* PinOf(int32_t Node) const { return Pins[static_cast<size_t>(Node)]; }
  int32_t EdgesFrom(int32_t Node) const { return Edges[static_cast<size_t>(Node)]; }

private:
  std::vector<int32_t> Parent;
  std::vector<const TInOut*> Pins;
  std::vector<int32_t> Edges;
};

// Totals over the nodes that share a root. Blocks serves only to notice an owner that turns up
// again, and Example is the object that a message names.
struct RNet {
  int32_t Nodes = 0;
  int32_t Edges = 0;
  int32_t Outputs = 0;
  std::set<int> ValueTypes;
  std::set<const TMultiConnector*> Blocks;
  bool BlockTwice = false;
  const TDrawAbstract* Example = nullptr;
};

std::string JudgeNet(const TDrawDispecherPro& Dispatcher, const RNet& Net) {
  const std::string Where = "the net of " + Named(Dispatcher, Net.Example);
  if (Net.Outputs > 1)
    return Failure("nets", Where + " joins " + std::to_string(Net.Outputs) + " outputs");
  if (Net.ValueTypes.size() > 1)
    return Failure("nets", Where + " joins two value types");
  // A connected net without a loop has one edge fewer than it has nodes. One connector between two
  // junctions gives 2 nodes and 1 edge; a second connector between them gives 2 and 2, which is a
  // loop.
  if (Net.Edges >= Net.Nodes)
    return Failure("nets", Where + " closes a loop");
  if (Net.BlockTwice)
    return Failure("nets", Where + " reaches one block through two pins");
  return {};
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<uint8_t> FileBytes(const QString& Name) {
  QFile File(Name);
  if (!File.open(QIODevice::ReadOnly))
    return {};
  const QByteArray Content = File.readAll();
  return {Content.begin(), Content.end()};
}

std::vector<uint8_t> SavedBytes(TDrawDispecherPro& Dispatcher, const QString& Name) {
  Dispatcher.SaveToFile(Name);
  return FileBytes(Name);
}

// Loads From into a dispatcher of its own and saves that to To.
std::vector<uint8_t> Reloaded(const QString& From, const QString& To) {
  // Declared before Fresh, so it is destroyed after the dispatcher that is attached to it.
  TScreenBuffer Screen(320, 240);
  TCADDrawDispecher Fresh;
  Fresh.AttachScreen(Screen);
  {
    // The inner braces end the event scope once the file is loaded, before the drawing is saved
    // again.
    TDrawDispecherPro::TEventScope Scope(Fresh);
    Fresh.LoadFromFile(From);
  }
  return SavedBytes(Fresh, To);
}

// Whether every object comes back from the file as it was saved, at the
// same list index.
bool FileRestoresAll(TDrawDispecherPro& Dispatcher) {
  // Tries each object's class name on an empty dispatcher. One class that CreateObject cannot make
  // is enough to answer false; the trial objects are freed as the loop goes on.
  TCADDrawDispecher Probe;
  for (TDrawAbstract* Object : Dispatcher.Objects()) {
    std::unique_ptr<TDrawAbstract> Made(Probe.CreateObject(Object->ClassName()));
    if (!Made)
      return false;
  }
  return true;
}

} // namespace

// Duplicates are looked for in a full pass before any object's references are followed.
std::string CheckListing(const TDrawDispecherPro& Dispatcher) {
  std::unordered_set<const TDrawAbstract*> Seen;
  for (TDrawAbstract* Object : Dispatcher.Objects())
    if (!Seen.insert(Object).second)
      return Failure("listing", Named(Dispatcher, Object) + " is listed twice");
  for (TDrawAbstract* Object : Dispatcher.Objects()) {
    std::string Wrong = CheckObjectReferences(Dispatcher, *Object);
    if (!Wrong.empty())
      return Wrong;
  }
  return CheckDispatcherReferences(Dispatcher);
}

std::string CheckAttachments(const TDrawDispecherPro& Dispatcher) {
  std::unordered_set<const TConnectPoint*> Held;
  for (TDrawAbstract* Object : Dispatcher.Objects()) {
    // With a single point, index 0 would also be the last index, and the two ends could not be
    // told apart.
    if (auto* Connect = dynamic_cast<TCADConnect*>(Object); Connect && Connect->PointCount() < 2)
      return Failure("attachments", Named(Dispatcher, Object) + " has fewer than two points");
    auto* Multi = dynamic_cast<TMultiConnector*>(Object);
    if (Multi == nullptr)
      continue;
    for (const auto& Attach : Multi->Attaches) {
      std::string Wrong = CheckAttachment(Dispatcher, *Multi, *Attach, Held);
      if (!Wrong.empty())
        return Wrong;
    }
  }
  return {};
}

// Works in three steps: pins and junctions become nodes, connectors become edges between them, and
// the nodes are then added up by root and judged. Nodes need a pass of their own because a
// connector may be listed before the objects that hold its ends.
std::string CheckNets(const TDrawDispecherPro& Dispatcher) {
  TNetGraph Graph;
  std::unordered_map<const TConnectPoint*, int32_t> NodeOfEnd;
  // Indexed by node number, so every AddNode must be matched by exactly one push here.
  std::vector<const TDrawAbstract*> OwnerOfNode;
  for (TDrawAbstract* Object : Dispatcher.Objects()) {
    auto* Multi = dynamic_cast<TMultiConnector*>(Object);
    if (Multi == nullptr)
      continue;
    const bool Junction = dynamic_cast<TDrawPoint*>(Object) != nullptr;
    int32_t Shared = -1;
    for (const auto& Attach : Multi->Attaches) {
      auto* Pin = dynamic_cast<TInOut*>(Attach.get());
      // Each pin gets a node of its own, while all attachments of a junction share the first one's
      // node. A block with three pins gives three nodes; a junction holding three connectors gives
      // one.
      int32_t Node = Junction ? Shared : -1;
      if (Node < 0) {
        Node = Graph.AddNode(Pin);
        OwnerOfNode.push_back(Object);
      }
      if (Junction)
        Shared = Node;
      if (Attach->ConnectPoint != nullptr)
        NodeOfEnd[Attach->ConnectPoint] = Node;
    }
  }
  // An end that no attachment holds gets a node without a pin. Its connector then still joins two
  // nodes, so a loose end is not mistaken for a loop.
  auto EndNode = [&](const TConnectPoint* End, TDrawAbstract* Connect) {
    const auto Found = NodeOfEnd.find(End);
    if (Found != NodeOfEnd.end())
      return Found->second;
    OwnerOfNode.push_back(Connect);
    return Graph.AddNode(nullptr);
  };
  for (TDrawAbstract* Object : Dispatcher.Objects()) {
    auto* Connect = dynamic_cast<TCADConnect*>(Object);
    if (Connect == nullptr || Connect->PointCount() < 2)
      continue;
    const int32_t A = EndNode(Connect->PointAt(0), Connect);
    const int32_t B = EndNode(Connect->PointAt(Connect->PointCount() - 1), Connect);
    Graph.AddEdge(A, B);
  }
  // Ordered by root number, so when several nets are wrong, the one reported does not depend on
  // hashing.
  std::map<int32_t, RNet> Nets;
  for (int32_t Node = 0; Node < Graph.Size(); ++Node) {
    RNet& Net = Nets[Graph.Root(Node)];
    ++Net.Nodes;
    Net.Edges += Graph.EdgesFrom(Node);
    if (const TInOut* Pin = Graph.PinOf(Node)) {
      Net.Outputs += Pin->IsInput ? 0 : 1;
      Net.ValueTypes.insert(Pin->ValueType);
      // The insert fails when the owner is already in the set, which means that two pins of one
      // block lie in this net.
      Net.BlockTwice = Net.BlockTwice || !Net.Blocks.insert(Pin->Owner).second;
    }
    // The first node serves as the example until a pin is met, and each later pin replaces it. A
    // net with pins is thus named after a pin's owner, and one without pins after a junction or
    // connector.
    if (Net.Example == nullptr || Graph.PinOf(Node) != nullptr)
      Net.Example = OwnerOfNode[static_cast<size_t>(Node)];
  }
  for (const auto& [Root, Net] : Nets) {
    std::string Wrong = JudgeNet(Dispatcher, Net);
    if (!Wrong.empty())
      return Wrong;
  }
  return {};
}

std::string CheckFileRoundTrip(TDrawDispecherPro& Dispatcher, TEditSession& Session) {
  const QString First = Session.ScratchFile("round1.bin");
  const QString Second = Session.ScratchFile("round2.bin");
  const QString Third = Session.ScratchFile("round3.bin");
  const std::vector<uint8_t> Saved = SavedBytes(Dispatcher, First);
  const std::vector<uint8_t> Again = Reloaded(First, Second);
  // When every object can be made again, the reloaded drawing must save to the original bytes.
  // Otherwise the first load may lose objects, so only the second and third files are compared,
  // both written from reloaded drawings.
  if (FileRestoresAll(Dispatcher)) {
    if (Again != Saved)
      return Failure("file", "saving the loaded drawing changes its " +
                                 std::to_string(Saved.size()) + " bytes");
    return {};
  }
  if (Reloaded(Second, Third) != Again)
    return Failure("file", "a second save and load changes the bytes");
  return {};
}

std::string CheckIndex(TDrawDispecherPro& Dispatcher, uint64_t Salt) {
  std::mt19937_64 Random(Salt);
  // Without a canvas or a target image the probes fall back to an area of 320 by 240.
  const QImage* Image = Dispatcher.Canvas != nullptr ? Dispatcher.Canvas->Target() : nullptr;
  const int32_t Width = Image != nullptr ? Image->width() : 320;
  const int32_t Height = Image != nullptr ? Image->height() : 240;
  // Gives 0 to Count - 1, and 0 when Count is not positive. The engine's sequence is fixed by the
  // C++ standard, so a salt picks the same numbers with every library, which
  // std::uniform_int_distribution would not promise.
  const auto Pick = [&Random](int32_t Count) {
    return static_cast<int32_t>(Random() % static_cast<uint64_t>(std::max(Count, 1)));
  };
  for (int Probe = 0; Probe < 3; ++Probe) {
    TPoint P{Pick(Width), Pick(Height)};
    ToModel(P);
    const int32_t Left = Pick(Width);
    const int32_t Top = Pick(Height);
    // The added 1 keeps the area from being empty. At a width of 320 it is 1 to 106 wide, and it
    // may reach past the right or bottom edge.
    const TRect Area{Left, Top, Left + 1 + Pick(Width / 3), Top + 1 + Pick(Height / 3)};
    std::string Wrong = Dispatcher.CheckIndexAgainstFullScan(P, Area);
    if (!Wrong.empty())
      return Failure("index", Wrong);
  }
  return {};
}

// The prefix gives the failure another check name, such as "editor listing", so it is kept apart
// from the same fault in the main drawing. Nets are not checked here.
std::string CheckEditorDrawing(TDrawDispecherPro& Dispatcher, uint64_t Salt) {
  for (auto Check : {CheckListing, CheckAttachments}) {
    std::string Wrong = Check(Dispatcher);
    if (!Wrong.empty())
      return "editor " + Wrong;
  }
  std::string Wrong = CheckIndex(Dispatcher, Salt);
  return Wrong.empty() ? Wrong : "editor " + Wrong;
}

std::string CheckDrawing(TEditSession& Session) {
  if (!Session.EditorFault().empty())
    return Session.EditorFault();
  TDrawDispecherPro& Dispatcher = Session.Form().Dispatcher();
  // Keep this order: each check reads through pointers or relies on ends that the one before it
  // has tested.
  for (auto Check : {CheckListing, CheckAttachments, CheckNets}) {
    std::string Wrong = Check(Dispatcher);
    if (!Wrong.empty())
      return Wrong;
  }
  // The event count as salt varies the probes from event to event, yet a replay of the same events
  // probes the same places.
  std::string Wrong = CheckIndex(Dispatcher, static_cast<uint64_t>(Session.Applied()));
  // Each later check runs only while Wrong is empty, so after a failure the trackers further down
  // are not told of this event.
  if (Wrong.empty())
    Wrong = Session.Trail().AfterEvent(Session.LastKind());
  if (Wrong.empty())
    Wrong = Session.ArrowCheck().AfterEvent(Dispatcher);
  if (Wrong.empty())
    Wrong = Session.UndoCheck().AfterEvent(Session.LastKind(), Session.ButtonHeld());
  if (Wrong.empty())
    Wrong = CheckScreen(Session);
  // With FileCheckEvery at 10, the files are written after events 10, 20 and so on. It must not be
  // 0, as it is used as a divisor.
  if (!Wrong.empty() || Session.Applied() % Session.FileCheckEvery != 0)
    return Wrong;
  return CheckFileRoundTrip(Dispatcher, Session);
}
