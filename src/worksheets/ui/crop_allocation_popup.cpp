// The core first: its signals' `emit` member clashes with Qt's keyword macro.
#include "model/enterprise_registry.h"
#include "model/farm_data_sets.h"
#include "worksheets/crop_allocation.h"
#include "worksheets/farm_rules.h"
#include "worksheets/table_edits.h"
#include "worksheets/worksheet_layout.h"

#include "worksheets/ui/crop_allocation_popup.h"

#include <QColor>

#include "widgets/allocation_popup.h"
#include "widgets/user_prompts.h"

namespace rb::ui {

namespace {

// The top bar in the colours of the crop page: white on teal for forage,
// white on olive for grain, black on yellow for straw.
struct BarColours {
  QColor fill, text;
};
BarColours barColours(int kind) {
  switch (kind) {
    case kForage: return {QColor(0x00, 0x80, 0x80), Qt::white};
    case kGrain: return {QColor(0x80, 0x80, 0x00), Qt::white};
    default: return {QColor(0xFF, 0xFF, 0x00), Qt::black};
  }
}

// The pop-up's flag that lets a unit be chosen on the transfer row, cleared
// again however the pop-up ends.
class CropPopupOpen {
 public:
  explicit CropPopupOpen(FarmRules* rules) : rules_(rules) {
    if (rules_) rules_->setCropAllocationOpen(true);
  }
  ~CropPopupOpen() {
    if (rules_) rules_->setCropAllocationOpen(false);
  }
  CropPopupOpen(const CropPopupOpen&) = delete;
  CropPopupOpen& operator=(const CropPopupOpen&) = delete;

 private:
  FarmRules* rules_;
};

}  // namespace

void configureCropPopup(TfrmPopup& popup, Farm& farm, MemTable& sheet, const std::string& enterpriseId) {
  const int kind = KindOf(enterpriseId);
  const int row = sheet.CurrentIndex();
  const BarColours colours = barColours(kind);
  popup.setBar(QString::fromStdString(cropAllocationTitle(sheet, row)), colours.fill, colours.text);

  // The transfer row's cells are closed to the grid: the pop-up types them
  // through the crop rules itself.
  Farm* rulesFarm = &farm;
  popup.setTypingPath(sheet, [rulesFarm](MemTable& t, int column, const std::string& text) {
    typeIntoCropTransfer(*rulesFarm, t, column, text);
  });
  popup.addEditor(sheet, "NumUnits");
  popup.addEditor(sheet, "LbsPerUnit");
  popup.addCombo(sheet, "Units", QStringLiteral("Units"), crops::unitNames(kind));
  popup.addEditor(sheet, "PricePerUnit");

  MemTable& cropAlloc = farm.table("memCropAlloc");
  findRow(enterpriseId, crops::cropOfRow(row), cropAlloc);
  popup.setTypingPath(cropAlloc, [rulesFarm](MemTable& t, int column, const std::string& text) {
    typeIntoCropAllocation(*rulesFarm, t, column, text);
  });
  // Straw is fed or bedded: how its value divides between the two.
  const bool straw = kind == kStraw;
  if (straw) {
    popup.newEditorRow();
    popup.addEditor(cropAlloc, "Feed", QStringLiteral("Feed"));
    popup.addEditor(cropAlloc, "Bedding", QStringLiteral("Bedding"));
  }
  popup.setAllocationRowOffset(straw ? 1 : 0);
  popup.addAllocations(cropAlloc, kFirstCropAllocationColumn,
                       [&farm](const std::string& column) { return QString::fromStdString(farm.LabelOf(column)); });
}

void allocateCrop(QWidget* parent, Farm& farm, FarmRules* rules, const std::string& enterpriseId, int crop,
                  const QString& typed) {
  MemTable& sheet = farm.enterpriseTable(enterpriseId);
  const int row = crops::rowOf(crop, crops::kTransfersOut);
  if (row < 0 || row >= sheet.RecordCount()) return;
  PostIfEditing(sheet);
  moveToRow(sheet, row);
  const CropPopupOpen open(rules);
  {
    TfrmPopup popup(farm, parent);
    configureCropPopup(popup, farm, sheet, enterpriseId);
    // "1600" typed on the units cell opens the pop-up with its first key: the
    // number starts with it, rather than the key being lost and the keys
    // after it standing for the whole number.
    popup.startTyping("NumUnits", typed);
    popup.exec();
  }
  moveToRow(sheet, row);
  try {
    closeCropAllocation(farm, enterpriseId);
  } catch (const Error& error) {
    showError(parent, QString::fromUtf8(error.what()));
  }
}

}  // namespace rb::ui
