#pragma once
// A host of the editor control for the tests, doing what the program does: it registers a control
// library (the staged AF_TRXEdit.ocx, or the tests' variant with extra pages) into a class
// registry file of its own, creates the control by its class identifier, embeds the control's
// window in a window of its own and connects an event sink through the wrapper class.
//
// It records every OnHexData together with the host call that was running when it arrived, in
// one log with the begin and end of each call made through it:
//   "begin Editor_InitializeDataBin", "OnHexData 0105", "end Editor_InitializeDataBin".
#include <QByteArray>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "AF_TRXEdit_TLB.h"
#include "TempDir.h"

// A record of `length` bytes as hex text: zero bytes but those given, then the tail.
QString RecordHex(int length, std::initializer_list<std::pair<int, int>> bytes, const char* tail = "");

class TTestHost {
 public:
  struct THexEvent {
    QString HexStr;
    QString During;  // the host call running when the event arrived; empty outside any call
  };

  // The staged library of the program folder.
  static QString ProductionLibrary();
  // The tests' variant: the product's pages followed by "tsTST01" and "tsTST02" (TFrameTest)
  // and "tsTKB01" (TFrameKobTest).
  static QString TestPagesLibrary();

  // connectSink false leaves the control without an event sink.
  explicit TTestHost(const QString& library = TestPagesLibrary(), bool connectSink = true);
  ~TTestHost();
  TTestHost(const TTestHost&) = delete;
  TTestHost& operator=(const TTestHost&) = delete;

  AF_TRXEdit_TLB::TActiveForm_TRXEdit& Control() { return *control_; }
  IActiveForm_TRXEdit* Intf() { return control_->GetDefaultInterface(); }
  QWidget* Window() { return &window_; }
  QWidget* Form() { return form_; }

  // The control's methods through the function table, logged; the result as it came.
  HRESULT Activate(const QString& id);
  HRESULT InitializeDataBin(char* data, LONG count);
  HRESULT InitializeDataBin(QByteArray bytes);
  HRESULT InitializeData(const QString& hexStr);
  HRESULT InitializeDefaultData();
  bool Supported(const QString& id);
  QString SupportedEditors();

  // A property through IDispatch::Invoke: the value (VT_EMPTY on failure) and the result.
  HRESULT GetProperty(DISPID id, VARIANT* value);
  HRESULT PutProperty(DISPID id, const VARIANT& value);

  // Runs inside the OnHexData handler after the event was recorded (e.g. to free a buffer).
  std::function<void(const QString& hexStr)> OnHexData;
  std::vector<THexEvent> HexEvents;
  QStringList Log;

  // A control of the form (frames included) by its objectName; null when none.
  template <typename T = QWidget>
  T* Find(const QString& objectName) const {
    return form_ ? form_->findChild<T*>(objectName) : nullptr;
  }
  // The frame the form currently shows (its child that is no page control), null when none.
  QWidget* ShownFrame() const;

 private:
  HRESULT Call(const QString& name, const std::function<HRESULT()>& call);

  TempDir dir_;
  QByteArray savedRegistry_;
  QWidget window_;
  std::unique_ptr<AF_TRXEdit_TLB::TActiveForm_TRXEdit> control_;
  QWidget* form_ = nullptr;
  QString running_;
};
