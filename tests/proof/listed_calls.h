// The fixture of the tests that set the calls on an element from a list against the same calls on the loaded record.
#pragma once

#include <regex>
#include <string>
#include <vector>

#include "proof/listed.h"

class ListedCallsFixture : public ListedFixture {
 protected:
  using Contact = KAVROContactEditElement;

  /// Rows of these tables without the clock, and with made-up ids and ciphertexts masked.
  std::string Rows(const std::vector<std::string>& tables) {
    static const std::regex kMadeUp("AQAj777K[^|\\n]*|\\b[0-9A-Za-z]{16}\\b");
    std::string rows;
    for (const std::string& table : tables) {
      const std::string columns = Sql("SELECT group_concat('nullif(' || name || ', '''')') FROM pragma_table_info('" +
                                      table + "') WHERE name NOT IN ('db_modified_tms', 'db_created_tms')");
      rows += table + ": " + Sql("SELECT " + columns + " FROM " + table + " ORDER BY 1") + "\n";
    }
    return std::regex_replace(rows, kMadeUp, "<id>");
  }

  void Wipe(const std::vector<std::string>& tables) {
    for (const std::string& table : tables) Sql("DELETE FROM " + table);
  }

  /// Customer `id` with a contact in `city`, an additional contact, and custom fields at 0 and 1.
  void AddCustomer(long id, const std::string& city) {
    Customer customer;
    customer.SetNewCustomerId(id);
    customer.SetRootId(id);
    customer.SetName(("Customer " + std::to_string(id)).c_str());
    customer.GetCurrentContact()->SetNameId(id);
    customer.GetCurrentContact()->SetCity(city.c_str());
    customer.GetCurrentContact()->SetFirstName(("First" + std::to_string(id)).c_str());
    customer.GetCurrentContact()->SetEmail(("c" + std::to_string(id) + "@x").c_str());
    Contact& additional = *customer.GetAddlContact(0);
    additional.SetAlternateId(static_cast<int>(id));
    additional.SetAdditionalContactsType(1);
    additional.SetFirstName(("Extra" + std::to_string(id)).c_str());
    KAVROCustomFieldEditElement field;
    for (const long position : {0L, 1L}) {
      field.SetPosition(position);
      field.SetField(("field " + std::to_string(id) + "." + std::to_string(position)).c_str());
      EXPECT_OK(customer.GetCustomFields()->AddCustomField(field));
    }
    ASSERT_OK(customer.Add(trans));
  }

  Customer ListedCustomerNumber(long id) {
    return Listed<CustomerEDIterator>([&](auto out) { CustomerEditList().Load(out, trans); }, &Customer::GetCustomerId,
                                      id);
  }
  /// Customers 1 and 2 stored afresh, and customer `id` of them from the list, or loaded.
  Customer StoredCustomers(long id, bool listed) {
    Wipe(kCustomerTables);
    AddCustomer(1, "Leeds");
    AddCustomer(2, "York");
    Customer customer = ListedCustomerNumber(id);
    if (!listed) {
      EXPECT_OK(customer.Load(id, trans));
    }
    return customer;
  }

  const std::vector<std::string> kCustomerTables{"abmc_customer_user", "abmc_customer_internal", "abmc_contacts",
                                                 "lm_field_info",      "abmc_custom_field",      "abmc_ship_to"};
};
