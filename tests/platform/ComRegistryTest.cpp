// The class registry file and creation by class identifier, apart from any real server.
#include <dlfcn.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include "com/ComRegistry.h"
#include "com/ComRuntime.h"
#include "FullDisk.h"
#include "TempDir.h"

namespace {
// The two identifiers differ only in their first field, so a lookup must compare whole identifiers
// to tell the classes apart.
constexpr CLSID kClass = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
constexpr CLSID kOtherClass = {0x99999999, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};

// Points the registry at a fresh file for each test.
class ComRegistryTest : public ::testing::Test {
 protected:
  // Points the registry variable at a path in this test's own temporary folder. The reg folder is
  // not created here, so a test starts with no registry file.
  void SetUp() override {
    saved_ = qgetenv("TELVAR_COM_REGISTRY");
    qputenv("TELVAR_COM_REGISTRY", registry().toLocal8Bit());
  }
  // Restores the saved variable and clears this thread's error information, so an error one test
  // leaves behind cannot be read by the next.
  void TearDown() override {
    qputenv("TELVAR_COM_REGISTRY", saved_);
    SetErrorInfo(0, nullptr);
  }
  QString registry() const { return dir_.path(QStringLiteral("reg/com-registry.ini")); }
  // Fills every field with a value other than the default, so the read-back test can tell each
  // field was stored. 0x12000 is 73728 in decimal, the text the file is expected to hold.
  static TComClassEntry Entry(const QString& path) {
    TComClassEntry e;
    e.libraryPath = path;
    e.progId = QStringLiteral("Test.Class");
    e.threadingModel = QStringLiteral("Apartment");
    e.control = true;
    e.miscStatus = 0x12000;
    e.version = QStringLiteral("1.0");
    return e;
  }
  // Requests IUnknown, and by default only an in-process server, as a program creating a control
  // would.
  static HRESULT Create(const CLSID& clsid, void** object, DWORD context = CLSCTX_INPROC_SERVER) {
    return CoCreateInstance(clsid, nullptr, context, IID_IUnknown, object);
  }

