#include "library/BlockResourceContainer.h"

#include "diagram/Block.h"
#include "drawing/Dispatcher.h"
#include "drawing/DrawStreamAttach.h"
#include "drawing/NotResizeRect.h"
#include "library/BlockResource.h"
#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/FileName.h"
#include "platform/Streams.h"
#include "support/Mystr.h"

#include <algorithm>

QString LibraryFileName = QStringLiteral("Types.Dat");

namespace {

TPhrase TypesRead(int32_t Count, int64_t Unread) {
  return (Count == 1 ? Phrase("TBlockResourceContainer",
                              "reading stopped after %1 block type; the %2 bytes from there on are "
                              "kept and written back after the types.")
                     : Phrase("TBlockResourceContainer",
                              "reading stopped after %1 block types; the %2 bytes from there on are "
                              "kept and written back after the types."))
      .Arg(Count)
      .Arg(Unread);
}

} // namespace

// A platform error's words are UTF-8; the library keeps its texts as
// Windows-1251.
TPhrase ErrorWordsCp1251(const std::exception& Error) {
  return TPhrase::Rendered(ToCp1251(QString::fromUtf8(Error.what())),
                           ToCp1251(QString::fromStdString(ShownErrorText(Error))));
}

namespace {

} // namespace

TBlockResourceContainer::TBlockResourceContainer() = default;

// Defined here, where TBlockResource is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
TBlockResourceContainer::~TBlockResourceContainer() = default;

void TBlockResourceContainer::Add(std::unique_ptr<TBlockResource> Resource) {
  Items.push_back(std::move(Resource));
}

// The tail goes too, or the next save would append the bytes of a library no longer held.
void TBlockResourceContainer::Clear() {
  Items.clear();
  FUnreadTail.clear();
}

bool TBlockResourceContainer::LoadFromFile(const QString& FileName) {
  SetLastError({});
  const TFileKind Kind = FileKindOf(FileName);
  if (Kind == TFileKind::Missing)
    return false;
  const std::string Shown = ToCp1251(ShownFileName(FileName));
  // A device or a pipe may never end, and reading it whole would not either.
  if (Kind == TFileKind::Other) {
    SetLastError(Phrase("TBlockResourceContainer", "%1 could not be read: it is not a regular file").Arg(Shown));
    return false;
  }
  TMemoryStream Stream;
  try {
    Stream.LoadFromFile(FileName);
  } catch (const EPlatformError& Error) {
    SetLastError(Phrase("TBlockResourceContainer", "%1 could not be read: %2").Arg(Shown), Error);
    return false;
  }
  TDrawStreamAttach Adapter(&Stream);
  int32_t Read = 0;
  // Every record read consumes bytes or fails, so the loop ends.
  while (Stream.Position() < Stream.Size()) {
    const int64_t RecordStart = Stream.Position();
    auto Resource = std::make_unique<TBlockResource>();
    Resource->LoadFromStream(Adapter);
    TPhrase Fault = Resource->FaultSaid();
    if (Adapter.ErrorFlag || !Fault.Empty()) {
      const auto& Bytes = Stream.Data();
      FUnreadTail.insert(FUnreadTail.end(), Bytes.begin() + RecordStart, Bytes.end());
      TPhrase Stopped =
          Adapter.ErrorFlag
              ? Phrase("TBlockResourceContainer", "%1: block type %2 is cut short or damaged; %3")
              : Phrase("TBlockResourceContainer", "%1: block type %2 is damaged: %4; %3");
      Stopped.Arg(Shown).Arg(static_cast<int64_t>(Read) + 1).Arg(TypesRead(Read, Stream.Size() - RecordStart)).Arg(std::move(Fault));
      SetLastError(Stopped);
      break;
    }
    Items.push_back(std::move(Resource));
    ++Read;
  }
  return true;
}

bool TBlockResourceContainer::SaveToFile(const QString& FileName) {
  SetLastError({});
  try {
    TMemoryStream Stream;
    TDrawStreamAttach Adapter(&Stream);
    for (const auto& Resource : Items)
      Resource->SaveToStream(Adapter);
    Stream.WriteBuffer(FUnreadTail.data(), static_cast<int64_t>(FUnreadTail.size()));
    Stream.SaveToFile(FileName);
  } catch (const std::exception& Error) {
    // Also memory that ran out for a large library: the file is replaced
    // only after the whole content was written, so it is kept.
    SetLastError(Phrase("TBlockResourceContainer", "%1 was not written: %2").Arg(ToCp1251(ShownFileName(FileName))),
                 Error);
    return false;
  }
  return true;
}

void TBlockResourceContainer::SetLastError(const TPhrase& Said) {
  FLastErrorSaid = Said;
  FLastError = Said.English();
}

void TBlockResourceContainer::SetLastError(TPhrase Said, const std::exception& Error) {
  SetLastError(Said.Arg(ErrorWordsCp1251(Error)));
}

void TBlockResourceContainer::GetTypeNames(std::vector<std::string>& Names) const {
  Names.clear();
  for (const auto& Resource : Items)
    Names.push_back(Resource->TypeName);
}

TBlockResourceContainer::TItems::const_iterator
TBlockResourceContainer::Find(const std::string& TypeName) const {
  return std::find_if(Items.begin(), Items.end(), [&TypeName](const auto& Resource) {
    return EqualNoCase(Resource->TypeName, TypeName);
  });
}

TBlockResource* TBlockResourceContainer::FindType(const std::string& TypeName) const {
  const auto Found = Find(TypeName);
  return Found == Items.end() ? nullptr : Found->get();
}

bool TBlockResourceContainer::AddType(const TBlockPro& Block) {
  std::unique_ptr<TBlockResource> Made = BlockToResource(Block);
  if (FindType(Made->TypeName) != nullptr)
    return false;
  Items.push_back(std::move(Made));
  return true;
}

bool TBlockResourceContainer::UpdateType(const TBlockPro& Block) {
  std::unique_ptr<TBlockResource> Made = BlockToResource(Block);
  const auto Found = Find(Made->TypeName);
  if (Found == Items.end())
    return false;
  Items[static_cast<size_t>(Found - Items.cbegin())] = std::move(Made);
  return true;
}

bool TBlockResourceContainer::PlaceBlock(const std::string& TypeName, TBlockPro*& Block,
                                         TDrawDispecherPro& Dispatcher, const TPoint& At) {
  // Looked up before the old block is touched, so an unknown name leaves Block and the drawing as
  // they were.
  const TBlockResource* Resource = FindType(TypeName);
  if (Resource == nullptr)
    return false;
  // The block replaced is freed when the outermost event being handled ends.
  TDrawDispecherPro::TEventScope Scope(Dispatcher);
  if (Block != nullptr)
    Block->Delete();
  // Block is a reference to the caller's pointer, so the caller stops pointing at the deleted
  // block here, before the scope ends and that block is freed.
  Block = Resource->CreateBlock(At, Dispatcher).release();
  Block->Prepare();
  Dispatcher.AddObject(Block);
  Block->Paint();
  return true;
}

bool TBlockResourceContainer::DeleteType(const std::string& TypeName) {
  const auto Found = Find(TypeName);
  if (Found == Items.end())
    return false;
  // This frees the type, so a pointer to it from FindType or Item is no longer valid.
  Items.erase(Found);
  return true;
}
