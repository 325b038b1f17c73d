#include "library/Editor.h"

#include "diagram/Block.h"
#include "diagram/CADDispatcher.h"
#include "diagram/ConnectAttach.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "library/BlockResource.h"
#include "library/BlockResourceContainer.h"
#include "platform/Canvas.h"
#include "platform/CodePage.h"
#include "platform/FileName.h"
#include "platform/Services.h"
#include "platform/Translate.h"
#include "support/Mycomp.h"
#include "support/Mystr.h"
#include "surface/SimpleCanvas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The order matters: an item's index becomes its button's id, and Button1Click turns the id into a
// value type by adding 1.
const char* const ValueTypeItems[] = {"vt_String", "vt_Byte  ",  "vt_Real  ",
                                      "vt_Integer", "vt_Word  ", "vt_Boolean"};

QFont ArialFont(int PixelSize, bool Bold) {
  QFont Result(QStringLiteral("Arial"));
  Result.setPixelSize(PixelSize);
  Result.setBold(Bold);
  return Result;
}

QPushButton* AddButton(QWidget* Parent, const char* Caption) {
  auto* Result = new QPushButton(QString::fromLatin1(Caption), Parent);
  Result->setObjectName(QString::fromLatin1(Caption));
  return Result;
}

// A control as tall as its text and Frame need, not as tall as a style's
// touch target: the side column then fits the window's own height.
// Called once the control has its parent's font.
void FitText(QWidget* Control, int Frame) {
  Control->setFixedHeight(Control->fontMetrics().height() + Frame);
}


// Made without a parent; the edit gets one when it is added to a layout that belongs to a widget.
QLineEdit* NameEdit(const char* Text) { return new QLineEdit(QString::fromLatin1(Text)); }

QVBoxLayout* Column(QWidget* Owner, int Margin) {
  auto* Result = new QVBoxLayout(Owner);
  Result->setContentsMargins(Margin, Margin, Margin, Margin);
  Result->setSpacing(2);
  return Result;
}

QFrame* Panel(QWidget* Parent) {
  auto* Result = new QFrame(Parent);
  Result->setFrameShape(QFrame::Panel);
  Result->setFrameShadow(QFrame::Raised);
  return Result;
}

// An edit and its "Change" button in one row.
QGroupBox* ChangeBox(const char* Title, QLineEdit* Edit, QPushButton*& Button) {
  auto* Box = new QGroupBox(QString::fromLatin1(Title));
  auto* Row = new QHBoxLayout(Box);
  Row->setContentsMargins(4, 0, 4, 2);
  Row->setSpacing(3);
  // The button goes back through the reference so that the caller can connect its own click
  // handler.
  Button = AddButton(Box, "Change");
  Button->setFixedWidth(52);
  Row->addWidget(Edit, 1);
  Row->addWidget(Button);
  return Box;
}

// Converted because the texts of blocks and of the library are Windows-1251.
std::string Text(const QLineEdit* Edit) { return ToCp1251(Edit->text()); }

constexpr int PinListHeight = 72;
constexpr int CommandHeight = 22;

// A command of the type list's column: as wide as the column, whatever its
// words need. Its object name keeps the English Caption; its words are
// translated.
template <class TClick>
void AddCommand(QVBoxLayout& Column, QWidget* Owner, const char* Caption, TClick Click) {
  QPushButton* Button = AddButton(Owner, Caption);
  Button->setText(TFEdit::tr(Caption));
  Button->setFixedHeight(CommandHeight);
  Button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  Column.addWidget(Button);
  QObject::connect(Button, &QPushButton::clicked, Owner, Click);
}

} // namespace

TFEdit::TFEdit(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("FEdit"));
  setWindowTitle(QStringLiteral("Load"));
  // Set before the controls are made, so they inherit it and FitText measures with the right font.
  setFont(ArialFont(12, true));
  CreateControls();
  // Needs the picture that CreateControls makes, since the dispatcher is attached to its screen.
  FormCreate();
  setGeometry(166, 24, 527, 461);
  // The form's size, whatever the fonts: the controls fit into it, not it
  // around them.
  setFixedSize(527, 461);
}

TFEdit::~TFEdit() {
  FImg->DetachPaint();
  FDispatcher.reset();
}

