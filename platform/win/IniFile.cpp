/*
 * Reads a profile file once into a list of lines that keep their original text, plus the parsed
 * names and value for headers and key lines. Lookups scan the list from the top, so the first
 * matching section and key win. Each write edits the list, and Save rewrites every line as
 * Windows-1252 with CR LF ends.
 */
#include "win/IniFile.h"

#include <stdexcept>

#include "win/CodePage1252.h"

namespace {
bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString StripQuotes(const QString& v) {
  if (v.size() >= 2 && v.front() == u'"' && v.back() == u'"') return v.mid(1, v.size() - 2);
  return v;
}
}  // namespace

// Accepts only an optional sign and decimal digits, after trimming blanks; "", "+" and "12a" give
// false and leave value untouched.
bool ParseProfileInteger(const QString& text, int& value) {
  const QString t = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) negative = t[i++] == u'-';
  if (i == t.size()) return false;
  qint64 v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < u'0' || t[i] > u'9') return false;
    v = v * 10 + (t[i].unicode() - u'0');
    // Stopping above INT_MAX + 1 keeps v from overflowing on long digit strings yet lets
    // "-2147483648" through; "2147483648" passes here and is refused once the sign is applied.
    if (v > qint64(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) return false;
  value = int(v);
  return true;
}

TIniFile::TIniFile(QString fileName) : fileName_(std::move(fileName)) {
  QByteArray bytes;
  readState_ = ReadWholeFile(fileName_, kMaxBytes, &bytes);
  if (readState_ == TFileRead::Ok) Parse(bytes);
}

void TIniFile::Parse(const QByteArray& bytes) {
  lines_.clear();
  const QString text = FromCp1252(bytes);
  QString current;
  qsizetype start = 0;
  // Splits on LF and drops one trailing CR per line. The empty piece after a final line break, or
  // of an empty file, is no line, so "a\r\nb\r\n" gives two lines.
  while (start <= text.size()) {
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0) end = text.size();
    QString raw = text.mid(start, end - start);
    if (raw.endsWith(u'\r')) raw.chop(1);
    if (!(end == text.size() && raw.isEmpty())) {
      Line line{raw, {}, {}, {}, false, false};
      const QString t = raw.trimmed();
      if (t.startsWith(u'[')) {
        const qsizetype close = t.indexOf(u']');
        // The section name runs to the first ']', or to the end of the line when there is none;
        // key lines up to the next header belong to it.
        current = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
        line.isSection = true;
        line.section = current;
      } else if (!t.startsWith(u';')) {
        const qsizetype eq = t.indexOf(u'=');
        // A line that starts with '=' or holds none stays a plain line: it is kept for rewriting
        // but never found as a key.
        if (eq > 0) {
          line.isKey = true;
          line.section = current;
          line.key = t.left(eq).trimmed();
          line.value = t.mid(eq + 1).trimmed();
        }
      }
      lines_.push_back(std::move(line));
    }
    start = end + 1;
  }
}

const TIniFile::Line* TIniFile::Find(const QString& section, const QString& key) const {
  for (const Line& l : lines_)
    if (l.isKey && SameName(l.section, section) && SameName(l.key, key)) return &l;
  return nullptr;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  const Line* l = Find(section, key);
  return l ? StripQuotes(l->value) : def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  const Line* l = Find(section, key);
  int v = 0;
  return l && ParseProfileInteger(StripQuotes(l->value), v) ? v : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const QString& section) const {
  for (const Line& l : lines_)
    if (l.isSection && SameName(l.section, section)) return true;
  return false;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
  return Find(section, key) != nullptr;
}

QStringList TIniFile::ReadSections() const {
  QStringList out;
  for (const Line& l : lines_)
    if (l.isSection && !out.contains(l.section, Qt::CaseInsensitive)) out << l.section;
  return out;
}

QStringList TIniFile::ReadSection(const QString& section) const {
  QStringList out;
  for (const Line& l : lines_)
    if (l.isKey && SameName(l.section, section) && !out.contains(l.key, Qt::CaseInsensitive))
      out << l.key;
  return out;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& text) {
  // A line break inside a value would end its line and start lines of its own (sections, keys):
  // line breaks are dropped.
  QString value = text;
  value.remove(u'\r');
  value.remove(u'\n');
  Line newLine{key + u'=' + value, section, key, value.trimmed(), false, true};
  // Replace the key where it stands, else append it after the section's last line.
  qsizetype insertAt = -1;
  bool inSection = false;
  for (qsizetype i = 0; i < qsizetype(lines_.size()); ++i) {
    Line& l = lines_[i];
    if (l.isSection) {
      inSection = SameName(l.section, section);
      // A repeated header of the same section restarts the insertion point, so a new key goes into
      // the last such section; lines of other sections are passed over.
      if (inSection) insertAt = i + 1;
      continue;
    }
    if (!inSection) continue;
    if (l.isKey && SameName(l.key, key)) {
      // The existing spelling of the section and key is kept, since names match regardless of
      // case; the line is rewritten without its former spacing.
      newLine.section = l.section;
      newLine.key = l.key;
      newLine.text = l.key + u'=' + value;
      l = std::move(newLine);
      Save();
      return;
    }
    // Blank lines after a section's last entry do not move the insertion point, so the new key
    // lands before them.
    if (!l.text.trimmed().isEmpty()) insertAt = i + 1;
  }
  if (insertAt < 0) {
    // A missing section is appended, with a blank line before it unless the file already ends with
    // one.
    if (!lines_.empty() && !lines_.back().text.trimmed().isEmpty()) lines_.push_back(Line{});
    lines_.push_back(Line{u'[' + section + u']', section, {}, {}, true, false});
    insertAt = qsizetype(lines_.size());
  }
  lines_.insert(lines_.begin() + insertAt, std::move(newLine));
  Save();
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::Save() const {
  // A file that was there but could not be read would lose everything but this key.
  if (readState_ == TFileRead::Unreadable || readState_ == TFileRead::TooLarge)
    throw std::runtime_error(("cannot write " + fileName_ + ": the file could not be read").toStdString());
  QByteArray bytes;
  for (const Line& l : lines_) {
    bytes += ToCp1252(l.text);
    bytes += kCrLf;
  }
  QString error;
  if (!WriteWholeFile(fileName_, bytes, &error))
    throw std::runtime_error(("cannot write " + fileName_ + ": " + error).toStdString());
}
