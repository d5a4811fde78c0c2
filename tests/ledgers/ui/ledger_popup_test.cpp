// The allocation pop-up of the ledgers, driven as a user drives it: a
// double-click on a ledger line opens it, typed values go into the line with
// the grid's rules, the navigator steps through and adds and deletes lines,
// and closing it gives the grid its titles back.
#include "analysis/figures.h"
#include "ledgers/grid_rules.h"
#include "ledgers/ledger_rules.h"
#include "shell/ui/window_fixture.h"
#include "worksheets/farm_rules.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <climits>
#include <functional>

#include "ledgers/ui/ledger_popup.h"
#include "widgets/allocation_popup.h"
#include "widgets/data_grid.h"
#include "widgets/labelled_edit.h"
#include "widgets/mem_table_model.h"
#include "widgets/record_navigator.h"

using namespace rb;

namespace {

// A line that was already in the farm (as if loaded).
void appendLine(Farm& farm, MemTable& table, const std::vector<std::pair<std::string, std::string>>& cells) {
  {
    ProgramUpdate loading(farm);
    table.Append();
    table.Post();
  }
  for (const auto& [column, text] : cells) typeIntoCell(farm, table, table.CurrentIndex(), table.FieldIndex(column), text);
}

QStringList captionsOf(const QList<ui::LabelledEdit*>& editors) {
  QStringList captions;
  for (const ui::LabelledEdit* editor : editors) captions << editor->label()->text();
  return captions;
}

// Types into an editor of the pop-up and leaves it with Enter, as a user does.
void typeInto(QWidget* editor, const QString& text) {
  editor->setFocus();
  if (auto* combo = qobject_cast<QComboBox*>(editor)) combo->lineEdit()->selectAll();
  if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
}

}  // namespace

class LedgerPopupTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<Farm> farm_;
  std::unique_ptr<FarmRules> rules_;
  std::unique_ptr<uitest::ScriptedPrompts> prompts_;
  std::unique_ptr<ui::DataGrid> grid_;
  std::unique_ptr<ui::TfrmPopup> popup_;

  ui::DataGrid& showGrid(const char* table, const char* name) {
    grid_ = std::make_unique<ui::DataGrid>(QString::fromLatin1(name), *farm_, farm_->table(table), rules_.get());
    ui::connectLedgerPopup(*farm_, *grid_);
    grid_->resize(900, 300);
    grid_->show();
    QApplication::setActiveWindow(grid_.get());
    if (!QTest::qWaitForWindowActive(grid_.get())) qWarning("grid window not active");
    return *grid_;
  }

  // The pop-up of a ledger's current line, shown without its modal loop.
  ui::TfrmPopup& showPopup(const char* table) {
    popup_ = std::make_unique<ui::TfrmPopup>(*farm_);
    ui::configureLedgerPopup(*popup_, *farm_, farm_->table(table));
    popup_->show();
    QApplication::setActiveWindow(popup_.get());
    if (!QTest::qWaitForWindowActive(popup_.get())) qWarning("pop-up not active");
    return *popup_;
  }

  // Double-clicks a cell of the grid and runs `steps` in the modal pop-up
  // that opens; the pop-up is closed afterwards whatever the steps did.
  void doubleClickAndRun(int row, int column, const std::function<void(ui::TfrmPopup&)>& steps) {
    bool opened = false;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
      auto* popup = qobject_cast<ui::TfrmPopup*>(QApplication::activeModalWidget());
      if (!popup) return;
      poll.stop();
      opened = true;
      QApplication::setActiveWindow(popup);
      steps(*popup);
      if (popup->isVisible()) popup->reject();
    });
    poll.start();
    const QRect cell = grid_->visualRect(grid_->tableModel()->index(row, column));
    QTest::mouseDClick(grid_->viewport(), Qt::LeftButton, {}, cell.center());
    poll.stop();
    QVERIFY(opened);
  }

  ui::LabelledEdit* editorOf(ui::TfrmPopup& popup, const char* column) {
    return popup.findChild<ui::LabelledEdit*>(QStringLiteral("edt") + QString::fromLatin1(column));
  }

 private slots:
  void init() {
    farm_ = std::make_unique<Farm>();
    rules_ = std::make_unique<FarmRules>(*farm_);
    uitest::FarmSpec farmSpec;
    farmSpec.cowcalf = {"Home Herd", "Heifers"};
    farmSpec.feeders = {"Steers"};
    farmSpec.forage = {{"Hay", {"Alfalfa"}}};
    farmSpec.pasture = {"Home Quarter"};
    farmSpec.grain = {{"Barley", {"Barley"}}};
    farmSpec.other = {"Custom Work"};
    uitest::makeFarm(*farm_, farmSpec);
    farm_->applyAllTitleSteps();
    prompts_ = std::make_unique<uitest::ScriptedPrompts>();
  }

  void cleanup() {
    popup_.reset();
    grid_.reset();
    prompts_.reset();
    rules_.reset();
    farm_.reset();
  }

  // The whole path: double-click, typing in the pop-up, "Done!"; the engine
  // then shares the line out by the weights typed.
  void weightsTypedInThePopupShareTheLineOut() {
    MemTable& revenue = farm_->table("memRevenue");
    appendLine(*farm_, revenue, {{"Description", "Steer calves"}});
    showGrid("memRevenue", "grdRevenue");
    QStringList titlesWhileOpen;
    doubleClickAndRun(0, 0, [&](ui::TfrmPopup& popup) {
      typeInto(editorOf(popup, "Dollars"), QStringLiteral("1000.00"));
      typeInto(editorOf(popup, "cowcalf1"), QStringLiteral("1"));
      typeInto(editorOf(popup, "cowcalf2"), QStringLiteral("1"));
      titlesWhileOpen << grid_->tableModel()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString();
      farm_->inProgramUpdate = true;  // whatever set it, a closed pop-up leaves it clear
      QTest::mouseClick(popup.doneButton(), Qt::LeftButton);
    });
    QCOMPARE(prompts_->messages, QStringList());
    QCOMPARE(revenue.RecordCount(), 1);
    QCOMPARE(revenue.FloatAt(0, 1), 1000.0);
    const Figures figures(*farm_);
    QCOMPARE(figures.allocatedRevenue("cowcalf1"), 500.0);
    QCOMPARE(figures.allocatedRevenue("cowcalf2"), 500.0);
    QCOMPARE(figures.allocatedRevenue("feeders1"), 0.0);

    // While open the titles were the plain labels; closed, the ledger titles.
    QCOMPARE(titlesWhileOpen, QStringList{QStringLiteral("Home Herd")});
    for (int column = 3; column < revenue.FieldCount(); ++column)
      QCOMPARE(revenue.FieldAt(column).DisplayLabel(), LedgerTitleOf(farm_->labels(), revenue.FieldAt(column).FieldName()));
    QCOMPARE(grid_->tableModel()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Home\n Herd"));
    QVERIFY(!farm_->inProgramUpdate);
  }

  // A line added in the pop-up is typed from its Description on, and the
  // grid's cursor is on it once the pop-up closes, though typing sent it to
  // the end of the entry order.
  void lineAddedInThePopupIsTypedAndShownInTheGrid() {
    MemTable& revenue = farm_->table("memRevenue");
    appendLine(*farm_, revenue, {{"Description", "Calf sales"}});
    appendLine(*farm_, revenue, {{"Description", "Cull cows"}});
    showGrid("memRevenue", "grdRevenue");
    doubleClickAndRun(1, 0, [&](ui::TfrmPopup& popup) {
      editorOf(popup, "cowcalf1")->setFocus();
      QTest::mouseClick(popup.navigator()->findChild<QToolButton*>(QStringLiteral("btnInsert")), Qt::LeftButton);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hay sold"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTest::mouseClick(popup.doneButton(), Qt::LeftButton);
    });
    QCOMPARE(revenue.RecordCount(), 3);
    QCOMPARE(revenue.StringAt(2, 0), std::string("Hay sold"));
    QCOMPARE(revenue.CurrentIndex(), 2);
    QCOMPARE(grid_->currentIndex().row(), 2);
  }

  // A sorted ledger goes back to entry order before the pop-up opens, and
  // the pop-up shows the line that was double-clicked.
  void sortedLedgerReturnsToEntryOrderFirst() {
    MemTable& machinery = farm_->table("memMachinery");
    appendLine(*farm_, machinery, {{"Description", "Baler"}, {"CurrentValue", "5000"}});
    appendLine(*farm_, machinery, {{"Description", "Tractor"}, {"CurrentValue", "90000"}});
    appendLine(*farm_, machinery, {{"Description", "Rake"}, {"CurrentValue", "2000"}});
    showGrid("memMachinery", "grdMachinery");
    sortOnTitleClick(machinery, machinery.FieldIndex("CurrentValue"));  // Tractor, Baler, Rake
    QCOMPARE(machinery.StringAt(0, 0), std::string("Tractor"));
    QString shown;
    std::string firstLine;
    doubleClickAndRun(0, 0, [&](ui::TfrmPopup& popup) {
      shown = editorOf(popup, "Description")->text();
      firstLine = machinery.StringAt(0, 0);
    });
    QCOMPARE(firstLine, std::string("Baler"));
    QCOMPARE(shown, QStringLiteral("Tractor"));
  }

  void eachLedgerHasItsOwnPopup_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QStringList>("editors");  // captions of the fixed editors, in order
    QTest::addColumn<QString>("comboCaption");
    QTest::addColumn<int>("comboEntries");
    QTest::addColumn<int>("comboWidth");  // 0: the usual width
    QTest::addColumn<QString>("computed");
    QTest::addColumn<QStringList>("allocations");
    QTest::addColumn<int>("allocationRows");  // rows of fixed editors above "Allocations"

    const QStringList everyone{"Home Herd", "Heifers",   "Steers",     "Hay",
                               "Home Quarter", "Barley", "Aftermath", "Custom Work"};
    const QStringList livestockAndOther{"Home Herd", "Heifers", "Steers", "Custom Work"};
    const QColor green(0x008000), red(0xFF0000), maroon(0x800000), grey(0x808080), fuchsia(0xFF00FF);
    const QColor white(Qt::white), black(Qt::black);
    const QStringList balance{"Description", "Beginning", "Ending", "Change"};
    QTest::newRow("revenue") << "memRevenue" << "Revenue" << green << white << QStringList{"Description", "Dollars"}
                             << "Category" << 7 << 0 << "" << everyone << 1;
    QTest::newRow("expenses") << "memExpenses" << "Expenses" << red << white << QStringList{"Description", "Dollars"}
                              << "Category" << 24 << 210 << "" << everyone << 1;
    QTest::newRow("machinery") << "memMachinery" << "Machinery" << maroon << white
                               << QStringList{"Description", "Current Value", "Depr. Rate (%)", "This Year's Depreciation"}
                               << "Deprec. Type" << 3 << 0 << "DeprYear" << everyone << 2;
    QTest::newRow("buildings") << "memBuildings" << "Depreciation on Buildings and Facilities" << maroon << white
                               << QStringList{"Description", "Current Value", "Depr. Rate (%)", "This Year's Depreciation"}
                               << "Deprec. Type" << 2 << 0 << "DeprYear" << everyone << 2;
    QTest::newRow("accounts receivable") << "memAcRec" << "Accounts Receivable" << green << white << balance << ""
                                         << 0 << 0 << "Change" << everyone << 1;
    QTest::newRow("accounts payable") << "memAcPay" << "Accounts Payable" << red << white << balance << "" << 0 << 0
                                      << "Change" << everyone << 1;
    QTest::newRow("supply inventory") << "memSupplyInv" << "Supply Inventory" << grey << white << balance << "" << 0
                                      << 0 << "Change" << everyone << 1;
    QTest::newRow("purchased feed") << "memPurchFeedInv" << "Purchased Feed Inventory" << grey << white << balance
                                    << "Type" << 2 << 0 << "Change" << livestockAndOther << 1;
    QTest::newRow("unpaid labour") << "memUnpaid" << "Unpaid Labour" << fuchsia << black
                                   << QStringList{"Description", "Hours", "$ / Hour", "Total Dollars"} << "" << 0 << 0
                                   << "TotDollars" << everyone << 1;
  }

  void eachLedgerHasItsOwnPopup() {
    QFETCH(QString, table);
    QFETCH(QString, caption);
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    QFETCH(QStringList, editors);
    QFETCH(QString, comboCaption);
    QFETCH(int, comboEntries);
    QFETCH(int, comboWidth);
    QFETCH(QString, computed);
    QFETCH(QStringList, allocations);
    QFETCH(int, allocationRows);
    MemTable& ledger = farm_->table(table.toStdString());
    appendLine(*farm_, ledger, {{"Description", "Line"}});
    ui::TfrmPopup& popup = showPopup(table.toLatin1().constData());
    QTest::qWait(50);  // a drop-down settles its size a moment after it is filled

    QCOMPARE(popup.bar()->objectName(), QStringLiteral("pnlTop"));
    QCOMPARE(popup.barCaption()->text(), caption);
    QCOMPARE(popup.bar()->palette().color(QPalette::Window), fill);
    QCOMPARE(popup.barCaption()->palette().color(QPalette::WindowText), text);
    QCOMPARE(popup.doneButton()->text(), QStringLiteral("Done!"));
    QVERIFY(popup.navigator() && popup.navigator()->isVisible());
    QCOMPARE(popup.navigator()->objectName(), QStringLiteral("navControl"));

    QCOMPARE(captionsOf(popup.fixedEditors()), editors);
    if (comboCaption.isEmpty()) {
      QVERIFY(!popup.combo());
    } else {
      QVERIFY(popup.combo());
      QCOMPARE(popup.comboCaption()->text(), comboCaption);
      QCOMPARE(popup.combo()->count(), comboEntries);
      if (comboWidth > 0) QCOMPARE(popup.combo()->width(), comboWidth);
      else QVERIFY(popup.combo()->width() < 210);
      // It fills its place in the row: the next editor follows right after it.
      int next = INT_MAX;
      for (ui::LabelledEdit* editor : popup.fixedEditors())
        if (editor->y() == popup.combo()->y() && editor->x() > popup.combo()->x()) next = qMin(next, editor->x());
      if (next < INT_MAX) QVERIFY(next - popup.combo()->geometry().right() <= 12);
      QVERIFY(popup.comboCaption()->geometry().bottom() <= popup.combo()->y());
    }
    for (ui::LabelledEdit* editor : popup.fixedEditors()) {
      const bool isComputed = editor->column() == computed.toStdString();
      QCOMPARE(editor->isReadOnly(), isComputed);
      if (!isComputed) continue;
      QCOMPARE(editor->palette().color(QPalette::Base), QColor(Qt::black));
      QCOMPARE(editor->palette().color(QPalette::Text), QColor(Qt::white));
    }

    // The allocations: one per enterprise column, five to a row, under the
    // caption, below every fixed editor.
    const QList<ui::LabelledEdit*> weights = popup.allocationEditors();
    QCOMPARE(captionsOf(weights), allocations);
    QCOMPARE(popup.allocationsCaption()->text(), QStringLiteral("Allocations"));
    int lowestFixed = 0;
    for (ui::LabelledEdit* editor : popup.fixedEditors()) lowestFixed = qMax(lowestFixed, editor->geometry().bottom());
    QVERIFY(popup.allocationsCaption()->y() > lowestFixed);
    QVERIFY(weights.first()->label()->y() > popup.allocationsCaption()->geometry().bottom());
    for (int i = 1; i < weights.size(); ++i) {
      const bool sameRow = i % 5 != 0;
      QCOMPARE(weights[i]->y() == weights[i - 1]->y(), sameRow);
      if (sameRow) QVERIFY(weights[i]->x() > weights[i - 1]->geometry().right());
    }
    // A ledger with two rows of fixed editors starts its allocations one
    // row lower than the others.
    const int rowStep = weights.size() > 5 ? weights[5]->y() - weights[0]->y() : 0;
    if (rowStep > 0) {
      ui::TfrmPopup revenuePopup(*farm_);
      appendLine(*farm_, farm_->table("memRevenue"), {});
      ui::configureLedgerPopup(revenuePopup, *farm_, farm_->table("memRevenue"));
      QCOMPARE(weights[0]->y() - revenuePopup.allocationEditors()[0]->y(), (allocationRows - 1) * rowStep);
    }
  }

  void navigatorStepsAddsAndDeletesLines() {
    MemTable& payable = farm_->table("memAcPay");
    appendLine(*farm_, payable, {{"Description", "Feed bill"}, {"Beginning", "100"}});
    appendLine(*farm_, payable, {{"Description", "Vet bill"}, {"Beginning", "200"}});
    appendLine(*farm_, payable, {{"Description", "Fuel bill"}, {"Beginning", "300"}});
    payable.First();
    ui::TfrmPopup& popup = showPopup("memAcPay");
    ui::LabelledEdit* description = editorOf(popup, "Description");
    const auto click = [&](const char* button) {
      auto* b = popup.navigator()->findChild<QToolButton*>(QString::fromLatin1(button));
      QVERIFY(b);
      QTest::mouseClick(b, Qt::LeftButton);
    };
    QCOMPARE(description->text(), QStringLiteral("Feed bill"));
    click("btnNext");
    QCOMPARE(description->text(), QStringLiteral("Vet bill"));
    QCOMPARE(editorOf(popup, "Beginning")->text(), QStringLiteral("200"));
    click("btnLast");
    QCOMPARE(description->text(), QStringLiteral("Fuel bill"));
    click("btnPrior");
    QCOMPARE(description->text(), QStringLiteral("Vet bill"));
    click("btnFirst");
    QCOMPARE(description->text(), QStringLiteral("Feed bill"));

    // A value being typed when the navigator moves goes into the line it
    // was typed on.
    description->setFocus();
    description->selectAll();
    QTest::keyClicks(description, QStringLiteral("Feed bills"));
    click("btnNext");
    QCOMPARE(payable.StringAt(0, 0), std::string("Feed bills"));
    QCOMPARE(description->text(), QStringLiteral("Vet bill"));

    click("btnInsert");
    QCOMPARE(payable.RecordCount(), 4);
    QCOMPARE(description->text(), QString());
    typeInto(description, QStringLiteral("Hay bill"));
    typeInto(editorOf(popup, "Ending"), QStringLiteral("50"));
    QCOMPARE(payable.StringAt(1, 0), std::string("Hay bill"));
    QCOMPARE(payable.FloatAt(1, payable.FieldIndex("Change")), 50.0);

    prompts_->answers = {false, true};
    click("btnDelete");
    QCOMPARE(payable.RecordCount(), 4);
    click("btnDelete");
    QCOMPARE(prompts_->messages, QStringList({"Delete record?", "Delete record?"}));
    QCOMPARE(payable.RecordCount(), 3);
    QCOMPARE(payable.StringAt(1, 0), std::string("Vet bill"));
    QCOMPARE(description->text(), QString::fromStdString(payable.StringAt(payable.CurrentIndex(), 0)));
  }

  // An edit in the pop-up runs the ledger's rules: the class sets the rate,
  // the depreciation follows and shows in the read-only editor at once.
  void computedColumnFollowsAnEditInThePopup() {
    MemTable& machinery = farm_->table("memMachinery");
    appendLine(*farm_, machinery, {{"Description", "Tractor"}});
    ui::TfrmPopup& popup = showPopup("memMachinery");
    typeInto(editorOf(popup, "CurrentValue"), QStringLiteral("10000"));
    QComboBox* type = popup.combo();
    type->setFocus();
    QTest::keyClick(type, Qt::Key_Down);  // the first class: "Power machinery"
    QTest::keyClick(type, Qt::Key_Return);
    QCOMPARE(machinery.StringAt(0, 2), std::string("Power machinery"));
    QCOMPARE(machinery.FloatAt(0, 3), 8.0);
    QCOMPARE(editorOf(popup, "DeprRate")->text(), QStringLiteral("8"));
    QCOMPARE(editorOf(popup, "DeprYear")->text(), QStringLiteral("800"));

    typeInto(editorOf(popup, "CurrentValue"), QStringLiteral("1234.56"));
    QCOMPARE(editorOf(popup, "DeprYear")->text(), QStringLiteral("98.76"));
    QTest::keyClicks(editorOf(popup, "DeprYear"), QStringLiteral("5"));  // read-only
    QCOMPARE(machinery.FloatAt(0, 4), 98.76);
  }

  // The grid's list is a limit; the pop-up's is a help.
  void comboTakesTypedText() {
    MemTable& expenses = farm_->table("memExpenses");
    appendLine(*farm_, expenses, {{"Description", "Fence posts"}, {"Category", "Fuel"}});
    ui::TfrmPopup& popup = showPopup("memExpenses");
    QCOMPARE(popup.combo()->currentText(), QStringLiteral("Fuel"));
    QVERIFY(popup.combo()->isEditable());
    typeInto(popup.combo(), QStringLiteral("Fencing"));
    QCOMPARE(expenses.StringAt(0, expenses.FieldIndex("Category")), std::string("Fencing"));
    QCOMPARE(prompts_->messages, QStringList());
  }

  // The drop-down is third in the tab order, wherever it stands.
  void comboIsThirdInTheTabOrder() {
    appendLine(*farm_, farm_->table("memPurchFeedInv"), {{"Description", "Oats"}});
    ui::TfrmPopup& popup = showPopup("memPurchFeedInv");
    editorOf(popup, "Description")->setFocus();
    QStringList order;
    for (int i = 0; i < 4; ++i) {
      QWidget* focused = QApplication::focusWidget();
      QVERIFY(focused);
      if (popup.combo()->isAncestorOf(focused)) focused = popup.combo();
      order << focused->objectName();
      QTest::keyClick(focused, Qt::Key_Tab);
    }
    QCOMPARE(order, QStringList({"edtDescription", "edtBeginning", "cmbCategory", "edtEnding"}));
  }

  // A value the column cannot take is refused with a message naming the
  // column, and the line keeps its value.
  void refusedValueKeepsTheLine() {
    MemTable& revenue = farm_->table("memRevenue");
    appendLine(*farm_, revenue, {{"Description", "Hay"}, {"Dollars", "100"}});
    ui::TfrmPopup& popup = showPopup("memRevenue");
    typeInto(editorOf(popup, "Dollars"), QStringLiteral("12x5"));
    QCOMPARE(prompts_->messages.size(), 1);
    QVERIFY2(prompts_->messages.first().startsWith(QStringLiteral("Dollars: '12x5'")), qPrintable(prompts_->messages.first()));
    QCOMPARE(revenue.FloatAt(0, 1), 100.0);
    QCOMPARE(revenue.State(), TableState::Browse);
    QCOMPARE(editorOf(popup, "Dollars")->text(), QStringLiteral("100"));
  }
};

QTEST_MAIN(LedgerPopupTest)
#include "ledger_popup_test.moc"
