#pragma once
// The module-type catalogue: the module types the program knows, built once at start from the INI
// files of the folder progfiles. Every lookup goes through a module's program ID; an ID that
// matches no type gets entry 0, "Unbekannt".
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TImageList;

inline constexpr int kMaxBlocks = 10;
// Module addresses are 16 bits; a node holds at most this many bytes.
inline constexpr int kMaxAddress = 0xFFFF;
inline constexpr int kMaxModuleData = 32768;

// One block-list item as a signed 32-bit integer: leading blanks, an optional sign, decimal digits
// or "$" and hexadecimal digits; anything else (a trailing blank too) makes the item invalid.
bool ParseBlockInteger(const QString& item, int32_t& value);

// The data blocks of one type, read from its DATAADDR and DATASIZE texts.
struct TBlockList {
  enum class Refusal { None, OutsideAddresses, TooLarge };
  int BlockCount = 0;
  std::array<int32_t, kMaxBlocks> DataAddr{};
  std::array<int32_t, kMaxBlocks> DataSize{};
  // Why the list ended early with a block refused (reported to the user), or None.
  Refusal Refused = Refusal::None;
  int RefusedBlock = -1;  // index of the refused block
};

// Reads the pairs "address,address,..." and "size,size,..." item by item. The list ends without a
// report at the first invalid item, at a size of 0 or less and after the tenth block; a block
// outside the addresses 0 to FFFF hex, or one that makes the sizes add up to more than 32768
// bytes, ends it too and is reported through Refused.
TBlockList ParseBlockList(const QString& addrText, const QString& sizeText);

// One catalogue entry.
class TModuleClass {
 public:
  // Creates the entry and appends recoloured copies of the four chip pictures to the tree image
  // list, each drawn when it is first shown; ImageIndex is the tree list's count before the
  // append. Either list may be null.
  TModuleClass(QString key, QString name, int32_t color, TImageList* imgListVT,
               const TImageList* imgListChip);

  QString Key;
  QString Name;
  int32_t Color = 0;  // COLORREF layout 0x00BBGGRR
  int32_t ImageIndex = 0;
  int32_t BlockCount = 0;
  std::array<int32_t, kMaxBlocks> DataAddr{};
  std::array<int32_t, kMaxBlocks> DataSize{};
  int32_t HwClass = 0;
  int32_t NeuronTyp = 0;
};

// Appends to imgListVT a copy of every picture of imgListChip in which each pixel of exactly yellow
// becomes `color` (COLORREF), with fuchsia transparent; each copy is drawn on its first request.
// Returns the index of the first copy.
int AppendRecolouredChips(TImageList& imgListVT, const TImageList& imgListChip, int32_t color);

class TModuleList {
 public:
  // Receives the one collected message of the build.
  using MessageFn = std::function<void(const QString&)>;

  // Builds the catalogue from the folder of the settings file (the folder progfiles). INI files are
  // read only when they are regular files of at most 1 MiB; a settings file that is missing or
  // refused gives entry 0 only, and the message says why.
  TModuleList(const QString& settingsFile, TImageList* imgListVT, const TImageList* imgListChip,
              const QString& languageCode, MessageFn showMessage);

  int Count() const { return int(items_.size()); }
  const TModuleClass& Items(int index) const { return *items_.at(size_t(index)); }

  // The entry of the program ID's type key (the first, should two files give one key), looked up
  // by the key; 0 when no type has it.
  int IndexOfProgId(const QString& programId) const;
  bool IsKnownType(const QString& programId) const;
  const TModuleClass& FindType(const QString& programId) const;
  QString GetTypeName(const QString& programId) const;
  int32_t GetTypeColor(const QString& programId) const;
  int32_t GetHwClass(const QString& programId) const;
  int32_t GetNeuronTyp(const QString& programId) const;
  QString GetKey(int index) const;
  int32_t GetDataAddr(const QString& programId, int block) const;
  int32_t GetDataSize(const QString& programId, int block) const;
  // The sum of the sizes of the type's blocks, in order up to the first block of size 0.
  qint64 GetDataLength(const QString& programId) const;
  int GetImageIndex(int kind, const QString& programId) const;

  // The type keys of the INI files that a search mask ("folder/*.ini") finds, each followed by a
  // comma; only names of exactly 10 characters count. Files come in name order, letter case
  // ignored.
  static QString ListTypeIniFiles(const QString& searchMask);

  // Names of the two list files in the folder progfiles.
  static constexpr const char* kFoundListFile = "log_sModule.txt";
  static constexpr const char* kMissingListFile = "log_fehlendeModule.txt";

 private:
  void Build(const QString& settingsFile, const QString& languageCode, const MessageFn& showMessage);
  void Append(std::unique_ptr<TModuleClass> entry);

  TImageList* imgListVT_;
  const TImageList* imgListChip_;
  std::vector<std::unique_ptr<TModuleClass>> items_;
  // The index of the first entry of each type key; entry 0 has none.
  QHash<QString, int> indexOfKey_;
};
