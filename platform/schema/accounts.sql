CREATE TABLE abmc_account_user (
  account_id INTEGER PRIMARY KEY,
  account_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  reimbursed_account_id INTEGER,
  attributes_id INTEGER,
  parent_id INTEGER,
  sublevel INTEGER,
  account_num TEXT,
  tax_line_id_num INTEGER,
  sales_tax_code_id INTEGER,
  color_r INTEGER,
  color_g INTEGER,
  color_b INTEGER,
  type INTEGER,
  is_reimbursed_bool INTEGER,
  is_online_bool INTEGER,
  show_online_tab_bool INTEGER,
  bank_number TEXT,
  work_paper_reference TEXT,
  description TEXT,
  last_print_doc TEXT,
  tool_tip_description TEXT,
  save_all_matched_bool INTEGER,
  save_all_valid_new_bool INTEGER,
  bank_statement_date TEXT,
  routing_number TEXT,
  account_type INTEGER,
  currency_id INTEGER REFERENCES abmc_currency (currency_id),
  has_attachments_bool INTEGER,
  class_id INTEGER REFERENCES abmc_class (class_id)
) STRICT;
CREATE INDEX idx_abmc_account_user_modified ON abmc_account_user (db_modified_tms);

CREATE TABLE abmc_account_internal (
  account_id INTEGER PRIMARY KEY,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  modtimestamp_tms INTEGER,
  cc_payee_id INTEGER,
  cc_payment_account_id INTEGER,
  service_charge_class_id INTEGER,
  ending_balance_amt TEXT,
  service_charge_amt TEXT,
  interest_amt TEXT,
  reconcile_statement_amt TEXT,
  special_type INTEGER,
  check_to_send_bool INTEGER,
  tax_agency_id INTEGER,
  last_hand_doc TEXT,
  last_statement_date TEXT,
  last_matched_trans_date TEXT,
  reconcile_statement_date TEXT,
  interest_account_id INTEGER,
  interest_class_id INTEGER,
  service_charge_date TEXT,
  interest_date TEXT,
  cc_memo TEXT,
  service_charge_account_id INTEGER,
  ending_balance_home_amt TEXT,
  service_charge_exch_rate REAL,
  interest_exch_rate REAL,
  balance_adjustment_exch_rate REAL,
  display_index_next INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX idx_abmc_account_internal_modified ON abmc_account_internal (db_modified_tms);

CREATE TABLE abmc_account_association (
  velmar_item_id INTEGER,
  velmar_type INTEGER,
  account_id INTEGER,
  amount TEXT,
  originator_text_id INTEGER,
  force_prefill_bool INTEGER,
  count_to_use_before_prefill INTEGER,
  account_association_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  company_id INTEGER,
  display_order INTEGER,
  UNIQUE (velmar_item_id, velmar_type, account_id, display_order)
) STRICT;
CREATE INDEX idx_abmc_account_association_account ON abmc_account_association (account_id);

CREATE TABLE abmc_currency (
  currency_id INTEGER UNIQUE,
  name TEXT,
  code TEXT,
  symbol TEXT,
  current_rate REAL,
  symbol_position INTEGER,
  decimal_separator TEXT,
  separator TEXT,
  separator_grouping TEXT,
  decimal_places INTEGER,
  is_EMU_bool INTEGER,
  is_user_defined_currency_bool INTEGER,
  gain_loss_account_id INTEGER REFERENCES abmc_account_user (account_id),
  db_created_tms TEXT,
  db_modified_tms TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  currency_abm_id TEXT,
  company_id INTEGER
) STRICT;
CREATE INDEX idx_abmc_currency_modified ON abmc_currency (db_modified_tms);

CREATE TABLE abmc_exchange_rate_history (
  exchange_rate_history_id INTEGER UNIQUE,
  currency_id INTEGER REFERENCES abmc_currency (currency_id),
  as_of_date TEXT,
  exchange_rate REAL,
  isAutoRate INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  exchange_rate_history_abm_id TEXT,
  company_id INTEGER
) STRICT;
CREATE INDEX idx_abmc_exchange_rate_history_modified ON abmc_exchange_rate_history (db_modified_tms);
-- Finds the latest rates of a currency, already in their order.
CREATE INDEX idx_abmc_exchange_rate_history_latest
  ON abmc_exchange_rate_history (currency_id, as_of_date, exchange_rate_history_id);
