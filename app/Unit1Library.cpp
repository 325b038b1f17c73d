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

#include <QAction>
#include <QFileDialog>
#include <QMenu>

namespace {

const char* const RecentLibrariesKey = "RecentLibraries";
const char* const LibraryFilter =
    QT_TRANSLATE_NOOP("TForm1", "Libraries (*.[Dd][Aa][Tt]);;All files (*)");

std::string Counted(int32_t Count, const char* One, const char* Many) {
  return std::to_string(Count) + " " + (Count == 1 ? One : Many);
}

std::string LibraryShown() { return ToCp1251(ShownFileName(LibraryFileName)); }

// Why Library could not be read from LibraryFileName, or "" when it was.
std::string ReadLibrary(TBlockResourceContainer& Library) {
  if (Library.LoadFromFile(LibraryFileName))
    return std::string();
  if (Library.LastError().empty())
    return "the library " + LibraryShown() + " does not exist";
  return Library.LastError();
}

std::string UpdateWords(const RBlockUpdate& Done) {
  std::string Text = "Update Blocks: ";
  if (Done.Updated == 0)
    Text += "every block agrees with its type in " + LibraryShown();
  else
    Text += Counted(Done.Updated, "block", "blocks") + " rebuilt from " + LibraryShown() + "; " +
            Counted(Done.Wires.Kept, "wire end kept on its pin", "wire ends kept on their pins") +
            ", " +
            Counted(Done.Wires.Freed, "wire end left free where its pin was",
                    "wire ends left free where their pins were");
  if (Done.Unknown > 0)
    Text += "; " + Counted(Done.Unknown, "block has a type", "blocks have types") +
            " not in the library";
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
  if (const std::string Why = ReadLibrary(Library); !Why.empty()) {
    FDocument->Log("Update Blocks: " + Why + ".");
    ShowStatus(FromCp1251("Update Blocks: " + Why + "."));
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
  const std::string Words = UpdateWords(Done);
  FDocument->Log(Words);
  ShowStatus(FromCp1251(Words));
}

void TForm1::OfferBlockUpdate() {
  TBlockResourceContainer Library;
  if (!ReadLibrary(Library).empty() || GestureRunning())
    return;
  const int32_t Changed = CountChangedBlocks(*FDispatcher, Library);
  if (Changed == 0)
    return;
  const std::string Differ = Counted(Changed, "placed block now differs from its type",
                                     "placed blocks now differ from their type") +
                             " in " + LibraryShown() + ".";
  FDocument->Log(Differ);
  ShowStatus(FromCp1251(Differ + " Edit > Update Blocks From Library rebuilds them."));
  const std::string Question = Differ + (Changed == 1 ? " Update it" : " Update them") +
                               " from the library now? Wires stay on pins of the same name, "
                               "direction and value type.";
  if (AskQuestion(Question, {"Update Blocks", "", "Later"}) == qaSave)
    UpdateBlocks(BlocksOf(*FDispatcher), Library);
}

bool TForm1::OpenLibrary(const QString& FileName) {
  TBlockResourceContainer Library;
  if (!Library.LoadFromFile(FileName)) {
    const std::string Why = Library.LastError().empty()
                                ? ToCp1251(ShownFileName(FileName)) + " does not exist"
                                : Library.LastError();
    const std::string Words = "Open Library: " + Why + "; the library stays " + LibraryShown() + ".";
    FDocument->Log(Words);
    ShowStatus(FromCp1251(Words));
    return false;
  }
  LibraryFileName = FileName;
  RecentFiles::Remember(RecentLibrariesKey, FileName);
  FillRecentLibraries();
  if (FFShow->isVisible())
    FFShow->Reload();
  std::string Words = "Library " + LibraryShown() + ": " +
                      Counted(Library.Count(), "block type", "block types");
  if (const int32_t Changed = CountChangedBlocks(*FDispatcher, Library); Changed > 0)
    Words += "; " + Counted(Changed, "placed block differs from its type",
                            "placed blocks differ from their type");
  if (!Library.LastError().empty())
    Words += "; " + Library.LastError();
  FDocument->Log(Words + ".");
  ShowStatus(FromCp1251(Words + "."));
  return true;
}

QStringList TForm1::RecentLibraries() const { return RecentFiles::Read(RecentLibrariesKey); }

void TForm1::FillRecentLibraries() {
  RecentFiles::FillMenu(*FRecentLibraryMenu, RecentLibraries(),
                        [this](const QString& File) { OpenLibrary(File); });
}
