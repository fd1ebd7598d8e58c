// An editor frame through the control, acted on as a user does.
#include "FrameHostTest.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <deque>

#include "UserInput.h"

// Builders for the rows' actions; the fields are kind, control name, an index (item, key, repeat
// count, language id or column) and text.
TUserAction Toggle(const char* list, int item) { return {TUserAction::Toggle, list, item, ""}; }
TUserAction Space(const char* list, int item) { return {TUserAction::Space, list, item, ""}; }
TUserAction Choose(const char* combo, int item) { return {TUserAction::Choose, combo, item, ""}; }
TUserAction Click(const char* button) { return {TUserAction::Click, button, 0, ""}; }
TUserAction ClickRadio(const char* group, int item) { return {TUserAction::ClickRadio, group, item, ""}; }
// The Qt::Key travels in the int index and is cast back in Do.
TUserAction Key(const char* control, Qt::Key key) { return {TUserAction::Key, control, key, ""}; }
TUserAction KeyUp(const char* upDown, int times) { return {TUserAction::KeyUp, upDown, times, ""}; }
TUserAction KeyDown(const char* upDown, int times) { return {TUserAction::KeyDown, upDown, times, ""}; }
TUserAction Type(const char* combo, const char* text) { return {TUserAction::Type, combo, 0, text}; }
TUserAction Replace(const char* edit, const char* text) { return {TUserAction::Replace, edit, 0, text}; }
TUserAction ReplaceAndEnter(const char* edit, const char* text) { return {TUserAction::ReplaceEnter, edit, 0, text}; }
TUserAction Language(int id) { return {TUserAction::Language, "", id, ""}; }
TUserAction Load(const char* hex) { return {TUserAction::Load, "", 0, hex}; }
// The action keeps only a const char* into the Latin-1 bytes; the static deque holds every
// converted text for the whole run, and emplace_back on a deque leaves earlier elements in place,
// so pointers from earlier calls stay valid.
TUserAction Load(const QString& hex) {
  static std::deque<QByteArray> texts;
  return Load(texts.emplace_back(hex.toLatin1()).constData());
}
TUserAction Default() { return {TUserAction::Default, "", 0, ""}; }
TUserAction TypeInCell(const char* grid, int row, int column, const char* keys) {
  // The column goes in index and the row in the fifth field.
  return {TUserAction::Cell, grid, column, keys, row};
}

void PrintTo(const TEditCase& c, std::ostream* os) { *os << c.name; }

