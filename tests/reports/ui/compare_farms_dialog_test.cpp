// "Compare Farms and Years" driven as a rancher drives it: files added
// through the file dialog, Compare, a column header clicked to sort, and the
// comparison exported as the command line writes it. Given "--save-to DIR",
// the filled dialog is saved as compare-farms.png.
#include "files/farm_file_writer.h"
#include "shell/ui/window_fixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "reports/ui/compare_farms_dialog.h"
#include "shell/application_setup.h"

#include <algorithm>

using namespace rb;

namespace {

// Filled in main from the command-line arguments; while it stays empty, the comparison test saves
// no picture.
QString saveDirectory;

// Answers the multiple-file dialog with several files at once.
class Prompts : public uitest::ScriptedPrompts {
 public:
  // Each call to askOpenFileNames takes the next queued list from the front; once the queue is
  // empty, the answer is an empty list.
  QList<QStringList> openLists;
  // Records the folder each open dialog started in, so a test can check where the dialog opened.
  QStringList askOpenFileNames(QWidget*, const QString& folder, const QString&) override {
    dialogFolders << folder;
    return openLists.isEmpty() ? QStringList() : openLists.takeFirst();
  }
};

// Runs the command-line tool with the given arguments and returns only its standard output. It
// waits up to 60000 ms; whatever output has arrived by then is returned.
QByteArray cliOutput(const QStringList& arguments) {
  QProcess cli;
  cli.start(QStringLiteral(RB_CLI_PATH), arguments);
  cli.waitForFinished(60000);
  return cli.readAllStandardOutput();
}

// Finds a column by its header text, so the tests do not depend on column order; returns -1 when
// no header has that title.
int columnTitled(const QTableWidget& table, const QString& title) {
  for (int column = 0; column < table.columnCount(); ++column)
    if (table.horizontalHeaderItem(column)->text() == title) return column;
  return -1;
}

}  // namespace

