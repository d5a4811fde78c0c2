// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "ledgers/grid_rules.h"
#include "ledgers/ledger_rules.h"
#include "model/farm_data_sets.h"
#include "model/text_util.h"

#include "ledgers/ui/ledger_popup.h"

#include <QColor>

#include "widgets/allocation_popup.h"
#include "widgets/data_grid.h"

namespace rb::ui {

namespace {

struct LedgerPopup {
  const char* table;
  const char* caption;
  QRgb fill;
  QRgb text;
  const char* comboCaption;   // over the category or type drop-down, if the ledger has one
  const char* secondRowFrom;  // the fixed column that starts a second row of editors, if any
};

constexpr QRgb kGreen = 0x008000, kRed = 0xFF0000, kMaroon = 0x800000, kGrey = 0x808080, kFuchsia = 0xFF00FF;
constexpr QRgb kWhite = 0xFFFFFF, kBlack = 0x000000;

const LedgerPopup kLedgerPopups[] = {
    {"memRevenue", "Revenue", kGreen, kWhite, "Category", nullptr},
    {"memExpenses", "Expenses", kRed, kWhite, "Category", nullptr},
    {"memMachinery", "Machinery", kMaroon, kWhite, "Deprec. Type", "DeprYear"},
    {"memBuildings", "Depreciation on Buildings and Facilities", kMaroon, kWhite, "Deprec. Type", "DeprYear"},
    {"memAcRec", "Accounts Receivable", kGreen, kWhite, nullptr, nullptr},
    {"memAcPay", "Accounts Payable", kRed, kWhite, nullptr, nullptr},
    {"memSupplyInv", "Supply Inventory", kGrey, kWhite, nullptr, nullptr},
    {"memPurchFeedInv", "Purchased Feed Inventory", kGrey, kWhite, "Type", nullptr},
    {"memUnpaid", "Unpaid Labour", kFuchsia, kBlack, nullptr, nullptr},
};

const LedgerPopup& ledgerPopupOf(const MemTable& ledger) {
  for (const LedgerPopup& popup : kLedgerPopups)
    if (equalsNoCase(popup.table, ledger.Name())) return popup;
  throw Error(format("%s is not a ledger", ledger.Name().c_str()));
}

// The expense categories are long: their drop-down is wider than the others.
constexpr int kExpenseComboWidth = 210;

}  // namespace

void configureLedgerPopup(TfrmPopup& popup, Farm& farm, MemTable& ledger) {
  const LedgerPopup& config = ledgerPopupOf(ledger);
  const LedgerInfo& info = *findLedger(ledger.Name());
  popup.setBar(QString::fromLatin1(config.caption), QColor(config.fill), QColor(config.text));
  popup.showNavigator(ledger);

  // The fixed columns in their order, each bound to the current line.
  const std::string computed = ledgerComputedColumn(ledger.Name());
  for (int column = 0; column < info.firstAllocation && column < ledger.FieldCount(); ++column) {
    const std::string& name = ledger.FieldAt(column).FieldName();
    if (config.secondRowFrom && equalsNoCase(name, config.secondRowFrom)) popup.newEditorRow();
    if (equalsNoCase(name, computed)) {
      popup.addComputedEditor(ledger, name);
    } else if (const std::vector<std::string>* list = ledgerPickList(ledger.Name(), name)) {
      const bool expenses = ledger.Name().find("Expense") != std::string::npos;
      popup.addCombo(ledger, name, QString::fromLatin1(config.comboCaption), *list, expenses ? kExpenseComboWidth : 0);
    } else {
      popup.addEditor(ledger, name);
    }
  }

  // While the pop-up is open the grid behind it titles the allocation
  // columns with the plain labels, as the editors are.
  for (int column = info.firstAllocation; column < ledger.FieldCount(); ++column) {
    Field& field = ledger.FieldAt(column);
    field.SetDisplayLabel(farm.LabelOf(field.FieldName()));
  }
  popup.setAllocationRowOffset(config.secondRowFrom ? 1 : 0);
  popup.addAllocations(ledger, info.firstAllocation,
                       [&farm](const std::string& column) { return QString::fromStdString(farm.LabelOf(column)); });
}

void openLedgerPopup(Farm& farm, DataGrid& grid) {
  MemTable& ledger = grid.table();
  // The pop-up edits lines in the order they were entered: a sorted view
  // is dropped first.
  if (sortsOnTitleClick(ledger))
    grid.restoreEntryOrder();
  else
    grid.commitEdit();
  if (ledger.CurrentIndex() < 0) return;
  {
    TfrmPopup popup(farm, grid.window());
    configureLedgerPopup(popup, farm, ledger);
    grid.refreshTitles();
    popup.exec();
  }
  farm.applyLedgerTitles();
  grid.refreshTitles();
  grid.followTableCursor();  // the line the pop-up showed last
}

void connectLedgerPopup(Farm& farm, DataGrid& grid) {
  QObject::connect(&grid, &DataGrid::dialogRequested, &grid, [&farm, &grid](CellDialog dialog) {
    if (dialog == CellDialog::AllocationPopup) openLedgerPopup(farm, grid);
  });
}

}  // namespace rb::ui
