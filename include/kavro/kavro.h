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

// Maintenance
