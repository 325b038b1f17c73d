// The main window, the block type editor, the library preview and the
// parameters dialog in Bulgarian: no English of our own left on them, and
// the files written and the log's lines the same in both languages.
#include "app/Inspector.h"
#include "app/LogMemo.h"
#include "app/UShow.h"
#include "app/Unit1.h"
#include "diagram/Block.h"
#include "drawing/Dispatcher.h"
#include "document/DrawingDocument.h"
#include "library/BlockResourceContainer.h"
#include "library/Editor.h"
#include "tests/app/MainWindowTestSupport.h"
#include "translations/Language.h"

#include "platform/CodePage.h"
#include "platform/Services.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Latin words that may stand in Bulgarian: the system's own captions and
// names, value types, file kinds and key names.
const QStringList KeptWords = {
    "SaveToFile", "LoadFromFile", "BitMap", "BEditor", "SatoLine", "FShow", "ShowLibrary", "Zadu",
    "Cad", "zadu", "cad", "example", "com", "Simple", "demo", "Sorry", "about", "ugly", "form",
    "Types", "Dat", "Proba", "Txt", "Load", "Change", "Add", "ChangeSize", "AddBlock",
    "ClearBlock", "DeleteBlock", "InOut", "New", "Name", "Input", "ValueType", "Position",
    "BlockType", "BlockName", "Size", "HorizSize", "VertSize", "LFileName", "PNG", "SVG", "PDF",
    "BMP", "Ctrl", "Shift", "Del", "Alt", "Return"};

// Class names (TBlockPro) are the system's too.
bool IsKept(const QString& Word) {
  static const QRegularExpression ClassName(QStringLiteral("^T[A-Z][A-Za-z]+$"));
  return KeptWords.contains(Word) || Word.startsWith(QLatin1String("vt")) ||
         ClassName.match(Word).hasMatch();
}

// The English words of Text that are not the system's own; mnemonics' '&'
// taken out.
QStringList EnglishLeft(const QString& Text) {
  static const QRegularExpression Word(QStringLiteral("[A-Za-z_]{3,}"));
  QStringList Left;
  for (const auto& Match : Word.globalMatch(QString(Text).remove(QLatin1Char('&'))))
    if (!IsKept(Match.captured()))
      Left << Match.captured();
  return Left;
}

void AddMenuTexts(const QMenu& Menu, QStringList& Texts) {
  Texts << Menu.title();
  for (const QAction* Action : Menu.actions()) {
    Texts << Action->text() << Action->toolTip();
    if (Action->menu() != nullptr)
      AddMenuTexts(*Action->menu(), Texts);
  }
}

// What a user reads on Root at rest: its title, captions, placeholders,
// column heads, tips and menus. Qt's own standard buttons speak through
// Qt's catalogue, which a machine may lack: they are left out.
QStringList VisibleTexts(const QWidget& Root) {
  QStringList Texts{Root.windowTitle()};
  for (const QWidget* Child : Root.findChildren<QWidget*>()) {
    Texts << Child->toolTip();
    if (const auto* Label = qobject_cast<const QLabel*>(Child))
      Texts << Label->text();
    if (const auto* Button = qobject_cast<const QAbstractButton*>(Child);
        Button != nullptr && qobject_cast<QDialogButtonBox*>(Button->parentWidget()) == nullptr)
      Texts << Button->text();
    if (const auto* Group = qobject_cast<const QGroupBox*>(Child))
      Texts << Group->title();
    if (const auto* Edit = qobject_cast<const QLineEdit*>(Child))
      Texts << Edit->placeholderText();
    if (const auto* Table = qobject_cast<const QTableWidget*>(Child))
      for (int Column = 0; Column < Table->columnCount(); ++Column)
        Texts << Table->horizontalHeaderItem(Column)->text();
  }
  for (const QMenu* Menu : Root.findChildren<QMenu*>())
    AddMenuTexts(*Menu, Texts);
  Texts.removeAll(QString());
  return Texts;
}

const TBytes TwoSourcesAndASink = TBytesBuilder()
                                      .Head("Src", {10, 6}, {6, 6}).Int(1).Pin(2, false, "q", vtReal)
                                      .Head("Src2", {10, 6}, {6, 6}).Int(1).Pin(2, false, "q", vtReal)
                                      .Head("Dst", {10, 6}, {6, 6}).Int(1).Pin(2, true, "a", vtReal)
                                      .Data;

class TLanguageScope {
public:
  explicit TLanguageScope(TLanguage Language) { UseLanguage(Language); }
  ~TLanguageScope() { UseLanguage(TLanguage::lgEnglish); }
  TLanguageScope(const TLanguageScope&) = delete;
  TLanguageScope& operator=(const TLanguageScope&) = delete;
};

