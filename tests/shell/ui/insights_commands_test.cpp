// Reports > "Farm at a Glance" and "Compare Farms and Years...", and Export >
// "Statements Workbook (.xlsx)", run on the bundled farm from the menus.
// Given "--save-to DIR", the glance's preview is saved as preview-glance.png.
#include "shell/ui/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "reports/ui/compare_farms_dialog.h"
#include "reports/ui/report_preview.h"
#include "shell/application_setup.h"
#include "shell/main_window.h"

using namespace rb;

namespace {

// The bundled farm in the source tree; init copies it for every test, so the tests never write to
// it.
const QString kBundledFarm = QStringLiteral(RB_SOURCE_DIR "/data/ranchbook.rbd");
QString saveDirectory;

// The object names of a menu's actions, in menu order; the menu is looked up by its object name
// among the window's children.
QStringList itemsOf(const ui::TfrmMain& window, const char* menu) {
  QStringList names;
  for (QAction* action : window.findChild<QMenu*>(menu)->actions()) names << action->objectName();
  return names;
}

}  // namespace

// init copies the bundled farm into a new program folder, writes settings whose data folder is its
// "farms" subfolder, and shows the main window. cleanup destroys the window, the prompts and the
// folder, in that order.
class InsightsCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    prompts_ = std::make_unique<uitest::ScriptedPrompts>();
    QVERIFY(uitest::writeText(path("Ranchbook.ini"),
                              "[DEFAULTS]\r\nTIMER=0\r\nLOCATION=" + path("farms").toStdString() + "\r\n"));
    // With no STARTUP key in the settings, the window starts from ranchbook.rbd in the program
    // folder, and this copy supplies that file.
    QVERIFY(QFile::copy(kBundledFarm, path("ranchbook.rbd")));
    ui::StartupOptions options;
    options.programFolder = folder_->path();
    options.settingsPath = path("Ranchbook.ini");
    window_ = std::make_unique<ui::TfrmMain>(options);
    // Makes every page now; otherwise the pages are only made as they are first shown.
    window_->ensurePagesBuilt();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() {
    window_.reset();
    prompts_.reset();
    folder_.reset();
  }

  void theNewItemsFollowTheExistingOnes() {
    const QStringList reports = itemsOf(*window_, "Reports1");
    // mid() from the index of PrintVisible1 keeps that item and everything after it, so the two
    // new items must come straight after it and must end the menu.
    QCOMPARE(reports.mid(reports.indexOf("PrintVisible1")),
             (QStringList{"PrintVisible1", "FarmataGlance1", "CompareFarmsandYears1"}));
    const QStringList exports = itemsOf(*window_, "Export1");
    QCOMPARE(exports.mid(exports.indexOf("ToHerdPlanner1")), (QStringList{"ToHerdPlanner1", "StatementsWorkbook1"}));
    QCOMPARE(window_->findChild<QAction*>("CompareFarmsandYears1")->text(), QStringLiteral("Compare Farms and Years..."));
    QCOMPARE(window_->findChild<QAction*>("StatementsWorkbook1")->text(), QStringLiteral("Statements Workbook (.xlsx)"));
  }

  void farmAtAGlanceOpensItsChartsInThePreviewAfterTheDataCheck() {
    trigger("FarmataGlance1");
    // The preview is looked up among the main window's children, so exactly one must exist once
    // the command returns.
    const QList<ui::ReportPreview*> previews = window_->findChildren<ui::ReportPreview*>();
    QCOMPARE(previews.size(), 1);
    const report::Document& document = previews.front()->document();
    QCOMPARE(QString::fromStdString(document.title), QStringLiteral("Farm at a Glance"));
    QCOMPARE(document.pages.front().charts.front().title, std::string("Return to Equity by Enterprise"));
    // The error log is split on line breaks: its first line starts the log and the lines after it
    // are the check's findings.
    const QStringList log = window_->findChild<QPlainTextEdit*>("memoError")->toPlainText().split('\n');
    QVERIFY(log.front().startsWith("Starting logger for Farm at a Glance report.."));
    QCOMPARE(log.size(), 3);  // the bundled farm's two gaps
    if (!saveDirectory.isEmpty()) QVERIFY(previews.front()->grab().save(QDir(saveDirectory).filePath("preview-glance.png")));
  }

  void statementsWorkbookIsWhatTheCommandLineWrites() {
    prompts_->savePaths << path("willow-creek.xlsx");
    trigger("StatementsWorkbook1");
    // The proposed name is the farm's base name with .xlsx, and the proposed folder is the data
    // folder.
    QCOMPARE(prompts_->saveDialogFileNames, QStringList{"ranchbook.xlsx"});
    QCOMPARE(prompts_->dialogFolders, QStringList{path("farms")});
    QVERIFY(prompts_->messages.isEmpty());
    // The status bar names the written file with native separators.
    QVERIFY(window_->statusBar()->currentMessage().contains(QDir::toNativeSeparators(path("willow-creek.xlsx"))));

    QProcess cli;
    // RB_CLI_PATH is the command-line program from the build; it writes the same farm's workbook
    // so the two files can be compared.
    cli.start(QStringLiteral(RB_CLI_PATH), {"workbook", kBundledFarm, "--out", path("cli.xlsx")});
    // Waits up to 60 seconds; a timeout returns false and fails the test.
    QVERIFY(cli.waitForFinished(60000));
    auto window = uitest::zipMembers(uitest::readBytes(path("willow-creek.xlsx")));
    auto command = uitest::zipMembers(uitest::readBytes(path("cli.xlsx")));
    QVERIFY(window.contains("xl/charts/chart1.xml"));
    // Every part the same but the creation time.
    QCOMPARE(window.take("docProps/core.xml").second, command.take("docProps/core.xml").second);
    QCOMPARE(window, command);
  }

  void statementsWorkbookThatCannotBeWrittenSaysSo() {
    // A folder that does not exist makes the write fail.
    prompts_->savePaths << path("missing/folder.xlsx");
    trigger("StatementsWorkbook1");
    QCOMPARE(prompts_->messages.size(), 1);
    QVERIFY(prompts_->messages[0].contains(path("missing/folder.xlsx")));
  }

  void compareStartsWithTheOpenFarmsFile() {
    QStringList listed;
    // trigger does not return while the modal dialog is open, so this single shot runs inside the
    // dialog's own event loop. Closing the dialog with its button lets trigger return. If no such
    // dialog is open, listed stays empty and the comparison fails.
    QTimer::singleShot(0, this, [&listed] {
      auto* dialog = qobject_cast<ui::TfrmCompareFarms*>(QApplication::activeModalWidget());
      if (!dialog) return;
      listed = dialog->files();
      QTest::mouseClick(dialog->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    });
    trigger("CompareFarmsandYears1");
    // The dialog starts with only the open farm's file listed.
    QCOMPARE(listed, QStringList{path("ranchbook.rbd")});
  }

 private:
  QString path(const QString& name) const { return QDir(folder_->path()).filePath(name); }
  // Fails the test with the item's name when the action is missing or disabled, and otherwise runs
  // it.
  void trigger(const char* item) {
    QAction* action = window_->findChild<QAction*>(item);
    QVERIFY2(action && action->isEnabled(), item);
    action->trigger();
  }

  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<uitest::ScriptedPrompts> prompts_;
  std::unique_ptr<ui::TfrmMain> window_;
};

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  ui::prepareApplication();
  QStringList arguments = QApplication::arguments();
  // The save folder is read before qExec gets the arguments.
  saveDirectory = uitest::takeSaveFolder(arguments);
  InsightsCommandsTest test;
  return QTest::qExec(&test, arguments);
}

#include "insights_commands_test.moc"
