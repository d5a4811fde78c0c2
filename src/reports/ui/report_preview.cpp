// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "reports/report_output.h"

#include "reports/ui/report_preview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QEventLoop>

#include <algorithm>
#include <array>

#include "reports/ui/report_painter.h"
#include "reports/ui/report_printing.h"
#include "widgets/user_prompts.h"

namespace rb::ui {
namespace {

// Each Zoom In multiplies the zoom by this and each Zoom Out divides by it, so from 1.0 nine steps
// in give about 7.45 and a tenth step would give 9.31, which setZoom clamps to kLargestZoom.
constexpr double kZoomStep = 1.25;
constexpr double kSmallestZoom = 0.1;
constexpr double kLargestZoom = 8.0;
// Used both as the page label's margin and in fittedZoom's frame, so the fitted page keeps this
// much grey on each side.
constexpr int kPageMargin = 12;  // grey around the page, in screen pixels
// Twenty seconds, after which the status bar shows the page label again.
constexpr int kStatusMessageMs = 20000;

// Pairs a writer format with the filter text the save dialog shows for it; only the order of
// kExportFormats decides which is offered first.
struct ExportFormat {
  ReportFormat format;
  const char* filter;
};
// The save dialog's filters, one per format, the first one offered first.
constexpr std::array<ExportFormat, 7> kExportFormats{{
    {ReportFormat::Pdf, "PDF Document (*.pdf)"},
    {ReportFormat::Xlsx, "Excel Workbook (*.xlsx)"},
    {ReportFormat::Xls, "Excel 97-2003 Workbook (*.xls)"},
    {ReportFormat::Html, "HTML Pages (*.html)"},
    {ReportFormat::Xhtml, "XHTML Pages (*.xhtml)"},
    {ReportFormat::Rtf, "Rich Text Format (*.rtf)"},
    {ReportFormat::Png, "PNG Images (*.png)"},
}};

// Qt's file dialogs take their filters as one string separated by ";;", here with PDF first.
QString exportFilters() {
  QStringList filters;
  for (const ExportFormat& entry : kExportFormats) filters << QString::fromLatin1(entry.filter);
  return filters.join(QStringLiteral(";;"));
}

// Builds the extension names from reportFormatWord of each format and joins them with commas, the
// last one with "or", for the error message of exportTo.
QString extensionList() {
  QStringList extensions;
  for (const ExportFormat& entry : kExportFormats)
    extensions << QLatin1Char('.') + QString::fromLatin1(reportFormatWord(entry.format).data());
  const QString last = extensions.takeLast();
  return extensions.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// Restores the cursor however the export ends.
struct BusyCursor {
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  // Copying is barred because each copy would restore the override cursor once more when it went.
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

ReportPreview::ReportPreview(report::Document document, PreviewExport exportTo, QWidget* parent)
    : QMainWindow(parent),
      document_(std::make_shared<const report::Document>(std::move(document))),
      export_(std::move(exportTo)) {
  // PDF and PNG files are drawn by the same painter as the pages on screen.
  report::installQtReportWriter();
  setObjectName(QStringLiteral("frmPreview"));
  setWindowFlag(Qt::Window);
  setWindowTitle(QString::fromStdString(document_->title));
  resize(900, 700);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("scrPreview"));
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  pageView_ = new QLabel;
  pageView_->setObjectName(QStringLiteral("imgPage"));
  pageView_->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
  scroll_->setWidget(pageView_);
  setCentralWidget(scroll_);

  pageStatus_ = new QLabel(this);
  pageStatus_->setObjectName(QStringLiteral("lblPageStatus"));
  statusBar()->addWidget(pageStatus_);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("prgExport"));
  progress_->setRange(0, 0);  // the writers give no steps: the bar says that work goes on
  progress_->setMaximumWidth(200);
  progress_->setVisible(false);
  statusBar()->addPermanentWidget(progress_);

  // Must come before renderCurrentPage, since updateCommands reads the page box and the page
  // actions that buildToolBar creates.
  buildToolBar();
  scroll_->setFocus();
  // Drawn at zoom 1.0 first; as the mode starts at PageWidth, the next resize refits it.
  renderCurrentPage();
}

ReportPreview::~ReportPreview() = default;

ReportPreview* ReportPreview::open(report::Document document, PreviewExport exportTo, QWidget* parent) {
  auto* preview = new ReportPreview(std::move(document), std::move(exportTo), parent);
  // The window deletes itself on close; closeEvent refuses to close while a file is being written,
  // so it is never freed during an export.
  preview->setAttribute(Qt::WA_DeleteOnClose);
  // The screen's whole work area also where no window manager maximises.
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    preview->setGeometry(screen->availableGeometry());
  preview->showMaximized();
  return preview;
}

// The action is added to the window and not only to a tool bar, so its shortcut works wherever the
// focus is; the caller places it on the bar.
QAction* ReportPreview::addCommand(const QString& name, const QString& text, const QString& tip,
                                   void (ReportPreview::*command)()) {
  auto* action = new QAction(text, this);
  action->setObjectName(name);
  action->setToolTip(tip);
  connect(action, &QAction::triggered, this, command);
  addAction(action);  // its keys work wherever the focus is in the window
  return action;
}

void ReportPreview::buildToolBar() {
  QToolBar* bar = addToolBar(QStringLiteral("Preview"));
  bar->setObjectName(QStringLiteral("tbrPreview"));
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);

