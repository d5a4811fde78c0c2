// The crop allocation pop-up driven as a user drives it: a double-click or a
// typed key on a crop's "Transfers Out" units opens it over that row, its
// editors type through the crop rules, straw is split into feed and
// bedding, and closing it stores the crop's allocation line.
#include "worksheets/farm_rules.h"
#include "worksheets/ui/dialog_driver.h"

#include <QLabel>

#include "widgets/allocation_popup.h"
#include "widgets/labelled_edit.h"
#include "worksheets/ui/crop_allocation_popup.h"
#include "worksheets/ui/worksheet_dialogs.h"

using namespace rb;

namespace {

constexpr int kBeginning = 0, kProduction = 1, kSales = 2, kTransfersOut = 3, kEnding = 4;
constexpr int kNumUnits = 2;

uitest::FarmSpec cropFarm() {
  uitest::FarmSpec farmSpec;
  farmSpec.cowcalf = {"Home Herd", "Heifers"};
  farmSpec.feeders = {"Growers"};
  farmSpec.forage = {{"Hay", {"Alfalfa", "Timothy"}}};
  farmSpec.grain = {{"Barley", {"Barley"}}};
  farmSpec.straw = {{"Straw", {"Barley Straw"}}};
  return farmSpec;
}

}  // namespace

class CropAllocationPopupTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Farm> farm_;
  std::unique_ptr<FarmRules> rules_;
  std::unique_ptr<uitest::ScriptedPrompts> prompts_;
  std::unique_ptr<ui::DataGrid> grid_;

  double number(const char* table, int row, const char* column) {
    const MemTable& t = farm_->table(table);
    return t.FloatAt(row, t.FieldIndex(column));
  }

  // The crop sheet's grid, wired as its page wires it.
  ui::DataGrid& showSheet(const char* enterpriseId) {
    const QString id = QString::fromLatin1(enterpriseId);
    grid_ = std::make_unique<ui::DataGrid>(QStringLiteral("grd") + id, *farm_, farm_->enterpriseTable(enterpriseId),
                                           rules_.get());
    ui::DataGrid* grid = grid_.get();
    QObject::connect(grid, &ui::DataGrid::dialogRequested, grid,
                     [this, grid, id](CellDialog dialog, int argument, int, int, const QString& typed) {
                       ui::runWorksheetDialog(grid, *farm_, rules_.get(), id.toStdString(), dialog, argument, typed);
                     });
    grid->resize(900, 400);
    if (!uitest::showActive(*grid)) qWarning("sheet not active");
    return *grid;
  }

  void doubleClick(int row, int column) {
    const QRect cell = grid_->visualRect(grid_->tableModel()->index(row, column));
    QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, cell.center());
  }

  void typeHayBlock() {
    MemTable& hay = farm_->table("memforage1");
    for (const auto& [row, column, text] : std::vector<std::tuple<int, const char*, const char*>>{
             {kBeginning, "NumUnits", "1000"}, {kBeginning, "Units", "bales"}, {kBeginning, "LbsPerUnit", "1200"},
             {kBeginning, "PricePerUnit", "60"}, {kProduction, "NumUnits", "2500"}, {kSales, "NumUnits", "500"}})
      typeIntoCell(*farm_, hay, row, hay.FieldIndex(column), text);
  }

 private slots:
  void init() {
    farm_ = std::make_unique<Farm>();
    rules_ = std::make_unique<FarmRules>(*farm_);
    uitest::makeFarm(*farm_, cropFarm());
    farm_->applyAllTitleSteps();
    prompts_ = std::make_unique<uitest::ScriptedPrompts>();
  }

  void cleanup() {
    grid_.reset();
    prompts_.reset();
    rules_.reset();
    farm_.reset();
  }

  // 1,800 bales of the hay block fed to two herds, half each.
  void hayTransferAllocatedToTwoHerds() {
    typeHayBlock();
    showSheet("forage1");
    bool opened = false;
    uitest::whenDialogOpens([&](QDialog& dialog) {
      auto* popup = qobject_cast<ui::TfrmPopup*>(&dialog);
      QVERIFY(popup);
      opened = true;
      QCOMPARE(popup->barCaption()->text(), QStringLiteral("Allocate Alfalfa"));
      QCOMPARE(popup->bar()->palette().color(QPalette::Window), QColor(0x00, 0x80, 0x80));
      QCOMPARE(popup->barCaption()->palette().color(QPalette::WindowText), QColor(Qt::white));
      QVERIFY(!popup->navigator());  // the pop-up edits this one crop
      QCOMPARE(popup->comboCaption()->text(), QStringLiteral("Units"));
      QCOMPARE(popup->combo()->count(), 4);
      QCOMPARE(popup->combo()->currentText(), QStringLiteral("bales"));  // from the block
      QStringList captions;
      for (ui::LabelledEdit* editor : popup->fixedEditors()) captions << editor->label()->text();
      QCOMPARE(captions, QStringList({"Number of Units", "Lbs per Unit", "Price per Unit"}));
      captions.clear();
      for (ui::LabelledEdit* editor : popup->allocationEditors()) captions << editor->label()->text();
      QCOMPARE(captions, QStringList({"Home Herd", "Heifers", "Growers"}));

      uitest::typeIntoEditor(uitest::popupEditor(dialog, "NumUnits"), "1800");
      QCOMPARE(number("memforage1", kTransfersOut, "TotalTonnes"), 979.76);
      uitest::typeIntoEditor(uitest::popupEditor(dialog, "cowcalf1"), "1");
      uitest::typeIntoEditor(uitest::popupEditor(dialog, "cowcalf2"), "1");
      QTest::mouseClick(popup->doneButton(), Qt::LeftButton);
    });
    doubleClick(kTransfersOut, kNumUnits);
    QVERIFY(opened);

    QCOMPARE(number("memforage1", kTransfersOut, "NumUnits"), 1800.0);
    QCOMPARE(number("memforage1", kTransfersOut, "PricePerUnit"), 60.0);
    QCOMPARE(number("memforage1", kTransfersOut, "TotalValue"), 108000.0);
    QCOMPARE(number("memforage1", kEnding, "TotalTonnes"), 653.17);
    QCOMPARE(number("memforage1", kEnding, "NumUnits"), 1200.0);
    const MemTable& alloc = farm_->table("memCropAlloc");
    QCOMPARE(alloc.RecordCount(), 1);
    QCOMPARE(alloc.StringAt(0, alloc.FieldIndex("Enterprise")), std::string("forage1"));
    QCOMPARE(number("memCropAlloc", 0, "Crop"), 1.0);
    QCOMPARE(number("memCropAlloc", 0, "Alloc"), 2.0);
    QCOMPARE(number("memCropAlloc", 0, "Dollars"), 108000.0);
    QVERIFY(!rules_->cropAllocationOpen());
    QVERIFY(!farm_->inProgramUpdate);
    QVERIFY(prompts_->messages.isEmpty());
  }

  // A number typed on the transfer's units opens the pop-up with its first
  // key, and the keys that follow go on after it: "1600" is 1,600 bales, not
  // the 600 the keys after the first would make of the old value. The second
  // crop of a sheet gets an allocation line of its own.
  void aTypedNumberOpensThePopupOfItsCrop() {
    MemTable& hay = farm_->table("memforage1");
    typeIntoCell(*farm_, hay, 6 + kBeginning, hay.FieldIndex("PricePerUnit"), "60");
    showSheet("forage1");
    QString caption;
    uitest::whenDialogOpens([&](QDialog& dialog) {
      caption = qobject_cast<ui::TfrmPopup*>(&dialog)->barCaption()->text();
      QCOMPARE(uitest::popupEditor(dialog, "NumUnits")->text(), QStringLiteral("1"));
      uitest::typeText(&dialog, "600");
      QTest::mouseClick(qobject_cast<ui::TfrmPopup*>(&dialog)->doneButton(), Qt::LeftButton);
    });
    uitest::selectCell(*grid_, 6 + kTransfersOut, kNumUnits);
    uitest::typeText(grid_.get(), "1");
    QCOMPARE(caption, QStringLiteral("Allocate Timothy"));
    QCOMPARE(number("memforage1", 6 + kTransfersOut, "NumUnits"), 1600.0);
    QCOMPARE(number("memforage1", 6 + kTransfersOut, "TotalValue"), 96000.0);
    QCOMPARE(farm_->table("memCropAlloc").RecordCount(), 1);
    QCOMPARE(number("memCropAlloc", 0, "Crop"), 2.0);
    QCOMPARE(number("memCropAlloc", 0, "Dollars"), 96000.0);
  }

  // Straw is split into feed and bedding on a row of its own, above the
  // livestock weights.
  void strawFeedAndBedding() {
    MemTable& straw = farm_->enterpriseTable("straw1");
    straw.First();
    straw.MoveBy(kTransfersOut);
    ui::TfrmPopup popup(*farm_);
    ui::configureCropPopup(popup, *farm_, straw, "straw1");
    QVERIFY(uitest::showActive(popup));
    QCOMPARE(popup.bar()->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x00));
    QCOMPARE(popup.barCaption()->palette().color(QPalette::WindowText), QColor(Qt::black));
    ui::LabelledEdit* feed = uitest::popupEditor(popup, "Feed");
    ui::LabelledEdit* bedding = uitest::popupEditor(popup, "Bedding");
    QVERIFY(feed && bedding);
    QCOMPARE(feed->label()->text(), QStringLiteral("Feed"));
    QCOMPARE(bedding->y(), feed->y());
    QVERIFY(feed->y() > uitest::popupEditor(popup, "NumUnits")->y());
    QVERIFY(popup.allocationsCaption()->y() > feed->y() + feed->height());
    uitest::typeIntoEditor(feed, "1");
    uitest::typeIntoEditor(bedding, "3");
    uitest::typeIntoEditor(uitest::popupEditor(popup, "feeders1"), "1");
    QTest::mouseClick(popup.doneButton(), Qt::LeftButton);
    QCOMPARE(number("memCropAlloc", 0, "Feed"), 1.0);
    QCOMPARE(number("memCropAlloc", 0, "Bedding"), 3.0);
    QCOMPARE(number("memCropAlloc", 0, "feeders1"), 1.0);
  }

  // The grain pop-up offers the grain units; a unit is kept on the transfer
  // row only from the pop-up, where its list is a help, not a limit: a unit
  // of the user's own is kept as typed. A number too large to keep is
  // refused with the sheet as it was.
  void unitsAndRefusals() {
    showSheet("grain1");
    uitest::whenDialogOpens([&](QDialog& dialog) {
      auto& popup = *qobject_cast<ui::TfrmPopup*>(&dialog);
      QCOMPARE(popup.combo()->itemText(0), QStringLiteral("bushels"));
      QCOMPARE(popup.bar()->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x00));
      uitest::typeIntoEditor(popup.combo(), "tonnes");
      QCOMPARE(number("memgrain1", kTransfersOut, "LbsPerUnit"), 2204.62);
      uitest::typeIntoEditor(uitest::popupEditor(dialog, "NumUnits"), "10");
      uitest::typeIntoEditor(uitest::popupEditor(dialog, "PricePerUnit"), "1e308");
      QTRY_COMPARE(prompts_->messages.size(), 1);
      QVERIFY(isNull(farm_->table("memgrain1").ValueAt(kTransfersOut, 5)));
      QCOMPARE(number("memgrain1", kTransfersOut, "TotalTonnes"), 10.0);
      uitest::typeIntoEditor(popup.combo(), "sacks");
      QCOMPARE(farm_->table("memgrain1").StringAt(kTransfersOut, 3), std::string("sacks"));
      QCOMPARE(number("memgrain1", kTransfersOut, "LbsPerUnit"), 2204.62);  // no weight of its own
      QTest::mouseClick(popup.doneButton(), Qt::LeftButton);
    });
    doubleClick(kTransfersOut, kNumUnits);
    QCOMPARE(prompts_->messages.size(), 1);
    QCOMPARE(farm_->table("memgrain1").StringAt(kTransfersOut, 3), std::string("sacks"));
    QCOMPARE(number("memgrain1", kTransfersOut, "NumUnits"), 10.0);
  }
};

QTEST_MAIN(CropAllocationPopupTest)
#include "crop_allocation_popup_test.moc"
