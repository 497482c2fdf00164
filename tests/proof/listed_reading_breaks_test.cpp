// What an element from a list reads, against the same record loaded: stored values of every kind and size, many
// rows, and a walk that outlives the file. And a contact's own write, or a name's save, after a failed commit or a
// level rolled back, then retried.

#include <kavro/lists/class.h>

#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "proof/listed_calls.h"
#include "proof/vendors.h"
#include "support/faults.h"

namespace {

using Class = KAVROClassEditListElement;

class ListedReadingBreaksTest : protected DiskFaults, public ListedCallsFixture {
 protected:
  static std::string Reads(const Class& record) {
    return TEXT(record, Name) + "|" + std::to_string(TEXT(record, Name).size()) + "|" +
           std::to_string(record.GetSublevel()) + "|" + std::to_string(record.GetParentId()) + "|" +
           std::to_string(record.GetTimestampTms()) + "|" + std::to_string(record.GetModtimestampTms()) + "|" +
           std::to_string(record.GetAttributesId()) + "|" + std::to_string(record.GetWasImported()) + "|" +
           std::to_string(record.GetIsHidden());
  }

  /// Class 1 loaded: its code, and what it reads when that is not below 0.
  std::string Loaded() {
    Class record;
    const long code = record.Load(1, trans).GetStatusCode();
    return std::to_string(code) + (code < 0 ? "" : " " + Reads(record));
  }

  /// Class 1 from the list: what it reads, or the code that ended the walk or the load before it.
  std::string Listed(bool by_mod_time) {
    ClassEDIterator* iterator = nullptr;
    ClassEditList list;
    const long code =
        (by_mod_time ? list.LoadElementsByModTime(&iterator, trans) : list.Load(&iterator, trans)).GetStatusCode();
    if (!iterator) return std::to_string(code);
    const std::unique_ptr<ClassEDIterator> owner(iterator);
    while (const Class* record = iterator->GetNext()) {
      if (record->GetClassId() == 1) return "0 " + Reads(*record);
    }
    return std::to_string(LastStatus().GetStatusCode());
  }
};

// Each value that a column may hold, stored by another process over class 1: the list must read what Load reads, and
// fail where Load fails (with its own code, the list's refusal of a text or number that does not fit). A byte or short
// column out of its range is cut to the field's type by the list, as it always was.
TEST_F(ListedReadingBreaksTest, EachStoredValueReadsAsTheLoadedRecord) {
  const std::vector<std::string> cases = {
      "name = NULL, sublevel = NULL, parent_id = NULL, timestamp_tms = NULL, was_imported_bool = NULL",
      "name = ''",
      "name = 'ab' || char(0) || 'cd'",
      "name = printf('%31s', 'x')",
      "name = printf('%32s', 'x')",
      "name = printf('%70000s', 'x')",
      "name = printf('%2200000s', 'x')",
      "name = 'Caf\u00e9'",
      "sublevel = 0, parent_id = 251, timestamp_tms = 252, was_imported_bool = 255, modtimestamp_tms = 256",
      "sublevel = 251, parent_id = 252, timestamp_tms = 255, was_imported_bool = 254, attributes_id = 1",
      "sublevel = 252, parent_id = -1, timestamp_tms = -252, is_hidden_bool = 251",
      "sublevel = 255, is_hidden_bool = 252",
      "sublevel = 256, is_hidden_bool = 250",
      "sublevel = -300, was_imported_bool = 0",
      "parent_id = 2147483647, timestamp_tms = -2147483648",
      "parent_id = 2147483648",
      "timestamp_tms = -2147483649",
  };
  for (const std::string& assign : cases) {
    Sql("DELETE FROM abmc_class");
    for (const long id : {1L, 2L}) {
      Class record;
      record.SetClassId(id);
      record.SetName(("Class " + std::to_string(id)).c_str());
      ASSERT_OK(record.Add(trans));
    }
    Sql("UPDATE abmc_class SET " + assign + " WHERE class_id = 1");
    const std::string loaded = Loaded();
    const std::string listed = Listed(false);
    if (loaded[0] == '-') {
      EXPECT_EQ(listed[0], '-') << assign << ": " << listed;
    } else {
      EXPECT_EQ(listed, loaded) << assign;
    }
  }
}

// A float of the account list, against the loaded account's.
TEST_F(ListedReadingBreaksTest, AStoredFloatReadsAsTheLoadedOne) {
  for (const std::string value : {"0", "2.5", "-0.1", "1e30", "3", "NULL", "16777217"}) {
    Sql("DELETE FROM abmc_account_user; DELETE FROM abmc_account_internal");
    StoreAccount();
    Sql("UPDATE abmc_account_internal SET service_charge_exch_rate = " + value + ", interest_exch_rate = " + value);
    Account loaded;
    ASSERT_OK(loaded.Load(1, trans));
    const Account listed = ListedAccount();
    EXPECT_EQ(listed.GetServiceChargeExchRate(), loaded.GetServiceChargeExchRate()) << value;
    EXPECT_EQ(listed.GetInterestExchRate(), loaded.GetInterestExchRate()) << value;
  }
}

// So many rows that several chunks hold them, some of them long: each reads as its loaded record, also when the walk
// goes on after the file is closed; and after GetNext answered null the element is still the last one read.
TEST_F(ListedReadingBreaksTest, ManyRowsReadAsTheirLoadedRecordsAfterTheFileIsClosed) {
  Sql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
      "INSERT INTO abmc_class (class_id, name, sublevel, parent_id, timestamp_tms) "
      "SELECT i, CASE WHEN i % 7 = 0 THEN NULL WHEN i % 5 = 0 THEN '' ELSE printf('%.*c', i % 32, 'n') END, "
      "i % 300, i * 40000 - 1000000000, -i FROM n");
  std::vector<std::string> loaded;
  for (const long id : {1L, 7L, 10L, 31L, 32L, 4999L, 30001L, 59999L, 60000L}) {
    Class record;
    ASSERT_OK(record.Load(id, trans));
    loaded.push_back(std::to_string(id) + " " + Reads(record));
  }
  ClassEDIterator* iterator = nullptr;
  ASSERT_OK(ClassEditList().Load(&iterator, trans));
  const std::unique_ptr<ClassEDIterator> owner(iterator);
  Close();
  std::vector<std::string> listed;
  const Class* last = nullptr;
  long count = 0;
  while (const Class* record = iterator->GetNext()) {
    ++count;
    last = record;
    for (const std::string& one : loaded) {
      if (one.starts_with(std::to_string(record->GetClassId()) + " ")) {
        listed.push_back(std::to_string(record->GetClassId()) + " " + Reads(*record));
      }
    }
  }
  EXPECT_EQ(count, 60000);
  EXPECT_EQ(listed, loaded);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(std::to_string(last->GetClassId()) + " " + Reads(*last), loaded.back());
}

