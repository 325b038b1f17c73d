#pragma once

#include "platform/Canvas.h"

#include <QImage>
#include <QString>
#include <memory>

// An off-screen picture with its own canvas. A new bitmap is empty (0 x 0).
// Resizing keeps the pixels that still fit and fills new ones with white.
class TBitmap {
public:
  TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int32_t Width() const { return Picture.width(); }
  int32_t Height() const { return Picture.height(); }
  bool Empty() const { return Picture.isNull(); }
  void SetWidth(int32_t Value) { SetSize(Value, Height()); }
  void SetHeight(int32_t Value) { SetSize(Width(), Value); }
  void SetSize(int32_t NewWidth, int32_t NewHeight);

  TCanvas& Canvas() { return *Painter; }
  const TCanvas& Canvas() const { return *Painter; }

  // Becomes a copy of Source (size and pixels).
  void Assign(const TBitmap& Source);
  // Reads a picture file through Qt's image reader. Throws EFOpenError when
  // the file cannot be opened and EInvalidGraphic when it is not a readable
  // picture; the bitmap is unchanged then.
  void LoadFromFile(const QString& FileName);

  const QImage& Image() const { return Picture; }
  // Replaces the pixels (converted to Format_RGB32).
  void SetImage(const QImage& Source);

private:
  QImage Picture;
  std::unique_ptr<TCanvas> Painter;
};
