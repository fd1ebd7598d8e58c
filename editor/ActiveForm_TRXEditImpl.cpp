// The editor control object.
#include "ActiveForm_TRXEditImpl.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QThread>
#include <QVBoxLayout>
#include <exception>
#include <new>

#include "ActiveForm.h"
#include "EditorPages.h"
#include "FrameTelvar.h"
#include "MemberInfo.h"
#include "OleFont.h"
#include "ServerCount.h"

namespace {
VARIANT_BOOL ToVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// Upper case of the letters a to z only; every other character stays as it is.
QString AsciiUpper(const QString& text) {
  QString result = text;
  // Subtracting 32 maps 'a' (97) to 'A' (65). Unlike QString::toUpper, letters outside a to z such
  // as ä are left alone, so "kob01" becomes "KOB01" whatever the locale.
  for (QChar& c : result)
    if (c.unicode() >= u'a' && c.unicode() <= u'z') c = QChar(char16_t(c.unicode() - 32));
  return result;
}

// A BSTR for an out parameter; throws when no memory is left.
BSTR NewBstr(const QString& text) {
  BSTR value = BstrFromQString(text);
  // A null BSTR is turned into bad_alloc so that Member reports it as E_OUTOFMEMORY.
  if (!value) throw std::bad_alloc();
  return value;
}

// Holds a reference for as long as a member runs: a host that releases the control from inside an
// event handler does not pull it away under the running member.
class TKeepAlive {
 public:
  // AddRef here and Release in the destructor bracket the member's body: if the host drops its
  // last reference inside an event, the count stays at 1 until this Release deletes the object
  // after the body has returned.
  explicit TKeepAlive(IUnknown* object) : object_(object) { object_->AddRef(); }
  ~TKeepAlive() { object_->Release(); }

 private:
  IUnknown* object_;
};

// The floor-text edit and its label, in the frames that have them.
QLineEdit* FloorTextEdit(TFrameTelvar* frame) {
  // findChild searches the frame's whole subtree; a null frame, or a frame without the edit, gives
  // null.
  return frame ? frame->findChild<QLineEdit*>(QStringLiteral("edEtageText")) : nullptr;
}
}  // namespace

// Paired with ServerObjectDestroyed at the end of the destructor, so every live control is counted
// by the server.
TActiveForm_TRXEdit::TActiveForm_TRXEdit() { ServerObjectCreated(); }

TActiveForm_TRXEdit::~TActiveForm_TRXEdit() {
  // Only a form that exists is torn down; a control whose form was never built skips straight to
  // dropping the sink.
  if (QWidget* form = form_.data()) {
    // With the count at 1, an AddRef and Release pair made by the handler goes 1 to 2 to 1 instead
    // of 0 to 1 to 0, which would delete this object a second time.
    refs_ = 1;  // the host's handler of OnDestroy may take and drop references
    RaiseEvent(DISPID_OnDestroy);
    // The callbacks are cleared before the form is deleted, so events the form raises while it is
    // destroyed never reach this dying object.
    form_->OnActivate = nullptr;
    form_->OnClick = nullptr;
    form_->OnDblClick = nullptr;
    form_->OnDeactivate = nullptr;
    form_->OnPaint = nullptr;
    form_->OnKeyPress = nullptr;
    // The current frame is a child of the form; cutting its data callback keeps teardown edits
    // from reaching FrameDataChange.
    if (CurrentFrame) CurrentFrame->OnDataChange = nullptr;
    // The form belongs to the user-interface thread; from any other thread it is deleted there.
    if (form->thread() == QThread::currentThread())
      delete form;
    else
      form->deleteLater();
  }
  // Releases the connected sink, if any.
  EventSinkChanged(nullptr);
  ServerObjectDestroyed();
}

// ---------------------------------------------------------------------------------------------
// IUnknown
HRESULT TActiveForm_TRXEdit::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  // IUnknown is answered with the IActiveForm_TRXEdit pointer, so every query for IUnknown gives
  // the same identity.
  if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IActiveForm_TRXEdit)
    *object = static_cast<IActiveForm_TRXEdit*>(this);
  else if (iid == IID_IConnectionPointContainer)
    *object = static_cast<IConnectionPointContainer*>(this);
  else if (iid == IID_IQtWidgetHost)
    *object = static_cast<IQtWidgetHost*>(this);
  else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // A reference is taken only on success; the failure path leaves the count untouched.
  AddRef();
  return S_OK;
}

ULONG TActiveForm_TRXEdit::AddRef() { return ++refs_; }

