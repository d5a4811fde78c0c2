/*
 * Builds a row of tool buttons over a set of commands, one button for each command that is set, in
 * the fixed order first, prior, next, last, insert, delete, refresh. Each button gets a painted
 * icon and a tooltip and runs its command when clicked. The grid constructor turns a DataGrid's
 * navigation calls into such commands and hands them to the general constructor, adding refresh
 * only when asked.
 */
#include "widgets/record_navigator.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "widgets/data_grid.h"

namespace rb::ui {

namespace {

enum class Glyph { First, Prior, Next, Last, Insert, Delete, Refresh };

// The navigator's pictures, drawn rather than taken from a font or an icon
// theme that a desktop may lack.
QIcon glyphIcon(Glyph glyph) {
  // Drawn at 32 by 32 and shown at 16 by 16 (see navButton), so all coordinates below are in the
  // larger square.
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor ink(0x20, 0x40, 0x80);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  const auto triangle = [&](bool left, qreal x) {
    QPainterPath path;
    if (left) {
      path.moveTo(x + 12, 6);
      path.lineTo(x, 16);
      path.lineTo(x + 12, 26);
    } else {
      path.moveTo(x, 6);
      path.lineTo(x + 12, 16);
      path.lineTo(x, 26);
    }
    path.closeSubpath();
    painter.drawPath(path);
  };
  switch (glyph) {
    case Glyph::First:
      // First is a bar at x 7 to 11 with a triangle from 12 to 24; Last mirrors it with a triangle
      // from 8 to 20 and a bar at 21 to 25.
      painter.drawRect(7, 6, 4, 20);
      triangle(true, 12);
      break;
    case Glyph::Prior: triangle(true, 10); break;
    case Glyph::Next: triangle(false, 10); break;
    case Glyph::Last:
      triangle(false, 8);
      painter.drawRect(21, 6, 4, 20);
      break;
    case Glyph::Insert:
      painter.setBrush(QColor(0x20, 0x80, 0x30));
      painter.drawRect(14, 6, 4, 20);
      painter.drawRect(6, 14, 20, 4);
      break;
    case Glyph::Delete:
      painter.setBrush(QColor(0xB0, 0x20, 0x20));
      painter.drawRect(6, 14, 20, 4);
      break;
    case Glyph::Refresh: {
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(ink, 3.5, Qt::SolidLine, Qt::FlatCap));
      // Qt's arc angles are in sixteenths of a degree: the arc starts at 60 degrees and sweeps
      // 280, leaving an 80-degree gap; the arrowhead is then filled without an outline.
      painter.drawArc(QRectF(7, 7, 18, 18), 60 * 16, 280 * 16);
      painter.setPen(Qt::NoPen);
      painter.setBrush(ink);
      QPainterPath head;
      head.moveTo(17, 3);
      head.lineTo(25, 8);
      head.lineTo(17, 13);
      head.closeSubpath();
      painter.drawPath(head);
      break;
    }
  }
  return QIcon(pixmap);
}

QToolButton* navButton(QWidget* parent, const QString& name, Glyph glyph, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(glyphIcon(glyph));
  button->setIconSize(QSize(16, 16));
  button->setToolTip(hint);
  button->setAutoRaise(false);
  button->setFixedSize(30, 24);
  // Without focus the button leaves keyboard focus where it was, such as on the grid.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

namespace {

NavigatorCommands gridCommands(DataGrid& grid, bool withRefresh) {
  // The lambdas keep this pointer, so the grid must outlive the navigator's buttons.
  DataGrid* g = &grid;
  // Positional, in the field order of NavigatorCommands; refresh starts empty.
  NavigatorCommands commands{[g] { g->goFirst(); },    [g] { g->goPrior(); },      [g] { g->goNext(); },
                             [g] { g->goLast(); },     [g] { g->insertLine(); },   [g] { g->deleteLine(); },
                             {}};
  if (withRefresh) commands.refresh = [g] { g->restoreEntryOrder(); };
  return commands;
}

}  // namespace

RecordNavigator::RecordNavigator(const QString& name, DataGrid& grid, bool withRefresh, QWidget* parent)
    : RecordNavigator(name, gridCommands(grid, withRefresh), parent) {}

RecordNavigator::RecordNavigator(const QString& name, const NavigatorCommands& commands, QWidget* parent)
    : QWidget(parent) {
  setObjectName(name);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(1);
  // Holds a reference into `commands`, valid only during this constructor; connect keeps its own
  // copy of the function.
  struct Entry {
    const char* name;
    Glyph glyph;
    const char* hint;
    const std::function<void()>& command;
  };
  const Entry entries[] = {
      {"btnFirst", Glyph::First, "First record", commands.first},
      {"btnPrior", Glyph::Prior, "Prior record", commands.prior},
      {"btnNext", Glyph::Next, "Next record", commands.next},
      {"btnLast", Glyph::Last, "Last record", commands.last},
      {"btnInsert", Glyph::Insert, "Insert record", commands.insert},
      {"btnDelete", Glyph::Delete, "Delete record", commands.remove},
      {"btnRefresh", Glyph::Refresh, "Refresh the contents of the dataset", commands.refresh},
  };
  for (const Entry& entry : entries) {
    // An unset command gets no button, and the rest close up.
    if (!entry.command) continue;
    QToolButton* button = navButton(this, QString::fromLatin1(entry.name), entry.glyph, QString::fromLatin1(entry.hint));
    connect(button, &QToolButton::clicked, this, entry.command);
    layout->addWidget(button);
  }
  layout->addStretch(1);
}

}  // namespace rb::ui
