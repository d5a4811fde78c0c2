// The Reports menu and Export > "To Herd Planner" run on the bundled farm as
// a rancher runs them: the chooser answered by clicks, the error log, the
// preview, and files that match what ranchbook-cli writes for the same
// choice.
#include "shell/ui/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "reports/ui/choose_enterprises.h"
#include "reports/ui/report_preview.h"
#include "shell/main_window.h"
#include "widgets/window_font.h"

using namespace rb;

namespace {

const QString kBundledFarm = QStringLiteral(RB_SOURCE_DIR "/data/ranchbook.rbd");
// The two gaps the bundled farm keeps on purpose, so that its reports show
// an error log.
const QStringList kBundledFindings = {
    "Allocation missing in Revenue, line item: Program payment,  $6500.00    ",
    "Allocation missing in Expenses, line item: Accounting fees,  $2800.00    "};
// Matches a start line's stamp: three letters with a capital first, a comma, two digits, a comma,
// four digits, " - ", then a two-digit hour, minute and second. It has no anchors, so
// verifyStartLineAndFindings can put it after the escaped start text and withoutTimeStamps can
// find it anywhere in a file.
const QString kTimeStamp = QStringLiteral("[A-Z][a-z]{2},\\d{2},\\d{4} - \\d{2}:\\d{2}:\\d{2}");

// Returns an empty array only when the tool finishes with exit code 0. Callers can therefore
// QCOMPARE the result with QByteArray(), and a failure shows up as "failed: " followed by the
// tool's own standard error.
QByteArray runCli(const QStringList& arguments) {
  QProcess cli;
  // The child gets the test's whole environment plus the offscreen platform, so it needs no
  // display of its own.
  cli.setProcessEnvironment([] {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
  }());
  cli.start(QStringLiteral(RB_CLI_PATH), arguments);
  // The tool gets up to 60 seconds. A timeout or a nonzero exit both take the failure branch.
  if (!cli.waitForFinished(60000) || cli.exitCode() != 0) return "failed: " + cli.readAllStandardError();
  return {};
}

// The start line's time stamp, in text and in the UTF-16 strings of an .xls
// file, replaced by a mark: the window and the command line ran at
// different seconds.
QByteArray withoutTimeStamps(const QByteArray& bytes) {
  // These are static, so each pattern is compiled once per process rather than on every call.
  static const QRegularExpression narrow(kTimeStamp);
  // The same stamp with a zero byte after each character. This is the little-endian UTF-16 form in
  // which an .xls file stores its strings.
  static const QRegularExpression wide(
      QStringLiteral("[A-Z]\\x00[a-z]\\x00[a-z]\\x00,\\x00(\\d\\x00){2},\\x00(\\d\\x00){4} \\x00-\\x00 \\x00"
                     "(\\d\\x00){2}:\\x00(\\d\\x00){2}:\\x00(\\d\\x00){2}"));
  // Latin-1 maps each byte value 0 to 255 to exactly one character and back. Binary file content
  // survives the round trip unchanged everywhere outside the replaced stamps.
  QString text = QString::fromLatin1(bytes);  // one character per byte, and back
  // The narrow pattern cannot match inside the wide form, because zero bytes sit between the
  // characters. Both marks end in "time>", which the export test looks for on its first file.
  text.replace(narrow, QStringLiteral("<time>")).replace(wide, QStringLiteral("<wide time>"));
  return text.toLatin1();
}

// Page objects of a PDF: "/Type /Page" not followed by "s".
int pdfPageCount(const QByteArray& bytes) {
  // The lookahead rejects any word character after "Page". This keeps the "/Pages" tree node and
  // longer names out of the count, so only single page objects are counted.
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
  int count = 0;
  for (auto it = page.globalMatch(QString::fromLatin1(bytes)); it.hasNext(); it.next()) ++count;
  return count;
}

}  // namespace

// init gives every test function, and every data row, a fresh temporary folder, a fresh
// ScriptedPrompts and a freshly opened window. cleanup releases them in the reverse order.
class ReportCommandsTest : public QObject {
  Q_OBJECT

