#pragma once
// The form's font as an OLE font object: a dispatch object whose properties (Name, Size in whole
// points, Bold, Italic, Underline, Strikethrough, Weight, Charset) read and write the font of the
// widget it belongs to. It stays usable after the widget is gone (reads give the last font, writes
// fail).
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <atomic>

#include "AF_TRXEdit_TLB.h"

class TOleFont final : public IFontDisp {
 public:
  explicit TOleFont(QWidget* owner);  // one reference, held by the creator

  // Applies the properties of any OLE font dispatch object to a widget's font.
  static HRESULT Apply(IDispatch* font, QWidget* target);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

 private:
  ~TOleFont() = default;
  QFont Current() const { return owner_ ? owner_->font() : last_; }

  std::atomic<ULONG> refs_{1};
  QPointer<QWidget> owner_;
  QFont last_;
};

inline constexpr DISPID DISPID_FONT_CHARSET = 8;
