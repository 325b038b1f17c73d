#pragma once

#include "platform/Types.h"
#include "support/NParams.h"

#include <cstdint>
#include <string>
#include <vector>

class TBlockPro;
class TCADConnect;
class TCanvas;
class TConnectPoint;
class TDrawAbstract;
class TMultiConnector;
class TNotResizeText;
class TStreamAttach;

// Direction of a pin, and the kind of pins a contour touches.
enum TIOType : uint8_t { tNone, tInput, tOutput, tIOCircuitError, tIOError };

// "tNone" ... "tIOError"; the empty string for any other ordinal.
std::string IOTypeName(uint8_t Value);

// Fill colour of a pin by its value type; PinColors has an entry for vtError
// to vtStringList, PinColor answers grey for every other value type.
extern const TColor PinColors[8];
TColor PinColor(uint8_t ValueType);

// The object of Owner's dispatcher that was saved at list index SavedIndex,
// or null. A negative index names nothing, whatever a damaged file stored as
// an object's own index.
TDrawAbstract* FindLinked(const TDrawAbstract* Owner, int32_t SavedIndex);

// A record of a drawing file read field by field. The first failed read ends
// the record: later fields read as zero without touching the stream, so a
// damaged record is reported once, and the adapter's ErrorFlag stays set for
// the loader to see. A reader made after a failed read starts failed.
class TRecordReader {
public:
  explicit TRecordReader(TStreamAttach& Stream);
  bool Failed() const { return Broken; }
  int32_t Integer();
  TColor Color();
  bool Bool();
  uint8_t Enum();
  TPoint Point();

private:
  template <class T, class F> T Read(F ReadField);
  TStreamAttach& Source;
  bool Broken = false;
};

class TConnectAttach;

// A link of an attachment: read as a plain pointer by anyone, written only by
// TConnectAttach::Link, so that the index of attachments by connector never
// misses a change.
template <class T> class TLinkField {
public:
  TLinkField() = default;
  TLinkField(const TLinkField&) = delete;
  TLinkField& operator=(const TLinkField&) = delete;
  operator T*() const { return Value; }
  T* operator->() const { return Value; }

private:
  friend class TConnectAttach;
  T* Value = nullptr;
};

// One connector end held by a block pin or a junction point. The link lives
// only here: connectors know nothing of what they are attached to. Connect
// and ConnectPoint are plain references; every multi-connector drops its
// attachments to a connector before the connector is deleted.
//
// Every attachment that holds a connector is listed under that connector in
// one index (AttachesHolding), kept by Link and the destructor, so a search
// for what holds an end reads only the few attachments of that connector.
class TConnectAttach {
public:
  TConnectAttach() = default;
  TConnectAttach(const TConnectAttach&) = delete;
  TConnectAttach& operator=(const TConnectAttach&) = delete;
  virtual ~TConnectAttach();

  // Between loading and ResolveLinks only: the attached connector's list
  // index and the index of the attached point, -1 for none.
  int32_t ConnectId = -1;
  int32_t PointId = -1;
  TMultiConnector* Owner = nullptr;
  TLinkField<TCADConnect> Connect;
  // An end point of Connect (its first or its last), or null.
  TLinkField<TConnectPoint> ConnectPoint;
  bool Marked = false;

  // Attaches the end point Point of Connect here; (null, null) lets go.
  void Link(TCADConnect* To, TConnectPoint* Point);

  virtual void SaveToStream(TStreamAttach& Stream);
  // Ask for the objects a save of this attachment reads to be brought into
  // the cache: first the objects it names, then, once they have arrived,
  // the connector's points.
  virtual void FetchLinks() const;
  void FetchLinksOfLinks() const;
  virtual void LoadFromStream(TStreamAttach& Stream);
  // Needs Owner (and its dispatcher). An id that names no diagram connector,
  // or a point that is not one of its two ends, leaves the link null.
  virtual void ResolveLinks();
};

// Every attachment whose Connect is Connect, alive, in no particular order.
// The pointer is only compared: it may name a connector already freed.
const std::vector<TConnectAttach*>& AttachesHolding(const TCADConnect* Connect);

// A pin of a block: an attachment with a triangle on the block's image, a
// direction, a value type and a name label beside the block. The label is an
// object of the dispatcher's list; the block deletes it, the pin does not.
class TInOut final : public TConnectAttach {
public:
  // In pixels of the owner block's image.
  TPoint BaseTop;
  TPoint BaseBottom;
  TPoint Tip;
  TPoint ConnectPos;
  int32_t Position = 0;
  bool IsInput = false;
  TNotResizeText* Label = nullptr;
  int32_t LabelId = -1;
  TValueType ValueType = vtError;

  void SaveToStream(TStreamAttach& Stream) override;
  void FetchLinks() const override;
  void LoadFromStream(TStreamAttach& Stream) override;
  void ResolveLinks() override;

  // The owner as a block; null when the pin has no block.
  TBlockPro* Block() const;
  // Places the triangle and the connection point from Position, IsInput and
  // the block's cell size, mirroring and image width.
  void Layout();
  // Draws the triangle in Color on the block's image (Canvas is that image's
  // canvas) and leaves the canvas with the block's pen and brush colours.
  void DrawPin(TCanvas& Canvas, TColor Color);
  // Whether the drawing point P lies in the pin's box, borders included.
  bool ContainsPoint(const TPoint& P) const;
  // Puts the label beside the block, its bottom edge on the pin's axis.
  void PlaceLabel();
  // The connection point in drawing units: the block's origin + ConnectPos.
  TPoint AttachPlace() const;
};
