// Measures start-up to a painted window: this program starts itself as a
// child that opens either an empty main window or the Ranchbook window on
// the bundled farm (or the farm named by --farm PATH), and reports the time
// from starting the process until the window's first frame is painted. Both
// figures are printed; the test only checks that both windows came up
// (timing targets belong to benchmarks).
#include "shell/ui/window_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "shell/application_setup.h"
#include "shell/font_warm_up.h"
#include "shell/main_window.h"

using namespace rb;

namespace {

// Reports "painted" once the window's first frame is on screen: the frame is
// drawn within the event that delivers the first paint, so a zero timer
// posted then fires after it.
class FirstFrameWatch : public QObject {
 public:
  explicit FirstFrameWatch(QWidget& window) { window.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [] {
        std::fputs("painted\n", stdout);
        std::fflush(stdout);
        QCoreApplication::exit(0);  // quit() would first try to close the window
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};

int runChild(int argc, char** argv, const QString& mode, const QString& folder) {
  const bool empty = mode == QLatin1String("empty");
  // The Ranchbook child starts as the program's main() does.
  std::optional<ui::FontWarmUp> fonts;
  if (!empty) fonts.emplace();
  QApplication app(argc, argv);
  uitest::ScriptedPrompts prompts;  // a failed start-up must not wait for a click
  std::unique_ptr<QMainWindow> window;
  if (empty) {
    window = std::make_unique<QMainWindow>();
  } else {
    ui::prepareApplication();
    ui::StartupOptions options;
    options.programFolder = folder;
    options.settingsPath = QDir(folder).filePath(QStringLiteral("Ranchbook.ini"));
    window = std::make_unique<ui::TfrmMain>(options);
    if (!prompts.messages.isEmpty()) return 3;
  }
  window->resize(1011, 656);
  FirstFrameWatch watch(*window);
  window->show();
  QTimer::singleShot(30000, &app, [] { QCoreApplication::exit(2); });
  return QApplication::exec();
}

uitest::FarmSpec sampleFarm() {
  uitest::FarmSpec farmSpec;
  farmSpec.cowcalf = {"Home Herd", "Heifers"};
  farmSpec.feeders = {"Backgrounders"};
  farmSpec.forage = {{"Hay", {"Alfalfa", "Timothy"}}};
  farmSpec.pasture = {"Home Quarter", "Lease"};
  farmSpec.grain = {{"Barley", {"Barley"}}};
  farmSpec.straw = {{"Straw", {"Barley Straw"}}};
  farmSpec.other = {"Custom Work"};
  return farmSpec;
}

}  // namespace

class StartupTimeTest : public QObject {
  Q_OBJECT

 public:
  explicit StartupTimeTest(QString farm) : farm_(std::move(farm)) {}

 private:
  QTemporaryDir folder_;
  QString farm_;  // the start-up farm to measure with; the bundled one when empty

  // Milliseconds from starting the child until it reports its painted window.
  double timeToPaint(const QString& mode) {
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode, folder_.path()});
    while (child.state() != QProcess::NotRunning || child.bytesAvailable() > 0) {
      if (child.canReadLine() && child.readLine().startsWith("painted")) {
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        child.waitForFinished(10000);
        return elapsed;
      }
      child.waitForReadyRead(100);
      if (clock.elapsed() > 60000) break;
    }
    child.kill();
    child.waitForFinished();
    return -1;
  }

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    if (farm_.isEmpty()) {
      QVERIFY(uitest::placeStartupFarm(folder_.path(), sampleFarm()));
    } else {
      QVERIFY2(QFile::copy(farm_, QDir(folder_.path()).filePath(QStringLiteral("ranchbook.rbd"))), qPrintable(farm_));
    }
    QVERIFY(uitest::writeText(QDir(folder_.path()).filePath(QStringLiteral("Ranchbook.ini")),
                              "[DEFAULTS]\r\nTIMER=0\r\nLOCATION=" + folder_.path().toStdString() + "\r\n"));
  }

  void bothWindowsPaintAndTheirTimesAreReported() {
    constexpr int kRuns = 41;
    std::vector<double> empty, farm, pairRatios;
    for (int run = 0; run < kRuns; ++run) {  // alternating, so that both see the same machine load
      empty.push_back(timeToPaint(QStringLiteral("empty")));
      farm.push_back(timeToPaint(QStringLiteral("farm")));
      QVERIFY2(empty.back() > 0, "the empty window did not paint");
      QVERIFY2(farm.back() > 0, "the Ranchbook window did not paint");
      pairRatios.push_back(farm.back() / empty.back());
    }
    const auto median = [](std::vector<double> values) {
      std::sort(values.begin(), values.end());
      return values[values.size() / 2];
    };
    // The ratio of back-to-back pairs is the steadier figure on a busy
    // machine: both windows of a pair see the same load.
    qInfo("start-up to painted window, median of %d: empty main window %.0f ms, Ranchbook on %s %.0f ms "
          "(ratio %.2f; median ratio of back-to-back pairs %.2f)",
          kRuns, median(empty), farm_.isEmpty() ? "the bundled farm" : qPrintable(farm_), median(farm),
          median(farm) / median(empty), median(pairRatios));
  }
};

int main(int argc, char** argv) {
  for (int i = 1; i + 2 < argc; ++i)
    if (QString::fromLatin1(argv[i]) == QLatin1String("--child"))
      return runChild(argc, argv, QString::fromLocal8Bit(argv[i + 1]), QString::fromLocal8Bit(argv[i + 2]));
  // --farm PATH measures with that farm; the other arguments are Qt Test's.
  QString farm;
  std::vector<char*> testArguments;
  for (int i = 0; i < argc; ++i) {
    if (QString::fromLatin1(argv[i]) == QLatin1String("--farm") && i + 1 < argc) {
      farm = QFileInfo(QString::fromLocal8Bit(argv[++i])).absoluteFilePath();
      continue;
    }
    testArguments.push_back(argv[i]);
  }
  int testArgc = static_cast<int>(testArguments.size());
  QCoreApplication app(testArgc, testArguments.data());
  StartupTimeTest test(farm);
  return QTest::qExec(&test, testArgc, testArguments.data());
}

#include "startup_time_test.moc"
