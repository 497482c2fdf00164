// The search for postings that have no history yet.

#include <kavro/items/item_history.h>

#include <algorithm>
#include <charconv>
#include <new>

#include "core/statement.h"

using namespace kavro;

namespace {

constexpr const char* kLineTables[] = {
    "abmc_bill_lineitem",        "abmc_check_lineitem",           "abmc_credit_cardcharge_lineitem",
    "abmc_credit_memo_lineitem", "abmc_general_journal_lineitem", "abmc_inventory_adjust_lineitem",
    "abmc_invoice_lineitem",     "abmc_item_assembly_lineitem",   "abmc_purchase_order_lineitem",
    "abmc_sales_order_lineitem", "abmc_sales_receipt_lineitem",   "abmc_statement_charge_lineitem",
};

/// The numbers of a text such as "(1, -2)"; none for a text of any other form.
std::vector<Input> ParseIntegerList(std::string_view text) {
  const auto skip_blanks = [&] { text.remove_prefix(std::min(text.find_first_not_of(' '), text.size())); };
  const auto take = [&](char mark) {
    skip_blanks();
    if (!text.starts_with(mark)) return false;
    text.remove_prefix(1);
    skip_blanks();
    return true;
  };

  std::vector<Input> numbers;
  if (!take('(')) return {};
  do {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc()) return {};
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    numbers.emplace_back(number);
  } while (take(','));
  return take(')') && text.empty() ? numbers : std::vector<Input>();
}

/// The item types are its parameters.
std::string SearchSql(size_t type_count) {
  std::string types = "?1";
  for (size_t place = 2; place <= type_count; ++place) types += ", ?" + std::to_string(place);
  std::string sql;
  for (const char* table : kLineTables) {
    sql.append(sql.empty() ? "" : " UNION ALL ").append("SELECT DISTINCT I.item_id FROM ").append(table);
    sql.append(" L CROSS JOIN abmc_item_user I ON I.item_id = L.item_id WHERE I.item_type IN (").append(types);
    sql.append(
        ") AND L.is_memorized_transaction_bool = 0 AND L.target_id NOT IN (SELECT target_id FROM abmc_item_history)");
  }
  return sql;
}

}  // namespace

Status IDBItemHistory::FindItemsWithMissingTargetsInItemHistoryTable(Util::TString item_types,
                                                                     std::vector<long>** out) {
  return Loading(Check::kPresent, nullptr, [&](DMTransaction* held) -> Status {
    if (!out) return Status::GetNullPtrArg();
    const std::vector<Input> types = ParseIntegerList(item_types.view());
    if (types.empty()) return Status::GetInvalidArg();

    std::vector<long> found;
    long item_id = 0;
    const Output outputs[] = {item_id};
    KAVRO_TRY(ForEachRow(held, TransactionStatement(kLoadFailed).TellingPrepare().NoRowIsSuccess(),
                         SearchSql(types.size()), types, outputs, [&] {
                           found.push_back(item_id);
                           return Status();
                         }));
    if (found.empty()) return kNoRowsReturned;
    *out = new (std::nothrow) std::vector<long>(std::move(found));
    return *out ? Status() : Status::GetAllocFailed();
  });
}
