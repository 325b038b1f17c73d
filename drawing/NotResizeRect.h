#pragma once

#include "drawing/DrawAbstract.h"
#include "drawing/Geometry.h"

#include <memory>
#include <string>

class TBitmap;
class TFont;

// Copies Source of Image onto Canvas stretched to Dest (drawing units, turned
// into window units here). DrawMode 0 and 3 copy opaquely, 2 leaves out the
// pixels of TransparentColor, any other value draws nothing.
void DrawImageMode(TCanvas& Canvas, TRect Dest, const TBitmap& Image, const TRect& Source,
                   uint8_t DrawMode, TColor TransparentColor);
// Where DrawImageMode with Dest and DrawMode draws (GetPaintBounds' terms).
inline TRect ImageModeArea(const TRect& Dest, uint8_t DrawMode) {
  return DrawMode == 0 || DrawMode == 2 || DrawMode == 3 ? FilledWindowArea(Dest) : TRect{};
}
// Where DrawImageMode with Dest, the whole of Image and DrawMode sets every
// pixel whatever lies beneath (GetOpaqueArea's terms): all of Dest while it
// copies an opaque picture. A picture still to be made is made, as painting
// it would.
bool ImageModeOpaqueArea(const TRect& Dest, const TBitmap& Image, uint8_t DrawMode, TRect& R);

// The "Текст" and "Шрифт" parameters shared by both text objects.
void AddTextParams(TParamList& List, std::string& Text, TFont& Font);

// Background colour, font colour and text: the record that both text objects
// append to the base record.
void WriteTextRecord(TStreamAttach& Stream, TColor BackColor, TColor FontColor,
                     const std::string& Text);
// Reads what WriteTextRecord wrote. After a damaged read the values are those
// the adapter returns; the text is then left as it was.
void ReadTextRecord(TStreamAttach& Stream, TColor& BackColor, TColor& FontColor,
                    std::string& Text);

// The font that text objects render with: the font of the dispatcher's canvas,
// or the default font while the object has no dispatcher or it no canvas.
const TFont& DispatcherFont(const TDrawAbstract& Object);

// A rectangle whose look is its own off-screen picture and whose size follows
// that picture. It has no handles and is dragged live: painted at every move,
// with only the uncovered strips of its old place invalidated.
class TNotResizeRectObj : public TRectObj {
public:
  TNotResizeRectObj();
  ~TNotResizeRectObj() override;

  std::unique_ptr<TBitmap> Image;
  uint8_t DrawMode = 0;
  TColor TransparentColor = 0;

  void Paint() override;
  void MouseMove(const TPoint& P) override;
  void Erase() override;
  void GetParams(TParamList& List) override;
  const char* ClassName() const override { return "TNotResizeRectObj"; }
  bool GetPaintBounds(TRect& R) override;
  bool GetOpaqueArea(TRect& R) override;
  bool MayBeHitAt(const TPoint& P) override;

  // Dest in drawing units, Source in pixels of Image.
  void DrawImage(const TRect& Dest, const TRect& Source);

protected:
  // Where Paint draws the image.
  bool ImagePaintBounds(TRect& R);
  // What Paint sets whatever lies beneath.
  bool ImageOpaqueArea(TRect& R);
};

// A one-line label rendered once into Image; its size is the rendered size.
class TNotResizeText final : public TNotResizeRectObj {
public:
  std::string Text; // Windows-1251
  TColor BackColor = clWhite;
  TColor FontColor = clBlack;

  void SaveToStream(TStreamAttach& Stream) override;
  void LoadFromStream(TStreamAttach& Stream) override;
  void GetParams(TParamList& List) override;
  // Renders the text afresh, since its text or colours may have been written
  // through the descriptors, then paints.
  void ApplyParams() override;
  const char* ClassName() const override { return "TNotResizeText"; }
  bool GetPaintBounds(TRect& R) override { return ImagePaintBounds(R); }
  bool GetOpaqueArea(TRect& R) override { return ImageOpaqueArea(R); }
  bool MayBeHitAt(const TPoint& P) override { return TRectObj::IsPointIn(P); }

  // Renders S with the dispatcher canvas's font; does not repaint.
  void SetText(const std::string& S);
};
