-- Price levels and price rules. Their amounts and dates are kept exactly as given.
-- Generated keys are never reused, since details outlive their scope, and they end where the library's ids do.

CREATE TABLE abmc_price_level (
  price_level_id INTEGER UNIQUE,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  name TEXT,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  value_pct TEXT,
  price_level_type INTEGER,
  price_level_abm_id TEXT,
  round_offset_amt TEXT,
  round_to_amount_amt TEXT,
  rounding_method_type INTEGER,
  company_id INTEGER,
  currency_id INTEGER REFERENCES abmc_currency (currency_id),
  migrated_to_rules_bool INTEGER
) STRICT;
CREATE INDEX idx_abmc_price_level_modified ON abmc_price_level (db_modified_tms);

CREATE TABLE abmc_price_level_item (
  price_level_id INTEGER,
  item_id INTEGER,
  computed_price_amt TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  company_id INTEGER,
  computed_price_pct TEXT,
  UNIQUE (price_level_id, item_id)
) STRICT;
CREATE INDEX idx_abmc_price_level_item_item ON abmc_price_level_item (item_id);

CREATE TABLE abmc_price_rule (
  price_rule_id INTEGER UNIQUE,
  name TEXT,
  price_rule_type INTEGER,
  round_offset_amt TEXT,
  round_to_amount_amt TEXT,
  rounding_method_type INTEGER,
  currency_id INTEGER REFERENCES abmc_currency (currency_id),
  description TEXT,
  from_date TEXT,
  to_date TEXT,
  qty_low TEXT,
  qty_max TEXT,
  calc_price_low TEXT,
  calc_price_max TEXT,
  calc_method_type INTEGER,
  value_pct TEXT,
  value_amt TEXT,
  unit_id INTEGER,
  is_less_cost_bool INTEGER,
  is_exclusive_bool INTEGER,
  is_hidden_bool INTEGER,
  is_deleted_bool INTEGER,
  is_delete_pending_bool INTEGER,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  company_id INTEGER,
  migrated_from_level_id INTEGER,
  include_inactive_for_overrides_bool INTEGER
) STRICT;
CREATE INDEX idx_abmc_price_rule_modified ON abmc_price_rule (db_modified_tms);

CREATE TABLE abmc_price_rule_item (
  price_rule_id INTEGER,
  item_id INTEGER,
  computed_price_amt TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  company_id INTEGER,
  UNIQUE (price_rule_id, item_id)
) STRICT;
CREATE INDEX idx_abmc_price_rule_item_modified ON abmc_price_rule_item (db_modified_tms);

CREATE TABLE abmc_price_rule_scope (
  price_rule_scope_id INTEGER PRIMARY KEY AUTOINCREMENT CHECK (price_rule_scope_id <= 2147483647),
  entity_type_id INTEGER,
  column_id INTEGER,
  operator_id INTEGER,
  value TEXT,
  price_rule_id INTEGER,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  company_id INTEGER,
  has_subitem_bool INTEGER,
  include_inactive_bool INTEGER
) STRICT;
CREATE INDEX idx_abmc_price_rule_scope_rule ON abmc_price_rule_scope (price_rule_id);
CREATE INDEX idx_abmc_price_rule_scope_modified ON abmc_price_rule_scope (db_modified_tms);

CREATE TABLE abmc_price_rule_scope_detail (
  price_rule_scope_id INTEGER,
  entity_id INTEGER,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  company_id INTEGER,
  price_rule_scope_detail_id INTEGER PRIMARY KEY AUTOINCREMENT CHECK (price_rule_scope_detail_id <= 2147483647),
  value TEXT
) STRICT;
CREATE INDEX idx_abmc_price_rule_scope_detail_scope ON abmc_price_rule_scope_detail (price_rule_scope_id);
CREATE INDEX idx_abmc_price_rule_scope_detail_modified ON abmc_price_rule_scope_detail (db_modified_tms);

CREATE TABLE abmc_price_rule_note (
  price_rule_note_id INTEGER PRIMARY KEY AUTOINCREMENT CHECK (price_rule_note_id <= 2147483647),
  note TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  timestamp_tms INTEGER,
  modtimestamp_tms INTEGER,
  company_id INTEGER
) STRICT;

CREATE TABLE abmc_price_rule_item_cf (
  price_rule_item_cf_id INTEGER UNIQUE,
  field_value TEXT
) STRICT;

CREATE TABLE abmc_price_rule_cust_cf (
  price_rule_cust_cf_id INTEGER UNIQUE,
  field_value TEXT
) STRICT;
