#pragma once
// The allocation pop-up of the nine ledgers: a double-click on a ledger line
// opens the line in the shared pop-up form, with the ledger's caption and
// colour, its fixed columns, its drop-down and one editor per enterprise.
class QWidget;

namespace rb {
class Farm;
class MemTable;
}  // namespace rb

namespace rb::ui {

class DataGrid;
class TfrmPopup;

// Builds the pop-up for the ledger's current line. While it is open the
// allocation columns are titled with the plain enterprise labels.
void configureLedgerPopup(TfrmPopup& popup, Farm& farm, MemTable& ledger);

// The double-click on a ledger grid: returns a sorted revenue, expense,
// machinery or buildings ledger to entry order first, shows the pop-up for
// the grid's current line until "Done!", then gives the allocation columns
// their ledger titles again.
void openLedgerPopup(Farm& farm, DataGrid& grid);

// Opens the pop-up whenever the ledger grid asks for it.
void connectLedgerPopup(Farm& farm, DataGrid& grid);

}  // namespace rb::ui
