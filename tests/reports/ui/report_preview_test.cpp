// The preview window over a report document: it opens at the page width,
// turns pages and zooms from its keys, prints every page (or a range) on an
// upright or a turned sheet, and says what went wrong when an export cannot
// be written, leaving nothing behind.
// The farm tables come before Qt, whose "emit" macro would rewrite their
// signal code.
#include "reports/report_fixtures.h"
#include "reports/report_output.h"
#include "shell/ui/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "reports/ui/report_preview.h"

using namespace rb;

namespace {

// A livestock report of a herd and a feeder group behind an error log:
// three pages.
report::Document threePages() {
  // The two log lines give the document its error log, and the livestock statements behind it make
  // up the remaining pages, three in all.
  Farm farm;
  testing::makeSampleFarm(farm, 1);
  farm.addLogLine("Starting logger for livestock report(s)..Dec,11,2026 - 09:30:00");
  farm.addLogLine("Allocation missing in Revenue, line item: Program payment,  $6500.00    ");
  testing::fillStatements(farm, report::StatementKind::Livestock);
  return buildReportDocument(farm, ReportKind::Livestock);
}

// The sizes of a PDF's pages, in points, in page order.
QList<QSizeF> pdfPageSizes(const QString& path) {
  QFile file(path);
  // An unreadable file gives an empty list, so the page-count check fails instead of reading
  // nothing.
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Latin-1 turns each byte into one character, so the expression can search the binary PDF. Only
  // media boxes written as plain text from 0 0 are counted.
  const QString bytes = QString::fromLatin1(file.readAll());
  static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"));
  QList<QSizeF> sizes;
  for (auto it = box.globalMatch(bytes); it.hasNext();) {
    const auto match = it.next();
    sizes << QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble());
  }
  return sizes;
}

}  // namespace

class ReportPreviewTest : public QObject {
  Q_OBJECT

 private:
  // Held by pointer so that init makes a new folder for each test and cleanup removes it.
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<uitest::ScriptedPrompts> prompts_;
  // QPointer turns null when the window deletes itself, which escapeCloses waits for; deleting a
  // null QPointer in cleanup does nothing.
  QPointer<ui::ReportPreview> preview_;