// Builds the cases that every frame must pass for loads of the wrong length, chosen by its
// TLengthRule; each case is (name, first load, actions, last report, report count).
std::vector<TEditCase> FrameContractCases(const TFrameContract& frame) {
  const QString& record = frame.Record;
  const QString longer = record + frame.Tail;
  std::vector<TEditCase> cases;
  if (frame.Rule == TLengthRule::Exact) {
    // chopped(2) removes the last two hex digits, i.e. one byte, so 8 digits become 6; refused
    // data reports nothing, hence a null QString and a count of 0.
    cases.push_back({"OneByteShortIsRefused", record.chopped(2), {}, QString(), 0});
    cases.push_back({"LongerDataIsRefused", longer, {}, QString(), 0});
    cases.push_back({"NoBytesAreRefused", QStringLiteral(""), {}, QString(), 0});
    // A refused load after a good one adds no report: the record stays the last report, and the
    // count stays 1.
    cases.push_back({"RefusedDataAfterARecordReportsNothing", record, {Load(frame.Short)}, record, 1});
    cases.push_back({"ARecordAfterRefusedData", frame.Short, {Load(record)}, record, 1});
  } else {
    // Short data is padded with the rest of Zero: a Short of "0102" and a Zero of "00000000" give
    // "01020000".
    cases.push_back({"ShortDataReadsZero", frame.Short, {}, frame.Short + frame.Zero.mid(frame.Short.size()), 1});
    cases.push_back({"NoBytesReadAsZero", QStringLiteral(""), {}, frame.Zero, 1});
    cases.push_back({"NoBytesAfterARecordReadAsZero", frame.Record, {Load(QStringLiteral(""))}, frame.Zero, 2});
    // The host keeps what the frame shows, not the bytes it handed in.
    cases.push_back({"CompletedLoadIsReportedAgain", frame.Zero, {Load(frame.Zero.left(frame.Short.size()))}, frame.Zero, 2});
  }
  // Under every rule, a load equal to the last report adds none, so only the first load counts.
  cases.push_back({"LoadEqualToTheLastReportReportsNothing", record, {Load(record)}, record, 1});
  if (frame.Rule == TLengthRule::Tail) {
    // Under Tail, bytes past the record are kept and reported, and a later load without them drops
    // them, which makes two reports in all.
    cases.push_back({"TailKept", longer, {}, longer, 1});
    cases.push_back({"HostLoadWithoutTailDropsIt", longer, {Load(record)}, record, 2});
  }
  if (frame.Rule == TLengthRule::Drop) cases.push_back({"BytesPastTheRecordAreDropped", longer, {}, record, 1});
  // Frames without default data get no default cases.
  if (frame.Default.isEmpty()) return cases;
  cases.push_back({"DefaultData", QString(), {Default()}, frame.Default, 1});
  // Unlike an equal load, each Default call reports even when the data are unchanged: one load and
  // two defaults give 3.
  cases.push_back({"DefaultIsAlwaysReported", frame.Default, {Default(), Default()}, frame.Default, 3});
  // Under Tail, the default replaces only the record part and keeps the loaded tail.
  if (frame.Rule == TLengthRule::Tail)
    cases.push_back({"DefaultKeepsTheTail", longer, {Default()}, frame.Default + frame.Tail, 2});
  else
    cases.push_back({"DefaultOverARecord", record, {Default()}, frame.Default, 2});
  return cases;
}

void TFrameHostTest::Start(const char* typeCode, const char* frameName) {
  // Each Start makes a new TTestHost, replacing the host of any earlier Start.
  host = std::make_unique<TTestHost>();
  host->Window()->show();
  ASSERT_EQ(host->Activate(QString::fromLatin1(typeCode)), S_OK);
  ASSERT_NE(host->ShownFrame(), nullptr);
  // The shown frame's objectName must equal frameName, which checks that the type code opens the
  // expected frame.
  ASSERT_EQ(host->ShownFrame()->objectName(), QString::fromLatin1(frameName));
}

void TFrameHostTest::Run(const TEditCase& c) {
  // A null input skips the first load, as the DefaultData case needs; an empty but non-null string
  // is loaded like any other data.
  if (!c.input.isNull()) {
    ASSERT_EQ(host->InitializeData(c.input), S_OK);
  }
  for (const TUserAction& a : c.actions) ASSERT_NO_FATAL_FAILURE(Do(a));
  // The texts are compared as std::string so that a mismatch prints as readable text.
  EXPECT_EQ(Last().toStdString(), c.expected.toStdString());
  EXPECT_EQ(Reports(), c.reports);
}

QWidget* TFrameHostTest::FindWidget(const QString& path) const {
  QWidget* scope = host ? host->ShownFrame() : nullptr;
  QString name = path;
  // For "panel/name", the panel is found in the shown frame first and the name is then looked up
  // inside it; with no slash, or a slash at position 0, the whole path is one name, and a panel
  // that is not found gives null.
  if (const int slash = path.indexOf('/'); slash > 0 && scope) {
    scope = scope->findChild<QWidget*>(path.left(slash));
    name = path.mid(slash + 1);
  }
  return scope ? scope->findChild<QWidget*>(name) : nullptr;
}

QStringList TFrameHostTest::Checked(const char* list) const {
  QStringList texts;
  const auto* l = Find<QListWidget>(list);
  for (int i = 0; l && i < l->count(); ++i)
    if (l->item(i)->checkState() == Qt::Checked) texts << l->item(i)->text();
  return texts;
}

