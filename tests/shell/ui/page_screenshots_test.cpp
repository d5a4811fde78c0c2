// Every main page of the window on the bundled farm draws with its header
// colours; given "--save-to DIR", the pages are also saved as PNG pictures
// (run under a real display to look at them).
#include "ledgers/grid_rules.h"
#include "shell/ui/window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTabBar>
#include <QTest>

#include "shell/application_setup.h"
#include "shell/main_window.h"
#include "shell/program_defaults_dialog.h"
#include "widgets/page_control.h"

using namespace rb;

namespace {

// Empty unless the command line named a save folder; when set, it switches on both the typing of
// sample entries and the saving of PNG pictures, and it is filled in by main before any test runs.
QString saveDirectory;

// The sample farm of the repository's configuration.
uitest::FarmSpec sampleFarm() {
  uitest::FarmSpec farmSpec;
  farmSpec.name = "Dale Hoffman";
  farmSpec.business = "Willow Creek Ranch";
  farmSpec.cowcalf = {"Home Herd", "Heifers"};
  farmSpec.feeders = {"Backgrounders"};
  farmSpec.forage = {{"Hay", {"Alfalfa", "Timothy"}}};
  farmSpec.pasture = {"Home Quarter", "Lease"};
  farmSpec.grain = {{"Barley", {"Barley"}}};
  farmSpec.straw = {{"Straw", {"Barley Straw"}}};
  farmSpec.other = {"Custom Work"};
  return farmSpec;
}

// A few lines typed as a rancher would, so that the saved pictures show a
// farm at work rather than empty grids.
void typeLine(Farm& farm, const char* tableName, const std::vector<std::string>& cells) {
  // Appends and posts a blank row, then types into the table's current index, so every cell lands
  // in the row just added; an empty string skips that column.
  MemTable& table = farm.table(tableName);
  table.Append();
  table.Post();
  const int row = table.CurrentIndex();
  for (std::size_t column = 0; column < cells.size(); ++column)
    if (!cells[column].empty()) typeIntoCell(farm, table, row, static_cast<int>(column), cells[column]);
}

void typeSampleEntries(Farm& farm) {
  // Returns early when the revenue table already holds rows, so the sample lines are never typed
  // twice over existing data.
  if (!farm.table("memRevenue").IsEmpty()) return;
  // Lists shorter than the table are fine, since only the given cells are typed and the rest stay
  // as posted.
  typeLine(farm, "memRevenue", {"Steer calves, fall run", "98500", "Calves", "1", "", "", "", "", "", "", ""});
  typeLine(farm, "memRevenue", {"Heifer calves", "61250.5", "Calves", "1"});
  typeLine(farm, "memRevenue", {"Cull cows", "14200", "Breeding herd", "3", "1"});
  typeLine(farm, "memRevenue", {"Backgrounded steers", "132400", "Feeder/Slaughter Cattle", "", "", "1"});
  typeLine(farm, "memRevenue", {"Surplus hay", "8400", "Forage crop", "", "", "", "1"});
  typeLine(farm, "memRevenue", {"Custom swathing", "3150", "Miscellaneous"});
  MemTable& herd = farm.table("memcowcalf1");
  // These rows are typed into the herd table's existing rows by index, not appended; for example,
  // counts[1][1], "1150", goes to row 1, column 1.
  const std::vector<std::vector<std::string>> counts = {
      {"", "4", "620", "3", "590", "2", "18", "6", "240"},
      {"", "1150", "", "1080", "", "3200", "1900", "3500", "1850"},
      {"", "118", "", "112", "", "", "", "", ""},
      {"", "", "", "", "", "", "", "1", "20"},
      {"", "3", "", "2", "", "", "", "", "4"},
      {"", "110", "585", "60", "560", "", "", "1", "22"},
  };
  // The column loop starts at 1, so column 0 is never typed even if its string were filled.
  for (std::size_t row = 0; row < counts.size(); ++row)
    for (std::size_t column = 1; column < counts[row].size(); ++column)
      if (!counts[row][column].empty())
        typeIntoCell(farm, herd, static_cast<int>(row), static_cast<int>(column), counts[row][column]);
}

}  // namespace