  first_ = addCommand(QStringLiteral("actFirst"), QStringLiteral("|<"), QStringLiteral("First page (Home)"),
                      &ReportPreview::firstPage);
  first_->setShortcut(Qt::Key_Home);
  prior_ = addCommand(QStringLiteral("actPrior"), QStringLiteral("<"), QStringLiteral("Previous page (Page Up)"),
                      &ReportPreview::priorPage);
  prior_->setShortcut(Qt::Key_PageUp);
  bar->addAction(first_);
  bar->addAction(prior_);

  pageBox_ = new QSpinBox(bar);
  pageBox_->setObjectName(QStringLiteral("edtPage"));
  pageBox_->setToolTip(QStringLiteral("Page number"));
  pageBox_->setKeyboardTracking(false);  // a typed number counts once it is entered
  pageBox_->setButtonSymbols(QAbstractSpinBox::NoButtons);
  pageBox_->setAlignment(Qt::AlignRight);
  // Kept at least 1, so an empty document still gives the box a valid range.
  pageBox_->setRange(1, std::max(1, pageCount()));
  pageBox_->setMinimumWidth(pageBox_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  // updateCommands sets the box with its signals blocked, so only the user's changes reach
  // showPage.
  connect(pageBox_, &QSpinBox::valueChanged, this, [this](int value) { showPage(value - 1); });
  bar->addWidget(pageBox_);
  // Written once: the document is held as const and its page count cannot change.
  pageOf_ = new QLabel(QStringLiteral(" of %1 ").arg(pageCount()), bar);
  pageOf_->setObjectName(QStringLiteral("lblPageCount"));
  bar->addWidget(pageOf_);

  next_ = addCommand(QStringLiteral("actNext"), QStringLiteral(">"), QStringLiteral("Next page (Page Down)"),
                     &ReportPreview::nextPage);
  next_->setShortcut(Qt::Key_PageDown);
  last_ = addCommand(QStringLiteral("actLast"), QStringLiteral(">|"), QStringLiteral("Last page (End)"),
                     &ReportPreview::lastPage);
  last_->setShortcut(Qt::Key_End);
  bar->addAction(next_);
  bar->addAction(last_);
  bar->addSeparator();

  QAction* zoomIn = addCommand(QStringLiteral("actZoomIn"), QStringLiteral("Zoom In"),
                               QStringLiteral("Zoom in (Ctrl++)"), &ReportPreview::zoomIn);
  // Ctrl+= as well, so the zoom-in key works without Shift on keyboards where + needs it.
  zoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  QAction* zoomOut = addCommand(QStringLiteral("actZoomOut"), QStringLiteral("Zoom Out"),
                                QStringLiteral("Zoom out (Ctrl+-)"), &ReportPreview::zoomOut);
  zoomOut->setShortcut(QKeySequence::ZoomOut);
  bar->addAction(zoomIn);
  bar->addAction(zoomOut);
  bar->addAction(addCommand(QStringLiteral("actPageWidth"), QStringLiteral("Page Width"),
                            QStringLiteral("The page as wide as the window"), &ReportPreview::fitPageWidth));
  bar->addAction(addCommand(QStringLiteral("actWholePage"), QStringLiteral("Whole Page"),
                            QStringLiteral("The whole page in the window"), &ReportPreview::fitWholePage));
  bar->addSeparator();

  QAction* print = addCommand(QStringLiteral("actPrint"), QStringLiteral("Print..."),
                              QStringLiteral("Print the report (Ctrl+P)"), &ReportPreview::print);
  print->setShortcut(QKeySequence::Print);
  bar->addAction(print);
  bar->addAction(addCommand(QStringLiteral("actExport"), QStringLiteral("Export..."),
                            QStringLiteral("Save the report as PDF, spreadsheet, HTML, RTF or pictures"),
                            &ReportPreview::exportReport));
  bar->addSeparator();
  // Not built with addCommand, which only connects ReportPreview members, while this closes
  // through QWidget::close.
  QAction* close = new QAction(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("actClose"));
  close->setToolTip(QStringLiteral("Close the preview (Esc)"));
  close->setShortcut(Qt::Key_Escape);
  connect(close, &QAction::triggered, this, &QWidget::close);
  addAction(close);
  bar->addAction(close);
}

int ReportPreview::pageCount() const { return static_cast<int>(document_->pages.size()); }

void ReportPreview::showPage(int page) {
  // With no pages the page becomes 0. Nothing is redrawn only when both the page and the box
  // already agree; otherwise updateCommands sets the box back to the page.
  page = std::clamp(page, 0, std::max(0, pageCount() - 1));
  if (page == page_ && pageBox_->value() == page + 1) return;
  page_ = page;
  renderCurrentPage();
  // A new page is shown from its top, whatever the scroll of the last one.
  scroll_->verticalScrollBar()->setValue(0);
}

void ReportPreview::zoomIn() { setZoom(Zoom::Fixed, zoom_ * kZoomStep); }
void ReportPreview::zoomOut() { setZoom(Zoom::Fixed, zoom_ / kZoomStep); }
void ReportPreview::fitPageWidth() { setZoom(Zoom::PageWidth, fittedZoom(Zoom::PageWidth)); }
void ReportPreview::fitWholePage() { setZoom(Zoom::WholePage, fittedZoom(Zoom::WholePage)); }

// The mode is stored even when the factor does not change, so choosing Page Width after a manual
// zoom resumes refitting on resize.
void ReportPreview::setZoom(Zoom mode, double factor) {
  zoomMode_ = mode;
  factor = std::clamp(factor, kSmallestZoom, kLargestZoom);
  // At the clamp's limit a further step gives the same factor, so the page is not redrawn.
  if (factor == zoom_) return;
  zoom_ = factor;
  renderCurrentPage();
}

// The zoom at which the page fills the window's width (with room for the
// scroll bar a page that long needs) or fits in it whole.
double ReportPreview::fittedZoom(Zoom mode) const {
  // Screen pixels per millimetre at zoom 1; at 96 dpi that is about 3.78. A 200 mm page is then
  // about 756 px wide, and a 900 px scroll area with a 1 px frame and a 15 px scroll bar leaves
  // 859 px, a zoom of about 1.14.
  const double pixelsPerMm = logicalDpiX() / 25.4;
  const int frame = 2 * scroll_->frameWidth() + 2 * kPageMargin;
  double width = scroll_->width() - frame;
  const double height = scroll_->height() - frame;
  if (mode == Zoom::PageWidth) {
    width -= scroll_->verticalScrollBar()->sizeHint().width();
    return width / (document_->pageWidth * pixelsPerMm);
  }
  // The smaller of the two ratios, so that both the width and the height fit.
  return std::min(width / (document_->pageWidth * pixelsPerMm), height / (document_->pageHeight * pixelsPerMm));
}

void ReportPreview::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Only the fitted modes follow the window's size; a Fixed zoom stays as the user set it.
  if (zoomMode_ != Zoom::Fixed) setZoom(zoomMode_, fittedZoom(zoomMode_));
}

void ReportPreview::renderCurrentPage() {
  // With no pages the label stays empty, but the commands and status are still brought up to date.
  if (pageCount() > 0) {
    // Drawn at the screen's own pixel density, so text stays sharp.
    const double ratio = devicePixelRatioF();
    // At 96 logical dpi, zoom 1.0 and a pixel ratio of 2, the page is drawn at 192 dpi and shown
    // at its logical size.
    QImage image = report::renderPage(*document_, static_cast<std::size_t>(page_), logicalDpiX() * zoom_ * ratio);
    image.setDevicePixelRatio(ratio);
    pageView_->setPixmap(QPixmap::fromImage(image));
    // The label takes the image's size, so the scroll area's bars match the new zoom.
    pageView_->adjustSize();
  }
  updateCommands();
}

void ReportPreview::updateCommands() {
  const QSignalBlocker quiet(pageBox_);
  pageBox_->setValue(page_ + 1);
  first_->setEnabled(page_ > 0);
  prior_->setEnabled(page_ > 0);
  // Next and Last are enabled only while a later page exists.
  next_->setEnabled(page_ + 1 < pageCount());
  last_->setEnabled(page_ + 1 < pageCount());
  pageStatus_->setText(QStringLiteral("Page %1 of %2").arg(page_ + 1).arg(pageCount()));
}

// --- printing ------------------------------------------------------------------

void ReportPreview::print() {
  // Letter and portrait are only where the dialog starts; the user's choices there reach printTo
  // through the printer.
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setFromTo(1, pageCount());
  printer.setDocName(QString::fromStdString(document_->title));
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, pageCount());
  // A cancelled dialog prints nothing.
  if (dialog.exec() != QDialog::Accepted) return;
  printTo(printer);
}