QStringList TFrameHostTest::Items(const char* list) const {
  QStringList texts;
  const auto* l = Find<QListWidget>(list);
  for (int i = 0; l && i < l->count(); ++i) texts << l->item(i)->text();
  return texts;
}

bool TFrameHostTest::ItemEnabled(const char* list, int item) const {
  const auto* l = Find<QListWidget>(list);
  return l && l->item(item) && (l->item(item)->flags() & Qt::ItemIsEnabled);
}

QStringList TFrameHostTest::ShownPanels(const char* container) const {
  QStringList names;
  const QWidget* c = Find(container);
  // The result is empty for a missing or hidden container or one without a layout; names follow
  // the layout's order and leave out hidden widgets and names ending in Headline.
  if (!c || c->isHidden() || !c->layout()) return names;
  for (int i = 0; i < c->layout()->count(); ++i) {
    const QWidget* w = c->layout()->itemAt(i)->widget();
    if (w && !w->isHidden() && !w->objectName().endsWith(QLatin1String("Headline"))) names << w->objectName();
  }
  return names;
}

// Unlike ShownPanels, hidden controls count here too; only unnamed ones are left out, and the
// names are sorted.
QStringList TFrameHostTest::PanelControls(const QString& panel) const {
  QStringList names;
  if (const QWidget* p = Find(panel))
    for (const QWidget* w : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!w->objectName().isEmpty()) names << w->objectName();
  names.sort();
  return names;
}

QStringList TFrameHostTest::Reported() const {
  QStringList records;
  for (const auto& e : host->HexEvents) records << e.HexStr;
  return records;
}

void TFrameHostTest::Do(const TUserAction& a) {
  switch (a.kind) {
    case TUserAction::Toggle:
      ASSERT_NO_FATAL_FAILURE(ClickCheckBox(Find<QListWidget>(a.name), a.index));
      break;
    case TUserAction::Space:
      ASSERT_NO_FATAL_FAILURE(PickAndPressSpace(Find<QListWidget>(a.name), a.index));
      break;
    case TUserAction::Choose:
      ASSERT_NO_FATAL_FAILURE(ChooseItem(Find<QComboBox>(a.name), a.index));
      break;
    case TUserAction::Click:
      ASSERT_NO_FATAL_FAILURE(ClickButton(Find<QAbstractButton>(a.name)));
      break;
    case TUserAction::ClickRadio: {
      // The group's radio buttons in the order of its items.
      const QWidget* group = Find(a.name);
      ASSERT_NE(group, nullptr);
      const QList<QRadioButton*> buttons = group->findChildren<QRadioButton*>();
      // Both bounds are checked because the index comes straight from the case's row.
      ASSERT_TRUE(a.index >= 0 && a.index < buttons.size()) << a.name << " has no item " << a.index;
      ASSERT_NO_FATAL_FAILURE(ClickButton(buttons[a.index]));
      break;
    }
    case TUserAction::Key:
      ASSERT_NO_FATAL_FAILURE(PressKey(Find(a.name), static_cast<Qt::Key>(a.index)));
      break;
    case TUserAction::KeyUp:
    case TUserAction::KeyDown:
      // Find runs again before each press, so the control is looked up by name every time.
      for (int i = 0; i < a.index; ++i)
        ASSERT_NO_FATAL_FAILURE(PressKey(Find(a.name), a.kind == TUserAction::KeyUp ? Qt::Key_Up : Qt::Key_Down));
      break;
    case TUserAction::Type: {
      auto* combo = Find<QComboBox>(a.name);
      ASSERT_NE(combo, nullptr);
      ASSERT_NO_FATAL_FAILURE(TypeText(combo->lineEdit(), QString::fromUtf8(a.text)));
      break;
    }
    case TUserAction::Replace:
    case TUserAction::ReplaceEnter: {
      auto* edit = Find<QLineEdit>(a.name);
      ASSERT_NO_FATAL_FAILURE(ReplaceText(edit, QString::fromUtf8(a.text)));
      // ReplaceEnter sends a Return key to the edit after the replaced text.
      if (a.kind == TUserAction::ReplaceEnter) QTest::keyClick(edit, Qt::Key_Return);
      break;
    }
    case TUserAction::Language:
      host->Control().set_LanguageId(static_cast<signed char>(a.index));
      break;
    case TUserAction::Load:
      ASSERT_EQ(host->InitializeData(QString::fromLatin1(a.text)), S_OK);
      break;
    case TUserAction::Default:
      ASSERT_EQ(host->InitializeDefaultData(), S_OK);
      break;
    case TUserAction::Cell:
      // The row comes from a.row and the column from index.
      ASSERT_NO_FATAL_FAILURE(TypeIntoCell(Find<QAbstractItemView>(a.name), a.row, a.index, QString::fromUtf8(a.text)));
      break;
  }
}

