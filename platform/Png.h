#pragma once

#include <QByteArray>

class QImage;

// Picture as the bytes of a PNG file; empty for a null picture. The one PNG
// writer of the program: the drawing file's trailer, snapshots and exported
// pictures all store what it gives.
QByteArray PngOf(const QImage& Picture);