using Write = Util::Status (KAVROContactEditElement::*)(DBMgr::DMTransaction*);
const std::vector<std::pair<const char*, Write>> kWrites = {
    {"Update", &KAVROContactEditElement::Update},
    {"UpdateContacts", &KAVROContactEditElement::UpdateContacts},
    {"AddOrUpdate", &KAVROContactEditElement::AddOrUpdate},
    {"AddOrUpdateContacts", &KAVROContactEditElement::AddOrUpdateContacts},
    {"UpdateTxnContact", &KAVROContactEditElement::UpdateTxnContact},
    {"Expire", &KAVROContactEditElement::Expire},
    {"DeleteContacts", &KAVROContactEditElement::DeleteContacts},
};

/// How the first try fails.
enum class Failure { kCommit, kRolledBack };

class ListedRetryBreaksTest : protected DiskFaults, public ListedCallsFixture {
 protected:
  using Vendor = KAVROVendorEditListElement;

  std::string Stored(const std::vector<std::string>& tables) {
    static const std::regex kGuid("\\{[0-9A-F-]{36}\\}");
    return std::regex_replace(Rows(tables), kGuid, "<guid>");
  }

  static std::string Reads(const Contact& contact) {
    return TEXT(contact, FirstName) + " " + TEXT(contact, LastName) + ", " + TEXT(contact, Email) + ", " +
           TEXT(contact, City) + ", " + TEXT(contact, AddressLine1) + ", expired " + TEXT(contact, ExpiredDate) +
           (contact.IsDirty() ? ", dirty" : ", clean");
  }

  /// Runs `write` so that it fails as `failure` says, then again: both answers. What the contact reads after each is
  /// left in last_reads; it holds only the list's columns, so it is not compared with the loaded one's.
  std::string FailThenRetry(Failure failure, const std::function<Util::Status()>& write,
                            const std::function<std::string()>& reads) {
    std::string outcome;
    if (failure == Failure::kCommit) {
      DiskFaults::FailSyncs(1);
      outcome = std::to_string(write().GetStatusCode());
      EXPECT_TRUE(DiskFaults::Heal());
    } else {
      EXPECT_EQ(trans->BeginTransaction(), 0);
      outcome = std::to_string(write().GetStatusCode());
      EXPECT_EQ(trans->Rollback(), 0);
    }
    last_reads = reads() + " | ";
    outcome += " " + std::to_string(write().GetStatusCode());
    last_reads += reads();
    return outcome;
  }

  std::string last_reads;
  const std::vector<std::string> kVendorTables{"abmc_vendor_user", "abmc_vendor_internal", "abmc_contacts",
                                               "lm_field_info", "abmc_custom_field"};
  const std::vector<std::string> kEmployeeTables{"abmc_employee",  "abmc_contacts",       "lm_field_info",
                                                 "es_employee",    "es_employee_payroll", "es_employee_tax",
                                                 "es_employee_hr", "es_direct_deposit"};

