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
#include <utility>

namespace {

std::string LabelText(const TNotResizeText* Label) { return Label ? Label->Text : std::string(); }

std::string BlockName(const TBlockPro& Block) {
  return "block " + std::to_string(Block.SavedIndex) + " \"" + LabelText(Block.CaptionText) + "\"";
}

std::string PinName(const TInOut& Pin) {
  return "pin \"" + LabelText(Pin.Label) + "\" of " + BlockName(*Pin.Block());
}

// The nets of a diagram as a graph: every pin, every junction point and every
// unattached connector end is a node, every connector an edge.
class TNetGraph {
public:
  explicit TNetGraph(const TDrawDispecherPro& Drawing) {
    for (TDrawAbstract* Object : Drawing.Objects())
      if (auto* Multi = dynamic_cast<TMultiConnector*>(Object))
        AddHolder(*Multi);
    for (TDrawAbstract* Object : Drawing.Objects())
      if (auto* Connect = dynamic_cast<TCADConnect*>(Object))
        AddConnector(*Connect);
  }

  void Report(RCheckReport& Result) const {
    Result.Errors.insert(Result.Errors.end(), Unattached.begin(), Unattached.end());
    std::map<size_t, std::vector<size_t>> Nets;
    for (const TEdge& Edge : Edges)
      Nets[Root(Edge.From)].push_back(static_cast<size_t>(&Edge - Edges.data()));
    for (const auto& [Net, NetEdges] : Nets)
      ReportNet(Net, NetEdges, Result);
  }

private:
  struct TNode {
    const TInOut* Pin = nullptr;
    const TMultiConnector* Junction = nullptr;
  };
  struct TEdge {
    size_t From;
    size_t To;
    const TCADConnect* Connect;
  };

  size_t NewNode(TNode Node) {
    Nodes.push_back(Node);
    Parent.push_back(Parent.size());
    return Nodes.size() - 1;
  }

  size_t Root(size_t Node) const {
    while (Parent[Node] != Node)
      Node = Parent[Node];
    return Node;
  }

  void AddHolder(const TMultiConnector& Multi) {
    const auto* Block = dynamic_cast<const TBlockPro*>(&Multi);
    const size_t Shared = Block ? 0 : NewNode({nullptr, &Multi});
    for (int32_t Index = 0; Index < Multi.AttachCount(); ++Index) {
      TConnectAttach* Attach = Multi.Attach(Index);
      const auto* Pin = dynamic_cast<const TInOut*>(Attach);
      const size_t Node = Block && Pin ? NewNode({Pin, nullptr}) : Shared;
      if (Attach->Connect && Attach->ConnectPoint)
        Holders.emplace(Attach->ConnectPoint, Node);
    }
  }

  size_t EndNode(const TCADConnect& Connect, const TConnectPoint* End) {
    const auto Found = Holders.find(End);
    if (Found != Holders.end())
      return Found->second;
    Unattached.push_back(
        {"unattached-end",
         "An end of connector " + std::to_string(Connect.SavedIndex) + " is attached to nothing.",
         {Connect.SavedIndex}});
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
    Parent[Root(From)] = Root(To);
  }

  void ReportNet(size_t Net, const std::vector<size_t>& NetEdges, RCheckReport& Result) const {
    std::vector<const TInOut*> Pins;
    std::set<int32_t> Members;
    size_t NodeCount = 0;
    for (size_t Node = 0; Node < Nodes.size(); ++Node) {
      if (Root(Node) != Net)
        continue;
      ++NodeCount;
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
      Result.Errors.push_back(
          {"loop", "A net closes on itself.", {Members.begin(), Members.end()}});
  }

  static std::vector<int32_t> BlocksOf(const std::vector<const TInOut*>& Pins) {
    std::set<int32_t> Blocks;
    for (const TInOut* Pin : Pins)
      Blocks.insert(Pin->Block()->SavedIndex);
    return {Blocks.begin(), Blocks.end()};
  }

  static std::string Listed(const std::vector<const TInOut*>& Pins) {
    std::string Text;
    for (const TInOut* Pin : Pins)
      Text += (Text.empty() ? "" : ", ") + PinName(*Pin);
    return Text;
  }

  static void ReportOutputs(const std::vector<const TInOut*>& Pins, RCheckReport& Result) {
    std::vector<const TInOut*> Outputs;
    std::copy_if(Pins.begin(), Pins.end(), std::back_inserter(Outputs),
                 [](const TInOut* Pin) { return !Pin->IsInput; });
    if (Outputs.size() > 1)
      Result.Errors.push_back(
          {"two-outputs",
           "A net joins " + std::to_string(Outputs.size()) + " outputs: " + Listed(Outputs) + ".",
           BlocksOf(Outputs)});
  }

  static void ReportValueTypes(const std::vector<const TInOut*>& Pins, RCheckReport& Result) {
    std::set<int> Types;
    for (const TInOut* Pin : Pins)
      Types.insert(Pin->ValueType);
    if (Types.size() > 1)
      Result.Errors.push_back({"type-mismatch",
                               "A net joins different value types: " + Listed(Pins) + ".",
                               BlocksOf(Pins)});
  }

  std::vector<TNode> Nodes;
  std::vector<size_t> Parent;
  std::vector<TEdge> Edges;
  std::map<const TConnectPoint*, size_t> Holders;
  std::vector<RCheckFinding> Unattached;
};

void ReportFreePins(const TBlockPro& Block, RCheckReport& Result) {
  for (int32_t Index = 0; Index < Block.PinCount(); ++Index) {
    const TInOut* Pin = Block.Pin(Index);
    if (Pin->Connect == nullptr)
      Result.Warnings.push_back(
          {"free-pin", "The " + PinName(*Pin) + " is free.", {Block.SavedIndex}});
  }
}

void ReportBlockType(const TBlockPro& Block, const TBlockResourceContainer& Library,
                     RCheckReport& Result) {
  const std::unique_ptr<TBlockResource> Placed = BlockToResource(Block);
  const TBlockResource* Type = Library.FindType(Placed->TypeName);
  if (Type == nullptr) {
    Result.Errors.push_back(
        {"unknown-type",
         "The type \"" + Placed->TypeName + "\" of " + BlockName(Block) + " is not in the library.",
         {Block.SavedIndex}});
    return;
  }
  const std::string Changed = TypeDifferences(*Placed, *Type);
  if (!Changed.empty())
    Result.Errors.push_back({"type-differs",
                             "The " + BlockName(Block) + " differs from its type \"" +
                                 Type->TypeName + "\" in the library: " + Changed + ".",
                             {Block.SavedIndex}});
}

} // namespace

RCheckReport CheckDiagram(const TDrawDispecherPro& Drawing,
                          const TBlockResourceContainer* Library) {
  RCheckReport Result;
  TNetGraph(Drawing).Report(Result);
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
