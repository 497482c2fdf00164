#include <kavro/contacts/contact.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/table.h"

using namespace kavro;

namespace {

using Element = KAVROContactEditElement;
using Row = KAVROContactElement;

/// A part of the person's name, or the title. Additional and extended contacts store an empty one as such; the insert
/// knows them by the alternate id, the update by the type.
template <size_t N>
Columns<Row> NameText(const char* name, char (Row::*member)[N]) {
  return Text(name, member).WrittenAs([](const Row& row, Write write, Input value) {
    const bool keeps_empty = write == Write::kInsert ? row.alternate_id != 0 : row.additional_contacts_type != 0;
    return keeps_empty && value.type == Input::kNull ? Input("") : value;
  });
}

Input ValueIfAlternate(const Row& row, Write, Input value) { return row.alternate_id != 0 ? value : Input(); }
Input ZeroIfAlternate(const Row& row, Write write, Input) { return ValueIfAlternate(row, write, 0); }

const Columns<Row> kAddressLines{
    Text("address_line1", &Row::address_line1), Text("address_line2", &Row::address_line2),
    Text("address_line3", &Row::address_line3), Text("address_line4", &Row::address_line4),
    Text("address_line5", &Row::address_line5),
};

const Columns<Row> kComparedTexts{
    NameText("salutation", &Row::salutation),
    NameText("first_name", &Row::first_name),
    NameText("middle_initial", &Row::middle_initial),
    NameText("last_name", &Row::last_name),
    Text("initials", &Row::initials),
    Text("company_name", &Row::company_name),
    NameText("title", &Row::title),
    Text("contact1", &Row::contact1),
    Text("contact2", &Row::contact2),
    Text("email", &Row::email),
    Text("emailCC", &Row::email_cc),
    Text("telephone_num1", &Row::telephone_num1),
    Text("telephone_num2", &Row::telephone_num2),
    Text("cellular_num", &Row::cellular_num),
    Text("fax_num", &Row::fax_num),
    Text("pager_num", &Row::pager_num),
    Text("pager_pin", &Row::pager_pin),
    kAddressLines,
    Text("city", &Row::city),
    Text("state", &Row::state),
    Text("postal_code", &Row::postal_code),
    Text("country", &Row::country),
    Text("note", &Row::note),
    Text("account_num", &Row::account_num),
};

const Columns<Row> kStamps = Stamps(&Row::db_created_tms, &Row::db_modified_tms).Untrimmed();
const Columns<Row> kExpiry = Date("expired_date", &Row::expired_date);

Table<Row> Contacts(const Columns<Row>& stamps, const Columns<Row>& expiry) {
  return {
      "abmc_contacts",
      kVelmarTableCodes.OnUpdate(VelmarStatement(kVelmarAddFailed)),
      {
          AbmId("contacts_abm_id", &Row::contacts_abm_id).AsKey(),
          stamps,
          Number("name_id", &Row::name_id).NullWhenZero(),
          expiry,
          kComparedTexts,
          Text("street_line1", &Row::street_line1),
          Text("street_line2", &Row::street_line2),
          Text("street_line3", &Row::street_line3),
          Text("street_line4", &Row::street_line4),
          Text("street_line5", &Row::street_line5),
          Number("alternate_id", &Row::alternate_id).NullWhenZero(),
          Number("additional_contacts_type", &Row::additional_contacts_type),
          Number("entity_id", &Row::entity_id).InsertOnly().NotRead().WrittenAs(ValueIfAlternate),
          Unheld<Row>("contact_type").InsertOnly().WrittenAs(ZeroIfAlternate),
          Unheld<Row>("is_primary").InsertOnly().WrittenAs(ZeroIfAlternate),
      },
  };
}

Table<Row> CurrentBy(ColumnNames keys) { return Contacts(kStamps.NotRead(), kExpiry).By(keys, "expired_date IS NULL"); }

const Table<Row> kContacts = Contacts(kStamps, kExpiry);
const Table<Row> kContactsKeepingExpiry = Contacts(kStamps, kExpiry.InsertOnly());
const Table<Row> kCurrent = CurrentBy({"name_id"});
const Table<Row> kAdditional = CurrentBy({"alternate_id", "additional_contacts_type"});
const Table<Row> kCurrentAbmId = kCurrent.OnlyAbmId();
const Table<Row> kAdditionalAbmId = kAdditional.OnlyAbmId();

constexpr const char* kExpire =
    "UPDATE abmc_contacts SET db_modified_tms = CURRENT UTC TIMESTAMP, "
    "expired_date = CAST(CURRENT UTC TIMESTAMP AS DATE) WHERE contacts_abm_id = ?";
constexpr const char* kDelete = "DELETE FROM abmc_contacts WHERE contacts_abm_id = ?";

/// The channels of an additional contact's field-info rows.
constexpr long kAdditionalChannels[] = {7, 0, 5, 1, 6};

bool SameTexts(const Columns<Row>& texts, const Row& a, const Row& b) {
  return std::ranges::all_of(texts.all(), [&](const Column& text) {
    const auto in = [&](const Row& row) { return reinterpret_cast<const char*>(&row) + text.offset; };
    return std::strncmp(in(a), in(b), text.size) == 0;
  });
}

/// A name need not have the contact, and a damaged one that has two must still load.
Status LoadIfUnique(const Table<Row>& current, Row& row, DMTransaction* trans) {
  Status status = current.DBLoad(row, trans);
  if (status.Failed() && status.GetLongAttribute(kExtendedError) != ESQL::kSeveralRows) return status;
  return StillValid(trans, kBadConnection);
}

}  // namespace

