#pragma once

#include "library/StatusLine.h"
#include "library/TypeList.h"
#include "platform/Phrase.h"
#include "platform/Types.h"

#include <exception>

#include <QCoreApplication>
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class TBlockPro;
class TBlockResourceContainer;
class TInOut;
class QLayout;
class TCADDrawDispecher;
class TSimpleCanvas;

// The block type editor: the user builds one block on the picture (pins, type
// name, block name, size), stores it as a new type, loads a type into the
// picture or deletes types. Shown modally; the library is read from its file
// when the window is shown and written back when it is closed.
class TFEdit final : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(TFEdit)

public:
  explicit TFEdit(QWidget* Parent = nullptr);
  ~TFEdit() override;

  // Where the default block stands, and where a loaded type is placed.
  static constexpr TPoint BlockPlace{110, 40};

  TBlockPro* Block() const { return FBlock; }
  TCADDrawDispecher& Dispatcher() { return *FDispatcher; }
  TBlockResourceContainer& Library() { return *FLibrary; }
  QListWidget& LB() { return *FLB; }
  TStatusLine& L() { return *FL; }
  QLabel& LFileName() { return *FLFileName; }
  QLineEdit& E() { return *FE; }
  QLineEdit& E2() { return *FE2; }
  QCheckBox& CB() { return *FCB; }
  // The radio group's buttons, ids 0 to 5: the value types vtString to vtBoolean.
  QButtonGroup& RB() { return *FRB; }
  QLineEdit& EName() { return *FEName; }
  QLineEdit& ECaption() { return *FECaption; }
  QLineEdit& ESize() { return *FESize; }
  TSimpleCanvas& Img() { return *FImg; }
  // The pins of the edited block, in its pin order; a selected row selects
  // that pin, as a press on it in the picture does.
  QListWidget& PinList() { return *FPinList; }
  // The pin whose values "Change Pin" replaces and "Remove Pin" removes;
  // -1 when none is selected.
  int32_t SelectedPin() const { return FSelectedPin; }

  // Where the window reports what happened to the library file, besides its
  // status line; unset, the status line alone says it.
  std::function<void(const std::string&)> Log;

  // Whether the library file was written with types added, updated or
  // deleted in the last showing.
  bool ChangedLibrary() const { return WroteChanges; }

  // Run when the window is shown and closed; each runs once per showing.
  void FormShow();
  void FormClose();
  void Button1Click();
  void Button3Click();
  void Button4Click();
  void BChangeSizeClick();
  void BSaveClick();
  void BClearBlockProClick();
  void LBClick();
  void BDeleteClick();
  // Beyond the designed commands: a type written back over the stored one of
  // its name, a type deleted after a question, and the pins of the edited
  // block selected, changed and removed. Every refusal is told in L.
  void BUpdateTypeClick();
  void BDeleteTypeClick();
  // Selects the pin at Index (-1: none) and shows its values in the fields
  // of "New InOut.".
  void SelectPin(int32_t Index);
  // A press on the picture at P (picture pixels) selects the pin there.
  void ImgMouseDown(const TPoint& P);
  void BChangePinClick();
  void BRemovePinClick();

  void done(int Result) override;

protected:
  void showEvent(QShowEvent* Event) override;

private:
  void CreateControls();
  QWidget* CreateTypeList();
  QWidget* CreatePinBox();
  QWidget* CreateSideColumn();
  QWidget* CreatePicture();
  QWidget* CreateButtonBar();
  void CreateTypeCommands(QLayout& Column, QWidget* Owner);
  void CreatePinCommands(QLayout& Column, QWidget* Owner);
  void FillPinList();
  void ShowPinValues(const TInOut& Pin);
  void RepaintBlock();
  void FormCreate();
  void MakeDefaultBlock();
  void FollowBlockSize();
  void FillTypeNames();
  void SetStatus(const std::string& Text);
  // The status line says Text in the language chosen, the log in English.
  void Report(const TPhrase& Text);
  // False when the file was not written.
  bool SaveLibrary();
  TPhrase LibraryFailure(const std::exception& Error) const;
  // Except is a pin the checks leave out (the one being changed), -1 for none.
  bool PinRefused(const std::string& Name, int32_t Position, bool IsInput, int32_t Except = -1);

  std::unique_ptr<TBlockResourceContainer> FLibrary;
  std::unique_ptr<TCADDrawDispecher> FDispatcher;
  TBlockPro* FBlock = nullptr;
  bool Open = false;
  // The file exists but could not be read when the window was shown: its
  // bytes are unknown, so it is not overwritten.
  bool WriteRefused = false;
  bool LibraryChanged = false;
  bool WroteChanges = false;

  TTypeList* FLB = nullptr;
  TStatusLine* FL = nullptr;
  QLabel* FLFileName = nullptr;
  QLineEdit* FE = nullptr;
  QLineEdit* FE2 = nullptr;
  QCheckBox* FCB = nullptr;
  QButtonGroup* FRB = nullptr;
  QLineEdit* FEName = nullptr;
  QLineEdit* FECaption = nullptr;
  QLineEdit* FESize = nullptr;
  TSimpleCanvas* FImg = nullptr;
  QListWidget* FPinList = nullptr;
  int32_t FSelectedPin = -1;
};
