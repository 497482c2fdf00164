// The whole API of KAVRO.
#pragma once

// Core
#include <kavro/core/display_index.h>
#include <kavro/core/edit_list.h>
#include <kavro/core/element.h>
#include <kavro/core/status_codes.h>
#include <kavro/platform/company_file.h>

// Accounts
#include <kavro/accounts/account.h>
#include <kavro/accounts/account_association.h>
#include <kavro/accounts/account_list.h>
#include <kavro/accounts/currency.h>
#include <kavro/accounts/exchange_rate.h>

// The small lists
#include <kavro/contacts/attributes_definition.h>
#include <kavro/lists/class.h>
#include <kavro/lists/custom_style.h>
#include <kavro/lists/customer_message.h>
#include <kavro/lists/list_review.h>
#include <kavro/lists/memorized_report.h>
#include <kavro/lists/memorized_transaction.h>
#include <kavro/lists/payment_method.h>
#include <kavro/lists/sales_rep.h>
#include <kavro/lists/sales_tax_code.h>
#include <kavro/lists/shipping_method.h>
#include <kavro/lists/terms.h>
#include <kavro/lists/todo.h>
#include <kavro/lists/types.h>

// Contacts
#include <kavro/contacts/channel.h>
#include <kavro/contacts/contact.h>
#include <kavro/contacts/contacts_info.h>
#include <kavro/contacts/custom_field.h>
#include <kavro/contacts/field_info.h>

// Names
#include <kavro/names/credit_card_info.h>
#include <kavro/names/customer.h>
#include <kavro/names/other_name.h>
#include <kavro/names/ship_to.h>
#include <kavro/names/vendor.h>
#include <kavro/names/vendor_bank_account.h>

// Items
#include <kavro/items/bar_code.h>
#include <kavro/items/category.h>
#include <kavro/items/fifo_lot.h>
#include <kavro/items/grouped_items.h>
#include <kavro/items/item.h>
#include <kavro/items/item_history.h>
#include <kavro/items/item_site.h>
#include <kavro/items/serial_number.h>
#include <kavro/items/site.h>
#include <kavro/items/unit.h>
#include <kavro/items/unit_default.h>

// Pricing
#include <kavro/pricing/price_level.h>
#include <kavro/pricing/price_level_item.h>
#include <kavro/pricing/price_rule.h>
#include <kavro/pricing/price_rule_filters.h>
#include <kavro/pricing/price_rule_item.h>
#include <kavro/pricing/price_rule_note.h>
#include <kavro/pricing/price_rule_scope.h>
#include <kavro/pricing/price_rule_scope_detail.h>
#include <kavro/pricing/price_rule_writer.h>

// Payroll
#include <kavro/payroll/direct_deposit.h>
#include <kavro/payroll/employee.h>
#include <kavro/payroll/employee_children.h>
#include <kavro/payroll/employee_hr.h>
#include <kavro/payroll/employee_payroll.h>
#include <kavro/payroll/employee_tax.h>
#include <kavro/payroll/es_employee.h>
#include <kavro/payroll/pay_schedule.h>
#include <kavro/payroll/payment_template.h>
#include <kavro/payroll/payroll_item.h>
#include <kavro/payroll/payroll_item_tax.h>

// Maintenance
#include <kavro/maintenance/delete_count.h>
#include <kavro/maintenance/key_records.h>
#include <kavro/maintenance/name_contacts.h>
#include <kavro/maintenance/sql_sort.h>