Status Element::Add(DMTransaction* trans) {
  if (Listing::IsListedPart(*this)) return OnStoredPart(*this, Check::kChild, trans, &Element::Add);
  return Operation(Check::kChild, trans, [&](DMTransaction* held) {
    KAVRO_TRY(AddRow(held));
    if (row_.additional_contacts_type == 0) return Saved({}, held);
    std::array<IDBFieldInfo, 5>& infos = field_infos_.Make(*this);
    for (size_t i = 0; i < infos.size(); ++i) {
      infos[i].SetChannelCategoryId(kAdditionalChannels[i]);
      infos[i].SetFieldValue("");
    }
    return Saved(AddFieldInfos(held), held);
  });
}

Status Element::AddNewContact(DMTransaction* trans) {
  if (Listing::IsListedPart(*this)) return OnStoredPart(*this, Check::kChild, trans, &Element::AddNewContact);
  return Operation(Check::kChild, trans, [&](DMTransaction* held) {
    KAVRO_TRY(AddRow(held));
    return Saved(AddFieldInfos(held), held);
  });
}

Status Element::Update(DMTransaction* trans) {
  if (Listing::IsListedPart(*this)) return OnStoredPart(*this, Check::kChild, trans, &Element::Update);
  return Operation(Check::kChild, trans, [&](DMTransaction* held) {
    TrimFields();
    KAVRO_TRY(LoadAbmId(held));
    return Saved(kContacts.DBUpdate(row_, held), held);
  });
}

Status Element::UpdateContacts(DMTransaction* trans) {
  if (Listing::IsListedPart(*this)) return OnStoredPart(*this, Check::kPresent, trans, &Element::UpdateContacts);
  return Operation(Check::kPresent, trans, [&](DMTransaction* held) {
    // The element of a snapshot holds no expired date, and a loaded one is the row's own.
    const bool expiry_given = row_.expired_date[0] != '\0' && !expiry_loaded_;
    const Status contact = (expiry_given ? kContacts : kContactsKeepingExpiry).DBUpdate(row_, held);
    KAVRO_TRY(contact);
    Status last;
    for (IDBFieldInfo& info : field_infos_.Make(*this)) KAVRO_TRY(last = info.Update(info.GetFieldInfoId(), held));
    return Saved(IsNoRecord(contact) ? contact : last, held);
  });
}

Status Element::AddOrUpdate(DMTransaction* trans) {
  if (Listing::IsListedPart(*this)) return OnStoredPart(*this, Check::kChild, trans, &Element::AddOrUpdate);
  return Operation(Check::kChild, trans, [&](DMTransaction* held) {
    TrimFields();
    KAVRO_TRY(LoadAbmId(held));
    return HasAbmId() ? Saved(kContacts.DBUpdate(row_, held), held) : Add(held);
  });
}

Status Element::AddOrUpdateContacts(DMTransaction* trans) {
  if (Listing::IsListedPart(*this)) return OnStoredPart(*this, Check::kChild, trans, &Element::AddOrUpdateContacts);
  return Operation(Check::kChild, trans, [&](DMTransaction* held) {
    TrimFields();
    KAVRO_TRY(LoadAbmId(held));
    return HasAbmId() ? UpdateContacts(held) : AddNewContact(held);
  });
}

Status Element::UpdateTxnContact(DMTransaction* trans) {
  if (Listing::IsListedPart(*this)) return OnStoredPart(*this, Check::kChild, trans, &Element::UpdateTxnContact);
  return Operation(Check::kChild, trans, [&](DMTransaction* held) -> Status {
    TrimFields();
    Row current{};
    current.name_id = row_.name_id;
    KAVRO_TRY(kCurrent.DBLoad(current, held));
    KAVRO_TRY(StillValid(held));
    if (SameTexts(kAddressLines, row_, current)) {
      MoveToCurrentRow(current.contacts_abm_id);
      return {};
    }
    // The element of a snapshot need not hold its expired date, and writing none would make the row current.
    if (HasAbmId() && !abm_id_unstored_.IsRaised()) {
      return Saved((row_.expired_date[0] ? kContacts : kContactsKeepingExpiry).DBUpdate(row_, held), held);
    }
    // Between the two steps the name has two current contacts.
    return Atomically(held, [&] {
      KAVRO_TRY(Add(held));
      return Saved(Expire(held), held);
    });
  });
}

Status Element::Expire(DMTransaction* trans) {
  if (Listing::IsListedPart(*this)) return OnStoredPart(*this, Check::kChild, trans, &Element::Expire);
  return Operation(Check::kChild, trans, [&](DMTransaction* held) { return Retire(kExpire, held); });
}

