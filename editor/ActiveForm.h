#pragma once
// The control's window: a form with the properties the control's interface reads and writes and
// the form events the control passes on to its host.
#include <QWidget>
#include <functional>

#include "AF_TRXEdit_TLB.h"

class TActiveForm : public QWidget {
  Q_OBJECT

 public:
  explicit TActiveForm(QWidget* parent = nullptr);
  ~TActiveForm() override;

  // Form properties without a counterpart in the window system are kept as given.
  bool AutoScroll = false;
  bool AutoSize = false;
  TxActiveFormBorderStyle AxBorderStyle = afbNone;
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value);
  LONG PixelsPerInch = 96;
  TxPrintScale PrintScale = poProportional;
  bool Scaled = true;
  QString HelpFile;
  bool ScreenSnap = false;
  LONG SnapBuffer = 10;
  bool DoubleBuffered = false;  // the window system buffers every widget anyway
  bool AlignDisabled = false;
  LONG VisibleDockClientCount = 0;

  // The colour: an OLE colour (RGB, or a system colour such as the button face).
  OLE_COLOR Color() const { return color_; }
  void SetColor(OLE_COLOR color);
  static QColor ColorFromOle(OLE_COLOR color, const QPalette& system);

  // The form's events; unset ones do nothing. OnKeyPress gets the typed character and may change
  // it (0 swallows the key).
  std::function<void()> OnActivate, OnClick, OnDblClick, OnDeactivate, OnPaint;
  std::function<void(std::uint16_t& key)> OnKeyPress;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // True when the key was swallowed or replaced.
  bool HandleKeyPress(QObject* receiver, QKeyEvent* event);

  OLE_COLOR color_ = 0x8000000F;  // the button face
  bool keyPreview_ = false;
  bool sendingKey_ = false;
  const QEvent* previewed_ = nullptr;
};
