// "Rename Enteprises/Crops" and "Modify Farm Details" from the File menu:
// which cells of the rename grid take typing, where new labels show, the
// year end read into and written from the details window, and Cancel.
#include "files/farm_file_writer.h"
#include "setup/ui/setup_window_fixture.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "setup/ui/details_window.h"
#include "setup/ui/rename_window.h"
#include "setup/ui/setup_grid.h"
#include "shell/status_panel.h"
#include "widgets/labelled_edit.h"

using namespace rb;
using uitest::child;
using uitest::FarmSpec;
using uitest::SetupHarness;
using uitest::typeIntoCell;
using Strings = std::vector<std::string>;

namespace {

// Six enterprises with the aftermath one: five rename rows.
FarmSpec sixEnterprises(const std::string& yearEnd = "31-03-2024") {
  // Builds cowcalf1, feeders1, pasture1, grain1 with two crops, and other1. The year end is passed
  // through unchanged, so a test can give an empty or an unreadable one.
  FarmSpec farmSpec;
  farmSpec.cowcalf = {"Cows"};
  farmSpec.feeders = {"Steers"};
  farmSpec.pasture = {"Home Quarter"};
  farmSpec.grain = {{"Cereals", {"Barley", "Oats"}}};
  farmSpec.other = {"Hay Sales"};
  farmSpec.yearEnd = yearEnd;
  return farmSpec;
}

constexpr int kGrainRow = 3;   // cowcalf1, feeders1, pasture1, grain1, other1
// Column 10 is headed "crop9", so crop k sits in column k+1: crop2 is column 3 and crop3 is column
// 4. With two crops, grain1's crop2 cell holds Oats and its crop3 cell is unused.
constexpr int kCrop2 = 3, kCrop3 = 4;

// Looks the column up by name and reads it from row 0 of the farm's info table, the row the
// details window edits.
std::string infoText(Farm& farm, const char* column) {
  const MemTable& info = farm.info();
  return info.StringAt(0, info.FieldIndex(column));
}

// Copies every value of info row 0 in field order, so a whole row can be compared before and after
// a cancelled dialog.
std::vector<Value> infoRow(Farm& farm) {
  const MemTable& info = farm.info();
  std::vector<Value> cells;
  for (int column = 0; column < info.FieldCount(); ++column) cells.push_back(info.ValueAt(0, column));
  return cells;
}

// Finds the status bar panel by its object name, "StatusPanel" plus the index, and returns its
// fullText. The tests read panel 2 for the business name and panel 3 for the year end.
QString panelText(const ui::TfrmMain& window, int panel) {
  return window.findChild<ui::StatusPanel*>(QStringLiteral("StatusPanel%1").arg(panel))->fullText();
}

}  // namespace

// Tests the rename and farm-details windows opened from the main window. Each test registers a
// callback with whenShown, fires the menu action by name, then checks the farm, the window and the
// recorded prompts.
class RenameAndDetailsTest : public QObject {
  Q_OBJECT