Status Element::DeleteContacts(DMTransaction* trans) {
  if (Listing::IsListedPart(*this)) return OnStoredPart(*this, Check::kPresent, trans, &Element::DeleteContacts);
  return Operation(Check::kPresent, trans, [&](DMTransaction* held) { return Retire(kDelete, held); });
}

Status Element::Load(const char* abm_id, DMTransaction* trans) {
  return Loading(Check::kChild, trans, [&](DMTransaction* held) -> Status {
    char key[kAbmIdSize];  // the argument may be the element's own field
    const long refusal = CopyData(key, abm_id, sizeof(key));
    Clear();
    if (refusal != 0) return abm_id ? Util::StatusCode{refusal, ""} : Status::kNullPtrArg;
    std::strcpy(row_.contacts_abm_id, key);
    Status status = HasAbmId() ? kContacts.DBLoad(row_, held) : Status();
    KAVRO_TRY(status);
    expiry_loaded_ = row_.expired_date[0] != '\0';
    KAVRO_TRY(StillValid(held, kBadConnection));
    return status;
  });
}

Status Element::LoadCurrent(long name_id, DMTransaction* trans) {
  return Loading(Check::kChild, trans, [&](DMTransaction* held) {
    Clear();
    row_.name_id = name_id;
    return LoadIfUnique(kCurrent, row_, held);
  });
}

Status Element::LoadAdditional(long alternate_id, short type, DMTransaction* trans) {
  return Loading(Check::kChild, trans, [&](DMTransaction* held) {
    Clear();
    KAVRO_TRY(kAdditional.SetKeys(row_, {alternate_id, type}));
    return LoadIfUnique(kAdditional, row_, held);
  });
}

void Element::Clear() {
  ClearRow(row_);
  dirty_.Set(false);
  abm_id_unstored_.Set(false);
  expiry_loaded_ = false;
}

void Element::TakeListed(const Element& from, Element& into) {
  if (from.field_infos_) into.field_infos_ = from.field_infos_;
  // A Load of the listed contact gave it a row whole, which the stored one now holds, with its expired date.
  if (from.expiry_loaded_) into.expiry_loaded_ = true;
}

bool Element::operator==(const Element& other) const {
  return row_.company_id == other.row_.company_id && row_.name_id == other.row_.name_id &&
         SameTexts(kComparedTexts, row_, other.row_);
}

long Element::SetExpiredDate(const char* date) {
  Raise(*this, dirty_);
  NoteSet(row_.expired_date, sizeof(row_.expired_date), date, sizeof(row_.expired_date));
  const long refusal = CopyData(row_.expired_date, date, sizeof(row_.expired_date));
  if (refusal == 0) expiry_loaded_ = false;
  return refusal;
}

/// Readies the record for a write.
void Element::TrimFields() {
  kContacts.TrimFields(row_);
  row_.company_id = 0;
}

/// From here on the element stands for the current row, or for none. Another row's expiry must not reach that one.
void Element::MoveToCurrentRow(const char* abm_id) {
  CopyData(row_.contacts_abm_id, abm_id, kAbmIdSize);
  abm_id_unstored_.Set(false);
  if (std::exchange(expiry_loaded_, false)) row_.expired_date[0] = '\0';
}

Status Element::LoadAbmId(DMTransaction* trans) {
  Status status = (row_.additional_contacts_type != 0 ? kAdditionalAbmId : kCurrentAbmId).DBLoad(row_, trans);
  if (status.Succeeded()) MoveToCurrentRow(IsNoRecord(status) ? "" : row_.contacts_abm_id);
  return status;
}

Status Element::AddRow(DMTransaction* trans) {
  TrimFields();
  KAVRO_TRY(kContacts.TakeAbmId(row_, trans));
  abm_id_unstored_.Raise();
  KAVRO_TRY(Listing::AtOwnRow(*this, kContacts.DBAdd(row_, trans)));
  abm_id_unstored_.MarkSaved(trans);
  return {};
}

Status Element::AddFieldInfos(DMTransaction* trans) {
  for (IDBFieldInfo& info : field_infos_.Make(*this)) {
    info.SetContactId(row_.contacts_abm_id);
    info.SetIsDeleted(0);
    info.SetCompanyId(0);
    KAVRO_TRY(info.Add(trans));
  }
  return {};
}

/// Ends a write, and answers its status unless the transaction was lost meanwhile.
Status Element::Saved(Status write, DMTransaction* trans) {
  KAVRO_TRY(write);
  KAVRO_TRY(StillValid(trans));
  dirty_.MarkSaved(trans);
  return write;
}

/// Runs the statement that expires or deletes the element's row, if it has one.
Status Element::Retire(const char* sql, DMTransaction* trans) {
  if (!HasAbmId()) {
    KAVRO_TRY(LoadAbmId(trans));
    KAVRO_TRY(StillValid(trans));
  }
  if (!HasAbmId()) return {};
  return Listing::AtOwnRow(*this, Execute(trans, VelmarStatement(kExpireFailed), sql, {row_.contacts_abm_id}));
}
