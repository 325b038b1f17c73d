#pragma once

#include "platform/Types.h"

#include "platform/Phrase.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBlockPro;
class TBlockResource;
class TDrawDispecherPro;

// The library file's name, relative to the working directory.
extern QString LibraryFileName;

// The library of block types: it owns them, in the order of the file and of
// the type lists the windows show. Names are looked up with EqualNoCase, and
// the first type of a name wins.
// Error's words, Windows-1251: English for the log, translated for a person.
TPhrase ErrorWordsCp1251(const std::exception& Error);

class TBlockResourceContainer final {
public:
  TBlockResourceContainer();
  ~TBlockResourceContainer();
  TBlockResourceContainer(const TBlockResourceContainer&) = delete;
  TBlockResourceContainer& operator=(const TBlockResourceContainer&) = delete;

  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  TBlockResource* Item(int32_t Index) const { return Items[static_cast<size_t>(Index)].get(); }
  void Add(std::unique_ptr<TBlockResource> Resource);
  void Clear();

  // Appends the block types of the file to those held. False, and nothing
  // appended, when the file does not exist or cannot be read (LastError says
  // why; it is "" for a missing file). A file that is cut short or damaged
  // gives True with the types before the damaged record appended; the bytes
  // from the damaged record to the end of the file are kept as UnreadTail,
  // and LastError says where reading stopped.
  bool LoadFromFile(const QString& FileName);
  // Writes the whole library, then UnreadTail, so bytes that could not be
  // read are never lost; the file is replaced only once it is written
  // completely. False when that failed (LastError says why); the previous
  // file is then unchanged.
  bool SaveToFile(const QString& FileName);
  // The bytes of the files loaded that were not read as block types, in the
  // order loaded; empty after Clear.
  const std::vector<uint8_t>& UnreadTail() const { return FUnreadTail; }
  // What the last LoadFromFile or SaveToFile could not do, in English; ""
  // when it did everything.
  const std::string& LastError() const { return FLastError; }
  // The same, Windows-1251, in the language chosen: for a person to read.
  std::string LastErrorShown() const { return FLastErrorSaid.Shown(); }
  // Both: English() is LastError, Shown() LastErrorShown.
  const TPhrase& LastErrorWords() const { return FLastErrorSaid; }

  // Every type name, in library order.
  void GetTypeNames(std::vector<std::string>& Names) const;
  // Null when no type has that name.
  TBlockResource* FindType(const std::string& TypeName) const;
  // False, and nothing added, when a type has the block's type name.
  bool AddType(const TBlockPro& Block);
  // Replaces the first type of the block's type name by the block, in its
  // place in the list; False, and nothing changed, when there is none.
  bool UpdateType(const TBlockPro& Block);
  // Makes a block of the named type at At on Dispatcher: its labels and then
  // the block are added, and the block is prepared and painted. A block held
  // in Block is deleted first, and Block then holds the new one. False, with
  // nothing changed, when no type has that name.
  bool PlaceBlock(const std::string& TypeName, TBlockPro*& Block, TDrawDispecherPro& Dispatcher,
                  const TPoint& At);
  // Frees the first type of that name; False when there is none.
  bool DeleteType(const std::string& TypeName);

private:
  using TItems = std::vector<std::unique_ptr<TBlockResource>>;
  TItems::const_iterator Find(const std::string& TypeName) const;

  TItems Items;
  std::vector<uint8_t> FUnreadTail;
  std::string FLastError;
  TPhrase FLastErrorSaid;
  void SetLastError(const TPhrase& Said);
  // Said's last argument is Error's words.
  void SetLastError(TPhrase Said, const std::exception& Error);
};
