// ranchbook-cli: the program's second front end. It runs the same core
// operations as the window on a farm file, without a display.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_support.h"
#include "cli/commands.h"

namespace {

// A command's name, its handler (which takes the words after the name) and the usage text that
// both printUsage and the error path print.
struct Command {
  const char* name;
  int (*run)(const rb::cli::Words&);
  const char* usage;
};

// Built once, on the first call. The order here is both the order of the usage listing and the
// order of the name lookup.
const std::vector<Command>& commands() {
  static const std::vector<Command> list = {
      {"dump", rb::cli::runDump, "dump FILE [--out PATH]              print every data set of FILE as JSON"},
      {"save", rb::cli::runSave, "save FILE OUT                       load FILE and write it to OUT"},
      {"new", rb::cli::runNew, "new OUT --config CONFIG.json        create a new farm from a configuration"},
      {"check", rb::cli::runCheck, "check FILE                          print the validation pass's findings"},
      {"report", rb::cli::runReport,
       "report KIND FILE [--enterprise ID]... [--format FORMAT] [--out PATH]\n"
       "                                      report data (livestock, crop, pasture, other, farm, winners,\n"
       "                                      transfers, glance)"},
      {"add-enterprise", rb::cli::runAddEnterprise,
       "add-enterprise FILE OUT KIND LABEL [--crop NAME]...   add an enterprise as the add wizard does"},
      {"add-crops", rb::cli::runAddCrops, "add-crops FILE OUT ENTERPRISE NAME...   add crops to a forage, grain or straw enterprise"},
      {"rollover", rb::cli::runRollover,
       "rollover FILE OUT [--year-end DD-MM-YYYY] [--drop ID]... [--drop-crop ID:K]... [--keep LIST]   roll the farm into the next year"},
      {"rename", rb::cli::runRename,
       "rename FILE OUT [ID=LABEL]... [ID:K=CROP]...   rename enterprises and crops as the rename window does"},
      {"details", rb::cli::runDetails,
       "details FILE OUT [--name T] [--address1 T] [--address2 T] [--province T] [--postalcode T] [--business T]\n"
       "                  [--phone T] [--fax T] [--email T] [--year-end DD-MM-YYYY] [--notes T]\n"
       "                                      set the farm's information as the farm-details window does"},
      {"set", rb::cli::runSet, "set FILE OUT CELL...                type TABLE:ROW:COLUMN=VALUE into grid cells"},
      {"inventory", rb::cli::runInventory,
       "inventory FILE OUT ENTERPRISE TYPE [LINE]...  replace a feeder group's inventory lines"},
      {"transfer", rb::cli::runTransfer,
       "transfer FILE OUT ENTERPRISE CATEGORY [LINE]...  replace the transfers out of a source"},
      {"allocate-crop", rb::cli::runAllocateCrop,
       "allocate-crop FILE OUT ENTERPRISE CROP [--units N] [--unit U] [--lbs L] [--price P] [--feed F] "
       "[--bedding B] [ID=WEIGHT]...  allocate a crop's transfer out"},
      {"export-text", rb::cli::runExportText, "export-text FILE OUT                write the tab-delimited text export of FILE"},
      {"herd-planner", rb::cli::runHerdPlanner,
       "herd-planner FILE ENTERPRISE OUTDIR  write OUTDIR/inputbudg.xls for a cow-calf enterprise"},
      {"summary", rb::cli::runSummary,
       "summary FILE... [--format csv|json|xlsx|pdf] [--out PATH]\n"
       "                                      every enterprise of many farm files side by side, with\n"
       "                                      statistics per kind and the change from the previous year"},
      {"workbook", rb::cli::runWorkbook,
       "workbook FILE --out PATH.xlsx        the statements workbook: a summary sheet with a chart, then one\n"
       "                                      sheet per enterprise statement and one for the whole farm"},
  };
  return list;
}

void printUsage(std::ostream& out) {
  out << "usage: ranchbook-cli COMMAND ARGUMENTS...\n\ncommands:\n";
  for (const Command& command : commands()) out << "  " << command.usage << "\n";
  out << "\nExit codes: 0 success, 1 wrong usage, 2 the command could not do its work.\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Drops the program name, so words[0] is the command.
  std::vector<std::string> words(argv + 1, argv + argc);
  // No words at all is wrong usage: the usage goes to standard error and the exit code is 1.
  if (words.empty()) {
    printUsage(std::cerr);
    return 1;
  }
  // Help asked for explicitly goes to standard output with exit code 0.
  if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    printUsage(std::cout);
    return 0;
  }
  // The first word must match a command name exactly, case included; names are tried in list
  // order.
  for (const Command& command : commands()) {
    if (words[0] != command.name) continue;
    // The command's own return value is the exit code. Wrong usage adds this command's usage line
    // and exits 1; any other std::exception is a failed run and exits 2 with the message alone.
    try {
      return command.run(rb::cli::Words(words.begin() + 1, words.end()));
    } catch (const rb::cli::UsageError& error) {
      std::cerr << "ranchbook-cli " << command.name << ": " << error.what() << "\nusage: ranchbook-cli "
                << command.usage << "\n";
      return 1;
    } catch (const std::exception& error) {
      std::cerr << "ranchbook-cli " << command.name << ": " << error.what() << "\n";
      return 2;
    }
  }
  // A first word that names no command is wrong usage.
  std::cerr << "ranchbook-cli: unknown command '" << words[0] << "'\n";
  printUsage(std::cerr);
  return 1;
}