void TFEdit::CreateControls() {
  auto* Root = new QHBoxLayout(this);
  Root->setContentsMargins(0, 0, 0, 0);
  Root->setSpacing(0);
  Root->addWidget(CreateTypeList());

  QFrame* Panel1 = Panel(this);
  auto* Panel1Layout = Column(Panel1, 1);
  auto* Middle = new QHBoxLayout;
  Middle->setSpacing(0);
  Middle->addWidget(CreatePicture(), 1);
  Middle->addWidget(CreateSideColumn());
  Panel1Layout->addLayout(Middle, 1);
  FL = new TStatusLine(QStringLiteral("__"), Panel1);
  FL->setFont(ArialFont(16, true));
  Panel1Layout->addWidget(FL);
  Panel1Layout->addWidget(CreateButtonBar());
  Root->addWidget(Panel1, 1);

  for (QWidget* Edit : std::initializer_list<QWidget*>{FE, FE2, FEName, FECaption})
    FitText(Edit, 4);
  FitText(FCB, 0);
  for (QAbstractButton* Item : FRB->buttons())
    FitText(Item, 0);
}

QWidget* TFEdit::CreateTypeList() {
  auto* GroupBox4 = new QGroupBox(FromCp1251(Cp1251("Списък на типове:")), this);
  GroupBox4->setFixedWidth(135);
  auto* Layout = Column(GroupBox4, 4);
  Layout->addWidget(new QLabel(FromCp1251(Cp1251("Работен файл:")), GroupBox4));
  FLFileName = new QLabel(QStringLiteral("LFileName"), GroupBox4);
  FLFileName->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
  Layout->addWidget(FLFileName);
  FLB = new TTypeList(GroupBox4);
  FLB->setUniformItemSizes(true);
  Layout->addWidget(FLB, 1);
  connect(FLB, &QListWidget::itemClicked, this, [this] { LBClick(); });
  FLB->OnKeySelect = [this] { LBClick(); };
  AddCommand(*Layout, GroupBox4, QT_TRANSLATE_NOOP("TFEdit", "Update Type"), [this] { BUpdateTypeClick(); });
  AddCommand(*Layout, GroupBox4, QT_TRANSLATE_NOOP("TFEdit", "Delete Type"), [this] { BDeleteTypeClick(); });
  Layout->addWidget(new QLabel(tr("Pins:"), GroupBox4));
  FPinList = new QListWidget(GroupBox4);
  FPinList->setObjectName(QStringLiteral("PinList"));
  FPinList->setFixedHeight(PinListHeight);
  FPinList->setUniformItemSizes(true);
  Layout->addWidget(FPinList);
  connect(FPinList, &QListWidget::currentRowChanged, this, [this](int Row) {
    if (Row != FSelectedPin)
      SelectPin(Row);
  });
  AddCommand(*Layout, GroupBox4, QT_TRANSLATE_NOOP("TFEdit", "Change Pin"), [this] { BChangePinClick(); });
  AddCommand(*Layout, GroupBox4, QT_TRANSLATE_NOOP("TFEdit", "Remove Pin"), [this] { BRemovePinClick(); });
  return GroupBox4;
}

QWidget* TFEdit::CreatePinBox() {
  auto* GroupBox1 = new QGroupBox(QStringLiteral("New InOut."));
  GroupBox1->setFont(ArialFont(13, true));
  auto* Layout = Column(GroupBox1, 2);
  Layout->addWidget(new QLabel(QStringLiteral("InOut Name:"), GroupBox1));
  FE = NameEdit("E");
  Layout->addWidget(FE);
  FCB = new QCheckBox(QStringLiteral("Is Input"), GroupBox1);
  Layout->addWidget(FCB);

  auto* RBBox = new QGroupBox(QStringLiteral("ValueType"), GroupBox1);
  auto* RBLayout = Column(RBBox, 3);
  RBLayout->setSpacing(0);
  FRB = new QButtonGroup(RBBox);
  // The ids run from 0 to 5. No button is checked at the start, so checkedId is -1 until the user
  // picks one, and PinRefused relies on that.
  for (int i = 0; i < 6; ++i) {
    auto* Item = new QRadioButton(QString::fromLatin1(ValueTypeItems[i]), RBBox);
    FRB->addButton(Item, i);
    RBLayout->addWidget(Item);
  }
  Layout->addWidget(RBBox);

  auto* PositionRow = new QHBoxLayout;
  auto* Label2 = new QLabel(QStringLiteral("Position:"), GroupBox1);
  QFont SansSerif = Label2->font();
  SansSerif.setFamily(QStringLiteral("Sans Serif"));
  Label2->setFont(SansSerif);
  FE2 = new QLineEdit(QStringLiteral("E2"), GroupBox1);
  FE2->setFixedWidth(38);
  PositionRow->addWidget(Label2);
  PositionRow->addWidget(FE2);
  PositionRow->addStretch(1);
  Layout->addLayout(PositionRow);
  QPushButton* Button1 = AddButton(GroupBox1, "Add");
  Button1->setFixedSize(75, 20);
  Layout->addWidget(Button1, 0, Qt::AlignHCenter);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  return GroupBox1;
}

