/*
 * Builds the module-type catalogue and answers lookups in it. Build appends entry 0 first, then,
 * once the settings file is read, one entry per six-character key from ListTypeIniFiles whose
 * program file is not missing, reading its values from the settings file or the type's own INI
 * file. Append maps each key to its first index; every lookup goes through TypeKeyOf and that map
 * and falls back to entry 0. Build problems are gathered into one message.
 */
#include "catalogue/ModuleClass.h"
#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "win/CodePage1252.h"
#include "catalogue/ImageList.h"
#include "catalogue/ProgramFileHead.h"
#include "catalogue/ProgramId.h"
#include "catalogue/ProgramTemplateFile.h"
#include "win/IniFile.h"
#include "win/WholeFile.h"

// Each prefix is optional and comes in this order: blanks, sign, '$'; so " -$10" gives -16 and
// "$FFFF" gives 65535, while "$-10" fails at the '-'. On any failure value is left unchanged.
bool ParseBlockInteger(const QString& item, int32_t& value) {
  qsizetype i = 0;
  const qsizetype n = item.size();
  while (i < n && item[i] == u' ') ++i;
  bool negative = false;
  if (i < n && (item[i] == u'+' || item[i] == u'-')) negative = item[i++] == u'-';
  int base = 10;
  if (i < n && item[i] == u'$') {
    base = 16;
    ++i;
  }
  if (i == n) return false;
  // A negative item may reach 2147483648 so that -2147483648 parses; checking after every digit
  // keeps v far below int64 overflow and rejects an unsigned 2147483648.
  const int64_t limit = negative ? int64_t(INT32_MAX) + 1 : int64_t(INT32_MAX);
  int64_t v = 0;
  for (; i < n; ++i) {
    const char16_t c = item[i].unicode();
    int digit;
    if (c >= u'0' && c <= u'9')
      digit = c - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f')
      digit = c - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
      digit = c - u'A' + 10;
    else
      return false;
    v = v * base + digit;
    if (v > limit) return false;
  }
  value = int32_t(negative ? -v : v);
  return true;
}

// Both texts are cut at their next comma together; when either has none left, both remainders are
// taken whole. So "0,$100" with "16,32" gives blocks (0,16) and (256,32), while "0,16" with "8"
// fails on the address "0,16" and gives no blocks.
TBlockList ParseBlockList(const QString& addrText, const QString& sizeText) {
  TBlockList list;
  QString addrs = addrText;
  QString sizes = sizeText;
  int64_t total = 0;
  while (!addrs.isEmpty()) {
    const qsizetype addrComma = addrs.indexOf(u',');
    const qsizetype sizeComma = sizes.indexOf(u',');
    QString addrItem;
    QString sizeItem;
    if (addrComma >= 0 && sizeComma >= 0) {
      addrItem = addrs.left(addrComma);
      addrs = addrs.mid(addrComma + 1);
      sizeItem = sizes.left(sizeComma);
      sizes = sizes.mid(sizeComma + 1);
    } else {
      addrItem = addrs;
      sizeItem = sizes;
      addrs.clear();
      sizes.clear();
    }
    int32_t addr = 0;
    int32_t size = 0;
    // Checked before parsing, so an eleventh item ends the list silently, even an invalid one.
    if (list.BlockCount >= kMaxBlocks) break;
    if (!ParseBlockInteger(addrItem, addr) || !ParseBlockInteger(sizeItem, size)) break;
    // A block of no bytes ends the list: readers stop at the first block of size 0.
    if (size <= 0) break;
    // The end address is computed in 64 bits so a huge size cannot wrap: $FFF0 with 16 bytes ends
    // at FFFF and is kept; with 17 bytes it is refused.
    if (addr < 0 || int64_t(addr) + size - 1 > kMaxAddress) {
      list.Refused = TBlockList::Refusal::OutsideAddresses;
      list.RefusedBlock = list.BlockCount;
      break;
    }
    // total counts only accepted blocks; for three blocks of 16384 the third would reach 49152, so
    // it is refused with RefusedBlock 2 and BlockCount stays 2.
    if (total + size > kMaxModuleData) {
      list.Refused = TBlockList::Refusal::TooLarge;
      list.RefusedBlock = list.BlockCount;
      break;
    }
    total += size;
    list.DataAddr[size_t(list.BlockCount)] = addr;
    list.DataSize[size_t(list.BlockCount)] = size;
    ++list.BlockCount;
  }
  return list;
}

