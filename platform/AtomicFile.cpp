#include "platform/AtomicFile.h"

#include "platform/Errors.h"
#include "platform/FileName.h"
#include "platform/ProcessAlive.h"

#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const QString TempMarker = QStringLiteral(".zadu-save-");

std::function<void(const QString&)>& BeforeReplaceHook() {
  static std::function<void(const QString&)> Hook;
  return Hook;
}

std::string Utf8(const QString& Text) { return Text.toUtf8().toStdString(); }

std::string Shown(const QString& FileName) { return Utf8(ShownFileName(FileName)); }

bool IsNoRoom(int Code) { return Code == ENOSPC || Code == EDQUOT || Code == EFBIG; }

bool Exists(const QString& FileName) {
  struct stat Status {};
  return ::lstat(EncodeFileName(FileName).constData(), &Status) == 0;
}

// Nothing has replaced the target when this is said: a full disk is told as
// such, with what became of the file.
TPhrase SystemError(int Code, const QString& Target) {
  if (!IsNoRoom(Code))
    return SystemErrorPhrase(Code);
  return Exists(Target) ? Phrase("Files", "the disk is full; the old file is intact")
                        : Phrase("Files", "the disk is full; no file was written");
}

TPhrase WriteFailure(const QString& FileName, const TPhrase& Reason) {
  return Phrase("Files", "Cannot write file \"%1\": %2").Arg(Shown(FileName)).Arg(Reason);
}

// A link is followed, so the file it names gets the new content and the link
// stays.
QString ResolvedTarget(const QString& FileName) {
  const QByteArray Path = EncodeFileName(FileName);
  struct stat Status {};
  if (::lstat(Path.constData(), &Status) != 0 || !S_ISLNK(Status.st_mode))
    return FileName;
  QByteArray Link(PATH_MAX, '\0');
  const ssize_t Length = ::readlink(Path.constData(), Link.data(), static_cast<size_t>(Link.size()));
  if (Length <= 0 || Length >= Link.size())
    return FileName;
  Link.truncate(Length);
  const QString Pointed = DecodeFileName(Link);
  return Pointed.startsWith(QLatin1Char('/'))
             ? Pointed
             : QFileInfo(FileName).absolutePath() + QLatin1Char('/') + Pointed;
}

int OpenRetrying(const QByteArray& Path, int Flags, mode_t Mode = 0) {
  int Handle;
  do
    Handle = ::open(Path.constData(), Flags, Mode);
  while (Handle < 0 && errno == EINTR);
  return Handle;
}

// The names in Folder as their bytes decode, so a temporary of a name that is
// not UTF-8 is found too.
std::vector<QString> EntriesOf(const QString& Folder) {
  std::vector<QString> Names;
  DIR* Entries = ::opendir(EncodeFileName(Folder.isEmpty() ? QStringLiteral(".") : Folder).constData());
  if (Entries == nullptr)
    return Names;
  while (const dirent* Entry = ::readdir(Entries))
    Names.push_back(DecodeFileName(QByteArray(Entry->d_name)));
  ::closedir(Entries);
  return Names;
}

// Makes a finished rename survive a power cut. File systems that cannot sync
// a folder say EINVAL; there is nothing more to do on them.
int SyncFolder(const QString& Folder) {
  const int Handle = OpenRetrying(EncodeFileName(Folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Handle < 0)
    return errno;
  const int Result = ::fsync(Handle) == 0 || errno == EINVAL ? 0 : errno;
  ::close(Handle);
  return Result;
}

} // namespace