ULONG TActiveForm_TRXEdit::Release() {
  // The result is held in a local because after delete this the member refs_ must not be read.
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

// ---------------------------------------------------------------------------------------------
// Members
template <typename Body>
HRESULT TActiveForm_TRXEdit::Member(Body body) noexcept {
  // Every interface member runs through here: the thread check, a keep-alive reference, and the
  // mapping of each exception to an HRESULT with error information through ReportError.
  try {
    // Apartment threading: the control's window and frames live on the application's thread.
    if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread())
      return ReportError(E_UNEXPECTED, QStringLiteral("The control can only be called on the thread of the application"),
                         IID_IActiveForm_TRXEdit);
    const TKeepAlive keep(static_cast<IActiveForm_TRXEdit*>(this));
    // The body may itself return a failure built with ReportError, such as E_INVALIDARG from a
    // range check.
    return body();
  } catch (const EFrameError& e) {
    return ReportError(E_UNEXPECTED, e.Message, IID_IActiveForm_TRXEdit);
  } catch (const std::bad_alloc&) {
    return ReportError(E_OUTOFMEMORY, QStringLiteral("Zu wenig Arbeitsspeicher"), IID_IActiveForm_TRXEdit);
  } catch (const std::exception& e) {
    return ReportError(E_UNEXPECTED, QString::fromUtf8(e.what()), IID_IActiveForm_TRXEdit);
  } catch (...) {
    return ReportError(E_UNEXPECTED, QStringLiteral("Unbekannter Fehler"), IID_IActiveForm_TRXEdit);
  }
}

// Used before Member, so a null out pointer is refused without the thread check and without
// creating the form.
#define TELVAR_OUT(p) \
  if (!(p)) return ReportError(E_POINTER, QStringLiteral("Ungültiger Zeiger"), IID_IActiveForm_TRXEdit)

// Creates the form on the first member that needs it. formCreated_ tells a form never built apart
// from one the host deleted; form_ alone cannot, since it is null in both cases.
TActiveForm& TActiveForm_TRXEdit::Form() {
  if (form_) return *form_;
  // A form that the host deleted is not created again: the control's window is gone for good.
  if (formCreated_) throw EFrameError(QStringLiteral("The control's window has been destroyed"));
  // Widgets need a QApplication, not just a QCoreApplication, and must be created on its thread.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
      QThread::currentThread() != QCoreApplication::instance()->thread())
    throw EFrameError(QStringLiteral("The control's window can only be created on the thread of the application"));
  // On any failure everything BuildForm made is rolled back and formCreated_ is reset, so a later
  // member may try to build the form again.
  try {
    BuildForm();
  } catch (...) {
    // A frame that cannot be built (a file it needs is missing) fails the creation of the whole
    // window; nothing of it stays behind.
    pages_.clear();
    CurrentFrame = nullptr;
    // Deleting the form also deletes the page control, its sheets and any frame on them; data() is
    // null if the form itself was never allocated.
    delete form_.data();
    formCreated_ = false;
    throw;
  }
  return *form_;
}

// formCreated_ is set right after form_, so every throw further on is rolled back by Form.
void TActiveForm_TRXEdit::BuildForm() {
  auto* form = new TActiveForm();
  form_ = form;
  formCreated_ = true;
  form->resize(kDesignWidth, kDesignHeight);
  auto* layout = new QVBoxLayout(form);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The page control with one sheet per served type code. A sheet's frame is built when the page
  // is first activated; a frame whose language setter would fail now (a file it needs is missing)
  // fails the creation all the same.
  auto* pgc = new QStackedWidget(form);
  pgc->setObjectName(QStringLiteral("pgc"));
  layout->addWidget(pgc);
  pgc_ = pgc;
  for (const TEditorPage& page : EditorPages()) {
    // A probe with language 0: a page that throws here fails the whole form before any sheet of it
    // exists.
    if (page.CheckLanguage) page.CheckLanguage(0, true);
    auto* sheet = new QWidget(pgc);
    sheet->setObjectName(QString::fromLatin1(page.SheetName));
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    pgc->addWidget(sheet);
    // pages_ holds one entry per EditorPages() entry in the same order; PageIndexOf, BuildFrame
    // and put_LanguageId all index both lists with the same number.
    pages_.push_back({sheet, nullptr});
  }
  // The initialisation: the form's events go to the host, no current frame, the page control and
  // its sheets hidden, German, floor texts shown.
  form->OnActivate = [this] { RaiseEvent(DISPID_OnActivate); };
  form->OnClick = [this] { RaiseEvent(DISPID_OnClick); };
  form->OnDblClick = [this] { RaiseEvent(DISPID_OnDblClick); };
  form->OnDeactivate = [this] { RaiseEvent(DISPID_OnDeactivate); };
  form->OnPaint = [this] { RaiseEvent(DISPID_OnPaint); };
  // The key travels by reference as VT_I2 | VT_BYREF, so the host's handler can change it; the
  // value read back goes to the form, where 0 swallows the key and any other change replaces it.
  form->OnKeyPress = [this](std::uint16_t& key) {
    VARIANT arg;
    VariantInit(&arg);
    SHORT value = static_cast<SHORT>(key);
    arg.vt = VT_I2 | VT_BYREF;
    arg.piVal = &value;
    RaiseEvent(DISPID_OnKeyPress, &arg, 1);
    key = static_cast<std::uint16_t>(value);
  };
  CurrentFrame = nullptr;
  // The page control only stores frames that are not current; the current frame is moved onto the
  // form itself by Editor_Activate.
  pgc->hide();
  for (const TPage& page : pages_) page.Sheet->hide();
  languageId_ = 0;
  floorTextVisible_ = true;
  languagePuts_.clear();
  floorTextVisibilityChanged_ = false;
  framesBuilt_ = 0;
}

