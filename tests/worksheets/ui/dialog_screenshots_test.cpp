// Every worksheet dialog on the bundled farm draws, with its bar in its
// colour; given "--save-to DIR", the dialogs are also saved as PNG pictures
// (the pictures in docs/ come from here).
#include "files/farm_file_reader.h"
#include "worksheets/farm_rules.h"
#include "worksheets/ui/dialog_driver.h"

#include <QDir>
#include <QImage>

#include "shell/application_setup.h"
#include "widgets/allocation_popup.h"
#include "worksheets/table_edits.h"
#include "worksheets/ui/crop_allocation_popup.h"
#include "worksheets/ui/inventory_dialog.h"
#include "worksheets/ui/transfer_dialog.h"
#include "worksheets/ui/transfers_in_dialog.h"

using namespace rb;

namespace {

// Empty unless main finds "--save-to DIR" on the command line; while it is empty, draw() checks
// the dialogs but writes no pictures.
QString saveDirectory;

}  // namespace

class DialogScreenshotsTest : public QObject {
  Q_OBJECT

 private:
  // Loaded once in initTestCase, so every test draws its dialog from the same farm, with whatever
  // earlier tests left in it.
  Farm farm_;
  // Declared after farm_, so it is destroyed before the farm it was built on, because members are
  // destroyed in reverse order.
  std::unique_ptr<FarmRules> rules_;
  uitest::ScriptedPrompts prompts_;

  // Shows the dialog, checks its bar's colour where the bar has no text, and saves it.
  void draw(QDialog& dialog, const QString& name, const QColor& bar) {
    QVERIFY(uitest::showActive(dialog));
    // The grab is in device pixels, so on a high-density screen the image is larger than the
    // dialog's logical size.
    const QImage image = dialog.grab().toImage();
    QVERIFY(!image.isNull());
    // An invalid colour, as transfersIn() passes, skips the bar check and only draws and saves.
    if (bar.isValid()) {
      auto* top = dialog.findChild<QWidget*>(QStringLiteral("pnlTop"));
      QVERIFY(top);
      // Samples the middle of the bar, 2 pixels below its top, in dialog coordinates. For example,
      // at a device pixel ratio of 2, a point at (300, 2) is read from image pixel (600, 4).
      const QPoint corner = top->mapTo(&dialog, QPoint(top->width() / 2, 2));
      QCOMPARE(QColor(image.pixel(corner * image.devicePixelRatio())).name(), bar.name());
    }
    // The picture is named after `name` plus ".png" inside saveDirectory, and a failed write fails
    // the test.
    if (!saveDirectory.isEmpty()) QVERIFY(image.save(QDir(saveDirectory).filePath(name + QStringLiteral(".png"))));
    dialog.hide();
  }

 private slots:
  void initTestCase() {
    LoadFarmFile(farm_, RB_SOURCE_DIR "/data/ranchbook.rbd");
    // The title steps are applied before rules_ is built, so the rules see the farm in its
    // finished state.
    farm_.applyAllTitleSteps();
    rules_ = std::make_unique<FarmRules>(farm_);
  }

  void inventoryLines_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("picture");
    QTest::newRow("beginning") << 1 << "dialog-inventory";
    QTest::newRow("purchases, prices locked") << 2 << "dialog-inventory-purchases";
  }
  void inventoryLines() {
    QFETCH(int, type);
    QFETCH(QString, picture);
    ui::TfrmInventory dialog(farm_, "feeders1", type);
    // Both inventory types are expected to show the same purple bar.
    draw(dialog, picture, QColor(0x80, 0x00, 0x80));
  }

  void feederTransfersOut() {
    ui::TfrmTransfer dialog(farm_, "feeders1", 0);
    draw(dialog, QStringLiteral("dialog-transfer-feeders"), QColor(0x80, 0x00, 0x80));
  }

  void cowCalfTransfersOut() {
    ui::TfrmTransfer dialog(farm_, "cowcalf1", 2);
    // Unlike the purple feeder bar above, a cow-calf transfer dialog is expected to have a blue
    // bar.
    draw(dialog, QStringLiteral("dialog-transfer-cowcalf"), QColor(0x00, 0x00, 0xFF));
  }

  void cropAllocation_data() {
    QTest::addColumn<QString>("enterprise");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QColor>("bar");
    QTest::newRow("hay") << "forage1" << "dialog-crop-allocation" << QColor(0x00, 0x80, 0x80);
    QTest::newRow("straw") << "straw1" << "dialog-crop-allocation-straw" << QColor(0xFF, 0xFF, 0x00);
  }
  void cropAllocation() {
    QFETCH(QString, enterprise);
    QFETCH(QString, picture);
    QFETCH(QColor, bar);
    MemTable& sheet = farm_.enterpriseTable(enterprise.toStdString());
    // The sheet's current row is set before configureCropPopup, so the popup is built for that
    // row.
    moveToRow(sheet, 3);  // the first crop's "Transfers Out"
    ui::TfrmPopup popup(farm_);
    ui::configureCropPopup(popup, farm_, sheet, enterprise.toStdString());
    draw(popup, picture, bar);
  }

  void transfersIn() {
    ui::TfrmTransfersIn dialog(farm_, "cowcalf2", 4);
    // The narrative dialog's bar is not checked, so the colour passed is invalid.
    draw(dialog, QStringLiteral("dialog-transfers-in"), QColor());
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Runs before any dialog is built, so every picture shows the settings the program starts with.
  ui::prepareApplication();  // the pictures show the program as it starts
  QStringList arguments = QApplication::arguments();
  // Read before qExec, so saveDirectory is set before the first test runs. QTest gets the argument
  // list as it stands after this call.
  saveDirectory = uitest::takeSaveFolder(arguments);
  DialogScreenshotsTest test;
  return QTest::qExec(&test, arguments);
}

#include "dialog_screenshots_test.moc"
