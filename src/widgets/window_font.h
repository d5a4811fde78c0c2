#pragma once
// The window's font: Arial (Liberation Sans where Arial is not installed),
// drawn without text shaping as the program's start-up chose.
#include <QFont>

namespace rb::ui {

QFont windowFont(int pointSize = 9);

}  // namespace rb::ui
