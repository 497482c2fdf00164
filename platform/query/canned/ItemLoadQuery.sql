-- Every item, deleted ones too.
@select_items@
ORDER BY u.item_id
