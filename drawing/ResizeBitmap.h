#pragma once

#include "drawing/ResizeRect.h"

#include <QString>
#include <memory>
#include <string>

class TBitmap;

// A bitmap on the drawing, moved by its body and stretched with its handles.
// Picture is the source (as loaded, turned by each rotation); Image is Picture
// stretched to the object's size, and is what Paint copies.
class TResizeBitMapObj : public TResizeRectObj {
public:
  TResizeBitMapObj();
  ~TResizeBitMapObj() override;

  std::unique_ptr<TBitmap> Picture;
  std::unique_ptr<TBitmap> Image;
  int32_t Rotation = 0; // degrees, counter-clockwise on the screen

  void Paint() override;
  void GetParams(TParamList& List) override;
  // Turns Picture by Rotation from its current state and scales it into the
  // object's rectangle.
  void ApplyParams() override;
  void SetSize(const TRect& R) override;
  const char* ClassName() const override { return "TResizeBitMapObj"; }
  TSaved SavedAs() const override { return TSaved::LeavingOut; }
  bool GetPaintBounds(TRect& R) override;
  bool GetOpaqueArea(TRect& R) override;
  bool MayBeHitAt(const TPoint& P) override;

  // Throws EFOpenError or EInvalidGraphic (nothing changed then). A fresh
  // object takes the picture's size; a loaded one scales the new picture to
  // its own size. Nothing is painted.
  void LoadPicture(const QString& FileName);
  void RotatePicture();
  // Dest in drawing units, Source in pixels of Image.
  void DrawImage(const TRect& Dest, const TRect& Source);

protected:
  // Where Paint draws: the image and, when selected in DrawMode 2 or 3, the
  // outline.
  bool BitmapPaintBounds(TRect& R);
  // What Paint sets whatever lies beneath: the image (an outline drawn over
  // it changes nothing of that).
  bool BitmapOpaqueArea(TRect& R);
  void StretchPicture();
  // Width and Height from Image, whose last column and row lie outside GetRect.
  void SizeFromImage();
};

// A text rendered into Picture and then treated as a picture: scaled by the
// handles and turned pixel by pixel.
class TResizeText final : public TResizeBitMapObj {
public:
  std::string Text; // Windows-1251
  TColor BackColor = clWhite;
  TColor FontColor = clBlack;

  void SaveToStream(TStreamAttach& Stream) override;
  void LoadFromStream(TStreamAttach& Stream) override;
  void GetParams(TParamList& List) override;
  // Renders the text afresh with Picture's own font, so the turn is always by
  // Rotation from the horizontal text.
  void ApplyParams() override;
  const char* ClassName() const override { return "TResizeText"; }
  bool GetPaintBounds(TRect& R) override { return BitmapPaintBounds(R); }
  bool GetOpaqueArea(TRect& R) override { return BitmapOpaqueArea(R); }
  bool MayBeHitAt(const TPoint& P) override { return TRectObj::IsPointIn(P); }

  // Renders S with the dispatcher canvas's font at its own size, also when a
  // handle drag has fixed another size; does not repaint.
  void SetText(const std::string& S);
};
