-- Customers, vendors and other names: a user and an internal row each, under one key.

CREATE TABLE abmc_customer_user (
  customer_id INTEGER PRIMARY KEY,
  customer_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  customer_type_id INTEGER,
  terms_id INTEGER REFERENCES abmc_terms (terms_id),
  tax_item_id INTEGER,
  price_level_id INTEGER,
  job_type_id INTEGER,
  payment_method_id INTEGER,
  sales_tax_code_id INTEGER,
  sales_rep_id INTEGER,
  attributes_id INTEGER,
  parent_id INTEGER,
  root_id INTEGER,
  sublevel INTEGER,
  has_notes_bool INTEGER,
  is_imported_bool INTEGER,
  resale_num TEXT,
  credit_limit_amt TEXT,
  job_description TEXT,
  job_status_type INTEGER,
  job_start_date TEXT,
  job_projected_end_date TEXT,
  job_end_date TEXT,
  nonemployee_pay_period_end_date TEXT,
  ship_to_abm_id TEXT,
  last_send_method_type INTEGER,
  country_num INTEGER,
  currency_id INTEGER REFERENCES abmc_currency (currency_id),
  external_ident TEXT,
  has_attachments_bool INTEGER,
  ipn_settings_info INTEGER,
  ipn_payment_option INTEGER,
  class_id INTEGER REFERENCES abmc_class (class_id)
) STRICT;
CREATE INDEX idx_abmc_customer_user_modified ON abmc_customer_user (db_modified_tms);

CREATE TABLE abmc_customer_internal (
  customer_id INTEGER PRIMARY KEY,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  modtimestamp_tms INTEGER,
  end_balance_amt TEXT,
  transmit_memo_bool INTEGER,
  open_date TEXT,
  estimate_total_amt TEXT,
  has_unbilled_reimbursable_bool INTEGER,
  root_dependency_count INTEGER,
  end_balance_home_amt TEXT,
  list_ident TEXT,
  external_ident TEXT,
  display_index_next INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX idx_abmc_customer_internal_modified ON abmc_customer_internal (db_modified_tms);

CREATE TABLE abmc_ship_to (
  ship_to_abm_id TEXT UNIQUE,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  name_id INTEGER,  -- the root customer
  expired_date TEXT,
  name TEXT,
  address_line1 TEXT,
  address_line2 TEXT,
  address_line3 TEXT,
  address_line4 TEXT,
  address_line5 TEXT,
  city TEXT,
  state TEXT,
  postal_code TEXT,
  country TEXT,
  street_line1 TEXT,
  street_line2 TEXT,
  street_line3 TEXT,
  street_line4 TEXT,
  street_line5 TEXT
) STRICT;
CREATE INDEX idx_abmc_ship_to_name ON abmc_ship_to (name_id);

CREATE TABLE abmc_customer_credit_card_info (
  customer_credit_card_info_id INTEGER UNIQUE,
  customer_id INTEGER,
  encrypt_credit_card_number TEXT,  -- enciphered by the application
  customer_credit_card_info_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  company_id INTEGER,
  credit_card_consent_bool INTEGER,
  credit_card_consent_source INTEGER
) STRICT;

CREATE TABLE abmc_other_user (
  other_id INTEGER PRIMARY KEY,
  other_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  sales_rep_id INTEGER,
  billing_rate_level_id INTEGER,
  attributes_id INTEGER,
  parent_id INTEGER,
  sublevel INTEGER,
  has_notes_bool INTEGER,
  is_imported_bool INTEGER,
  nonemployee_pay_period_end_date TEXT,
  currency_id INTEGER REFERENCES abmc_currency (currency_id),
  external_ident TEXT,
  has_attachments_bool INTEGER
) STRICT;
CREATE INDEX idx_abmc_other_user_modified ON abmc_other_user (db_modified_tms);

CREATE TABLE abmc_other_internal (
  other_id INTEGER PRIMARY KEY,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  modtimestamp_tms INTEGER,
  transmit_memo_bool INTEGER,
  open_date TEXT,
  list_ident TEXT,
  external_ident TEXT,
  display_index_next INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX idx_abmc_other_internal_modified ON abmc_other_internal (db_modified_tms);

CREATE TABLE abmc_vendor_user (
  vendor_id INTEGER PRIMARY KEY,
  vendor_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  is_tax_agency_bool INTEGER,
  is_tax_on_tax_bool INTEGER,
  is_tax_tracked_on_sales_bool INTEGER,
  is_tax_tracked_on_purch_bool INTEGER,
  terms_id INTEGER REFERENCES abmc_terms (terms_id),
  billing_rate_level_id INTEGER,
  vendor_type_id INTEGER,
  sales_rep_id INTEGER,
  attributes_id INTEGER,
  parent_id INTEGER,
  sublevel INTEGER,
  tax_on_sales_tracking_account_id INTEGER,
  tax_on_purchases_tracking_account_id INTEGER,
  sales_tax_code_id INTEGER,
  country_num INTEGER,
  reporting_period_type INTEGER,
  reporting_period_ends_type INTEGER,
  tax_return_form_num INTEGER,
  is_1099_vendor_bool INTEGER,
  has_notes_bool INTEGER,
  was_imported_bool INTEGER,
  tax_identifier TEXT,  -- enciphered
  credit_limit_amt TEXT,
  name_on_check TEXT,
  tax_agency_number TEXT,
  nonemployee_pay_period_end_date TEXT,
  work_comp_expire_date TEXT,
  gen_insurance_expire_date TEXT,
  currency_id INTEGER REFERENCES abmc_currency (currency_id),
  class_id INTEGER REFERENCES abmc_class (class_id),
  external_ident TEXT,
  has_attachments_bool INTEGER,
  vendor_guid TEXT,
  is_vendor_dd_enabled_bool INTEGER,
  is_email_required_bool INTEGER,
  -- The library writes none of the rest, and only the vendor list reads them.
  is_t5018_vendor_bool INTEGER,
  business_number TEXT,
  is_t4a_vendor_bool INTEGER,
  tax_label TEXT,
  is_tax_exception_data_valid_bool INTEGER,
  is_tax_billable_bool INTEGER,
  is_tax_app_method_accrual_bool INTEGER,
  bacs_account_name TEXT,
  bacs_sort_code TEXT,
  bacs_account_number TEXT,  -- enciphered
  vendor_dental_insurance INTEGER
) STRICT;
CREATE INDEX idx_abmc_vendor_user_modified ON abmc_vendor_user (db_modified_tms);

CREATE TABLE abmc_vendor_internal (
  vendor_id INTEGER PRIMARY KEY,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  modtimestamp_tms INTEGER,
  transmit_memo_bool INTEGER,
  end_balance_amt TEXT,
  open_date TEXT,
  end_balance_home_amt TEXT,
  list_ident TEXT,
  external_ident TEXT,
  display_index_next INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX idx_abmc_vendor_internal_modified ON abmc_vendor_internal (db_modified_tms);

CREATE TABLE abmc_vendor_bank_account (
  vendor_bank_account_id INTEGER PRIMARY KEY AUTOINCREMENT,
  vendor_id INTEGER,
  bank_account_guid TEXT,
  bank_ref_name TEXT,
  bank_routing_num TEXT,  -- enciphered
  bank_account_num TEXT,  -- enciphered
  bank_account_type INTEGER,
  expired_date TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  company_id INTEGER
) STRICT;
CREATE INDEX idx_abmc_vendor_bank_account_vendor ON abmc_vendor_bank_account (vendor_id);
