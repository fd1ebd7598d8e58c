#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTranslator>

#include "ProgramEntry.h"
#include "TempDir.h"

namespace {
struct LanguageCase {
  const char* name;
  bool withLibrary;
  const char* languageKey;  // nullptr: no settings file
  QLocale::Language user;
  const char* expectedCode;
  bool englishTexts;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class Language : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(Language, ChoosesCodeAndTexts) {
  const LanguageCase& c = GetParam();
  TempDir dir;
  if (c.withLibrary) {
    ASSERT_TRUE(QFile::copy(TELVAR_PROGRAM_DIR "telvarcenter.eng", dir.path("telvarcenter.eng")));
  }
  if (c.languageKey) dir.write("progfiles/TelvarCenter.ini", QByteArray("[DEFAULT]\r\nLANGUAGE=") + c.languageKey + "\r\n");
  TProgramEnvironment env{dir.path() + '/', c.user};
  QTranslator translator;
  EXPECT_EQ(ChooseLanguage(env, translator), c.expectedCode);
  EXPECT_EQ(QCoreApplication::translate("TMainForm", "Daten lesen"), c.englishTexts ? "Read data" : "Daten lesen");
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
  dir.write("telvarcenter.eng", "this is no translation");
  dir.write("progfiles/TelvarCenter.ini", "[DEFAULT]\r\nLANGUAGE=EN\r\n");
  QTranslator translator;
  EXPECT_EQ(ChooseLanguage({dir.path() + '/', QLocale::English}, translator), "DE");
  EXPECT_EQ(QCoreApplication::translate("TMainForm", "Daten lesen"), "Daten lesen");
}