// Every test gets a fresh dialog from init, opened on this year's file alone, while the three
// files in folder_ are made once in initTestCase and shared by all tests.
class CompareFarmsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    // The bundled farm, its next year with more calves sold, and a file that is no farm.
    thisYear_ = path("willow-2026.rbd");
    nextYear_ = path("willow-2027.rbd");
    broken_ = path("broken.rbd");
    QVERIFY(QFile::copy(QStringLiteral(RB_SOURCE_DIR "/data/ranchbook.rbd"), thisYear_));
    Farm farm;
    LoadFarmFile(farm, thisYear_.toStdString());
    // First moves to the first row, and each Edit and Post pair stores one change before
    // SaveFarmFile writes the farm out.
    MemTable& info = farm.info();
    info.First();
    info.Edit();
    info.FieldByName("fiscalyearend").SetAsString("31-12-2027");
    info.Post();
    MemTable& revenue = farm.table("memRevenue");
    revenue.First();
    revenue.Edit();
    revenue.FieldByName("Dollars").SetAsFloat(90000);
    revenue.Post();
    SaveFarmFile(farm, nextYear_.toStdString());
    QVERIFY(uitest::writeText(broken_, "not a farm"));
  }

  void init() {
    prompts_ = std::make_unique<Prompts>();
    // The dialog starts with the temporary folder for its file dialogs and a list of one file, so
    // files() begins as this year's file alone.
    dialog_ = std::make_unique<ui::TfrmCompareFarms>(folder_.path(), QStringList{thisYear_});
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
  }
  void cleanup() {
    // The dialog is destroyed while the scripted prompts it was shown with still exist.
    dialog_.reset();
    prompts_.reset();
  }

  void comparingFillsTheTablesAndNamesWhatCouldNotBeRead() {
    // One dialog answer adds two files, appended after the starting file in the order given. The
    // dialog must have opened in the folder passed to the constructor.
    prompts_->openLists << QStringList{nextYear_, broken_};
    click("btnAddFiles");
    QCOMPARE(dialog_->files(), (QStringList{thisYear_, nextYear_, broken_}));
    QCOMPARE(prompts_->dialogFolders, QStringList{folder_.path()});
    click("btnCompare");

    // Only the broken file fails to load, so exactly one message names it, and the status counts
    // two of three files.
    QCOMPARE(prompts_->messages.size(), 1);
    QVERIFY(prompts_->messages[0].startsWith("These files could not be read and are left out of the comparison:"));
    QVERIFY(prompts_->messages[0].contains(broken_));
    QCOMPARE(label("lblStatus"), QStringLiteral("2 of 3 files compared: 20 enterprises"));
    QCOMPARE(table("grdEnterprises").rowCount(), 20);
    QCOMPARE(table("grdGroups").rowCount(), 8 * 4);  // every kind the bundled farm has, four statistics each
    // The next year pairs with this one, enterprise by enterprise.
    const QTableWidget& changes = table("grdChanges");
    // The 20 enterprise rows cover both years, and each of the 10 change rows pairs one enterprise
    // across the two years. The year-end columns come from each file's fiscalyearend field.
    QCOMPARE(changes.rowCount(), 10);
    QCOMPARE(changes.item(0, columnTitled(changes, "From Year End"))->text(), QStringLiteral("31-12-2026"));
    QCOMPARE(changes.item(0, columnTitled(changes, "To Year End"))->text(), QStringLiteral("31-12-2027"));
    // The picture is saved only when a save folder was given on the command line.
    if (!saveDirectory.isEmpty()) QVERIFY(dialog_->grab().save(QDir(saveDirectory).filePath("compare-farms.png")));
  }

  void aClickedHeaderSortsByTheNumberNotItsText() {
    // Compares this year's file alone, so the grid holds one farm's enterprises.
    click("btnCompare");
    QTableWidget& grid = table("grdEnterprises");
    const int column = columnTitled(grid, "Return to Equity");
    QVERIFY(column >= 0);
    // Reads the number each cell keeps under Qt::UserRole beside its formatted text, which is what
    // sorting has to follow.
    const auto values = [&grid, column] {
      QList<double> list;
      for (int row = 0; row < grid.rowCount(); ++row) list << grid.item(row, column)->data(Qt::UserRole).toDouble();
      return list;
    };
    QHeaderView& header = *grid.horizontalHeader();
    // The click point is the middle of the column's section, in header viewport coordinates, and
    // is sent to the header's viewport, where the sections take mouse presses.
    const QPoint section(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, section);
    QList<double> first = values();
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, section);
    QList<double> second = values();
    // One click ascending, the other descending; which comes first is the header's own.
    if (first.front() > first.back()) std::swap(first, second);
    // After the swap, first is the ascending list, so first.front() is the smallest value and
    // second.front() the largest.
    QVERIFY(std::is_sorted(first.begin(), first.end()));
    QVERIFY(std::is_sorted(second.rbegin(), second.rend()));
    QCOMPARE(first.front(), -43578.5);  // the backgrounders lose most: "-43,579" would not sort first as text
    QCOMPARE(second.front(), 153521.0);
  }

  void exportsWhatTheCommandLineWrites() {
    prompts_->openLists << QStringList{nextYear_};
    click("btnAddFiles");
    click("btnCompare");
    // The queued path answers the save dialog, and the export is then checked byte for byte
    // against the command line's summary of the same two files.
    prompts_->savePaths << path("comparison.csv");
    click("btnExport");
    QCOMPARE(prompts_->saveDialogFileNames, QStringList{"farm-comparison"});
    QCOMPARE(uitest::readBytes(path("comparison.csv")), cliOutput({"summary", thisYear_, nextYear_}));
    QVERIFY(label("lblStatus").contains(QDir::toNativeSeparators(path("comparison.csv"))));

    // exportTo skips the dialog and picks the format from the extension. An xlsx file is a zip
    // archive, hence the PK check.
    QVERIFY(dialog_->exportTo(path("comparison.xlsx")));
    QVERIFY(uitest::readBytes(path("comparison.xlsx")).startsWith("PK"));
    QVERIFY(dialog_->exportTo(path("comparison.pdf")));
    QVERIFY(uitest::readBytes(path("comparison.pdf")).startsWith("%PDF"));
    QVERIFY(prompts_->messages.isEmpty());

    // An unsupported extension is refused with one message, and no file is created.
    QVERIFY(!dialog_->exportTo(path("comparison.txt")));
    QCOMPARE(prompts_->messages.size(), 1);
    QVERIFY(prompts_->messages[0].contains("must end in .csv, .xlsx or .pdf"));
    QVERIFY(!QFile::exists(path("comparison.txt")));
  }

  void removeTakesTheChosenFilesOff() {
    // Remove waits for a selection and Export waits for a comparison; taking off the only file
    // leaves nothing to compare, so Compare is disabled too.
    QPushButton& remove = button("btnRemoveFiles");
    QVERIFY(!remove.isEnabled());
    QVERIFY(!button("btnExport").isEnabled());  // nothing compared yet
    auto* list = dialog_->findChild<QListWidget*>("lstFiles");
    list->item(0)->setSelected(true);
    QVERIFY(remove.isEnabled());
    click("btnRemoveFiles");
    QCOMPARE(dialog_->files(), QStringList());
    QVERIFY(!button("btnCompare").isEnabled());
  }

 private:
  // These helpers look up widgets on the dialog by their object names.
  QString path(const QString& name) const { return QDir(folder_.path()).filePath(name); }
  QPushButton& button(const char* name) { return *dialog_->findChild<QPushButton*>(name); }
  void click(const char* name) { QTest::mouseClick(&button(name), Qt::LeftButton); }
  QTableWidget& table(const char* name) { return *dialog_->findChild<QTableWidget*>(name); }
  QString label(const char* name) { return dialog_->findChild<QLabel*>(name)->text(); }

  QTemporaryDir folder_;
  QString thisYear_, nextYear_, broken_;
  std::unique_ptr<Prompts> prompts_;
  std::unique_ptr<ui::TfrmCompareFarms> dialog_;
};

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // The application object must exist before prepareApplication. The save folder is taken out of
  // the arguments before the rest go to QTest::qExec.
  ui::prepareApplication();
  QStringList arguments = QCoreApplication::arguments();
  saveDirectory = uitest::takeSaveFolder(arguments);
  CompareFarmsDialogTest test;
  return QTest::qExec(&test, arguments);
}

#include "compare_farms_dialog_test.moc"
