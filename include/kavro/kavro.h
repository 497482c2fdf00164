// The whole API of KAVRO.
#pragma once

// Core
#include <kavro/core/display_index.h>
#include <kavro/core/edit_list.h>
#include <kavro/core/element.h>
#include <kavro/core/status_codes.h>
#include <kavro/platform/company_file.h>

// Accounts

// The small lists
#include <kavro/lists/class.h>

// Contacts

// Names

// Items

// Pricing

// Payroll
#include <kavro/payroll/pay_schedule.h>
#include <kavro/payroll/payment_template.h>
#include <kavro/payroll/payroll_item.h>
#include <kavro/payroll/payroll_item_tax.h>

// Maintenance
#include <kavro/maintenance/name_contacts.h>
#include <kavro/maintenance/sql_sort.h>
