#pragma once
// The main window on a program folder of the test's own: a test writes the folder's files first
// (its module types with WriteTypeCatalogue), then starts the window, which gets a recording kernel
// whose answers reach the window and a port test on which COM1 opens. What the window says to the
// user is recorded.
#include <gtest/gtest.h>

#include <memory>

#include "FakeKernel.h"
#include "MainForm.h"
#include "MainFormDriver.h"
#include "MainFormSupport.h"
#include "MessageRecorder.h"
#include "RoadFinished.h"
#include "TempDir.h"
#include "TypeCatalogue.h"
#include "trees/ModuleTree.h"

// A window on a test's own program folder, for tests that hold the folder and the window
// themselves; null, the reason failing the test, when it cannot be created.
inline std::unique_ptr<TMainForm> MakeForm(const TempDir& dir, const QString& language = "DE") {
  QString error;
  auto form = CreateMainForm(dir.path() + '/', language, &error);
  EXPECT_TRUE(form) << error.toStdString();
  return form;
}

// Kernel: the recording kernel, or one derived from it that answers as a test wants.
template <typename Kernel>
class TMainFormTestWith : public ::testing::Test {
 protected:
  void TearDown() override {
    form.reset();
    texts.reset();
  }

  // Creates the window on the folder in a language, with the services a test set in `services`
  // (the kernel and the port test are the fixture's); the kernel's answers go to its handler.
  void StartWindow(const QString& language = "DE") {
    QString error;
    TMainFormServices given = services;
    given.Kernel = &kernel;
    given.PortTester = &ports;
    form = CreateMainForm(dir.path() + '/', language, &error, given);
    ASSERT_TRUE(form) << error.toStdString();
    kernel.Deliver = [this](const void* block) { form->OnKernelEvent(block); };
  }

  // The window as the tests reach it: its controls by name, user input at them.
  TMainFormDriver Ui() const { return TMainFormDriver(*form); }

  // The same with the program's texts in that language, as the program body installs them ("EN":
  // the built English texts), for as long as the test runs.
  void StartWindowWithTexts(const QString& language) {
    texts = std::make_unique<TProgramTexts>(language);
    ASSERT_TRUE(texts->Loaded());
    StartWindow(language);
  }

  // The window on a small screen, as the user sees it.
  void ShowWindow() { ASSERT_TRUE(ShowOnSmallScreen(*form)); }

  // A module node at the end of the module tree.
  TTreeNode* AddModule(const QByteArray& neuronId, const QString& programId, const QByteArray& data = {}) {
    TTreeNode* node = form->ModuleModel()->AddChild();
    ChangeRecord(form->ModuleModel(), node, [&](TModuleNodeData& record) {
      record.Kind = nkModule;
      record.NeuronIdOrPath = neuronId;
      record.ProgramId = programId;
      record.Data = data;
    });
    return node;
  }

  TempDir dir;
  Kernel kernel;
  TFakePortTester ports{{1}};
  // What else the window is given at start (a test's own pause, help-page opener or control stand-in).
  TMainFormServices services;
  TMessageRecorder recorder;
  std::unique_ptr<TProgramTexts> texts;
  std::unique_ptr<TMainForm> form;
};

using TMainFormTest = TMainFormTestWith<TFakeKernel>;