// The language is chosen before the window is made, as at start.
class TWindowIn : public TLanguageScope, public TMainWindowTest {
public:
  explicit TWindowIn(TLanguage Language) : TLanguageScope(Language), TMainWindowTest(TwoSourcesAndASink) {}
  void TestBody() override {}

  // Every text of the windows and dialogs of ours, with the two right-click
  // menus and the parameters of a placed block.
  QStringList EveryText() {
    TBlockPro* Block = Place("Src", {30, 60});
    QStringList Texts = VisibleTexts(Form) + VisibleTexts(Form.FEdit()) + VisibleTexts(Form.FShow());
    Form.RunContextMenu = [&Texts](QMenu& Menu, QPoint) { AddMenuTexts(Menu, Texts); };
    Form.SCContextMenu({Block->Left() + 2, Block->Top() + 2});
    Form.SCContextMenu({600, 400});
    TFInspector Inspector(Form, *Block);
    return Texts + VisibleTexts(Inspector);
  }
};

TEST(LanguageWindowTest, BulgarianLeavesNoEnglishOfOurOwn) {
  TWindowIn Bulgarian(TLanguage::lgBulgarian);
  const QStringList Texts = Bulgarian.EveryText();
  for (const QString& Text : Texts)
    EXPECT_EQ(EnglishLeft(Text), QStringList()) << Text.toStdString();
  // The walk reads the windows: in English it finds the English.
  TWindowIn English(TLanguage::lgEnglish);
  EXPECT_TRUE(English.EveryText().contains(QStringLiteral("&File")));
  EXPECT_TRUE(Texts.contains(QString::fromUtf8("&Файл")));
}

// What a session leaves behind in one language: the drawing's and the
// library's bytes and the log's lines.
struct RSessionTrace {
  QByteArray Drawing;
  QByteArray Library;
  QStringList Log;
  QString Status;
};

RSessionTrace RunSession(TLanguage Language) {
  TWindowIn Window(Language);
  TForm1& Form = Window.Form;
  const TPoint Out = Window.Place("Src", {30, 60})->Pin(0)->AttachPlace();
  const TPoint Other = Window.Place("Src2", {30, 250})->Pin(0)->AttachPlace();
  const TPoint In = Window.Place("Dst", {400, 60})->Pin(0)->AttachPlace();
  Window.MouseDrag(Out, {{Out.X + 42, Out.Y}, {Out.X + 42, Out.Y + 42}, Other});
  const QString Refused = Form.StatusText();
  Window.MouseDrag(Out, {{Out.X + 42, Out.Y}, {Out.X + 42, Out.Y + 42}, In});
  Form.UpdateBlocksFromLibrary();
  Form.FileSave();
  Form.FShow().Library()->SaveToFile(QStringLiteral("Library.Dat"));
  const auto Bytes = [](const QString& Name) {
    QFile File(Name);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
  };
  return {Bytes(QString::fromLatin1(TDrawingDocument::DrawingFileName)),
          Bytes(QStringLiteral("Library.Dat")), Form.M().Lines(), Refused};
}

TEST(LanguageWindowTest, LanguageChangesNoFileByteAndNoLogLine) {
  const RSessionTrace English = RunSession(TLanguage::lgEnglish);
  const RSessionTrace Bulgarian = RunSession(TLanguage::lgBulgarian);
  ASSERT_FALSE(English.Drawing.isEmpty());
  ASSERT_FALSE(English.Library.isEmpty());
  EXPECT_EQ(Bulgarian.Drawing, English.Drawing);
  EXPECT_EQ(Bulgarian.Library, English.Library);
  EXPECT_FALSE(English.Log.isEmpty());
  EXPECT_EQ(Bulgarian.Log, English.Log);
  // Only the status line's words changed.
  EXPECT_EQ(English.Status, QStringLiteral("Not connected: both ends are outputs"));
  EXPECT_EQ(Bulgarian.Status, QString::fromUtf8("Не е свързано: и двата края са изходи"));
}

// What a failed file command tells in one language: the message box, the
// status line and the log.
struct RFailureTrace {
  QString Box;
  QString Status;
  QStringList Log;
};

RFailureTrace FailIn(TLanguage Language, const std::function<void(TForm1&)>& Command) {
  TWindowIn Window(Language);
  Window.Messages.Messages.clear();
  const QStringList Before = Window.Form.M().Lines();
  Command(Window.Form);
  QString Box;
  for (const std::string& Message : Window.Messages.Messages)
    Box += FromCp1251(Message);
  return {Box, Window.Form.StatusText(), Window.Form.M().Lines().mid(Before.size())};
}

