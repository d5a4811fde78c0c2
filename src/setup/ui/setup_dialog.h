#pragma once
// What the setup windows share: a fixed-size modal window without title-bar
// buttons, F1 asking for its help topic, and the small pieces several of them
// show (read-only notes on the tooltip colour, bold captions).
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTextEdit;

namespace rb::ui {

class SetupDialog : public QDialog {
  Q_OBJECT
 public:
  // `helpTopic` 0: F1 asks for the topic of the focused control only.
  SetupDialog(const QString& name, const QString& caption, int helpTopic, QWidget* parent = nullptr);
  int helpTopic() const { return helpTopic_; }
  void setHelpTopicNumber(int topic);

 signals:
  // F1: the window that opened this one shows the topic.
  void helpRequested(int topic);

 protected:
  void showEvent(QShowEvent* event) override;
  // Windows whose widgets are bound to tables of their own delete those
  // widgets first, while the tables still exist.
  void deleteContents();

 private:
  int helpTopic_;
};

// A read-only, centred note on the tooltip colour; `html` may use <b>.
QTextEdit* makeNote(const QString& name, const QString& html, QWidget* parent);
// A caption label in bold.
QLabel* makeBoldLabel(const QString& text, QWidget* parent);
// A push button with its name.
QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent);

}  // namespace rb::ui
