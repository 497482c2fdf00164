CREATE TABLE abmc_item_user (
  item_id INTEGER PRIMARY KEY,
  item_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  sales_tax_code_id INTEGER,
  asset_account_id INTEGER,
  cogs_account_id INTEGER,
  post_account_id INTEGER,
  payment_method_id INTEGER,
  preferred_vendor_id INTEGER,
  tax_agency_id INTEGER,
  attributes_id INTEGER,
  parent_id INTEGER,
  sublevel INTEGER,
  item_type INTEGER,
  print_grouped_bool INTEGER,
  is_group_bool INTEGER,
  is_pass_thru_bool INTEGER,
  deposit_type INTEGER,
  was_imported_bool INTEGER,
  is_amt_incl_tax_bool INTEGER,
  is_used_on_purchase_trans_bool INTEGER,
  sales_tax_return_line_num INTEGER,
  purchase_tax_code_id INTEGER,
  description TEXT,
  sales_price_amt TEXT,
  sales_price_pct TEXT,
  num_grouped_items INTEGER,
  reorder_point_qnty TEXT,
  unit_cost_amt TEXT,
  unit_cost_qnty TEXT,
  purchase_description TEXT,
  sales_price_qnty TEXT,
  assembly_build_point_qnty TEXT,
  purchase_date TEXT,
  sale_date TEXT,
  warranty_expire_date TEXT,
  is_new_bool INTEGER,
  notes TEXT,
  asset_manager_num TEXT,
  purchase_description2 TEXT,
  location TEXT,
  vendor_MFG TEXT,
  po_num TEXT,
  serial_num TEXT,
  cost_basis_amt TEXT,
  accumulated_depreciation_amt TEXT,
  book_value_amt TEXT,
  sale_expense_amt TEXT,
  gross_sales_price_amt TEXT,
  gross_sales_price_pct TEXT,
  gross_sales_price_qnty TEXT,
  gross_unit_price_amt TEXT,
  gross_unit_price_qnty TEXT,
  manufacturer_part_num TEXT,
  unit_set_id INTEGER,
  external_ident TEXT,
  has_attachments_bool INTEGER,
  markup_amt TEXT,
  markup_pct TEXT,
  action_markup INTEGER,
  action_if_sn_non_unique INTEGER,
  action_if_sn_missing INTEGER,
  action_if_sn_not_available INTEGER,
  action_if_exp_date_blank INTEGER,
  class_id INTEGER REFERENCES abmc_class (class_id),
  reorder_inventory_qnty TEXT,
  reorder_assembly_qnty TEXT,
  before_override_unit_cost_amt TEXT,
  pref_cost_override INTEGER,
  pref_assembly_markup INTEGER,
  subtotal_fields INTEGER,
  subtotal_fields_multiplier INTEGER,
  action_if_sn_mandatory INTEGER,
  is_sn_lot_num_enabled INTEGER,
  expiration_date_state INTEGER,
  category_id INTEGER
) STRICT;
CREATE INDEX idx_abmc_item_user_modified ON abmc_item_user (db_modified_tms);
CREATE INDEX idx_abmc_item_user_category ON abmc_item_user (category_id);

