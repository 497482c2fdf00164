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
#include <kavro/contacts/channel.h>
#include <kavro/contacts/contact.h>
#include <kavro/contacts/contacts_info.h>
#include <kavro/contacts/custom_field.h>
#include <kavro/contacts/field_info.h>

// Names

// Items

// Pricing

// Payroll

// Maintenance
