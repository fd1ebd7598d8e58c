/*
 * Builds a module's label lines, picks its label template, fills template lines and names the
 * printer route. BuildLabelLines takes one of two paths by type code. Types in the label group get
 * a fixed heading, a line coded from data bytes 1 to 3 and the order number. All other types get
 * PageLines, which uses the catalogue name and the shown pages.
 */
#include "labels/LabelLines.h"

#include <algorithm>

#include "catalogue/ProgramId.h"

namespace {
// Bytes are read as unsigned values from 0 to 255, and an index at or past the data's end gives 0.
int ByteAt(const QByteArray& data, int index) { return index < data.size() ? uint8_t(data[index]) : 0; }

// Index 0 gives "A", and index 3 gives "D".
QString Letter(int index) { return QString(QChar(u'A' + index)); }

// Lines 1 to 3 of the types outside the group: the catalogue name and what the shown page adds.
TLabelLines PageLines(const TLabelSource& s) {
  TLabelLines lines;
  lines[0] = s.TypeName;
  if (s.TavShown) {
    if (s.TavType == 1) {
      lines[0] += QStringLiteral("-ASV");
    } else {
      static const char* const ports[] = {"Ports 8-19",  "Ports 20-31", "Ports 32-43",
                                          "Ports 44-55", "Ports 56-67", "Ports 68-79"};
      lines[0] += QStringLiteral("-KOB");
      lines[1] = QStringLiteral("QPX-");
      if (s.TavHostLetter >= 0 && s.TavHostLetter < 8) lines[1] += Letter(s.TavHostLetter);
      if (s.TavSignalBase >= 0 && s.TavSignalBase < int(std::size(ports)))
        lines[2] = QString::fromLatin1(ports[s.TavSignalBase]);
    }
  }
  if (s.NefShown && s.NefLetter >= 0 && s.NefLetter < 8) lines[1] = QStringLiteral("QPX-") + Letter(s.NefLetter);
  if (s.PyrShown && s.PyrInputMode >= 0 && s.PyrInputMode < 3) {
    static const char* const modes[] = {"Hex", "Gray", "1 aus N"};
    lines[1] = QString::fromLatin1(modes[s.PyrInputMode]);
  }
  return lines;
}
}  // namespace

bool InLabelGroup(const QString& typeCode) {
  static const char* const codes[] = {"KOP30", "KOP31", "KOP32", "KOP33", "KOP50"};
  for (const char* code : codes)
    if (typeCode == QLatin1String(code)) return true;
  return typeCode.startsWith(QStringLiteral("PYR"));
}

TLabelLines BuildLabelLines(const TLabelSource& s) {
  const QString typeCode = TypeCodeOf(s.ProgramId);
  if (!InLabelGroup(typeCode)) return PageLines(s);

  const int b1 = ByteAt(s.Data, 1), b2 = ByteAt(s.Data, 2), b3 = ByteAt(s.Data, 3);
  QString line;
  if (typeCode.startsWith(QStringLiteral("KOP3"))) {
    // The line starts with "Z/" and the low three bits of byte 2; for example, b2 = 0x0D gives
    // "Z/5/".
    line = QStringLiteral("Z/%1/").arg(b2 & 7);
  } else if (typeCode == QStringLiteral("KOP50")) {
    // KOP50 starts with 'S' when byte 3 is below 16, else with 'D'.
    line = QStringLiteral("%1/%2/").arg(QChar(b3 < 16 ? u'S' : u'D')).arg(b2 & 7);
  } else if (typeCode == QStringLiteral("PYR24")) {
    line = s.Pyr24TypePart;
  } else {
    line = QStringLiteral("E/-/");
  }
  line += Letter(b1 & 3) + u'/';
  line += s.FloorText + u'/';
  line += Letter(b3 & 7);
  // For example, KOP50 with b1 = 0x06, b2 = 0x03, b3 = 0x25 and floor "EG" gives "D/3/C/EG/F" plus
  // "C" from the upper nibble 2, so the line reads "D/3/C/EG/FC".
  if (typeCode == QStringLiteral("KOP50") && (b3 >> 4) != 0) line += Letter(b3 >> 4);
  return {QStringLiteral("Typ/Bus/Tuer/Etg/F"), line, QStringLiteral("Werk-Nr: ") + s.Order};
}

