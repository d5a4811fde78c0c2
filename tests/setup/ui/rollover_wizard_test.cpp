// "Rollover Wizard for Next Year" from the File menu: the proposed year end,
// the tree's locks and removals, the keep boxes, the new year's file, and
// last year's farm coming back whole when the new year is not saved.
#include "files/farm_file_writer.h"
#include "ledgers/grid_rules.h"
#include "setup/rollover.h"
#include "setup/ui/setup_window_fixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

#include "setup/ui/rollover_wizard.h"
#include "shell/status_panel.h"

using namespace rb;
using uitest::cellOf;
using uitest::child;
using uitest::FarmSpec;
using uitest::SetupHarness;
using Wizard = ui::TfrmWIzard;
using Strings = std::vector<std::string>;

namespace {

// Row index on the cow-calf sheet. Rollover clears this row while row 0 keeps its value.
constexpr int kEndingInventory = 8;  // the cow-calf sheet's "Ending Inv." row

// Three herds, the first with 40 cows on hand at the year end; a grain
// enterprise with two crops; one revenue and one expense line shared by the
// herds.
FarmSpec ranch() {
  // The middle herd can be removed, so Fall Herd's renumbering from cowcalf3 to cowcalf2 is
  // visible. The leap-day year end makes the wizard propose 28 February 2025.
  FarmSpec farmSpec;
  farmSpec.cowcalf = {"Home Herd", "Heifers", "Fall Herd"};
  farmSpec.grain = {{"Cereals", {"Barley", "Oats"}}};
  farmSpec.yearEnd = "29-02-2024";
  return farmSpec;
}

// Appends and posts an empty record, then types each named cell into the last record through the
// farm-level typing routine.
void typeLine(Farm& farm, const char* table, const std::vector<std::pair<const char*, const char*>>& cells) {
  MemTable& ledger = farm.table(table);
  ledger.Append();
  ledger.Post();
  for (const auto& [column, text] : cells) rb::typeIntoCell(farm, ledger, ledger.RecordCount() - 1, ledger.FieldIndex(column), text);
}

// Last year's farm, filled in and saved as the window's current file.
void fillAndSave(SetupHarness& harness) {
  Farm& farm = harness.farm();
  MemTable& herd = farm.enterpriseTable("cowcalf1");
  rb::typeIntoCell(farm, herd, 0, herd.FieldIndex("cowsbredheifers"), "40");  // and so 40 at the end
  // Revenue is shared to cowcalf1 and cowcalf3. Expenses are shared 3, 1 and 2 across the three
  // herds, so dropping Heifers shows which shares survive.
  typeLine(farm, "memRevenue", {{"Description", "Calves"}, {"Dollars", "52000"}, {"Category", "Calves"},
                                {"cowcalf1", "1"}, {"cowcalf3", "1"}});
  typeLine(farm, "memExpenses", {{"Description", "Hay"}, {"Dollars", "9000"}, {"Category", "Winter feed"},
                                 {"cowcalf1", "3"}, {"cowcalf2", "1"}, {"cowcalf3", "2"}});
  // Writes the filled farm to the current file, so the test can prove last year's bytes stay the
  // same through the rollover.
  SaveFarmFile(farm, harness.window->currentFile().toStdString());
}

void click(Wizard& wizard, const char* button) { uitest::clickButton(wizard, button); }
// One character each for btnPrevious, btnNext and btnFinish. "-+-" on the first page means only
// Next is enabled.
QString buttons(Wizard& wizard) { return uitest::enabledButtons(wizard, {"btnPrevious", "btnNext", "btnFinish"}); }

// The tree as text: each node's name and state, crops indented.
QStringList treeText(Wizard& wizard) {
  QStringList lines;
  auto* tree = child<QTreeWidget>(wizard, "treEnterprises");
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = tree->topLevelItem(i);
    lines << QStringLiteral("%1 %2").arg(item->text(0)).arg(item->data(0, Qt::UserRole + 1).toInt());
    for (int k = 0; k < item->childCount(); ++k)
      lines << QStringLiteral("  %1 %2").arg(item->child(k)->text(0)).arg(item->child(k)->data(0, Qt::UserRole + 1).toInt());
  }
  return lines;
}

void doubleClick(Wizard& wizard, const QString& name) {
  auto* tree = child<QTreeWidget>(wizard, "treEnterprises");
  // The search is recursive, so crops under an enterprise are found too. If the QVERIFY fails,
  // only this helper returns, with the failure recorded.
  const QList<QTreeWidgetItem*> found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
  QVERIFY(!found.isEmpty());
  tree->scrollToItem(found.first());
  // Scrolls first so the item's centre is inside the viewport before it is clicked, then
  // double-clicked.
  const QPoint at = tree->visualItemRect(found.first()).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}


}  // namespace