TEST(LanguageWindowTest, AFailedOpenOrSaveIsToldInBulgarianAndLoggedAsBefore) {
  struct RCase {
    const char* Name;
    std::function<void(TForm1&)> Command;
    const char* Bulgarian;
    // The editor says it on a status line of its own.
    bool OnMainStatusLine = true;
  };
  const RCase Cases[] = {
      {"missing", [](TForm1& Form) { Form.FileOpen(QStringLiteral("absent.txt")); },
       "Чертежът не е зареден: Файлът „absent.txt“ не може да се отвори: файлът не съществува"},
      {"folder", [](TForm1& Form) { Form.FileOpen(QStringLiteral(".")); },
       "не може да се отвори: не е обикновен файл"},
      {"save into no folder",
       [](TForm1& Form) { Form.FileSaveAs(QStringLiteral("no-such-folder/drawing.txt")); },
       "Чертежът не е записан: Файлът „"},
      {"library into no folder",
       [](TForm1& Form) {
         Form.FEdit().FormShow();
         const QString Saved = LibraryFileName;
         LibraryFileName = QStringLiteral("no-such-folder/Types.Dat");
         Form.FEdit().BSaveClick();
         Form.FEdit().FormClose();
         LibraryFileName = Saved;
       },
       "no-such-folder/Types.Dat не е записан: Файлът „", false},
  };
  for (const RCase& Case : Cases) {
    const RFailureTrace English = FailIn(TLanguage::lgEnglish, Case.Command);
    const RFailureTrace Bulgarian = FailIn(TLanguage::lgBulgarian, Case.Command);
    ASSERT_FALSE(English.Log.isEmpty()) << Case.Name;
    EXPECT_EQ(Bulgarian.Log, English.Log) << Case.Name;
    EXPECT_TRUE(English.Box.contains(QLatin1String("Cannot "))) << English.Box.toStdString();
    EXPECT_TRUE(Bulgarian.Box.contains(QString::fromUtf8(Case.Bulgarian))) << Bulgarian.Box.toStdString();
    if (Case.OnMainStatusLine) {
      EXPECT_EQ(Bulgarian.Status, Bulgarian.Box) << Case.Name;
    }
    for (const char* Word : {"Cannot", "file", "not"})
      EXPECT_FALSE(Bulgarian.Box.contains(QLatin1String(Word))) << Bulgarian.Box.toStdString();
  }
}

// The English words of Text that are not the system's own, past the log's
// code ("Code:30, ") and the stream error's box, which are the system's.
QStringList LoadWordsLeft(const QString& Text) {
  QStringList Left = EnglishLeft(Text);
  Left.removeAll(QStringLiteral("Code"));
  Left.removeAll(QStringLiteral("GetStreamError"));
  return Left;
}

// The bytes of a saved drawing with one block, cut or lengthened by Damage.
QByteArray DamagedDrawing(const std::function<void(QByteArray&)>& Damage) {
  TWindowIn Window(TLanguage::lgEnglish);
  Window.Place("Src", {30, 60});
  EXPECT_TRUE(Window.Form.FileSaveAs(QStringLiteral("whole.txt")));
  QFile File(QStringLiteral("whole.txt"));
  EXPECT_TRUE(File.open(QIODevice::ReadOnly));
  QByteArray Bytes = File.readAll();
  Damage(Bytes);
  return Bytes;
}

TEST(LanguageWindowTest, ADamagedDrawingIsToldInBulgarianAndLoggedAsBefore) {
  struct RCase {
    const char* Name;
    std::function<void(QByteArray&)> Damage;
    // What the status line or a box says in Bulgarian.
    const char* Bulgarian;
  };
  const RCase Cases[] = {
      {"entry cut short", [](QByteArray& Bytes) { Bytes.chop(7); }, ""},
      {"trailer cut short", [](QByteArray& Bytes) { Bytes.append("ZaduLOut\x01\x00", 10); },
       "добавката в края на файла не е използвана (прекъсната е)"},
  };
  for (const RCase& Case : Cases) {
    const QByteArray Bytes = DamagedDrawing(Case.Damage);
    const auto Open = [&Bytes](TForm1& Form) {
      QFile File(QStringLiteral("damaged.txt"));
      ASSERT_TRUE(File.open(QIODevice::WriteOnly));
      File.write(Bytes);
      File.close();
      Form.FileOpen(QStringLiteral("damaged.txt"));
    };
    const RFailureTrace English = FailIn(TLanguage::lgEnglish, Open);
    const RFailureTrace Bulgarian = FailIn(TLanguage::lgBulgarian, Open);
    ASSERT_TRUE(English.Log.join('\n').contains(QLatin1String("Code:30, LoadFromFile: "))) << Case.Name;
    EXPECT_EQ(Bulgarian.Log, English.Log) << Case.Name;
    const QString Told = Bulgarian.Status + QLatin1Char('\n') + Bulgarian.Box;
    EXPECT_TRUE(Told.contains(QString::fromUtf8(Case.Bulgarian))) << Told.toStdString();
    EXPECT_TRUE(LoadWordsLeft(QString(Told).remove(QStringLiteral("damaged.txt"))).isEmpty())
        << Told.toStdString();
  }
}

