-- A row is current while its expired_date is NULL. A name's own contact has its name_id; its additional and extended
-- contacts have its id as their alternate_id.
CREATE TABLE abmc_contacts (
  contacts_abm_id TEXT UNIQUE,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  name_id INTEGER,
  expired_date TEXT,
  salutation TEXT,
  first_name TEXT,
  middle_initial TEXT,
  last_name TEXT,
  initials TEXT,
  company_name TEXT,
  title TEXT,
  contact1 TEXT,
  contact2 TEXT,
  email TEXT,
  emailCC TEXT,
  telephone_num1 TEXT,
  telephone_num2 TEXT,
  cellular_num TEXT,
  fax_num TEXT,
  pager_num TEXT,
  pager_pin TEXT,
  address_line1 TEXT,
  address_line2 TEXT,
  address_line3 TEXT,
  address_line4 TEXT,
  address_line5 TEXT,
  city TEXT,
  state TEXT,
  postal_code TEXT,
  country TEXT,
  note TEXT,
  account_num TEXT,
  street_line1 TEXT,
  street_line2 TEXT,
  street_line3 TEXT,
  street_line4 TEXT,
  street_line5 TEXT,
  alternate_id INTEGER,
  additional_contacts_type INTEGER,
  entity_id INTEGER,
  contact_type INTEGER,
  is_primary INTEGER
) STRICT;
CREATE INDEX idx_abmc_contacts_name ON abmc_contacts (name_id, expired_date);
CREATE INDEX idx_abmc_contacts_alternate ON abmc_contacts (alternate_id, additional_contacts_type, expired_date);

CREATE TABLE lm_field_info (
  field_info_id INTEGER PRIMARY KEY,
  field_value TEXT,
  is_deleted_bool INTEGER,
  channel_category_id INTEGER,
  contact_id TEXT,
  lead_id INTEGER,
  company_id INTEGER,
  db_created_tms TEXT,
  db_modified_tms TEXT,
  position INTEGER
) STRICT;
CREATE INDEX idx_lm_field_info_contact ON lm_field_info (contact_id);

CREATE TABLE abmc_contacts_channel (
  channel_category_id INTEGER UNIQUE,
  channel_category_name TEXT,
  is_default INTEGER,
  is_deleted_bool INTEGER,
  company_id INTEGER,
  db_created_tms TEXT,
  db_modified_tms TEXT
) STRICT;

CREATE TABLE abmc_contacts_info (
  channel_category_id INTEGER,
  field_value TEXT,
  position INTEGER,
  name_id INTEGER,
  is_deleted_bool INTEGER,
  company_id INTEGER,
  db_created_tms TEXT,
  db_modified_tms TEXT
) STRICT;
-- "No channel" and "no position" are values of the key like any other, so that a batch replaces such a row too.
CREATE UNIQUE INDEX idx_abmc_contacts_info_key
  ON abmc_contacts_info (name_id, ifnull(channel_category_id, ''), ifnull(position, ''));

CREATE TABLE abmc_custom_field (
  abm_id TEXT,
  position INTEGER,
  field TEXT,
  UNIQUE (abm_id, position)
) STRICT;
