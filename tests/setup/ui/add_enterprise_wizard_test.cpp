// "Add New Enterpirise" and "Add Crop to Enterprise" driven from the File
// menu: the save warning first, the wizard's two steps and their messages,
// and the farm, its pages and its grids afterwards.
#include "files/farm_file_writer.h"
#include "setup/ui/setup_window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTextEdit>

#include "setup/ui/add_enterprise_wizard.h"
#include "widgets/labelled_edit.h"

using namespace rb;
using uitest::child;
using uitest::FarmSpec;
using uitest::SetupHarness;
using Wizard = ui::TfrmAddEnterprise;
using Strings = std::vector<std::string>;

namespace {

// Two herds, one feeder group, one pasture, and one forage and one grain enterprise with one crop
// each, so every kind has room for another, and the crop wizard has exactly two enterprises to
// list.
FarmSpec herdsAndHay() {
  FarmSpec farmSpec;
  farmSpec.cowcalf = {"Home Herd", "Heifers"};
  farmSpec.feeders = {"Steers"};
  farmSpec.forage = {{"Hay", {"Alfalfa"}}};
  farmSpec.pasture = {"Home Quarter"};
  farmSpec.grain = {{"Cereals", {"Wheat"}}};
  return farmSpec;
}

void click(Wizard& wizard, const char* button) { uitest::clickButton(wizard, button); }
// The stacked widget's page index starts at 0; steps are reported starting from 1.
int step(Wizard& wizard) { return child<QStackedWidget>(wizard, "pgeAdd")->currentIndex() + 1; }
// Trimmed so that surrounding blank lines do not affect the comparison.
QString message(Wizard& wizard) { return child<QTextEdit>(wizard, "memMessage")->toPlainText().trimmed(); }

// Selects by visible text; findText gives -1 for a missing item, and that index clears the
// selection.
void choose(Wizard& wizard, const QString& text) {
  auto* list = child<QComboBox>(wizard, "cmbEnterprises");
  list->setCurrentIndex(list->findText(text));
}

QStringList listed(Wizard& wizard) {
  auto* list = child<QComboBox>(wizard, "cmbEnterprises");
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
  return items;
}

// One character per button, in the order Previous, Next, Save; the expected strings use '+' for
// enabled, e.g. "-+-" on step 1.
QString buttons(Wizard& wizard) { return uitest::enabledButtons(wizard, {"btnPrevious", "btnNext", "btnSave"}); }

// Field names in table order, so the test can check where the allocation columns were inserted.
Strings columnNames(const MemTable& table) {
  Strings names;
  for (int i = 0; i < table.FieldCount(); ++i) names.push_back(table.FieldAt(i).FieldName());
  return names;
}

}  // namespace

class AddEnterpriseWizardTest : public QObject {
  Q_OBJECT