class PageScreenshotsTest : public QObject {
  Q_OBJECT

 private slots:
  // The farm files and the settings file must both be in the temporary folder before the window is
  // constructed over that folder.
  void initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY(uitest::placeStartupFarm(folder_.path(), sampleFarm()));
    ui::StartupOptions options;
    options.programFolder = folder_.path();
    options.settingsPath = QDir(folder_.path()).filePath(QStringLiteral("Ranchbook.ini"));
    // The settings use CRLF line endings and point LOCATION at the temporary folder.
    QVERIFY(uitest::writeText(options.settingsPath, "[DEFAULTS]\r\nTIMER=10\r\nLOCATION=" +
                                                        folder_.path().toStdString() + "\r\n"));
    window_ = std::make_unique<ui::TfrmMain>(options);
    // Sample data is typed before the window is shown, and only when pictures are being saved.
    if (!saveDirectory.isEmpty()) typeSampleEntries(window_->farm());
    // A fixed size keeps the saved pictures the same size from run to run.
    window_->resize(1011, 656);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    // Startup must not have raised any prompt that prompts_ caught.
    QVERIFY(prompts_.messages.isEmpty());
  }

  void cleanupTestCase() {
    // The window is released here, inside the test run, rather than when the test object is
    // destroyed.
    window_->hide();
    window_.reset();
  }

  void everyMainPageDraws() {
    auto* main = window_->findChild<ui::PageControl*>(QStringLiteral("pgeMain"));
    QVERIFY(main);
    // Exactly ten main pages are expected, so adding or removing a page means changing this count.
    QCOMPARE(main->count(), 10);
    for (int page = 0; page < main->count(); ++page) {
      main->setCurrentIndex(page);
      // The short wait gives the newly selected page time to repaint before it is grabbed.
      QTest::qWait(50);
      const QImage image = window_->grab().toImage();
      QVERIFY(!image.isNull());
      // The selected main tab is filled with its page's colour.
      const QRect tab = main->tabBar()->tabRect(page);
      // The sample point sits 3 pixels inside the tab's top-left corner and is mapped into window
      // coordinates.
      const QPoint inside = main->tabBar()->mapTo(window_.get(), tab.topLeft() + QPoint(3, 3));
      // The grabbed image is in device pixels, so at a ratio of 2 the point (40, 10) is read from
      // pixel (80, 20).
      QCOMPARE(QColor(image.pixel(inside * image.devicePixelRatio())).name(),
               main->ownerDrawnTabBar()->selectedFill(page).name());
      if (!saveDirectory.isEmpty()) {
        // The tab text, lowercased and with spaces removed, names the file; a tab titled "Cow
        // Calf" on page 1 would save as page-1-cowcalf.png.
        const QString name = main->tabText(page).toLower().remove(QLatin1Char(' '));
        QVERIFY(image.save(QDir(saveDirectory).filePath(QStringLiteral("page-%1-%2.png").arg(page).arg(name))));
      }
    }
  }

  // The Program Defaults dialog over the window's settings.
  void programDefaultsDialogDraws() {
    ui::ProgramDefaultsDialog dialog(window_->settings(), folder_.path(), window_.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage image = dialog.grab().toImage();
    QVERIFY(!image.isNull());
    if (!saveDirectory.isEmpty()) QVERIFY(image.save(QDir(saveDirectory).filePath(QStringLiteral("program-defaults.png"))));
    // The dialog is closed through reject, the cancel path.
    dialog.reject();
  }

 private:
  QTemporaryDir folder_;
  uitest::ScriptedPrompts prompts_;
  std::unique_ptr<ui::TfrmMain> window_;
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::prepareApplication();  // the pictures show the program as it starts
  QStringList arguments = QApplication::arguments();
  // The save folder is taken out of the arguments, and the remaining list, not the original, is
  // passed to qExec.
  saveDirectory = uitest::takeSaveFolder(arguments);
  PageScreenshotsTest test;
  return QTest::qExec(&test, arguments);
}

#include "page_screenshots_test.moc"
