#pragma once
// Renaming enterprises and crops. Enterprise ids never change here: only
// labels, crop names and the titles that show them.
#include <string>
#include <string_view>
#include <vector>

namespace rb {

class Farm;
class MemTable;

// Defines and fills the working table `memRename`: one row per registry row
// but aftermath1, every registry column copied into the column of its name.
void buildRenameRows(const Farm& farm, MemTable& rename);

// Whether a cell of the rename grid takes typing (grid columns 1-based:
// 1 the id, 2 the label, 3 to 11 crop1 to crop9). Only the label and the
// names of the row's existing crops change; every other cell is grey.
bool renameCellEditable(int gridColumn, int cropCount);

// "Save Changes": every registry row but aftermath1 takes the label, crop
// count and crop names of its working row; then the labels are spread.
void applyRename(Farm& farm, const MemTable& rename);

// What the labels are spread to: column titles and enterprise pages.
struct LabelPropagation {
  struct Title {
    std::string table;
    std::string column;
    std::string title;
  };
  std::vector<Title> titles;
  struct Page {
    std::string id;
    std::string label;
  };
  std::vector<Page> pages;
};
LabelPropagation labelPropagation(const Farm& farm);
// Refills the label table, applies the propagation and the ledger titles.
void spreadLabels(Farm& farm);

// Renaming without the window, as the command line asks for it: new labels
// by enterprise id and new names by crop number, typed into the rename rows
// and saved as the window saves them.
struct RenameRequest {
  struct Label {
    std::string id;
    std::string label;
  };
  struct Crop {
    std::string id;
    int number = 0;
    std::string name;
  };
  std::vector<Label> labels;
  std::vector<Crop> crops;
};
// Throws rb::Error naming the enterprise or crop that cannot be renamed
// (aftermath1, an id the farm does not have, a crop number beyond the
// enterprise's crops) before anything changes.
void renameEnterprises(Farm& farm, const RenameRequest& request);

}  // namespace rb
