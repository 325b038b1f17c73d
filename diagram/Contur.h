#pragma once

#include "diagram/ConnectAttach.h"
#include "support/NParams.h"

#include <cstdint>
#include <string>
#include <vector>

class TCADConnect;
class TConnectPoint;
class TDrawAbstract;
class TDrawDispecherPro;
class TDrawPoint;
class TMultiConnector;

// What one net of a diagram touches: the kind of pins, the value type of the
// first pin found, and, for a net driven by one output, that block's caption.
struct RConturInfo {
  TIOType IOType = tNone;
  TValueType ValueType = vtError;
  std::string SourceName; // Windows-1251
  friend bool operator==(const RConturInfo&, const RConturInfo&) = default;
};

// Why a contour A may not be joined with a contour B, in plain words after
// Verb ("Not connected: vtReal does not match vtInteger"); "" when
// ContursIncompatible(A, B) is false.
std::string RefusalWords(const std::string& Verb, const RConturInfo& A, const RConturInfo& B);

// The functions below work on the objects of a dispatcher's list.

// The first attachment, in list order, that holds Point of Connect.
bool FindAttach(const TDrawDispecherPro& List, const TCADConnect* Connect,
                const TConnectPoint* Point, TConnectAttach*& Attach, TMultiConnector*& Owner);
void ClearConturMarks(const TDrawDispecherPro& List);
// Describes what the last trace marked.
void CollectConturInfo(const TDrawDispecherPro& List, RConturInfo& Info);
// The contour that a connector attached through Attach sees on that side: a
// pin alone, or the rest of a junction point's net. Null gives tNone.
void ConturInfoBehind(const TDrawDispecherPro& List, TConnectAttach* Attach, RConturInfo& Info);
void ConturInfoOfPoint(const TDrawDispecherPro& List, TDrawPoint* Point, RConturInfo& Info);
// The attachment that holds the far end of Connect, seen from its active
// end; null when that end is free or the active point is not an end.
TConnectAttach* AttachBehind(const TDrawDispecherPro& List, const TCADConnect& Connect);
// The listed objects that the last trace marked, perhaps some twice.
std::vector<const TDrawAbstract*> MarkedObjects(const TDrawDispecherPro& List);
// Whether the last trace marked one of Earlier, objects that another trace
// marked: the two contours meet, at the latest at a block, so joining them
// would close a loop (through that block).
bool TraceMeets(const std::vector<const TDrawAbstract*>& Earlier);
// "<kind>, <value type>, <source name>".
std::string ConturInfoText(const RConturInfo& Info);
// Whether two contours may not be joined: two sources, an erroneous contour,
// or different value types. A contour without pins fits anything.
bool ContursIncompatible(const RConturInfo& A, const RConturInfo& B);

// Enters Object in the running contour trace through the attachment
// Through, or starts a trace there. The trace runs on a work list in the
// order a depth-first recursion would take, so a long chain of junction
// points cannot exhaust the stack. MarkContur overrides call this for the
// objects they lead to instead of calling their MarkContur.
void EnterContur(TDrawAbstract* Object, TConnectAttach* Through);

// Open while an attachment type is being asked for: the outermost scope
// clears TypeVisited of every multi-connector of the list first, so every
// question starts afresh, and loops are still caught inside one question.
// The clearing is a new question number, not a pass over the list; a scope
// without a list starts no new question.
class TTypeQueryScope {
public:
  explicit TTypeQueryScope(const TDrawDispecherPro* List);
  ~TTypeQueryScope();
  TTypeQueryScope(const TTypeQueryScope&) = delete;
  TTypeQueryScope& operator=(const TTypeQueryScope&) = delete;
};

// The number of the type question open now (TypeVisited compares with it).
uint64_t OpenTypeQuery();

// -1 when the connector's two ends coincide (NearPoint), else 0 when P is
// near its first point, the last index when near its last point, else -1.
int32_t EndAt(const TCADConnect& Connect, const TPoint& P);
// The attachments of a replaced connector's ends move to its successors:
// AtFirst to the first point of First, AtLast to the last point of Last.
// Either attachment may be null.
void RelinkEnds(TConnectAttach* AtFirst, TCADConnect* First, TConnectAttach* AtLast,
                TCADConnect* Last);
// Appends Source's points to Target so that Source's end End lies at the
// joint: last when Target is empty, first otherwise.
void AppendPoints(const TCADConnect& Source, int32_t End, TCADConnect& Target);
// Another diagram connector with a free end near P: Found and Index 0, or
// null and Index -1.
void FindJoinableConnect(const TDrawDispecherPro& List, const TPoint& P, const TCADConnect* Connect,
                         TCADConnect*& Found, int32_t& Index);
// Merges Connect, whose end was released at P, with Other after the contour
// check; both are deleted and replaced by one connector. A refused merge
// removes the released end of Connect.
void JoinConnects(TDrawDispecherPro& List, TCADConnect* Connect, TCADConnect* Other,
                  const TPoint& P);