class RolloverWizardTest : public QObject {
  Q_OBJECT

 private slots:
  void lockedHerdStaysTheSecondGoesAndExpensesKeepTheirShares() {
    SetupHarness harness(ranch());
    fillAndSave(harness);
    const QByteArray lastYear = uitest::readBytes(harness.window->currentFile());
    const QString next = harness.path("farms/Ranch 2025.rbd");
    // Declines the offer to save last year first, and names the new year's file for the save
    // dialog.
    harness.prompts.answers = {false};
    harness.prompts.savePaths = {next};
    uitest::whenShown<Wizard>([](Wizard& wizard) {
      QCOMPARE(wizard.windowTitle(), QStringLiteral("Rollover WIzard"));
      QCOMPARE(wizard.size(), QSize(780, 524));
      // One year on from 29-02-2024, landing on the 28th because 2025 has no 29 February.
      QCOMPARE(child<QDateEdit>(wizard, "dtpFiscalYearEnd")->text(), QStringLiteral("2025-02-28"));
      QCOMPARE(buttons(wizard), QStringLiteral("-+-"));
      click(wizard, "btnNext");
      QCOMPARE(child<QStackedWidget>(wizard, "pgeWizard")->currentIndex(), 1);
      QCOMPARE(buttons(wizard), QStringLiteral("++-"));
      QCOMPARE(treeText(wizard), QStringList({"Home Herd 3", "Heifers 0", "Fall Herd 0", "Cereals 0", "  Barley 1",
                                              "  Oats 1"}));
      doubleClick(wizard, "Home Herd");  // 40 cows on hand: it cannot go
      doubleClick(wizard, "Heifers");
      doubleClick(wizard, "Cereals");    // a crop enterprise goes with its crops only
      doubleClick(wizard, "Oats");
      // Heifers is now marked, Home Herd stays locked at 3, Cereals is unchanged because only its
      // crops can go, and Oats is marked.
      QCOMPARE(treeText(wizard), QStringList({"Home Herd 3", "Heifers 2", "Fall Herd 0", "Cereals 0", "  Barley 1",
                                              "  Oats 2"}));
      click(wizard, "btnNext");
      QCOMPARE(buttons(wizard), QStringLiteral("+-+"));
      for (const char* box : {"chkRevenues", "chkExpense", "chkMachinery", "chkBuildings"})
        QVERIFY(!child<QCheckBox>(wizard, box)->isChecked());
      // Only expense shares are kept. Revenues, machinery and buildings are left unchecked.
      child<QCheckBox>(wizard, "chkExpense")->click();
      click(wizard, "btnFinish");
    });
    harness.trigger("RolloverWizardforNextYear1");

    QCOMPARE(harness.prompts.messages, QStringList({"Do wish to save your current file before continuing?"}));
    QCOMPARE(harness.prompts.boxes, QStringList({"information"}));
    QCOMPARE(harness.prompts.saveDialogFileNames, QStringList({"Change This"}));
    Farm& farm = harness.farm();
    // Heifers is gone and Fall Herd moves into its slot as cowcalf2. The crop list of grain1,
    // entry 2 in registry order, loses Oats.
    QCOMPARE(uitest::registryLabels(farm), (Strings{"cowcalf1=Home Herd", "cowcalf2=Fall Herd", "grain1=Cereals",
                                      "aftermath1=Aftermath"}));
    QCOMPARE(farm.enterprises().at(2).crops, (Strings{"Barley"}));
    QCOMPARE(harness.shownTabs("pgecowcalf"), QStringList({"Home Herd", "Fall Herd"}));
    // No ledger keeps a stale cowcalf3 column once the herds are renumbered.
    for (const char* ledger : {"memRevenue", "memExpenses", "memMachinery", "memUnpaid", "memCropAlloc"})
      QVERIFY2(farm.table(ledger).FieldIndex("cowcalf3") < 0, ledger);
    QCOMPARE(cellOf(farm, "memcowcalf1", 0, "cowsbredheifers"), Value(std::int32_t{40}));
    QVERIFY(isNull(cellOf(farm, "memcowcalf1", kEndingInventory, "cowsbredheifers")));
    // Expenses keep their shares (Fall Herd's moved with it), revenues lose
    // theirs; both lose the year's dollars.
    QCOMPARE(cellOf(farm, "memExpenses", 0, "cowcalf1"), Value(3.0));
    // Fall Herd's share of 2 now sits under cowcalf2, and Heifers' share of 1 is dropped.
    QCOMPARE(cellOf(farm, "memExpenses", 0, "cowcalf2"), Value(2.0));
    QVERIFY(isNull(cellOf(farm, "memRevenue", 0, "cowcalf1")));
    QVERIFY(isNull(cellOf(farm, "memExpenses", 0, "Dollars")));
    QCOMPARE(farm.info().StringAt(0, farm.info().FieldIndex("fiscalyearend")), std::string("28-02-2025"));

    QCOMPARE(harness.window->currentFile(), next);
    QCOMPARE(harness.window->findChild<ui::StatusPanel*>("StatusPanel0")->fullText(), QStringLiteral("FILE: ") + next);
    QVERIFY(uitest::readBytes(next).contains("<COL>28-02-2025</COL>"));
    // Last year's file on disk is byte-for-byte what fillAndSave wrote.
    QCOMPARE(uitest::readBytes(harness.path("ranchbook.rbd")), lastYear);
  }

