// The control's type information.
#include "MemberInfo.h"

#include <QString>

#include "AF_TRXEdit_TLB.h"

namespace {
constexpr TMemberKind P = TMemberKind::Property;
constexpr TMemberKind M = TMemberKind::Method;
// VT_I4 stands for the enumerations and OLE_COLOR's VT_UI4 for the colour.
constexpr TMemberInfo kMembers[] = {
    {u"Visible", DISPID_Visible, P, VT_BOOL, true, true, false, true, u"", {}},
    {u"AutoScroll", DISPID_AutoScroll, P, VT_BOOL, true, true, false, false, u"", {}},
    {u"AutoSize", DISPID_AutoSize, P, VT_BOOL, true, true, false, false, u"", {}},
    {u"AxBorderStyle", DISPID_AxBorderStyle, P, VT_I4, true, true, false, false, u"", {}},
    {u"Caption", DISPID_Caption, P, VT_BSTR, true, true, false, false, u"", {}},
    {u"Color", DISPID_Color, P, VT_UI4, true, true, false, false, u"", {}},
    {u"Font", DISPID_Font, P, VT_DISPATCH, true, true, true, false, u"", {}},
    {u"KeyPreview", DISPID_KeyPreview, P, VT_BOOL, true, true, false, false, u"", {}},
    {u"PixelsPerInch", DISPID_PixelsPerInch, P, VT_I4, true, true, false, false, u"", {}},
    {u"PrintScale", DISPID_PrintScale, P, VT_I4, true, true, false, false, u"", {}},
    {u"Scaled", DISPID_Scaled, P, VT_BOOL, true, true, false, false, u"", {}},
    {u"Active", DISPID_Active, P, VT_BOOL, true, false, false, true, u"", {}},
    {u"DropTarget", DISPID_DropTarget, P, VT_BOOL, true, true, false, true, u"", {}},
    {u"HelpFile", DISPID_HelpFile, P, VT_BSTR, true, true, false, true, u"", {}},
    {u"ScreenSnap", DISPID_ScreenSnap, P, VT_BOOL, true, true, false, true, u"", {}},
    {u"SnapBuffer", DISPID_SnapBuffer, P, VT_I4, true, true, false, true, u"", {}},
    {u"DoubleBuffered", DISPID_DoubleBuffered, P, VT_BOOL, true, true, false, true, u"", {}},
    {u"AlignDisabled", DISPID_AlignDisabled, P, VT_BOOL, true, false, false, true, u"", {}},
    {u"VisibleDockClientCount", DISPID_VisibleDockClientCount, P, VT_I4, true, false, false, true, u"", {}},
    {u"Enabled", DISPID_Enabled, P, VT_BOOL, true, true, false, true, u"", {}},
    {u"Editor_Activate", DISPID_Editor_Activate, M, VT_EMPTY, false, false, false, false, u"", {u"id", nullptr}},
    {u"Editor_InitializeData", DISPID_Editor_InitializeData, M, VT_EMPTY, false, false, false, false, u"",
     {u"HexStr", nullptr}},
    {u"LanguageId", DISPID_LanguageId, P, VT_I1, true, true, false, false, u"", {}},
    {u"Editor_InitializeDataBin", DISPID_Editor_InitializeDataBin, M, VT_EMPTY, false, false, false, false, u"",
     {u"Data", u"DataLen"}},
    {u"FloorTextVisible", DISPID_FloorTextVisible, P, VT_BOOL, true, true, false, false, u"", {}},
    {u"FloorText", DISPID_FloorText, P, VT_BSTR, true, true, false, false, u"", {}},
    {u"Editor_Supported", DISPID_Editor_Supported, M, VT_EMPTY, false, false, false, false, u"",
     {u"id", u"support"}},
    {u"SupportedEditors", DISPID_SupportedEditors, P, VT_BSTR, true, false, false, false, u"", {}},
    {u"Editor_InitializeDefaultData", DISPID_Editor_InitializeDefaultData, M, VT_EMPTY, false, false, false, false,
     u"", {}},
};

constexpr TMemberInfo kEvents[] = {
    {u"OnActivate", DISPID_OnActivate, M, VT_EMPTY, false, false, false, false, u"", {}},
    {u"OnClick", DISPID_OnClick, M, VT_EMPTY, false, false, false, false, u"", {}},
    {u"OnCreate", DISPID_OnCreate, M, VT_EMPTY, false, false, false, false, u"", {}},
    {u"OnDblClick", DISPID_OnDblClick, M, VT_EMPTY, false, false, false, false, u"", {}},
    {u"OnDestroy", DISPID_OnDestroy, M, VT_EMPTY, false, false, false, false, u"", {}},
    {u"OnDeactivate", DISPID_OnDeactivate, M, VT_EMPTY, false, false, false, false, u"", {}},
    {u"OnKeyPress", DISPID_OnKeyPress, M, VT_EMPTY, false, false, false, false, u"", {u"Key", nullptr}},
    {u"OnPaint", DISPID_OnPaint, M, VT_EMPTY, false, false, false, false, u"", {}},
    {u"OnHexData", DISPID_OnHexData, M, VT_EMPTY, false, false, false, false, u"", {u"HexStr", nullptr}},
};

constexpr TTypeLibraryInfo kLibrary = {
    u"AF_TRXEdit",
    u"AF_TRXEdit Bibliothek",
    u"Dispatch-Schnittstelle für ActiveForm_TRXEdit-Element",
    u"Ereignis-Schnittstelle für ActiveForm_TRXEdit-Element",
    u"ActiveForm_TRXEdit Element",
    1,
    0,
    0x409,
};
}  // namespace

const TTypeLibraryInfo& TypeLibraryInfo() { return kLibrary; }
std::span<const TMemberInfo> InterfaceMembers() { return kMembers; }
std::span<const TMemberInfo> EventMembers() { return kEvents; }

const TMemberInfo* FindMember(DISPID id) {
  for (const TMemberInfo& member : kMembers)
    if (member.Id == id) return &member;
  return nullptr;
}

const TMemberInfo* FindMemberByName(const char16_t* name) {
  if (!name) return nullptr;
  const QString wanted = QString::fromUtf16(name);
  for (const TMemberInfo& member : kMembers)
    if (wanted.compare(QString::fromUtf16(member.Name), Qt::CaseInsensitive) == 0) return &member;
  return nullptr;
}
