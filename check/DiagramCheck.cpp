#include "check/DiagramCheck.h"

#include "check/FileFindings.h"

#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/MultiConnector.h"
#include "drawing/Dispatcher.h"
#include "drawing/NotResizeRect.h"
#include "library/BlockResource.h"
#include "library/BlockResourceContainer.h"
#include "library/TypeDifference.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <unordered_map>
#include <utility>

namespace {

// A label may be absent; the name is then shown empty.
std::string LabelText(const TNotResizeText* Label) { return Label ? Label->Text : std::string(); }

TPhrase BlockName(const TBlockPro& Block) {
  return Phrase("Check", "block %1 \"%2\"").Arg(Block.SavedIndex).Arg(LabelText(Block.CaptionText));
}

TPhrase PinName(const TInOut& Pin) {
  return Phrase("Check", "pin \"%1\" of %2").Arg(LabelText(Pin.Label)).Arg(BlockName(*Pin.Block()));
}

// The nets of a diagram as a graph: every pin, every junction point and every
// unattached connector end is a node, every connector an edge.
class TNetGraph {
public:
  // Two passes, because AddConnector looks its ends up in Holders: a connector listed before its
  // block would otherwise seem unattached.
  explicit TNetGraph(const TDrawDispecherPro& Drawing) {
    for (TDrawAbstract* Object : Drawing.Objects())
      if (auto* Multi = dynamic_cast<TMultiConnector*>(Object))
        AddHolder(*Multi);
    for (TDrawAbstract* Object : Drawing.Objects())
      if (auto* Connect = dynamic_cast<TCADConnect*>(Object))
        AddConnector(*Connect);
  }

  // Each net's nodes are gathered in one pass over the nodes, in node
  // order, so a copy or a drawing of many small nets is checked in time
  // proportional to its nodes.
  void Report(RCheckReport& Result) const {
    Result.Errors.insert(Result.Errors.end(), Unattached.begin(), Unattached.end());
    std::map<size_t, std::vector<size_t>> Nets;
    for (const TEdge& Edge : Edges)
      Nets[Root(Edge.From)].push_back(static_cast<size_t>(&Edge - Edges.data()));
    std::unordered_map<size_t, std::vector<size_t>> NodesOfNet;
    for (size_t Node = 0; Node < Nodes.size(); ++Node)
      if (const size_t Net = Root(Node); Nets.count(Net) != 0)
        NodesOfNet[Net].push_back(Node);
    for (const auto& [Net, NetEdges] : Nets)
      ReportNet(NodesOfNet[Net], NetEdges, Result);
  }

private:
  // Both pointers stay null for an unattached end, which counts as a node but adds neither a pin
  // nor a member to the net.
  struct TNode {
    const TInOut* Pin = nullptr;
    const TMultiConnector* Junction = nullptr;
  };
  struct TEdge {
    size_t From;
    size_t To;
    const TCADConnect* Connect;
  };

  // Nodes and Parent grow together, so one index serves both. A new node is its own parent and
  // thus the root of a net of one.
  size_t NewNode(TNode Node) {
    Nodes.push_back(Node);
    Parent.push_back(Parent.size());
    return Nodes.size() - 1;
  }

  // Halves the path on the way, so that a long chain of wires is walked
  // once and not once per node.
  size_t Root(size_t Node) const {
    while (Parent[Node] != Node) {
      Parent[Node] = Parent[Parent[Node]];
      Node = Parent[Node];
    }
    return Node;
  }

  // A block gets a separate node for each pin, since the block itself does not join their nets.
  // The attachments of another multi-connector share one node, which is what joins connectors at a
  // junction.
  void AddHolder(const TMultiConnector& Multi) {
    const auto* Block = dynamic_cast<const TBlockPro*>(&Multi);
    const size_t Shared = Block ? 0 : NewNode({nullptr, &Multi});
    for (int32_t Index = 0; Index < Multi.AttachCount(); ++Index) {
      TConnectAttach* Attach = Multi.Attach(Index);
      const auto* Pin = dynamic_cast<const TInOut*>(Attach);
      const size_t Node = Block && Pin ? NewNode({Pin, nullptr}) : Shared;
      // Keyed by the address of the connector's end point, so EndNode matches an end by identity
      // and not by coordinates.
      if (Attach->Connect && Attach->ConnectPoint)
        Holders.emplace(Attach->ConnectPoint, Node);
    }
  }

  size_t EndNode(const TCADConnect& Connect, const TConnectPoint* End) {
    const auto Found = Holders.find(End);
    if (Found != Holders.end())
      return Found->second;
    Unattached.push_back(
        Finding("unattached-end",
                Phrase("Check", "An end of connector %1 is attached to nothing.").Arg(Connect.SavedIndex),
                {Connect.SavedIndex}));
    return NewNode({});
  }

  void AddConnector(const TCADConnect& Connect) {
    if (Connect.PointCount() == 0)
      return;
    const size_t From = EndNode(Connect, Connect.PointAt(0));
    const size_t To = Connect.PointCount() > 1
                          ? EndNode(Connect, Connect.PointAt(Connect.PointCount() - 1))
                          : From;
    Edges.push_back({From, To, &Connect});
    // Joins root to root: relinking From itself could cut it off from the net it already belongs
    // to. If both ends are already in one net this changes nothing, yet the edge still counts,
    // which is how the loop shows.
    Parent[Root(From)] = Root(To);
  }

