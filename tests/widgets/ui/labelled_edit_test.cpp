// The labelled edit: its caption label sits right above it and follows it,
// the caption can come from the bound column's title, "~" reads as a blank,
// and the edit shows and stores its column of the table's current line.
#include "model/mem_table.h"
#include "shell/ui/window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "widgets/labelled_edit.h"

using namespace rb;

class LabelledEditTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QWidget> form_;
  std::unique_ptr<MemTable> table_;
  std::unique_ptr<uitest::ScriptedPrompts> prompts_;

  ui::LabelledEdit* makeEdit() {
    auto* edit = new ui::LabelledEdit(form_.get());
    edit->move(40, 60);
    return edit;
  }

  // The label's left is the edit's left and its bottom touches the edit's top.
  static bool labelSitsOnTop(const ui::LabelledEdit* edit) {
    const QLabel* label = edit->label();
    return label->x() == edit->x() && label->y() == edit->y() - label->height();
  }

 private slots:
  void init() {
    form_ = std::make_unique<QWidget>();
    form_->resize(400, 300);
    table_ = std::make_unique<MemTable>("memMachinery");
    table_->AddFieldDef("Description", FieldType::String, 25);
    table_->AddFieldDef("DeprRate", FieldType::Float);
    table_->CreateColumns();
    table_->Open();
    table_->Append();
    table_->FieldByName("Description").SetAsString("Tractor");
    table_->FieldByName("DeprRate").SetAsFloat(8);
    table_->Post();
    table_->FieldByName("DeprRate").SetDisplayLabel("Depr.~Rate (%)");
    prompts_ = std::make_unique<uitest::ScriptedPrompts>();
  }

  void cleanup() {
    form_.reset();
    table_.reset();
    prompts_.reset();
  }

  void newEditHasNoCaptionAndTheEditsFont() {
    ui::LabelledEdit* edit = makeEdit();
    QCOMPARE(edit->caption(), QString());
    QCOMPARE(edit->label()->text(), QString());
    QCOMPARE(edit->labelFont(), edit->font());
    QVERIFY(edit->replaceTilde());
    QVERIFY(!edit->useFieldCaption());
  }

  void captionReadsTheFirstTildeAsABlank_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("replaceTilde");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two-line title") << "Current~Value" << true << "Current Value";
    QTest::newRow("only the first") << "This Year's~Depr.~Total" << true << "This Year's Depr.~Total";
    QTest::newRow("replacing off") << "Current~Value" << false << "Current~Value";
    QTest::newRow("no tilde") << "Hours" << true << "Hours";
  }

  void captionReadsTheFirstTildeAsABlank() {
    QFETCH(QString, caption);
    QFETCH(bool, replaceTilde);
    QFETCH(QString, shown);
    ui::LabelledEdit* edit = makeEdit();
    edit->setReplaceTilde(replaceTilde);
    edit->setCaption(caption);
    QCOMPARE(edit->caption(), caption);
    QCOMPARE(edit->label()->text(), shown);
  }

  void labelFollowsTheEdit() {
    ui::LabelledEdit* edit = makeEdit();
    edit->setCaption(QStringLiteral("Description"));
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QVERIFY(labelSitsOnTop(edit));
    QVERIFY(edit->label()->isVisible());
    QVERIFY(edit->label()->width() >= edit->label()->sizeHint().width());  // sized to its text

    edit->move(120, 150);
    QVERIFY(labelSitsOnTop(edit));
    edit->setGeometry(10, 200, 200, 40);
    QVERIFY(labelSitsOnTop(edit));

    const int smallHeight = edit->label()->height();
    QFont big = edit->font();
    big.setPointSize(big.pointSize() * 2);
    edit->setLabelFont(big);
    QCOMPARE(edit->labelFont(), big);
    QVERIFY(edit->label()->height() > smallHeight);
    QVERIFY(labelSitsOnTop(edit));

    edit->hide();
    QVERIFY(!edit->label()->isVisible());
    edit->show();
    QVERIFY(edit->label()->isVisible());
    QVERIFY(labelSitsOnTop(edit));
  }

  // The column's title, taken again when the text changes or the edit
  // repaints; empty once the setting is cleared.
  void fieldCaptionFollowsTheColumnTitle() {
    ui::LabelledEdit* edit = makeEdit();
    edit->bind(*table_, "DeprRate");
    edit->setUseFieldCaption(true);
    QCOMPARE(edit->caption(), QStringLiteral("Depr.~Rate (%)"));
    QCOMPARE(edit->label()->text(), QStringLiteral("Depr. Rate (%)"));

    table_->FieldByName("DeprRate").SetDisplayLabel("Rate");
    edit->setText(QStringLiteral("9"));
    QCOMPARE(edit->label()->text(), QStringLiteral("Rate"));
    table_->FieldByName("DeprRate").SetDisplayLabel("Yearly~rate");
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    edit->repaint();
    QCOMPARE(edit->caption(), QStringLiteral("Yearly~rate"));
    QCOMPARE(edit->label()->text(), QStringLiteral("Yearly rate"));

    edit->setUseFieldCaption(false);
    QCOMPARE(edit->caption(), QString());
    QCOMPARE(edit->label()->text(), QString());
  }

  // The edit shows the current line's value and stores what is typed when
  // editing finishes; a value the column cannot take is refused with a
  // message and the column keeps its value.
  void editShowsAndStoresItsColumn() {
    ui::LabelledEdit* edit = makeEdit();
    edit->bind(*table_, "DeprRate");
    form_->show();
    QApplication::setActiveWindow(form_.get());
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(edit->text(), QStringLiteral("8"));

    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("11.5"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(table_->FieldByName("DeprRate").AsFloat(), 11.5);

    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("eight"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(prompts_->messages.size(), 1);
    QVERIFY(prompts_->messages.first().contains(QStringLiteral("eight")));
    QCOMPARE(table_->FieldByName("DeprRate").AsFloat(), 11.5);
    QCOMPARE(edit->text(), QStringLiteral("11.5"));
  }

  // A form with rules of its own gives the path typed values take.
  void typedValueTakesTheGivenPath() {
    ui::LabelledEdit* edit = makeEdit();
    edit->bind(*table_, "Description");
    QStringList typed;
    edit->setTyping([&](MemTable& table, int column, const std::string& text) {
      typed << QString::fromStdString(text);
      table.Edit();
      table.FieldAt(column).SetAsString(text + " (checked)");
      table.Post();
    });
    edit->setText(QStringLiteral("Baler"));
    QVERIFY(edit->store());
    QCOMPARE(typed, QStringList{QStringLiteral("Baler")});
    QCOMPARE(edit->text(), QStringLiteral("Baler (checked)"));  // as the rules left it

    edit->setTyping([](MemTable&, int, const std::string&) { throw Error("Baler is sold"); });
    edit->setText(QStringLiteral("Rake"));
    QVERIFY(!edit->store());
    QCOMPARE(prompts_->messages, QStringList{QStringLiteral("Baler is sold")});
    QCOMPARE(edit->text(), QStringLiteral("Baler (checked)"));
  }
};

QTEST_MAIN(LabelledEditTest)
#include "labelled_edit_test.moc"
