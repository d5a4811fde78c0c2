// The allocation pop-up of each of the nine ledgers on the bundled farm: it
// draws its bar in the ledger's colour, nothing in it is clipped or overlaps,
// and given "--save-to DIR" it is saved as DIR/dialog-allocation-NAME.png.
#include "files/farm_file_reader.h"
#include "model/farm_data_sets.h"
#include "worksheets/farm_rules.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ledgers/ui/ledger_popup.h"
#include "shell/application_setup.h"
#include "widgets/allocation_popup.h"
#include "widgets/labelled_edit.h"

using namespace rb;

namespace {

// Stays empty unless main finds "--save-to DIR". While it is empty, no pictures are written.
QString saveDirectory;

// Every label and editor of the form lies inside it, and no two of them
// cover one another.
QString overlapOrClipping(const ui::TfrmPopup& popup) {
  QList<const QWidget*> parts;
  // The form's body is taken to be the parent of the first fixed editor. Only its direct, visible
  // children are checked; widgets nested deeper are not.
  const QWidget* body = popup.fixedEditors().first()->parentWidget();
  for (const QWidget* child : body->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isVisible()) parts << child;
  for (const QWidget* part : parts) {
    // Each child's geometry is in the body's coordinates, and the body's rect starts at the
    // origin, so the part must lie fully inside the body.
    if (!body->rect().contains(part->geometry())) return part->objectName() + QStringLiteral(" is clipped");
    // A label is cut short when its preferred width is larger than the width it was given.
    if (const auto* label = qobject_cast<const QLabel*>(part); label && label->sizeHint().width() > label->width())
      return QStringLiteral("\"%1\" is cut short").arg(label->text());
    // The drop-down shows its longest entry whole ("Feeder/Slaughter Cattle").
    if (const auto* combo = qobject_cast<const QComboBox*>(part); combo && combo->sizeHint().width() > combo->width())
      return QStringLiteral("the entries of %1 are cut short").arg(combo->objectName());
  }
  // Each pair is compared once, with i below j. Ten parts give 45 comparisons, and the first
  // overlapping pair found is the one reported.
  for (qsizetype i = 0; i < parts.size(); ++i)
    for (qsizetype j = i + 1; j < parts.size(); ++j)
      if (parts[i]->geometry().intersects(parts[j]->geometry()))
        return parts[i]->objectName() + QStringLiteral(" overlaps ") + parts[j]->objectName();
  // An empty string means no fault; the test passes only on an empty result.
  return {};
}

}  // namespace

class LedgerPopupPicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The bundled farm is loaded once, and every data row works on this same farm_.
    LoadFarmFile(farm_, RB_SOURCE_DIR "/data/ranchbook.rbd");
    farm_.applyAllTitleSteps();
  }

  void eachLedgerPopupDraws_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("name");
    // The second column becomes part of the picture's name, for example "purchased-feed" gives
    // dialog-allocation-purchased-feed.png.
    QTest::newRow("revenue") << "memRevenue" << "revenue";
    QTest::newRow("expenses") << "memExpenses" << "expenses";
    QTest::newRow("machinery") << "memMachinery" << "machinery";
    QTest::newRow("buildings") << "memBuildings" << "buildings";
    QTest::newRow("accounts receivable") << "memAcRec" << "receivable";
    QTest::newRow("accounts payable") << "memAcPay" << "payable";
    QTest::newRow("supply inventory") << "memSupplyInv" << "supply";
    QTest::newRow("purchased feed") << "memPurchFeedInv" << "purchased-feed";
    QTest::newRow("unpaid labour") << "memUnpaid" << "unpaid";
  }

  void eachLedgerPopupDraws() {
    QFETCH(QString, table);
    QFETCH(QString, name);
    MemTable& ledger = farm_.table(table.toStdString());
    QVERIFY2(ledger.RecordCount() > 0, "the bundled farm has a line in every ledger");
    // Moves the ledger to its first line before the pop-up is set up from it.
    ledger.First();
    ui::TfrmPopup popup(farm_);
    ui::configureLedgerPopup(popup, farm_, ledger);
    popup.show();
    // The test waits until the window is exposed, so the grab shows a painted pop-up.
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    const QImage image = popup.grab().toImage();
    // Samples a point in the bar, centred across it and 2 pixels below its top, mapped into pop-up
    // coordinates.
    const QPoint inBar = popup.bar()->mapTo(&popup, QPoint(popup.bar()->width() / 2, 2));
    // The grabbed image is in device pixels, so the point is scaled. With a ratio of 2, the point
    // (150, 2) becomes pixel (300, 4).
    QCOMPARE(QColor(image.pixel(inBar * image.devicePixelRatio())), popup.bar()->palette().color(QPalette::Window));
    const QString fault = overlapOrClipping(popup);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    if (!saveDirectory.isEmpty())
      QVERIFY(image.save(QDir(saveDirectory).filePath(QStringLiteral("dialog-allocation-%1.png").arg(name))));
  }

 private:
  Farm farm_;
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::prepareApplication();
  QStringList arguments = QApplication::arguments();
  // Index 0 is the program name, so only a later "--save-to" counts, and it must be followed by a
  // value.
  const qsizetype at = arguments.indexOf(QStringLiteral("--save-to"));
  if (at > 0 && at + 1 < arguments.size()) {
    saveDirectory = arguments.at(at + 1);
    // Both the option and its value are removed, so the arguments passed to qExec hold only what
    // QTest itself parses.
    arguments.remove(at, 2);
    // The result of mkpath is not checked; if the folder cannot be made, the failure shows later
    // when image.save is verified.
    QDir().mkpath(saveDirectory);
  }
  LedgerPopupPicturesTest test;
  return QTest::qExec(&test, arguments);
}

#include "ledger_popup_pictures_test.moc"
