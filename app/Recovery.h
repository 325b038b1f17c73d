#pragma once

#include <QString>
#include <cstdint>

class TDrawDispecherPro;

// The recovery copy of the main window's drawing, kept outside the user's
// folders (the user's state folder, $XDG_STATE_HOME/zaducad) while the
// drawing has unsaved changes. It holds the drawing file's bytes and what the
// file does not hold: a bitmap's picture, a bar's size and colour. Each
// running program has a copy of its own, named after its process id; a copy
// whose program no longer runs is what an unclean exit left behind.
class TRecovery final {
public:
  explicit TRecovery(QString Folder = DefaultFolder());

  static QString DefaultFolder();
  const QString& Folder() const { return FFolder; }
  // This program's copy.
  QString OwnCopy() const;

  // Writes the copy atomically; false when it could not be written.
  bool Write(TDrawDispecherPro& Drawing, const QString& DrawingFile);
  // Removes this program's copy (a clean exit, or nothing left unsaved).
  void Remove();

  // A copy left by a program that no longer runs, or "".
  QString FindOrphan() const;
  // Appends the copy's objects to an empty Drawing, in their order, and gives
  // the drawing file the copy was made for. False when the copy is damaged;
  // what was read stays.
  static bool Restore(const QString& Copy, TDrawDispecherPro& Drawing, QString& DrawingFile);

private:
  QString FFolder;
};
