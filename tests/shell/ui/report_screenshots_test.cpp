// The chooser and the preview of every report kind on the bundled farm, as
// they open: the chooser's titles are not cut, and the preview shows its
// page across the window's width without a sideways scroll bar. Given
// "--save-to DIR", both are saved as chooser-KIND.png and preview-KIND.png
// (run under a real display to look at them).
#include "shell/ui/window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "reports/ui/choose_enterprises.h"
#include "reports/ui/report_preview.h"
#include "shell/application_setup.h"
#include "shell/main_window.h"

using namespace rb;

namespace {
QString saveDirectory;

void saveImage(QWidget& widget, const QString& name) {
  if (saveDirectory.isEmpty()) return;
  QVERIFY(widget.grab().save(QDir(saveDirectory).filePath(name)));
}
}  // namespace

class ReportScreenshotsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    QVERIFY(uitest::placeStartupFarm(folder_.path(), {}));
    ui::StartupOptions options;
    options.programFolder = folder_.path();
    options.settingsPath = QDir(folder_.path()).filePath(QStringLiteral("Ranchbook.ini"));
    QVERIFY(uitest::writeText(options.settingsPath,
                              "[DEFAULTS]\r\nTIMER=0\r\nLOCATION=" + folder_.path().toStdString() + "\r\n"));
    window_ = std::make_unique<ui::TfrmMain>(options);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() { qDeleteAll(window_->findChildren<ui::ReportPreview*>()); }
  void cleanupTestCase() { window_.reset(); }

  void chooserAndPreviewDraw_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::newRow("livestock") << "LivestockReports1" << "livestock";
    QTest::newRow("crop") << "CropReports1" << "crop";
    QTest::newRow("pasture") << "PastureAftermath1" << "pasture";
    QTest::newRow("other") << "OtherEnterpriseReports1" << "other";
    QTest::newRow("farm") << "WholeFarmReport1" << "farm";
    QTest::newRow("winners") << "WinnersLosers1" << "winners";
    QTest::newRow("transfers") << "TransferReport1" << "transfers";
    QTest::newRow("herd planner") << "ToHerdPlanner1" << "herdplanner";
  }

  void chooserAndPreviewDraw() {
    QFETCH(QString, item);
    QFETCH(QString, name);
    bool chooserShown = false;
    QTimer::singleShot(0, this, [&] {
      auto* chooser = qobject_cast<ui::TfrmChoose1*>(QApplication::activeModalWidget());
      if (!chooser) return;
      chooserShown = true;
      QVERIFY(QTest::qWaitForWindowExposed(chooser));
      auto* grid = chooser->findChild<QTableView*>("grdChoose");
      for (int column = 0; column < 2; ++column) {
        const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
        QVERIFY2(grid->columnWidth(column) > grid->horizontalHeader()->fontMetrics().horizontalAdvance(title),
                 qPrintable(title));
      }
      QVERIFY(!grid->horizontalScrollBar()->isVisible());
      saveImage(*chooser, "chooser-" + name + ".png");
      chooser->reject();
    });
    window_->findChild<QAction*>(item)->trigger();
    if (name == "farm" || name == "winners" || name == "transfers") {
      QVERIFY(!chooserShown);
      QTest::qWait(50);  // the chooser's check above is not left waiting
    } else {
      QVERIFY(chooserShown);
    }
    if (name == "herdplanner") return;  // its file has no preview

    if (chooserShown) {
      // Again, this time showing the report of every enterprise offered.
      QTimer::singleShot(0, this, [] {
        if (auto* chooser = QApplication::activeModalWidget())
          QTest::mouseClick(chooser->findChild<QPushButton*>("btnShow"), Qt::LeftButton);
      });
      window_->findChild<QAction*>(item)->trigger();
    }
    const QList<ui::ReportPreview*> previews = window_->findChildren<ui::ReportPreview*>();
    QCOMPARE(previews.size(), 1);
    ui::ReportPreview& preview = *previews.front();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // The page after the error log: the report itself.
    preview.showPage(1 < preview.pageCount() ? 1 : 0);
    QTest::qWait(20);
    auto* scroll = preview.findChild<QScrollArea*>("scrPreview");
    const int page = preview.findChild<QLabel*>("imgPage")->width();
    QVERIFY2(page <= scroll->viewport()->width() && page > scroll->viewport()->width() * 9 / 10,
             qPrintable(QStringLiteral("page %1 in %2").arg(page).arg(scroll->viewport()->width())));
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    saveImage(preview, "preview-" + name + ".png");
    preview.close();
    QTRY_COMPARE(window_->findChildren<ui::ReportPreview*>().size(), 0);
  }

  // After a report the Error Log tab holds its start line and findings.
  void errorLogPageDraws() {
    auto* pages = window_->findChild<QTabWidget*>("pgeMain");
    pages->setCurrentIndex(pages->count() - 1);
    QTest::qWait(20);
    auto* memo = window_->findChild<QPlainTextEdit*>("memoError");
    QVERIFY(memo && memo->isVisible());
    QCOMPARE(memo->document()->blockCount(), 3);
    saveImage(*window_, "errorlog-page.png");
  }

 private:
  QTemporaryDir folder_;
  uitest::ScriptedPrompts prompts_;
  std::unique_ptr<ui::TfrmMain> window_;
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::prepareApplication();
  QStringList arguments = QApplication::arguments();
  saveDirectory = uitest::takeSaveFolder(arguments);
  ReportScreenshotsTest test;
  return QTest::qExec(&test, arguments);
}

#include "report_screenshots_test.moc"
