#pragma once

#include "platform/Phrase.h"
#include "platform/Types.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

class TDrawAbstract;
class TDrawDispecherPro;
class TScreenBuffer;

// Pictures of a drawing, painted as the window paints it. The dispatcher must
// be wired to Screen (TDrawDispecherPro::AttachScreen) and hold no selection,
// handles or rubber band.
namespace DrawingExport {

// Room around the drawing's bounding box in a picture of the whole drawing.
constexpr int32_t Margin = 10;
// A larger picture is refused instead of exhausting memory.
constexpr int32_t MaxSide = 16384;

// Where the objects paint, in window units at the current zoom, right and
// bottom left out; empty for an empty drawing.
TRect PaintedBounds(TDrawDispecherPro& Drawing);
// The same for some of a drawing's objects.
TRect PaintedBoundsOf(const std::vector<TDrawAbstract*>& Objects);

// Moves the drawing so that Area's top-left corner is the screen's origin,
// sizes the screen to Area and repaints it. Area must fit MaxSide.
void PaintArea(TDrawDispecherPro& Drawing, TScreenBuffer& Screen, const TRect& Area);

// The whole drawing with Margin around it, at the current zoom: the screen
// is moved and sized to it. False when it would exceed MaxSide.
bool PaintWhole(TDrawDispecherPro& Drawing, TScreenBuffer& Screen);

enum class TPictureFormat { Png, Svg, Pdf };
// By the name's ending (.svg, .pdf, any case); PNG otherwise.
TPictureFormat PictureFormatOf(const QString& FileName);

// What the screen shows as the bytes of a PNG, or of an SVG or a one-page
// PDF (vector, DrawingPages) repainted from it; empty when the picture could
// not be made.
QByteArray PictureBytes(TScreenBuffer& Screen, TPictureFormat Format);

// Writes what the screen shows as a PNG, or repaints it onto an SVG
// generator or a PDF (vector; pictures of bitmaps and texts are embedded
// images), by the name's ending.
// The file is replaced atomically. False with Error set when it failed:
// UTF-8, English for the log and in the language chosen for a person.
bool WritePicture(TScreenBuffer& Screen, const QString& FileName, TPhrase& Error);

} // namespace DrawingExport
