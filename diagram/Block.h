#pragma once

#include "diagram/BlockPicture.h"
#include "diagram/MultiConnector.h"

#include <string>

class TInOut;
class TNotResizeText;

// Pin hint words: [0] an output pin, [1] an input pin.
extern const char* const DirectionNames[2];

// A block of a block diagram: a rectangle with a separator on the side of its
// inputs and one on the side of its outputs, and its pins (the attachments,
// all TInOut) as triangles coloured by value type. Its type name above it, its
// caption below it and one name label per pin are separate text objects of
// the dispatcher's list that the block moves, raises and deletes with itself.
//
// Building one (as a block type does): new TBlockPro; Left, Top, Dispatcher,
// Clickable := true; CellSize and the colours; SetBlockSize; SetTypeName;
// SetCaption; AddPin for each pin; then Prepare, the dispatcher's AddObject
// and Paint. The label objects are added to the dispatcher as they are made,
// so Dispatcher must be set first.
class TBlockPro final : public TMultiConnector {
public:
  // Image sides beyond this (sizes read from a damaged or hostile file) are
  // cut to it, so one block's image stays within 16 MiB. The largest block a
  // library can hold, 20 cells of 20 grid steps, is 1200 pixels wide.
  static constexpr int32_t MaxImageSide = 2048;

  TBlockPro();

  TPoint CellSize{4, 5};
  TPoint BlockSize{3, 3};
  TColor BrushColor = clWhite;
  TColor FontColor = clBlack;
  TColor PenColor = clBlue;
  // Saved, loaded and copied to and from block types; never drawn.
  TColor SpareColor = clBlue;
  TNotResizeText* CaptionText = nullptr;
  TNotResizeText* TypeText = nullptr;
  // Between loading and ResolveLinks only.
  int32_t CaptionId = 0;
  int32_t TypeTextId = 0;
  bool Mirrored = false;

  int32_t PinCount() const { return AttachCount(); }
  TInOut* Pin(int32_t Index) const;

  // Resizes the image; draws nothing and lays out nothing.
  void SetBlockSize(const TPoint& Size);
  void SetCaption(const std::string& Text);
  void SetTypeName(const std::string& Text);
  // Adds a pin and its name label (added to the dispatcher); the pin is drawn
  // by the next Prepare.
  TInOut* AddPin(int32_t Position, const std::string& Name, bool IsInput, TValueType ValueType);
  // Removes the pin at Index with its label; a wire on it keeps its end free
  // where the pin was. The image is redrawn by the next Prepare.
  void RemovePin(int32_t Index);
  // Gives the pin at Index a new place, direction, name and value type; its
  // label follows. A wire on it is not moved: callers change free pins only.
  void ChangePin(int32_t Index, int32_t Position, const std::string& Name, bool IsInput,
                 TValueType ValueType);
  void PaintPins();
  // The first pin whose box holds the drawing point P, or null.
  TInOut* PinAt(const TPoint& P) const;
  int32_t PinIndexAt(const TPoint& P) const;
  void SetMirrored(bool Value);

  void Prepare() override;
  void MouseMove(const TPoint& P) override;
  void MouseDown(const TPoint& P) override;
  void MouseUp(const TPoint& P) override;
  void Select() override;
  void Delete() override;
  void BringToFront() override;
  void SaveToStream(TStreamAttach& Stream) override;
  // The pin count is trusted only as far as the record's bytes go.
  void LoadFromStream(TStreamAttach& Stream) override;
  void GetHint(const TPoint& P, std::string& Text) override;
  void ResolveLinks() override;
  void MarkContur(TConnectAttach* Except) override;
  const char* ClassName() const override { return "TBlockPro"; }
  bool GetPaintBounds(TRect& R) override { return ImagePaintBounds(R); }
  bool GetOpaqueArea(TRect& R) override { return ImageOpaqueArea(R); }
  bool MayBeHitAt(const TPoint& P) override { return TRectObj::IsPointIn(P); }

  void UnhighlightTarget() override;
  bool HighlightTarget(const TPoint& P) override;
  bool MakeConnect(TCADConnect* Connect, const TPoint& P) override;
  void Disconnect(TCADConnect* Connect) override;
  TIOType GetAttachType(TConnectAttach* Attach) override;
  bool IsInContur(TCADConnect* Connect) override;

private:
  BlockPicture::RLook LookOf() const;
  TNotResizeText* NewLabel(const std::string& Text);
  void SetLabel(TNotResizeText*& Label, const std::string& Text, bool Above);
  void DeleteLabel(TNotResizeText*& Label);
  void StartConnection(TInOut& Pin, const TPoint& P);
  void DrawSeparator(bool Inputs);
  bool Refuses(const TInOut& Pin, TCADConnect& Connect);

  // The pin shown red under the pointer, so that a new picture of the block
  // (a release of a group it belongs to) keeps showing it; -1 when none.
  int32_t HighlightedPin = -1;
};

// Object as a block, or null; see AsMultiConnector.
TBlockPro* AsBlock(TDrawAbstract* Object);
