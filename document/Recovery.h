#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TDrawDispecherPro;

// The recovery copy of the main window's drawing, kept outside the user's
// folders (the user's state folder, $XDG_STATE_HOME/zaducad) while the
// drawing has unsaved changes. It holds the name of the drawing file it was
// made for and the bytes a save would write, trailer and all, so it keeps
// what the drawing file keeps; a checksum tells a whole copy from a cut or
// damaged one. Each running program has a copy of its own, named after its
// process id; a copy whose program no longer runs is what an unclean exit
// left behind.
class TRecovery final {
public:
  // A copy read whole.
  struct RCopy {
    QString DrawingFile;
    std::vector<uint8_t> Drawing; // the drawing file's bytes
  };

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
  // The copy, or nothing when it cannot be read whole (empty, cut short,
  // damaged, of another format); Why then says what is wrong with it.
  static std::optional<RCopy> Read(const QString& Copy, QString& Why);
  // What a restore of Copy would not bring back, in the lines its load
  // would log as a person reads them, in the language chosen; none for a
  // copy that restores whole.
  static std::vector<std::string> Losses(const RCopy& Copy);
  // Appends the copy's objects to Drawing as a load of its drawing file
  // would, logging alike.
  static void Restore(const RCopy& Copy, TDrawDispecherPro& Drawing);
  // Renames a copy that cannot be restored so that it is no longer offered
  // and the user can look at it; the new name, or "" when it could not be
  // renamed.
  static QString KeepAside(const QString& Copy);

private:
  QString FFolder;
};