int AppendRecolouredChips(TImageList& imgListVT, const TImageList& imgListChip, int32_t color) {
  const int first = imgListVT.Count();
  // COLORREF keeps red in the low byte: 255 gives pure red, 0x00FF0000 gives pure blue; qRgb makes
  // the replacement opaque.
  const QRgb replacement = qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  for (int i = 0; i < imgListChip.Count(); ++i) {
    // The copy is drawn when a node of the type first shows it; until then it holds the chip
    // picture, which it shares with the chip list, and the colour.
    imgListVT.AddMaskedLater(
        [chip = imgListChip.Image(i), replacement] {
          // Image(i) in the capture runs at append time, so the copy holds the chip picture as it
          // was then; yellow is replaced here, and fuchsia is keyed out afterwards by the masking
          // that AddMaskedLater adds.
          QImage bitmap = chip.convertToFormat(QImage::Format_ARGB32);
          for (int y = 0; y < bitmap.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
            for (int x = 0; x < bitmap.width(); ++x)
              if ((line[x] & 0x00FFFFFF) == (kChipYellow & 0x00FFFFFF)) line[x] = replacement;
          }
          return bitmap;
        },
        QColor::fromRgb(kChipFuchsia));
  }
  return first;
}

TModuleClass::TModuleClass(QString key, QString name, int32_t color, TImageList* imgListVT,
                           const TImageList* imgListChip)
    : Key(std::move(key)), Name(std::move(name)), Color(color) {
  // ImageIndex is read before the append, so it is the index of the entry's first copy, and its
  // four pictures follow in chip-list order.
  if (imgListVT) {
    ImageIndex = imgListVT->Count();
    if (imgListChip) AppendRecolouredChips(*imgListVT, *imgListChip, color);
  }
}

namespace {

// Writes ANSI text lines, each ended by CR LF, replacing the file whole. Empty, or the message
// line that names the file and says why it was not written.
QString WriteListFile(const QString& path, const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += ToCp1252(line) + kCrLf;
  QString reason;
  if (WriteWholeFile(path, bytes, &reason)) return {};
  return QCoreApplication::translate("TModuleList", "Datei %1 konnte nicht geschrieben werden: %2").arg(path, reason) +
         '\n';
}

// Why an INI file was not read; empty when it was.
QString NotRead(const TIniFile& file) {
  const QString path = QFileInfo(file.FileName()).absoluteFilePath();
  switch (file.ReadState()) {
    case TFileRead::Ok:
      return {};
    case TFileRead::Missing:
      return QCoreApplication::translate("TModuleList", "Datei %1 nicht gefunden!").arg(path) + '\n';
    case TFileRead::Unreadable:
      return QCoreApplication::translate("TModuleList", "Datei %1 kann nicht gelesen werden!").arg(path) + '\n';
    case TFileRead::TooLarge:
      return QCoreApplication::translate("TModuleList", "Datei %1 ist größer als 1 MiB und wird nicht gelesen!").arg(path) + '\n';
  }
  return {};
}

}  // namespace

TModuleList::TModuleList(const QString& settingsFile, TImageList* imgListVT,
                         const TImageList* imgListChip, const QString& languageCode,
                         MessageFn showMessage)
    : imgListVT_(imgListVT), imgListChip_(imgListChip) {
  Build(settingsFile, languageCode, showMessage);
}

void TModuleList::Append(std::unique_ptr<TModuleClass> entry) {
  // The first entry appended, Build's "Unbekannt", never enters the map; for a key that appears
  // twice the earlier index stays, and the index stored is the size before push_back.
  if (!items_.empty() && !indexOfKey_.contains(entry->Key)) indexOfKey_.insert(entry->Key, int(items_.size()));
  items_.push_back(std::move(entry));
}

QString TModuleList::ListTypeIniFiles(const QString& searchMask) {
  const QFileInfo mask(searchMask);
  const QDir dir(mask.path(), mask.fileName(), QDir::Unsorted,
                 QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  // Directory order is arbitrary; the catalogue lists its types in name order, case ignored.
  QStringList names;
  for (const QFileInfo& info : dir.entryInfoList()) {
    if (info.isDir()) continue;
    names << info.fileName();
  }
  // Names equal apart from letter case are ordered case-sensitively, so the result does not depend
  // on directory order.
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  });
  QString list;
  for (const QString& name : names) {
    // Only 10-character names count, e.g. "ABC123.ini" becomes "ABC123,"; trimmed removes blanks
    // only, so the result keeps its trailing comma.
    if (name.size() != 10) continue;
    QString item = name;
    item.replace(QStringLiteral(".ini"), QStringLiteral(","), Qt::CaseInsensitive);
    list += item;
  }
  return list.trimmed();
}

