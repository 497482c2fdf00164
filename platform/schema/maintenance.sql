CREATE TABLE abmc_velmar_deletecount_map (
  velmar_type INTEGER,
  record_id INTEGER,
  delete_count INTEGER,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  company_id INTEGER,
  UNIQUE (velmar_type, record_id)
) STRICT;

CREATE TABLE abmc_master_key (
  master_key_id INTEGER UNIQUE,
  user_encrypt_master_key TEXT,
  seed_value BLOB,
  master_key_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  company_id INTEGER
) STRICT;

CREATE TABLE abmc_admin_master_key (
  admin_master_key_id INTEGER UNIQUE,
  admin_encrypt_master_key TEXT,
  admin_master_key_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  company_id INTEGER
) STRICT;

CREATE TABLE abmc_key_permissions (
  key_permissions_id INTEGER UNIQUE,
  cc_num_key TEXT,
  key_permissions_abm_id TEXT,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  company_id INTEGER,
  pin_reset_key TEXT,
  pin_reset_key_tms TEXT
) STRICT;
