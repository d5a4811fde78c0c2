// The configuration window as a new user meets it through File > New: the
// farm described and its enterprises named by typing, the file it writes,
// the farm the window then opens, and what Cancel and refused saves leave.
#include "files/farm_file_writer.h"
#include "setup/ui/setup_window_fixture.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

#include "setup/ui/config_window.h"
#include "setup/ui/setup_grid.h"
#include "shell/status_panel.h"
#include "widgets/labelled_edit.h"
#include "widgets/page_control.h"

using namespace rb;
using uitest::child;
using uitest::FarmSpec;
using uitest::SetupHarness;
using uitest::typeIntoCell;
using uitest::typeIntoEdit;

namespace {

// The farm that is open before File > New, so each test can tell whether it was replaced or left
// as it was.
FarmSpec oldFarm() {
  FarmSpec farmSpec;
  farmSpec.cowcalf = {"Old Herd"};
  farmSpec.grain = {{"Wheat", {"Durum"}}};
  return farmSpec;
}

// Brings the tab named "tab" plus the kind to the front so its grid is shown before typing; if no
// tab matches, the current page stays. The grid itself is found as "grd" plus the kind.
ui::SetupGrid& kindGrid(ui::TfrmConfig& window, const char* tab) {
  auto* pages = child<ui::PageControl>(window, "pgeConfig");
  for (int i = 0; i < pages->count(); ++i)
    if (pages->widget(i)->objectName() == QStringLiteral("tab") + QLatin1String(tab)) pages->setCurrentIndex(i);
  return *child<ui::SetupGrid>(window, (std::string("grd") + tab).c_str());
}

// Keys go where the user's keys would, one by one: the first one typed on a
// grid cell opens the editor that takes the rest.
void typeAtFocus(const char* text) {
  for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
}

// Clicks Save with the mouse, so the window's own checks and its save dialog run as they would for
// a user.
void clickSave(ui::TfrmConfig& window) { QTest::mouseClick(child<QPushButton>(window, "btnSave"), Qt::LeftButton); }

// Each entry reads "identity id=label", so a test sees the number given to each enterprise as well
// as its id.
std::vector<std::string> numberedRegistry(const Farm& farm) {
  std::vector<std::string> rows;
  for (const EnterpriseRow& row : farm.enterprises())
    rows.push_back(std::to_string(row.identity) + " " + row.id + "=" + row.label);
  return rows;
}

// Status panels are found by the object names StatusPanel1 to StatusPanel3, which the tests below
// expect to show the name, the business and the year end.
QString panelText(const ui::TfrmMain& window, int panel) {
  return window.findChild<ui::StatusPanel*>(QStringLiteral("StatusPanel%1").arg(panel))->fullText();
}

}  // namespace

class ConfigWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Home Herd and Heifers, and Hay with Alfalfa and Timothy, typed as a user
  // types them: the file holds their registry and tables, and the window
  // opens the new farm as its current file.
  void newFarmIsWrittenAndOpened() {
    SetupHarness harness(oldFarm());
    const QString file = harness.path("farms/Hoffman.rbd");
    harness.prompts.answers = {false};  // no save of the farm that is open
    // The save dialog answers with this path, which lies inside farms, the folder the dialog is
    // expected to open on.
    harness.prompts.savePaths = {file};
    uitest::whenShown<ui::TfrmConfig>([](ui::TfrmConfig& window) {
      typeIntoEdit(*child<QLineEdit>(window, "edtName"), "Dale Hoffman");
      typeIntoEdit(*child<QLineEdit>(window, "edtbusiness"), "Willow Creek Ranch");
      child<QDateEdit>(window, "calYearEnd")->setDate(QDate(2025, 3, 31));
      // Two herds and one forage enterprise with two crops are typed; the old farm's grain is not,
      // so it must not appear in the new farm.
      ui::SetupGrid& herds = kindGrid(window, "CowCalf");
      typeIntoCell(herds, 0, 1, "Home Herd");
      typeIntoCell(herds, 1, 1, "Heifers");
      ui::SetupGrid& forage = kindGrid(window, "Forage");
      typeIntoCell(forage, 0, 1, "Hay");
      typeIntoCell(forage, 0, 2, "Alfalfa");
      typeIntoCell(forage, 0, 3, "Timothy");
      clickSave(window);
    });
    // File > New asks about saving the open farm first; the recorded answer of false skips that
    // save.
    harness.trigger("New1");

    QCOMPARE(harness.prompts.messages, QStringList({"Do wish to save your current file before continuing?"}));
    QCOMPARE(harness.prompts.boxes, QStringList({"information"}));
    QCOMPARE(harness.prompts.dialogFolders.value(0), harness.path("farms"));
    QCOMPARE(harness.window->currentFile(), file);
    const std::string text = uitest::readBytes(file).toStdString();
    QVERIFY(text.find("TYPE=\"COPCONFIG\"") != std::string::npos);
    // The Revenue header must list Description, Dollars and Category, then one INTEGER allocation
    // column per enterprise in registry order, aftermath1 included: 3 + 4 = 7 columns, the count
    // passed to dataSetLine.
    std::string revenue = dataSetLine("Revenue", "attributes=none", 0, 7) + "\t\t<HEADER>\r\n" +
                          columnLine("Description", "STRING", 25) + columnLine("Dollars", "FLOAT", 0) +
                          columnLine("Category", "STRING", 30);
    for (const char* id : {"cowcalf1", "cowcalf2", "forage1", "aftermath1"}) revenue += columnLine(id, "INTEGER", 0);
    QVERIFY2(text.find(revenue + "\t\t</HEADER>") != std::string::npos, "Revenue's allocation columns");
    const std::string cropAllocations = dataSetLine("Crop Allocations", "attributes=none", 0, 8);
    QVERIFY(text.find(cropAllocations) != std::string::npos);

    Farm& farm = harness.farm();
    // Enterprises are numbered from 1 across all kinds, and aftermath1 follows the ones that were
    // typed.
    QCOMPARE(numberedRegistry(farm), (std::vector<std::string>{"1 cowcalf1=Home Herd", "2 cowcalf2=Heifers", "3 forage1=Hay",
                                                      "4 aftermath1=Aftermath"}));
    QCOMPARE(farm.enterprises().at(2).crops, (std::vector<std::string>{"Alfalfa", "Timothy"}));
    // Two forage crops give 6 * 2 - 1 = 11 rows, while a herd sheet has 10.
    QCOMPARE(farm.enterpriseTable("forage1").RecordCount(), 11);
    QCOMPARE(farm.enterpriseTable("cowcalf1").RecordCount(), 10);
    QCOMPARE(harness.shownTabs("pgecowcalf"), QStringList({"Home Herd", "Heifers"}));
    // The old farm's grain enterprise leaves no tab behind.
    QCOMPARE(harness.shownTabs("pgegrain"), QStringList());
    QCOMPARE(panelText(*harness.window, 1), QStringLiteral("Dale Hoffman"));
    QCOMPARE(panelText(*harness.window, 2), QStringLiteral("Willow Creek Ranch"));
    QCOMPARE(panelText(*harness.window, 3), QStringLiteral("31-03-2025"));
    // The new farm's grids carry their titles, as after start-up.
    QCOMPARE(farm.table("memMachinery").FieldByName("CurrentValue").DisplayLabel(), std::string("Current~Value"));
    QCOMPARE(farm.table("memRevenue").FieldByName("cowcalf1").DisplayLabel(), std::string(" Home~ Herd"));
    QCOMPARE(farm.table("memforage1").FieldByName("NumUnits").DisplayLabel(), std::string("Number of~Units"));
  }

  // Only the names that count become enterprises, numbered from 1 in the
  // order of the rows that are left.
  void onlyTheNamesThatCountAreNumbered() {
    SetupHarness harness(oldFarm());
    ui::TfrmConfig window(harness.farm(), harness.path("farms"));
    window.show();
    ui::SetupGrid& herds = kindGrid(window, "CowCalf");
    // Rows 0, 2 and 4 are filled; row 0 is then deleted, and the single letter on row 4 does not
    // count, so only row 2 becomes a herd.
    typeIntoCell(herds, 0, 1, "First Try");
    typeIntoCell(herds, 2, 1, "Spring Calving Herd");  // cut to the twelve characters the grid takes
    typeIntoCell(herds, 4, 1, "X");                    // one letter is no name
    herds.setCurrentIndex(herds.model()->index(0, 1));
    harness.prompts.answers = {true};
    // Ctrl+Delete asks "Delete record?", and the answer true removes the current row, taking five
    // rows down to four.
    QTest::keyClick(&herds, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(harness.prompts.messages.value(0), QStringLiteral("Delete record?"));
    QCOMPARE(herds.model()->rowCount(), 4);
    typeIntoCell(herds, 0, 0, "7");  // the row numbers take no typing
    // Column 0 still reads 2 after "7" is typed into it, so the number column takes no edits.
    QCOMPARE(herds.model()->index(0, 0).data().toString(), QStringLiteral("2"));
    ui::SetupGrid& grain = kindGrid(window, "Grain");
    typeIntoCell(grain, 0, 1, "Cereals");
    typeIntoCell(grain, 0, 3, "Barley");
    // Crops typed in columns 3 and 6, with blanks between them, are expected back in order with
    // the gaps closed.
    typeIntoCell(grain, 0, 6, "Oats");

    const QString file = harness.path("farms/numbered.rbd");
    harness.prompts.savePaths = {file};
    clickSave(window);
    // Save accepts the dialog and reports the path it wrote; the file is then loaded into a fresh
    // Farm, so the checks read what was written rather than the window's own farm.
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(window.writtenPath(), file);
    Farm farm;
    LoadFarmFile(farm, file.toStdString());
    // The twelve-character limit cuts "Spring Calving Herd" to "Spring Calvi"; the herd and the
    // grain enterprise get 1 and 2, and aftermath1 gets 3.
    QCOMPARE(numberedRegistry(farm), (std::vector<std::string>{"1 cowcalf1=Spring Calvi", "2 grain1=Cereals",
                                                      "3 aftermath1=Aftermath"}));
    QCOMPARE(farm.enterprises().at(1).crops, (std::vector<std::string>{"Barley", "Oats"}));
  }

  void cancelAndRefusedSavesWriteNothing() {
    SetupHarness harness(oldFarm());
    {
      ui::TfrmConfig window(harness.farm(), harness.path("farms"));
      window.show();
      typeIntoCell(kindGrid(window, "CowCalf"), 0, 1, "Home Herd");
      clickSave(window);  // the save dialog is cancelled
      QVERIFY(window.isVisible());
      // A path inside a folder that does not exist makes the write fail: an error box appears, the
      // window stays open, and no path is recorded.
      harness.prompts.savePaths = {harness.path("no such folder/farm.rbd")};
      clickSave(window);
      QCOMPARE(harness.prompts.messages,
               QStringList({"Could not create ranchbook$ file \"" + harness.path("no such folder/farm.rbd") + "\""}));
      QCOMPARE(harness.prompts.boxes, QStringList({"error"}));
      QVERIFY(window.isVisible());
      QVERIFY(window.writtenPath().isEmpty());
      // Cancel rejects the dialog, still with nothing written.
      QTest::mouseClick(child<QPushButton>(window, "btnCancle"), Qt::LeftButton);
      QCOMPARE(window.result(), int(QDialog::Rejected));
      QVERIFY(window.writtenPath().isEmpty());
    }
    // The farms folder may be missing or may exist, but it must hold no file.
    QVERIFY(!QDir(harness.path("farms")).exists() || QDir(harness.path("farms")).isEmpty(QDir::Files));

    // Cancelled from File > New: the open farm stays, and its labels and
    // titles are put up again (here over the bare column names a file gives).
    harness.prompts.messages.clear();
    Farm& farm = harness.farm();
    const std::string before = farmFileText(farm);
    // Labels and the first herd tab are set to bare names, so a cancelled File > New has to be
    // seen putting them back.
    for (const auto& [table, column] : {std::pair{"memRevenue", "cowcalf1"}, std::pair{"memUnpaid", "DPerHour"},
                                        std::pair{"memgrain1", "NumUnits"}})
      farm.table(table).FieldByName(column).SetDisplayLabel(column);
    auto* herds = child<QTabWidget>(*harness.window, "pgecowcalf");
    herds->setTabText(0, QStringLiteral("cowcalf1"));
    // The window is rejected as soon as it is shown.
    uitest::whenShown<ui::TfrmConfig>([](ui::TfrmConfig& window) { window.reject(); });
    harness.trigger("New1");
    QCOMPARE(farmFileText(farm), before);
    // The open farm stays the current file, and its text is unchanged.
    QCOMPARE(harness.window->currentFile(), harness.path("ranchbook.rbd"));
    QCOMPARE(farm.table("memRevenue").FieldByName("cowcalf1").DisplayLabel(), std::string(" Old~ Herd"));
    QCOMPARE(farm.table("memUnpaid").FieldByName("DPerHour").DisplayLabel(), std::string("$ / Hour"));
    QCOMPARE(farm.table("memgrain1").FieldByName("NumUnits").DisplayLabel(), std::string("Number of~Units"));
    QCOMPARE(herds->tabText(0), QStringLiteral("Old Herd"));
  }

  // In the middle of the screen, wherever the main window stands.
  void opensInTheMiddleOfTheScreen() {
    SetupHarness harness(oldFarm());
    harness.window->show();
    // The main window sits in the top-left corner, so a dialog centred on it would land far from
    // the centre of the screen.
    harness.window->move(0, 0);
    QVERIFY(QTest::qWaitForWindowExposed(harness.window.get()));
    QPoint offCentre;
    uitest::whenShown<ui::TfrmConfig>([&offCentre](ui::TfrmConfig& window) {
      // The offset of the dialog's centre from the centre of the screen's available area.
      offCentre = window.geometry().center() - window.screen()->availableGeometry().center();
      window.reject();
    });
    harness.prompts.answers = {false};
    harness.trigger("New1");
    // A window frame's width either way.
    QVERIFY2(offCentre.manhattanLength() <= 8, qPrintable(QStringLiteral("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
  }

  // What a new user types lands where they look: the farm's name first,
  // then, after a click on a kind's tab, the first enterprise name; and the
  // new farm opens with the Revenue grid taking the keyboard.
  void typingGoesIntoThePageInFront() {
    SetupHarness harness(oldFarm());
    harness.prompts.answers = {false};
    harness.prompts.savePaths = {harness.path("farms/Hoffman.rbd")};
    QString firstField, afterTab;
    uitest::whenShown<ui::TfrmConfig>([&](ui::TfrmConfig& window) {
      // The dialog must be the active window for focusWidget to report where its keys go.
      QApplication::setActiveWindow(&window);
      QVERIFY(QTest::qWaitForWindowActive(&window));
      firstField = QApplication::focusWidget()->objectName();
      typeAtFocus("Dale Hoffman");
      auto* pages = child<ui::PageControl>(window, "pgeConfig");
      // Clicks the centre of tab 1, Cow Calf, as a user would.
      QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
      afterTab = QApplication::focusWidget()->objectName();
      typeAtFocus("Home Herd");
      // Return commits the cell editor, so the herd name is in the grid before Save is clicked.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      clickSave(window);
    });
    harness.trigger("New1");
    QCOMPARE(firstField, QStringLiteral("edtName"));
    QCOMPARE(afterTab, QStringLiteral("grdCowCalf"));
    QCOMPARE(uitest::registryLabels(harness.farm()), (std::vector<std::string>{"cowcalf1=Home Herd", "aftermath1=Aftermath"}));
    QCOMPARE(uitest::cellOf(harness.farm(), "memInfo", 0, "Name"), Value(std::string("Dale Hoffman")));
    QVERIFY(harness.window->focusWidget());
    // Once the new farm opens, the Revenue grid holds the keyboard focus.
    QCOMPARE(harness.window->focusWidget()->objectName(), QStringLiteral("grdRevenue"));
  }

  void tabsNotesAndCaptions() {
    SetupHarness harness(oldFarm());
    ui::TfrmConfig window(harness.farm(), harness.path("farms"));
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Ranchbook Configuration"));
    QCOMPARE(window.size(), QSize(946, 559));
    QCOMPARE(window.helpTopic(), 100);
    // F1 on the active window must emit helpRequested exactly once, carrying the window's help
    // topic, 100.
    QSignalSpy help(&window, &ui::SetupDialog::helpRequested);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    QCOMPARE(help.size(), 1);
    QCOMPARE(help.at(0).at(0).toInt(), 100);
    auto* pages = child<ui::PageControl>(window, "pgeConfig");
    QCOMPARE(pages->currentIndex(), 0);
    // For each tab: its caption, its fill and text colours when selected, the name of its header
    // label and that header's heading.
    const struct {
      const char* caption;
      const char* fill;
      const char* text;
      const char* header;
      const char* heading;
    } tabs[] = {
        {"Info", "#000080", "#ffffff", "pnlInfo", "Describe your Farm"},
        {"Cow Calf", "#0000ff", "#ffffff", "pnlCowCalf", "Name the Cow Calf Enterprises (maximum 5)"},
        {"Feeders", "#800080", "#ffffff", "pnlFeeders", "Name the Feeder Enterprises (maximum 5)"},
        {"Forage", "#008080", "#ffffff", "pnlForage", "Describe the Forage Enterprises (maximum 5)"},
        {"Pasture", "#008000", "#ffffff", "pnlPasture", "Name the Pasture Enterprises (maximum 5)"},
        {"Grain", "#808000", "#ffffff", "pnlGrain", "Describe the Grain Enterprises (maximum 5)"},
        {"Straw", "#ffff00", "#000000", "pnlStraw", "Describe the Straw Enterprises (maximum 5)"},
        {"Other", "#00ffff", "#000000", "pnlOther", "Name the Other Enterprises (maximum 5)"},
    };
    QCOMPARE(pages->count(), 8);
    for (int i = 0; i < 8; ++i) {
      QCOMPARE(pages->tabText(i), QString::fromLatin1(tabs[i].caption));
      QCOMPARE(pages->ownerDrawnTabBar()->selectedFill(i).name(), QString::fromLatin1(tabs[i].fill));
      QCOMPARE(pages->ownerDrawnTabBar()->selectedText(i).name(), QString::fromLatin1(tabs[i].text));
      // Every tab must be 80 pixels wide, and every heading 11-point and not bold.
      QCOMPARE(pages->tabBar()->tabRect(i).width(), 80);
      auto* header = child<QLabel>(window, tabs[i].header);
      QCOMPARE(header->text(), QString::fromLatin1(tabs[i].heading));
      QCOMPARE(header->font().pointSize(), 11);
      QVERIFY(!header->font().bold());
    }
    QCOMPARE(child<ui::LabelledEdit>(window, "edtbusiness")->label()->text(), QStringLiteral("Business Name"));
    QCOMPARE(child<ui::LabelledEdit>(window, "edtAddress1")->label()->text(), QStringLiteral("Address Line 1"));
    QCOMPARE(child<ui::LabelledEdit>(window, "edtpostalcode")->label()->text(), QStringLiteral("Postal Code"));

    ui::SetupGrid& forage = kindGrid(window, "Forage");
    QCOMPARE(forage.model()->rowCount(), 5);
    // A row number, the enterprise name and nine crop names make 1 + 1 + 9 = 11 columns, with
    // column 10 headed Crop9; there are five rows, the most enterprises a kind may have.
    QCOMPARE(forage.model()->columnCount(), 11);
    QCOMPARE(forage.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Enterprise"));
    QCOMPARE(forage.model()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Crop9"));
    // Every other row of a crop grid is on the tooltip colour.
    const QColor tooltip = QPalette().color(QPalette::ToolTipBase);
    // Row 1 is painted in the tooltip colour, while row 2 has no background set.
    QCOMPARE(forage.model()->index(1, 4).data(Qt::BackgroundRole).value<QColor>(), tooltip);
    QVERIFY(!forage.model()->index(2, 4).data(Qt::BackgroundRole).isValid());
    harness.prompts.answers = {true};
    QTest::keyClick(&forage, Qt::Key_Delete, Qt::ControlModifier);  // crop rows stay
    QCOMPARE(forage.model()->rowCount(), 5);
    // Feeders, a kind without crops, heads column 1 with its own title.
    QCOMPARE(kindGrid(window, "Feeders").model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Feeder Enterprise Names"));
    ui::SetupGrid& straw = kindGrid(window, "Straw");
    typeIntoCell(straw, 0, 1, "Barley and Oat Straw Bales");  // the straw names hold up to 30
    // The 26-character straw name is kept whole, whereas herd names are cut at twelve characters.
    QCOMPARE(straw.model()->index(0, 1).data().toString(), QStringLiteral("Barley and Oat Straw Bales"));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ConfigWindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "config_window_test.moc"
