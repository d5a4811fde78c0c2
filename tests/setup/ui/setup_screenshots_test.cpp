// Every setup window draws over the bundled farm; given "--save-to DIR" the
// windows are also saved as PNG pictures (run under a real display, as
// scripts/run.sh does, to look at them).
#include "setup/ui/setup_window_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QPushButton>
#include <QStackedWidget>

#include "setup/ui/add_enterprise_wizard.h"
#include "setup/ui/config_window.h"
#include "setup/ui/details_window.h"
#include "setup/ui/rename_window.h"
#include "setup/ui/rollover_wizard.h"
#include "setup/ui/setup_grid.h"
#include "shell/application_setup.h"
#include "widgets/page_control.h"

using namespace rb;
using uitest::child;

namespace {

// Filled by main from the command line before any test runs; while it stays empty, picture() still
// checks that each window draws but writes no files.
QString saveDirectory;

}  // namespace

// Every slot builds its setup window on the stack, over the farm of one main window made in
// initTestCase and with that window as parent. Each setup window is destroyed when its slot
// returns, while the main window and its farm stay for the next slot.
class SetupScreenshotsTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;
  // Declared before window_, so it is made first and destroyed after the main window.
  uitest::ScriptedPrompts prompts_;
  std::unique_ptr<ui::TfrmMain> window_;

  // Shows the window, checks that it draws, and saves its picture.
  void picture(QWidget& window, const char* name) {
    // Waiting for exposure, and then briefly for pending events, lets the window finish its layout
    // and painting before it is grabbed.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);
    const QImage image = window.grab().toImage();
    QVERIFY(!image.isNull());
    // grab() gives device pixels, so dividing by the ratio gives the logical size: an 800 by 600
    // window at ratio 2 grabs as 1600 by 1200 and divides back to 800 by 600.
    QCOMPARE(image.size() / image.devicePixelRatio(), window.size());
    // The name becomes the file name, so "config" is saved as setup-config.png in the chosen
    // folder; a failed save fails the test.
    if (!saveDirectory.isEmpty())
      QVERIFY(image.save(QDir(saveDirectory).filePath(QStringLiteral("setup-%1.png").arg(QLatin1String(name)))));
  }

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    // The main window below starts from the farm placed here from a default FarmSpec.
    QVERIFY(uitest::placeStartupFarm(folder_.path(), uitest::FarmSpec{}));
    ui::StartupOptions options;
    options.programFolder = folder_.path();
    options.settingsPath = QDir(folder_.path()).filePath(QStringLiteral("Ranchbook.ini"));
    // TIMER=0 keeps the autosave off while the pictures are taken, and LOCATION makes the
    // temporary folder the data folder; the lines end in CR LF.
    QVERIFY(uitest::writeText(options.settingsPath, "[DEFAULTS]\r\nTIMER=0\r\nLOCATION=" +
                                                        folder_.path().toStdString() + "\r\n"));
    window_ = std::make_unique<ui::TfrmMain>(options);
    // The main window is shown and exposed before any setup window opens over it.
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  // Ends the main window at the close of the run, while the temporary folder still exists.
  void cleanupTestCase() { window_.reset(); }

  void configurationWindow() {
    ui::TfrmConfig window(window_->farm(), folder_.path(), window_.get());
    auto* info = child<QLineEdit>(window, "edtName");
    info->setText(QStringLiteral("Dale Hoffman"));
    child<QLineEdit>(window, "edtbusiness")->setText(QStringLiteral("Willow Creek Ranch"));
    child<QLineEdit>(window, "edtprovince")->setText(QStringLiteral("Alberta"));
    picture(window, "config");
    // Pages are chosen by index, so the pictures follow the page order of pgeConfig: 1 holds
    // grdCowCalf, 3 holds grdForage and 6 is the last picture.
    auto* pages = child<ui::PageControl>(window, "pgeConfig");
    pages->setCurrentIndex(1);
    auto* herds = child<ui::SetupGrid>(window, "grdCowCalf");
    // Rows count from 0 and the text goes into column 1 onward, typed key by key as typeIntoCell
    // does.
    uitest::typeIntoCell(*herds, 0, 1, "Home Herd");
    uitest::typeIntoCell(*herds, 1, 1, "Heifers");
    picture(window, "config-cowcalf");
    pages->setCurrentIndex(3);
    auto* forage = child<ui::SetupGrid>(window, "grdForage");
    uitest::typeIntoCell(*forage, 0, 1, "Hay");
    uitest::typeIntoCell(*forage, 0, 2, "Alfalfa");
    uitest::typeIntoCell(*forage, 0, 3, "Timothy");
    uitest::typeIntoCell(*forage, 1, 1, "Greenfeed");
    uitest::typeIntoCell(*forage, 1, 2, "Oat Hay");
    picture(window, "config-forage");
    pages->setCurrentIndex(6);
    picture(window, "config-straw");
  }

  void addEnterpriseWizard() {
    ui::TfrmAddEnterprise window(window_->farm(), ui::TfrmAddEnterprise::Mode::AddEnterprise, window_.get());
    picture(window, "add-enterprise");
    auto* kinds = child<QComboBox>(window, "cmbEnterprises");
    // If no item reads "grain", findText gives -1 and the combo is left with no current item.
    kinds->setCurrentIndex(kinds->findText(QStringLiteral("grain")));
    // The second page holds the name and crop edits that are filled below.
    QTest::mouseClick(child<QPushButton>(window, "btnNext"), Qt::LeftButton);
    child<QLineEdit>(window, "edtNewEnterprise")->setText(QStringLiteral("Feed Grain"));
    child<QLineEdit>(window, "edtCrop1")->setText(QStringLiteral("Barley"));
    child<QLineEdit>(window, "edtCrop2")->setText(QStringLiteral("Oats"));
    picture(window, "add-enterprise-2");
  }

  void addCropsWizard() {
    ui::TfrmAddEnterprise window(window_->farm(), ui::TfrmAddEnterprise::Mode::AddCrops, window_.get());
    auto* enterprises = child<QComboBox>(window, "cmbEnterprises");
    // Index 0 picks the farm's first enterprise before the first picture is taken.
    enterprises->setCurrentIndex(0);
    picture(window, "add-crops");
    QTest::mouseClick(child<QPushButton>(window, "btnNext"), Qt::LeftButton);
    child<QLineEdit>(window, "edtCrop3")->setText(QStringLiteral("Brome"));
    picture(window, "add-crops-2");
  }

  void renameWindow() {
    ui::TfrmRename window(window_->farm(), window_.get());
    picture(window, "rename");
  }

  void detailsWindow() {
    ui::TfrmDetails window(window_->farm(), CalendarDate{2026, 12, 31}, window_.get());
    picture(window, "details");
  }

  void rolloverWizard() {
    ui::TfrmWIzard window(window_->farm(), window_.get());
    picture(window, "rollover-1");
    QTest::mouseClick(child<QPushButton>(window, "btnNext"), Qt::LeftButton);
    picture(window, "rollover-2");
    QTest::mouseClick(child<QPushButton>(window, "btnNext"), Qt::LeftButton);
    picture(window, "rollover-3");
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::prepareApplication();  // the pictures show the program as it starts
  QStringList arguments = QApplication::arguments();
  // The save folder is read from the arguments before qExec parses them, and qExec then gets the
  // list as takeSaveFolder leaves it.
  saveDirectory = uitest::takeSaveFolder(arguments);
  SetupScreenshotsTest test;
  return QTest::qExec(&test, arguments);
}

#include "setup_screenshots_test.moc"