  void ReportNet(const std::vector<size_t>& NetNodes, const std::vector<size_t>& NetEdges,
                 RCheckReport& Result) const {
    std::vector<const TInOut*> Pins;
    std::set<int32_t> Members;
    const size_t NodeCount = NetNodes.size();
    for (const size_t Node : NetNodes) {
      if (Nodes[Node].Pin)
        Pins.push_back(Nodes[Node].Pin);
      if (Nodes[Node].Junction)
        Members.insert(Nodes[Node].Junction->SavedIndex);
    }
    for (const size_t Edge : NetEdges)
      Members.insert(Edges[Edge].Connect->SavedIndex);
    ReportOutputs(Pins, Result);
    ReportValueTypes(Pins, Result);
    // A connected net without a loop is a tree: one edge fewer than nodes.
    if (NetEdges.size() >= NodeCount)
      Result.Errors.push_back(Finding("loop", Phrase("Check", "A net closes on itself."),
                                      {Members.begin(), Members.end()}));
  }

  // Several pins may sit on the same block; the set names that block once.
  static std::vector<int32_t> BlocksOf(const std::vector<const TInOut*>& Pins) {
    std::set<int32_t> Blocks;
    for (const TInOut* Pin : Pins)
      Blocks.insert(Pin->Block()->SavedIndex);
    return {Blocks.begin(), Blocks.end()};
  }

  static TPhrase Listed(const std::vector<const TInOut*>& Pins) {
    std::vector<TPhrase> Names;
    for (const TInOut* Pin : Pins)
      Names.push_back(PinName(*Pin));
    return TPhrase::List(std::move(Names));
  }

  static void ReportOutputs(const std::vector<const TInOut*>& Pins, RCheckReport& Result) {
    std::vector<const TInOut*> Outputs;
    std::copy_if(Pins.begin(), Pins.end(), std::back_inserter(Outputs),
                 [](const TInOut* Pin) { return !Pin->IsInput; });
    if (Outputs.size() > 1)
      Result.Errors.push_back(Finding("two-outputs",
                                      Phrase("Check", "A net joins %1 outputs: %2.")
                                          .Arg(static_cast<int64_t>(Outputs.size()))
                                          .Arg(Listed(Outputs)),
                                      BlocksOf(Outputs)));
  }

  static void ReportValueTypes(const std::vector<const TInOut*>& Pins, RCheckReport& Result) {
    std::set<int> Types;
    for (const TInOut* Pin : Pins)
      Types.insert(Pin->ValueType);
    if (Types.size() > 1)
      Result.Errors.push_back(
          Finding("type-mismatch",
                  Phrase("Check", "A net joins different value types: %1.").Arg(Listed(Pins)),
                  BlocksOf(Pins)));
  }

  std::vector<TNode> Nodes;
  mutable std::vector<size_t> Parent;
  std::vector<TEdge> Edges;
  std::map<const TConnectPoint*, size_t> Holders;
  // Filled while the graph is built, since open ends come to light there, and copied into the
  // result by Report.
  std::vector<RCheckFinding> Unattached;
};

void ReportFreePins(const TBlockPro& Block, RCheckReport& Result) {
  for (int32_t Index = 0; Index < Block.PinCount(); ++Index) {
    const TInOut* Pin = Block.Pin(Index);
    if (Pin->Connect == nullptr)
      Result.Warnings.push_back(Finding(
          "free-pin", Phrase("Check", "The %1 is free.").Arg(PinName(*Pin)), {Block.SavedIndex}));
  }
}

void ReportBlockType(const TBlockPro& Block, const TBlockResourceContainer& Library,
                     RCheckReport& Result) {
  const std::unique_ptr<TBlockResource> Placed = BlockToResource(Block);
  const TBlockResource* Type = Library.FindType(Placed->TypeName);
  if (Type == nullptr) {
    Result.Errors.push_back(
        Finding("unknown-type",
                Phrase("Check", "The type \"%1\" of %2 is not in the library.")
                    .Arg(Placed->TypeName)
                    .Arg(BlockName(Block)),
                {Block.SavedIndex}));
    return;
  }
  const TPhrase Changed = TypeDifferencePhrase(*Placed, *Type);
  if (!Changed.Empty())
    Result.Errors.push_back(
        Finding("type-differs",
                Phrase("Check", "The %1 differs from its type \"%2\" in the library: %3.")
                    .Arg(BlockName(Block))
                    .Arg(Type->TypeName)
                    .Arg(Changed),
                {Block.SavedIndex}));
}

} // namespace

RCheckFinding Finding(std::string Kind, const TPhrase& Said, std::vector<int32_t> Objects) {
  return {std::move(Kind), Said.English(), std::move(Objects), Said};
}

RCheckReport CheckNets(const TDrawDispecherPro& Drawing) {
  RCheckReport Result;
  TNetGraph(Drawing).Report(Result);
  return Result;
}

RCheckReport CheckDiagram(const TDrawDispecherPro& Drawing,
                          const TBlockResourceContainer* Library) {
  RCheckReport Result = CheckNets(Drawing);
  for (TDrawAbstract* Object : Drawing.Objects()) {
    const auto* Block = dynamic_cast<const TBlockPro*>(Object);
    if (Block == nullptr)
      continue;
    ReportFreePins(*Block, Result);
    if (Library)
      ReportBlockType(*Block, *Library, Result);
  }
  ReportFileFindings(Drawing.FileReport, Result);
  return Result;
}
