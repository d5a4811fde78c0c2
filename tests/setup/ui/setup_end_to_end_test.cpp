// A new user's first year, start to finish, without leaving the window: a
// farm made with File > New, a year typed into its grids and saved, the
// rollover into the next year, and a report on the new year.
#include "reports/report_document.h"
#include "setup/ui/setup_window_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "reports/ui/choose_enterprises.h"
#include "reports/ui/report_preview.h"
#include "setup/ui/config_window.h"
#include "setup/ui/rollover_wizard.h"
#include "setup/ui/setup_grid.h"
#include "widgets/page_control.h"

using namespace rb;
using uitest::child;
using uitest::SetupHarness;
using uitest::typeIntoCell;

namespace {

// Picks an entry of a cell's drop-down list, as the keyboard does.
void chooseInCell(QAbstractItemView& grid, int row, int column, const QString& entry) {
  grid.setFocus();
  grid.setCurrentIndex(grid.model()->index(row, column));
  QTest::keyClick(&grid, Qt::Key_F2);
  QComboBox* list = nullptr;
  for (QComboBox* open : grid.viewport()->findChildren<QComboBox*>())
    if (!open->isHidden()) list = open;
  QVERIFY(list);
  list->setCurrentIndex(list->findText(entry));
  QTest::keyClick(list, Qt::Key_Return);
  QCoreApplication::processEvents();
}

// A new ledger line with its cells typed in order.
void typeLine(QAbstractItemView& grid, const QStringList& cells, const QString& category) {
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_Insert);
  const int row = grid.currentIndex().row();
  for (int column = 0; column < cells.size(); ++column)
    if (column == 2)
      chooseInCell(grid, row, column, category);
    else if (!cells[column].isEmpty())
      typeIntoCell(grid, row, column, cells[column]);
}

QAbstractItemView& grid(SetupHarness& harness, const char* name) {
  return *harness.window->findChild<QAbstractItemView*>(QString::fromLatin1(name));
}

double number(Farm& farm, const char* table, int row, const char* column) {
  const MemTable& t = farm.table(table);
  return t.FloatAt(row, t.FieldIndex(column));
}

}  // namespace

class SetupEndToEndTest : public QObject {
  Q_OBJECT

 private slots:
  void aFarmsFirstYearRolledOverAndReported() {
    uitest::FarmSpec starter;
    starter.cowcalf = {"Sample Herd"};
    SetupHarness harness(starter);
    const QString firstYear = harness.path("farms/Hoffman 2025.rbd");
    const QString secondYear = harness.path("farms/Hoffman 2026.rbd");

    // File > New.
    harness.prompts.answers = {false};
    harness.prompts.savePaths = {firstYear};
    uitest::whenShown<ui::TfrmConfig>([](ui::TfrmConfig& window) {
      uitest::typeIntoEdit(*child<QLineEdit>(window, "edtName"), "Dale Hoffman");
      uitest::typeIntoEdit(*child<QLineEdit>(window, "edtbusiness"), "Willow Creek Ranch");
      child<QDateEdit>(window, "calYearEnd")->setDate(QDate(2025, 12, 31));
      child<ui::PageControl>(window, "pgeConfig")->setCurrentIndex(1);
      typeIntoCell(*child<ui::SetupGrid>(window, "grdCowCalf"), 0, 1, "Home Herd");
      child<ui::PageControl>(window, "pgeConfig")->setCurrentIndex(3);
      typeIntoCell(*child<ui::SetupGrid>(window, "grdForage"), 0, 1, "Hay");
      typeIntoCell(*child<ui::SetupGrid>(window, "grdForage"), 0, 2, "Alfalfa");
      QTest::mouseClick(child<QPushButton>(window, "btnSave"), Qt::LeftButton);
    });
    harness.trigger("New1");
    QCOMPARE(harness.window->currentFile(), firstYear);
    QCOMPARE(harness.shownTabs("pgecowcalf"), QStringList({"Home Herd"}));

    // The year: a calf sale and a hay bill shared to the herd, and the herd's
    // inventory, births and sales typed into the cow-calf sheet.
    QAbstractItemView& revenue = grid(harness, "grdRevenue");
    typeLine(revenue, {"Calf sales", "48000", "", "1"}, "Calves");
    QAbstractItemView& expenses = grid(harness, "grdExpenses");
    typeLine(expenses, {"Purchased hay", "9000", "", "1"}, "Winter feed");
    QAbstractItemView& herd = grid(harness, "grdcowcalf1");
    const struct {
      int row, column;
      const char* text;
    } herdCells[] = {{0, 8, "100"}, {1, 8, "1500"}, {2, 1, "45"}, {2, 3, "43"}, {5, 1, "45"},
                     {5, 2, "550"}, {5, 3, "43"},   {5, 4, "520"}, {9, 8, "1450"}};
    for (const auto& cell : herdCells) typeIntoCell(herd, cell.row, cell.column, cell.text);
    Farm& farm = harness.farm();
    QCOMPARE(number(farm, "memRevenue", 0, "Dollars"), 48000.0);
    QCOMPARE(farm.table("memRevenue").StringAt(0, 2), std::string("Calves"));
    QCOMPARE(number(farm, "memcowcalf1", 8, "cowsbredheifers"), 100.0);  // the ending inventory follows
    harness.prompts.savePaths = {firstYear};
    harness.trigger("Save2");
    QVERIFY(uitest::readBytes(firstYear).contains("<COL>Calf sales</COL>"));

    // The rollover into 2026, keeping the expense shares.
    harness.prompts.answers = {false};
    harness.prompts.savePaths = {secondYear};
    uitest::whenShown<ui::TfrmWIzard>([](ui::TfrmWIzard& wizard) {
      QCOMPARE(child<QDateEdit>(wizard, "dtpFiscalYearEnd")->date(), QDate(2026, 12, 31));
      QTest::mouseClick(child<QPushButton>(wizard, "btnNext"), Qt::LeftButton);
      QTest::mouseClick(child<QPushButton>(wizard, "btnNext"), Qt::LeftButton);
      QTest::mouseClick(child<QPushButton>(wizard, "btnFinish"), Qt::LeftButton);
    });
    harness.trigger("RolloverWizardforNextYear1");
    QCOMPARE(harness.window->currentFile(), secondYear);
    QVERIFY(uitest::readBytes(firstYear).contains("<COL>48000</COL>"));  // last year's file as it was
    QCOMPARE(grid(harness, "grdcowcalf1").model()->index(0, 8).data().toString(), QStringLiteral("100"));
    QCOMPARE(grid(harness, "grdRevenue").model()->index(0, 1).data().toString(), QString());

    // The report on the new year, from the Reports menu.
    uitest::whenShown<ui::TfrmChoose1>([](ui::TfrmChoose1& chooser) { uitest::clickButton(chooser, "btnShow"); });
    harness.trigger("LivestockReports1");
    const QList<ui::ReportPreview*> previews = harness.window->findChildren<ui::ReportPreview*>();
    QCOMPARE(previews.size(), 1);
    QStringList texts;
    for (const auto& page : previews.front()->document().pages)
      for (const auto& item : page.texts) texts << QString::fromStdString(item.text);
    QVERIFY(texts.contains("Home Herd"));
    QVERIFY(texts.filter("Dec 31, 2026").size() > 0);
    QCOMPARE(number(farm, "memEnterprises", 0, "numCows"), 100.0);  // the herd carried into the year
    QVERIFY(harness.window->findChild<QPlainTextEdit*>("memoError")->toPlainText().startsWith(
        "Starting logger for livestock report(s).."));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetupEndToEndTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "setup_end_to_end_test.moc"
