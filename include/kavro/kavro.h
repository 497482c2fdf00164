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
#include <kavro/payroll/direct_deposit.h>
#include <kavro/payroll/employee.h>
#include <kavro/payroll/employee_children.h>
#include <kavro/payroll/employee_hr.h>
#include <kavro/payroll/employee_payroll.h>
#include <kavro/payroll/employee_tax.h>
#include <kavro/payroll/es_employee.h>

// Maintenance
