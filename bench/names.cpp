/*
 * Measures customer operations one at a time, as whole lists and as copies of elements, mostly
 * against the same work in hand-written SQL. The first case times a thousand customers before it
 * adds the other 99,000, so that the cost of each operation on a large table can be set against
 * its cost on a small one; the list loads then run on the full table. The second case keeps and
 * copies listed elements. PlainCustomers holds the prepared statements for single customers, and
 * both cases share one list query.
 */
#include <kavro/names/customer.h>
#include <unistd.h>

#include <fstream>

#include "bench.h"

namespace {

using Customer = KAVROCustomerEditListElement;

/// A customer with a contact, two custom fields and a default address.
void AddCustomer(Customer& customer, long id, DBMgr::DMTransaction* trans) {
  // The callers reuse one element for many customers, so what the last one left, such as its two
  // custom fields, has to go before new values are set.
  customer.Clear();
  customer.SetNewCustomerId(id);
  customer.SetRootId(id);
  customer.SetName("Harbour Marine Supplies");
  customer.SetCreditLimitAmt("2500");
  customer.SetEndBalanceAmt("1234.50");
  customer.SetOpenDate("2021/03/04");
  // A reference into the customer, so what is set here is saved by the customer's own Add. The
  // contact has its own name id, which has to be set along with the customer's.
  KAVROContactEditElement& contact = *customer.GetCurrentContact();
  contact.SetNameId(id);
  contact.SetLastName("Okafor");
  contact.SetEmail("accounts@example.com");
  contact.SetAddressLine1("12 Quay Street");
  KAVROCustomFieldEditElement field;
  field.SetField("Northern region");
  // One field element serves for both positions, so the position has to be set before each call.
  // PlainCustomers writes the same positions, 1 and 2.
  for (const long position : {1, 2}) {
    field.SetPosition(position);
    Must(customer.GetCustomFields()->AddCustomField(field));
  }
  KAVROShipToEditElement address;
  address.SetNameId(id);
  address.SetName("Warehouse");
  address.SetAddressLine1("3 Dock Road");
  Must(customer.SetDefaultShipTo(address));
  // Comes last, since the contact, the custom fields and the address are saved with the customer.
  Must(customer.Add(trans));
}

/// The statements of a customer's operations, by hand.
struct PlainCustomers {
  // One generated id serves as the key text in the address, customer, field and contact tables.
  // Values go in the order of PlainTable's keys, then its varying columns: the address has its abm
  // id first, the customer its number first.
  void Add(long id) {
    const std::string_view abm_id = PlainAbmId(id);
    addresses.Insert({abm_id, id});
    users.Insert({id, abm_id});
    read_fields.Run({abm_id});
    for (const long position : {1, 2}) fields.Insert({abm_id, position});
    contacts.Insert({abm_id, id});
    internals.Insert({id});
  }

  void Load(long id) {
    // The select has to begin with customer_abm_id, as its first text is the key for the custom
    // fields. The contacts are found by the customer's number instead.
    read_halves.Run({id});
    read_fields.Run({read_halves.Text(0)});
    read_contact.Run({id});
    for (const long type : {1, 2}) read_additional.Run({id, type});
  }

  void Update(long id) {
    users.Update({id});
    read_abm_id.Run({id});
    // A view and not a copy, so read_abm_id must not run again before the last use of abm_id
    // below.
    const std::string_view abm_id = read_abm_id.Text(0);
    read_fields.Run({abm_id});
    for (const long position : {1, 2}) fields.Update({abm_id, position});
    find_contact.Run({id});
    // The current contact's key has to be looked up first, because only the customer's number is
    // known. The number is passed as well, since name_id is a varying column that the update
    // writes; left out, it would be set to the sample row's number.
    contacts.Update({find_contact.Text(0), id});
    internals.Update({id});
  }