void TModuleList::Build(const QString& settingsFile, const QString& languageCode,
                        const MessageFn& showMessage) {
  // Appended before anything can fail, so entry 0, with colour 255 (red), exists in every
  // catalogue and unknown IDs always find it.
  Append(std::make_unique<TModuleClass>(QString(), QStringLiteral("Unbekannt"), 255, imgListVT_,
                                        imgListChip_));
  // Without its settings file the catalogue knows no type; the user hears why.
  const TIniFile settings(settingsFile);
  if (const QString why = NotRead(settings); !why.isEmpty()) {
    if (showMessage) showMessage(why);
    return;
  }

  const QString folder = QFileInfo(settingsFile).absolutePath() + u'/';
  const QString list = ListTypeIniFiles(folder + QStringLiteral("*.ini"));

  QString errors;
  const QString foundPath = folder + QLatin1String(kFoundListFile);
  QStringList found{QStringLiteral("gefundende INI-Dateien:")};
  found += list.split(u',');
  errors += WriteListFile(foundPath, found);

  QStringList missing{QStringLiteral("fehlende lfs-Files:")};
  int missingCount = 0;

  // With languageCode "EN" the key is "NAME_EN"; the settings file may fall back to plain NAME, a
  // type's own file may not.
  const QString nameKey = QStringLiteral("NAME_") + languageCode;
  for (const QString& item : list.split(u',')) {
    // Skips the empty item after the last comma and any key not of six characters.
    if (item.size() != 6) continue;
    const QString lfs = folder + item + QStringLiteral(".lfs");
    qint64 lfsSize = 0;
    const TProgramFileState lfsState = ProgramFileState(lfs, &lfsSize);
    // Only a missing file drops the type and counts toward missingCount; a too-short one is listed
    // but not counted.
    if (lfsState == TProgramFileState::Missing) {
      missing << lfs;
      ++missingCount;
      continue;
    }
    // A program file too short for its program ID is no program: the type stays (its modules are
    // read and edited as ever), but the file is never offered as a program template; the list of
    // missing program files says why.
    if (lfsState == TProgramFileState::TooShort)
      missing << lfs + QStringLiteral(" (zu kurz für die Programm-ID: %1 Bytes, mindestens %2)")
                           .arg(lfsSize)
                           .arg(kLfsMinimumSize);
    // The settings file's section wins over the type's own file.
    std::unique_ptr<TIniFile> ownFile;
    // ownFile lives to the end of this iteration, so source may point into it for the reads below.
    const TIniFile* source = &settings;
    QString name = settings.ReadString(item, nameKey, {});
    if (name.isEmpty()) name = settings.ReadString(item, QStringLiteral("NAME"), {});
    if (name.isEmpty()) {
      ownFile = std::make_unique<TIniFile>(folder + item + QStringLiteral(".ini"));
      if (ownFile->ReadState() == TFileRead::Missing) {
        errors += QCoreApplication::translate("TModuleList", "INI-Daten des Moduls %1 nicht gefunden!").arg(item) + '\n';
        continue;
      }
      if (const QString why = NotRead(*ownFile); !why.isEmpty()) {
        errors += why;
        continue;
      }
      name = ownFile->ReadString(item, nameKey, {});
      if (name.isEmpty()) {
        errors += QCoreApplication::translate("TModuleList", "Variable %1 in INI-Datei des Moduls %2 nicht gefunden!").arg(nameKey, item) +
                  '\n';
        continue;
      }
      source = ownFile.get();
    }
    // 0 is passed as the default for each number; empty block texts give no blocks, since
    // ParseBlockList's loop never runs.
    const int32_t color = source->ReadInteger(item, QStringLiteral("COLOR"), 0);
    const int32_t hwClass = source->ReadInteger(item, QStringLiteral("HWCLASS"), 0);
    const int32_t neuronTyp = source->ReadInteger(item, QStringLiteral("NEURONTYP"), 0);
    const QString addrText = source->ReadString(item, QStringLiteral("DATAADDR"), {}).trimmed();
    const QString sizeText = source->ReadString(item, QStringLiteral("DATASIZE"), {}).trimmed();

    auto entry = std::make_unique<TModuleClass>(item, name, color, imgListVT_, imgListChip_);
    entry->HwClass = hwClass;
    entry->NeuronTyp = neuronTyp;
    const TBlockList blocks = ParseBlockList(addrText, sizeText);
    entry->BlockCount = blocks.BlockCount;
    entry->DataAddr = blocks.DataAddr;
    entry->DataSize = blocks.DataSize;
    Append(std::move(entry));

    const QString blockNo = QString::number(blocks.RefusedBlock + 1);
    if (blocks.Refused == TBlockList::Refusal::OutsideAddresses)
      errors += QCoreApplication::translate("TModuleList", "Datenblock %1 des Moduls %2 liegt nicht im Adressbereich 0 bis FFFF hex!")
                    .arg(blockNo, item) +
                '\n';
    else if (blocks.Refused == TBlockList::Refusal::TooLarge)
      errors += QCoreApplication::translate("TModuleList", "Datenblock %1 des Moduls %2 überschreitet 32768 Bytes Moduldaten!")
                    .arg(blockNo, item) +
                '\n';
  }

  const QString missingPath = folder + QLatin1String(kMissingListFile);
  // The missing list is written on every build that got this far, even with only its heading line.
  errors += WriteListFile(missingPath, missing);
  if (missingCount > 0)
    errors += QCoreApplication::translate("TModuleList", "es gab %1 fehlende lfs-Files. s.h.: %2").arg(missingCount).arg(missingPath);
  if (!errors.isEmpty() && showMessage) showMessage(errors);
}

