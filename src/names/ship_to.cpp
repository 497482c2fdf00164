#include <kavro/names/ship_to.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>
#include <utility>

#include "core/child_table.h"

using namespace kavro;

namespace {

using Element = KAVROShipToEditElement;
using Row = KAVROShipToElement;

constexpr int kMostAddAttempts = 100;

const Table<Row> kShipTos{
    "abmc_ship_to",
    kVelmarTableCodes.OnAdd(VelmarStatement({-1, ""})).OnUpdate(VelmarStatement(kVelmarAddFailed)),
    {
        AbmId("ship_to_abm_id", &Row::ship_to_abm_id).AsKey(),
        Stamps(&Row::db_modified_tms),
        Number("name_id", &Row::name_id),
        Date("expired_date", &Row::expired_date),
        Text("name", &Row::name),
        Text("address_line1", &Row::address_line1),
        Text("address_line2", &Row::address_line2),
        Text("address_line3", &Row::address_line3),
        Text("address_line4", &Row::address_line4),
        Text("address_line5", &Row::address_line5),
        Text("city", &Row::city),
        Text("state", &Row::state),
        Text("postal_code", &Row::postal_code),
        Text("country", &Row::country),
        Text("street_line1", &Row::street_line1),
        Text("street_line2", &Row::street_line2),
        Text("street_line3", &Row::street_line3),
        Text("street_line4", &Row::street_line4),
        Text("street_line5", &Row::street_line5),
    },
};

const Table<Row> kCurrentShipTos =
    kShipTos.By({"name_id"}, "expired_date IS NULL")
        .With(kVelmarTableCodes.OnLoad(TransactionStatement(kFetchFailed).NoRowIsSuccess()));

template <class... Texts>
auto Views(const Texts&... texts) {
  return std::tuple(std::string_view(texts)...);
}

auto ComparedTexts(const Row& row) {
  return Views(row.name, row.address_line1, row.address_line2, row.address_line3, row.address_line4, row.address_line5,
               row.city, row.state, row.postal_code, row.country, row.db_modified_tms);
}

auto StreetLines(const Row& row) {
  return Views(row.street_line1, row.street_line2, row.street_line3, row.street_line4, row.street_line5);
}

/// Inserts the row under a new abm id, and tries the next one while that is taken.
Status InsertUnderFreeAbmId(Row& row, DMTransaction* trans) {
  Status status;
  int attempts = 0;
  do {
    KAVRO_TRY(kShipTos.TakeAbmId(row, trans));
    KAVRO_TRY(StillValid(trans));
    status = kShipTos.DBAdd(row, trans);
  } while (++attempts < kMostAddAttempts && status.GetLongAttribute(kExtendedError) == ESQL::kDuplicateKey);
  if (attempts > 1) {
    Util::LogData()("Currently available abm id is not unique. Incrementing abm id %d times.", attempts);
  }
  return status;
}

Status DBExpireAll(long name_id, DMTransaction* trans) {
  return Execute(trans, TransactionStatement(kVelmarUpdateFailed),
                 "UPDATE abmc_ship_to SET expired_date = CAST(CURRENT UTC TIMESTAMP AS DATE) WHERE name_id = ?",
                 {name_id});
}

}  // namespace

Element& Element::operator=(const Element& other) noexcept {
  row_ = other.row_;
  add_undone_ = other.add_undone_;
  return *this;
}

void Element::Clear() {
  row_ = {};
  dirty_ = add_undone_ = {};
}

bool Element::operator==(const Element& other) const {
  return row_.company_id == other.row_.company_id && row_.name_id == other.row_.name_id &&
         ComparedTexts(row_) == ComparedTexts(other.row_);
}

long Element::SetShipToAbmId(const char* text) {
  dirty_.Raise();
  NoteSet(row_.ship_to_abm_id, kAbmIdSize, text, kAbmIdSize);
  const long refusal = CopyData(row_.ship_to_abm_id, text, kAbmIdSize);
  DBTrim(row_.ship_to_abm_id);
  if (refusal == 0) add_undone_.Set(false);
  return refusal;
}

