-- The items of which either half changed after a load stamp.
@select_items@
WHERE u.item_id IN (SELECT item_id FROM abmc_item_user WHERE db_modified_tms > :sybChangeDate
                    UNION ALL SELECT item_id FROM abmc_item_internal WHERE db_modified_tms > :sybChangeDate
                    -- The empty stamp is also earlier than a row that has none.
                    UNION ALL SELECT item_id FROM abmc_item_user WHERE db_modified_tms IS NULL AND :sybChangeDate = '')
ORDER BY u.item_id
