// Charts through the QPainter device: bars filled in their grey, hatching
// visible over light fills, vectors in PDF, and the PNG pictures the other
// devices place. Set RB_REPORT_RENDER_DIR to keep the rendered files.
// The farm tables come before Qt, whose "emit" macro would rewrite their
// signal code.
#include "analysis/report_data.h"
#include "files/farm_file_reader.h"
#include "reports/chart_picture.h"
#include "reports/report_output.h"
#include "support/farm_fixtures.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

#include "reports/ui/report_painter.h"

using namespace rb;
using namespace rb::report;

class ChartPaintingTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    installQtReportWriter();
    const char* keep = std::getenv("RB_REPORT_RENDER_DIR");
    outDir_ = keep ? keep : temporary_.path().toStdString();
    LoadFarmFile(farm_, std::string(RB_SOURCE_DIR) + "/data/ranchbook.rbd");
    ReportRequest request;
    request.kind = ReportKind::Glance;
    QVERIFY(runReportData(farm_, request));
    document_ = buildReportDocument(farm_, ReportKind::Glance);
    QVERIFY(!document_.pages.empty());
    QVERIFY(!document_.pages[0].charts.empty());
  }

  void barsAreFilledInTheirGreyAndLightBarsShowTheirHatching() {
    constexpr int dpi = 150;
    const double pixelsPerMm = dpi / 25.4;
    const QImage page = renderPage(document_, 0, dpi);
    const ChartItem& ranking = document_.pages[0].charts[0];
    int dark = 0, hatched = 0;
    for (const ChartBox& box : ranking.boxes) {
      if (box.width < 3) continue;  // too narrow to sample
      const QRect inside(static_cast<int>(box.x * pixelsPerMm) + 3, static_cast<int>(box.y * pixelsPerMm) + 3,
                         static_cast<int>(box.width * pixelsPerMm) - 6, static_cast<int>(box.height * pixelsPerMm) - 6);
      int black = 0, light = 0, expectedGrey = 0;
      for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
          const int grey = qGray(page.pixel(x, y));
          black += grey < 110;
          light += grey > 180;
          expectedGrey += std::abs(grey - static_cast<int>(box.grey * 255)) < 12;
        }
      const int area = inside.width() * inside.height();
      if (box.grey < 0.5) {
        QVERIFY2(expectedGrey > area * 9 / 10, ranking.title.c_str());
        ++dark;
      } else {
        // A light fill crossed by black lines: both show.
        QVERIFY(black > area / 20);
        QVERIFY(light > area / 3);
        ++hatched;
      }
    }
    QVERIFY(dark >= 4);
    QVERIFY(hatched >= 2);
  }

  void pdfDrawsChartsAsVectors() {
    const std::string path = outDir_ + "/glance.pdf";
    writeReportDocument(document_, ReportFormat::Pdf, path);
    const std::string bytes = testing::readFile(path);
    QVERIFY(bytes.starts_with("%PDF-"));
    QVERIFY(bytes.find("/Subtype /Image") == std::string::npos);  // no picture anywhere
  }

  void picturesOfChartsHaveTheChartsSize() {
    const ChartItem& chart = document_.pages[0].charts[0];
    const std::string png = chartPicture(chart);
    const PixelSize size = pngSize(png);
    const double pixelsPerMm = kChartPictureDpi / 25.4;
    QCOMPARE(size.width, static_cast<int>(chart.width * pixelsPerMm + 0.5));
    QCOMPARE(size.height, static_cast<int>(chart.height * pixelsPerMm + 0.5));
    QImage image;
    QVERIFY(image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG"));
    QCOMPARE(image.size(), QSize(size.width, size.height));
    QCOMPARE(qGray(image.pixel(0, image.height() - 1)), 255);  // white round the chart
    // The first bar is where the chart put it, relative to the chart's corner.
    const ChartBox& bar = *std::max_element(chart.boxes.begin(), chart.boxes.end(),
                                            [](const ChartBox& a, const ChartBox& b) { return a.width < b.width; });
    const QPoint middle(static_cast<int>((bar.x - chart.x + bar.width / 2) * pixelsPerMm),
                        static_cast<int>((bar.y - chart.y + bar.height / 2) * pixelsPerMm));
    QVERIFY(std::abs(qGray(image.pixel(middle)) - static_cast<int>(bar.grey * 255)) < 12);
  }

 private:
  QTemporaryDir temporary_;
  std::string outDir_;
  Farm farm_;
  Document document_;
};

QTEST_MAIN(ChartPaintingTest)
#include "chart_painting_test.moc"
