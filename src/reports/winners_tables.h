#pragma once
// The two tables of the Winners & Losers comparison: the income figures of
// memWinners1 and the accrual adjustments of memWinners2, each with the
// headings printed over its columns (the first over the enterprise labels).
#include <array>

namespace rb::report {

struct WinnersTable {
  const char* table;
  std::array<const char*, 8> headings;
  std::array<const char*, 7> columns;
};

inline constexpr WinnersTable kWinnersIncome{"memWinners1",
                                             {"Enterprise", "Cash Revenue", "Total Revenue", "Cash Expenses",
                                              "Total Expenses", "Cash Income", "Contrib. Margin", "Return to Equity"},
                                             {"CashRevenue", "TotalRevenue", "CashExpenses", "TotalExpenses",
                                              "CashIncome", "ContribMargin", "ReturnToEquity"}};
inline constexpr WinnersTable kWinnersAccruals{"memWinners2",
                                               {"Enterprise", "Changes in Product Inventory",
                                                "Changes in Accounts Receivable", "Changes in Accounts Payable",
                                                "Change in Supply Inventory", "Changes in Purch. Feed Inventory",
                                                "Deprec.", "Unpaid Labour"},
                                               {"ProductInv", "AcRev", "AcPay", "SupplyInv", "PurchFeedInv", "Deprec",
                                                "UnpaidLabour"}};

}  // namespace rb::report
