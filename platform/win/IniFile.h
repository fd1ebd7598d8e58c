#pragma once
// Profile (INI) files with the rules of the Windows profile functions:
// - section and key names match without regard to case;
// - a value loses surrounding blanks and one pair of enclosing double quotes;
// - integers are decimal; a missing file, section or key, or a value that is no integer, gives the
//   default; a Boolean is true for any integer other than 0 and is written as "1" or "0";
// - writing creates the file and the section when they are missing and keeps every other line;
//   a written value never holds a line break (CR and LF are dropped), so it stays on its key's line.
// The file is Windows-1252 text with CR LF line ends. A TIniFile reads the file when it is created
// and rewrites it whole (through a temporary file) on every write. Only a regular file of at most
// 1 MiB is read; any other file under the name reads as empty and is never written over.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "win/WholeFile.h"

class TIniFile {
 public:
  // The largest profile file that is read.
  static constexpr qint64 kMaxBytes = 1 << 20;

  explicit TIniFile(QString fileName);

  const QString& FileName() const { return fileName_; }
  // How reading the file went when the TIniFile was created.
  TFileRead ReadState() const { return readState_; }

  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  int ReadInteger(const QString& section, const QString& key, int def) const;
  bool ReadBool(const QString& section, const QString& key, bool def) const;

  // Throw std::runtime_error when the file cannot be written, or when it exists but was refused
  // for reading (then it is left as it is).
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);

  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  // Names of all sections, in file order.
  QStringList ReadSections() const;
  // Keys of one section, in file order.
  QStringList ReadSection(const QString& section) const;

  // Parses profile text; exposed for the parser's fuzz target.
  void Parse(const QByteArray& bytes);

 private:
  struct Line {
    QString text;     // the line as it stood in the file
    QString section;  // for a section header: its name
    QString key;      // for a key line: its name
    QString value;    // for a key line: its raw value (blanks trimmed)
    bool isSection = false;
    bool isKey = false;
  };
  const Line* Find(const QString& section, const QString& key) const;
  void Save() const;

  QString fileName_;
  TFileRead readState_ = TFileRead::Missing;
  std::vector<Line> lines_;
};

// Converts a profile value to an integer by the rules above; false when it is none.
bool ParseProfileInteger(const QString& text, int& value);
