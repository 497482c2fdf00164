/*
 * Times the loading and updating of current contacts, and the loading of their custom fields,
 * against hand-written statements. The column lists of those statements are read from the table's
 * own schema, so that they follow it. The updates write back what the last load left on either
 * side, so the load comparison has to run first.
 */
#include <kavro/contacts/contact.h>
#include <kavro/contacts/custom_field.h>

#include "bench.h"

// The hand-written statements name their index, so that a scan on KAVRO's side would show in the ratio.
BENCH_CASE(contacts) {
  constexpr long kCount = 100'000;
  DBMgr::DMTransaction* trans = bench.trans();
  KAVROContactEditElement contact;
  contact.SetFirstName("Margaret");
  contact.SetLastName("O'Hara");
  contact.SetCompanyName("Harbour Wholesale and Export");
  contact.SetEmail("margaret@harbour.example");
  contact.SetTelephoneNum1("555-0100");
  contact.SetAddressLine1("Harbour Wholesale and Export");
  contact.SetAddressLine2("12 Wharf Street");
  contact.SetCity("Dunedin");
  contact.SetPostalCode("9016");
  KAVROCustomFieldList values;
  for (const long position : {1, 2, 3}) {
    KAVROCustomFieldEditElement value;
    value.SetPosition(position);
    value.SetField("Southern region");
    Must(values.AddCustomField(value));
  }
  // Sixteen characters and a closing zero. copy() writes no zero of its own, so the last place
  // keeps the one from the initializer. Each call of owner_of overwrites the text of the one
  // before.
  char owner[17] = "";
  const auto owner_of = [&](long id) { return PlainAbmId(id).copy(owner, 16), owner; };
  bench.Prepare(1, kCount, [&](long id) {
    contact.SetNameId(id);
    Must(contact.Add(trans));
    Must(values.Update(owner_of(id), trans));
  });
  bench.Mirror();

  // What a load reads and an update writes.
  PlainStatement columns(bench.plain(),
                         "SELECT group_concat(name, ', '), group_concat(name || ' = ?', ', '), count(*) "
                         "FROM pragma_table_info('abmc_contacts') WHERE name NOT GLOB 'db_*' AND name NOT IN "
                         "('contacts_abm_id', 'name_id', 'entity_id', 'contact_type', 'is_primary')");
  // For two columns, city and email, the row would be "city, email", "city = ?, email = ?" and 2.
  // Both lists come from the same rows, so parameter i of the update belongs to column i - 1 of
  // the load.
  columns.Run();
  const std::string names = columns.Text(0);
  const std::string current =
      " FROM abmc_contacts INDEXED BY idx_abmc_contacts_name WHERE name_id = ? AND expired_date IS NULL";

  PlainStatement load(bench.plain(), "SELECT " + names + ", contacts_abm_id" + current);
  bench.Compare(
      "LoadCurrent", 1.5, 1, kCount, [&](long id) { Must(contact.LoadCurrent(id, trans)); },
      [&](long id) { Must(load.Run({id}) == 1); });

  // Both sides write what they have just loaded; the last column is the one number among them.
  PlainStatement find(bench.plain(), "SELECT contacts_abm_id" + current);
  PlainStatement write(bench.plain(), "UPDATE abmc_contacts SET " + std::string(columns.Text(1)) +
                                          ", db_modified_tms = ?, name_id = ? WHERE contacts_abm_id = ?");
  const int count = static_cast<int>(columns.Number(2));
  const auto update = [&](long id) {
    contact.SetNameId(id);
    Must(contact.Update(trans));
  };
  bench.Compare("Update", 1.5, 1, kCount, update, [&](long id) {
    Must(find.Run({id}) == 1);
    // `load` still holds the row of its last run. An empty text is bound as a null.
    for (int i = 1; i < count; ++i) {
      const char* text = load.Text(static_cast<size_t>(i - 1));
      write.Bind(i, *text ? PlainValue(text) : nullptr);
    }
    // The number, the stamp, the id and the key follow the texts. With a count of 3 the texts take
    // places 1 and 2, and these take 3 to 6.
    write.Bind(count, 0L);
    write.Bind(count + 1, "29990101000000.000");
    write.Bind(count + 2, id);
    write.Bind(count + 3, find.Text(0));
    write.Run();
  });

  PlainStatement load_values(bench.plain(),
                             "SELECT position, field FROM abmc_custom_field "
                             "INDEXED BY sqlite_autoindex_abmc_custom_field_1 WHERE abm_id = ?");
  const auto load_list = [&](long id) {
    // Emptied first, so that the three elements counted below come from this load.
    values.Clear();
    Must(values.Load(owner_of(id), trans));
    Must(values.NumElements() == 3);
  };
  bench.Compare("custom-field list Load", 1.5, 1, kCount, load_list,
                [&](long id) { Must(load_values.Run({PlainAbmId(id)}) == 3); });
}