// An ID whose type key was never appended gives 0, so FindType and the getters below answer with
// entry 0: name "Unbekannt", colour 255, no blocks.
int TModuleList::IndexOfProgId(const QString& programId) const { return indexOfKey_.value(TypeKeyOf(programId), 0); }

bool TModuleList::IsKnownType(const QString& programId) const { return IndexOfProgId(programId) > 0; }

const TModuleClass& TModuleList::FindType(const QString& programId) const {
  return *items_[size_t(IndexOfProgId(programId))];
}

QString TModuleList::GetTypeName(const QString& programId) const { return FindType(programId).Name; }

int32_t TModuleList::GetTypeColor(const QString& programId) const {
  return FindType(programId).Color;
}

int32_t TModuleList::GetHwClass(const QString& programId) const {
  return FindType(programId).HwClass;
}

int32_t TModuleList::GetNeuronTyp(const QString& programId) const {
  return FindType(programId).NeuronTyp;
}

QString TModuleList::GetKey(int index) const {
  if (index < 0 || index >= Count()) return {};
  return items_[size_t(index)]->Key;
}

int32_t TModuleList::GetDataAddr(const QString& programId, int block) const {
  const TModuleClass& entry = FindType(programId);
  return block >= 0 && block < entry.BlockCount ? entry.DataAddr[size_t(block)] : 0;
}

int32_t TModuleList::GetDataSize(const QString& programId, int block) const {
  const TModuleClass& entry = FindType(programId);
  return block >= 0 && block < entry.BlockCount ? entry.DataSize[size_t(block)] : 0;
}

qint64 TModuleList::GetDataLength(const QString& programId) const {
  qint64 total = 0;
  // Accepted blocks all have a positive size and GetDataSize gives 0 past BlockCount, so the loop
  // stops there: sizes 16 and 32 give 48.
  for (int block = 0; block < kMaxBlocks; ++block) {
    const int size = GetDataSize(programId, block);
    if (size <= 0) break;
    total += size;
  }
  return total;
}

int TModuleList::GetImageIndex(int kind, const QString& programId) const {
  // Kinds 0, 1, 2 and -2 pick the entry's four chip copies in chip-list order (with ChipImages:
  // module, data template, program template, data-template group); -1 gives 0 whatever the ID; any
  // other kind gives -1.
  switch (kind) {
    case -1: return 0;
    case 0: return FindType(programId).ImageIndex;
    case 1: return FindType(programId).ImageIndex + 1;
    case 2: return FindType(programId).ImageIndex + 2;
    case -2: return FindType(programId).ImageIndex + 3;
    default: return -1;
  }
}
