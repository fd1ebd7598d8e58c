#pragma once
// The frame pattern. An editor frame keeps its module data in a record, a plain value type apart
// from the widgets: `TRecordXYZ` with `static Decode(data, count)` (its bytes from RecordBytes:
// missing bytes read as 0) and `Encode()` (the full record), and derives from TRecordFrame over it.
// The frame gives:
//   * ShowRecord(record): resets its controls (check lists with ClearChecks) and shows the record;
//   * BuildHexString(): encodes the controls (a value no control holds gets the frame's fixed
//     value, never bits outside its field) and, with a tail, appends Tail.Hex();
//   * change handlers connected to the user's signals only (TCheckListBox::clickCheck,
//     TUpDown::click, QComboBox::activated, QAbstractButton::clicked): `if (Loading()) return;`,
//     then what the edit changes besides, then Report(); a signal whose edit needs nothing but the
//     report is connected to ReportEdit itself;
//   * InitializeDefaultData(): LoadDefaultData(its default hex string);
//   * SetLanguageId(id): the base's, then the texts of 0 (German) or 1 (English), none for others.
// The base makes every load (InitializeDataBin): the length rule, the decode (the input is read
// once, before anything is shown or reported), the module data tail, the show with the loading
// flag set (cleared again also when the show throws) and then one report.
#include <QString>
#include <cstdint>

#include "FrameTelvar.h"

// What a frame does with data of another length than its record.
enum class TLengthRule {
  Tail,   // missing bytes read as 0; bytes past the record are the module data tail
  Drop,   // missing bytes read as 0; bytes past the record are dropped
  Exact,  // refused: nothing is reported, and the frame shows nothing of the module before (the
          // page disabled) until a record arrives
};

template <typename TRecord, TLengthRule Rule = TLengthRule::Tail, typename TBase = TFrameTelvar>
class TRecordFrame : public TBase {
 public:
  using TBase::TBase;

  void InitializeDataBin(const std::uint8_t* data, int count) override {
    using TLoadingGuard = typename TBase::TLoadingGuard;
    if constexpr (Rule == TLengthRule::Exact) {
      if (!data || count != RecordLength()) {
        // Nothing of the module before stays on the page, and no edit can report it for this one.
        TLoadingGuard guard(*this);
        refused_ = true;
        ShowNothing();
        return;
      }
    }
    const TRecord record = DecodeRecord(data, count);
    if constexpr (Rule == TLengthRule::Tail) Tail.Load(data, count, RecordLength(), this->IsOwnLoad());
    {
      TLoadingGuard guard(*this);
      if constexpr (Rule == TLengthRule::Exact) refused_ = false;
      ShowRecord(record);
    }
    Report();
  }

  // The record as the controls hold it, as hex text, the tail appended.
  virtual QString BuildHexString() = 0;
  virtual void ShowRecord(const TRecord& record) = 0;
  // True after a refused load, until a record arrives.
  bool IsRefused() const
    requires(Rule == TLengthRule::Exact)
  {
    return refused_;
  }

 protected:
  // The record of the bytes: the record's own Decode(data, count). A frame whose record needs more
  // than the bytes (its table, the choices shown) or has no such decoder decodes it itself.
  virtual TRecord DecodeRecord(const std::uint8_t* data, int count) {
    if constexpr (requires { TRecord::Decode(data, count); })
      return TRecord::Decode(data, count);
    else
      return TRecord{};
  }
  // The record's kLength; a frame whose record has none gives the length itself.
  virtual int RecordLength() const {
    if constexpr (requires { TRecord::kLength; })
      return TRecord::kLength;
    else
      return 0;
  }
  // After a refused load (TLengthRule::Exact): every control without a value, the page disabled.
  virtual void ShowNothing() {}
  // Encodes the controls and stores and reports the result.
  virtual void Report() { this->SetHexString(BuildHexString()); }
  // The handler of every user's edit that needs nothing but the report: none while the frame
  // loads (its own show raises no report).
  void ReportEdit() {
    if (this->Loading()) return;
    Report();
  }

  // The bytes past the record (TLengthRule::Tail).
  TModuleDataTail Tail;

 private:
  bool refused_ = false;
};
