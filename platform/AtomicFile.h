#pragma once

#include "platform/Phrase.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

// Replaces a file's whole content so that a reader, also after the process is
// killed at any moment or the power fails after Commit returned, finds either
// the complete old or the complete new content.
//
// The content goes to a temporary file beside the target, named
// ".<name>.zadu-save-<process id>", which is synced, renamed over the target,
// after which the folder is synced. A temporary left behind by a process that
// no longer runs is removed by the next save to the same target.
class TAtomicFile final {
public:
  // Opens the temporary file; throws EFOpenError when the folder does not
  // take it.
  explicit TAtomicFile(const QString& FileName);
  // Without Commit, removes the temporary and leaves the target untouched.
  ~TAtomicFile();
  TAtomicFile(const TAtomicFile&) = delete;
  TAtomicFile& operator=(const TAtomicFile&) = delete;

  // Returns the bytes written; short when the disk refuses them.
  int64_t Write(const void* Buffer, int64_t Count);
  int64_t Size() const { return Written; }
  bool IsOpen() const { return Handle >= 0; }
  // Throws EWriteError when a write failed or the target could not be replaced.
  void Commit();
  // Why the last Write was short, for the user (UTF-8): a full disk is told
  // as such, with the word that the old file is intact.
  TPhrase FailureText() const;
  void Cancel();
  const QString& FileName() const { return Target; }

  // Called with the temporary file's name when it is complete and synced,
  // just before it replaces the target: lets tests end the process there.
  static void SetBeforeReplaceHook(std::function<void(const QString& TempName)> Hook);
  // Removes the temporaries of FileName in Folder (of every file there when
  // FileName is empty) whose writing process no longer runs.
  static void RemoveStraysIn(const QString& Folder, const QString& FileName = QString());
  // The name of the temporary file that a process with this id uses.
  static QString TempNameFor(const QString& FileName, int64_t ProcessId);

private:
  void RemoveStrays() const;

  QString Target;
  QString Temp;
  int Handle = -1;
  int64_t Written = 0;
  bool Failed = false;
  int FailedWith = 0;
};
