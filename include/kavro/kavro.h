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
#include <kavro/lists/class.h>

// Contacts

// Names

// Items

// Pricing

// Payroll

// Maintenance
#include <kavro/maintenance/delete_count.h>
#include <kavro/maintenance/key_records.h>
