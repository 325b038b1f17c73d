#include "app/Unit1.h"
#include "platform/CodePage.h"
#include "platform/Services.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char** argv) {
  QApplication Application(argc, argv);
  SetMessageService([](const std::string& Text) {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(),
                             FromCp1251(Text));
  });
  TForm1 Form1;
  Form1.show();
  return QApplication::exec();
}