Status Element::Load(const char* abm_id, DMTransaction* trans) {
  return Loading(Check::kChild, trans, [&](DMTransaction* held) {
    Row keyed{};
    const long refusal = CopyData(keyed.ship_to_abm_id, abm_id, kAbmIdSize);
    Clear();
    row_ = keyed;
    return IsNew() ? CopyStatus(refusal) : kShipTos.DBLoad(row_, held);
  });
}

Status Element::Add(DMTransaction* trans) {
  return Operation(Check::kChild, trans, [&](DMTransaction* held) -> Status {
    row_.company_id = 0;
    Row added = row_;
    KAVRO_TRY(InsertUnderFreeAbmId(added, held));
    KAVRO_TRY(StillValid(held));
    row_ = added;
    add_undone_.Raise();
    add_undone_.MarkSaved(held);
    dirty_.MarkSaved(held);
    return {};
  });
}

Status Element::Update(DMTransaction* trans) {
  return Operation(Check::kChild, trans, [&](DMTransaction* held) {
    row_.company_id = 0;
    Status status = kShipTos.DBUpdate(row_, held);
    KAVRO_TRY(status);
    KAVRO_TRY(StillValid(held));
    dirty_.MarkSaved(held);
    return status;
  });
}

Status Element::Expire(DMTransaction* trans) {
  return Operation(Check::kChild, trans, [&](DMTransaction* held) -> Status {
    if (IsNew()) return {};
    return Execute(held, VelmarStatement(kVelmarLoadFailed),
                   "UPDATE abmc_ship_to SET db_modified_tms = CURRENT UTC TIMESTAMP, "
                   "expired_date = CAST(CURRENT UTC TIMESTAMP AS DATE) WHERE ship_to_abm_id = ?",
                   {row_.ship_to_abm_id});
  });
}

KAVROShipToList& KAVROShipToList::operator=(const KAVROShipToList& other) {
  // The copies of changed addresses are clean, so the list answers for them.
  dirty_ = other.dirty_;
  if (other.IsDirty()) dirty_.Raise();
  entries_ = std::list(other.entries_);
  seen_ = other.seen_;
  return *this;
}

Status KAVROShipToList::Load(long name_id, DMTransaction* trans) {
  return Loading(Check::kIfGiven, trans, [&](DMTransaction* held) {
    Forget();
    Row row{};
    row.name_id = name_id;
    return kCurrentShipTos.ForEach(row, {name_id}, held, [&] {
      kCurrentShipTos.TrimFields(row);
      entries_.emplace_back().row_ = row;
      seen_.emplace(row.ship_to_abm_id);
      return Status();
    });
  });
}

Status KAVROShipToList::Complete(long name_id, DMTransaction* trans) {
  KAVROShipToList stored;
  KAVRO_TRY(stored.Load(name_id, trans));
  stored.entries_.remove_if([&](const Element& entry) { return HasSeen(entry) || FindEverAdded(LastAbmId(entry)); });
  entries_.splice(entries_.begin(), stored.entries_);
  seen_.merge(stored.seen_);
  return {};
}

Status KAVROShipToList::Update(long name_id, DMTransaction* trans) { return Save(name_id, Unseen::kExpire, trans); }

Status KAVROShipToList::Save(long name_id, Unseen unseen, DMTransaction* trans) {
  return Operation(Check::kIfGiven, trans, [&](DMTransaction* held) {
    const auto steps = [&] { return Merge(name_id, unseen, held); };
    // A caller with no level open has nothing to roll back, and must not lose its addresses to half a save.
    if (held && held->GetNestingLevel() == 0) return Atomically(held, steps);
    Status status = steps();
    if (held && status.Failed()) held->Rollback();
    return status;
  });
}