void ReportPreview::printTo(QPrinter& printer) {
  // The busy cursor is restored even when printing throws; the error is shown to the user and not
  // passed on.
  const BusyCursor busy;
  try {
    report::printDocument(*document_, printer);
  } catch (const std::exception& error) {
    showError(this, QString::fromUtf8(error.what()));
  }
}

// --- export ------------------------------------------------------------------

void ReportPreview::exportReport() {
  // An empty path means the dialog was cancelled.
  const QString path = prompts().askSaveFileName(this, export_.folder, export_.fileName, exportFilters(),
                                                 QStringLiteral("pdf"));
  if (!path.isEmpty()) exportTo(path);
}

bool ReportPreview::exportTo(const QString& path) {
  const QFileInfo file(path);
  // The suffix is lowercased, so "REPORT.PDF" is read as PDF; only the part after the last dot
  // counts.
  const auto format = reportFormatOfWord(file.suffix().toLower().toStdString());
  if (!format) {
    showError(this, QStringLiteral("Cannot export the report to \"%1\": the file name must end in %2.")
                        .arg(QDir::toNativeSeparators(path), extensionList()));
    return false;
  }
  // Formats of one file per page number their files after the chosen name.
  const QString target = writesFilePerPage(*format) ? file.dir().filePath(file.completeBaseName()) : path;
  // For a page-per-file format the target is the chosen path without its last extension, as
  // "sales.old.png" gives "sales.old", and the writer numbers the files after it.
  std::vector<std::string> written;
  // written is filled on the worker thread and read only after runExport has waited for that
  // thread to finish.
  QString failure = runExport([this, format, target, &written] {
    written = writeReportDocument(*document_, *format, target.toStdString());
  });
  // Also guarantees that written.front() below has a path to read.
  if (written.empty() && failure.isEmpty()) failure = QStringLiteral("The report has no page to export.");
  if (!failure.isEmpty()) {
    showError(this, failure);
    return false;
  }
  const QString first = QDir::toNativeSeparators(QString::fromStdString(written.front()));
  // For a while, in place of the page number.
  statusBar()->showMessage(written.size() == 1
                               ? QStringLiteral("Exported to %1").arg(first)
                               : QStringLiteral("Exported %1 pages as %2 ... %3")
                                     .arg(written.size())
                                     .arg(first, QDir::toNativeSeparators(QString::fromStdString(written.back()))),
                           kStatusMessageMs);
  return true;
}