  QString path(const QString& name) const { return QDir(folder_->path()).filePath(name); }

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    prompts_ = std::make_unique<uitest::ScriptedPrompts>();
    // Opened without a parent, with exports defaulting to the temporary folder and the base name
    // livestock-report.
    preview_ = ui::ReportPreview::open(threePages(), ui::PreviewExport{folder_->path(), "livestock-report"}, nullptr);
    preview_->activateWindow();
    // The window must be active so that keys sent to QApplication::focusWidget reach it.
    QVERIFY(QTest::qWaitForWindowActive(preview_));
  }

  void cleanup() {
    // The window goes first, while the prompts and folder it was opened with still exist.
    delete preview_;
    prompts_.reset();
    folder_.reset();
  }

  void opensMaximisedAtThePageWidth() {
    QVERIFY(preview_->isMaximized());
    QCOMPARE(preview_->zoomMode(), ui::ReportPreview::Zoom::PageWidth);
    QCOMPARE(preview_->currentPage(), 0);
    QCOMPARE(preview_->findChild<QLabel*>("lblPageCount")->text().trimmed(), QStringLiteral("of 3"));
    const int viewport = preview_->findChild<QScrollArea*>("scrPreview")->viewport()->width();
    const int page = preview_->findChild<QLabel*>("imgPage")->width();
    QVERIFY2(page <= viewport && page > viewport - 8, qPrintable(QStringLiteral("%1 in %2").arg(page).arg(viewport)));
  }

  void keysTurnThePages() {
    struct Step {
      QKeySequence keys;
      int page;
    };
    const Step steps[] = {{QKeySequence(Qt::Key_PageDown), 1}, {QKeySequence(Qt::Key_PageDown), 2},
                          {QKeySequence(Qt::Key_PageDown), 2}, {QKeySequence(Qt::Key_PageUp), 1},
                          {QKeySequence(Qt::Key_Home), 0},     {QKeySequence(Qt::Key_PageUp), 0},
                          {QKeySequence(Qt::Key_End), 2}};
    // The table includes steps past either end: a third PageDown stays on page 2 and PageUp on
    // page 0 stays there. The spin box shows the page plus one, and Prior and Next are enabled
    // only when there is a page that way.
    for (const Step& step : steps) {
      QTest::keySequence(QApplication::focusWidget(), step.keys);
      QCOMPARE(preview_->currentPage(), step.page);
      QCOMPARE(preview_->findChild<QSpinBox*>("edtPage")->value(), step.page + 1);
      QCOMPARE(preview_->findChild<QAction*>("actPrior")->isEnabled(), step.page > 0);
      QCOMPARE(preview_->findChild<QAction*>("actNext")->isEnabled(), step.page < 2);
    }
    // A page number typed into the box, and one past the end.
    auto* box = preview_->findChild<QSpinBox*>("edtPage");
    // The box counts from one, so typing 2 shows page index 1. showPage(9), past the last page,
    // stops at index 2.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "2");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(preview_->currentPage(), 1);
    preview_->showPage(9);
    QCOMPARE(preview_->currentPage(), 2);
  }

  void keysAndButtonsZoom() {
    // Each zoom step multiplies or divides by 1.25. From factor f, zooming in gives 1.25f, and two
    // zoom-outs give f and then f/1.25, all in Fixed mode.
    const double pageWidth = preview_->zoomFactor();
    QTest::keySequence(preview_, QKeySequence::ZoomIn);
    QCOMPARE(preview_->zoomMode(), ui::ReportPreview::Zoom::Fixed);
    QVERIFY(qFuzzyCompare(preview_->zoomFactor(), pageWidth * 1.25));
    QTest::keySequence(preview_, QKeySequence::ZoomOut);
    QTest::keySequence(preview_, QKeySequence::ZoomOut);
    QVERIFY(qFuzzyCompare(preview_->zoomFactor(), pageWidth / 1.25));

    // Whole-page fit is checked with QTRY_VERIFY, which polls until the scroll area has laid
    // itself out again.
    preview_->findChild<QAction*>("actWholePage")->trigger();
    QCOMPARE(preview_->zoomMode(), ui::ReportPreview::Zoom::WholePage);
    auto* scroll = preview_->findChild<QScrollArea*>("scrPreview");
    auto* page = preview_->findChild<QLabel*>("imgPage");
    // The scroll bars go once the scroll area has laid itself out again.
    QTRY_VERIFY(page->height() <= scroll->viewport()->height() && page->width() <= scroll->viewport()->width());
    preview_->findChild<QAction*>("actPageWidth")->trigger();
    // Going back to page width must give the exact starting factor, since that factor comes from
    // the viewport and not from the zoom steps.
    QVERIFY(qFuzzyCompare(preview_->zoomFactor(), pageWidth));
  }

  void escapeCloses() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(preview_.isNull());  // freed once closed
  }

  // A from of 0 means no range, so all three pages print. The range is one-based, so pages 2 to 3
  // give two pages.
  void printsEveryPageOrARangeUprightOrTurned_data() {
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("pages");
    QTest::newRow("portrait, all") << false << 0 << 0 << 3;
    QTest::newRow("landscape, all") << true << 0 << 0 << 3;
    QTest::newRow("pages 2 to 3") << false << 2 << 3 << 2;
  }

  void printsEveryPageOrARangeUprightOrTurned() {
    QFETCH(bool, landscape);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, pages);
    // Prints to a PDF file on Letter paper. A turned sheet shows up as media boxes wider than they
    // are tall.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("printed.pdf"));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (from > 0) {
      printer.setPrintRange(QPrinter::PageRange);
      printer.setFromTo(from, to);
    }
    preview_->printTo(printer);
    // No message may appear while printing.
    QCOMPARE(prompts_->messages, QStringList());
    const QList<QSizeF> sizes = pdfPageSizes(path("printed.pdf"));
    QCOMPARE(sizes.size(), pages);
    for (const QSizeF& size : sizes) QCOMPARE(size.width() > size.height(), landscape);
  }

  // The HTML row names report-1.html, the first of the per-page files, as the file that could not
  // be written.
  void exportThatCannotBeWrittenSaysWhyAndLeavesNothing_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("named");  // the file the message names
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown type") << "report.doc" << "report.doc"
                                  << "the file name must end in .pdf, .xlsx, .xls, .html, .xhtml, .rtf or .png.";
    QTest::newRow("missing folder, pdf") << "missing/report.pdf" << "missing/report.pdf" << "";
    QTest::newRow("missing folder, xls") << "missing/report.xls" << "missing/report.xls" << "No such file";
    QTest::newRow("missing folder, pages") << "missing/report.html" << "missing/report-1.html" << "No such file";
  }

  void exportThatCannotBeWrittenSaysWhyAndLeavesNothing() {
    QFETCH(QString, file);
    QFETCH(QString, named);
    QFETCH(QString, reason);
    // exportTo fails with exactly one message that quotes the full path. The folder stays empty
    // afterwards, so neither a partial file nor the missing folder is left behind.
    QVERIFY(!preview_->exportTo(path(file)));
    QCOMPARE(prompts_->messages.size(), 1);
    const QString& message = prompts_->messages[0];
    QVERIFY2(message.contains("\"" + path(named) + "\"") && message.contains(reason), qPrintable(message));
    QCOMPARE(QDir(folder_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // The window is usable again.
    QVERIFY(!preview_->findChild<QProgressBar*>("prgExport")->isVisible());
    // After the failure the progress bar is hidden again and both the export action and the
    // central widget are enabled again.
    QVERIFY(preview_->findChild<QAction*>("actExport")->isEnabled());
    QVERIFY(preview_->centralWidget()->isEnabled());
  }
};

QTEST_MAIN(ReportPreviewTest)
#include "report_preview_test.moc"
