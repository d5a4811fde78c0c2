// What the window's dialogs enter is what the command line enters: the same
// inventory lines, transfers and crop allocations typed into the window's
// dialogs (opened by double-clicks on its sheets) and given to
// `ranchbook-cli inventory`, `transfer` and `allocate-crop` save the same
// bytes.
#include "cli/entry_cli_support.h"
#include "worksheets/ui/dialog_driver.h"

#include <QLabel>

#include "shell/main_window.h"
#include "widgets/allocation_popup.h"
#include "widgets/labelled_edit.h"
#include "widgets/page_control.h"

using namespace rb;
using uitest::enterLine;

namespace {

// The same farm is written as the command line's start file and opened by the window, so both runs
// begin from identical bytes.
uitest::FarmSpec entryFarm() {
  uitest::FarmSpec farmSpec;
  farmSpec.cowcalf = {"Home Herd", "Heifers"};
  farmSpec.feeders = {"Growers", "Finishers"};
  farmSpec.forage = {{"Hay", {"Alfalfa", "Timothy"}}};
  farmSpec.straw = {{"Straw", {"Barley Straw"}}};
  return farmSpec;
}

// The main pages of the kinds the test opens.
constexpr int kCowCalfPage = 1, kFeedersPage = 2, kForagePage = 3, kStrawPage = 6;

// Enters inventory lines in the dialog that opened: a new line from the
// navigator for the first, Tab past the last cell for each further one.
void enterInventoryLines(QDialog& dialog, const QList<QStringList>& lines) {
  // Adds one more row for each line. With three lines, row 0 comes from btnInsert, row 1 from Tab
  // on cell (0, 4), and row 2 from Tab on cell (1, 4).
  auto* grid = dialog.findChild<ui::DataGrid*>(QStringLiteral("grdInventory"));
  for (int row = 0; row < lines.size(); ++row) {
    if (row == 0) {
      QTest::mouseClick(dialog.findChild<QWidget*>(QStringLiteral("btnInsert")), Qt::LeftButton);
    } else {
      uitest::selectCell(*grid, row - 1, 4);
      uitest::press(grid, Qt::Key_Tab);
    }
    enterLine(*grid, row, lines[row]);
  }
  // The lines are stored only when DONE is clicked, after every line has been typed.
  uitest::clickDone(dialog, "btnDone");
}

}  // namespace

class DialogsMatchCliTest : public QObject {
  Q_OBJECT

 private:
  // Holds the start file, each command's output, the settings file and the window's save.
  // QTemporaryDir deletes it when the test object is destroyed.
  QTemporaryDir folder_;
  uitest::ScriptedPrompts prompts_;

  QString path(const char* name) const { return QDir(folder_.path()).filePath(QString::fromLatin1(name)); }

  // Runs one command from `in` to `out`.
  void cli(const std::string& command, const QString& in, const QString& out, const std::vector<std::string>& words) {
    // Every command takes the input file, then the output file, then its own words, in that order.
    std::vector<std::string> all = {command, in.toStdString(), out.toStdString()};
    all.insert(all.end(), words.begin(), words.end());
    const testing::CliResult result = testing::runCli(all);
    // A non-zero exit fails with the command's own output as the message. QVERIFY2 returns only
    // from cli(), so the test continues to the next command.
    QVERIFY2(result.exitCode == 0, result.output.c_str());
  }

  // Shows an enterprise's sheet and double-clicks one of its cells; `steps`
  // run in the dialog that opens.
  void doubleClick(ui::TfrmMain& window, int mainPage, const char* gridName, int row, int column,
                   std::function<void(QDialog&)> steps) {
    // The page is switched first, so the grid is on the visible page before the wait below and the
    // click.
    window.findChild<ui::PageControl*>(QStringLiteral("pgeMain"))->setCurrentIndex(mainPage);
    auto* grid = window.findChild<ui::DataGrid*>(QString::fromLatin1(gridName));
    QVERIFY(grid);
    QVERIFY(QTest::qWaitForWindowExposed(grid));
    bool opened = false;
    // The handler is set before the double-click, because the dialog opens and runs `steps` within
    // that click. This is why `opened` is checked straight after it, with no wait.
    uitest::whenDialogOpens([&](QDialog& dialog) {
      opened = true;
      steps(dialog);
    });
    const QModelIndex cell = grid->tableModel()->index(row, column);
    grid->setCurrentIndex(cell);  // scrolled into sight
    // visualRect gives viewport coordinates, so the click is sent to the viewport at the centre of
    // the cell.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QVERIFY(opened);
  }

 private slots:
  void initTestCase() { QVERIFY(folder_.isValid()); }

