// The main window's commands for block types that change: the update of
// placed blocks from the library, the offer after the block type editor
// changed it, and the library file in use (File > Open Library, the recent
// libraries).
#include "app/Unit1.h"

#include "app/RecentFiles.h"
#include "app/UShow.h"
#include "diagram/Block.h"
#include "diagram/CADDispatcher.h"
#include "document/DrawingDocument.h"
#include "drawing/Selection.h"
#include "library/BlockResourceContainer.h"
#include "library/BlockUpdate.h"
#include "platform/CodePage.h"
#include "platform/FileName.h"
#include "platform/Services.h"
#include "platform/Translate.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>

namespace {

const char* const RecentLibrariesKey = "RecentLibraries";
const char* const LibraryFilter =
    QT_TRANSLATE_NOOP("TForm1", "Libraries (*.[Dd][Aa][Tt]);;All files (*)");

// The words of the library commands: the log keeps them in English, the
// status line and the questions say them in the language chosen. Sources
// are marked in the TForm1 context.
std::string Said(bool Translated, const char* Source) {
  return Translated ? TrCp1251("TForm1", Source) : std::string(Source);
}

std::string Said(bool Translated, const char* Source, std::initializer_list<std::string> Args) {
  return ArgsCp1251(Said(Translated, Source), Args);
}

// One or Many with %1 the count and %2 Then.
std::string Counted(bool Translated, int32_t Count, const char* One, const char* Many,
                    const std::string& Then = std::string()) {
  return Said(Translated, Count == 1 ? One : Many, {std::to_string(Count), Then});
}

std::string LibraryShown() { return ToCp1251(ShownFileName(LibraryFileName)); }

// What the last reading of Library said, in English for the log (Translated
// false) or in the language chosen.
std::string ReadingSaid(const TBlockResourceContainer& Library, bool Translated) {
  return Translated ? Library.LastErrorShown() : Library.LastError();
}

// Why the library at LibraryFileName could not be read (Library holds what
// the reading said).
std::string LibraryProblem(const TBlockResourceContainer& Library, bool Translated) {
  if (Library.LastError().empty())
    return Said(Translated, QT_TRANSLATE_NOOP("TForm1", "the library %1 does not exist"),
                {LibraryShown()});
  return ReadingSaid(Library, Translated);
}

std::string UpdateWords(const RBlockUpdate& Done, bool T) {
  std::string Text;
  if (Done.Updated == 0)
    Text = Said(T, QT_TRANSLATE_NOOP("TForm1", "Update Blocks: every block agrees with its type in %1"),
                {LibraryShown()});
  else
    Text = Said(T, QT_TRANSLATE_NOOP("TForm1", "Update Blocks: %1 rebuilt from %2; %3, %4"),
                {Counted(T, Done.Updated, QT_TRANSLATE_NOOP("TForm1", "%1 block"),
                         QT_TRANSLATE_NOOP("TForm1", "%1 blocks")),
                 LibraryShown(),
                 Counted(T, Done.Wires.Kept, QT_TRANSLATE_NOOP("TForm1", "%1 wire end kept on its pin"),
                         QT_TRANSLATE_NOOP("TForm1", "%1 wire ends kept on their pins")),
                 Counted(T, Done.Wires.Freed,
                         QT_TRANSLATE_NOOP("TForm1", "%1 wire end left free where its pin was"),
                         QT_TRANSLATE_NOOP("TForm1", "%1 wire ends left free where their pins were"))});
  if (Done.Unknown > 0)
    Text += "; " + Counted(T, Done.Unknown,
                           QT_TRANSLATE_NOOP("TForm1", "%1 block has a type not in the library"),
                           QT_TRANSLATE_NOOP("TForm1", "%1 blocks have types not in the library"));
  return Text + ".";
}

} // namespace

void TForm1::CreateLibraryActions() {
  AddMenuAction(*FEditMenu, tr("&Update Blocks From Library"), {},
                [this] { UpdateBlocksFromLibrary(); });
  // After the recent drawings, before Save.
  QAction* Before = nullptr;
  const QList<QAction*> Actions = FFileMenu->actions();
  for (qsizetype I = 0; I + 1 < Actions.size(); ++I)
    if (Actions[I]->menu() == FRecentMenu)
      Before = Actions[I + 1];
  auto* OpenLibraryAction = new QAction(tr("Open &Library..."), FFileMenu);
  FFileMenu->insertAction(Before, OpenLibraryAction);
  connect(OpenLibraryAction, &QAction::triggered, this, [this] {
    if (const QString Name = ChooseLibraryFile ? ChooseLibraryFile() : QString(); !Name.isEmpty())
      OpenLibrary(Name);
  });
  FRecentLibraryMenu = new QMenu(tr("Open Recent L&ibrary"), FFileMenu);
  FFileMenu->insertMenu(Before, FRecentLibraryMenu);
  ChooseLibraryFile = [this] {
    return QFileDialog::getOpenFileName(this, tr("Open Library"), QString(),
                                        tr(LibraryFilter));
  };
  FillRecentLibraries();
}

