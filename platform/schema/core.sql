-- The company database, one file per area. Amounts and dates are TEXT in their canonical form, and the name of a
-- date column ends in _date. A key that is written as NULL for 0 is a UNIQUE column, not the rowid.

-- The file's one row about itself.
CREATE TABLE kavro_file (
  clock TEXT NOT NULL,  -- the latest time that a committed row was stamped with
  key_check TEXT        -- identifies the key of the sensitive fields
) STRICT;
INSERT INTO kavro_file (clock) VALUES (strftime('%Y%m%d%H%M%f', 'now'));