  /// Names 1 and 2 of the kind stored afresh, then name 2 from the list, its contacts changed by another process,
  /// and unless `listed`, loaded; `run` is given its contact and its own save.
  template <class Run>
  void WithName(int kind, bool listed, Run run) {
    if (kind == 0) {
      Customer two = StoredCustomers(2, true);
      Sql("UPDATE abmc_contacts SET city = 'Theirs', last_name = 'Theirs'");
      if (!listed) {
        EXPECT_OK(two.Load(2, trans));
      }
      run(
          *two.GetCurrentContact(), [&] { return two.Update(trans); }, [&] { return TEXT(two, Name); },
          [&](const char* name) { return two.SetName(name); }, kCustomerTables);
    } else if (kind == 1) {
      Wipe(kVendorTables);
      Wipe({"abmc_vendor_bank_account"});
      for (const long id : {1L, 2L}) EXPECT_OK(NewVendor(id).Add(trans));
      Vendor two =
          Listed<VendorEDIterator>([&](auto out) { VendorEditList().Load(out, trans); }, &Vendor::GetVendorId, 2);
      Sql("UPDATE abmc_contacts SET city = 'Theirs', last_name = 'Theirs'");
      if (!listed) {
        EXPECT_OK(two.Load(2, trans));
      }
      run(
          *two.GetCurrentContact(), [&] { return two.Update(trans); }, [&] { return TEXT(two, Name); },
          [&](const char* name) { return two.SetName(name); }, kVendorTables);
    } else {
      Wipe(kEmployeeTables);
      for (const long id : {1L, 2L}) {
        Employee employee;
        employee.SetEmployeeId(id);
        employee.SetName(("Employee " + std::to_string(id)).c_str());
        employee.GetCurrentContact()->SetNameId(id);
        employee.GetCurrentContact()->SetCity("Hull");
        EXPECT_OK(employee.Add(trans));
      }
      Employee two = Listed<EmployeeEDIterator>([&](auto out) { EmployeeEditList().Load(out, trans); },
                                                &Employee::GetEmployeeId, 2);
      Sql("UPDATE abmc_contacts SET city = 'Theirs', last_name = 'Theirs'");
      if (!listed) {
        EXPECT_OK(two.Load(2, trans));
      }
      run(
          *two.GetCurrentContact(), [&] { return two.Update(trans); }, [&] { return TEXT(two, Name); },
          [&](const char* name) { return two.SetName(name); }, kEmployeeTables);
    }
  }
};

const char* const kKinds[] = {"customer", "vendor", "employee"};

// Each contact write of a listed name's contact whose first try fails at its commit, or in a level that the caller
// rolls back, and is then retried: it must answer, read and store as on the loaded name's contact.
TEST_F(ListedRetryBreaksTest, AContactWriteRetriedAfterAFailureStoresAsOnTheLoadedName) {
  for (const Failure failure : {Failure::kCommit, Failure::kRolledBack}) {
    for (int kind = 0; kind < 3; ++kind) {
      for (const auto& [name, write] : kWrites) {
        const Write chosen = write;  // a lambda may not capture a structured binding
        std::vector<std::string> outcomes;
        for (const bool listed : {false, true}) {
          WithName(kind, listed, [&](Contact& contact, auto, auto, auto, const std::vector<std::string>& tables) {
            EXPECT_EQ(contact.SetEmail("own@x"), 0);
            EXPECT_EQ(contact.SetAddressLine1("Elsewhere"), 0);
            const std::string answers = FailThenRetry(
                failure, [&] { return (contact.*chosen)(trans); }, [&] { return Reads(contact); });
            outcomes.push_back(answers + "\n" + Stored(tables));
          });
        }
        EXPECT_EQ(outcomes[1], outcomes[0]) << name << " on a " << kKinds[kind] << "'s contact, "
                                            << (failure == Failure::kCommit ? "commit failed" : "rolled back");
      }
    }
  }
}

// The save of the listed name itself, renamed and with its contact changed, failed the same ways, then retried.
TEST_F(ListedRetryBreaksTest, ANameSaveRetriedAfterAFailureStoresAsTheLoadedName) {
  for (const Failure failure : {Failure::kCommit, Failure::kRolledBack}) {
    for (int kind = 0; kind < 3; ++kind) {
      std::vector<std::string> outcomes;
      for (const bool listed : {false, true}) {
        WithName(kind, listed,
                 [&](Contact& contact, auto save, auto name, auto rename, const std::vector<std::string>& tables) {
                   EXPECT_EQ(rename("Renamed"), 0);
                   EXPECT_EQ(contact.SetEmail("own@x"), 0);
                   const std::string answers =
                       FailThenRetry(failure, save, [&] { return name() + ": " + Reads(contact); });
                   outcomes.push_back(answers + "\n" + Stored(tables));
                 });
      }
      EXPECT_EQ(outcomes[1], outcomes[0])
          << "a " << kKinds[kind] << "'s save, " << (failure == Failure::kCommit ? "commit failed" : "rolled back");
    }
  }
}

}  // namespace
