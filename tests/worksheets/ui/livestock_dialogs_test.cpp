// The livestock dialogs driven from the keyboard and mouse: a feeder group's
// inventory lines and their totals on the sheet, the price of a lot worked
// out from its weight, the transfer-out dialogs of feeder groups and cow-calf
// classes and the "Transfers in" rows they fill, the transfers-in narrative,
// "DONE" as the only way out, and the feeder page opening them.
#include "worksheets/farm_rules.h"
#include "worksheets/ui/dialog_driver.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "shell/main_window.h"
#include "widgets/data_grid.h"
#include "widgets/page_control.h"
#include "worksheets/ui/inventory_dialog.h"
#include "worksheets/ui/transfer_dialog.h"
#include "worksheets/ui/transfers_in_dialog.h"

using namespace rb;
using uitest::enterLine;

namespace {

// Sheet rows and columns the tests read.
constexpr int kFeederPrice = 1, kFeederPurchases = 2, kFeederTransfersIn = 5, kFeederTransfersOut = 6;
// Rows of a cow-calf sheet: transfers in, transfers out and ending inventory.
constexpr int kHerdTransfersIn = 6, kHerdTransfersOut = 7, kHerdEnding = 8;

// No crops, so the transfer dialogs offer only the two herds and the two feeder groups as
// destinations.
uitest::FarmSpec livestockFarm() {
  uitest::FarmSpec farmSpec;
  farmSpec.cowcalf = {"Home Herd", "Heifers"};
  farmSpec.feeders = {"Growers", "Finishers"};
  return farmSpec;
}

// Looks up the column by name on each call, so it returns whatever FloatAt holds at that row.
double number(const Farm& farm, const char* table, int row, const char* column) {
  const MemTable& t = farm.table(table);
  return t.FloatAt(row, t.FieldIndex(column));
}

// Reads the palette colour rather than drawn pixels. A dialog without pnlTop gives an invalid
// colour, so a comparison fails instead of crashing.
QColor barColour(QDialog& dialog) {
  auto* bar = dialog.findChild<QWidget*>(QStringLiteral("pnlTop"));
  return bar ? bar->palette().color(QPalette::Window) : QColor();
}

// The line of a transfer dialog offered to a destination, by its text.
int rowOf(ui::DataGrid& grid, const QString& description) {
  for (int row = 0; row < grid.tableModel()->rowCount(); ++row)
    if (uitest::cellText(grid, row, 0) == description) return row;
  return -1;
}

}  // namespace

class LivestockDialogsTest : public QObject {
  Q_OBJECT

 private:
  // Rebuilt in init() for each test, so no test sees another's entries.
  std::unique_ptr<Farm> farm_;
  std::unique_ptr<FarmRules> rules_;
  std::unique_ptr<uitest::ScriptedPrompts> prompts_;

  ui::DataGrid& gridOf(QDialog& dialog, const char* name) {
    auto* grid = dialog.findChild<ui::DataGrid*>(QString::fromLatin1(name));
    // qFatal stops the whole run, because a reference cannot be returned for a grid that does not
    // exist.
    if (!grid) qFatal("no grid %s", name);
    return *grid;
  }

