#pragma once
// What a user does with the main window's menu "Datei" and the dialogs it opens: the item clicked
// in the open menu, a file name typed into a file dialog and Enter, or Escape, and the steps taken
// in a modal dialog while it is shown.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

#include "MainForm.h"
#include "MainFormDriver.h"

// What a user sees of a file dialog.
struct TDialogSeen {
  QString objectName;
  QString folder;
  QStringList filters;
  QString title;
};

// Answers the next file dialog as a user does: once it is shown, types the name into its
// file-name field and presses Enter, or presses Escape when the name is empty. It looks for the
// dialog from the event loop, so whatever shows the dialog can run meanwhile.
class TFileDialogAnswer : public QObject {
 public:
  explicit TFileDialogAnswer(QString name) : name_(std::move(name)) {
    connect(&poll_, &QTimer::timeout, this, &TFileDialogAnswer::Poll);
    poll_.start(10);
  }
  bool Answered() const { return answered_; }
  TDialogSeen Seen;

 private:
  void Poll() {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    poll_.stop();
    Seen = {dialog->objectName(), dialog->directory().absolutePath(), dialog->nameFilters(), dialog->windowTitle()};
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    answered_ = true;
    if (name_.isEmpty() || !edit) {
      QTest::keyClick(dialog, Qt::Key_Escape);
      return;
    }
    QTest::keyClicks(edit, name_);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  QString name_;
  QTimer poll_;
  bool answered_ = false;
};

// Runs what opens a file dialog, answers the dialog with the name, and returns what was seen of it.
inline TDialogSeen WithFileDialog(const QString& name, const std::function<void()>& open) {
  TFileDialogAnswer answer(name);
  open();
  EXPECT_TRUE(answer.Answered()) << "no file dialog was shown";
  return answer.Seen;
}

// Opens the menu "Datei" and clicks the item of the action of that object name.
inline void ClickFileMenu(TMainForm* form, const char* actionName) {
  const TMainFormDriver ui(*form);
  auto* menu = ui.MenuBar()->findChild<QMenu*>("Datei1");
  ASSERT_TRUE(menu);
  QAction* action = ui.Action(QString::fromLatin1(actionName));
  ASSERT_TRUE(action) << actionName;
  menu->popup(form->mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  const QRect item = menu->actionGeometry(action);
  ASSERT_TRUE(item.isValid());
  QTest::mouseClick(menu, Qt::LeftButton, {}, item.center());
}

// Opens the menu at a point of the screen and clicks the item.
inline void ClickMenuItem(QMenu* menu, QAction* item, const QPoint& at) {
  menu->popup(at);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  const QRect rect = menu->actionGeometry(item);
  ASSERT_TRUE(rect.isValid());
  QTest::mouseClick(menu, Qt::LeftButton, {}, rect.center());
}

// Runs open, which shows the dialog modally, and takes the steps while the dialog is shown; a
// dialog the steps leave open is closed by its window's close box. False when it was not shown.
inline bool WhileModal(QDialog* dialog, const std::function<void()>& open, const std::function<void()>& steps) {
  bool ran = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() != dialog || !dialog->isVisible()) return;
    poll.stop();
    ran = true;
    steps();
    if (dialog->isVisible()) dialog->close();
  });
  poll.start(10);
  open();
  return ran;
}

// The same for a dialog that opening it builds: `dialog` gives it once it exists.
inline bool WhileModal(const std::function<QDialog*()>& dialog, const std::function<void()>& open,
                       const std::function<void()>& steps) {
  bool ran = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QDialog* shown = dialog();
    if (!shown || QApplication::activeModalWidget() != shown || !shown->isVisible()) return;
    poll.stop();
    ran = true;
    steps();
    if (shown->isVisible()) shown->close();
  });
  poll.start(10);
  open();
  return ran;
}
