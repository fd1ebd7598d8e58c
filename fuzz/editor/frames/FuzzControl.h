#pragma once
// The control as the program hosts it, for the fuzz targets of the editor frames: one application
// on the offscreen platform, the control created once (its KOW03 frame reading the staged program
// folder), its reports recorded, the page of one type code chosen. Each target creates it in
// LLVMFuzzerInitialize and shows there every page it uses once (a page's frame is built on its
// first activation), so that no input pays for building.
#include <QApplication>
#include <QByteArray>
#include <QStringList>
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "AF_TRXEdit_TLB.h"
#include "ActiveForm_TRXEditImpl.h"
#include "FrameTelvar.h"

// The bytes past a record of `length` bytes as hex text; empty when the data holds no more.
inline QString TailHex(const std::uint8_t* data, int count, int length) {
  return count > length ? BytesToHexString(data + length, count - length) : QString();
}

template <class TFrame>
struct TFuzzControl {
  AF_TRXEdit_TLB::TActiveForm_TRXEdit* Control = nullptr;
  TFrame* Frame = nullptr;
  QStringList Reports;

  // Created on the first call, for the whole run.
  static TFuzzControl& Get(const char* typeCode, const char* frameName) {
    static int argc = 1;
    static char name[] = "fuzz_control";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      if (qEnvironmentVariableIsEmpty("TELVAR_PROGRAM_FOLDER")) qputenv("TELVAR_PROGRAM_FOLDER", TELVAR_PROGRAM_DIR);
      return new QApplication(argc, argv);
    }();
    (void)app;
    static TFuzzControl* fixture = [&] {
      auto* f = new TFuzzControl;
      f->Create(typeCode, frameName);
      return f;
    }();
    return *fixture;
  }

  // Creates the control, records its reports and shows the page of a type code.
  void Create(const char* typeCode, const char* frameName) {
    auto* control = new TActiveForm_TRXEdit();  // one reference, handed to the wrapper
    Control = new AF_TRXEdit_TLB::TActiveForm_TRXEdit(static_cast<IActiveForm_TRXEdit*>(control));
    control->Release();
    Control->SetOnHexData([this](AF_TRXEdit_TLB::TActiveForm_TRXEdit*, const QString& hex) { Reports << hex; });
    Show(typeCode, frameName);
  }

  // Loads the bytes as the program does (the buffer holds exactly `size` bytes) and checks the
  // report: at most one, equal to what the frame holds, `expected` and no other. Returns it.
  QString Load(const std::uint8_t* data, std::size_t size, const QString& expected) {
    const QString before = Frame->HexString();
    Reports.clear();
    Control->Editor_InitializeDataBin(reinterpret_cast<char*>(const_cast<std::uint8_t*>(data)), static_cast<LONG>(size));
    const QString loaded = Frame->HexString();
    if (Reports.size() > 1) abort();
    if (Reports.isEmpty() ? loaded != before : Reports.last() != loaded) abort();
    if (loaded != expected) abort();
    return loaded;
  }

  // Activates the page of a type code and makes its frame, by objectName, the one the next loads
  // go to.
  void Show(const char* typeCode, const char* frameName) {
    Control->Editor_Activate(QString::fromLatin1(typeCode));
    UseFrame(frameName);
  }

  // Another frame of the control, by objectName; the frame whose page the next loads go to.
  void UseFrame(const char* frameName) {
    Frame = Control->Widget()->template findChild<TFrame*>(QString::fromLatin1(frameName));
    if (!Frame) abort();
  }

  // The report, loaded again as hex text, comes back unchanged or not at all.
  void CheckReload(const QString& loaded) {
    Reports.clear();
    Control->Editor_InitializeData(loaded);
    if (Frame->HexString() != loaded) abort();
    for (const QString& report : Reports)
      if (report != loaded) abort();
  }

  // Loads the bytes of `hex` again as the program loads module data, with the reports recorded
  // afresh; returns what the frame then holds.
  QString LoadBytesAgain(const QString& hex) {
    QByteArray bytes = TFrameTelvar::HexStringToBytes(hex);
    Reports.clear();
    Control->Editor_InitializeDataBin(bytes.data(), static_cast<LONG>(bytes.size()));
    return Frame->HexString();
  }

  // The default data: reported once, also when the frame shows it already, and held.
  void CheckDefault(const QString& defaultData) {
    Reports.clear();
    Control->Editor_InitializeDefaultData();
    if (Reports != QStringList{defaultData} || Frame->HexString() != defaultData) abort();
  }
};