// Builds the page's frame on first use. The index must lie within pages_; callers pass a
// non-negative result of PageIndexOf.
TFrameTelvar* TActiveForm_TRXEdit::PageFrame(int index) {
  if (!pages_[index].Frame) BuildFrame(index);
  return pages_[index].Frame;
}

void TActiveForm_TRXEdit::BuildFrame(int index) {
  const TEditorPage& page = EditorPages()[index];
  QWidget* sheet = pages_[index].Sheet;
  // The frame is created with the sheet as parent, so until it is stored in pages_ the catch below
  // is what frees it on failure.
  TFrameTelvar* frame = page.Create(sheet);
  try {
    frame->setObjectName(QString::fromLatin1(page.FrameName));
    sheet->layout()->addWidget(frame);
    frame->SetLanguageId(0);
    // Replays language 0 and then every recorded put in order, so a late frame goes through the
    // same setter calls as the frames already built; puts of 3, 3 and 5 were recorded as 3, 5.
    for (const std::uint8_t id : languagePuts_) frame->SetLanguageId(id);
    // The floor text is touched only after a put changed it, leaving each frame's own default
    // alone otherwise.
    if (floorTextVisibilityChanged_) {
      if (QWidget* edit = frame->findChild<QWidget*>(QStringLiteral("edEtageText"))) edit->setVisible(floorTextVisible_);
      if (QWidget* label = frame->findChild<QWidget*>(QStringLiteral("lbEtageText"))) label->setVisible(floorTextVisible_);
    }
  } catch (...) {
    // The failed frame is deleted and not stored, so the next activation of the page tries to
    // build it again.
    delete frame;
    throw;
  }
  pages_[index].Frame = frame;
  // framesBuilt_ counts successful builds only; once every page has its frame, no frame will need
  // the replay and the record is dropped.
  if (++framesBuilt_ == static_cast<int>(pages_.size())) languagePuts_.clear();
}

int TActiveForm_TRXEdit::PageIndexOf(const QString& id) {
  // The id is compared as a sheet name: "kob01" is looked up as "tsKOB01". Only a to z are raised,
  // so the sheet name must match exactly otherwise. -1 means no page serves the id.
  const QString name = QStringLiteral("ts") + AsciiUpper(id);
  const std::vector<TEditorPage>& pages = EditorPages();
  for (std::size_t i = 0; i < pages.size(); ++i)
    if (name == QLatin1String(pages[i].SheetName)) return static_cast<int>(i);
  return -1;
}

