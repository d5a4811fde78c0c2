#pragma once
// The preview window of a report: the pages of one report document as every
// output device draws them, paged and zoomed, printed through the platform's
// printer dialog and exported through the same writers as the command line.
// Any report document can be shown in it.
#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

#include "reports/report_document.h"

class QAction;
class QLabel;
class QPrinter;
class QProgressBar;
class QScrollArea;
class QSpinBox;

namespace rb::ui {

// Where Export opens its save dialog and the file name it offers (without
// an extension: the chosen format adds its own).
struct PreviewExport {
  QString folder;
  QString fileName;
};

class ReportPreview : public QMainWindow {
  Q_OBJECT
 public:
  enum class Zoom { PageWidth, WholePage, Fixed };

  ReportPreview(report::Document document, PreviewExport exportTo, QWidget* parent = nullptr);
  ~ReportPreview() override;

  // Opens a preview of its own over `parent`, maximised and zoomed to the
  // page width; it is freed when the user closes it.
  static ReportPreview* open(report::Document document, PreviewExport exportTo, QWidget* parent);

  const report::Document& document() const { return *document_; }
  int pageCount() const;
  int currentPage() const { return page_; }  // from 0
  Zoom zoomMode() const { return zoomMode_; }
  // Screen pixels per printed millimetre, as a share of the page's real size.
  double zoomFactor() const { return zoom_; }

  void showPage(int page);
  void firstPage() { showPage(0); }
  void priorPage() { showPage(page_ - 1); }
  void nextPage() { showPage(page_ + 1); }
  void lastPage() { showPage(pageCount() - 1); }
  void zoomIn();
  void zoomOut();
  void fitPageWidth();
  void fitWholePage();

  // The printer dialog (portrait unless the user turns the page), then the
  // pages on the printer.
  void print();
  void printTo(QPrinter& printer);
  // The save dialog, then exportTo.
  void exportReport();
  // Writes the report in the format its file name's extension names (.pdf,
  // .xlsx, .xls, .html, .xhtml, .rtf, .png); the page-per-file formats write
  // NAME-1.ext, NAME-2.ext, ... Shows what went wrong and returns false
  // when nothing could be written.
  bool exportTo(const QString& path);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildToolBar();
  QAction* addCommand(const QString& name, const QString& text, const QString& tip, void (ReportPreview::*command)());
  void setZoom(Zoom mode, double factor);
  double fittedZoom(Zoom mode) const;
  void renderCurrentPage();
  void updateCommands();
  // Runs a file export away from the window's thread, so that the window
  // keeps painting its progress bar; the document is never changed.
  QString runExport(const std::function<void()>& write);

  std::shared_ptr<const report::Document> document_;
  PreviewExport export_;
  int page_ = 0;
  Zoom zoomMode_ = Zoom::PageWidth;
  double zoom_ = 1.0;
  bool exporting_ = false;

  QScrollArea* scroll_ = nullptr;
  QLabel* pageView_ = nullptr;
  QSpinBox* pageBox_ = nullptr;
  QLabel* pageOf_ = nullptr;
  QLabel* pageStatus_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QAction* first_ = nullptr;
  QAction* prior_ = nullptr;
  QAction* next_ = nullptr;
  QAction* last_ = nullptr;
};

}  // namespace rb::ui