// An object whose class no class table knows: its entry ends a load.
class TUnknownObject final : public TDrawAbstract {
public:
  const char* ClassName() const override { return "TUnknownObject"; }
};

// The question a window in Language asks about a recovery copy that an
// unclean exit left with an entry no load can read; the copy is discarded.
std::string PartialRecoveryQuestion(TLanguage Language) {
  std::string Question;
  const TLabelledQuestionService Previous =
      SetLabelledQuestionService([&Question](const std::string& Text, const RAnswerLabels&) {
        Question = Text;
        return qaDiscard;
      });
  {
    TWindowIn Crashed(Language);
    Crashed.Place("Src", {30, 60});
    auto* Unknown = new TUnknownObject();
    Unknown->Dispatcher = &Crashed.Form.Dispatcher();
    Crashed.Form.Dispatcher().Insert(0, Unknown);
    Crashed.Form.WriteRecoveryCopy();
    QProcess Ended;
    Ended.start(QStringLiteral("true"), QStringList());
    Ended.waitForFinished();
    const QString Copy = Crashed.Form.Recovery().OwnCopy();
    EXPECT_TRUE(QFile::rename(Copy, QFileInfo(Copy).absolutePath() + QStringLiteral("/drawing-") +
                                        QString::number(Ended.processId()) +
                                        QStringLiteral(".recovery")));
  }
  {
    TWindowIn Next(Language);
    EXPECT_FALSE(Next.Form.OfferRecovery());
  }
  SetLabelledQuestionService(Previous);
  return Question;
}

TEST(LanguageWindowTest, APartialRecoveryIsAskedAboutInBulgarian) {
  const std::string English = PartialRecoveryQuestion(TLanguage::lgEnglish);
  EXPECT_NE(English.find("LoadFromFile: entry 1 of "), std::string::npos) << English;
  const QString Bulgarian = FromCp1251(PartialRecoveryQuestion(TLanguage::lgBulgarian));
  EXPECT_TRUE(Bulgarian.contains(QString::fromUtf8("LoadFromFile: запис 1 от ")) &&
              Bulgarian.contains(QString::fromUtf8("е от непознатия клас \"TUnknownObject\"; зареждането е спряно.")))
      << Bulgarian.toStdString();
  EXPECT_TRUE(LoadWordsLeft(Bulgarian).isEmpty()) << Bulgarian.toStdString();
}

// A library whose second type has a cell size no block can have: the main
// window keeps the first and says why it stopped.
TEST(LanguageWindowTest, ALibraryWithADamagedTypeIsToldInBulgarianAndLoggedAsBefore) {
  const TBytes Library = TBytesBuilder()
                             .Head("Src", {10, 6}, {6, 6}).Int(1).Pin(2, false, "q", vtReal)
                             .Head("Bad", {10, 6}, {0, 6}).Int(0)
                             .Data;
  const auto Open = [&Library](TForm1& Form) {
    QFile File(QStringLiteral("Damaged.Dat"));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(reinterpret_cast<const char*>(Library.data()), static_cast<qint64>(Library.size()));
    File.close();
    Form.OpenLibrary(QStringLiteral("Damaged.Dat"));
  };
  const RFailureTrace English = FailIn(TLanguage::lgEnglish, Open);
  const RFailureTrace Bulgarian = FailIn(TLanguage::lgBulgarian, Open);
  ASSERT_TRUE(English.Status.contains(QLatin1String("block type 2 is damaged: the cell size is 0,6, outside")))
      << English.Status.toStdString();
  EXPECT_EQ(Bulgarian.Log, English.Log);
  EXPECT_TRUE(Bulgarian.Status.contains(QString::fromUtf8("тип блок 2 е повреден: размерът на клетката е 0,6, извън ")))
      << Bulgarian.Status.toStdString();
  EXPECT_TRUE(EnglishLeft(QString(Bulgarian.Status).remove(QStringLiteral("Damaged.Dat"))).isEmpty())
      << Bulgarian.Status.toStdString();
}

} // namespace