CREATE TABLE abmc_item_internal (
  item_id INTEGER PRIMARY KEY,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  modtimestamp_tms INTEGER,
  latest_target_id INTEGER,
  special_type INTEGER,
  on_hand_qnty TEXT,
  value_on_hand_amt TEXT,
  average_cost_qnty TEXT,
  on_order_qnty TEXT,
  latest_target_date TEXT,
  sales_order_qnty TEXT,
  to_be_built_by_pending_build_txns_qnty TEXT,
  required_by_pending_build_txns_qnty TEXT,
  list_ident TEXT,
  external_ident TEXT,
  display_index_next INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX idx_abmc_item_internal_modified ON abmc_item_internal (db_modified_tms);

CREATE TABLE abmc_grouped_items (
  item_id INTEGER,
  sub_item_id INTEGER,
  quantity_qnty TEXT,
  position INTEGER,
  unit_id INTEGER,
  PRIMARY KEY (item_id, position)
) STRICT;

CREATE TABLE abmc_item_history (
  item_id INTEGER,
  sequence_number INTEGER,
  transaction_date TEXT,
  transaction_id INTEGER,
  target_id INTEGER,
  quantity_on_hand TEXT,
  value_on_hand TEXT,
  average_cost TEXT,
  quantity_on_order TEXT,
  quantity_on_sales_order TEXT,
  abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  to_be_built_by_pending_build_txns_qnty TEXT,
  required_by_pending_build_txns_qnty TEXT
) STRICT;
CREATE INDEX idx_abmc_item_history_target_id ON abmc_item_history (target_id);
CREATE INDEX idx_abmc_item_history_item ON abmc_item_history (item_id, transaction_date);

CREATE TABLE abmc_fifo_lot (
  item_id INTEGER,
  sequence_number INTEGER,
  quantity TEXT,
  unit_cost TEXT,
  acquisition_target_id INTEGER,
  disbursement_target_id INTEGER,
  UNIQUE (item_id, sequence_number)
) STRICT;
-- Costing asks for the lots of a target and for the oldest open lot at every posting, and closed lots pile up.
CREATE INDEX idx_abmc_fifo_lot_acquisition ON abmc_fifo_lot (acquisition_target_id, item_id);
CREATE INDEX idx_abmc_fifo_lot_disbursement ON abmc_fifo_lot (disbursement_target_id, item_id);
CREATE INDEX idx_abmc_fifo_lot_open_acquisition ON abmc_fifo_lot (item_id, sequence_number)
  WHERE acquisition_target_id <> 0 AND COALESCE(disbursement_target_id, 0) = 0;
CREATE INDEX idx_abmc_fifo_lot_open_disbursement ON abmc_fifo_lot (item_id, sequence_number)
  WHERE disbursement_target_id <> 0 AND COALESCE(acquisition_target_id, 0) = 0;

CREATE TABLE abmc_item_site (
  item_site_id INTEGER UNIQUE,
  site_id INTEGER,
  item_id INTEGER,
  qnty_on_hand TEXT,
  qnty_on_purchase_order TEXT,
  qnty_on_sales_order TEXT,
  qnty_on_pending_transfers TEXT,
  qnty_to_be_built_by_pending_build_txns TEXT,
  qnty_required_by_pending_build_txns TEXT,
  reorder_level TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  item_site_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  company_id INTEGER,
  name TEXT,
  assembly_build_point TEXT,
  external_ident TEXT,
  list_ident TEXT,
  default_purchase_bin_id INTEGER,
  default_sales_bin_id INTEGER,
  reorder_inventory_qnty TEXT,
  reorder_assembly_qnty TEXT
) STRICT;
CREATE INDEX idx_abmc_item_site_modified ON abmc_item_site (db_modified_tms);
CREATE INDEX idx_abmc_item_site_item ON abmc_item_site (item_id, site_id);
CREATE INDEX idx_abmc_item_site_site ON abmc_item_site (site_id);

CREATE TABLE abmc_site (
  site_id INTEGER UNIQUE,
  name TEXT,
  is_active_bool INTEGER,
  telephone_num TEXT,
  fax_num TEXT,
  contact TEXT,
  address_line1 TEXT,
  address_line2 TEXT,
  address_line3 TEXT,
  address_line4 TEXT,
  address_line5 TEXT,
  city TEXT,
  state TEXT,
  postal_code TEXT,
  country TEXT,
  email TEXT,
  notes TEXT,
  ship_to_address_line1 TEXT,
  ship_to_address_line2 TEXT,
  ship_to_address_line3 TEXT,
  ship_to_address_line4 TEXT,
  ship_to_address_line5 TEXT,
  ship_to_city TEXT,
  ship_to_state TEXT,
  ship_to_postal_code TEXT,
  ship_to_country TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  site_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  company_id INTEGER,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  description TEXT,
  special_type INTEGER,
  ship_to_street_line1 TEXT,
  ship_to_street_line2 TEXT,
  ship_to_street_line3 TEXT,
  ship_to_street_line4 TEXT,
  ship_to_street_line5 TEXT,
  external_ident TEXT,
  list_ident TEXT,
  parent_id INTEGER,
  sublevel INTEGER,
  display_index_next INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX idx_abmc_site_modified ON abmc_site (db_modified_tms);

CREATE TABLE abmc_unit (
  unit_id INTEGER UNIQUE,
  parent_id INTEGER,
  name TEXT,
  abbr TEXT,
  ratio TEXT,
  base_unit_id INTEGER,
  type_of_set INTEGER,
  is_hidden_bool INTEGER,
  sublevel INTEGER,
  unit_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  company_id INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  display_index_next INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX idx_abmc_unit_modified ON abmc_unit (db_modified_tms);

CREATE TABLE abmc_unit_default (
  unit_set_id INTEGER,
  unit_area INTEGER,
  default_unit_id INTEGER,
  unit_default_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  company_id INTEGER,
  PRIMARY KEY (unit_set_id, unit_area)
) STRICT;

CREATE TABLE abmc_categories (
  category_id INTEGER PRIMARY KEY AUTOINCREMENT,
  category_name TEXT,
  category_desc TEXT,
  parent_id INTEGER,
  sublevel INTEGER,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  display_index_next INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX idx_abmc_categories_modified ON abmc_categories (db_modified_tms);
CREATE INDEX idx_abmc_categories_parent ON abmc_categories (parent_id);

CREATE TABLE abmc_bar_code (
  record_id INTEGER,
  record_type_id INTEGER,
  bar_code TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  company_id INTEGER,
  UNIQUE (record_id, record_type_id)
) STRICT;
CREATE INDEX idx_abmc_bar_code_code ON abmc_bar_code (bar_code);

CREATE TABLE abmc_sn (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  sn TEXT,
  sn_qnty TEXT,
  modtimestamp_tms INTEGER,
  company_id INTEGER,
  item_id INTEGER,
  site_id INTEGER,
  expiration_date TEXT,
  rsb_id INTEGER
) STRICT;

-- The application writes the tables below. The library only reads them, each from end to end.

CREATE TABLE abmc_item_assembly_level_graph (item_id INTEGER, transaction_date TEXT) STRICT;

CREATE TABLE abmc_bill_lineitem (
  item_id INTEGER, target_id INTEGER, is_memorized_transaction_bool INTEGER) STRICT;
CREATE TABLE abmc_check_lineitem (
  item_id INTEGER, target_id INTEGER, is_memorized_transaction_bool INTEGER) STRICT;
CREATE TABLE abmc_credit_cardcharge_lineitem (
  item_id INTEGER, target_id INTEGER, is_memorized_transaction_bool INTEGER) STRICT;
CREATE TABLE abmc_credit_memo_lineitem (
  item_id INTEGER, target_id INTEGER, is_memorized_transaction_bool INTEGER) STRICT;
CREATE TABLE abmc_general_journal_lineitem (
  item_id INTEGER, target_id INTEGER, is_memorized_transaction_bool INTEGER) STRICT;
CREATE TABLE abmc_inventory_adjust_lineitem (
  item_id INTEGER, target_id INTEGER, is_memorized_transaction_bool INTEGER) STRICT;
CREATE TABLE abmc_invoice_lineitem (
  item_id INTEGER, target_id INTEGER, is_memorized_transaction_bool INTEGER) STRICT;
CREATE TABLE abmc_item_assembly_lineitem (
  item_id INTEGER, target_id INTEGER, is_memorized_transaction_bool INTEGER) STRICT;
CREATE TABLE abmc_purchase_order_lineitem (
  item_id INTEGER, target_id INTEGER, is_memorized_transaction_bool INTEGER) STRICT;
CREATE TABLE abmc_sales_order_lineitem (
  item_id INTEGER, target_id INTEGER, is_memorized_transaction_bool INTEGER) STRICT;
CREATE TABLE abmc_sales_receipt_lineitem (
  item_id INTEGER, target_id INTEGER, is_memorized_transaction_bool INTEGER) STRICT;
CREATE TABLE abmc_statement_charge_lineitem (
  item_id INTEGER, target_id INTEGER, is_memorized_transaction_bool INTEGER) STRICT;