  // Members are initialised in the order they are declared. The connection and the name lists have
  // to stand before the tables that use them, and the tables before the selects that call their
  // columns().
  sqlite3* db;
  const PlainTable::Names idents{"external_ident", "list_ident"};
  const PlainTable::Names unread_user{"db_modified_tms", "external_ident"};
  // Columns that are written on insert but left out of the update's SET list.
  const PlainTable::Names inserted_contact{"entity_id", "contact_type", "is_primary"};
  const PlainTable::Names unread_contact{"name_id", "db_modified_tms", "entity_id", "contact_type", "is_primary"};
  PlainTable users{db, "abmc_customer_user", {"customer_id"}, {"customer_abm_id"}, idents, unread_user};
  PlainTable internals{db, "abmc_customer_internal", {"customer_id"}, {}, idents, {"db_modified_tms"}};
  PlainTable contacts{db, "abmc_contacts", {"contacts_abm_id"}, {"name_id"}, inserted_contact, unread_contact};
  // Both columns are keys, so an update finds its row by the pair and rewrites the remaining
  // columns from the sample row.
  PlainTable fields{db, "abmc_custom_field", {"abm_id", "position"}};
  PlainTable addresses{db, "abmc_ship_to", {"ship_to_abm_id"}, {"name_id"}};
  PlainStatement read_fields{db, "SELECT position, field FROM abmc_custom_field WHERE abm_id = ?"};
  PlainStatement read_abm_id{db, "SELECT customer_abm_id FROM abmc_customer_user WHERE customer_id = ?"};
  PlainStatement read_halves{db, "SELECT " + users.columns() + ", " + internals.columns() +
                                     " FROM abmc_customer_user JOIN abmc_customer_internal USING (customer_id) "
                                     "WHERE customer_id = ?"};
  PlainStatement find_contact{db,
                              "SELECT contacts_abm_id FROM abmc_contacts WHERE name_id = ? AND expired_date IS NULL"};
  // contacts_abm_id is the table's key, and PlainTable leaves keys out of columns(), so it is
  // named here.
  PlainStatement read_contact{db, "SELECT contacts_abm_id, " + contacts.columns() +
                                      " FROM abmc_contacts WHERE name_id = ? AND expired_date IS NULL"};
  PlainStatement read_additional{
      db,
      "SELECT contacts_abm_id, expired_date, first_name, middle_initial, last_name, contact1, contact2 "
      "FROM abmc_contacts WHERE alternate_id = ? AND additional_contacts_type = ? AND expired_date IS NULL"};
};

// SQLite does not reorder the tables of a CROSS JOIN, so the customers are read first and the
// other two tables are looked up for each. The query gives 62 columns, which has to match the
// PlainRow that keeps its rows in the second case.
constexpr const char* kListQuery =
    "SELECT u.customer_id, end_balance_amt, estimate_total_amt, has_notes_bool, is_deleted_bool, "
    "is_delete_pending_bool, is_hidden_bool, job_status_type, u.modtimestamp_tms, name, parent_id, sublevel, "
    "timestamp_tms, transmit_memo_bool, customer_type_id, job_type_id, sales_tax_code_id, tax_item_id, sales_rep_id, "
    "terms_id, credit_limit_amt, is_imported_bool, resale_num, job_description, job_start_date, "
    "job_projected_end_date, job_end_date, payment_method_id, price_level_id, nonemployee_pay_period_end_date, "
    "has_unbilled_reimbursable_bool, country_num, attributes_id, currency_id, end_balance_home_amt, list_ident, "
    "i.external_ident, has_attachments_bool, class_id, ipn_settings_info, ipn_payment_option, address_line1, "
    "address_line2, address_line3, address_line4, address_line5, cellular_num, company_name, contact1, contact2, "
    "email, emailCC, fax_num, first_name, last_name, middle_initial, pager_num, salutation, telephone_num1, "
    "telephone_num2, account_num, title FROM abmc_customer_user u CROSS JOIN abmc_customer_internal i "
    "USING (customer_id) CROSS JOIN abmc_contacts ON name_id = u.customer_id AND expired_date IS NULL "
    "ORDER BY u.customer_id";

/// The memory that the process has in use. A list's rows lie in pages of their own, so that this grows by what the list
/// holds, whatever the allocator has kept from before.
double ResidentMegabytes() {
  // The second number in the file counts resident pages, and the first is read only to get past
  // it. With pages of 4096 bytes, 25,600 of them give 104.9 megabytes. If the file cannot be read,
  // the result is 0.
  std::ifstream statm("/proc/self/statm");
  size_t size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

}  // namespace

BENCH_CASE(names) {
  constexpr long kFew = 1'000;
  constexpr long kCount = 100'000;
  DBMgr::DMTransaction* trans = bench.trans();
  Customer customer;
  const auto add = [&](long id) { AddCustomer(customer, id, trans); };
  const auto load = [&](long id) { Must(customer.Load(id, trans)); };
  // Writes both halves, the custom fields and the contact. All customers are alike, so the element stands for any.
  const auto update = [&](long id) {
    customer.SetNewCustomerId(id);
    customer.GetCurrentContact()->SetNameId(id);
    Must(customer.Update(trans));
  };

  // These three have to run before the large Add, while the table holds at most 1,000 customers.
  // Load and Update work on the rows that the Add before them made.
  const double few_add = bench.Measure(1, kFew, add).yardsticks;
  const double few_load = bench.Measure(1, kFew, load).yardsticks;
  const double few_update = bench.Measure(1, kFew, update).yardsticks;

  // PlainCustomers needs a sample row in each of its five tables. AddCustomer has filled them all,
  // with its contact, custom fields and address.
  bench.Mirror();
  PlainCustomers plain{bench.plain()};
  const double many_add = bench.Compare("Add", 1.5, kFew + 1, kCount, add, [&](long id) { plain.Add(id); }).yardsticks;
  bench.Mirror();
  const double many_load = bench.Compare("Load", 1.5, 1, kCount, load, [&](long id) { plain.Load(id); }).yardsticks;
  const double many_update =
      bench.Compare("Update", 1.5, 1, kCount, update, [&](long id) { plain.Update(id); }).yardsticks;
  // With no level open a save is one unit, and so costs one commit, as it does in a level of its own.
  const auto update_in_a_level = [&](long id) {
    Must(trans->BeginTransaction() == 0);
    update(id);
    Must(trans->Commit() == 0);
  };
  bench.CompareUnits("Update with no level open, against a level each", 1.3, 1, 1000, update, update_in_a_level);
  // The first figure covers ids 1,001 to 100,000 and the second ids 1 to 1,000. A cost that does
  // not depend on the size of the table gives a ratio near 1.
  bench.Print("Add, 100,000 against 1,000 customers", many_add / few_add, 1.5);
  bench.Print("Load, 100,000 against 1,000 customers", many_load / few_load, 1.5);
  bench.Print("Update, 100,000 against 1,000 customers", many_update / few_update, 1.5);

  PlainStatement list(bench.plain(), kListQuery);
  double megabytes = 0;
  const auto walk = [&](long) {
    const double before = ResidentMegabytes();
    CustomerEDIterator* iterator = nullptr;
    CustomerEditList().Load(&iterator, trans);
    // Taken after the load and before the walk, while the iterator holds the list. The largest of
    // the five rounds is kept.
    megabytes = std::max(megabytes, ResidentMegabytes() - before);
    Must(Bench::Count(iterator) == kCount);
  };
  const double full = bench.Compare("list load and walk", 2, 1, 5, walk, [&](long) { list.Run(); }).yardsticks;
  bench.Print("list, megabytes held", megabytes, 100);

  // The time includes the ten changes.
  const double changed = bench
                             .Measure(1, 9,
                                      [&](long round) {
                                        // Round 9 changes customers 9, 10,009 and so on to 90,009.
                                        // Rounds never share a customer, and the count of ten
                                        // demands that the load leaves out those changed in
                                        // earlier rounds.
                                        for (long id = round; id <= kCount; id += kCount / 10) update(id);
                                        CustomerEDIterator* iterator = nullptr;
                                        CustomerEditList().LoadElementsByModTime(&iterator, trans);
                                        Must(Bench::Count(iterator) == 10);
                                      })
                             .yardsticks;
  bench.Print("load of 10 changed customers against a full load", changed / full, 0.1);
}

namespace {

/// A few of a customer's setters, of numbers and of texts, its contact's too.
void SetSome(Customer& customer, long id) {
  // Ids that differ by one give different values to every setter here, so going from one to the
  // next changes each field.
  const bool odd = (id & 1) != 0;
  customer.SetCustomerTypeId(id);
  customer.SetIsHidden(static_cast<short>(odd));
  Must(customer.SetCreditLimitAmt(odd ? "2500" : "3000") == 0);
  Must(customer.SetJobDescription(odd ? "Refit" : "Survey") == 0);
  Must(customer.GetCurrentContact()->SetEmail(odd ? "yard@example.com" : "office@example.com") == 0);
}

}  // namespace

BENCH_CASE(listed_names) {
  constexpr long kCount = 10'000;
  DBMgr::DMTransaction* trans = bench.trans();
  Customer customer;
  bench.Prepare(1, kCount, [&](long id) { AddCustomer(customer, id, trans); });
  bench.Mirror();

  PlainStatement list(bench.plain(), kListQuery);
  bench.Compare(
      "list walked, keeping a copy of each element", 1.5, 1, 9,
      [&](long) {
        // Each element is copied into kept, and the copies outlast the iterator, which is deleted
        // before kept is. GetNext returns null at the end of the list.
        std::vector<Customer> kept;
        CustomerEDIterator* loaded = nullptr;
        CustomerEditList().Load(&loaded, trans);
        const std::unique_ptr<CustomerEDIterator> iterator(loaded);
        while (const Customer* element = iterator->GetNext()) kept.push_back(*element);
        Must(kept.size() == kCount);
      },
      [&](long) {
        // 62 is the number of columns in kListQuery and 1536 the room for a row's texts. CopyRow
        // insists on the exact number of columns and on texts that fit with their terminators.
        std::vector<PlainRow<62, 1536>> kept;
        Must(list.Keep(kept) == kCount);
      });

  // The iterator's own element, as GetNext gives it.
  CustomerEDIterator* loaded = nullptr;
  CustomerEditList().Load(&loaded, trans);
  // Has to live until the comparison is done, because listed points to an element that belongs to
  // it.
  const std::unique_ptr<CustomerEDIterator> iterator(loaded);
  const Customer* listed = iterator->GetNext();
  // Loads the same customer on its own, so that the comparison has one element from a list and one
  // from a single load, both with the same id.
  Must(customer.Load(listed->GetCustomerId(), trans));
  bench.CompareCopies("customer", 20'000, *listed, customer, SetSome);
}