  // Enters beginning-inventory lines (description, head, lbs, price per head) and closes the dialog.
  void enterInventory(int type, const QList<QStringList>& lines) {
    // `type` selects which inventory is edited: 1 is beginning, 2 is purchases, and 4 writes sheet
    // row 7.
    ui::TfrmInventory dialog(*farm_, "feeders1", type);
    QVERIFY(uitest::showActive(dialog));
    ui::DataGrid& grid = gridOf(dialog, "grdInventory");
    for (int row = 0; row < lines.size(); ++row) {
      if (row == 0) {
        QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("btnInsert")), Qt::LeftButton);
      } else {
        uitest::selectCell(grid, row - 1, 4);
        uitest::press(&grid, Qt::Key_Tab);  // past the last cell: a new line
      }
      // Each insert or Tab past the last cell must add exactly one row.
      QCOMPARE(grid.tableModel()->rowCount(), row + 1);
      enterLine(grid, row, lines[row]);
    }
    uitest::clickDone(dialog, "btnDone");
    QVERIFY(!dialog.isVisible());
  }

 private slots:
  void init() {
    farm_ = std::make_unique<Farm>();
    // rules_ is built on the still-empty farm, and the farm is filled afterward.
    rules_ = std::make_unique<FarmRules>(*farm_);
    uitest::makeFarm(*farm_, livestockFarm());
    farm_->applyAllTitleSteps();
    prompts_ = std::make_unique<uitest::ScriptedPrompts>();
  }

  // Released in the reverse order of init(), so the farm goes last.
  void cleanup() {
    prompts_.reset();
    rules_.reset();
    farm_.reset();
  }

  // Purchases and sales are priced on the money ledgers: their price
  // columns are locked and their hint line hidden.
  void purchasesAddUpOnTheSheetWithoutPrices() {
    ui::TfrmInventory dialog(*farm_, "feeders1", 2);
    QVERIFY(uitest::showActive(dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Inventory"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Purchases for Growers"));
    QCOMPARE(barColour(dialog), QColor(0x80, 0x00, 0x80));
    QVERIFY(dialog.findChild<QWidget*>(QStringLiteral("navDataset")));
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->isHidden());
    ui::DataGrid& grid = gridOf(dialog, "grdInventory");
    QCOMPARE(grid.tableModel()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Number\nof Head"));

    QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("btnInsert")), Qt::LeftButton);
    enterLine(grid, 0, {"Auction steers", "100", "550"});
    // The price is read before typing, so the check below shows the typed 900 had no effect.
    const QString price = uitest::cellText(grid, 0, 3);
    uitest::selectCell(grid, 0, 3);
    uitest::typeText(&grid, "900");
    QCOMPARE(uitest::cellText(grid, 0, 3), price);  // nothing typed into a locked price
    for (int column : {3, 4}) {
      const QColor silver(192, 192, 192);
      // The cells, the header background and the header text all share the one silver, so the
      // titles of columns 3 and 4 cannot be seen.
      QCOMPARE(grid.tableModel()->index(0, column).data(Qt::BackgroundRole).value<QBrush>().color(), silver);
      QCOMPARE(grid.tableModel()->headerData(column, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), silver);
      QCOMPARE(grid.tableModel()->headerData(column, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(), silver);
    }
    // On screen the locked titles cannot be read: nothing but silver inside
    // their borders, where an open title shows its text.
    QHeaderView* titles = grid.horizontalHeader();
    const QImage header = titles->viewport()->grab().toImage();
    const auto coloursInside = [&](int column) {
      QSet<QRgb> colours;
      // Inset by 2 pixels on each side, so the section borders are not counted.
      const QRect inside = QRect(titles->sectionViewportPosition(column), 0, titles->sectionSize(column), titles->height())
                               .adjusted(2, 2, -2, -2);
      for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
          colours.insert(header.pixel(QPoint(x, y) * header.devicePixelRatio()));
      return colours;
    };
    // Column 1's open title shows its text, which gives more than one colour.
    QVERIFY(coloursInside(1).size() > 1);
    for (int column : {3, 4}) QCOMPARE(coloursInside(column), QSet<QRgb>{QColor(192, 192, 192).rgb()});
    uitest::selectCell(grid, 0, 4);
    uitest::press(&grid, Qt::Key_Tab);
    enterLine(grid, 1, {"Heifers", "50", "600"});
    uitest::clickDone(dialog, "btnDone");
    QVERIFY(!dialog.isVisible());

    // 100 + 50 = 150 head. The total is 100 × 550 + 50 × 600 = 85000 lbs, and 85000 / 150 = 566.67
    // lbs per head, which the sheet stores rounded.
    QCOMPARE(number(*farm_, "memfeeders1", kFeederPurchases, "Feeders"), 150.0);
    QCOMPARE(number(*farm_, "memfeeders1", kFeederPurchases, "Lbsperhead"), 567.0);  // 566.67
    QCOMPARE(number(*farm_, "memfeeders1", kFeederPurchases, "LbsTotal"), 85000.0);
    const MemTable& inventory = farm_->table("memInventory");
    QCOMPARE(inventory.RecordCount(), 2);
    QCOMPARE(inventory.StringAt(1, inventory.FieldIndex("Description")), std::string("Heifers"));
    // Each stored line keeps the dialog's type, 2 here.
    QCOMPARE(inventory.FloatAt(1, inventory.FieldIndex("TransferType")), 2.0);
    QVERIFY(prompts_->messages.isEmpty());

    // Reopened, the dialog shows the stored lines.
    ui::TfrmInventory again(*farm_, "feeders1", 2);
    QCOMPARE(gridOf(again, "grdInventory").tableModel()->rowCount(), 2);
    QCOMPARE(uitest::cellText(gridOf(again, "grdInventory"), 0, 1), QStringLiteral("100"));
  }

  // The sheet's price is the average per head, rounded half to even.
  void beginningPriceIsTheAverageRoundedHalfToEven_data() {
    QTest::addColumn<QString>("secondPrice");
    QTest::addColumn<double>("sheetPrice");
    // The first case gives (10 × 1000 + 10 × 1101) / 20 = 1050.50, rounded down to the even 1050.
    // The second gives (10000 + 11030) / 20 = 1051.50, rounded up to the even 1052.
    QTest::newRow("1,050.50 to even") << "1101" << 1050.0;
    QTest::newRow("1,051.50 up") << "1103" << 1052.0;
  }
  void beginningPriceIsTheAverageRoundedHalfToEven() {
    QFETCH(QString, secondPrice);
    QFETCH(double, sheetPrice);
    enterInventory(1, {{"Steers", "10", "500", "1000"}, {"Heifers", "10", "500", secondPrice}});
    QCOMPARE(number(*farm_, "memfeeders1", kFeederPrice, "Feeders"), sheetPrice);
    // Row 0 holds the head count: 10 + 10 = 20.
    QCOMPARE(number(*farm_, "memfeeders1", 0, "Feeders"), 20.0);
  }

  void pricePerHeadAndPerLbFollowEachOther() {
    ui::TfrmInventory dialog(*farm_, "feeders1", 1);
    QVERIFY(uitest::showActive(dialog));
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("Label1"))->isHidden());
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             QStringLiteral("Enter one of: Price per Head  or  Price Per Lb"));
    ui::DataGrid& grid = gridOf(dialog, "grdInventory");
    QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("btnInsert")), Qt::LeftButton);
    enterLine(grid, 0, {"Steers", "10", "550", "1250"});
    // 1250 per head divided by 550 lbs is 2.2727, shown as 2.27 per lb.
    QCOMPARE(uitest::cellText(grid, 0, 4), QStringLiteral("2.27"));
    uitest::enterCell(grid, 0, 2, "600");
    // The per-lb price is kept when the weight changes: 600 × 2.27 = 1362 per head.
    QCOMPARE(uitest::cellText(grid, 0, 3), QStringLiteral("1362"));
    // Shift+Tab goes back along the line.
    uitest::selectCell(grid, 0, 3);
    uitest::press(&grid, Qt::Key_Backtab);
    QCOMPARE(grid.currentIndex().column(), 2);
    uitest::clickDone(dialog, "btnDone");
    QCOMPARE(number(*farm_, "memfeeders1", kFeederPrice, "Feeders"), 1362.0);
  }

  // Escape and the close request leave the dialog open; a total the sheet
  // cannot hold is refused at "DONE" with the farm as it was, and an emptied
  // dialog clears its row.
  void onlyDoneClosesAndARefusedDoneChangesNothing() {
    // One line of 20 head, stored in sheet row 7 of feeders1.
    enterInventory(4, {{"On hand", "20", "700", "1500"}});
    QCOMPARE(number(*farm_, "memfeeders1", 7, "Feeders"), 20.0);

    ui::TfrmInventory dialog(*farm_, "feeders1", 4);
    QVERIFY(uitest::showActive(dialog));
    ui::DataGrid& grid = gridOf(dialog, "grdInventory");
    // Escape is pressed on the grid, and the dialog must still be visible afterward.
    uitest::press(&grid, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    dialog.close();
    QVERIFY(dialog.isVisible());

    // The text "many" is rejected with one message, and the cell goes back to its stored 20.
    // QTRY_COMPARE waits in case the message arrives after the edit.
    uitest::enterCell(grid, 0, 1, "many");
    QTRY_COMPARE(prompts_->messages.size(), 1);
    QVERIFY2(prompts_->messages.last().startsWith("Number of Head: 'many'"), qPrintable(prompts_->messages.last()));
    QCOMPARE(uitest::cellText(grid, 0, 1), QStringLiteral("20"));

    // Each line alone is accepted, but together the two lines make 4,000,000,000 head. DONE then
    // keeps the dialog open, adds a second message, and leaves row 7 and memInventory as they
    // were.
    uitest::enterCell(grid, 0, 1, "2000000000");
    uitest::selectCell(grid, 0, 4);
    uitest::press(&grid, Qt::Key_Tab);
    enterLine(grid, 1, {"More", "2000000000", "700"});
    uitest::clickDone(dialog, "btnDone");
    QVERIFY(dialog.isVisible());
    QCOMPARE(prompts_->messages.size(), 2);
    QCOMPARE(number(*farm_, "memfeeders1", 7, "Feeders"), 20.0);
    QCOMPARE(farm_->table("memInventory").RecordCount(), 1);

    // Row 1 is deleted before row 0, so the second index is still valid. Each delete uses up one
    // queued "true" answer.
    for (int row : {1, 0}) {
      uitest::selectCell(grid, row, 0);
      prompts_->answers << true;
      QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("btnDelete")), Qt::LeftButton);
    }
    QCOMPARE(grid.tableModel()->rowCount(), 0);
    uitest::clickDone(dialog, "btnDone");
    QVERIFY(!dialog.isVisible());
    QCOMPARE(farm_->table("memInventory").RecordCount(), 0);
    // Clicking DONE on an empty dialog sets row 7's head, weight and total, and row 8's head
    // count, to zero.
    for (const char* column : {"Feeders", "Lbsperhead", "LbsTotal"}) QCOMPARE(number(*farm_, "memfeeders1", 7, column), 0.0);
    QCOMPARE(number(*farm_, "memfeeders1", 8, "Feeders"), 0.0);
  }

  // Heifer calves kept as replacements move up a class in their own herd.
  void heiferCalvesKeptInTheirHerdArriveAsYearlingHeifers() {
    // Puts 40 heifer calves at row 0 of the herd, so that 40 − 10 = 30 remain as ending inventory
    // below.
    typeIntoCell(*farm_, farm_->table("memcowcalf1"), 0, 3, "40");
    ui::TfrmTransfer dialog(*farm_, "cowcalf1", 2);
    QVERIFY(uitest::showActive(dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Transfers"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblEnterprise"))->text(),
             QStringLiteral("Heifer Calves from Home Herd"));
    QCOMPARE(barColour(dialog), QColor(0x00, 0x00, 0xFF));
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("Label1"))->isHidden());
    ui::DataGrid& grid = gridOf(dialog, "wwDBGrid1");
    QCOMPARE(grid.tableModel()->rowCount(), 4);  // two feeder groups, two herds
    // Columns 5 to 8 are hidden in this dialog.
    for (int column = 5; column < 9; ++column) QVERIFY(grid.isColumnHidden(column));
    QCOMPARE(grid.tableModel()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Price\nPer Head"));

    const int row = rowOf(grid, "Home Herd  [Yearling Heifers]");
    QVERIFY(row >= 0);
    // The price per head is worked out from the weight and the per-lb price: 600 × 1.5 = 900.
    enterLine(grid, row, {"", "10", "600", "", "1.5"});
    QCOMPARE(uitest::cellText(grid, row, 3), QStringLiteral("900"));
    uitest::clickDone(dialog, "SpeedButton1");
    QVERIFY(!dialog.isVisible());

    QCOMPARE(number(*farm_, "memcowcalf1", kHerdTransfersOut, "Heifercalves"), 10.0);
    QCOMPARE(number(*farm_, "memcowcalf1", kHerdEnding, "Heifercalves"), 30.0);
    // Heifer calves sent to their own herd arrive in the yearling-heifers column.
    QCOMPARE(number(*farm_, "memcowcalf1", kHerdTransfersIn, "yearlingheifers"), 10.0);
    QCOMPARE(number(*farm_, "memcowcalf1", kHerdEnding, "yearlingheifers"), 10.0);
    // Only one of the four stored lines has figures.
    QCOMPARE(farm_->table("memTransfer").RecordCount(), 4);  // the empty lines are kept

    // Class 4 shows the yearling heifers' incoming transfers, while class 1 below has none.
    ui::TfrmTransfersIn narrative(*farm_, "cowcalf1", 4);
    QVERIFY(uitest::showActive(narrative));
    QCOMPARE(narrative.windowTitle(), QStringLiteral("Transfers into Feeder Enterprise: Home Herd Yearling Heifers"));
    const QString text = narrative.findChild<QTextEdit*>(QStringLiteral("memTransfersIn"))->toPlainText();
    QCOMPARE(text, QStringLiteral("... \nWithin Enterprise Transfer of 10 animals from: Heifer Calves\n"
                                  "Weight: 600 | Price Per Lb: 1.50 | Price Per Head : 900.00"));
    QTest::mouseClick(narrative.findChild<QWidget*>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
    QVERIFY(!narrative.isVisible());

    ui::TfrmTransfersIn calves(*farm_, "cowcalf1", 1);
    QCOMPARE(calves.findChild<QTextEdit*>(QStringLiteral("memTransfersIn"))->toPlainText(),
             QStringLiteral("No Transfers found..."));
  }

  void bullsAreNotOfferedTheirOwnHerd() {
    ui::TfrmTransfer dialog(*farm_, "cowcalf2", 5);
    ui::DataGrid& grid = gridOf(dialog, "wwDBGrid1");
    QStringList offered;
    for (int row = 0; row < grid.tableModel()->rowCount(); ++row) offered << uitest::cellText(grid, row, 0);
    // cowcalf2's bulls are offered Home Herd's bulls and both feeder groups, but not their own
    // herd.
    QCOMPARE(offered, QStringList({"Home Herd  [Bulls]", "Growers [Feeders]", "Finishers [Feeders]"}));
  }

  // The feeder group's lines, sent on and then all taken back.
  void deletingAllHeadEmptiesTheDestination() {
    {
      ui::TfrmTransfer dialog(*farm_, "feeders1", 0);
      QVERIFY(uitest::showActive(dialog));
      QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblEnterprise"))->text(), QStringLiteral("Feeders from Growers"));
      QCOMPARE(barColour(dialog), QColor(0x80, 0x00, 0x80));
      ui::DataGrid& grid = gridOf(dialog, "wwDBGrid1");
      // 4 classes × 2 herds + 1 other feeder group = 9 lines.
      QCOMPARE(grid.tableModel()->rowCount(), 9);  // four classes of two herds, one other group
      enterLine(grid, rowOf(grid, "Finishers  [Feeders]"), {"To the finishing lot", "25", "800", "1600"});
      enterLine(grid, rowOf(grid, "Heifers  [Cows / Bred Heifers]"), {"", "5", "1000", "2000"});
      uitest::clickDone(dialog, "SpeedButton1");
    }
    // 25 head to Finishers plus 5 head to the Heifers herd gives 30 head transferred out.
    QCOMPARE(number(*farm_, "memfeeders1", kFeederTransfersOut, "Feeders"), 30.0);
    QCOMPARE(number(*farm_, "memfeeders2", kFeederTransfersIn, "Feeders"), 25.0);
    QCOMPARE(number(*farm_, "memcowcalf2", kHerdTransfersIn, "cowsbredheifers"), 5.0);
    const MemTable& transfers = farm_->table("memTransfer");
    // The finishing-lot line is stored as record 8, the last of the nine.
    QCOMPARE(transfers.StringAt(8, transfers.FieldIndex("Description")), std::string("To the finishing lot"));

    ui::TfrmTransfer dialog(*farm_, "feeders1", 0);
    QVERIFY(uitest::showActive(dialog));
    ui::DataGrid& grid = gridOf(dialog, "wwDBGrid1");
    QCOMPARE(grid.tableModel()->rowCount(), 9);  // the stored lines, the empty ones too
    // Every head count is blanked, so all the destinations go back to zero.
    for (int row = 0; row < grid.tableModel()->rowCount(); ++row) uitest::enterCell(grid, row, 1, "");
    uitest::clickDone(dialog, "SpeedButton1");
    QCOMPARE(number(*farm_, "memfeeders1", kFeederTransfersOut, "Feeders"), 0.0);
    QCOMPARE(number(*farm_, "memfeeders2", kFeederTransfersIn, "Feeders"), 0.0);
    QCOMPARE(number(*farm_, "memcowcalf2", kHerdTransfersIn, "cowsbredheifers"), 0.0);
    QVERIFY(prompts_->messages.isEmpty());
  }

  // In the window: a double-click on a feeder sheet's black cell opens its
  // dialog, and the page's notes follow what the dialog wrote.
  void theFeederPageOpensItsDialogsAndRechecksItsHeadCount() {
    QTemporaryDir folder;
    QVERIFY(uitest::writeText(QDir(folder.path()).filePath("ranchbook.rbd"), uitest::configurationText(livestockFarm())));
    ui::StartupOptions options;
    options.programFolder = folder.path();
    options.settingsPath = QDir(folder.path()).filePath("Ranchbook.ini");
    ui::TfrmMain window(options);
    window.resize(1011, 656);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Page 2 holds the feeder sheets.
    window.findChild<ui::PageControl*>(QStringLiteral("pgeMain"))->setCurrentIndex(2);
    auto* grid = window.findChild<ui::DataGrid*>(QStringLiteral("grdfeeders1"));
    QVERIFY(grid);
    QVERIFY(QTest::qWaitForWindowExposed(grid));
    auto* notes = window.findChild<QPlainTextEdit*>(QStringLiteral("memofeeders1"));

    QString title;
    uitest::whenDialogOpens([&](QDialog& dialog) {
      title = dialog.findChild<QLabel*>(QStringLiteral("lblTitle"))->text();
      auto* lines = dialog.findChild<ui::DataGrid*>(QStringLiteral("grdInventory"));
      QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("btnInsert")), Qt::LeftButton);
      enterLine(*lines, 0, {"Fed steers", "95", "1350"});
      uitest::clickDone(dialog, "btnDone");
    });
    // Row 4, column 1 is the Sales cell that opens the sales dialog.
    const QRect sales = grid->visualRect(grid->tableModel()->index(4, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, sales.center());
    QCOMPARE(title, QStringLiteral("Sales for Growers"));
    QCOMPARE(window.farm().table("memfeeders1").FloatAt(4, 1), 95.0);
    // Nothing else has been entered, so the calculated ending inventory is 0 − 95 = −95.
    QCOMPARE(notes->toPlainText(),
             QStringLiteral("No ending inventory entered. Current calculated ending inventory is -95"));

    uitest::whenDialogOpens([&](QDialog& dialog) {
      title = dialog.windowTitle();
      QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
    });
    const QRect transfersIn = grid->visualRect(grid->tableModel()->index(kFeederTransfersIn, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, transfersIn.center());
    // The title ends with a space after the group name, and it is compared exactly as it is.
    QCOMPARE(title, QStringLiteral("Transfers into Feeder Enterprise: Growers "));
    window.hide();
  }
};

QTEST_MAIN(LivestockDialogsTest)
#include "livestock_dialogs_test.moc"
