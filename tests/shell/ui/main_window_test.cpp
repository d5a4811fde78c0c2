// The main window driven as a user drives it: which pages a farm shows, the
// caption and status bar, the start-up fallback, the file commands and the
// files they write, the autosave, the close question, the menus and tabs.
#include "shell/ui/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "shell/about_window.h"
#include "shell/main_window.h"
#include "shell/program_defaults_dialog.h"
#include "shell/program_settings.h"
#include "shell/status_panel.h"
#include "shell/version_text.h"
#include "widgets/header_panel.h"
#include "widgets/labelled_edit.h"
#include "widgets/page_control.h"

using namespace rb;
using uitest::FarmSpec;

// init gives each test function a new temporary program folder, fresh prompts, and a settings file
// with the autosave off and a "farms" data folder. Each test then writes the farms it needs and
// opens its own window, which is destroyed when the test returns.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<uitest::ScriptedPrompts> prompts_;

  QString path(const QString& name) const { return QDir(folder_->path()).filePath(name); }

  void writeFarm(const QString& name, const FarmSpec& farmSpec) {
    QVERIFY(uitest::writeText(path(name), uitest::configurationText(farmSpec)));
  }

  // The minutes become the TIMER key, so 10 gives "TIMER=10". LOCATION names the "farms"
  // subfolder, and the lines end in CR LF.
  void writeSettingsFile(int minutes) {
    QVERIFY(uitest::writeText(path("Ranchbook.ini"), "[DEFAULTS]\r\nTIMER=" + std::to_string(minutes) +
                                                         "\r\nLOCATION=" + path("farms").toStdString() + "\r\n"));
  }

  // Without arguments, the window starts from the startup file named by the settings; a path given
  // here is loaded as if it came from the command line.
  std::unique_ptr<ui::TfrmMain> openWindow(const QStringList& arguments = {}) {
    ui::StartupOptions options;
    options.programFolder = folder_->path();
    options.settingsPath = path("Ranchbook.ini");
    options.arguments = arguments;
    auto window = std::make_unique<ui::TfrmMain>(options);
    window->ensurePagesBuilt();  // pages are otherwise made when first shown
    return window;
  }

  // The captions of the visible tabs only, in tab order; a page control that is not found gives an
  // empty list.
  static QStringList shownTabs(const ui::TfrmMain& window, const QString& pageControl) {
    auto* pages = window.findChild<QTabWidget*>(pageControl);
    QStringList captions;
    for (int i = 0; pages && i < pages->count(); ++i)
      if (pages->isTabVisible(i)) captions << pages->tabText(i);
    return captions;
  }

  // Panels are found by their object names, StatusPanel0 to StatusPanel4. A missing panel yields
  // "<no panel>", so a comparison reports it instead of dereferencing null.
  static QString panelText(const ui::TfrmMain& window, int panel) {
    auto* status = window.findChild<ui::StatusPanel*>(QStringLiteral("StatusPanel%1").arg(panel));
    return status ? status->fullText() : QStringLiteral("<no panel>");
  }

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    prompts_ = std::make_unique<uitest::ScriptedPrompts>();
    // Each test starts with the autosave off; tests that need the timer rewrite the file before
    // opening the window.
    writeSettingsFile(0);
  }

  void cleanup() {
    prompts_.reset();
    folder_.reset();
  }

  // --- pages ----------------------------------------------------------------

  void fiveOtherEnterprisesShowFiveLabelledPages() {
    FarmSpec farmSpec;
    farmSpec.cowcalf = {"Home Herd"};
    // Five names give five Other pages, numbered from 1: the fourth page's header, pnlother4,
    // reads "Bees", and the fifth page has grdOther5.
    farmSpec.other = {"Custom Work", "Hay Sales", "Trucking", "Bees", "Horses"};
    writeFarm("ranchbook.rbd", farmSpec);
    auto window = openWindow();
    QCOMPARE(prompts_->messages, QStringList());
    QCOMPARE(shownTabs(*window, "pgeother"),
             QStringList({"Custom Work", "Hay Sales", "Trucking", "Bees", "Horses"}));
    auto* header = window->findChild<QLabel*>("pnlother4");
    QVERIFY(header);
    QCOMPARE(header->text(), QStringLiteral("Bees"));
    QVERIFY(window->findChild<QWidget*>("tabother4"));
    QVERIFY(window->findChild<QWidget*>("grdOther5"));
    QCOMPARE(shownTabs(*window, "pgecowcalf"), QStringList({"Home Herd"}));
    QCOMPARE(shownTabs(*window, "pgeaftermath").size(), 1);  // always shown
  }

  void farmWithoutFeedersShowsFeedersTabWithoutSubTabs() {
    FarmSpec farmSpec;
    farmSpec.cowcalf = {"Home Herd"};
    writeFarm("ranchbook.rbd", farmSpec);
    auto window = openWindow();
    // Feeders stays on the main page control even though the farm has no feeder enterprise.
    const QStringList main = shownTabs(*window, "pgeMain");
    QCOMPARE(main, QStringList({"Financial", "Cow Calf", "Feeders", "Forage", "Pasture", "Grain", "Straw", "Aftermath",
                                "Other", "Error Log"}));
    QCOMPARE(shownTabs(*window, "pgefeeders"), QStringList());
    auto* pages = window->findChild<QTabWidget*>("pgeMain");
    pages->setCurrentIndex(2);  // showing the empty Feeders page is harmless
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("TabFeeders"));
  }

  void reopeningAFarmHidesPagesOfEnterprisesItLacks() {
    FarmSpec big;
    big.other = {"Custom Work", "Bees"};
    writeFarm("ranchbook.rbd", big);
    FarmSpec small;
    small.other = {"Horses"};
    writeFarm("small.rbd", small);
    // The window starts on the two-page farm, and opening small.rbd must leave only that farm's
    // one page visible.
    auto window = openWindow();
    prompts_->openPaths = {path("small.rbd")};
    window->openDocument();
    QCOMPARE(shownTabs(*window, "pgeother"), QStringList({"Horses"}));
  }

  // --- caption, status bar, tabs ---------------------------------------------

  void versionTextDropsTheFourthComponent_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("shown");
    QTest::newRow("four parts") << "3.2.6.0" << "3.2.6";
    QTest::newRow("three parts") << "1.0.0" << "1.0.0";
    QTest::newRow("none") << "" << "";
  }

  void versionTextDropsTheFourthComponent() {
    QFETCH(QString, version);
    QFETCH(QString, shown);
    QCOMPARE(ui::versionText(version), shown);
  }

  void captionAndStatusBarShowTheFarm_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("autosave");
    QTest::addColumn<int>("interval");
    QTest::newRow("off") << 0 << "Autosave: OFF" << 0;
    // Minutes are turned into milliseconds, so 10 minutes give 10 × 60 × 1000 = 600000; 0 leaves
    // the timer stopped.
    QTest::newRow("ten minutes") << 10 << "Autosave: ON" << 600000;
  }

  void captionAndStatusBarShowTheFarm() {
    QFETCH(int, minutes);
    QFETCH(QString, autosave);
    QFETCH(int, interval);
    writeSettingsFile(minutes);
    FarmSpec farmSpec;
    farmSpec.name = "Dale Hoffman";
    farmSpec.business = "Willow Creek Ranch";
    farmSpec.yearEnd = "31-10-2026";
    writeFarm("ranchbook.rbd", farmSpec);
    auto window = openWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Ranchbook$ ") + ui::programVersionText());
    // Panel 0 shows the current file after "FILE: ", and panels 1 to 3 show the farm's name,
    // business and year end as written.
    QCOMPARE(panelText(*window, 0), QStringLiteral("FILE: ") + path("ranchbook.rbd"));
    QCOMPARE(panelText(*window, 1), QStringLiteral("Dale Hoffman"));
    QCOMPARE(panelText(*window, 2), QStringLiteral("Willow Creek Ranch"));
    QCOMPARE(panelText(*window, 3), QStringLiteral("31-10-2026"));
    QCOMPARE(panelText(*window, 4), autosave);
    auto* timer = window->findChild<QTimer*>("tmrAutosave");
    QVERIFY(timer);
    // The timer runs only when the autosave is on, and only then is its interval checked.
    QCOMPARE(timer->isActive(), interval > 0);
    if (interval > 0) QCOMPARE(timer->interval(), interval);
  }

  void selectedMainTabIsDrawnInItsColour() {
    writeFarm("ranchbook.rbd", FarmSpec{});
    auto window = openWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* main = window->findChild<ui::PageControl*>("pgeMain");
    // Index 6 is Straw in the tab order checked by
    // farmWithoutFeedersShowsFeedersTabWithoutSubTabs.
    main->setCurrentIndex(6);  // Straw
    QTabBar* bar = main->tabBar();
    const QImage image = bar->grab().toImage();
    // Samples a pixel 3 pixels in from a tab's top-left corner. The point is scaled by the device
    // pixel ratio because the grabbed image is in device pixels, so at ratio 2 the point (3,3) is
    // read at (6,6).
    const auto fillOf = [&](int tab) {
      const QPoint corner = bar->tabRect(tab).topLeft() + QPoint(3, 3);
      return QColor(image.pixel(corner * image.devicePixelRatio())).name();
    };
    // The selected tab is filled yellow and the others, the first and last included, grey; each
    // tab measures 80 by 25.
    QCOMPARE(fillOf(6), QStringLiteral("#ffff00"));
    QCOMPARE(fillOf(0), QStringLiteral("#dddddd"));
    QCOMPARE(fillOf(9), QStringLiteral("#dddddd"));
    QCOMPARE(bar->tabRect(0).size(), QSize(80, 25));
    window->hide();
  }

  // The keyboard is in the page in front: the Revenue grid once the window
  // opens, so that Insert starts a line, and the grid of a page chosen by
  // its tab.
  void thePageInFrontTakesTheKeyboard() {
    FarmSpec farmSpec;
    farmSpec.cowcalf = {"Home Herd"};
    writeFarm("ranchbook.rbd", farmSpec);
    ui::StartupOptions options;
    options.programFolder = folder_->path();
    options.settingsPath = path("Ranchbook.ini");
    ui::TfrmMain window(options);  // its pages made as they are first shown
    window.show();
    // Makes the window active, so that focus is given inside it before the checks below.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("grdRevenue"));
    // Insert in the Revenue grid appends a record to memRevenue, which then holds exactly one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    QCOMPARE(window.farm().table("memRevenue").RecordCount(), 1);

    // Clicks the centre of the tab on the tab bar, as a user would, instead of setting the index,
    // so the focus handling of a real click runs.
    const auto clickTab = [](ui::PageControl* pages, int index) {
      QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
    };
    clickTab(window.findChild<ui::PageControl*>("pgeMain"), 1);  // Cow Calf
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("grdcowcalf1"));
    // Brings the Financial page back first, then clicks its second tab, Expenses.
    clickTab(window.findChild<ui::PageControl*>("pgeMain"), 0);
    clickTab(window.findChild<ui::PageControl*>("pgeFinancial"), 1);  // Expenses
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("grdExpenses"));
  }

  void helpTopicComesFromTheNearestMarkedAncestor() {
    FarmSpec farmSpec;
    farmSpec.cowcalf = {"Home Herd"};
    writeFarm("ranchbook.rbd", farmSpec);
    auto window = openWindow();
    // Each widget takes the topic of its nearest marked ancestor: the two grids give 20000 and
    // 11000, the Financial page control 1, the error log 1000 and the status bar 1.
    QCOMPARE(ui::helpTopicOf(window->findChild<QWidget*>("grdcowcalf1")), 20000);
    QCOMPARE(ui::helpTopicOf(window->findChild<QWidget*>("grdExpenses")), 11000);
    QCOMPARE(ui::helpTopicOf(window->findChild<QWidget*>("pgeFinancial")), 1);
    QCOMPARE(ui::helpTopicOf(window->findChild<QWidget*>("memoError")), 1000);
    QCOMPARE(ui::helpTopicOf(window->statusBar()), 1);
    QWidget orphan;
    QCOMPARE(ui::helpTopicOf(&orphan), 0);  // F1 then opens topic 1
  }

  void menusHoldEveryCommandInPlace() {
    writeFarm("ranchbook.rbd", FarmSpec{});
    auto window = openWindow();
    QStringList captions;
    for (QAction* menu : window->menuBar()->actions()) captions << menu->text();
    // The menu bar holds six blank items between Help and the F1 hint.
    QCOMPARE(captions, QStringList({"File", "Reports", "Export", "Help", " ", " ", " ", " ", " ", " ",
                                    "Press F1 for Help"}));
    auto* file = window->findChild<QMenu*>("File1");
    QStringList items;
    for (QAction* item : file->actions()) items << item->text();
    QCOMPARE(items, QStringList({"New", "Open", "Save", "Save as Startup", "Set Program Defaults",
                                 "Rename Enteprises/Crops", "Add New Enterpirise", "Add Crop to Enterprise",
                                 "Modify Farm Details", "Rollover Wizard for Next Year", "Save to &Backup",
                                 "Restore from Backup", "Exit"}));
    // Every item runs its command.
    for (const char* now : {"New1", "Open1", "Save2", "SaveasStartup1", "SetProgramDefaults1", "RenameEnteprisesCrops1",
                            "AddNewEnterpirse", "AddCroptoEnterprise1", "ModifyFarmDetails1",
                            "RolloverWizardforNextYear1", "SavetoBackup1", "RestorefromBackup1", "Exit1",
                            "LivestockReports1", "CropReports1", "PastureAftermath1", "OtherEnterpriseReports1",
                            "WholeFarmReport1", "WinnersLosers1", "TransferReport1", "PrintVisible1",
                            "TextFileallenterprises1", "ToHerdPlanner1", "HelpContents1", "TestHelp1",
                            "ContactInformation1", "About1"}) {
      auto* action = window->findChild<QAction*>(now);
      QVERIFY2(action && action->isEnabled(), now);
    }
    // Ctrl+B for the backup, and the desktop's usual keys for Open, Save and Exit.
    const QHash<QString, QKeySequence> shortcuts = {{"SavetoBackup1", QKeySequence(Qt::CTRL | Qt::Key_B)},
                                                    {"Open1", QKeySequence::Open},
                                                    {"Save2", QKeySequence::Save},
                                                    {"Exit1", QKeySequence(Qt::CTRL | Qt::Key_Q)}};
    // value() gives an empty key sequence for any name not in the hash, so every other named
    // action must have no shortcut at all; unnamed actions are skipped.
    for (QAction* item : window->findChildren<QAction*>()) {
      if (item->objectName().isEmpty()) continue;
      QCOMPARE(item->shortcut(), shortcuts.value(item->objectName()));
    }
    // "&&" is how a menu text shows a single ampersand instead of marking a mnemonic.
    QCOMPARE(window->findChild<QAction*>("WinnersLosers1")->text(), QStringLiteral("Winners && Losers"));
  }

  void cropCalculatorGivesThePriceOfOneUnit_data() {
    QTest::addColumn<QString>("perTonne");
    QTest::addColumn<QString>("unitSize");
    QTest::addColumn<QString>("result");
    // The same 150 and 1200 give 81.65 with or without blanks around them; a value that is not a
    // number, or an empty size, shows "ERROR".
    QTest::newRow("hay bales") << "150" << "1200" << "81.65";
    QTest::newRow("blanks around numbers") << " 150 " << "1200" << "81.65";
    QTest::newRow("not a number") << "abc" << "1200" << "ERROR";
    QTest::newRow("empty size") << "150" << "" << "ERROR";
  }

  void cropCalculatorGivesThePriceOfOneUnit() {
    QFETCH(QString, perTonne);
    QFETCH(QString, unitSize);
    QFETCH(QString, result);
    writeFarm("ranchbook.rbd", FarmSpec{});
    auto window = openWindow();
    // Three calculators share these rows; the suffix picks edtTonne, edtTonne2 or edtTonne3,
    // together with the matching units and result edits.
    for (const char* suffix : {"", "2", "3"}) {
      const QString s = QString::fromLatin1(suffix);
      auto* tonne = window->findChild<QLineEdit*>("edtTonne" + s);
      auto* units = window->findChild<QLineEdit*>("edtUnits" + s);
      auto* price = window->findChild<QLineEdit*>("edtResult" + s);
      // The buttons' names differ in case, so each one is named explicitly: btncalc, btnCalc2,
      // btncalc3.
      const QString button = s == "2" ? "btnCalc2" : s == "3" ? "btncalc3" : "btncalc";
      auto* calc = window->findChild<QPushButton*>(button);
      QVERIFY(tonne && units && price && calc);
      tonne->setText(perTonne);
      units->setText(unitSize);
      calc->click();
      QCOMPARE(price->text(), result);
    }
  }

  // --- start-up ---------------------------------------------------------------

  void missingStartupFileFallsBackWithTheMessage() {
    FarmSpec fallback;
    fallback.name = "Fallback Farm";
    // The fallback farm is spelled with a capital R and lies beside the path of the missing
    // argument.
    writeFarm("Ranchbook.rbd", fallback);
    const QString missing = path("nowhere/missing.rbd");
    auto window = openWindow({missing});
    // The message quotes the missing path, and the window then holds the fallback farm.
    QCOMPARE(prompts_->messages,
             QStringList({"Could not load designated startup file: \"" + missing + "\", reverting to Ranchbook$ default"}));
    QCOMPARE(window->currentFile(), path("Ranchbook.rbd"));
    QCOMPARE(panelText(*window, 1), QStringLiteral("Fallback Farm"));
  }

  void unreadableStartupFileFallsBackToo() {
    // The settings have no STARTUP key, so their startup file is ranchbook.rbd in the program
    // folder, made unreadable here. One message follows, and then the capital-R farm loads.
    QVERIFY(uitest::writeText(path("ranchbook.rbd"), "this is not a farm"));
    writeFarm("Ranchbook.rbd", FarmSpec{});
    auto window = openWindow();
    QCOMPARE(prompts_->messages.size(), 1);
    QVERIFY(prompts_->messages.first().startsWith("Could not load designated startup file: \"" + path("ranchbook.rbd")));
    QCOMPARE(window->currentFile(), path("Ranchbook.rbd"));
  }

  void failingFallbackShowsItsErrorAndStillOpens() {
    // Neither the argument nor any fallback farm exists, so two messages are shown, and the second
    // names Ranchbook.rbd.
    auto window = openWindow({path("missing.rbd")});
    QCOMPARE(prompts_->messages.size(), 2);
    QVERIFY(prompts_->messages.at(1).contains("Ranchbook.rbd"));
    QVERIFY(window->findChild<QWidget*>("pgeMain"));
    // The rest of the start-up does not run: the status bar stays as made.
    for (int panel = 0; panel < 5; ++panel) QCOMPARE(panelText(*window, panel), QString());
  }

  void commandLineFileLoadsWithoutChangingTheSettingsFile() {
    FarmSpec farmSpec;
    farmSpec.name = "Argument Farm";
    writeFarm("other.rbd", farmSpec);
    // The settings bytes are compared before and after, so loading a farm from the command line
    // must not write the settings.
    const QByteArray settingsBefore = uitest::readBytes(path("Ranchbook.ini"));
    auto window = openWindow({path("other.rbd")});
    QCOMPARE(prompts_->messages, QStringList());
    QCOMPARE(window->currentFile(), path("other.rbd"));
    QCOMPARE(panelText(*window, 1), QStringLiteral("Argument Farm"));
    QCOMPARE(uitest::readBytes(path("Ranchbook.ini")), settingsBefore);
  }

  // --- file commands ------------------------------------------------------------

  void saveWritesTheChosenFileAndMakesItCurrent() {
    writeFarm("ranchbook.rbd", FarmSpec{});
    auto window = openWindow();
    // Queued before the command, so that the save dialog returns it.
    prompts_->savePaths = {path("farms/saved.rbd")};
    window->saveDocument();
    // The dialog proposes the current file's name in the data folder.
    QCOMPARE(prompts_->saveDialogFileNames, QStringList({"ranchbook.rbd"}));
    QCOMPARE(prompts_->dialogFolders, QStringList({path("farms")}));
    // The file is checked only for the COPDATASETS marker that farm files carry.
    QVERIFY(uitest::readBytes(path("farms/saved.rbd")).contains("COPDATASETS"));
    QCOMPARE(window->currentFile(), path("farms/saved.rbd"));
    QCOMPARE(panelText(*window, 0), QStringLiteral("FILE: ") + path("farms/saved.rbd"));
  }

  void cancelledOrFailedSaveKeepsTheCurrentFile() {
    writeFarm("ranchbook.rbd", FarmSpec{});
    auto window = openWindow();
    window->saveDocument();  // cancelled
    prompts_->savePaths = {path("no/such/folder/x.rbd")};
    QVERIFY(QFile(path("no")).open(QIODevice::WriteOnly));  // a file where the folder should be
    window->saveDocument();
    // Only the failed save gives a message; the cancelled save gives none, and neither one changes
    // the current file.
    QCOMPARE(prompts_->messages.size(), 1);
    QCOMPARE(window->currentFile(), path("ranchbook.rbd"));
  }

  // The text export heads its file with the status bar's texts; a cancelled
  // dialog writes nothing and a file that cannot be made is named.
  void textExportWritesTheChosenFile() {
    FarmSpec farmSpec;
    farmSpec.cowcalf = {"Home Herd"};
    writeFarm("ranchbook.rbd", farmSpec);
    auto window = openWindow();
    window->exportTextFile();  // cancelled
    QVERIFY(QDir(path("farms")).entryList(QDir::Files).isEmpty());

    prompts_->savePaths = {path("farms/farm.txt")};
    window->findChild<QAction*>("TextFileallenterprises1")->trigger();
    QCOMPARE(prompts_->dialogFolders.last(), path("farms"));
    // The file's lines end in CR LF, so splitting on LF leaves a CR at the end of each line, as
    // the expected second line shows.
    const QList<QByteArray> lines = uitest::readBytes(path("farms/farm.txt")).split('\n');
    QVERIFY(lines.size() > 4);
    QVERIFY(lines.at(0).startsWith("Export from RanchBook$ Produced "));
    // The second line joins the status bar's texts, separated by single spaces: the file, then the
    // name, business and year end.
    QCOMPARE(lines.at(1), ("FILE: " + path("ranchbook.rbd") + " Test Farm Test Ranch 31-12-2026\r").toUtf8());
    QVERIFY(lines.at(3).startsWith("Cowcalf1 - Home Herd"));
    QCOMPARE(prompts_->messages, QStringList());

    prompts_->savePaths = {path("farms/missing/farm.txt")};
    window->exportTextFile();
    // The missing folder means the file cannot be created, and the message names that file.
    QCOMPARE(prompts_->messages, QStringList({"Could not open File \"" + path("farms/missing/farm.txt") +
                                              "\". Bad name, or in use by another application."}));
  }

  void saveToBackupWritesTheBackupBesideTheFarm() {
    writeFarm("ranchbook.rbd", FarmSpec{});
    auto window = openWindow();
    // No dialog is shown: the backup goes beside the farm as ranchbook.rbk, and the current file
    // stays the farm.
    window->saveToBackup();
    QVERIFY(uitest::readBytes(path("ranchbook.rbk")).contains("COPDATASETS"));
    QCOMPARE(window->currentFile(), path("ranchbook.rbd"));
  }

  void backupNames_data() {
    QTest::addColumn<QString>("farm");
    QTest::addColumn<QString>("backup");
    // The first ".rbd" in the path, in any case, becomes ".rbk" in lower case; a path without
    // ".rbd" comes back unchanged.
    QTest::newRow("lower case") << "/farms/a.rbd" << "/farms/a.rbk";
    QTest::newRow("upper case") << "/farms/A.RBD" << "/farms/A.rbk";
    QTest::newRow("first only") << "/farms/x.rbd.rbd" << "/farms/x.rbk.rbd";
    QTest::newRow("no extension") << "/farms/plain" << "/farms/plain";
  }

  void backupNames() {
    QFETCH(QString, farm);
    QFETCH(QString, backup);
    QCOMPARE(ui::backupPath(farm), backup);
    // The way back is checked only for paths holding a single ".rbd", and is compared in lower
    // case, so the case of the extension that comes back does not matter.
    if (farm.contains(".rbd", Qt::CaseInsensitive) && !farm.endsWith(".rbd.rbd"))
      QCOMPARE(ui::documentPathOfBackup(backup).toLower(), farm.toLower());
  }

  void openLoadsTheChosenFarm() {
    writeFarm("ranchbook.rbd", FarmSpec{});
    FarmSpec farmSpec;
    farmSpec.name = "Opened Farm";
    writeFarm("opened.rbd", farmSpec);
    auto window = openWindow();
    // The one answer says no to the save question that the Open command asks first.
    prompts_->answers = {false};
    prompts_->openPaths = {path("opened.rbd")};
    window->openDocument();
    QCOMPARE(prompts_->messages, QStringList({"Do wish to save your current file before continuing?"}));
    QCOMPARE(window->currentFile(), path("opened.rbd"));
    QCOMPARE(panelText(*window, 1), QStringLiteral("Opened Farm"));
  }

  void openingABadFileKeepsTheFarmAndItsName() {
    FarmSpec farmSpec;
    farmSpec.name = "Kept Farm";
    writeFarm("ranchbook.rbd", farmSpec);
    // The file starts like a farm file but its body is not valid, so loading it fails after the
    // save question.
    QVERIFY(uitest::writeText(path("bad.rbd"), "<COPDATASETS VERSION=\"v3.02\" TYPE=\"COPDATA\">garbage"));
    auto window = openWindow();
    prompts_->openPaths = {path("bad.rbd")};
    window->openDocument();
    QCOMPARE(prompts_->messages.size(), 2);
    // The second message names the bad file, and the window keeps the farm it had, together with
    // that farm's file name.
    QVERIFY(prompts_->messages.at(1).contains("bad.rbd"));
    QCOMPARE(window->currentFile(), path("ranchbook.rbd"));
    QCOMPARE(panelText(*window, 1), QStringLiteral("Kept Farm"));
  }

  void restoreFromBackupLoadsItUnderTheFarmName() {
    writeFarm("ranchbook.rbd", FarmSpec{});
    FarmSpec farmSpec;
    farmSpec.name = "Backed Up";
    writeFarm("season.rbk", farmSpec);
    auto window = openWindow();
    prompts_->openPaths = {path("season.rbk")};
    // Restoring asks no save question, and the current file becomes the backup's name with .rbd,
    // so season.rbk gives season.rbd.
    window->restoreFromBackup();
    QCOMPARE(prompts_->messages, QStringList());  // no save question
    QCOMPARE(window->currentFile(), path("season.rbd"));
    QCOMPARE(panelText(*window, 1), QStringLiteral("Backed Up"));
  }

  // Whatever command loaded the farm, its grids carry the titles start-up
  // gives them, not the column names of the file.
  void everyLoadEndsWithTheStartupTitles() {
    writeFarm("ranchbook.rbd", FarmSpec{});
    FarmSpec farmSpec;
    farmSpec.forage = {{"Hay", {"Alfalfa"}}};
    writeFarm("opened.rbd", farmSpec);
    writeFarm("season.rbk", farmSpec);
    auto window = openWindow();
    const auto title = [&window](const char* grid, int column) {
      return window->findChild<QTableView*>(grid)->model()->headerData(column, Qt::Horizontal).toString();
    };
    // The .rbd file goes through Open and the .rbk file through Restore, and the titles are
    // checked after each one.
    for (const QString& file : {path("opened.rbd"), path("season.rbk")}) {
      prompts_->openPaths = {file};
      if (file.endsWith(QLatin1String(".rbd")))
        window->openDocument();
      else
        window->restoreFromBackup();
      // The display label keeps the "~" where the grids' titles show a line break.
      QCOMPARE(window->farm().table("memMachinery").FieldByName("DeprType").DisplayLabel(),
               std::string("Depreciation~Type"));
      QCOMPARE(title("grdMachinery", 1), QStringLiteral("Current\nValue"));
      QCOMPARE(title("grdBuildings", 4), QStringLiteral("This Year's\nDepreciation"));
      QCOMPARE(title("grdUnpaid", 2), QStringLiteral("$ / Hour"));
      QCOMPARE(title("grdforage1", 2), QStringLiteral("Number of\nUnits"));
    }
  }

  void saveAsStartupRecordsTheFileInTheSettings() {
    writeFarm("ranchbook.rbd", FarmSpec{});
    auto window = openWindow();
    prompts_->savePaths = {path("farms/start.rbd")};
    // The file is written and recorded as the startup file, with its folder as the data folder,
    // while the window keeps its own current file.
    window->saveAsStartup();
    QVERIFY(QFileInfo::exists(path("farms/start.rbd")));
    QCOMPARE(window->currentFile(), path("ranchbook.rbd"));
    const ui::ProgramSettings settings = ui::readSettings(path("Ranchbook.ini"), folder_->path());
    QCOMPARE(settings.startupFile, path("farms/start.rbd"));
    QCOMPARE(settings.dataFolder, path("farms"));
    QCOMPARE(panelText(*window, 0), QStringLiteral("FILE: ") + path("ranchbook.rbd"));
  }

  void autosaveWritesTheBackupButNeverDuringAnUpdate() {
    writeSettingsFile(5);
    writeFarm("ranchbook.rbd", FarmSpec{});
    auto window = openWindow();
    auto* timer = window->findChild<QTimer*>("tmrAutosave");
    // 5 minutes give 5 × 60 × 1000 = 300000 milliseconds.
    QCOMPARE(timer->interval(), 300000);
    // While the program is updating the farm, a tick writes no backup.
    window->farm().inProgramUpdate = true;
    window->autosaveTick();
    QVERIFY(!QFileInfo::exists(path("ranchbook.rbk")));
    window->farm().inProgramUpdate = false;
    window->autosaveTick();
    QVERIFY(uitest::readBytes(path("ranchbook.rbk")).contains("COPDATASETS"));
    // After a tick, the update flag is left off and the timer keeps running.
    QVERIFY(!window->farm().inProgramUpdate);
    QVERIFY(timer->isActive());
  }

  void closingAsksAndSavesOnYes_data() {
    QTest::addColumn<bool>("save");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }

  void closingAsksAndSavesOnYes() {
    QFETCH(bool, save);
    writeFarm("ranchbook.rbd", FarmSpec{});
    const QByteArray before = uitest::readBytes(path("ranchbook.rbd"));
    auto window = openWindow();
    window->show();
    // Posting a changed name gives the close something to save.
    MemTable& info = window->farm().info();
    info.First();
    info.Edit();
    info.FieldByName("Name").SetAsString("Renamed In Window");
    info.Post();
    // The one answer is for the close question: yes saves the renamed farm, and no leaves the
    // file's bytes as they were.
    prompts_->answers = {save};
    QVERIFY(window->close());
    QCOMPARE(prompts_->messages,
             QStringList({"Do you want to save file: \"" + path("ranchbook.rbd") + "\" before closing?"}));
    const QByteArray after = uitest::readBytes(path("ranchbook.rbd"));
    QCOMPARE(after.contains("Renamed In Window"), save);
    if (!save) QCOMPARE(after, before);
  }

  void closingKeepsTheWindowWhenTheSaveFails() {
    writeFarm("ranchbook.rbd", FarmSpec{});
    auto window = openWindow();
    window->show();
    QVERIFY(QFile::remove(path("ranchbook.rbd")));
    QVERIFY(QDir().mkpath(path("ranchbook.rbd")));  // a folder where the file was
    // Saying yes makes the save fail on the folder, so the close is refused after a second message
    // and the window stays shown.
    prompts_->answers = {true};
    QVERIFY(!window->close());
    QCOMPARE(prompts_->messages.size(), 2);
    QVERIFY(window->isVisible());
    window->hide();
  }

  void aboutAndContactWindows() {
    ui::TfrmAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    // Equal minimum and maximum sizes fix the window at 600 by 480, and neither a close nor a
    // minimise button is shown.
    QCOMPARE(about.size(), QSize(600, 480));
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QVERIFY(!(about.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)));
    auto* version = about.findChild<QLabel*>("lblVersion");
    QVERIFY(version);
    QCOMPARE(version->text(), QStringLiteral("Version:  ") + ui::programVersionText());

    ui::TfrmContact contact;
    QCOMPARE(contact.windowTitle(), QStringLiteral("Contact Information"));
    auto* text = contact.findChild<QTextBrowser*>();
    // The contact text is read-only and opens its links outside the program.
    QVERIFY(text && text->isReadOnly() && text->openExternalLinks());
    QVERIFY(text->toHtml().contains("href="));
  }

  void programDefaultsEditNothingUntilSaved() {
    // Five minutes, the "farms" data folder, and a startup file inside it.
    const ui::ProgramSettings start{5, path("farms"), path("farms/start.rbd")};
    ui::ProgramDefaultsDialog dialog(start, folder_->path());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Program Defaults"));
    auto* minutes = dialog.findChild<QSpinBox*>();
    QVERIFY(minutes);
    QCOMPARE(minutes->minimum(), 0);
    QCOMPARE(minutes->maximum(), 60);
    // The spin box runs from 0 to 60 minutes in steps of 5.
    QCOMPARE(minutes->singleStep(), 5);
    QCOMPARE(minutes->value(), 5);
    QCOMPARE(dialog.settings().startupFile, path("farms/start.rbd"));

    // Reset gives 10 minutes and ranchbook.rbd in the program folder. The default data folder is
    // taken only if it exists; otherwise a message says so and the folder stays as it was.
    dialog.findChild<QPushButton*>("btnReset")->click();
    QCOMPARE(minutes->value(), 10);
    QCOMPARE(dialog.settings().startupFile, path("ranchbook.rbd"));
    if (QDir(ui::defaultDataFolder()).exists()) {
      QCOMPARE(dialog.settings().dataFolder, ui::defaultDataFolder());
    } else {
      QCOMPARE(prompts_->messages, QStringList({"Default directory: \"" + ui::defaultDataFolder() +
                                                "\" does not exist, cannot set directory."}));
      QCOMPARE(dialog.settings().dataFolder, path("farms"));
    }
    // Nothing is written until "Save Defaults".
    QVERIFY(!uitest::readBytes(path("Ranchbook.ini")).contains("TIMER=10"));
  }

  void labelledEditSitsUnderItsCaptionAndStoresItsColumn() {
    MemTable table("memTest");
    table.AddFieldDef("Dollars", FieldType::Float);
    table.CreateColumns();
    table.Open();
    table.Append();
    table.FieldByName("Dollars").SetAsFloat(12.5);
    table.Post();
    // While tildes are replaced, the "~" in this label shows as a blank in the edit's caption.
    table.FieldByName("Dollars").SetDisplayLabel("Total~Dollars");

    QWidget form;
    auto* edit = new ui::LabelledEdit(&form);
    QCOMPARE(edit->label()->text(), QString());
    QCOMPARE(edit->labelFont(), edit->font());
    edit->bind(table, "Dollars");
    edit->setUseFieldCaption(true);
    edit->setGeometry(40, 60, 120, 24);
    form.show();
    QCOMPARE(edit->label()->text(), QStringLiteral("Total Dollars"));
    QCOMPARE(edit->label()->x(), 40);
    // The label sits just above the edit: a QRect's bottom is y + height − 1, so a label ending on
    // row 59 meets an edit at y 60.
    QCOMPARE(edit->label()->geometry().bottom() + 1, 60);
    QVERIFY(edit->label()->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("12.5"));

    edit->setText("20");
    // Emitting editingFinished stores the text into the bound column, so "20" writes 20.0.
    emit edit->editingFinished();
    QCOMPARE(table.FloatAt(0, 0), 20.0);
    edit->setText("twenty");
    // Text that is not a number gives one message, leaves 20.0 in the table and puts "20" back in
    // the edit.
    emit edit->editingFinished();
    QCOMPARE(prompts_->messages.size(), 1);
    QCOMPARE(table.FloatAt(0, 0), 20.0);
    QCOMPARE(edit->text(), QStringLiteral("20"));

    edit->setReplaceTilde(false);
    QCOMPARE(edit->label()->text(), QStringLiteral("Total~Dollars"));
    edit->setUseFieldCaption(false);
    QCOMPARE(edit->label()->text(), QString());
    edit->setCaption("Hours");
    // The label follows a move, staying its own height above the edit, and it hides along with the
    // edit.
    edit->move(10, 100);
    QCOMPARE(edit->label()->pos(), QPoint(10, 100 - edit->label()->height()));
    edit->hide();
    QVERIFY(!edit->label()->isVisible());
  }

  // --- settings -----------------------------------------------------------------

  void settingsKeepOtherLinesAndReadBack() {
    // The file holds another section and an unknown key, and writing must keep both.
    QVERIFY(uitest::writeText(path("Ranchbook.ini"), "[WINDOW]\r\nLEFT=5\r\n[DEFAULTS]\r\nTIMER=3\r\nEXTRA=1\r\n"));
    ui::ProgramSettings settings{15, path("data"), path("data/start.rbd")};
    ui::writeSettings(path("Ranchbook.ini"), settings);
    const QByteArray text = uitest::readBytes(path("Ranchbook.ini"));
    // Only TIMER changes: the other section, the EXTRA key and the CR LF endings survive.
    QVERIFY(text.contains("[WINDOW]\r\nLEFT=5\r\n"));
    QVERIFY(text.contains("EXTRA=1"));
    QVERIFY(text.contains("TIMER=15\r\n"));
    QVERIFY(!text.contains("TIMER=3"));
    const ui::ProgramSettings read = ui::readSettings(path("Ranchbook.ini"), folder_->path());
    QCOMPARE(read.autosaveMinutes, 15);
    QCOMPARE(read.dataFolder, path("data"));
    QCOMPARE(read.startupFile, path("data/start.rbd"));
  }

  void missingSettingsTakeTheirDefaults() {
    // A settings file that does not exist gives 0 minutes, ranchbook.rbd in the program folder,
    // and a data folder ending in "/farms". The settings file itself is Ranchbook.ini in the
    // program folder.
    const ui::ProgramSettings read = ui::readSettings(path("none.ini"), folder_->path());
    QCOMPARE(read.autosaveMinutes, 0);
    QCOMPARE(read.startupFile, path("ranchbook.rbd"));
    QVERIFY(read.dataFolder.endsWith("/farms"));
    QCOMPARE(ui::settingsFilePath(folder_->path()), path("Ranchbook.ini"));
  }

  // Only a missing key takes its default: a key written empty reads empty.
  void settingsReadAsWritten_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("dataFolder");  // "<default>": the default folder
    QTest::addColumn<QString>("startupFile");
    // Keys outside [DEFAULTS] are ignored, and a TIMER that is not a number reads 0. Section and
    // key names match in any case, with blanks trimmed, so " timer = 5 " reads 5.
    QTest::newRow("no keys") << "[DEFAULTS]\r\n" << 0 << "<default>" << "ranchbook.rbd";
    QTest::newRow("other section only") << "[WINDOW]\r\nTIMER=5\r\nSTARTUP=x.rbd\r\n" << 0 << "<default>"
                                        << "ranchbook.rbd";
    QTest::newRow("empty values") << "[DEFAULTS]\r\nTIMER=\r\nLOCATION=\r\nSTARTUP=\r\n" << 0 << "" << "";
    QTest::newRow("timer not a number") << "[DEFAULTS]\r\nTIMER=ten\r\n" << 0 << "<default>" << "ranchbook.rbd";
    QTest::newRow("blanks and any case") << "[defaults]\r\n timer = 5 \r\nLocation= /data \r\n" << 5 << "/data"
                                         << "ranchbook.rbd";
  }

  void settingsReadAsWritten() {
    QFETCH(QString, ini);
    QFETCH(int, minutes);
    QFETCH(QString, dataFolder);
    QFETCH(QString, startupFile);
    QVERIFY(uitest::writeText(path("test.ini"), ini.toStdString()));
    const ui::ProgramSettings read = ui::readSettings(path("test.ini"), folder_->path());
    QCOMPARE(read.autosaveMinutes, minutes);
    QCOMPARE(read.dataFolder, dataFolder == "<default>" ? ui::defaultDataFolder() : dataFolder);
    // A relative startup name is taken from the program folder, so "ranchbook.rbd" reads as that
    // file there; an empty name stays empty.
    QCOMPARE(read.startupFile, startupFile.isEmpty() ? QString() : path(startupFile));
  }

  void emptyStartupSettingFallsBackWithTheMessage() {
    // STARTUP is present but empty, so the file quoted in the message is empty, and the capital-R
    // farm loads instead of ranchbook.rbd.
    QVERIFY(uitest::writeText(path("Ranchbook.ini"), "[DEFAULTS]\r\nTIMER=0\r\nLOCATION=" +
                                                         path("farms").toStdString() + "\r\nSTARTUP=\r\n"));
    writeFarm("ranchbook.rbd", FarmSpec{});
    FarmSpec fallback;
    fallback.name = "Fallback Farm";
    writeFarm("Ranchbook.rbd", fallback);
    auto window = openWindow();
    QCOMPARE(prompts_->messages,
             QStringList({"Could not load designated startup file: \"\", reverting to Ranchbook$ default"}));
    QCOMPARE(panelText(*window, 1), QStringLiteral("Fallback Farm"));
  }

  void fallbackFindsTheBundledFarmUnderEitherSpelling() {
    // With neither farm present, the capital spelling is named; the lower-case file is taken only
    // when it alone exists.
    QCOMPARE(ui::fallbackStartupFile(folder_->path()), path("Ranchbook.rbd"));
    writeFarm("ranchbook.rbd", FarmSpec{});
    QCOMPARE(ui::fallbackStartupFile(folder_->path()), path("ranchbook.rbd"));
    writeFarm("Ranchbook.rbd", FarmSpec{});
    QCOMPARE(ui::fallbackStartupFile(folder_->path()), path("Ranchbook.rbd"));
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