 private slots:
  // The reference cell and grain1's unused crop3 cell ignore typing, while the name and crop2
  // cells take it. Save then carries "Home Herd" into the registry, the tab, the panel and the
  // ledger column labels.
  void renamedHerdShowsItsNewNameEverywhere() {
    SetupHarness harness(sixEnterprises());
    uitest::whenShown<ui::TfrmRename>([](ui::TfrmRename& window) {
      QCOMPARE(window.windowTitle(), QStringLiteral("Rename Enterprises / Crops"));
      QCOMPARE(window.size(), QSize(963, 524));
      auto& grid = *child<ui::SetupGrid>(window, "grdRename");
      QAbstractItemModel& rows = *grid.model();
      QCOMPARE(rows.rowCount(), 5);
      QCOMPARE(rows.columnCount(), 11);
      QCOMPARE(rows.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Enterprise Reference\n(not changeable)"));
      QCOMPARE(rows.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Enterprise Name\n(can be changed)"));
      QCOMPARE(rows.headerData(10, Qt::Horizontal).toString(), QStringLiteral("crop9"));
      QCOMPARE(rows.index(kGrainRow, 0).data().toString(), QStringLiteral("grain1"));

      typeIntoCell(grid, 0, 1, "Home Herd");
      typeIntoCell(grid, 0, 0, "cowcalf9");            // the reference is not changeable
      typeIntoCell(grid, kGrainRow, kCrop3, "Rye");    // a third crop is added elsewhere
      typeIntoCell(grid, kGrainRow, kCrop2, "Feed Oats");
      QCOMPARE(rows.index(0, 0).data().toString(), QStringLiteral("cowcalf1"));
      QCOMPARE(rows.index(kGrainRow, kCrop3).data().toString(), QString());
      // Cells that cannot take typing are painted #c0c0c0. Grain1's crop2 has no background role
      // at all, and the herd row's crop2 is grey because a herd has no crops.
      QCOMPARE(rows.index(kGrainRow, kCrop3).data(Qt::BackgroundRole).value<QColor>().name(), QStringLiteral("#c0c0c0"));
      QVERIFY(!rows.index(kGrainRow, kCrop2).data(Qt::BackgroundRole).isValid());
      QCOMPARE(rows.index(0, kCrop2).data(Qt::BackgroundRole).value<QColor>().name(), QStringLiteral("#c0c0c0"));
      QTest::mouseClick(child<QPushButton>(window, "btnSave"), Qt::LeftButton);
    });
    harness.trigger("RenameEnteprisesCrops1");

    // The farm was never saved, so a warning asks for a save first and exactly one save dialog
    // opens before the rename window.
    QCOMPARE(harness.prompts.messages, QStringList({"You should save your current file before continuing..."}));
    QCOMPARE(harness.prompts.boxes, QStringList({"warning"}));
    QCOMPARE(harness.prompts.saveDialogFileNames.size(), 1);
    Farm& farm = harness.farm();
    // aftermath1 keeps its label even though it had no row in the rename grid.
    QCOMPARE(uitest::registryLabels(farm), (Strings{"cowcalf1=Home Herd", "feeders1=Steers", "pasture1=Home Quarter", "grain1=Cereals",
                                    "aftermath1=Aftermath", "other1=Hay Sales"}));
    // Entry 3 is grain1: Barley is kept, Oats becomes "Feed Oats", and Rye was never taken because
    // its cell was locked.
    QCOMPARE(farm.enterprises().at(3).crops, (Strings{"Barley", "Feed Oats"}));
    QCOMPARE(harness.shownTabs("pgecowcalf"), QStringList({"Home Herd"}));
    QCOMPARE(child<QLabel>(*harness.window, "pnlcowcalf1")->text(), QStringLiteral("Home Herd"));
    // The expense ledger marks word breaks with "~", and the grid header shows " Home~ Herd" as
    // "Home\n Herd". Column 3 there is cowcalf1's share column.
    QCOMPARE(farm.table("memExpenses").FieldByName("cowcalf1").DisplayLabel(), std::string(" Home~ Herd"));
    QCOMPARE(child<QTableView>(*harness.window, "grdExpenses")->model()->headerData(3, Qt::Horizontal).toString(),
             QStringLiteral("Home\n Herd"));
    // The pasture and aftermath sheets carry a cowcalf1 column too, labelled plainly without the
    // break markers.
    QCOMPARE(farm.table("mempasture1").FieldByName("cowcalf1").DisplayLabel(), std::string("Home Herd"));
    QCOMPARE(farm.table("memaftermath1").FieldByName("cowcalf1").DisplayLabel(), std::string("Home Herd"));
  }

  void cancelledRenameChangesNothing() {
    SetupHarness harness(sixEnterprises());
    // The whole farm is serialised as text, so any change Cancel let through, in any table, would
    // show in the comparison.
    const std::string before = farmFileText(harness.farm());
    uitest::whenShown<ui::TfrmRename>([](ui::TfrmRename& window) {
      typeIntoCell(*child<ui::SetupGrid>(window, "grdRename"), 0, 1, "Home Herd");
      QTest::mouseClick(child<QPushButton>(window, "btnCancel"), Qt::LeftButton);
    });
    harness.trigger("RenameEnteprisesCrops1");
    QCOMPARE(farmFileText(harness.farm()), before);
    QCOMPARE(harness.shownTabs("pgecowcalf"), QStringList({"Cows"}));
  }

  // 31-03-2024 is shown, saved again as it was, and reaches the status bar
  // with the farm's save.
  void yearEndIsShownAndWrittenAgain() {
    SetupHarness harness(sixEnterprises());
    const QString file = harness.path("farms/details.rbd");
    // Answers the save dialog, so the save that follows the details window writes to details.rbd
    // and that file becomes current.
    harness.prompts.savePaths = {file};
    uitest::whenShown<ui::TfrmDetails>([](ui::TfrmDetails& window) {
      QCOMPARE(window.windowTitle(), QStringLiteral("Modify Farm Information"));
      QCOMPARE(child<QDateEdit>(window, "dtpFiscalYearEnd")->text(), QStringLiteral("31-03-2024"));
      QCOMPARE(child<ui::LabelledEdit>(window, "edtName")->label()->text(), QStringLiteral("Name"));
      QCOMPARE(child<ui::LabelledEdit>(window, "edtpostalcode")->label()->text(), QStringLiteral("postalcode"));
      uitest::typeIntoEdit(*child<QLineEdit>(window, "edtbusiness"), "Willow Creek Ranch");
      QTest::mouseClick(child<QPushButton>(window, "btnSave"), Qt::LeftButton);
    });
    harness.trigger("ModifyFarmDetails1");
    QCOMPARE(infoText(harness.farm(), "fiscalyearend"), std::string("31-03-2024"));
    QCOMPARE(harness.window->currentFile(), file);
    // The year end is written back in the same day-month-year form it was read in.
    QVERIFY(uitest::readBytes(file).contains("<COL>31-03-2024</COL>"));
    QVERIFY(uitest::readBytes(file).contains("<COL>Willow Creek Ranch</COL>"));
    QCOMPARE(panelText(*harness.window, 2), QStringLiteral("Willow Creek Ranch"));
    QCOMPARE(panelText(*harness.window, 3), QStringLiteral("31-03-2024"));
  }

  void cancelLeavesTheFarmInformationAsItWas() {
    SetupHarness harness(sixEnterprises());
    // Every field is edited, the date and a notes text with a tab included. The row must still
    // equal this copy after Cancel.
    const std::vector<Value> before = infoRow(harness.farm());
    uitest::whenShown<ui::TfrmDetails>([](ui::TfrmDetails& window) {
      uitest::typeIntoEdit(*child<QLineEdit>(window, "edtbusiness"), "Typed Then Cancelled");
      uitest::typeIntoEdit(*child<QLineEdit>(window, "edtName"), "Someone Else");
      QTest::keyClicks(child<QPlainTextEdit>(window, "memNotes"), "A note\tto forget");
      child<QDateEdit>(window, "dtpFiscalYearEnd")->setDate(QDate(2030, 1, 1));
      QTest::mouseClick(child<QPushButton>(window, "btnCancel"), Qt::LeftButton);
    });
    harness.trigger("ModifyFarmDetails1");
    QCOMPARE(infoRow(harness.farm()), before);
    QVERIFY(harness.prompts.saveDialogFileNames.isEmpty());  // nothing to save
  }

  void yearEndsWithoutAStoredDate() {
    SetupHarness harness(sixEnterprises(""));
    uitest::whenShown<ui::TfrmDetails>([](ui::TfrmDetails& window) {
      // A year typed with two digits is read in the century from 1950.
      auto* picker = child<QDateEdit>(window, "dtpFiscalYearEnd");
      // With no stored date, the picker starts at 31 December of the current year.
      QCOMPARE(picker->date(), QDate(QDate::currentDate().year(), 12, 31));
      picker->setFocus();
      // Each pass selects the year section and types two digits: "50" gives 1950 and "49" gives
      // 2049. The second pass leaves the date Save writes.
      for (const auto& [typed, year] : {std::pair{"50", 1950}, std::pair{"49", 2049}}) {
        picker->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(picker, typed);
        QTest::keyClick(picker, Qt::Key_Return);
        QCOMPARE(picker->date(), QDate(year, 12, 31));
      }
      QTest::mouseClick(child<QPushButton>(window, "btnSave"), Qt::LeftButton);
    });
    harness.trigger("ModifyFarmDetails1");
    QCOMPARE(infoText(harness.farm(), "fiscalyearend"), std::string("31-12-2049"));

    // A year end that cannot be read: the error, and no window.
    SetupHarness unreadable(sixEnterprises("thirty-first"));
    // The zero-delay timer fires on the first event-loop pass. If trigger opens a modal window,
    // that pass runs inside it, the window is caught and closed, and opened stays set. Otherwise
    // the timer runs in processEvents below and finds no active modal widget.
    QPointer<QWidget> opened;
    QTimer::singleShot(0, [&opened] {
      opened = QApplication::activeModalWidget();
      if (opened) opened->close();
    });
    unreadable.trigger("ModifyFarmDetails1");
    QCoreApplication::processEvents();
    QVERIFY(!opened);
    // The unreadable year end gives one error box with a non-empty message instead of the details
    // window.
    QCOMPARE(unreadable.prompts.boxes, QStringList({"error"}));
    QVERIFY(!unreadable.prompts.messages.value(0).isEmpty());
  }
};

int main(int argc, char** argv) {
  // A QApplication must exist before any widget is made. qExec runs each private slot as a test.
  QApplication app(argc, argv);
  RenameAndDetailsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "rename_and_details_test.moc"