QWidget* TFEdit::CreateSideColumn() {
  auto* Panel3 = new QWidget(this);
  Panel3->setFixedWidth(128);
  auto* Layout = Column(Panel3, 0);
  Layout->addWidget(CreatePinBox());
  QPushButton* Button3 = nullptr;
  FEName = NameEdit("Name");
  Layout->addWidget(ChangeBox("BlockType:", FEName, Button3));
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  Layout->addStretch(1);
  QPushButton* Button4 = nullptr;
  FECaption = NameEdit("Caption");
  Layout->addWidget(ChangeBox("BlockName:", FECaption, Button4));
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  return Panel3;
}

QWidget* TFEdit::CreatePicture() {
  auto* Panel4 = new QWidget(this);
  auto* Layout = Column(Panel4, 0);
  FImg = new TSimpleCanvas(Panel4);
  Layout->addWidget(FImg, 1);
  auto* GroupBox5 = new QGroupBox(QStringLiteral("Change Size [ HorizSize,VertSize ] :"), Panel4);
  GroupBox5->setFixedHeight(51);
  // As wide as the picture: a wide face of its title must not widen the form.
  GroupBox5->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  auto* Row = new QHBoxLayout(GroupBox5);
  Row->setContentsMargins(6, 2, 6, 4);
  FESize = new QLineEdit(QStringLiteral("3,4"), GroupBox5);
  QPushButton* BChangeSize = AddButton(GroupBox5, "ChangeSize");
  BChangeSize->setFixedSize(87, 25);
  Row->addWidget(FESize, 1);
  Row->addWidget(BChangeSize);
  connect(BChangeSize, &QPushButton::clicked, this, [this] { BChangeSizeClick(); });
  Layout->addWidget(GroupBox5);
  return Panel4;
}

QWidget* TFEdit::CreateButtonBar() {
  QFrame* Panel2 = Panel(this);
  Panel2->setFixedHeight(31);
  // The buttons stand at fixed rectangles, not in a layout. The connected lambda copies Click, so
  // it stays valid after Place and this function have returned.
  const auto Place = [Panel2, this](const char* Caption, QRect Where, void (TFEdit::*Click)()) {
    QPushButton* Button = AddButton(Panel2, Caption);
    Button->setGeometry(Where);
    connect(Button, &QPushButton::clicked, this, [this, Click] { (this->*Click)(); });
  };
  Place("AddBlock", QRect(3, 4, 75, 25), &TFEdit::BSaveClick);
  Place("ClearBlock", QRect(84, 4, 125, 25), &TFEdit::BClearBlockProClick);
  Place("DeleteBlock", QRect(300, 4, 75, 25), &TFEdit::BDeleteClick);
  return Panel2;
}

void TFEdit::FormCreate() {
  FLibrary = std::make_unique<TBlockResourceContainer>();
  FDispatcher = std::make_unique<TCADDrawDispecher>();
  // The picture is the invalidation target: areas that objects invalidate
  // are repainted at once when an object asks for an update.
  FDispatcher->AttachScreen(FImg->Screen());
  FDispatcher->BackColor = DefaultBackColor;
  FImg->OnMouseDown = [this](TMouseButton, TShiftState, int32_t X, int32_t Y) {
    ImgMouseDown({X, Y});
  };
}

void TFEdit::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored, and are no new opening of the dialog.
  if (!Event->spontaneous())
    FormShow();
}

// Accepting, rejecting and closing a visible dialog all end in done, so the library is saved
// whichever way the user leaves.
void TFEdit::done(int Result) {
  FormClose();
  QDialog::done(Result);
}