// The form's members.
HRESULT TActiveForm_TRXEdit::get_Visible(VARIANT_BOOL* Value) {
  TELVAR_OUT(Value);
  // isHidden reports the form's own flag, so after put_Visible(true) the get reads true even while
  // the host has not shown the form's parent.
  return Member([&] { *Value = ToVariantBool(!Form().isHidden()); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::put_Visible(VARIANT_BOOL Value) {
  return Member([&] { Form().setVisible(Value != 0); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::get_AutoScroll(VARIANT_BOOL* Value) {
  TELVAR_OUT(Value);
  return Member([&] { *Value = ToVariantBool(Form().AutoScroll); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::put_AutoScroll(VARIANT_BOOL Value) {
  return Member([&] { Form().AutoScroll = Value != 0; return S_OK; });
}
HRESULT TActiveForm_TRXEdit::get_AutoSize(VARIANT_BOOL* Value) {
  TELVAR_OUT(Value);
  return Member([&] { *Value = ToVariantBool(Form().AutoSize); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::put_AutoSize(VARIANT_BOOL Value) {
  return Member([&] { Form().AutoSize = Value != 0; return S_OK; });
}
HRESULT TActiveForm_TRXEdit::get_AxBorderStyle(TxActiveFormBorderStyle* Value) {
  TELVAR_OUT(Value);
  return Member([&] { *Value = Form().AxBorderStyle; return S_OK; });
}
HRESULT TActiveForm_TRXEdit::put_AxBorderStyle(TxActiveFormBorderStyle Value) {
  return Member([&] {
    // Values outside the enumeration's range are refused and the stored style stays as it was.
    if (Value < afbNone || Value > afbRaised)
      return ReportError(E_INVALIDARG, QStringLiteral("Ungültiger Rahmenstil"), IID_IActiveForm_TRXEdit);
    Form().AxBorderStyle = Value;
    return S_OK;
  });
}
HRESULT TActiveForm_TRXEdit::get_Caption(BSTR* Value) {
  TELVAR_OUT(Value);
  *Value = nullptr;
  return Member([&] { *Value = NewBstr(Form().windowTitle()); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::put_Caption(BSTR Value) {
  return Member([&] { Form().setWindowTitle(QStringFromBstr(Value)); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::get_Color(OLE_COLOR* Value) {
  TELVAR_OUT(Value);
  return Member([&] { *Value = Form().Color(); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::put_Color(OLE_COLOR Value) {
  // The current frame takes its parent's colour, so it shows the new colour at once.
  return Member([&] { Form().SetColor(Value); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::get_Font(IFontDisp** Value) {
  TELVAR_OUT(Value);
  *Value = nullptr;
  // Each get hands out a new font object bound to the form.
  return Member([&] {
    *Value = new TOleFont(&Form());
    return S_OK;
  });
}
HRESULT TActiveForm_TRXEdit::put_Font(IFontDisp* Value) {
  // Checked before Member, so a null font is refused without creating the form.
  if (!Value) return ReportError(E_POINTER, QStringLiteral("Keine Schriftart"), IID_IActiveForm_TRXEdit);
  return Member([&] {
    const HRESULT hr = TOleFont::Apply(Value, &Form());
    if (FAILED(hr)) return ReportError(hr, QStringLiteral("Die Schriftart ist ungültig"), IID_IActiveForm_TRXEdit);
    return S_OK;
  });
}
// Setting by reference applies the font's attributes exactly as a put does.
HRESULT TActiveForm_TRXEdit::putref_Font(IFontDisp* Value) { return put_Font(Value); }
HRESULT TActiveForm_TRXEdit::get_KeyPreview(VARIANT_BOOL* Value) {
  TELVAR_OUT(Value);
  return Member([&] { *Value = ToVariantBool(Form().KeyPreview()); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::put_KeyPreview(VARIANT_BOOL Value) {
  return Member([&] { Form().SetKeyPreview(Value != 0); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::get_PixelsPerInch(LONG* Value) {
  TELVAR_OUT(Value);
  return Member([&] { *Value = Form().PixelsPerInch; return S_OK; });
}
HRESULT TActiveForm_TRXEdit::put_PixelsPerInch(LONG Value) {
  return Member([&] { Form().PixelsPerInch = Value; return S_OK; });
}
HRESULT TActiveForm_TRXEdit::get_PrintScale(TxPrintScale* Value) {
  TELVAR_OUT(Value);
  return Member([&] { *Value = Form().PrintScale; return S_OK; });
}
HRESULT TActiveForm_TRXEdit::put_PrintScale(TxPrintScale Value) {
  return Member([&] {
    if (Value < poNone || Value > poPrintToFit)
      return ReportError(E_INVALIDARG, QStringLiteral("Ungültige Druckskalierung"), IID_IActiveForm_TRXEdit);
    Form().PrintScale = Value;
    return S_OK;
  });
}
HRESULT TActiveForm_TRXEdit::get_Scaled(VARIANT_BOOL* Value) {
  TELVAR_OUT(Value);
  return Member([&] { *Value = ToVariantBool(Form().Scaled); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::put_Scaled(VARIANT_BOOL Value) {
  return Member([&] { Form().Scaled = Value != 0; return S_OK; });
}
HRESULT TActiveForm_TRXEdit::get_Active(VARIANT_BOOL* Value) {
  TELVAR_OUT(Value);
  return Member([&] { *Value = ToVariantBool(Form().isActiveWindow()); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::get_DropTarget(VARIANT_BOOL* Value) {
  TELVAR_OUT(Value);
  return Member([&] { *Value = ToVariantBool(Form().acceptDrops()); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::put_DropTarget(VARIANT_BOOL Value) {
  return Member([&] { Form().setAcceptDrops(Value != 0); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::get_HelpFile(BSTR* Value) {
  TELVAR_OUT(Value);
  *Value = nullptr;
  return Member([&] { *Value = NewBstr(Form().HelpFile); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::put_HelpFile(BSTR Value) {
  return Member([&] { Form().HelpFile = QStringFromBstr(Value); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::get_ScreenSnap(VARIANT_BOOL* Value) {
  TELVAR_OUT(Value);
  return Member([&] { *Value = ToVariantBool(Form().ScreenSnap); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::put_ScreenSnap(VARIANT_BOOL Value) {
  return Member([&] { Form().ScreenSnap = Value != 0; return S_OK; });
}
HRESULT TActiveForm_TRXEdit::get_SnapBuffer(LONG* Value) {
  TELVAR_OUT(Value);
  return Member([&] { *Value = Form().SnapBuffer; return S_OK; });
}
HRESULT TActiveForm_TRXEdit::put_SnapBuffer(LONG Value) {
  return Member([&] { Form().SnapBuffer = Value; return S_OK; });
}
HRESULT TActiveForm_TRXEdit::get_DoubleBuffered(VARIANT_BOOL* Value) {
  TELVAR_OUT(Value);
  return Member([&] { *Value = ToVariantBool(Form().DoubleBuffered); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::put_DoubleBuffered(VARIANT_BOOL Value) {
  return Member([&] { Form().DoubleBuffered = Value != 0; return S_OK; });
}
HRESULT TActiveForm_TRXEdit::get_AlignDisabled(VARIANT_BOOL* Value) {
  TELVAR_OUT(Value);
  return Member([&] { *Value = ToVariantBool(Form().AlignDisabled); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::get_VisibleDockClientCount(LONG* Value) {
  TELVAR_OUT(Value);
  return Member([&] { *Value = Form().VisibleDockClientCount; return S_OK; });
}
HRESULT TActiveForm_TRXEdit::get_Enabled(VARIANT_BOOL* Value) {
  TELVAR_OUT(Value);
  // WA_ForceDisabled is the form's own disabled flag, so this reports what put_Enabled set even
  // while a parent disables the form.
  return Member([&] { *Value = ToVariantBool(!Form().testAttribute(Qt::WA_ForceDisabled)); return S_OK; });
}
HRESULT TActiveForm_TRXEdit::put_Enabled(VARIANT_BOOL Value) {
  return Member([&] { Form().setEnabled(Value != 0); return S_OK; });
}

// ---------------------------------------------------------------------------------------------
// The editor's own members
HRESULT TActiveForm_TRXEdit::Editor_Activate(BSTR id) {
  return Member([&] {
    // The form is created first, so a form that cannot be built fails the call before the current
    // frame is let go.
    TActiveForm& form = Form();
    // The current frame is let go first: its edits never reach the module that the host shows
    // next, also when the chosen frame cannot be built.
    if (CurrentFrame) CurrentFrame->OnDataChange = nullptr;
    CurrentFrame = nullptr;
    // The chosen page's frame is built on its first activation. When that fails, no frame is
    // current and none stays on the form; the failure is the call's result.
    int chosen = PageIndexOf(QStringFromBstr(id));
    // The failure is kept so the loop below still puts every frame back in place before the call
    // fails.
    std::exception_ptr failure;
    if (chosen >= 0) {
      try {
        PageFrame(chosen);
      } catch (...) {
        failure = std::current_exception();
        chosen = -1;
      }
    }
    // The chosen frame moves from its sheet onto the form's layout, where it is seen; every other
    // built frame goes back to its sheet inside the hidden page control.
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
      TFrameTelvar* frame = pages_[i].Frame;
      if (!frame) continue;
      if (i == chosen) {
        CurrentFrame = frame;
        frame->OnDataChange = [this](const QString& hex) { FrameDataChange(hex); };
        // The parent is changed only when needed; setParent hides a widget, which is why show()
        // follows each move.
        if (frame->parentWidget() != &form) {
          frame->setParent(&form);
          static_cast<QVBoxLayout*>(form.layout())->addWidget(frame);
          frame->show();
        }
        // The current frame takes the form's colour.
        frame->SetParentColor(true);
      } else if (frame->parentWidget() != pages_[i].Sheet) {
        frame->setParent(pages_[i].Sheet);
        pages_[i].Sheet->layout()->addWidget(frame);
        frame->show();
      }
    }
    // Member turns the stored failure into the call's error information.
    if (failure) std::rethrow_exception(failure);
    return S_OK;
  });
}

HRESULT TActiveForm_TRXEdit::Editor_Supported(BSTR id, VARIANT_BOOL* support) {
  TELVAR_OUT(support);
  *support = VARIANT_FALSE;
  return Member([&] {
    if (PageIndexOf(QStringFromBstr(id)) >= 0) *support = VARIANT_TRUE;
    return S_OK;
  });
}

HRESULT TActiveForm_TRXEdit::get_SupportedEditors(BSTR* Value) {
  TELVAR_OUT(Value);
  *Value = nullptr;
  return Member([&] {
    QStringList codes;
    // Each sheet name without its two-letter prefix, raised: a sheet "tsKOB01" adds "KOB01", and
    // the codes are joined with ';'.
    for (const TEditorPage& page : EditorPages()) codes << AsciiUpper(QString::fromLatin1(page.SheetName).mid(2));
    *Value = NewBstr(codes.join(QLatin1Char(';')));
    return S_OK;
  });
}

HRESULT TActiveForm_TRXEdit::Editor_InitializeDataBin(char* Data, LONG DataLen) {
  return Member([&] {
    // Without a current frame the data is ignored and the call still succeeds.
    if (!CurrentFrame) return S_OK;
    // The frame never reads past DataLen bytes; a length that names no bytes is refused.
    if (DataLen < 0)
      return ReportError(E_INVALIDARG, QStringLiteral("Ungültige Datenlänge %1").arg(DataLen), IID_IActiveForm_TRXEdit);
    // A null pointer is accepted only together with a length of 0.
    if (!Data && DataLen > 0)
      return ReportError(E_POINTER, QStringLiteral("Keine Daten"), IID_IActiveForm_TRXEdit);
    CurrentFrame->LoadHostData(reinterpret_cast<const std::uint8_t*>(Data), DataLen);
    return S_OK;
  });
}

HRESULT TActiveForm_TRXEdit::Editor_InitializeData(BSTR HexStr) {
  return Member([&] {
    if (!CurrentFrame) return S_OK;
    // The text is read whole before the frame is touched; a bad pair fails the call.
    const QByteArray bytes = TFrameTelvar::HexStringToBytes(QStringFromBstr(HexStr));
    CurrentFrame->LoadHostData(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<int>(bytes.size()));
    return S_OK;
  });
}

HRESULT TActiveForm_TRXEdit::Editor_InitializeDefaultData() {
  return Member([&] {
    if (CurrentFrame) CurrentFrame->InitializeDefaultData();
    return S_OK;
  });
}

// Reads the cached value without Member: no form is created and 0 is returned before any put.
HRESULT TActiveForm_TRXEdit::get_LanguageId(signed char* Value) {
  TELVAR_OUT(Value);
  *Value = languageId_;
  return S_OK;
}

HRESULT TActiveForm_TRXEdit::put_LanguageId(signed char Value) {
  return Member([&] {
    // The form is created first so that pages_ exists and a failing frame fails the put.
    Form();
    languageId_ = Value;
    // Every frame, current or not, in page order; the value as an unsigned byte. A frame not built
    // yet gets it when it is built; a setter that would fail fails the put now.
    const auto id = static_cast<std::uint8_t>(languageId_);
    // Recorded only while some frame is unbuilt, and only when it differs from the last record:
    // puts 2, 2, 7 leave 2, 7.
    if (framesBuilt_ < static_cast<int>(pages_.size()) && (languagePuts_.empty() || languagePuts_.back() != id))
      languagePuts_.push_back(id);
    const std::vector<TEditorPage>& definitions = EditorPages();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      if (pages_[i].Frame)
        pages_[i].Frame->SetLanguageId(id);
      else if (definitions[i].CheckLanguage)
        definitions[i].CheckLanguage(id, false);
    }
    return S_OK;
  });
}

HRESULT TActiveForm_TRXEdit::get_FloorTextVisible(VARIANT_BOOL* Value) {
  // Read without Member, so no form is created by the get.
  TELVAR_OUT(Value);
  *Value = ToVariantBool(floorTextVisible_);
  return S_OK;
}

HRESULT TActiveForm_TRXEdit::put_FloorTextVisible(VARIANT_BOOL Value) {
  return Member([&] {
    Form();
    const bool visible = Value != 0;
    // An unchanged value does not set floorTextVisibilityChanged_, so frames built later keep
    // their own defaults.
    if (visible == floorTextVisible_) return S_OK;
    floorTextVisible_ = visible;
    floorTextVisibilityChanged_ = true;
    // The frames with a floor text (the KOB family, KOB50 and PYR01) show or hide it with its label;
    // a frame not built yet does so when it is built.
    for (const TPage& page : pages_) {
      if (!page.Frame) continue;
      if (QWidget* edit = page.Frame->findChild<QWidget*>(QStringLiteral("edEtageText"))) edit->setVisible(visible);
      if (QWidget* label = page.Frame->findChild<QWidget*>(QStringLiteral("lbEtageText"))) label->setVisible(visible);
    }
    return S_OK;
  });
}

HRESULT TActiveForm_TRXEdit::get_FloorText(BSTR* Value) {
  TELVAR_OUT(Value);
  *Value = nullptr;
  return Member([&] {
    // An empty string is returned when no frame is current or the current frame has no floor-text
    // edit.
    const QLineEdit* edit = FloorTextEdit(CurrentFrame.data());
    *Value = NewBstr(edit ? edit->text() : QString());
    return S_OK;
  });
}

HRESULT TActiveForm_TRXEdit::put_FloorText(BSTR Value) {
  return Member([&] {
    // No part of the module data: nothing is reported. Every frame whose text the get reads takes
    // it: the KOB family, KOB50 and PYR01.
    if (QLineEdit* edit = FloorTextEdit(CurrentFrame.data())) edit->setText(QStringFromBstr(Value));
    return S_OK;
  });
}

// ---------------------------------------------------------------------------------------------
// Events
void TActiveForm_TRXEdit::RaiseEvent(DISPID id, VARIANT* args, UINT count) {
  // A local copy with its own reference: a handler that calls Unadvise cannot free the sink while
  // Invoke runs.
  IDispatch* sink = eventSink_;
  if (!sink) return;
  sink->AddRef();  // the handler may disconnect the sink
  DISPPARAMS params{args, nullptr, count, 0};
  // The event counts as done whatever the host's handler answers.
  sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
  sink->Release();
}

void TActiveForm_TRXEdit::FrameDataChange(const QString& hexString) {
  // Without a sink the BSTR is never built.
  if (!eventSink_) return;
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_BSTR;
  arg.bstrVal = NewBstr(hexString);
  RaiseEvent(DISPID_OnHexData, &arg, 1);
  // VariantClear frees the BSTR once the handler has returned.
  VariantClear(&arg);
}

// ---------------------------------------------------------------------------------------------
// IDispatch
HRESULT TActiveForm_TRXEdit::GetTypeInfoCount(UINT* count) {
  // No type information is offered, so late-bound callers must resolve names through
  // GetIDsOfNames.
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT TActiveForm_TRXEdit::GetTypeInfo(UINT /*index*/, LCID /*locale*/, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  return DISP_E_BADINDEX;
}

// names[0] is the member; every further name is matched case-insensitively against its up to two
// parameters. A name matching no parameter keeps DISPID_UNKNOWN and makes the result
// DISP_E_UNKNOWNNAME while the other ids are still filled.
HRESULT TActiveForm_TRXEdit::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID /*locale*/, DISPID* ids) {
  if (!(iid == IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  if (count == 0) return S_OK;
  if (!names || !ids) return E_POINTER;
  for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
  const TMemberInfo* member = FindMemberByName(names[0]);
  if (!member) return DISP_E_UNKNOWNNAME;
  ids[0] = member->Id;
  // The further names are the member's parameters; their DISPIDs are their positions.
  HRESULT hr = S_OK;
  for (UINT i = 1; i < count; ++i) {
    const QString wanted = names[i] ? QString::fromUtf16(names[i]) : QString();
    for (int p = 0; p < 2; ++p)
      if (member->Params[p] && wanted.compare(QString::fromUtf16(member->Params[p]), Qt::CaseInsensitive) == 0)
        ids[i] = p;
    if (ids[i] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT TActiveForm_TRXEdit::Invoke(DISPID member, REFIID iid, LCID /*locale*/, WORD flags, DISPPARAMS* params,
                                    VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
  if (!(iid == IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  const TMemberInfo* info = FindMember(member);
  if (!info) return DISP_E_MEMBERNOTFOUND;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // A null DISPPARAMS is treated as a call without arguments.
  DISPPARAMS& args = params ? *params : none;
  if (args.cArgs > 0 && !args.rgvarg) return E_INVALIDARG;
  bool called = false;
  const HRESULT hr = Dispatch(*info, flags, args, result, called, argumentError);
  // Exception information is built only when the member actually ran and the caller gave an
  // EXCEPINFO; dispatch faults such as a bad count come back as the plain HRESULT.
  if (SUCCEEDED(hr) || !called || !exception) return hr;
  // The member failed: its error information becomes the exception information.
  *exception = EXCEPINFO{};
  exception->bstrSource = BstrFromQString(QStringLiteral("AF_TRXEdit.ActiveForm_TRXEdit"));
  // TakeErrorDescription supplies the text that ReportError recorded while the member ran.
  exception->bstrDescription = BstrFromQString(TakeErrorDescription());
  exception->scode = hr;
  return DISP_E_EXCEPTION;
}

HRESULT TActiveForm_TRXEdit::Dispatch(const TMemberInfo& info, WORD flags, DISPPARAMS& args, VARIANT* result,
                                      bool& called, UINT* argumentError) {
  TMemberCall call = nullptr;
  if (info.Kind == TMemberKind::Property) {
    // A get is a PROPERTYGET or METHOD flag with no arguments; callers that pass PROPERTYGET |
    // PROPERTYPUT with one argument are treated as a put.
    const bool get = (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) && args.cArgs == 0;
    const bool putRef = (flags & DISPATCH_PROPERTYPUTREF) != 0;
    const bool put = (flags & DISPATCH_PROPERTYPUT) != 0 || putRef;
    if (!get && !put) return DISP_E_MEMBERNOTFOUND;
    if (get) {
      if (!info.Get) return DISP_E_MEMBERNOTFOUND;
      called = true;
      return info.Get(*this, result);
    }
    call = putRef ? info.PutRef : info.Put;
    if (!call) return DISP_E_MEMBERNOTFOUND;
    if (args.cArgs != 1) return DISP_E_BADPARAMCOUNT;
    // At most one named argument, and only DISPID_PROPERTYPUT, which names a put's value.
    if (args.cNamedArgs > 1 ||
        (args.cNamedArgs == 1 && (!args.rgdispidNamedArgs || args.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)))
      return DISP_E_PARAMNOTFOUND;
  } else {
    // Methods: positional arguments only.
    if (!(flags & DISPATCH_METHOD) || !info.Call) return DISP_E_MEMBERNOTFOUND;
    if (args.cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    // The expected count is the number of named parameters in the member's table entry: 0, 1 or 2.
    const UINT expected = (info.Params[0] ? 1u : 0u) + (info.Params[1] ? 1u : 0u);
    if (args.cArgs != expected) return DISP_E_BADPARAMCOUNT;
    call = info.Call;
  }
  // The arguments arrive last first; the member takes them in call order.
  const VARIANT* arguments[2] = {};
  // With two arguments, arguments[0] is rgvarg[1] and arguments[1] is rgvarg[0].
  for (UINT i = 0; i < args.cArgs; ++i) arguments[i] = &args.rgvarg[args.cArgs - 1 - i];
  int failed = -1;
  const HRESULT hr = call(*this, arguments, failed);
  // failed is a position in call order and is turned back into an rgvarg index: with two
  // arguments, failed 0 gives 1. called stays false, so Invoke returns the conversion error
  // unchanged.
  if (failed >= 0) {
    if (argumentError) *argumentError = args.cArgs - 1 - static_cast<UINT>(failed);
    return hr;
  }
  called = true;
  return hr;
}
// ---------------------------------------------------------------------------------------------
// IConnectionPointContainer
HRESULT TActiveForm_TRXEdit::EnumConnectionPoints(IEnumConnectionPoints** points) {
  if (!points) return E_POINTER;
  *points = nullptr;
  // Enumerating the connection points is not offered; hosts find the one point through
  // FindConnectionPoint.
  return E_NOTIMPL;
}

HRESULT TActiveForm_TRXEdit::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
  if (!point) return E_POINTER;
  // Only the events interface has a connection point.
  if (!(iid == DIID_IActiveForm_TRXEditEvents)) {
    *point = nullptr;
    return CONNECT_E_NOCONNECTION;
  }
  *point = &connectionPoint_;
  // The connection point is part of this object and is handed out with a reference.
  connectionPoint_.AddRef();
  return S_OK;
}

void TActiveForm_TRXEdit::EventSinkChanged(IDispatch* sink) {
  // The new sink is referenced before the old one is released, so setting the same sink again
  // never frees it.
  if (sink) sink->AddRef();
  IDispatch* old = eventSink_;
  eventSink_ = sink;
  if (old) old->Release();
}

HRESULT TActiveForm_TRXEdit::TEventConnectionPoint::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT TActiveForm_TRXEdit::TEventConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = DIID_IActiveForm_TRXEditEvents;
  return S_OK;
}

HRESULT TActiveForm_TRXEdit::TEventConnectionPoint::GetConnectionPointContainer(
    IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  *container = &owner_;
  owner_.AddRef();
  return S_OK;
}

HRESULT TActiveForm_TRXEdit::TEventConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  if (!sink || !cookie) return E_POINTER;
  *cookie = 0;
  // A single sink is supported: a second Advise fails until Unadvise drops the first.
  if (owner_.eventSink_) return CONNECT_E_ADVISELIMIT;
  // The sink answers the events interface, or at least IDispatch (a dispatch interface is called
  // through IDispatch only).
  IDispatch* dispatch = nullptr;
  if (FAILED(sink->QueryInterface(DIID_IActiveForm_TRXEditEvents, reinterpret_cast<void**>(&dispatch))) &&
      FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))))
    return CONNECT_E_CANNOTCONNECT;
  if (!dispatch) return CONNECT_E_CANNOTCONNECT;
  // EventSinkChanged takes its own reference, and the one QueryInterface added is dropped next.
  owner_.EventSinkChanged(dispatch);
  dispatch->Release();
  *cookie = kSinkCookie;
  return S_OK;
}

HRESULT TActiveForm_TRXEdit::TEventConnectionPoint::Unadvise(DWORD cookie) {
  // Only the cookie that Advise handed out, while a sink is connected, disconnects.
  if (cookie != kSinkCookie || !owner_.eventSink_) return CONNECT_E_NOCONNECTION;
  owner_.EventSinkChanged(nullptr);
  return S_OK;
}

HRESULT TActiveForm_TRXEdit::TEventConnectionPoint::EnumConnections(IEnumConnections** connections) {
  // Enumerating the connections is not offered.
  if (!connections) return E_POINTER;
  *connections = nullptr;
  return E_NOTIMPL;
}

// ---------------------------------------------------------------------------------------------
// IQtWidgetHost
HRESULT TActiveForm_TRXEdit::GetWidget(QWidget** widget) {
  // Runs without Member: no keep-alive reference is taken, and creation off the application's
  // thread is refused by Form itself with EFrameError.
  if (!widget) return E_POINTER;
  *widget = nullptr;
  try {
    *widget = &Form();
  } catch (const EFrameError& e) {
    return ReportError(E_UNEXPECTED, e.Message, IID_IQtWidgetHost);
  } catch (const std::bad_alloc&) {
    return ReportError(E_OUTOFMEMORY, QStringLiteral("Out of memory"), IID_IQtWidgetHost);
  } catch (const std::exception& e) {
    return ReportError(E_UNEXPECTED, QString::fromUtf8(e.what()), IID_IQtWidgetHost);
  }
  return S_OK;
}