 private slots:
  void springHerdBecomesTheThirdHerd() {
    SetupHarness harness(herdsAndHay());
    // whenShown runs these checks once the modal wizard opens from the menu action; the farm is
    // checked after trigger returns.
    uitest::whenShown<Wizard>([](Wizard& wizard) {
      QCOMPARE(wizard.windowTitle(), QStringLiteral("Add a New Enterprise"));
      QCOMPARE(wizard.helpTopic(), 300);
      QCOMPARE(message(wizard), QStringLiteral("Step 1: Choose the type of enterprise you wish to add"));
      QVERIFY(child<QTextEdit>(wizard, "memEnterprises")->toPlainText().contains(
          "Enterprises types that already have 5 entprises are not displayed."));
      QCOMPARE(listed(wizard), QStringList({"cowcalf", "feeders", "forage", "pasture", "grain", "straw", "other"}));
      QCOMPARE(buttons(wizard), QStringLiteral("-+-"));
      click(wizard, "btnNext");  // nothing chosen yet
      QCOMPARE(step(wizard), 1);
      choose(wizard, "cowcalf");
      click(wizard, "btnNext");
      QCOMPARE(step(wizard), 2);
      QCOMPARE(message(wizard), QStringLiteral("Step 2: Name your enterprise and crops (if applicable)"));
      QCOMPARE(child<QLabel>(wizard, "lblEnterprise")->text(),
               QStringLiteral("Choose a name for your enterprise ( cowcalf)"));
      QVERIFY(!child<QWidget>(wizard, "lblCropNotice")->isVisible());
      QVERIFY(!child<QWidget>(wizard, "pnlCrops")->isVisible());
      QCOMPARE(buttons(wizard), QStringLiteral("+-+"));
      auto* name = child<QLineEdit>(wizard, "edtNewEnterprise");
      // Two letters is too short: Save shows an error and the wizard stays open.
      uitest::typeIntoEdit(*name, "He");
      click(wizard, "btnSave");
      QVERIFY(wizard.isVisible());
      uitest::typeIntoEdit(*name, "Spring Herd");
      click(wizard, "btnSave");
    });
    // The menu action first warns that the file should be saved and offers the save dialog, and
    // only then opens the wizard.
    harness.trigger("AddNewEnterpirse");

    QCOMPARE(harness.prompts.messages,
             QStringList({"You should save your current file before continuing...", "You must select an enterprise",
                          "Use at least 3 letters for an enterprise name (min 3 chars)"}));
    // Prompts are recorded in order: the save warning, Next with nothing chosen, and the name that
    // is too short.
    QCOMPARE(harness.prompts.boxes, QStringList({"warning", "error", "error"}));
    QCOMPARE(harness.prompts.saveDialogFileNames, QStringList({"ranchbook.rbd"}));  // the save was offered
    Farm& farm = harness.farm();
    // The new herd is numbered cowcalf3 and placed after the existing herds, ahead of feeders1.
    QCOMPARE(uitest::registryLabels(farm), (Strings{"cowcalf1=Home Herd", "cowcalf2=Heifers", "cowcalf3=Spring Herd", "feeders1=Steers",
                                 "forage1=Hay", "pasture1=Home Quarter", "grain1=Cereals", "aftermath1=Aftermath"}));
    // A new cow-calf sheet starts with ten rows.
    QCOMPARE(farm.enterpriseTable("cowcalf3").RecordCount(), 10);
    QCOMPARE(harness.shownTabs("pgecowcalf"), QStringList({"Home Herd", "Heifers", "Spring Herd"}));
    QCOMPARE(child<QLabel>(*harness.window, "pnlcowcalf3")->text(), QStringLiteral("Spring Herd"));
    const Strings revenue = columnNames(farm.table("memRevenue"));
    // Columns 3 to 5 of the revenue ledger are the three herd allocations, with cowcalf3 inserted
    // after cowcalf2; the crop allocation, pasture and aftermath tables gain the column too.
    QCOMPARE(Strings(revenue.begin() + 3, revenue.begin() + 6), (Strings{"cowcalf1", "cowcalf2", "cowcalf3"}));
    QCOMPARE(columnNames(farm.table("memCropAlloc")).at(8), std::string("cowcalf3"));
    QCOMPARE(columnNames(farm.table("mempasture1")).at(9), std::string("cowcalf3"));
    QCOMPARE(columnNames(farm.table("memaftermath1")).at(9), std::string("cowcalf3"));
    // The ledger grid shows the new column under the enterprise's name.
    auto* grid = child<QTableView>(*harness.window, "grdRevenue");
    // Column 5 of the revenue grid is cowcalf3, and its header splits the enterprise name over two
    // lines.
    QCOMPARE(grid->model()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Spring\n Herd"));
  }

  void barleyAndOatsFollowTheExistingCrop() {
    SetupHarness harness(herdsAndHay());
    uitest::whenShown<Wizard>([](Wizard& wizard) {
      QCOMPARE(wizard.windowTitle(), QStringLiteral("Add Crop(s) to an Existing Enterprise"));
      QCOMPARE(wizard.helpTopic(), 400);
      QCOMPARE(message(wizard), QStringLiteral("Step 1: Choose the enterprise you wish to change"));
      QVERIFY(!child<QWidget>(wizard, "memEnterprises"));
      // In crop mode, only crop enterprises are listed, by label, and the note about full kinds is
      // absent.
      QCOMPARE(listed(wizard), QStringList({"Hay", "Cereals"}));
      choose(wizard, "Cereals");
      click(wizard, "btnNext");
      QCOMPARE(message(wizard), QStringLiteral("Step 2: Add the crop names"));
      QCOMPARE(child<QLabel>(wizard, "lblEnterprise")->text(), QStringLiteral("Add additional crops to enterprise: Cereals"));
      auto* first = child<ui::LabelledEdit>(wizard, "edtCrop1");
      // The existing crop fills Crop 1, disabled and painted in the window colour so that it reads
      // as fixed.
      QCOMPARE(first->text(), QStringLiteral("Wheat"));
      QVERIFY(!first->isEnabled());
      QCOMPARE(first->palette().color(QPalette::Disabled, QPalette::Base), wizard.palette().color(QPalette::Window));
      QCOMPARE(first->label()->text(), QStringLiteral("Crop 1"));
      uitest::typeIntoEdit(*child<QLineEdit>(wizard, "edtCrop2"), "Barley");
      uitest::typeIntoEdit(*child<QLineEdit>(wizard, "edtCrop3"), "Ry");  // too short: left out
      uitest::typeIntoEdit(*child<QLineEdit>(wizard, "edtCrop4"), "Oats");
      click(wizard, "btnSave");
    });
    harness.trigger("AddCroptoEnterprise1");

    QCOMPARE(harness.prompts.messages, QStringList({"You should save your current file before continuing..."}));
    Farm& farm = harness.farm();
    // Registry index 5 is grain1. "Ry" is dropped without a message, leaving Wheat followed by the
    // new crops in the order typed.
    QCOMPARE(farm.enterprises().at(5).crops, (Strings{"Wheat", "Barley", "Oats"}));
    const MemTable& sheet = farm.enterpriseTable("grain1");
    // Three crops of six rows, less the trailing blank, give 6 * 3 - 1 = 17 rows. Barley's block
    // starts at 6 and Oats' at 12, so row 15 is offset 3 of the Oats block.
    QCOMPARE(sheet.RecordCount(), 17);
    QCOMPARE(sheet.StringAt(6, 0) + " " + sheet.StringAt(6, 1), std::string("Barley Beginning Inv."));
    QCOMPARE(sheet.StringAt(15, 0) + " " + sheet.StringAt(15, 1), std::string("Oats Transfers Out"));
    QCOMPARE(child<QTableView>(*harness.window, "grdGrain1")->model()->rowCount(), 17);
  }

  void aSixthEnterpriseOfAKindAndCropKindsWithoutACropAreRefused() {
    FarmSpec full;
    // Five of every kind fills every kind, so the add list comes up empty.
    for (const char* name : {"Herd A", "Herd B", "Herd C", "Herd D", "Herd E"}) {
      full.cowcalf.push_back(name);
      full.feeders.push_back(std::string("Lot ") + name);
      full.pasture.push_back(std::string("Field ") + name);
      full.other.push_back(std::string("Side ") + name);
      full.forage.push_back({std::string("Hay ") + name, {"Alfalfa"}});
      full.grain.push_back({std::string("Grain ") + name, {"Barley"}});
      full.straw.push_back({std::string("Straw ") + name, {"Oat Straw"}});
    }
    SetupHarness harness(full);
    const std::string before = farmFileText(harness.farm());
    {
      // Built directly rather than from the menu, so no save warning is recorded; the scope closes
      // the wizard before the farm text is compared.
      Wizard wizard(harness.farm(), Wizard::Mode::AddEnterprise);
      wizard.show();
      QCOMPARE(listed(wizard), QStringList());
      click(wizard, "btnNext");
      QCOMPARE(step(wizard), 1);
      QCOMPARE(harness.prompts.messages, QStringList({"You must select an enterprise"}));
    }
    QCOMPARE(farmFileText(harness.farm()), before);

    FarmSpec fiveLots;
    fiveLots.feeders = {"Lot 1", "Lot 2", "Lot 3", "Lot 4", "Lot 5"};
    SetupHarness room(fiveLots);
    Wizard wizard(room.farm(), Wizard::Mode::AddEnterprise);
    wizard.show();
    // With five feeder groups, feeders is the only kind left out of the list.
    QCOMPARE(listed(wizard), QStringList({"cowcalf", "forage", "pasture", "grain", "straw", "other"}));
    choose(wizard, "grain");
    click(wizard, "btnNext");
    QVERIFY(child<QWidget>(wizard, "lblCropNotice")->isVisible());
    QCOMPARE(child<QLabel>(wizard, "lblCropNotice")->text(), QStringLiteral("NOTE: Add ad least one crop"));
    uitest::typeIntoEdit(*child<QLineEdit>(wizard, "edtNewEnterprise"), "Feed Grain");
    uitest::typeIntoEdit(*child<QLineEdit>(wizard, "edtCrop2"), "Barley");  // the first crop edit is empty
    click(wizard, "btnSave");
    // A name in Crop 2 alone does not count, so Save is refused and the wizard stays open.
    QCOMPARE(room.prompts.messages, QStringList({"You must provide at least one crop name (min 3 chars)."}));
    QCOMPARE(room.prompts.boxes, QStringList({"error"}));
    QVERIFY(wizard.isVisible());
    click(wizard, "btnPrevious");
    QCOMPARE(step(wizard), 1);
    QCOMPARE(buttons(wizard), QStringLiteral("-+-"));
    // Going back to step 1 leaves the farm without any grain enterprise.
    QCOMPARE(CountOfKind(room.farm().master(), "grain"), 0);
  }
};

// Widget tests need a QApplication; qExec runs each private slot as a separate test.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  AddEnterpriseWizardTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "add_enterprise_wizard_test.moc"
