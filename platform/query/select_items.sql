-- What the canned item queries share. The NULL is a column that nobody reads.
SELECT assembly_build_point_qnty, asset_account_id, cogs_account_id, deposit_type, description, is_deleted_bool,
       is_delete_pending_bool, is_group_bool, is_hidden_bool, is_pass_thru_bool, u.item_id, item_type,
       u.modtimestamp_tms, name, on_hand_qnty, on_order_qnty, parent_id, post_account_id, print_grouped_bool,
       purchase_description, reorder_point_qnty, sales_order_qnty, sales_price_amt, sales_price_pct, sales_price_qnty,
       special_type, sublevel, timestamp_tms, is_amt_incl_tax_bool, is_used_on_purchase_trans_bool,
       sales_tax_return_line_num, purchase_tax_code_id, gross_sales_price_amt, gross_sales_price_pct,
       gross_sales_price_qnty, gross_unit_price_amt, gross_unit_price_qnty, purchase_date, asset_manager_num,
       unit_cost_amt, unit_cost_qnty, sales_tax_code_id, payment_method_id, tax_agency_id, preferred_vendor_id,
       category_id, was_imported_bool, is_new_bool, cost_basis_amt, accumulated_depreciation_amt, book_value_amt,
       sale_date, location, purchase_description2, average_cost_qnty, notes, po_num, sale_expense_amt, serial_num,
       num_grouped_items, vendor_MFG, warranty_expire_date, manufacturer_part_num,
       to_be_built_by_pending_build_txns_qnty, required_by_pending_build_txns_qnty, unit_set_id, list_ident,
       i.external_ident, has_attachments_bool, markup_amt, markup_pct, action_markup, action_if_sn_non_unique,
       action_if_sn_missing, action_if_sn_mandatory, is_sn_lot_num_enabled, expiration_date_state,
       action_if_sn_not_available, class_id, action_if_exp_date_blank, NULL, reorder_inventory_qnty,
       reorder_assembly_qnty, before_override_unit_cost_amt, pref_cost_override, pref_assembly_markup
FROM abmc_item_user u CROSS JOIN abmc_item_internal i ON i.item_id = u.item_id