// Each clbQpx item must lie inside the viewport and be at least as wide as its size hint; each
// panel pnl0, pnl1 and so on, and each combo cb0, cb1 and so on, must have panelWidth; every combo
// on the panels must be 140 wide and inside its panel; and the total number of those combos must
// equal combos.
void TFrameHostTest::ExpectLettersWholeAndDesignedPanels(int panels, int panelWidth, int combos, int language) const {
  auto* qpx = Find<QListWidget>("clbQpx");
  ASSERT_NE(qpx, nullptr);
  for (int i = 0; i < qpx->count(); ++i) {
    const QRect item = qpx->visualItemRect(qpx->item(i));
    EXPECT_TRUE(qpx->viewport()->rect().contains(item)) << "language " << language << " letter " << i;
    EXPECT_GE(item.width(), qpx->sizeHintForIndex(qpx->model()->index(i, 0)).width()) << "letter " << i;
  }
  int found = 0;
  for (int p = 0; p < panels; ++p) {
    QWidget* panel = FindWidget(QStringLiteral("pnl%1").arg(p));
    ASSERT_NE(panel, nullptr) << "pnl" << p;
    EXPECT_EQ(panel->width(), panelWidth) << "pnl" << p;
    EXPECT_EQ(Find(QStringLiteral("cb%1").arg(p))->width(), panelWidth) << "cb" << p;
    for (const QComboBox* combo : panel->findChildren<QComboBox*>()) {
      ++found;
      const std::string name = combo->objectName().toStdString();
      EXPECT_EQ(combo->width(), 140) << name;
      EXPECT_TRUE(panel->rect().contains(combo->geometry())) << name;
    }
  }
  EXPECT_EQ(found, combos);
}

void TFrameHostTest::ExpectEveryComboListShowsItsItemsWhole(int language) const {
  QList<QComboBox*> combos;
  // Only combos that are visible within the frame and enabled are opened, since the others cannot
  // take a user's click.
  for (QComboBox* combo : host->ShownFrame()->findChildren<QComboBox*>())
    if (combo->isVisibleTo(host->ShownFrame()) && combo->isEnabled()) combos << combo;
  ASSERT_FALSE(combos.isEmpty());
  for (QComboBox* combo : combos) {
    const std::string name = combo->objectName().toStdString();
    ASSERT_NO_FATAL_FAILURE(OpenList(combo)) << name;
    EXPECT_EQ(ItemsCutInOpenList(combo), QStringList()) << "language " << language << " " << name;
    // The list stays on the screen.
    const QWidget* list = combo->view()->window();
    EXPECT_TRUE(list->screen()->geometry().contains(list->frameGeometry())) << name;
    // Escape closes the list before the next combo is opened; qWaitFor waits up to 5000 ms for it
    // to hide, and a list that stays open fails the test.
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !combo->view()->isVisible(); }, 5000)) << name << ": its list stays open";
  }
}
