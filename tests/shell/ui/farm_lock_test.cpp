// One writer at a time, as two windows on one farm see it: the second is told
// the farm is open elsewhere and opens it read-only or not at all, never
// writes over the first one's farm, and a read-only farm file is replaced
// only when the user says so.
#include "files/file_lock.h"
#include "shell/ui/window_fixture.h"

#include <QFile>
#include <QTest>

#include "shell/main_window.h"

using namespace rb;

// init gives every test function a new temporary folder, new prompts and two copies of the same
// one-herd farm, and cleanup removes them. The windows are locals of each test, so each is
// destroyed when its test returns.
class FarmLockTest : public QObject {
  Q_OBJECT

 private:
  // Held by pointer so that init can make a new folder for each test function and cleanup can
  // delete it.
  std::unique_ptr<QTemporaryDir> folder_;
  std::unique_ptr<uitest::ScriptedPrompts> prompts_;

  QString path(const QString& name) const { return QDir(folder_->path()).filePath(name); }

  // The farm is given as the command-line argument, so the window starts on it instead of on the
  // startup file named in the settings.
  std::unique_ptr<ui::TfrmMain> openWindow(const QString& farm) {
    ui::StartupOptions options;
    options.programFolder = folder_->path();
    options.settingsPath = path("Ranchbook.ini");
    options.arguments = {farm};
    return std::make_unique<ui::TfrmMain>(options);
  }

  // True when any message contains part as a substring; an empty list gives false.
  static bool containsText(const QStringList& messages, const QString& part) {
    for (const QString& message : messages)
      if (message.contains(part)) return true;
    return false;
  }

 private slots:
  void init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    prompts_ = std::make_unique<uitest::ScriptedPrompts>();
    // TIMER=0 keeps the autosave from writing while the windows are open.
    QVERIFY(uitest::writeText(path("Ranchbook.ini"),
                              "[DEFAULTS]\r\nTIMER=0\r\nLOCATION=" + folder_->path().toStdString() + "\r\n"));
    uitest::FarmSpec farmSpec;
    farmSpec.cowcalf = {"Home Herd"};
    // The two farms are identical, so each window can start on other.rbd and then open farm.rbd.
    for (const char* name : {"farm.rbd", "other.rbd"})
      QVERIFY(uitest::writeText(path(name), uitest::configurationText(farmSpec)));
  }

  void cleanup() {
    prompts_.reset();
    folder_.reset();
  }

  void aSecondWindowOpensTheFarmReadOnlyOrNotAtAll() {
    // The first window moves from other.rbd to farm.rbd through the Open command, and holds
    // farm.rbd from then on.
    auto first = openWindow(path("other.rbd"));
    prompts_->openPaths = {path("farm.rbd")};
    first->openDocument();
    QCOMPARE(first->currentFile(), path("farm.rbd"));

    auto second = openWindow(path("other.rbd"));
    prompts_->messages.clear();
    prompts_->openPaths = {path("farm.rbd")};
    prompts_->answers = {false, false};  // no save first; not read-only either
    second->openDocument();
    QVERIFY(containsText(prompts_->messages, "is open in another Ranchbook window"));
    // With both answers no, the second window stays on its own farm.
    QCOMPARE(second->currentFile(), path("other.rbd"));

    prompts_->openPaths = {path("farm.rbd")};
    prompts_->answers = {false, true};  // read-only, then
    second->openDocument();
    // Once read-only is accepted, farm.rbd becomes the second window's current file even though
    // the first window still holds it.
    QCOMPARE(second->currentFile(), path("farm.rbd"));

    // Its changes go elsewhere: the first window's farm is not replaced.
    const QByteArray before = uitest::readBytes(path("farm.rbd"));
    prompts_->messages.clear();
    prompts_->savePaths = {path("farm.rbd")};
    // Saving back over farm.rbd is refused with a message, and the current file stays farm.rbd.
    second->saveDocument();
    QVERIFY(containsText(prompts_->messages, "is open in another Ranchbook window or command: it was not saved"));
    QCOMPARE(second->currentFile(), path("farm.rbd"));
    // A different name saves and becomes the current file.
    prompts_->savePaths = {path("copy.rbd")};
    second->saveDocument();
    QCOMPARE(second->currentFile(), path("copy.rbd"));
    QVERIFY(QFile::exists(path("copy.rbd")));
    QCOMPARE(uitest::readBytes(path("farm.rbd")), before);

    // The first window still saves its own farm, and keeps holding it.
    prompts_->savePaths = {path("farm.rbd")};
    prompts_->messages.clear();
    first->saveDocument();
    QCOMPARE(prompts_->messages, QStringList());
    // heldElsewhere is true while the first window is alive and false once it is destroyed, so the
    // hold ends with the window.
    QVERIFY(heldElsewhere(path("farm.rbd").toStdString()));
    first.reset();
    QVERIFY(!heldElsewhere(path("farm.rbd").toStdString()));
  }

  void aReadOnlyFarmIsReplacedOnlyWhenTheUserSaysSo() {
    auto window = openWindow(path("farm.rbd"));
    // Only read permissions are left on other.rbd.
    QVERIFY(QFile::setPermissions(path("other.rbd"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = uitest::readBytes(path("other.rbd"));
    prompts_->messages.clear();
    prompts_->savePaths = {path("other.rbd")};
    // The one answer declines the replace question, so both the file and the window's current file
    // stay as they were.
    prompts_->answers = {false};
    window->saveDocument();
    QCOMPARE(prompts_->messages,
             QStringList({QStringLiteral("\"%1\" is read-only. Replace it anyway?").arg(path("other.rbd"))}));
    QCOMPARE(window->currentFile(), path("farm.rbd"));
    QCOMPARE(uitest::readBytes(path("other.rbd")), before);

    prompts_->savePaths = {path("other.rbd")};
    // Answering yes writes over the file and makes it current; the check that follows finds the
    // write permission still off.
    prompts_->answers = {true};
    window->saveDocument();
    QCOMPARE(window->currentFile(), path("other.rbd"));
    QVERIFY(uitest::readBytes(path("other.rbd")) != before);
    QVERIFY2(!(QFileInfo(path("other.rbd")).permissions() & QFile::WriteOwner), "it stays read-only");
  }
};

QTEST_MAIN(FarmLockTest)
#include "farm_lock_test.moc"
