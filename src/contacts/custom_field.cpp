/*
 * Stores custom fields in abmc_custom_field, one text for each position under an owner's abm_id.
 * An element reads and writes its own row by both keys and tracks changes in a dirty flag. The
 * list leaves its work to kByOwner, whose Update calls back into the element's Add, Update and
 * Delete.
 */
#include <kavro/contacts/custom_field.h>

#include "core/child_table.h"

using namespace kavro;

namespace {

using Element = KAVROCustomFieldEditElement;
using Row = CustomFieldRow;

const Table<Row> kCustomFields{
    "abmc_custom_field",
    kVelmarTableCodes.Checking(Check::kChild),
    {
        Key("abm_id", &Row::abm_id),
        Key("position", &Row::position),
        Text("field", &Row::field),
    },
};

// Keyed by the owner alone, so one query finds all of its fields; position then decides where each
// one goes in the list.
const ChildTable<Element, Row> kByOwner{kCustomFields, "abm_id"};

}  // namespace

Status Element::Load(const char* abm_id, long position, DMTransaction* trans) {
  return Loading(Check::kChild, trans, [&](DMTransaction* held) {
    // Lowered before the load, so the element is not dirty even when the load fails.
    dirty_.Set(false);
    return kCustomFields.Load(row_, {abm_id, position}, held);
  });
}

Status Element::Add(DMTransaction* trans) { return SaveChild(kCustomFields, Write::kInsert, row_, dirty_, trans); }
Status Element::Update(DMTransaction* trans) { return SaveChild(kCustomFields, Write::kUpdate, row_, dirty_, trans); }
Status Element::Delete(DMTransaction* trans) { return DeleteChild(kCustomFields, row_, dirty_, trans); }

Status KAVROCustomFieldList::Load(const char* abm_id, DMTransaction* trans) {
  return kByOwner.Load(*this, abm_id, trans);
}

Status KAVROCustomFieldList::Update(const char* abm_id, DMTransaction* trans) {
  return kByOwner.Update(*this, abm_id, trans);
}

Status KAVROCustomFieldList::Delete(const char* abm_id, DMTransaction* trans) { return kByOwner.Delete(abm_id, trans); }

Status KAVROCustomFieldList::GetIterator(CustomFieldIterator** out) const { return NewIterator(*this, out); }