QString Pyr24TypePart(const QString& firstLine) {
  static const char* const parts[8] = {"T/0/", "T/4/", "T/1/", "T/5/", "T/2/", "T/6/", "T/3/", "T/7/"};
  const QString index = firstLine.trimmed();
  // For example, " 3 " trims to "3" and picks parts[3], "T/5/". "8" or "12" falls through to the
  // unknown part.
  if (index.size() == 1 && index[0] >= u'0' && index[0] <= u'7') return QString::fromLatin1(parts[index[0].unicode() - u'0']);
  return QString::fromLatin1(kUnknownBusTypePart);
}

QString CleanLabelLine(const QString& line) {
  QString out = line;
  // Tabs, carriage returns, line feeds and other Cc characters are removed. Printable characters
  // stay.
  out.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
  return out;
}

QString TemplateNameKey(const QString& typeKey) {
  // Every type whose leading type code is in the label group shares the KOP50 template.
  return InLabelGroup(LeadingTypeCode(typeKey)) ? QStringLiteral("KOP50") : typeKey;
}

QString LabelTemplateFile(const QString& programFolder, const QString& typeKey, bool (*exists)(const QString& path)) {
  const QString key = TemplateNameKey(typeKey);
  // The key comes from the module: it names a file only when it is a plain name.
  const bool plain = !key.isEmpty() && std::all_of(key.begin(), key.end(), [](QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
  });
  if (plain) {
    // The name is appended straight to programFolder: "/opt/app/" and "KOP50" give
    // "/opt/app/printerKOP50.txt".
    const QString own = programFolder + QStringLiteral("printer") + key + QStringLiteral(".txt");
    if (exists(own)) return own;
  }
  return programFolder + QStringLiteral("printer.txt");
}

QString FillTemplateLine(const QString& templateLine, const TLabelLines& lines) {
  struct Hit {
    qsizetype at;
    int line;
  };
  std::array<Hit, 3> hits{};
  int count = 0;
  for (int i = 0; i < 3; ++i) {
    const qsizetype at = templateLine.indexOf(QStringLiteral("LINE%1").arg(i + 1), 0, Qt::CaseSensitive);
    if (at >= 0) hits[count++] = {at, i};
  }
  // All positions are found in the template first and then sorted, so the lines are inserted left
  // to right and the inserted text is never searched.
  std::sort(hits.begin(), hits.begin() + count, [](const Hit& a, const Hit& b) { return a.at < b.at; });
  QString out;
  qsizetype from = 0;
  for (int i = 0; i < count; ++i) {
    out += templateLine.mid(from, hits[i].at - from) + lines[hits[i].line];
    // The 5 skipped characters are the length of "LINEn". For example, "A LINE2 B LINE1" with
    // lines x, y, z gives "A y B x".
    from = hits[i].at + 5;
  }
  return out + templateLine.mid(from);
}

TLabelRoute LabelRoute(bool winNT, int n, const QString& programFolder) {
  const QString printFile = programFolder + QString::fromLatin1(kPrintFile);
  if (winNT) {
    if (n == 0) return {programFolder + QString::fromLatin1(kLabelProgram), {printFile}};
    return {programFolder + QStringLiteral("printxplpt%1.sh").arg(n), {printFile}};
  }
  // -n - 1 sends -1 to /dev/lp0 and -2 to /dev/lp1.
  if (n == -1 || n == -2) return {QStringLiteral("/bin/cp"), {printFile, QStringLiteral("/dev/lp%1").arg(-n - 1)}};
  if (n >= 1) return {programFolder + QStringLiteral("printlpt%1.sh").arg(n), {printFile}};
  // Only the older family's 0 and any value below -2 reach here, and the empty Program prints
  // nothing.
  return {};
}