Status KAVROShipToList::Merge(long name_id, Unseen unseen, DMTransaction* trans) {
  const auto may_expire = [&](const Element& address) { return unseen == Unseen::kExpire || HasSeen(address); };
  KAVROShipToList stored;
  if (!std::ranges::all_of(entries_, &Element::IsNew)) {
    KAVRO_TRY(stored.Load(name_id, trans));
  } else if (unseen == Unseen::kExpire || !seen_.empty()) {
    // The list keeps no stored address, so one statement expires them all, unless some must stay.
    if (unseen == Unseen::kKeep) KAVRO_TRY(stored.Load(name_id, trans));
    if (std::ranges::all_of(stored.entries_, may_expire)) {
      KAVRO_TRY(DBExpireAll(name_id, trans));
      stored.Clear();
    }
  }

  struct Match {
    Element* stored;
    bool kept = false;
  };
  std::map<std::string_view, Match> matches;
  for (Element& entry : stored.entries_) matches.emplace(entry.row_.ship_to_abm_id, Match{&entry});

  for (Element& entry : entries_) {
    if (entry.IsNew()) {
      KAVRO_TRY(entry.Add(trans));
      seen_.emplace(entry.row_.ship_to_abm_id);
      continue;
    }
    const auto match = matches.find(entry.row_.ship_to_abm_id);
    if (match == matches.end()) {
      Util::LogFailure()(
          "Abm id specified for the shipto object to update, \t\t\t\t\t\t\t\t\t"
          "but the shipto object either does not exist or is \t\t\t\t\t\t\t\t\texpired.");
      return Status::GetFailed();
    }
    match->second.kept = true;
    seen_.emplace(entry.row_.ship_to_abm_id);
    const Element& before = *match->second.stored;
    if (entry != before || StreetLines(entry.row_) != StreetLines(before.row_)) KAVRO_TRY(entry.Update(trans));
    entry.dirty_.MarkSaved(trans);
  }
  for (const auto& [abm_id, match] : matches) {
    if (!match.kept && may_expire(*match.stored)) KAVRO_TRY(match.stored->Expire(trans));
  }
  dirty_.MarkSaved(trans);
  return {};
}

Status KAVROShipToList::Expire(long name_id, DMTransaction* trans) {
  return Operation(Check::kIfGiven, trans, [&](DMTransaction* held) { return DBExpireAll(name_id, held); });
}

Status KAVROShipToList::GetLatestDbModifiedTms(long name_id, char* out, short size, DMTransaction* trans) {
  return Loading(Check::kIfGiven, trans, [&](DMTransaction* held) -> Status {
    if (!out || std::cmp_less(size, sizeof(Row::db_modified_tms))) return Status::GetFailed();
    *out = '\0';
    char latest[256] = "";
    KAVRO_TRY(Execute(held, TransactionStatement(kQueryFailed),
                      "SELECT max(db_modified_tms) FROM abmc_ship_to WHERE name_id = ? AND expired_date IS NULL",
                      {name_id}, {latest}));
    if (!*latest) return kNoRowsReturned;
    return CopyData(out, latest, static_cast<unsigned>(size)) == 0 ? Status() : Status::GetFailed();
  });
}

Status KAVROShipToList::AddShipTo(const Element& address) {
  return Operation([&] {
    dirty_.Raise();
    entries_.push_back(address);
    return Status();
  });
}

const Element* KAVROShipToList::FindShipToInList(const Element& address) const {
  const auto found = std::ranges::find(entries_, address);
  return found == entries_.end() ? nullptr : &*found;
}

Element* KAVROShipToList::FindShipToInList(const Element& address) {
  return const_cast<Element*>(std::as_const(*this).FindShipToInList(address));
}

const Element* KAVROShipToList::FindEverAdded(const char* abm_id) const {
  if (!abm_id || !*abm_id) return nullptr;
  const auto found = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Element& entry) {
    return std::strcmp(entry.row_.ship_to_abm_id, abm_id) == 0;
  });
  return found == entries_.rend() ? nullptr : &*found;
}

const Element* KAVROShipToList::Index(const char* abm_id) const {
  const Element* found = FindEverAdded(abm_id);
  return found && !found->IsNew() ? found : nullptr;
}

Element* KAVROShipToList::Index(const char* abm_id) { return const_cast<Element*>(std::as_const(*this).Index(abm_id)); }

Status KAVROShipToList::GetIterator(ShipToIterator** out) { return NewIterator(entries_, out); }
Status KAVROShipToList::GetIterator(ConstShipToIterator** out) const { return NewIterator(entries_, out); }

bool KAVROShipToList::IsDirty() const { return dirty_.IsRaised() || std::ranges::any_of(entries_, &Element::IsDirty); }

void KAVROShipToList::Clear() {
  entries_.clear();
  dirty_.Set(false);
}

void KAVROShipToList::Forget() {
  Clear();
  seen_.clear();
}
