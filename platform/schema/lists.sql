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
