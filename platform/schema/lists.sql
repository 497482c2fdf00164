CREATE TABLE abmc_class (
  class_id INTEGER UNIQUE,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  attributes_id INTEGER,
  parent_id INTEGER,
  sublevel INTEGER,
  was_imported_bool INTEGER,
  class_abm_id TEXT,
  company_id INTEGER,
  display_index_next INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX idx_abmc_class_modified ON abmc_class (db_modified_tms);

CREATE TABLE abmc_customer_type (
  customer_type_id INTEGER UNIQUE,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  parent_id INTEGER,
  sublevel INTEGER,
  customer_type_abm_id TEXT,
  company_id INTEGER,
  display_index_next INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX idx_abmc_customer_type_modified ON abmc_customer_type (db_modified_tms);

CREATE TABLE abmc_job_type (
  job_type_id INTEGER UNIQUE,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  parent_id INTEGER,
  sublevel INTEGER,
  job_type_abm_id TEXT,
  company_id INTEGER,
  display_index_next INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX idx_abmc_job_type_modified ON abmc_job_type (db_modified_tms);

CREATE TABLE abmc_vendor_type (
  vendor_type_id INTEGER UNIQUE,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  parent_id INTEGER,
  sublevel INTEGER,
  vendor_type_abm_id TEXT,
  company_id INTEGER,
  display_index_next INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX idx_abmc_vendor_type_modified ON abmc_vendor_type (db_modified_tms);

CREATE TABLE abmc_customer_message (
  customer_message_id INTEGER UNIQUE,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  attributes_id INTEGER,
  customer_message_abm_id TEXT,
  cust_message TEXT,
  company_id INTEGER
) STRICT;
CREATE INDEX idx_abmc_customer_message_modified ON abmc_customer_message (db_modified_tms);

CREATE TABLE abmc_payment_method (
  payment_method_id INTEGER UNIQUE,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  payment_method_abm_id TEXT,
  payment_method_type INTEGER,
  company_id INTEGER
) STRICT;
CREATE INDEX idx_abmc_payment_method_modified ON abmc_payment_method (db_modified_tms);

CREATE TABLE abmc_shipping (
  shipping_id INTEGER UNIQUE,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  attributes_id INTEGER,
  shipping_abm_id TEXT,
  company_id INTEGER
) STRICT;
CREATE INDEX idx_abmc_shipping_modified ON abmc_shipping (db_modified_tms);

CREATE TABLE abmc_sales_rep (
  sales_rep_id INTEGER UNIQUE,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  name_id INTEGER,
  attributes_id INTEGER,
  initials TEXT,
  sales_rep_abm_id TEXT,
  company_id INTEGER
) STRICT;
CREATE INDEX idx_abmc_sales_rep_modified ON abmc_sales_rep (db_modified_tms);

CREATE TABLE abmc_custom_style (
  custom_style_id INTEGER UNIQUE,
  custom_style_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  style_record_id INTEGER,
  attributes_id INTEGER,
  style_view_type INTEGER,
  is_predefined_bool INTEGER,
  company_id INTEGER
) STRICT;
CREATE INDEX idx_abmc_custom_style_modified ON abmc_custom_style (db_modified_tms);

CREATE TABLE abmc_memorized_reports (
  memorized_reports_id INTEGER UNIQUE,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  memorized_report_data_id INTEGER,
  parent_id INTEGER,
  sublevel INTEGER,
  size INTEGER,
  is_group_bool INTEGER,
  memorized_reports_abm_id TEXT,
  company_id INTEGER,
  display_index_next INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX idx_abmc_memorized_reports_modified ON abmc_memorized_reports (db_modified_tms);

CREATE TABLE abmc_memorized_transactions (
  memorized_transactions_id INTEGER UNIQUE,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  modtimestamp_tms INTEGER,
  timestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  master_record_id INTEGER,
  source_account_id INTEGER,
  parent_id INTEGER,
  sublevel INTEGER,
  trans_type INTEGER,
  amount_amt TEXT,
  frequency_type INTEGER,
  next_date TEXT,
  subsequent_date TEXT,
  original_day TEXT,
  subsequent_original_day TEXT,
  is_group_bool INTEGER,
  enter_type INTEGER,
  num_left INTEGER,
  days_in_advance INTEGER,
  memorized_transactions_abm_id TEXT,
  company_id INTEGER,
  currency_id INTEGER REFERENCES abmc_currency (currency_id),
  display_index_next INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX idx_abmc_memorized_transactions_modified ON abmc_memorized_transactions (db_modified_tms);

CREATE TABLE abmc_terms (
  terms_id INTEGER UNIQUE,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  attributes_id INTEGER,
  standard_due_days INTEGER,
  standard_discount_days INTEGER,
  terms_type INTEGER,
  date_mininmum_days INTEGER,
  day_of_month_due INTEGER,
  discount_day_of_month INTEGER,
  discount_pct TEXT,
  terms_abm_id TEXT,
  company_id INTEGER
) STRICT;
CREATE INDEX idx_abmc_terms_modified ON abmc_terms (db_modified_tms);

CREATE TABLE abmc_todo (
  todo_id INTEGER UNIQUE,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  is_done_bool INTEGER,
  remind_date TEXT,  -- a timestamp, despite its name
  todo_abm_id TEXT,
  todo_text TEXT,
  company_id INTEGER,
  alternate_id INTEGER,
  name_id INTEGER,
  contact_info TEXT,
  todo_status_id INTEGER,
  todo_priority_id INTEGER,
  todo_type_id INTEGER,
  entity_type_id INTEGER,
  rich_desc TEXT
) STRICT;
CREATE INDEX idx_abmc_todo_modified ON abmc_todo (db_modified_tms);

CREATE TABLE abmc_list_review (
  list_review_id INTEGER UNIQUE,
  velmar_id INTEGER,
  velmar_type INTEGER,
  element_name TEXT,
  element_type INTEGER,
  accountant_reviewed_type INTEGER,
  action_performed_type INTEGER,
  name TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  parent_id INTEGER,
  is_active INTEGER,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  company_id INTEGER,
  list_review_abm_id TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_deleted_pending_bool INTEGER,
  is_new INTEGER,
  account_type INTEGER,
  account_num TEXT,
  tax_line_id_num INTEGER,
  item_type INTEGER,
  cogs_account_id INTEGER,
  income_account_id INTEGER,
  expense_account_id INTEGER,
  asset_account_id INTEGER,
  sales_tax_code_id INTEGER,
  unit_set_id INTEGER,
  sales_price_pct TEXT,
  purchase_date TEXT,
  purchase_cost TEXT,
  sale_date TEXT,
  gross_sale_amt TEXT,
  sales_expense_amt TEXT,
  payroll_item_type INTEGER,
  agency_id INTEGER,
  liability_account_id INTEGER,
  liability_account_id2 INTEGER,
  default_rate_pct TEXT,
  limit_amt TEXT,
  tax_tracking_type INTEGER,
  payment_schedule INTEGER,
  deposit_frequency INTEGER,
  sales_tax_item_id INTEGER,
  is_1099_vendor INTEGER,
  vendor_prefill_Act1 INTEGER,
  vendor_prefill_Act2 INTEGER,
  vendor_prefill_Act3 INTEGER,
  is_taxable INTEGER,
  sales_tax_code TEXT,
  new_code_rate TEXT,
  new_code_start_date TEXT,
  modification_factor TEXT,
  merged_to_name TEXT,
  merged_to_type INTEGER,
  merged_to_id INTEGER,
  notes TEXT
) STRICT;
CREATE INDEX idx_abmc_list_review_modified ON abmc_list_review (db_modified_tms);

CREATE TABLE abmc_sales_tax_code (
  sales_tax_code_id INTEGER UNIQUE,
  db_modified_tms TEXT,
  db_created_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  is_taxable_bool INTEGER,
  code TEXT,
  sales_tax_code_abm_id TEXT,
  description TEXT,
  company_id INTEGER,
  purchase_tax_item_id INTEGER,
  sales_tax_item_id INTEGER
) STRICT;
CREATE INDEX idx_abmc_sales_tax_code_modified ON abmc_sales_tax_code (db_modified_tms);

CREATE TABLE abmc_attributes_definition (
  attributes_definition_id INTEGER UNIQUE,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  data_type INTEGER,
  list_access INTEGER,
  trans_access INTEGER,
  control_flags INTEGER,
  attributes_definition_abm_id TEXT,
  owner_guid TEXT,
  company_id INTEGER
) STRICT;
CREATE INDEX idx_abmc_attributes_definition_modified ON abmc_attributes_definition (db_modified_tms);