TAtomicFile::TAtomicFile(const QString& FileName) : Target(ResolvedTarget(FileName)) {
  const QFileInfo TargetInfo(Target);
  Temp = TempNameFor(Target, OwnProcessId());
  RemoveStrays();
  Handle = OpenRetrying(EncodeFileName(Temp), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (Handle < 0) {
    const int Code = errno;
    throw EFOpenError(
        Phrase("Files", "Cannot open file \"%1\": %2").Arg(Shown(FileName)).Arg(SystemError(Code, Target)));
  }
  struct stat Existing {};
  if (::stat(EncodeFileName(Target).constData(), &Existing) == 0 && S_ISREG(Existing.st_mode))
    ::fchmod(Handle, Existing.st_mode & 07777);
}

TAtomicFile::~TAtomicFile() { Cancel(); }

QString TAtomicFile::TempNameFor(const QString& FileName, int64_t ProcessId) {
  const QFileInfo Info(FileName);
  return Info.absolutePath() + QLatin1String("/.") + Info.fileName() + TempMarker +
         QString::number(ProcessId);
}

void TAtomicFile::SetBeforeReplaceHook(std::function<void(const QString&)> Hook) {
  BeforeReplaceHook() = std::move(Hook);
}

void TAtomicFile::RemoveStrays() const {
  const QFileInfo Info(Target);
  RemoveStraysIn(Info.absolutePath(), Info.fileName());
}

// Only temporaries whose writer no longer runs are removed: another process
// may be saving the same file right now. This process's own temporary is not
// a stray: its next write of that file truncates and replaces it.
void TAtomicFile::RemoveStraysIn(const QString& Folder, const QString& FileName) {
  const QString Prefix = QLatin1Char('.') + FileName;
  for (const QString& Name : EntriesOf(Folder)) {
    const qsizetype Marker = Name.lastIndexOf(TempMarker);
    if (!Name.startsWith(Prefix) || Marker < 0 || (!FileName.isEmpty() && Marker != Prefix.size()))
      continue;
    bool IsNumber = false;
    const qint64 Writer = Name.mid(Marker + TempMarker.size()).toLongLong(&IsNumber);
    if (IsNumber && !IsProcessRunning(Writer))
      ::unlink(EncodeFileName(Folder + QLatin1Char('/') + Name).constData());
  }
}

int64_t TAtomicFile::Write(const void* Buffer, int64_t Count) {
  if (Handle < 0 || Failed || Count <= 0)
    return 0;
  const auto* Next = static_cast<const char*>(Buffer);
  int64_t Done = 0;
  while (Done < Count) {
    const ssize_t Put = ::write(Handle, Next + Done, static_cast<size_t>(Count - Done));
    if (Put < 0 && errno == EINTR)
      continue;
    if (Put <= 0) {
      Failed = true;
      FailedWith = Put < 0 ? errno : ENOSPC;
      break;
    }
    Done += Put;
  }
  Written += Done;
  return Done;
}

void TAtomicFile::Commit() {
  if (Handle < 0)
    throw EWriteError("The file is not open for writing");
  if (Failed) {
    const TPhrase Failure = FailureText();
    Cancel();
    throw EWriteError(Failure);
  }
  if (::fsync(Handle) != 0) {
    const int Code = errno;
    Cancel();
    throw EWriteError(WriteFailure(Target, SystemError(Code, Target)));
  }
  ::close(Handle);
  Handle = -1;
  if (BeforeReplaceHook())
    BeforeReplaceHook()(Temp);
  if (::rename(EncodeFileName(Temp).constData(), EncodeFileName(Target).constData()) != 0) {
    const int Code = errno;
    ::unlink(EncodeFileName(Temp).constData());
    throw EWriteError(WriteFailure(Target, SystemError(Code, Target)));
  }
  if (const int Code = SyncFolder(QFileInfo(Target).absolutePath()))
    throw EWriteError(WriteFailure(Target, SystemErrorPhrase(Code)));
}

TPhrase TAtomicFile::FailureText() const {
  if (!Failed)
    return WriteFailure(Target, Phrase("Files", "the file is not open for writing"));
  return WriteFailure(Target, SystemError(FailedWith, Target));
}

void TAtomicFile::Cancel() {
  if (Handle < 0)
    return;
  ::close(Handle);
  Handle = -1;
  ::unlink(EncodeFileName(Temp).constData());
}
