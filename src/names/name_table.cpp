#include "names/name_table.h"

namespace kavro {

Columns<NameRow> NameUserColumns(const char* key, const char* abm_id) {
  using Row = NameRow;
  return {
      Key(key, &Row::id),
      AbmId(abm_id, &Row::abm_id),
      Stamps<Row>(),
      Number("timestamp_tms", &Row::timestamp_tms),
      Number("modtimestamp_tms", &Row::user_modtimestamp_tms),
      Text("name", &Row::name),
      Number("is_hidden_bool", &Row::is_hidden),
      Number("is_deleted_bool", &Row::is_deleted),
      Number("is_delete_pending_bool", &Row::is_delete_pending),
      Number("sales_rep_id", &Row::sales_rep_id),
      Number("attributes_id", &Row::attributes_id),
      Number("parent_id", &Row::parent_id),
      Number("sublevel", &Row::sublevel),
      Number("has_notes_bool", &Row::has_notes),
      Date("nonemployee_pay_period_end_date", &Row::nonemployee_pay_period_end_date),
      Number("currency_id", &Row::currency_id).NullWhenZero(),
      Text("external_ident", &Row::external_ident).InsertOnly().Untrimmed().NotJoined(),
      Number("has_attachments_bool", &Row::has_attachments),
  };
}

Columns<NameRow> NameInternalColumns(const char* key) {
  using Row = NameRow;
  return {
      Key(key, &Row::id),
      Stamps<Row>(),
      Number("modtimestamp_tms", &Row::internal_modtimestamp_tms),
      Number("transmit_memo_bool", &Row::transmit_memo),
      Date("open_date", &Row::open_date),
      Text("list_ident", &Row::list_ident).InsertOnly().Untrimmed(),
      Text("external_ident", &Row::external_ident).InsertOnly().Untrimmed(),
  };
}

Columns<TradingNameRow> TradingNameUserColumns(const char* key, const char* abm_id) {
  using Row = TradingNameRow;
  return {
      NameUserColumns(key, abm_id),
      Number("terms_id", &Row::terms_id).NullWhenZero(),
      Number("sales_tax_code_id", &Row::sales_tax_code_id),
      Number("country_num", &Row::country_num),
      Amount("credit_limit_amt", &Row::credit_limit_amt),
      Number("class_id", &Row::class_id).NullWhenZero(),
  };
}

Columns<TradingNameRow> TradingNameInternalColumns(const char* key) {
  using Row = TradingNameRow;
  return {
      NameInternalColumns(key),
      Amount("end_balance_amt", &Row::end_balance_amt),
      Amount("end_balance_home_amt", &Row::end_balance_home_amt),
  };
}

}  // namespace kavro
