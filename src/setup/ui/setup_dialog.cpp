/*
 * Sets up the modal setup windows: a title bar with no window buttons, the shared window font, and
 * an F1 shortcut that emits helpRequested with the topic of the focused control, or of the window
 * when the focus is elsewhere. Each window re-centres itself when the program shows it. The free
 * functions build the small pieces several setup windows share: read-only notes on the tooltip
 * colours, bold captions, and named push buttons that Enter never presses.
 */
#include "setup/ui/setup_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTextEdit>

#include "widgets/centred_window.h"
#include "widgets/header_panel.h"
#include "widgets/window_font.h"

namespace rb::ui {

SetupDialog::SetupDialog(const QString& name, const QString& caption, int helpTopic, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), helpTopic_(helpTopic) {
  setObjectName(name);
  setWindowTitle(caption);
  setModal(true);
  setFont(windowFont());  // the setup windows read like the pages they change
  // A topic of zero or less is not registered on the window itself.
  if (helpTopic > 0) setHelpTopic(this, helpTopic);
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [this] {
    QWidget* focus = QApplication::focusWidget();
    // A focus widget outside this window, or no focus at all, falls back to the window's own
    // topic.
    const int topic = helpTopicOf(focus && isAncestorOf(focus) ? focus : this);
    emit helpRequested(topic);
  });
}

// The setup windows open in the middle of the screen, wherever the main
// window stands; brought back from the task bar, one stays where it was.
void SetupDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when the window is restored,
  // and those keep the current position.
  if (!event->spontaneous()) centreOnScreen(*this);
}

void SetupDialog::setHelpTopicNumber(int topic) {
  helpTopic_ = topic;
  setHelpTopic(this, topic);
}

void SetupDialog::deleteContents() {
  // Only direct children are deleted; Qt deletes their descendants along with them, and
  // findChildren returns its own list, so the loop is unaffected by the deletions.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete child;
}

QTextEdit* makeNote(const QString& name, const QString& html, QWidget* parent) {
  auto* note = new QTextEdit(parent);
  note->setObjectName(name);
  note->setReadOnly(true);
  note->setFocusPolicy(Qt::NoFocus);
  note->setHtml(QStringLiteral("<div align=\"center\">") + html + QStringLiteral("</div>"));
  QPalette palette = note->palette();
  // The note takes the tooltip colours of the current palette for both its background and its
  // text.
  palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
  note->setPalette(palette);
  note->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return note;
}

QLabel* makeBoldLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Without autoDefault, pressing Enter in a setup window does not click whichever button has
  // focus.
  button->setAutoDefault(false);
  return button;
}

}  // namespace rb::ui