void TFEdit::FormShow() {
  if (Open)
    return;
  Open = true;
  LibraryChanged = false;
  FLFileName->setText(LibraryFileName);
  const bool Loaded = FLibrary->LoadFromFile(LibraryFileName);
  WriteRefused = !Loaded && !FLibrary->LastError().empty();
  if (WriteRefused)
    Report(Phrase("TFEdit", "%1. The file is left as it is: the types changed in this window are "
                            "not written to it.")
               .Arg(FLibrary->LastErrorWords()));
  else if (!FLibrary->LastError().empty())
    Report(FLibrary->LastErrorWords());
  FillTypeNames();
  MakeDefaultBlock();
}

void TFEdit::FormClose() {
  if (!Open)
    return;
  Open = false;
  // Closing runs inside Qt's event delivery (a close button, Escape, the
  // window's close box), where an exception would end the program: whatever
  // the save meets is told, and the window closes and forgets the library
  // all the same, so the next showing reads the file afresh.
  WroteChanges = false;
  try {
    WroteChanges = SaveLibrary() && LibraryChanged;
  } catch (const std::exception& Error) {
    Report(LibraryFailure(Error));
  }
  FLibrary->Clear();
  TCADDrawDispecher::TEventScope Scope(*FDispatcher);
  FDispatcher->Clear();
  FBlock = nullptr;
  FillPinList();
}

bool TFEdit::SaveLibrary() {
  const std::string Shown = ToCp1251(ShownFileName(LibraryFileName));
  if (WriteRefused) {
    if (LibraryChanged)
      Report(Phrase("TFEdit", "%1 was not written, because it could not be read; the types added "
                              "or deleted in this window are not stored.")
                 .Arg(Shown));
    return false;
  }
  if (FLibrary->SaveToFile(LibraryFileName))
    return true;
  const TPhrase Failure =
      Phrase("TFEdit", "%1; the previous file is kept as it was.").Arg(FLibrary->LastErrorWords());
  Report(Failure);
  ShowMessage(Failure.Shown());
  return false;
}

TPhrase TFEdit::LibraryFailure(const std::exception& Error) const {
  return Phrase("TFEdit", "%1 was not written: %2; the previous file is kept as it was.")
      .Arg(ToCp1251(ShownFileName(LibraryFileName)))
      .Arg(ErrorWordsCp1251(Error));
}

void TFEdit::MakeDefaultBlock() {
  auto* Block = new TBlockPro();
  Block->SetPosition(BlockPlace.X, BlockPlace.Y);
  Block->Dispatcher = FDispatcher.get();
  Block->Clickable = true;
  Block->SetBlockSize({3, 4});
  Block->SetCaption("BlockName1");
  Block->SetTypeName("TypeBlock");
  Block->Prepare();
  FDispatcher->AddObject(Block);
  FBlock = Block;
  FillPinList();
}

// Rebuilds the list in library order. Clearing it drops the selection, so a handler that needs the
// selected name has to fetch it before this call.
void TFEdit::FillTypeNames() {
  std::vector<std::string> Names;
  FLibrary->GetTypeNames(Names);
  FLB->clear();
  for (const std::string& Name : Names) {
    auto* Item = new QListWidgetItem(FromCp1251(Name), FLB);
    Item->setSizeHint(QSize(0, 15));
  }
}

void TFEdit::SetStatus(const std::string& Text) { FL->setText(FromCp1251(Text)); }

void TFEdit::Report(const TPhrase& Text) {
  SetStatus(Text.Shown());
  if (Log)
    Log(Text.English());
}

bool TFEdit::PinRefused(const std::string& Name, int32_t Position, bool IsInput,
                        int32_t Except) {
  if (Name.empty()) {
    SetStatus("Name not exists.");
    return true;
  }
  for (int32_t i = 0; i < FBlock->PinCount(); ++i) {
    const TInOut* Pin = FBlock->Pin(i);
    if (i != Except && Pin->Label != nullptr && EqualNoCase(Pin->Label->Text, Name)) {
      SetStatus("Dublicate Name");
      return true;
    }
  }
  bool Taken = Position < BlockLimits::MinPosition || Position > BlockLimits::MaxPosition;
  for (int32_t i = 0; i < FBlock->PinCount() && !Taken; ++i)
    Taken = i != Except && FBlock->Pin(i)->Position == Position &&
            FBlock->Pin(i)->IsInput == IsInput;
  if (Taken) {
    SetStatus("Dublicate Pos");
    return true;
  }
  // A pin without a value type matches no other pin: its block could never
  // be wired.
  if (FRB->checkedId() < 0) {
    SetStatus(TrCp1251("TFEdit", "ValueType not chosen."));
    return true;
  }
  return false;
}

