/*
 * Tests how the program picks its language and which texts it installs. Each language case builds
 * a temporary program folder, may copy the built English text library into it and may write a
 * settings file with a LANGUAGE key. It then calls ChooseLanguage with the user's system language
 * and checks the returned code and whether a main-window text comes out in English. The damage
 * cases change the built library one way each and expect German. The last suite checks that
 * LoadQtTranslation makes Qt's own message-box buttons follow the program's language.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "ProgramEntry.h"
#include "TempDir.h"

namespace {
struct LanguageCase {
  const char* name;
  bool withLibrary;
  const char* languageKey;  // nullptr: no settings file
  QLocale::Language user;
  // The code ChooseLanguage must return. It can differ from the texts shown: "FR" is returned
  // while the texts stay German.
  const char* expectedCode;
  // Whether the main window's "Daten lesen" must translate to "Read data" once the language is
  // chosen.
  bool englishTexts;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class Language : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(Language, ChoosesCodeAndTexts) {
  const LanguageCase& c = GetParam();
  TempDir dir;
  if (c.withLibrary) {
    // Without this copy there is no English library, so even an explicit EN must give DE.
    ASSERT_TRUE(QFile::copy(TELVAR_PROGRAM_DIR "telvarcenter.eng", dir.path("telvarcenter.eng")));
  }
  // The settings file uses CRLF lines under [DEFAULT]. With a null key no file is written, and the
  // NoSettingsFileMeansAuto case expects that to behave like AUTO.
  if (c.languageKey) dir.write("progfiles/TelvarCenter.ini", QByteArray("[DEFAULT]\r\nLANGUAGE=") + c.languageKey + "\r\n");
  TProgramEnvironment env{dir.path() + '/', c.user};
  QTranslator translator;
  EXPECT_EQ(ChooseLanguage(env, translator), c.expectedCode);
  EXPECT_EQ(QCoreApplication::translate("TMainForm", "Daten lesen"), c.englishTexts ? "Read data" : "Daten lesen");
  // Removing the translator keeps this case's English texts from reaching the translate check of
  // the next case.
  QCoreApplication::removeTranslator(&translator);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Language,
    ::testing::Values(
        LanguageCase{"NoLibraryKeepsGermanEvenForEN", false, "EN", QLocale::English, "DE", false},
        LanguageCase{"AutoOnGermanSystem", true, "AUTO", QLocale::German, "DE", false},
        LanguageCase{"AutoOnEnglishSystem", true, "AUTO", QLocale::English, "EN", true},
        LanguageCase{"NoSettingsFileMeansAuto", true, nullptr, QLocale::English, "EN", true},
        LanguageCase{"ExplicitEnglish", true, "EN", QLocale::German, "EN", true},
        LanguageCase{"ExplicitGerman", true, "DE", QLocale::English, "DE", false},
        LanguageCase{"QuotedValue", true, "\"EN\"", QLocale::German, "EN", true},
        LanguageCase{"UnknownValueKeepsGermanTexts", true, "FR", QLocale::English, "FR", false}),
    [](const auto& info) { return std::string(info.param.name); });
}  // namespace

TEST(Language, DamagedLibraryFallsBackToGerman) {
  TempDir dir;
  // The file has the library's name but holds plain text, so the EN setting must still yield DE.
  dir.write("telvarcenter.eng", "this is no translation");
  dir.write("progfiles/TelvarCenter.ini", "[DEFAULT]\r\nLANGUAGE=EN\r\n");
  QTranslator translator;
  EXPECT_EQ(ChooseLanguage({dir.path() + '/', QLocale::English}, translator), "DE");
  EXPECT_EQ(QCoreApplication::translate("TMainForm", "Daten lesen"), "Daten lesen");
}

// A damaged copy of the English texts is refused before the translator reads it: the program runs
// in German, whatever byte is damaged (one in the middle of a text would otherwise show).
struct DamageCase {
  const char* name;
  QByteArray (*damage)(QByteArray bytes);
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedLanguageLibrary : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedLanguageLibrary, IsRefusedAndTheProgramRunsInGerman) {
  QFile built(TELVAR_PROGRAM_DIR "telvarcenter.eng");
  ASSERT_TRUE(built.open(QIODevice::ReadOnly));
  const QByteArray original = built.readAll();
  const QByteArray damaged = GetParam().damage(original);
  // Guards against a damage that changes nothing. For example, LetterOfAText returns the bytes
  // unchanged when "Read data" is not found, and this assertion stops the test there.
  ASSERT_NE(damaged, original);
  TempDir dir;
  dir.write("telvarcenter.eng", damaged);
  dir.write("progfiles/TelvarCenter.ini", "[DEFAULT]\r\nLANGUAGE=EN\r\n");
  QTranslator translator;
  EXPECT_EQ(ChooseLanguage({dir.path() + '/', QLocale::English}, translator), "DE");
  EXPECT_EQ(QCoreApplication::translate("TMainForm", "Daten lesen"), "Daten lesen");
  QCoreApplication::removeTranslator(&translator);
}

// Where the English text "Read data" stands in the compiled texts (UTF-16, big-endian).
qsizetype ReadDataText(const QByteArray& bytes) {
  const QString text = "Read data";
  QByteArray utf16;
  // Each character is split into its high byte and then its low byte. For example, 'R' (0x0052)
  // becomes 0x00 0x52.
  for (QChar c : text) utf16 += char(c.unicode() >> 8), utf16 += char(c.unicode() & 0xFF);
  return bytes.indexOf(utf16);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedLanguageLibrary,
    ::testing::Values(
        DamageCase{"LetterOfAText",
                   [](QByteArray b) {
                     const qsizetype at = ReadDataText(b);
                     // `at` points at the high byte of 'R', so `at + 1` is its low byte 0x52,
                     // which becomes 'X'.
                     if (at >= 0) b[at + 1] = 'X';  // "Xead data"
                     return b;
                   }},
        DamageCase{"FirstByte", [](QByteArray b) { b[0] = char(b[0] ^ 0x01); return b; }},
        DamageCase{"MiddleByte", [](QByteArray b) { b[b.size() / 2] = char(b[b.size() / 2] ^ 0x80); return b; }},
        DamageCase{"LastByte", [](QByteArray b) { b[b.size() - 1] = char(b[b.size() - 1] ^ 0x01); return b; }},
        DamageCase{"CutShort", [](QByteArray b) { b.chop(1); return b; }},
        DamageCase{"ByteAppended", [](QByteArray b) { return b + '\0'; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Qt's own texts follow the program's language: the buttons of a question box read German in the
// German program and English in the English one.
struct QtTextsCase {
  const char* code;
  // The expected result of LoadQtTranslation. EN expects false and still English buttons, because
  // Qt's own texts are English without any translation.
  bool loaded;
  const char* yes;
  const char* no;
};

void PrintTo(const QtTextsCase& c, std::ostream* os) { *os << c.code; }

class QtTexts : public ::testing::TestWithParam<QtTextsCase> {};

TEST_P(QtTexts, FollowTheProgramsLanguage) {
  const QtTextsCase& c = GetParam();
  QTranslator translator;
  EXPECT_EQ(LoadQtTranslation(c.code, translator), c.loaded);
  {
    // The buttons take their text when the box is built. The inner scope destroys the box before
    // the translator is removed.
    QMessageBox box(QMessageBox::Question, "Bestätigen", "Wirklich?", QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QString::fromUtf8(c.yes));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QString::fromUtf8(c.no));
  }
  QCoreApplication::removeTranslator(&translator);
}

// FR loads the German Qt texts, matching the program, which keeps its German texts for unknown
// codes.
INSTANTIATE_TEST_SUITE_P(Languages, QtTexts,
                         ::testing::Values(QtTextsCase{"DE", true, "&Ja", "&Nein"},
                                           QtTextsCase{"EN", false, "&Yes", "&No"},
                                           // Unknown codes keep the German texts of the program.
                                           QtTextsCase{"FR", true, "&Ja", "&Nein"}),
                         [](const auto& info) { return std::string(info.param.code); });