 private:
  // The temporary folder holds the settings file, the copied farm, and every file a test writes.
  std::unique_ptr<QTemporaryDir> folder_;
  // Tests read what the window showed from this object (messages, boxes, dialogFolders,
  // saveDialogFileNames) and script a save dialog's answer through savePaths.
  std::unique_ptr<uitest::ScriptedPrompts> prompts_;
  std::unique_ptr<ui::TfrmMain> window_;
  // A QVERIFY inside the timer callback would only return from the lambda. Failures found there
  // are collected here instead, and trigger checks them once the action returns.
  QStringList chooserFailures_;

  QString path(const QString& name) const { return QDir(folder_->path()).filePath(name); }

  // The window takes its settings from the Ranchbook.ini that init has just written, and uses the
  // temporary folder as its program folder.
  ui::TfrmMain& openWindow() {
    ui::StartupOptions options;
    options.programFolder = folder_->path();
    options.settingsPath = path("Ranchbook.ini");
    window_ = std::make_unique<ui::TfrmMain>(options);
    window_->ensurePagesBuilt();
    return *window_;
  }

  // Answers the chooser the command is about to show. The answer must end by
  // closing it, or the command never returns.
  void whenChooserOpens(std::function<void(ui::TfrmChoose1&)> answer) {
    // The zero timer is queued before the action runs. It fires inside the chooser's modal event
    // loop, when the chooser is the active modal widget. With this as the context object, the call
    // is dropped if the test object is gone.
    QTimer::singleShot(0, this, [this, answer] {
      auto* chooser = qobject_cast<ui::TfrmChoose1*>(QApplication::activeModalWidget());
      // If no chooser is modal, the failure is recorded rather than failing here. trigger then
      // reports it after the command returns.
      if (!chooser) {
        chooserFailures_ << QStringLiteral("no chooser was shown");
        return;
      }
      answer(*chooser);
    });
  }

  static QTableView& grid(ui::TfrmChoose1& chooser) { return *chooser.findChild<QTableView*>("grdChoose"); }

  // Each row becomes its column-0 label plus " [x]" or " [ ]" from the check state of column 1,
  // for example "Home Herd [x]".
  static QStringList offered(ui::TfrmChoose1& chooser) {
    QStringList rows;
    const QAbstractItemModel& model = *grid(chooser).model();
    for (int row = 0; row < model.rowCount(); ++row)
      rows << model.index(row, 0).data().toString() +
                  (model.index(row, 1).data(Qt::CheckStateRole).toInt() == Qt::Checked ? " [x]" : " [ ]");
    return rows;
  }

  static void clickTick(ui::TfrmChoose1& chooser, int row) {
    QTableView& view = grid(chooser);
    // A real mouse click on the centre of the row's tick cell. The chooser's own click handling
    // toggles the tick; the model is never set directly.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(row, 1)).center());
  }

  static void click(ui::TfrmChoose1& chooser, const char* button) {
    QTest::mouseClick(chooser.findChild<QPushButton*>(button), Qt::LeftButton);
  }

  QList<ui::ReportPreview*> previews() const { return window_->findChildren<ui::ReportPreview*>(); }

  QStringList logLines() const {
    // The error log's text split on newlines, with empty lines dropped. A start line and two
    // findings give exactly three entries.
    return window_->findChild<QPlainTextEdit*>("memoError")->toPlainText().split('\n', Qt::SkipEmptyParts);
  }

  void trigger(const QString& item) {
    QAction* action = window_->findChild<QAction*>(item);
    QVERIFY2(action && action->isEnabled(), qPrintable(item));
    // Because a modal chooser runs its own loop inside trigger(), any queued answer has already
    // run and closed it by the time this returns.
    action->trigger();
    QCOMPARE(chooserFailures_, QStringList());
  }

  // For example {"cowcalf1", "feeders1"} becomes --enterprise cowcalf1 --enterprise feeders1. An
  // empty list adds nothing, which is how the farm-wide reports are run.
  static QStringList chooseArguments(const QStringList& ids) {
    QStringList arguments;
    for (const QString& id : ids) arguments << "--enterprise" << id;
    return arguments;
  }