QString ReportPreview::runExport(const std::function<void()>& write) {
  const BusyCursor busy;
  // While this is set closeEvent refuses to close the window.
  exporting_ = true;
  centralWidget()->setEnabled(false);
  // Every action is disabled, Close and its Escape key too, so nothing starts a second export or a
  // page change during the write.
  for (QAction* action : actions()) action->setEnabled(false);
  progress_->setVisible(true);

  QString failure;
  // failure is set on the worker thread and read only after wait() below, which orders the two.
  QThread* worker = QThread::create([&write, &failure] {
    try {
      write();
    } catch (const std::exception& error) {
      failure = QString::fromUtf8(error.what());
    }
  });
  QEventLoop waiting;
  connect(worker, &QThread::finished, &waiting, &QEventLoop::quit);
  worker->start();
  // Paint and timer events still run, so the progress bar moves, while clicks and keys are held
  // back.
  waiting.exec(QEventLoop::ExcludeUserInputEvents);
  // The loop also ends when the program quits: the file is finished first.
  worker->wait();
  // Safe to delete only once the thread has finished, which wait() ensures.
  delete worker;

  progress_->setVisible(false);
  for (QAction* action : actions()) action->setEnabled(true);
  centralWidget()->setEnabled(true);
  exporting_ = false;
  // The loop above enabled every action; this disables First, Previous, Next and Last again where
  // the current page calls for it.
  updateCommands();
  return failure;
}

void ReportPreview::closeEvent(QCloseEvent* event) {
  // A file being written is finished before the window goes.
  if (exporting_) {
    // Ignoring the event keeps the window, and with it the document the worker is writing from.
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

}  // namespace rb::ui