  void theWindowSavesWhatTheCommandLineWrites() {
    const QString start = path("ranchbook.rbd");
    // Both runs start from the configuration text of entryFarm().
    QVERIFY(uitest::writeText(start, uitest::configurationText(entryFarm())));

    // The command line.
    cli("inventory", start, path("1.rbd"), {"feeders1", "purchases", "Auction steers|100|550", "Heifers|50|600"});
    // In "Heifers|10|500||2.203" the fourth field is empty and the fifth field holds 2.203, as in
    // the window's line {"Heifers", "10", "500", "", "2.203"}.
    cli("inventory", path("1.rbd"), path("2.rbd"), {"feeders1", "beginning", "Steers|10|500|1000", "Heifers|10|500||2.203"});
    // The four lines follow the dialog's first four rows in order. "cowcalf2|4" and "feeders1|0"
    // carry no figures, as rows 1 and 2 are left untouched in the window.
    cli("transfer", path("2.rbd"), path("3.rbd"),
        {"cowcalf1", "2", "cowcalf1|4||10|600||1.5", "cowcalf2|4", "feeders1|0", "feeders2|0|To finish|5|550|990"});
    cli("allocate-crop", path("3.rbd"), path("4.rbd"),
        {"forage1", "1", "--unit", "bales", "--lbs", "1200", "--units", "800", "--price", "60", "cowcalf1=80",
         "cowcalf2=20"});
    cli("allocate-crop", path("4.rbd"), path("cli.rbd"),
        {"straw1", "1", "--unit", "tonnes", "--units", "40", "--feed", "1", "--bedding", "3", "cowcalf1=2",
         "feeders1=0.5"});

    // The window, on the same start-up farm.
    ui::StartupOptions options;
    // The window starts from the ranchbook.rbd written into the temporary folder, and keeps its
    // settings there too.
    options.programFolder = folder_.path();
    options.settingsPath = path("Ranchbook.ini");
    ui::TfrmMain window(options);
    window.resize(1011, 656);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The dialogs run in the same order as the commands: purchases (row 2), then beginning (row
    // 0), then the transfer, then the two crop allocations.
    doubleClick(window, kFeedersPage, "grdfeeders1", 2, 1, [](QDialog& dialog) {
      enterInventoryLines(dialog, {{"Auction steers", "100", "550"}, {"Heifers", "50", "600"}});
    });
    doubleClick(window, kFeedersPage, "grdfeeders1", 0, 1, [](QDialog& dialog) {
      enterInventoryLines(dialog, {{"Steers", "10", "500", "1000"}, {"Heifers", "10", "500", "", "2.203"}});
    });
    // Row 7, column 3 of cowcalf1 corresponds to the command line's "cowcalf1" class "2" transfer.
    doubleClick(window, kCowCalfPage, "grdcowcalf1", 7, 3, [](QDialog& dialog) {
      auto* grid = dialog.findChild<ui::DataGrid*>(QStringLiteral("wwDBGrid1"));
      enterLine(*grid, 0, {"", "10", "600", "", "1.5"});
      enterLine(*grid, 3, {"To finish", "5", "550", "990"});
      uitest::clickDone(dialog, "SpeedButton1");
    });
    doubleClick(window, kForagePage, "grdforage1", 3, 2, [](QDialog& dialog) {
      uitest::typeIntoEditor(dialog.findChild<QComboBox*>(QStringLiteral("cmbCategory")), "bales");
      uitest::typeIntoEditor(uitest::popupEditor(dialog, "LbsPerUnit"), "1200");
      uitest::typeIntoEditor(uitest::popupEditor(dialog, "NumUnits"), "800");
      uitest::typeIntoEditor(uitest::popupEditor(dialog, "PricePerUnit"), "60");
      uitest::typeIntoEditor(uitest::popupEditor(dialog, "cowcalf1"), "80");
      uitest::typeIntoEditor(uitest::popupEditor(dialog, "cowcalf2"), "20");
      // The crop dialogs are TfrmPopup, and their DONE button is reached through doneButton()
      // rather than by name.
      QTest::mouseClick(qobject_cast<ui::TfrmPopup*>(&dialog)->doneButton(), Qt::LeftButton);
    });
    doubleClick(window, kStrawPage, "grdStraw1", 3, 2, [](QDialog& dialog) {
      uitest::typeIntoEditor(dialog.findChild<QComboBox*>(QStringLiteral("cmbCategory")), "tonnes");
      uitest::typeIntoEditor(uitest::popupEditor(dialog, "NumUnits"), "40");
      uitest::typeIntoEditor(uitest::popupEditor(dialog, "Feed"), "1");
      uitest::typeIntoEditor(uitest::popupEditor(dialog, "Bedding"), "3");
      uitest::typeIntoEditor(uitest::popupEditor(dialog, "cowcalf1"), "2");
      uitest::typeIntoEditor(uitest::popupEditor(dialog, "feeders1"), "0.5");
      QTest::mouseClick(qobject_cast<ui::TfrmPopup*>(&dialog)->doneButton(), Qt::LeftButton);
    });
    // An empty message list means no entry was refused along the way.
    QVERIFY2(prompts_.messages.isEmpty(), qPrintable(prompts_.messages.join('\n')));

    // The save path is queued before saveDocument is called, so the save prompt is answered with
    // window.rbd.
    prompts_.savePaths << path("window.rbd");
    window.saveDocument();
    window.hide();
    const QByteArray saved = uitest::readBytes(path("window.rbd"));
    const QByteArray written = uitest::readBytes(path("cli.rbd"));
    // Guards against two empty files comparing equal.
    QVERIFY(!saved.isEmpty());
    // The first line that differs says more than two whole files.
    const QList<QByteArray> windowLines = saved.split('\n'), cliLines = written.split('\n');
    // Compares only the lines both files have. An extra or missing trailing line passes this loop
    // but is caught by the size comparison below.
    for (qsizetype line = 0; line < qMin(windowLines.size(), cliLines.size()); ++line)
      QVERIFY2(windowLines[line] == cliLines[line],
               qPrintable(QStringLiteral("line %1: window %2, command line %3")
                              .arg(line + 1)
                              .arg(QString::fromUtf8(windowLines[line]), QString::fromUtf8(cliLines[line]))));
    QCOMPARE(saved.size(), written.size());
  }
};

QTEST_MAIN(DialogsMatchCliTest)
#include "dialogs_match_cli_test.moc"