void TForm1::UpdateBlocksFromLibrary() {
  if (GestureRunning())
    return;
  TBlockResourceContainer Library;
  if (!Library.LoadFromFile(LibraryFileName)) {
    const auto Words = [&Library](bool T) {
      return Said(T, QT_TRANSLATE_NOOP("TForm1", "Update Blocks: %1."), {LibraryProblem(Library, T)});
    };
    FDocument->Log(Words(false));
    ShowStatus(FromCp1251(Words(true)));
    return;
  }
  std::vector<TBlockPro*> Blocks;
  for (TBlockPro* Block : BlocksOf(*FDispatcher))
    if (Block->Selected)
      Blocks.push_back(Block);
  if (Blocks.empty())
    Blocks = BlocksOf(*FDispatcher);
  UpdateBlocks(Blocks, Library);
}

void TForm1::UpdateBlocks(const std::vector<TBlockPro*>& Blocks,
                          const TBlockResourceContainer& Library) {
  RBlockUpdate Done;
  ChangeDrawing(tr("Update blocks"),
                [&] { Done = ::UpdateBlocks(*FDispatcher, Blocks, Library); });
  GestureDone();
  FDocument->Log(UpdateWords(Done, false));
  ShowStatus(FromCp1251(UpdateWords(Done, true)));
}

void TForm1::OfferBlockUpdate() {
  TBlockResourceContainer Library;
  if (!Library.LoadFromFile(LibraryFileName) || GestureRunning())
    return;
  const int32_t Changed = CountChangedBlocks(*FDispatcher, Library);
  if (Changed == 0)
    return;
  const auto Differ = [Changed](bool T) {
    return Counted(T, Changed,
                   QT_TRANSLATE_NOOP("TForm1", "%1 placed block now differs from its type in %2."),
                   QT_TRANSLATE_NOOP("TForm1", "%1 placed blocks now differ from their type in %2."),
                   LibraryShown());
  };
  const std::string Differs = Differ(true);
  FDocument->Log(Differ(false));
  ShowStatus(FromCp1251(Differs + " " +
                        TrCp1251("TForm1", "Edit > Update Blocks From Library rebuilds them.")));
  const std::string Question =
      Differs + " " +
      (Changed == 1 ? TrCp1251("TForm1", "Update it from the library now? Wires stay on pins of "
                                         "the same name, direction and value type.")
                    : TrCp1251("TForm1", "Update them from the library now? Wires stay on pins "
                                         "of the same name, direction and value type."));
  if (AskQuestion(Question, {TrCp1251("TForm1", "Update Blocks"), "", TrCp1251("TForm1", "Later")}) ==
      qaSave)
    UpdateBlocks(BlocksOf(*FDispatcher), Library);
}

bool TForm1::OpenLibrary(const QString& FileName) {
  TBlockResourceContainer Library;
  if (!Library.LoadFromFile(FileName)) {
    const auto Words = [&](bool T) {
      const std::string Why =
          Library.LastError().empty()
              ? Said(T, QT_TRANSLATE_NOOP("TForm1", "%1 does not exist"), {ToCp1251(ShownFileName(FileName))})
              : ReadingSaid(Library, T);
      return Said(T, QT_TRANSLATE_NOOP("TForm1", "Open Library: %1; the library stays %2."),
                  {Why, LibraryShown()});
    };
    FDocument->Log(Words(false));
    ShowStatus(FromCp1251(Words(true)));
    return false;
  }
  LibraryFileName = FileName;
  RecentFiles::Remember(RecentLibrariesKey, FileName);
  FillRecentLibraries();
  if (FFShow->isVisible())
    FFShow->Reload();
  const int32_t Changed = CountChangedBlocks(*FDispatcher, Library);
  const auto Words = [&](bool T) {
    std::string Text =
        Said(T, QT_TRANSLATE_NOOP("TForm1", "Library %1: %2"),
             {LibraryShown(), Counted(T, Library.Count(), QT_TRANSLATE_NOOP("TForm1", "%1 block type"),
                                      QT_TRANSLATE_NOOP("TForm1", "%1 block types"))});
    if (Changed > 0)
      Text += "; " + Counted(T, Changed, QT_TRANSLATE_NOOP("TForm1", "%1 placed block differs from its type"),
                             QT_TRANSLATE_NOOP("TForm1", "%1 placed blocks differ from their type"));
    if (!Library.LastError().empty())
      Text += "; " + ReadingSaid(Library, T);
    return Text + ".";
  };
  FDocument->Log(Words(false));
  ShowStatus(FromCp1251(Words(true)));
  return true;
}

QStringList TForm1::RecentLibraries() const { return RecentFiles::Read(RecentLibrariesKey); }

void TForm1::FillRecentLibraries() {
  RecentFiles::FillMenu(*FRecentLibraryMenu, RecentLibraries(),
                        [this](const QString& File) { OpenLibrary(File); });
}