  // "Change This" kept, the dialog cancelled, or last year's own file chosen:
  // nothing is rolled over, last year's farm is back in memory as it was, and
  // neither its file nor its backup is written, not even by the autosave.
  void aNewYearNotSavedLeavesLastYearAsItWas() {
    SetupHarness harness(ranch());
    fillAndSave(harness);
    const QString lastYearsFile = harness.window->currentFile();
    const QByteArray lastYearsBytes = uitest::readBytes(lastYearsFile);
    const std::string lastYear = farmFileText(harness.farm());
    // Fires an autosave while the save dialog is open, so a tick landing mid-rollover must not
    // write last year's file or its backup either.
    harness.prompts.whileSaveDialogOpen = [&harness] { harness.window->autosaveTick(); };
    // The three answers are the suggested name accepted as is, no path at all (a cancelled
    // dialog), and last year's own file.
    for (const QString& answer : {harness.path("farms/Change This.rbd"), QString(), lastYearsFile}) {
      harness.prompts.messages.clear();
      harness.prompts.boxes.clear();
      harness.prompts.answers = {false};
      if (!answer.isEmpty()) harness.prompts.savePaths = {answer};
      uitest::whenShown<Wizard>([](Wizard& wizard) {
        click(wizard, "btnNext");
        doubleClick(wizard, "Heifers");
        click(wizard, "btnNext");
        click(wizard, "btnFinish");
      });
      harness.trigger("RolloverWizardforNextYear1");

      // The second prompt is the nothing-rolled-over error, shown after the save question declined
      // above.
      QCOMPARE(harness.prompts.messages.value(1), QString::fromLatin1(kRolloverNothingRolledOver));
      QCOMPARE(harness.prompts.boxes.value(1), QStringLiteral("error"));
      QCOMPARE(farmFileText(harness.farm()), lastYear);
      QCOMPARE(harness.window->currentFile(), lastYearsFile);
      QCOMPARE(harness.shownTabs("pgecowcalf"), QStringList({"Home Herd", "Heifers", "Fall Herd"}));
      // The restored farm still labels cowcalf3 with Fall Herd's marked name, so the renumbering
      // was fully undone.
      QCOMPARE(harness.farm().table("memRevenue").FieldByName("cowcalf3").DisplayLabel(), std::string(" Fall~ Herd"));
      QCOMPARE(uitest::readBytes(lastYearsFile), lastYearsBytes);
      QVERIFY(!QFile::exists(harness.path("ranchbook.rbk")));
      QVERIFY(!QFile::exists(harness.path("farms/Change This.rbd")));
    }
  }

  // Cancel on the first page, after typing into the details. The farm text must match and no save
  // dialog may open.
  void cancelRollsNothingOverAndUndoesTheDetails() {
    SetupHarness harness(ranch());
    const std::string lastYear = farmFileText(harness.farm());
    uitest::whenShown<Wizard>([](Wizard& wizard) {
      uitest::typeIntoEdit(*child<QLineEdit>(wizard, "edtbusiness"), "Typed Then Cancelled");
      click(wizard, "btnCancel");
    });
    harness.trigger("RolloverWizardforNextYear1");
    QCOMPARE(farmFileText(harness.farm()), lastYear);
    QVERIFY(harness.prompts.saveDialogFileNames.isEmpty());
  }
};

int main(int argc, char** argv) {
  // QApplication comes first so the wizard's widgets can be built. qExec runs each private slot in
  // turn.
  QApplication app(argc, argv);
  RolloverWizardTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "rollover_wizard_test.moc"