  TempDir dir_;
  QByteArray saved_;
};

// kClass is registered twice; the second entry, with non-ASCII letters and a blank in its path,
// must replace the first and leave kOtherClass as it was.
TEST_F(ComRegistryTest, RegistrationReadsBackAndReplacesTheOlderOne) {
  ASSERT_EQ(ComRegisterClass(kClass, Entry(QStringLiteral("/opt/a/first.so"))), S_OK);
  ASSERT_EQ(ComRegisterClass(kOtherClass, Entry(QStringLiteral("/opt/other.so"))), S_OK);
  ASSERT_EQ(ComRegisterClass(kClass, Entry(QStringLiteral("/opt/b/Ünïcode second.so"))), S_OK);

  TComClassEntry read;
  ASSERT_EQ(ComLookupClass(kClass, &read), S_OK);
  EXPECT_EQ(read.libraryPath, QStringLiteral("/opt/b/Ünïcode second.so"));
  EXPECT_EQ(read.progId, QStringLiteral("Test.Class"));
  EXPECT_EQ(read.threadingModel, QStringLiteral("Apartment"));
  EXPECT_TRUE(read.control);
  EXPECT_EQ(read.miscStatus, 0x12000u);
  EXPECT_EQ(read.version, QStringLiteral("1.0"));

  const QByteArray text = dir_.read(QStringLiteral("reg/com-registry.ini"));
  // The identifier appears once in the file: the new entry replaced the old section instead of
  // adding a second one.
  EXPECT_EQ(text.count(GuidToString(kClass).toUtf8()), 1) << text.constData();
  EXPECT_TRUE(text.contains("MiscStatus=73728\n"));
  ASSERT_EQ(ComLookupClass(kOtherClass, &read), S_OK);
  EXPECT_EQ(read.libraryPath, QStringLiteral("/opt/other.so"));
}

TEST_F(ComRegistryTest, UnregisterRemovesOnlyThatClass) {
  ASSERT_EQ(ComRegisterClass(kClass, Entry(QStringLiteral("/opt/a.so"))), S_OK);
  ASSERT_EQ(ComRegisterClass(kOtherClass, Entry(QStringLiteral("/opt/b.so"))), S_OK);
  EXPECT_EQ(ComUnregisterClass(kClass), S_OK);
  TComClassEntry read;
  EXPECT_EQ(ComLookupClass(kClass, &read), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(ComLookupClass(kOtherClass, &read), S_OK);
  // Unregistering a class that is no longer there still gives S_OK.
  EXPECT_EQ(ComUnregisterClass(kClass), S_OK);  // not registered: nothing to do
}

// What the registry holds besides this runtime's sections stays as it stood, byte for byte.
TEST_F(ComRegistryTest, RewritingKeepsEveryOtherLineAndByte) {
  // The other text holds a CRLF line, a key before any section, a line without '=', and bytes that
  // are not valid UTF-8. Every byte must survive a rewrite.
  const QByteArray before =
      "; kept by hand\r\n"
      "Orphan=value before any section\n"
      "[{99999999-2222-3333-4444-555555555555}]\n"
      "InprocServer32=/opt/other.so\n"
      "Unknown key without value\n"
      "Latin1=\xE4\xF6\xFC and a bad byte \xFF\n"
      "\n";
  // The class's own old section, with a comment line and a blank line, must vanish as a whole on a
  // rewrite.
  const QByteArray ownSection = "[" + GuidToString(kClass).toUtf8() + "]\nInprocServer32=/opt/old.so\n# own\n\n";
  // The text ends without a newline, to see how the rewrite joins the new section to it.
  const QByteArray after = "[not a class]\nx=1";
  dir_.write(QStringLiteral("reg/com-registry.ini"), before + ownSection + after);

  ASSERT_EQ(ComRegisterClass(kClass, Entry(QStringLiteral("/opt/new.so"))), S_OK);
  const QByteArray text = dir_.read(QStringLiteral("reg/com-registry.ini"));
  // The old section is cut from the middle. The other text follows with a newline added after its
  // last line, and the new section is put at the end.
  EXPECT_TRUE(text.startsWith(before + after + "\n[" + GuidToString(kClass).toUtf8() + "]\nInprocServer32=/opt/new.so\n"))
      << text.constData();
  TComClassEntry read;
  ASSERT_EQ(ComLookupClass(kClass, &read), S_OK);
  EXPECT_EQ(read.libraryPath, QStringLiteral("/opt/new.so"));

  ASSERT_EQ(ComUnregisterClass(kClass), S_OK);
  // Unregistering removes the appended section, but the newline added after the last foreign line
  // stays.
  EXPECT_EQ(dir_.read(QStringLiteral("reg/com-registry.ini")), before + after + "\n");
}

// TFullDisk either mounts a small tmpfs or uses a write seam; the property records which one ran.
// Two registrations are made before the disk is filled, so there is an old file to keep.
TEST_F(ComRegistryTest, FullDiskFailsTheRegistrationAndKeepsTheOldFile) {
  TFullDisk disk;
  RecordProperty("disk", disk.Mounted() ? "tmpfs" : "write seam");
  qputenv("TELVAR_COM_REGISTRY", disk.path(QStringLiteral("com-registry.ini")).toLocal8Bit());
  ASSERT_EQ(ComRegisterClass(kClass, Entry(QStringLiteral("/opt/a.so"))), S_OK);
  ASSERT_EQ(ComRegisterClass(kOtherClass, Entry(QStringLiteral("/opt/other.so"))), S_OK);
  const QByteArray old = disk.read(QStringLiteral("com-registry.ini"));
  disk.Fill();
  EXPECT_EQ(ComRegisterClass(kClass, Entry(QStringLiteral("/opt/b.so"))), SELFREG_E_CLASS);
  // Unregistering must rewrite the file too, so on the full disk it fails with the same code.
  EXPECT_EQ(ComUnregisterClass(kClass), SELFREG_E_CLASS);
  EXPECT_EQ(disk.read(QStringLiteral("com-registry.ini")), old);
  // Besides the unchanged file, no other file is left in the folder after the failed writes.
  EXPECT_EQ(disk.files(), QStringList{"com-registry.ini"});
}

// The library registers itself at every start; a registry that already says so is not written again,
// so a full disk or a read-only home does not stop a program whose registration stands.
TEST_F(ComRegistryTest, RegisteringWhatTheFileAlreadySaysLeavesItUntouched) {
  TFullDisk disk;
  RecordProperty("disk", disk.Mounted() ? "tmpfs" : "write seam");
  const QString path = disk.path(QStringLiteral("com-registry.ini"));
  qputenv("TELVAR_COM_REGISTRY", path.toLocal8Bit());
  ASSERT_EQ(ComRegisterClass(kOtherClass, Entry(QStringLiteral("/opt/other.so"))), S_OK);
  ASSERT_EQ(ComRegisterClass(kClass, Entry(QStringLiteral("/opt/a.so"))), S_OK);
  struct stat before {};
  // The inode is taken before filling the disk. If it stays the same after re-registering, the
  // file was not replaced by a new one.
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
  const QByteArray old = disk.read(QStringLiteral("com-registry.ini"));
  disk.Fill();

  EXPECT_EQ(ComRegisterClass(kClass, Entry(QStringLiteral("/opt/a.so"))), S_OK);
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
  EXPECT_EQ(disk.read(QStringLiteral("com-registry.ini")), old);
  // Another library still needs the write, which the full disk refuses.
  EXPECT_EQ(ComRegisterClass(kClass, Entry(QStringLiteral("/opt/b.so"))), SELFREG_E_CLASS);
}

// One registry text to read, the lookup result it must give, and the library path expected when
// the lookup succeeds.
struct FileCase {
  const char* name;
  const char* text;  // %1 stands for the class identifier
  HRESULT expected;
  const char* path;  // expected library path when found
};
// Lets gtest print a case by its name.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class ComRegistryFileTest : public ComRegistryTest, public ::testing::WithParamInterface<FileCase> {};

// The %1 in the text is replaced by kClass in the form GuidToString gives, and the text is written
// as UTF-8 before the lookup reads it.
TEST_P(ComRegistryFileTest, ChecksWhatItReads) {
  const FileCase& c = GetParam();
  dir_.write(QStringLiteral("reg/com-registry.ini"),
             QString::fromUtf8(c.text).arg(GuidToString(kClass)).toUtf8());
  TComClassEntry read;
  EXPECT_EQ(ComLookupClass(kClass, &read), c.expected);
  if (c.expected == S_OK) {
    EXPECT_EQ(read.libraryPath, QString::fromUtf8(c.path));
  }
}

// The cases show what reading accepts: CRLF endings, blanks around names and values, any case of
// key names, and the last of two sections winning. A relative path gives REGDB_E_INVALIDVALUE,
// unlike a missing class. An identifier without braces, another class only, keys outside a section
// and garbage all count as not registered.
INSTANTIATE_TEST_SUITE_P(
    Files, ComRegistryFileTest,
    ::testing::Values(
        FileCase{"plain", "[%1]\nInprocServer32=/lib/x.so\n", S_OK, "/lib/x.so"},
        FileCase{"crlf_blanks_and_key_case", "[ %1 ]\r\n  inprocserver32 = /lib/x.so \r\n", S_OK, "/lib/x.so"},
        FileCase{"lower_case_identifier", "[{11111111-2222-3333-4444-555555555555}]\nInprocServer32=/l.so\n",
                 S_OK, "/l.so"},
        FileCase{"last_section_counts", "[%1]\nInprocServer32=/old.so\n[%1]\nInprocServer32=/new.so\n", S_OK,
                 "/new.so"},
        FileCase{"relative_path", "[%1]\nInprocServer32=lib/x.so\n", REGDB_E_INVALIDVALUE, ""},
        FileCase{"no_path", "[%1]\nProgID=X.Y\n", REGDB_E_CLASSNOTREG, ""},
        FileCase{"identifier_without_braces", "[11111111-2222-3333-4444-555555555555]\nInprocServer32=/l.so\n",
                 REGDB_E_CLASSNOTREG, ""},
        FileCase{"other_class_only", "[{99999999-2222-3333-4444-555555555555}]\nInprocServer32=/l.so\n",
                 REGDB_E_CLASSNOTREG, ""},
        FileCase{"keys_before_any_section", "InprocServer32=/l.so\n", REGDB_E_CLASSNOTREG, ""},
        FileCase{"binary_garbage", "\x01\xff[%1\n=\n", REGDB_E_CLASSNOTREG, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A lookup only reads: it creates neither the file nor its folder.
TEST_F(ComRegistryTest, MissingFileMeansNotRegistered) {
  TComClassEntry read;
  EXPECT_EQ(ComLookupClass(kClass, &read), REGDB_E_CLASSNOTREG);
  EXPECT_FALSE(dir_.exists(QStringLiteral("reg")));
}

// The refused values are a relative path, a path with line breaks that would add a section of its
// own, and a path ending in a blank. The crlf case shows that reading trims blanks around values,
// so the last path could not be read back as written. Nothing is written for any of them.
TEST_F(ComRegistryTest, ValuesThatWouldBreakTheFileAreRefused) {
  EXPECT_EQ(ComRegisterClass(kClass, Entry(QStringLiteral("relative.so"))), SELFREG_E_CLASS);
  EXPECT_EQ(ComRegisterClass(kClass, Entry(QStringLiteral("/a\n[x]\nInprocServer32=/b.so"))), SELFREG_E_CLASS);
  EXPECT_EQ(ComRegisterClass(kClass, Entry(QStringLiteral("/trailing blank.so "))), SELFREG_E_CLASS);
  EXPECT_FALSE(dir_.exists(QStringLiteral("reg/com-registry.ini")));
}

// A plain file named reg takes the place of the folder, so the registry cannot be created beneath
// it.
TEST_F(ComRegistryTest, UnwritableRegistryFailsTheRegistration) {
  dir_.write(QStringLiteral("reg"), "a file where the folder should be");
  EXPECT_EQ(ComRegisterClass(kClass, Entry(QStringLiteral("/opt/a.so"))), SELFREG_E_CLASS);
}

// With the registry variable unset, the path is TelvarCenter/com-registry.ini under
// XDG_CONFIG_HOME. The old XDG value is restored afterwards; isNull tells an unset variable from
// an empty one, so an unset one is unset again. TearDown restores the registry variable.
TEST_F(ComRegistryTest, DefaultPlaceIsTheUsersConfigFolder) {
  const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
  qunsetenv("TELVAR_COM_REGISTRY");
  qputenv("XDG_CONFIG_HOME", dir_.path(QStringLiteral("config")).toLocal8Bit());
  EXPECT_EQ(ComRegistryPath(), dir_.path(QStringLiteral("config/TelvarCenter/com-registry.ini")));
  if (savedConfig.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

// ---------------------------------------------------------------------------------------------
// Creation by class identifier
TEST_F(ComRegistryTest, UnregisteredClassIsReportedAsSuch) {
  // The out pointer starts as a non-null value, so the test can see that a failed creation sets it
  // to nullptr.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(Create(kClass, &object), REGDB_E_CLASSNOTREG);  // no file at all
  EXPECT_EQ(object, nullptr);
  // Registers only the other class, so the second attempt reads an existing file that lacks
  // kClass.
  ASSERT_EQ(ComRegisterClass(kOtherClass, Entry(QStringLiteral(TELVAR_TEST_MODULE))), S_OK);
  EXPECT_EQ(Create(kClass, &object), REGDB_E_CLASSNOTREG);  // file without this class
  EXPECT_EQ(object, nullptr);
  // The error description must name the class that was asked for.
  EXPECT_TRUE(TakeErrorDescription().contains(GuidToString(kClass)));
}

TEST_F(ComRegistryTest, MissingLibraryFailsCleanly) {
  // The registered path lies in a folder that does not exist, so loading must fail with
  // ERROR_MOD_NOT_FOUND_HRESULT and the description must name the path.
  ASSERT_EQ(ComRegisterClass(kClass, Entry(dir_.path(QStringLiteral("gone/AF_TRXEdit.ocx")))), S_OK);
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(Create(kClass, &object), ERROR_MOD_NOT_FOUND_HRESULT);
  EXPECT_EQ(object, nullptr);
  EXPECT_TRUE(TakeErrorDescription().contains(QStringLiteral("gone/AF_TRXEdit.ocx")));
}

TEST_F(ComRegistryTest, FileThatIsNoLibraryFailsCleanly) {
  // write returns the path of the file it made; its text is no loadable library, so it fails like
  // a missing one.
  const QString fake = dir_.write(QStringLiteral("fake.ocx"), "not an ELF file");
  ASSERT_EQ(ComRegisterClass(kClass, Entry(fake)), S_OK);
  void* object = nullptr;
  EXPECT_EQ(Create(kClass, &object), ERROR_MOD_NOT_FOUND_HRESULT);
  EXPECT_EQ(object, nullptr);
}

TEST_F(ComRegistryTest, LibraryWithoutTheExportFailsCleanly) {
  // The test module has no DllGetClassObject, so loading succeeds but the export lookup fails, and
  // the description names the missing function.
  ASSERT_EQ(ComRegisterClass(kClass, Entry(QStringLiteral(TELVAR_TEST_MODULE))), S_OK);
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(Create(kClass, &object), ERROR_PROC_NOT_FOUND_HRESULT);
  EXPECT_EQ(object, nullptr);
  EXPECT_TRUE(TakeErrorDescription().contains(QStringLiteral("DllGetClassObject")));
}

TEST_F(ComRegistryTest, RelativeLibraryPathIsNeverLoaded) {
  // The entry is written by hand, because ComRegisterClass refuses relative paths. The bare name
  // must be rejected as REGDB_E_INVALIDVALUE before any load.
  dir_.write(QStringLiteral("reg/com-registry.ini"),
             ("[" + GuidToString(kClass) + "]\nInprocServer32=libc.so.6\n").toUtf8());
  void* object = nullptr;
  EXPECT_EQ(Create(kClass, &object), REGDB_E_INVALIDVALUE);
  EXPECT_EQ(object, nullptr);
}

// Even a registered class is reported as not registered when only a local server is asked for. A
// null out pointer gives E_POINTER.
TEST_F(ComRegistryTest, OnlyInProcessServersExist) {
  ASSERT_EQ(ComRegisterClass(kClass, Entry(QStringLiteral(TELVAR_TEST_MODULE))), S_OK);
  void* object = nullptr;
  EXPECT_EQ(Create(kClass, &object, CLSCTX_LOCAL_SERVER), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CoCreateInstance(kClass, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr), E_POINTER);
}

// The program and every library it loads carry their own copy of the runtime; an error set in a
// library must reach the program.
TEST(ComErrorInfoAcrossModules, ErrorSetInALibraryReachesTheProgram) {
  // RTLD_LOCAL keeps the module's symbols to itself, so it uses its own copy of the runtime. The
  // error it reports must still be readable here through TakeErrorDescription.
  void* module = dlopen(TELVAR_TEST_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  using ReportFunction = HRESULT (*)(const char16_t*);
  auto report = reinterpret_cast<ReportFunction>(dlsym(module, "TelvarTestReportError"));
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report(u"Fehler im Editor"), E_UNEXPECTED);
  EXPECT_EQ(TakeErrorDescription(), QStringLiteral("Fehler im Editor"));
  // The module is closed only after the description has been taken.
  dlclose(module);
}
}  // namespace
