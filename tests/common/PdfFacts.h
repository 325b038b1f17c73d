#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

// What a test can read off a PDF that Qt wrote: its dictionaries are plain
// text, only the page contents are compressed.
inline int PdfPageCount(const QByteArray& Pdf) {
  static const QRegularExpression Page(QStringLiteral(R"(/Type\s*/Page\b)"));
  return static_cast<int>(QString::fromLatin1(Pdf).count(Page));
}

inline bool PdfHoldsImages(const QByteArray& Pdf) { return Pdf.contains("/Subtype /Image"); }
