// Where the program finds its bundled farm and keeps its settings, for each
// way it can be laid out: run from its build folder, unpacked into a folder
// of its own with the farm beside it, or installed under a prefix with the
// programs in bin/ and the farm in share/ranchbook/.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "shell/program_settings.h"

using namespace rb;

class InstalledLayoutTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir root_;

  QString path(const QString& relative) const { return QDir::cleanPath(root_.filePath(relative)); }

  // Makes the folders and files named (a name ending in "/" is a folder).
  void lay(const QStringList& entries) {
    for (const QString& entry : entries) {
      if (entry.endsWith(QLatin1Char('/'))) {
        QVERIFY(QDir().mkpath(path(entry)));
        continue;
      }
      QVERIFY(QDir().mkpath(QFileInfo(path(entry)).absolutePath()));
      QFile file(path(entry));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
  }

 private slots:
  void initTestCase() {
    QVERIFY(root_.isValid());
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("home/.config")).toUtf8());
  }

  void bundledFarmAndSettingsFollowTheLayout_data() {
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("bundledFolder");
    QTest::addColumn<QString>("settingsFile");
    const QString personal = QStringLiteral("home/.config/ranchbook/Ranchbook.ini");
    QTest::newRow("build folder without a farm")
        << QStringList{"build/src/"} << "build/src" << "build/src" << "build/src/Ranchbook.ini";
    QTest::newRow("unpacked with the farm beside it")
        << QStringList{"unpacked/ranchbook.rbd"} << "unpacked" << "unpacked" << "unpacked/Ranchbook.ini";
    QTest::newRow("unpacked with the fallback's spelling")
        << QStringList{"other/Ranchbook.rbd"} << "other" << "other" << "other/Ranchbook.ini";
    // The prefix's bin/ is writable here (as /usr/bin is to root): the
    // settings still go to the user's folder.
    QTest::newRow("installed") << QStringList{"usr/bin/", "usr/share/ranchbook/ranchbook.rbd"} << "usr/bin"
                               << "usr/share/ranchbook" << personal;
    // Start-up then names the missing farm where it belongs.
    QTest::newRow("installed, farm removed")
        << QStringList{"opt/bin/", "opt/share/ranchbook/"} << "opt/bin" << "opt/share/ranchbook" << personal;
    // A farm beside the program wins over an installed folder.
    QTest::newRow("farm beside an installed program")
        << QStringList{"local/bin/ranchbook.rbd", "local/share/ranchbook/ranchbook.rbd"} << "local/bin"
        << "local/bin" << "local/bin/Ranchbook.ini";
  }

  void bundledFarmAndSettingsFollowTheLayout() {
    QFETCH(QStringList, layout);
    QFETCH(QString, programFolder);
    QFETCH(QString, bundledFolder);
    QFETCH(QString, settingsFile);
    lay(layout);
    QCOMPARE(ui::bundledFilesFolder(path(programFolder)), path(bundledFolder));
    QCOMPARE(ui::settingsFilePath(path(programFolder)), path(settingsFile));
  }

  // The start-up farm a user of an installed program works on is a copy of
  // the bundled farm in the data folder: the bundled one may not be written.
  void installedBundledFarmIsOpenedAsTheUsersCopy_data() {
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("startup");  // "" is the bundled farm
    QTest::addColumn<bool>("bundledExists");
    QTest::addColumn<bool>("opensCopy");
    QTest::newRow("installed, settings name the bundled farm") << true << "" << true << true;
    QTest::newRow("run from its own folder") << false << "" << true << false;
    QTest::newRow("installed, settings name another farm") << true << "farms/other.rbd" << true << false;
    // Start-up then names the missing bundled farm in its message.
    QTest::newRow("installed, bundled farm removed") << true << "" << false << false;
  }

  void installedBundledFarmIsOpenedAsTheUsersCopy() {
    QFETCH(bool, installed);
    QFETCH(QString, startup);
    QFETCH(bool, bundledExists);
    QFETCH(bool, opensCopy);
    QTemporaryDir root;
    const QString share = root.filePath(QStringLiteral("usr/share/ranchbook"));
    QVERIFY(QDir().mkpath(share));
    const QString bundled = ui::defaultStartupFile(share);
    if (bundledExists) {
      QFile file(bundled);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("the bundled farm");
      file.close();
      QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    }
    ui::ProgramSettings settings;
    settings.dataFolder = root.filePath(QStringLiteral("home/Documents/farms"));
    settings.startupFile = startup.isEmpty() ? bundled : root.filePath(startup);

    const QString opened = ui::workingStartupFile(settings, share, installed);
    const QString copy = QDir(settings.dataFolder).filePath(QStringLiteral("ranchbook.rbd"));
    QCOMPARE(opened, opensCopy ? copy : settings.startupFile);
    QCOMPARE(QFileInfo::exists(copy), opensCopy);
    if (!opensCopy) return;
    QFile made(copy);
    QVERIFY(made.open(QIODevice::ReadWrite));  // the user may save it
    QCOMPARE(made.readAll(), QByteArray("the bundled farm"));
    // Once the user has saved their own farm there, it is never replaced.
    made.resize(0);
    made.write("the user's farm");
    made.close();
    QCOMPARE(ui::workingStartupFile(settings, share, installed), copy);
    QVERIFY(made.open(QIODevice::ReadOnly));
    QCOMPARE(made.readAll(), QByteArray("the user's farm"));
  }
};

QTEST_GUILESS_MAIN(InstalledLayoutTest)
#include "installed_layout_test.moc"
