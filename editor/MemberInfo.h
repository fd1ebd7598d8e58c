#pragma once
// The control's type information: the members of IActiveForm_TRXEdit and the events of
// IActiveForm_TRXEditEvents with their names, dispatch identifiers, types, hidden flags and help
// strings. GetIDsOfNames and Invoke work from this table.
#include <span>

#include "ComTypes.h"

enum class TMemberKind { Property, Method };

struct TMemberInfo {
  const char16_t* Name;
  DISPID Id;
  TMemberKind Kind;
  VARTYPE Type;      // of the property value; VT_EMPTY for a method
  bool CanGet;
  bool CanPut;
  bool CanPutRef;
  bool Hidden;
  const char16_t* HelpString;
  const char16_t* Params[2];  // parameter names of a method, null when unused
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