void TFEdit::Button1Click() {
  const std::string Name = Text(FE);
  const int32_t Position = StrToIntDef(Text(FE2), 0);
  const bool IsInput = FCB->isChecked();
  if (PinRefused(Name, Position, IsInput))
    return;
  FBlock->AddPin(Position, Name, IsInput, static_cast<TValueType>(FRB->checkedId() + 1));
  FBlock->Prepare();
  FBlock->Paint();
  FillPinList();
}

// Changes only the block in the picture. The library learns the new name when AddBlock stores the
// block.
void TFEdit::Button3Click() {
  FBlock->SetTypeName(Text(FEName));
  FImg->Paint();
}

void TFEdit::Button4Click() {
  FBlock->SetCaption(Text(FECaption));
  FImg->Paint();
}

void TFEdit::BChangeSizeClick() {
  const std::string Size = Text(FESize);
  // The text holds the width first and the height second, so "3,4" gives HorizSize 3 and VertSize
  // 4. Both are checked before the block is touched, and a refused size leaves it as it was.
  const int32_t HorizSize = GetIntField(Size, 1);
  const int32_t VertSize = GetIntField(Size, 2);
  if (HorizSize < BlockLimits::MinSize || HorizSize > BlockLimits::MaxSize) {
    SetStatus(Cp1251("Невалидна стойност за HorizSize!"));
    return;
  }
  if (VertSize < BlockLimits::MinSize || VertSize > BlockLimits::MaxSize) {
    SetStatus(Cp1251("Невалидна стойност за VertSize!"));
    return;
  }
  FBlock->SetBlockSize({HorizSize, VertSize});
  // Pins and labels are moved before Prepare and the repaint, so the picture is drawn with their
  // new places.
  FollowBlockSize();
  FBlock->Prepare();
  FImg->Paint();
}

// A resized block keeps its pins and labels where they were; the picture
// shows them where a block made from the stored type will have them.
void TFEdit::FollowBlockSize() {
  for (int32_t i = 0; i < FBlock->PinCount(); ++i) {
    FBlock->Pin(i)->Layout();
    FBlock->Pin(i)->PlaceLabel();
  }
  // Setting the same text again places the label for the new size. The text is copied first, so
  // the argument does not refer to the label being set. A label that is missing stays missing.
  if (FBlock->TypeText != nullptr)
    FBlock->SetTypeName(std::string(FBlock->TypeText->Text));
  if (FBlock->CaptionText != nullptr)
    FBlock->SetCaption(std::string(FBlock->CaptionText->Text));
}

void TFEdit::BSaveClick() {
  if (!FLibrary->AddType(*FBlock)) {
    SetStatus("Dublicate Block Type!");
    return;
  }
  // Set only after a type was really added. The file is not written here; that waits for
  // FormClose.
  LibraryChanged = true;
  // The library holds its own copy of the block by now, so the picture can start again with a
  // default block.
  BClearBlockProClick();
  FillTypeNames();
}

void TFEdit::BClearBlockProClick() {
  // The scope puts off freeing the deleted block until the outermost event ends, and by then
  // FBlock already points at the new one.
  TCADDrawDispecher::TEventScope Scope(*FDispatcher);
  FBlock->Delete();
  MakeDefaultBlock();
}

void TFEdit::LBClick() {
  if (FLibrary->PlaceBlock(GetSelectedItem(FLB), FBlock, *FDispatcher, BlockPlace)) {
    FillPinList();
    SetStatus("OK");
  }
}

void TFEdit::BDeleteClick() {
  // Fetched once and kept, because the status text still needs the name after the type is gone.
  // The block in the picture is not touched, even if it was made from this type.
  const std::string Name = GetSelectedItem(FLB);
  if (!FLibrary->DeleteType(Name))
    return;
  LibraryChanged = true;
  SetStatus("Block: " + Name + ", is deleted!");
  FillTypeNames();
}