  void verifyStartLineAndFindings(const QString& startText) {
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 3);
    // The start text is escaped because it contains dots, a "/" or a "&". The anchors require the
    // line to be the text followed by the stamp and nothing else.
    const QRegularExpression startLine('^' + QRegularExpression::escape(startText) + kTimeStamp + '$');
    QVERIFY2(startLine.match(lines[0]).hasMatch(), qPrintable(lines[0]));
    QCOMPARE(lines.mid(1), kBundledFindings);
    // The memo's first line must equal the farm's own first error log entry, so the window shows
    // exactly what the farm recorded.
    QCOMPARE(QString::fromStdString(window_->farm().errorLog().front()), lines[0]);
  }

  // The preview's page count against the command line's PDF of the same report.
  void verifyPagesMatchCommandLine(const QString& kind, const QStringList& ids) {
    // Exactly one preview must be open. Its page count is compared with the number of page objects
    // in a PDF of the same kind and enterprises written by the command line.
    QCOMPARE(previews().size(), 1);
    const QString pdf = path(kind + ".pdf");
    QCOMPARE(runCli(QStringList{"report", kind, kBundledFarm} + chooseArguments(ids) +
                    QStringList{"--format", "pdf", "--out", pdf}),
             QByteArray());
    QCOMPARE(previews().front()->pageCount(), pdfPageCount(uitest::readBytes(pdf)));
  }

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    prompts_ = std::make_unique<uitest::ScriptedPrompts>();
    chooserFailures_.clear();
    // TIMER=0, and LOCATION names the farms subfolder. That is the folder the export dialog is
    // expected to open in and where the Herd Planner workbook is expected.
    QVERIFY(uitest::writeText(path("Ranchbook.ini"),
                              "[DEFAULTS]\r\nTIMER=0\r\nLOCATION=" + path("farms").toStdString() + "\r\n"));
    // The window works on a copy in the temporary folder, while the command line is given the
    // bundled original. Both still read the same farm.
    QVERIFY(QFile::copy(kBundledFarm, path("ranchbook.rbd")));
    openWindow();
  }

  void cleanup() {
    // The window goes first, so it is closed before the folder holding its settings and farm is
    // removed.
    window_.reset();
    prompts_.reset();
    folder_.reset();
  }

  // --- the four commands with a chooser ------------------------------------

  void enterpriseReportsShowTheTickedEnterprises_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QStringList>("offer");
    QTest::addColumn<QStringList>("reported");  // after the second row is unticked
    // Livestock offers three rows; unticking row 1 (Heifers) leaves Home Herd and Backgrounder,
    // passed to the command line as cowcalf1 and feeders1. "other" offers a single row, so nothing
    // is unticked there.
    QTest::newRow("livestock") << "LivestockReports1" << "livestock" << "Starting logger for livestock report(s).."
                               << QStringList{"Home Herd", "Heifers", "Backgrounder"}
                               << QStringList{"cowcalf1", "feeders1"};
    QTest::newRow("crop") << "CropReports1" << "crop" << "Starting logger for crop report(s).."
                          << QStringList{"Hay", "Barley", "Straw"} << QStringList{"forage1", "straw1"};
    QTest::newRow("pasture") << "PastureAftermath1" << "pasture"
                             << "Starting logger for pasture/aftermath report(s).."
                             << QStringList{"Aftermath", "Home Quarter", "Lease"}
                             << QStringList{"aftermath1", "pasture2"};
    QTest::newRow("other") << "OtherEnterpriseReports1" << "other"
                           << "Starting logger for Other Enterprise report(s).." << QStringList{"Custom Work"}
                           << QStringList{"other1"};
  }

  void enterpriseReportsShowTheTickedEnterprises() {
    QFETCH(QString, item);
    QFETCH(QString, kind);
    QFETCH(QString, startText);
    QFETCH(QStringList, offer);
    QFETCH(QStringList, reported);
    QStringList shown;
    // Capturing by reference is valid here because the chooser is answered and closed before
    // trigger returns.
    whenChooserOpens([&](ui::TfrmChoose1& chooser) {
      shown << chooser.windowTitle() << chooser.findChild<QLabel*>("Panel1")->text()
            << chooser.findChild<QPushButton*>("btnShow")->text()
            << chooser.findChild<QPushButton*>("btncancel")->text();
      shown << offered(chooser);
      // Only a chooser with more than one row has its second row unticked, and the row's new state
      // is recorded after the click.
      if (offer.size() > 1) {
        clickTick(chooser, 1);
        shown << offered(chooser).at(1);
      }
      click(chooser, "btnShow");
    });
    trigger(item);

    QStringList expected{"Choose Enterprises", "Select / Unselect Enterprises by clickin on checkboxes",
                         "Show Report", "   Cancel"};
    // Every offered row is expected to start ticked. When there is a second row, its unticked form
    // follows.
    for (const QString& label : offer) expected << label + " [x]";
    if (offer.size() > 1) expected << offer[1] + " [ ]";
    QCOMPARE(shown, expected);
    verifyStartLineAndFindings(startText);
    verifyPagesMatchCommandLine(kind, reported);
    ui::ReportPreview& preview = *previews().front();
    QVERIFY(preview.isMaximized());
    QCOMPARE(preview.zoomMode(), ui::ReportPreview::Zoom::PageWidth);
    // The findings open the report on a page of their own.
    const auto& firstPage = preview.document().pages.front().texts;
    QVERIFY(std::any_of(firstPage.begin(), firstPage.end(), [](const auto& item) { return item.text == "Error Log"; }));
  }

  void cancelOrNothingTickedChangesNothing_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("untickAll");
    for (const char* item : {"LivestockReports1", "CropReports1", "PastureAftermath1", "OtherEnterpriseReports1"}) {
      QTest::addRow("%s cancelled", item) << item << false;
      QTest::addRow("%s nothing ticked", item) << item << true;
    }
  }

  void cancelOrNothingTickedChangesNothing() {
    QFETCH(QString, item);
    QFETCH(bool, untickAll);
    // A line added beforehand shows that cancelling, or showing with nothing ticked, leaves the
    // previous report's log as it was rather than clearing it.
    window_->addLogLine(QStringLiteral("the last report's line"));
    whenChooserOpens([&](ui::TfrmChoose1& chooser) {
      // Cancel closes the chooser. The untick branch is skipped.
      if (!untickAll) return click(chooser, "btncancel");
      // All rows start ticked, so clicking each one once unticks them all before Show is pressed.
      for (int row = 0; row < grid(chooser).model()->rowCount(); ++row) clickTick(chooser, row);
      click(chooser, "btnShow");
    });
    trigger(item);
    QCOMPARE(logLines(), QStringList{"the last report's line"});
    QCOMPARE(previews().size(), 0);
    // An empty choice closes quietly, unlike the Herd Planner chooser, which answers a wrong count
    // with an error message.
    QCOMPARE(prompts_->messages, QStringList());
  }

  // --- the three commands without one ---------------------------------------

  void farmWideReportsOpenAtOnce_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("startText");
    QTest::newRow("whole farm") << "WholeFarmReport1" << "farm" << "Starting logger for Whole Farm report..";
    QTest::newRow("winners") << "WinnersLosers1" << "winners" << "Starting logger for Winners & Losers report..";
    QTest::newRow("transfers") << "TransferReport1" << "transfers" << "Starting logger for Transfer report..";
  }

  void farmWideReportsOpenAtOnce() {
    QFETCH(QString, item);
    QFETCH(QString, kind);
    QFETCH(QString, startText);
    trigger(item);
    verifyStartLineAndFindings(startText);
    // An empty list of ids, so the command line reports the whole farm.
    verifyPagesMatchCommandLine(kind, {});
  }

  void aSecondReportReplacesTheLog() {
    trigger("WholeFarmReport1");
    trigger("TransferReport1");
    // Only three lines are expected. If the second report's start line and findings were added to
    // the first report's, the count would fail.
    verifyStartLineAndFindings("Starting logger for Transfer report..");
  }

  // The page the findings stay on: a red header, the lines in the window's
  // Arial where the user may read but not change them, and the note.
  void errorLogPageAsTheRancherSeesIt() {
    trigger("WholeFarmReport1");
    auto* header = window_->findChild<QLabel*>("pnlerrorlog");
    QCOMPARE(header->text(), QStringLiteral("Error Log"));
    QVERIFY(header->font().bold());
    QCOMPARE(header->palette().color(QPalette::Window), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(header->palette().color(QPalette::WindowText), QColor(Qt::white));
    auto* memo = window_->findChild<QPlainTextEdit*>("memoError");
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->font().family(), ui::windowFont().family());
    auto* note = window_->findChild<QLabel*>("lblErrorNote");
    QCOMPARE(note->text(), QStringLiteral("Note: The error log is generated when a report is requested.\n"
                                          "If errors are listed above, correct the errors and then rerun the reports."));
    QVERIFY(note->font().bold() && note->font().italic());
    QVERIFY(note->alignment() & Qt::AlignHCenter);
  }

  // --- export from the preview ----------------------------------------------

  void previewExportWritesTheCommandLinesFiles_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("files");  // written by the window (and by the command line from its stem)
    QTest::newRow("pdf") << "pdf" << QStringList{"report.pdf"};
    QTest::newRow("xlsx") << "xlsx" << QStringList{"report.xlsx"};
    QTest::newRow("xls") << "xls" << QStringList{"report.xls"};
    QTest::newRow("html") << "html" << QStringList{"report-1.html", "report-2.html", "report-3.html"};
    QTest::newRow("xhtml") << "xhtml" << QStringList{"report-1.xhtml", "report-2.xhtml", "report-3.xhtml"};
    QTest::newRow("rtf") << "rtf" << QStringList{"report.rtf"};
    QTest::newRow("png") << "png" << QStringList{"report-1.png", "report-2.png", "report-3.png"};
  }

  void previewExportWritesTheCommandLinesFiles() {
    QFETCH(QString, format);
    QFETCH(QStringList, files);
    whenChooserOpens([](ui::TfrmChoose1& chooser) {
      // Unticking row 0 leaves Home Quarter and Lease, which the command line below names pasture1
      // and pasture2.
      clickTick(chooser, 0);  // Aftermath left out
      click(chooser, "btnShow");
    });
    trigger("PastureAftermath1");
    QCOMPARE(previews().size(), 1);
    QVERIFY(QDir().mkpath(path("window")) && QDir().mkpath(path("cli")));
    // The scripted answer to the save dialog: the file the window should export to.
    prompts_->savePaths = {path("window/report." + format)};
    previews().front()->findChild<QAction*>("actExport")->trigger();
    QCOMPARE(prompts_->messages, QStringList());
    QCOMPARE(prompts_->dialogFolders, QStringList{path("farms")});
    QCOMPARE(prompts_->saveDialogFileNames, QStringList{"pasture-report"});

    // HTML, XHTML and PNG write one file per page with -1, -2 and -3 suffixes, so the command line
    // gets only the stem for them. The other formats take the full file name.
    const bool pagePerFile = files.size() > 1;
    QCOMPARE(runCli({"report", "pasture", kBundledFarm, "--enterprise", "pasture1", "--enterprise", "pasture2",
                     "--format", format, "--out", path(pagePerFile ? "cli/report" : "cli/report." + format)}),
             QByteArray());
    // Both folders must hold exactly the expected names, so neither side writes extra files.
    QCOMPARE(QDir(path("window")).entryList(QDir::Files), files);
    QCOMPARE(QDir(path("cli")).entryList(QDir::Files), files);
    for (const QString& file : files) {
      const QByteArray window = uitest::readBytes(path("window/" + file));
      const QByteArray cli = uitest::readBytes(path("cli/" + file));
      QVERIFY(!window.isEmpty());
      if (format == "pdf") {
        // Compressed pages and a creation time: the pages are what compare.
        QCOMPARE(pdfPageCount(window), pdfPageCount(cli));
      } else if (format == "xlsx") {
        // Zip members compared by content; the creation time and the log's
        // start line differ, not their length.
        auto windowMembers = uitest::zipMembers(window), cliMembers = uitest::zipMembers(cli);
        QCOMPARE(windowMembers.keys(), cliMembers.keys());
        // take removes these two members from both maps after comparing only their .second. The
        // whole-map comparison below then covers the remaining members byte for byte.
        for (const char* member : {"docProps/core.xml", "xl/sharedStrings.xml"}) {
          QCOMPARE(windowMembers.take(member).second, cliMembers.take(member).second);
        }
        QCOMPARE(windowMembers, cliMembers);
      } else if (format == "png" && file == files.front()) {
        // The first PNG is the error log page, whose pixels carry the time. Only the image sizes
        // are compared.
        QCOMPARE(QImage::fromData(window).size(), QImage::fromData(cli).size());  // the log with its time
      } else {
        const QByteArray masked = withoutTimeStamps(window);
        // Both marks end in "time>". This confirms that the mask really found the start line in
        // the first file before the masked bytes are compared.
        if (file == files.front()) QVERIFY(masked.contains("time>"));  // the log's start line was found
        QCOMPARE(masked, withoutTimeStamps(cli));
      }
    }
    // The preview's status bar names the path it wrote to.
    QVERIFY(previews().front()->statusBar()->currentMessage().contains(path("window/report")));
  }

  // --- Herd Planner -------------------------------------------------------------

  void herdPlannerWritesOneHerdsWorkbookIntoTheDataFolder() {
    QStringList seen;
    whenChooserOpens([&](ui::TfrmChoose1& chooser) {
      // The Herd Planner chooser opens with nothing ticked. Show with none ticked, then with two
      // ticked, each raises the error and leaves the chooser visible ("1"). Unticking row 0 then
      // leaves only Heifers, which the command line names cowcalf2.
      seen << chooser.findChild<QLabel*>("Panel1")->text() << chooser.findChild<QPushButton*>("btnShow")->text()
           << offered(chooser);
      click(chooser, "btnShow");  // none ticked
      seen << QString::number(chooser.isVisible());
      clickTick(chooser, 0);
      clickTick(chooser, 1);
      click(chooser, "btnShow");  // two ticked
      seen << QString::number(chooser.isVisible());
      clickTick(chooser, 0);
      click(chooser, "btnShow");
    });
    window_->addLogLine(QStringLiteral("the last report's line"));
    trigger("ToHerdPlanner1");
    QCOMPARE(seen, QStringList({"Select only one Cow/Calf Enterprise", "Export", "Home Herd [ ]", "Heifers [ ]", "1",
                                "1"}));
    QCOMPARE(prompts_->messages,
             QStringList({"You must select exactly one enterprise", "You must select exactly one enterprise"}));
    QCOMPARE(prompts_->boxes, QStringList({"error", "error"}));
    QCOMPARE(previews().size(), 0);
    // The rejected choices added nothing to the log, not even a start line.
    QCOMPARE(logLines(), QStringList{"the last report's line"});  // no start line, no validation

    QVERIFY(QDir().mkpath(path("cli")));
    QCOMPARE(runCli({"herd-planner", kBundledFarm, "cowcalf2", path("cli")}), QByteArray());
    // The window writes into the farms folder named by LOCATION. The workbook must equal the
    // command line's byte for byte, with no time stamps masked.
    const QByteArray written = uitest::readBytes(path("farms/inputbudg.xls"));
    QVERIFY(!written.isEmpty());
    QCOMPARE(written, uitest::readBytes(path("cli/inputbudg.xls")));
    QCOMPARE(window_->statusBar()->currentMessage(),
             QStringLiteral("Herd Planner file written to ") + path("farms/inputbudg.xls"));
  }

  void herdPlannerCancelWritesNothing() {
    whenChooserOpens([](ui::TfrmChoose1& chooser) {
      clickTick(chooser, 0);
      click(chooser, "btncancel");
    });
    trigger("ToHerdPlanner1");
    // A tick followed by Cancel writes no workbook and shows no message.
    QVERIFY(!QFile::exists(path("farms/inputbudg.xls")));
    QCOMPARE(prompts_->messages, QStringList());
  }

  void herdPlannerFileThatCannotBeWrittenIsNamed() {
    // A folder where the workbook should go.
    QVERIFY(QDir().mkpath(path("farms/inputbudg.xls")));
    whenChooserOpens([](ui::TfrmChoose1& chooser) {
      clickTick(chooser, 0);
      click(chooser, "btnShow");
    });
    trigger("ToHerdPlanner1");
    QCOMPARE(prompts_->messages.size(), 1);
    QVERIFY2(prompts_->messages[0].contains("\"" + path("farms/inputbudg.xls") + "\"") &&
                 prompts_->messages[0].contains("Is a directory"),
             qPrintable(prompts_->messages[0]));
    QCOMPARE(window_->statusBar()->currentMessage(), QString());
  }
};

// QTEST_MAIN creates the application and runs every private slot in order. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ReportCommandsTest)
#include "report_commands_test.moc"
