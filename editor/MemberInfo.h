#pragma once
// The control's type information: the members of IActiveForm_TRXEdit and the events of
// IActiveForm_TRXEditEvents with their names, dispatch identifiers, types, hidden flags and help
// strings, and for each member of the interface the calls through which IDispatch::Invoke reaches
// it. GetIDsOfNames and Invoke work from this table.
#include <span>

#include "com/ComTypes.h"

struct IActiveForm_TRXEdit;

enum class TMemberKind { Property, Method };

// A property's get on the control: when it succeeds and `result` is given, the value goes into
// `result` as a variant of the property's type; else what the get handed out is freed.
using TMemberGet = HRESULT (*)(IActiveForm_TRXEdit& control, VARIANT* result);
// A property's put or putref, or a method, on the control: the arguments in call order, each
// converted to the member's parameter type (numbers of any integral type in range, strings
// borrowed, an interface held for the call, by reference where the member takes a pointer), then
// the call. When an argument cannot be converted the member is not called: `failed` is set to the
// argument's position in call order and the conversion's result returned.
using TMemberCall = HRESULT (*)(IActiveForm_TRXEdit& control, const VARIANT* const* arguments, int& failed);

struct TMemberInfo {
  const char16_t* Name;
  DISPID Id;
  TMemberKind Kind;
  VARTYPE Type;      // of the property value; VT_EMPTY for a method
  bool Hidden;
  const char16_t* HelpString;
  const char16_t* Params[2];  // parameter names of a method, null when unused
  // The calls of a property (null where it cannot be read, written or written by reference) or of
  // a method; null for an event.
  TMemberGet Get = nullptr;
  TMemberCall Put = nullptr;
  TMemberCall PutRef = nullptr;
  TMemberCall Call = nullptr;
};

struct TTypeLibraryInfo {
  const char16_t* LibraryName;
  const char16_t* LibraryHelp;
  const char16_t* InterfaceHelp;
  const char16_t* EventsHelp;
  const char16_t* CoClassHelp;
  int MajorVersion;
  int MinorVersion;
  LCID Locale;
};

const TTypeLibraryInfo& TypeLibraryInfo();
std::span<const TMemberInfo> InterfaceMembers();  // in dispatch order of the type library
std::span<const TMemberInfo> EventMembers();
// The member with this DISPID, null when none.
const TMemberInfo* FindMember(DISPID id);
// The member named so (letter case ignored), null when none.
const TMemberInfo* FindMemberByName(const char16_t* name);
