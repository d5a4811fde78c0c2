#pragma once
// Windows that open in the middle of the screen rather than over the window
// that opened them.
class QWidget;

namespace rb::ui {

// Moves `window` to the middle of its screen's work area.
void centreOnScreen(QWidget& window);

}  // namespace rb::ui
