CREATE TABLE es_payroll_item (
  payroll_item_id INTEGER PRIMARY KEY,
  company_id INTEGER,
  payroll_item_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  type INTEGER,
  default_amt TEXT,
  default_rate_pct TEXT,
  default_rate_qnty TEXT,
  limit_amt TEXT,
  non_annual_limit_bool INTEGER,
  limit_type INTEGER,
  expense_account_id INTEGER,
  liability_account_id INTEGER,
  agency_id INTEGER,
  tax_tracking_type INTEGER,
  quantity_based_on_hours_type INTEGER,
  detail_type INTEGER,
  adjust_gross_bool INTEGER,
  special INTEGER,
  is_employee_rec_bool INTEGER,
  allocate_cost_bool INTEGER,
  assisted_service_id INTEGER,
  is_to_send_bool INTEGER,
  based_on_quantity_bool INTEGER,
  agency_num TEXT,
  overtime_multiplier_qnty TEXT,
  db_has_tax_data_bool INTEGER,
  payment_schedule_type INTEGER,
  payment_schedule_num INTEGER,
  payment_schedule_date TEXT,
  payment_template_id INTEGER
) STRICT;
CREATE INDEX idx_es_payroll_item_modified ON es_payroll_item (db_modified_tms);

CREATE TABLE es_payroll_item_tax (
  payroll_item_id INTEGER PRIMARY KEY,
  payroll_item_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  state INTEGER,
  tax_law INTEGER,
  futa_credit_bool INTEGER,
  db_has_tax_rate_hist_data_bool INTEGER
) STRICT;

CREATE TABLE es_payroll_item_tax_rate_hist (
  payroll_item_id INTEGER,
  position INTEGER,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  tax_rate_pct TEXT,
  sunset_date TEXT,
  PRIMARY KEY (payroll_item_id, position)
) STRICT;

CREATE TABLE es_pay_schedule (
  pay_schedule_id INTEGER UNIQUE,
  name TEXT,
  frequency_type INTEGER,
  next_logical_pay_date TEXT,
  pay_period_end_date TEXT,
  day1 INTEGER,
  day2 INTEGER,
  is_active_bool INTEGER,
  pay_schedule_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  company_id INTEGER,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  modtimestamp_tms INTEGER,
  timestamp_tms INTEGER
) STRICT;
CREATE INDEX idx_es_pay_schedule_modified ON es_pay_schedule (db_modified_tms);

CREATE TABLE es_payment_template (
  payment_template_id INTEGER UNIQUE,
  rules_payment_template_id TEXT,
  rules_frequency_id TEXT,
  rules_submit_method_id TEXT,
  name TEXT,
  vendor_id INTEGER,
  agency_account_number TEXT,
  payment_template_type INTEGER,
  user_frequency_type INTEGER,
  user_schedule_num INTEGER,
  user_schedule_date TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  modtimestamp_tms INTEGER,
  timestamp_tms INTEGER,
  start_effective_date TEXT,
  end_effective_date TEXT,
  bitfields INTEGER,
  other TEXT,
  payment_template_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  company_id INTEGER,
  threshold_amount TEXT
) STRICT;
CREATE INDEX idx_es_payment_template_modified ON es_payment_template (db_modified_tms);
