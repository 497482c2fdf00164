CREATE TABLE abmc_employee (
  employee_id INTEGER PRIMARY KEY,
  employee_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  workers_comp_code_id INTEGER,
  billing_rate_level_id INTEGER,
  attributes_id INTEGER,
  class_id INTEGER,
  has_notes_bool INTEGER,
  template_was_used_bool INTEGER,
  employee_type INTEGER,
  name_on_check TEXT,
  nonemployee_pay_period_end_date TEXT,
  open_date TEXT,
  list_ident TEXT,
  external_ident TEXT,
  has_attachments_bool INTEGER,
  display_index_next INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX idx_abmc_employee_modified ON abmc_employee (db_modified_tms);

CREATE TABLE es_employee (
  employee_id INTEGER PRIMARY KEY,
  employee_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  pay_period_type INTEGER,
  gender_type INTEGER,
  last_check_id INTEGER,
  last_check_date TEXT,
  hire_date TEXT,
  release_date TEXT,
  birth_date TEXT,
  is_deceased_bool INTEGER,
  social_security_num TEXT,
  db_has_hr_data_bool INTEGER
) STRICT;
CREATE INDEX idx_es_employee_abm_id ON es_employee (employee_abm_id);

CREATE TABLE es_employee_payroll (
  employee_id INTEGER PRIMARY KEY,
  employee_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  assisted_service_id INTEGER,
  is_to_send_bool INTEGER,
  time_card_type INTEGER,
  is_time_card_emp_bool INTEGER,
  clear_sick_time_bool INTEGER,
  sick_accrual_type INTEGER,
  sick_year_begins_on_date TEXT,
  sick_accrue_after_date TEXT,
  vacation_year_begins_on_date TEXT,
  vacation_accrue_after_date TEXT,
  sick_hours_rate_time TEXT,
  sick_accrued_time TEXT,
  sick_limit_time TEXT,
  sick_used_time TEXT,
  clear_vacation_time_bool INTEGER,
  vacation_accrual_type INTEGER,
  vacation_hours_rate_time TEXT,
  vacation_accrued_time TEXT,
  vacation_limit_time TEXT,
  vacation_used_time TEXT,
  use_direct_deposit_bool INTEGER,
  num_direct_deposit_accounts INTEGER,
  pay_schedule_id INTEGER,
  policy_overtime_id INTEGER,
  time_sheet_format_id INTEGER,
  sick_accrued_ytd TEXT,
  sick_carry_over_limit TEXT,
  self_setup_status INTEGER
) STRICT;
CREATE INDEX idx_es_employee_payroll_abm_id ON es_employee_payroll (employee_abm_id);

CREATE TABLE es_employee_tax (
  employee_id INTEGER PRIMARY KEY,
  employee_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  fit_filing_status_type INTEGER,
  fit_allowances INTEGER,
  fit_extra_withholding_amt TEXT,
  subject_to_fit_bool INTEGER,
  subject_to_ssec_bool INTEGER,
  subject_to_mcare_bool INTEGER,
  subject_to_futa_bool INTEGER,
  subject_to_aeic_bool INTEGER,
  enforce_standard_taxation_bool INTEGER,
  state_worked_type INTEGER,
  state_lived_type INTEGER,
  sit_filing_status_type INTEGER,
  sit_allowances INTEGER,
  sit_extra_withholding_amt TEXT,
  state_misc1 TEXT,
  state_misc2 TEXT,
  state_misc3 TEXT,
  state_tax_table_version INTEGER,
  subject_to_sui_bool INTEGER,
  subject_to_sdi_bool INTEGER,
  has_pension_plan_bool INTEGER,
  num_other_tax INTEGER,
  fed_deduction_amt TEXT,
  fed_other_income_amt TEXT,
  fed_dependent_amt TEXT,
  fed_w4_employee_pref INTEGER,
  fed_multiple_job_bool INTEGER
) STRICT;
CREATE INDEX idx_es_employee_tax_abm_id ON es_employee_tax (employee_abm_id);

CREATE TABLE es_employee_hr (
  employee_id INTEGER PRIMARY KEY,
  employee_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  emer_contact_name1 TEXT,
  emer_contact_name2 TEXT,
  emer_contact_relation1_type INTEGER,
  emer_contact_relation2_type INTEGER,
  emer_contact_phone1 TEXT,
  emer_contact_phone2 TEXT,
  original_hire_date TEXT,
  last_worked_date TEXT,
  last_benefits_date TEXT,
  adjusted_service_date TEXT,
  terminationtype TEXT,
  termination_reason TEXT,
  recommend_rehire_type INTEGER,
  is_rehire_type INTEGER,
  protest_unemployment_type INTEGER,
  is_severance_paid_type INTEGER,
  severance_description TEXT,
  supervisor_employee_id INTEGER,
  supervisor_vendor_id INTEGER,
  supervisor_other_id INTEGER,
  hr_status TEXT,
  job_title TEXT,
  is_part_time_type INTEGER,
  target_bonus_amt TEXT,
  target_bonus_pct TEXT,
  is_exempt_type INTEGER,
  is_key_employee_type INTEGER,
  job_description TEXT,
  location TEXT,
  department TEXT,
  marital_status_type INTEGER,
  ethnicity TEXT,
  is_us_citizen_type INTEGER,
  is_disabled_type INTEGER,
  disability_description TEXT,
  is_us_veteran_type INTEGER,
  is_military_status_type INTEGER,
  is_i9_on_file_type INTEGER,
  i9_expiration__date TEXT,
  compensation_effective_date TEXT,
  num_hist_loa INTEGER,
  num_hist_comp INTEGER,
  is_seasonal_type INTEGER
) STRICT;
CREATE INDEX idx_es_employee_hr_abm_id ON es_employee_hr (employee_abm_id);

CREATE TABLE es_direct_deposit (
  direct_deposit_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  employee_id INTEGER,
  position INTEGER,
  expired_date TEXT,
  bank_ref_name TEXT,
  bank_routing_num TEXT,
  bank_account_num TEXT,
  bank_account_type INTEGER,
  amount_amt TEXT,
  amount_pct TEXT
) STRICT;
CREATE UNIQUE INDEX idx_es_direct_deposit_abm_id ON es_direct_deposit (direct_deposit_abm_id);
CREATE INDEX idx_es_direct_deposit_slot ON es_direct_deposit (employee_id, position, expired_date);

CREATE TABLE es_employee_payroll_item (
  employee_abm_id TEXT,
  position INTEGER,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  payroll_item_id INTEGER,
  default_rate_amt TEXT,
  default_rate_pct TEXT,
  default_rate_qnty TEXT,
  limit_amt TEXT,
  company_id INTEGER
) STRICT;
CREATE UNIQUE INDEX idx_es_employee_payroll_item_owner ON es_employee_payroll_item (employee_abm_id, position);

-- The positions of these three lists have 16 bits.
CREATE TABLE es_employee_tax_other (
  employee_abm_id TEXT,
  position INTEGER CHECK (position BETWEEN -32768 AND 32767),
  db_created_tms TEXT,
  db_modified_tms TEXT,
  payroll_item_id INTEGER,
  local_misc1 TEXT,
  local_misc2 TEXT,
  local_misc3 TEXT,
  tax_law INTEGER,
  w2_name TEXT,
  tax_table_version INTEGER
) STRICT;
CREATE UNIQUE INDEX idx_es_employee_tax_other_owner ON es_employee_tax_other (employee_abm_id, position);

CREATE TABLE es_employee_hr_loa_hist (
  employee_abm_id TEXT,
  position INTEGER CHECK (position BETWEEN -32768 AND 32767),
  db_created_tms TEXT,
  db_modified_tms TEXT,
  leave_start_date TEXT,
  leave_expected_return_date TEXT,
  leave_actual_return_date TEXT,
  leave_type TEXT,
  leave_reason TEXT,
  paid_type INTEGER,
  allowance_type INTEGER,
  paid_pct TEXT
) STRICT;
CREATE UNIQUE INDEX idx_es_employee_hr_loa_hist_owner ON es_employee_hr_loa_hist (employee_abm_id, position);

CREATE TABLE es_employee_hr_comp_hist (
  employee_abm_id TEXT,
  position INTEGER CHECK (position BETWEEN -32768 AND 32767),
  db_created_tms TEXT,
  db_modified_tms TEXT,
  job_title TEXT,
  comp_effective_date TEXT,
  end_date TEXT,
  wage_amt TEXT,
  wage_pct TEXT,
  comp_payroll_item_id INTEGER,
  target_bonus_amt TEXT,
  target_bonus_pct TEXT,
  actual_bonus_amt TEXT
) STRICT;
CREATE UNIQUE INDEX idx_es_employee_hr_comp_hist_owner ON es_employee_hr_comp_hist (employee_abm_id, position);
