// The tests' editor frame.
#include "FrameTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QVariantList>

#include "RecordBytes.h"
#include "widgets/CheckListBox.h"
#include "widgets/CheckLists.h"
#include "widgets/UpDown.h"

// Byte 0 gives the letters and byte 1 the count; for example "01" gives Letters 0x01 and Count 0,
// because the missing byte reads as zero.
TRecordTest TRecordTest::Decode(const std::uint8_t* data, int count) {
  const auto b = RecordBytes<kLength>(data, count);
  TRecordTest record;
  record.Letters = b[0];
  record.Count = b[1];
  return record;
}

// The bytes are written in the order Decode reads them, so Decode(Encode()) returns the same
// record.
QByteArray TRecordTest::Encode() const {
  QByteArray bytes;
  bytes.append(static_cast<char>(Letters));
  bytes.append(static_cast<char>(Count));
  return bytes;
}

TFrameTest::TFrameTest(QWidget* parent) : TRecordFrame(parent) { Build(); }

// Build runs first, because SetLanguageId sets the text of lbTest.
TFrameTest::TFrameTest(int languageId, QWidget* owner) : TRecordFrame(languageId, owner) {
  Build();
  FProgId = QStringLiteral("TST01");
  SetLanguageId(languageId);
}

void TFrameTest::Build() {
  auto* layout = new QVBoxLayout(this);
  lbTest = new QLabel(this);
  lbTest->setObjectName(QStringLiteral("lbTest"));
  clbTest = new TCheckListBox(this);
  clbTest->setObjectName(QStringLiteral("clbTest"));
  // The letters in the order of the columns, not of their bits.
  for (const char* letter : {"A", "E", "B", "F", "C", "G", "D", "H"}) clbTest->AddItem(QString::fromLatin1(letter));
  clbTest->SetColumns(4);
  udTest = new TUpDown(this);
  udTest->setObjectName(QStringLiteral("udTest"));
  // With the range 0 to 255, the position always fits in byte 1, where BuildHexString casts it to
  // one byte.
  udTest->setRange(0, 255);
  lbEtageText = new QLabel(QStringLiteral("Etage"), this);
  lbEtageText->setObjectName(QStringLiteral("lbEtageText"));
  edEtageText = new QLineEdit(QStringLiteral("EG"), this);
  edEtageText->setObjectName(QStringLiteral("edEtageText"));
  // Like the frames whose floor text starts hidden.
  lbEtageText->hide();
  edEtageText->hide();
  for (QWidget* w : {static_cast<QWidget*>(lbTest), static_cast<QWidget*>(clbTest), static_cast<QWidget*>(udTest),
                     static_cast<QWidget*>(lbEtageText), static_cast<QWidget*>(edEtageText)})
    layout->addWidget(w);
  // Both controls report through ControlChanged, which stays silent while a record is being
  // loaded.
  connect(clbTest, &TCheckListBox::clickCheck, this, [this](int) { ControlChanged(); });
  connect(udTest, &TUpDown::click, this, [this] { ControlChanged(); });
}

void TFrameTest::SetLanguageId(int value) {
  TFrameTelvar::SetLanguageId(value);
  // Each call adds its value to the end of the list, so the property holds every language in the
  // order it was set.
  QVariantList calls = property("LanguageCalls").toList();
  calls << value;
  setProperty("LanguageCalls", calls);
  // Languages other than 0 and 1 leave the label's text as it was.
  if (value == 0)
    lbTest->setText(QStringLiteral("Anzahl"));
  else if (value == 1)
    lbTest->setText(QStringLiteral("Count"));
}

void TFrameTest::ShowRecord(const TRecordTest& record) {
  // The old checks are cleared first; otherwise letters of the previous record would stay checked.
  ClearChecks(clbTest);
  LetterBitsToChecks(clbTest, record.Letters);
  // The throw comes after the letters are shown but before the up-down is set, so a failing record
  // leaves the frame partly updated.
  if (record.Count == 0xEE) throw EFrameError(QStringLiteral("Testfehler beim Dekodieren"));
  udTest->SetPosition(record.Count);
}

// The default "0105" gives Letters 0x01 and Count 5.
void TFrameTest::InitializeDefaultData() { LoadDefaultData(QString::fromLatin1(kDefaultData)); }

QString TFrameTest::BuildHexString() {
  TRecordTest record;
  record.Letters = ChecksToLetterBits(clbTest);
  record.Count = static_cast<std::uint8_t>(udTest->Position());
  // For example, letter bits 0x01 and position 5 give "0105", followed by the hex text of the
  // tail.
  return BytesToHexString(record.Encode()) + Tail.Hex();
}

void TFrameTest::ControlChanged() {
  if (Loading()) return;
  Report();
}
