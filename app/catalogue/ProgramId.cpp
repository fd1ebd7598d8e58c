/*
 * Splits program IDs into parts as text. TypeKeyOf, TypeCodeOf and FormatProgramIdColumn first
 * drop the ID's first dash, so an ID written with or without one gives the same result.
 */
#include "catalogue/ProgramId.h"

namespace {
QString WithoutFirstDash(const QString& programId) {
  QString id = programId;
  const qsizetype dash = id.indexOf(u'-');
  if (dash >= 0) id.remove(dash, 1);
  return id;
}
}  // namespace

QString TypeKeyOf(const QString& programId) { return WithoutFirstDash(programId).left(kTypeKeyLength); }

QString TypeCodeOf(const QString& programId) { return LeadingTypeCode(TypeKeyOf(programId)); }

QString VersionDigitsOf(const QString& programId) { return programId.mid(kTypeCodeLength, kVersionDigitsLength); }

QString LeadingTypeCode(const QString& text) { return text.left(kTypeCodeLength); }

QString WithTypeCodeDash(const QString& programId) {
  return programId.left(kTypeCodeLength) + u'-' + programId.mid(kTypeCodeLength);
}

// Drops the dash, cuts the ID to kProgramIdLength, then puts one dash right after the type code.
QString FormatProgramIdColumn(const QString& programId) {
  return WithTypeCodeDash(WithoutFirstDash(programId).left(kProgramIdLength));
}
