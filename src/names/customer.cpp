#include <kavro/names/customer.h>

#include <cstring>
#include <utility>

#include "core/display_order.h"
#include "names/name_table.h"

using namespace kavro;

namespace {

using Element = KAVROCustomerEditListElement;
using Row = KAVROCustomerElement;

const TradingNameTable<Row> kCustomers{
    "abmc_customer_user",
    {
        TradingNameUserColumns("customer_id", "customer_abm_id"),
        Number("customer_type_id", &Row::customer_type_id),
        Number("tax_item_id", &Row::tax_item_id),
        Number("price_level_id", &Row::price_level_id),
        Number("job_type_id", &Row::job_type_id),
        Number("payment_method_id", &Row::payment_method_id),
        Number("root_id", &Row::root_id),
        Number("is_imported_bool", &Row::is_imported),
        Text("resale_num", &Row::resale_num),
        Text("job_description", &Row::job_description),
        Number("job_status_type", &Row::job_status_type),
        Date("job_start_date", &Row::job_start_date),
        Date("job_projected_end_date", &Row::job_projected_end_date),
        Date("job_end_date", &Row::job_end_date),
        Text("ship_to_abm_id", &Row::ship_to_abm_id),
        Number("last_send_method_type", &Row::last_send_method_type),
        Number("ipn_settings_info", &Row::ipn_settings_info),
        Number("ipn_payment_option", &Row::ipn_payment_option),
    },
    "abmc_customer_internal",
    {
        TradingNameInternalColumns("customer_id"),
        Amount("estimate_total_amt", &Row::estimate_total_amt),
        Number("has_unbilled_reimbursable_bool", &Row::has_unbilled_reimbursable),
        Number("root_dependency_count", &Row::root_dependency_count),
    },
};

/// For the accessors that cannot return a status.
bool IsLoaded(const Status& load) {
  if (load.Failed()) Util::LogFailure()("Error loading the ship to list for customer.");
  return load.Succeeded();
}

}  // namespace

template <class Save>
Status Element::KeepingDefaultOnFailure(const Save& save) {
  char named[kAbmIdSize];
  std::memcpy(named, row_.ship_to_abm_id, kAbmIdSize);
  Status status = save();
  if (status.Failed() && std::strcmp(named, row_.ship_to_abm_id) != 0) {
    // The address keeps what the failed save gave it, so it stays the default by what it holds, as a new one is.
    if (const KAVROShipToEditElement* chosen = ship_tos_.FindEverAdded(row_.ship_to_abm_id)) {
      pending_default_.Make(*this) = *chosen;
    }
    std::memcpy(row_.ship_to_abm_id, named, kAbmIdSize);
  }
  return status;
}

Status Element::Load(long id, DMTransaction* trans) {
  return LoadName(*this, row_, id, trans, [&](DMTransaction* held) {
    KAVRO_TRY_ROW(kCustomers.DBLoad(row_, held));
    return LoadChildren(held);
  });
}

Status Element::LoadUser(long id, DMTransaction* trans) {
  return LoadName(*this, row_, id, trans, [&](DMTransaction* held) {
    KAVRO_TRY(kCustomers.user.DBLoad(row_, held));
    return LoadChildren(held);
  });
}

Status Element::LoadInternal(long id, DMTransaction* trans) {
  return LoadName(*this, row_, id, trans, [&](DMTransaction* held) { return kCustomers.internal.DBLoad(row_, held); });
}

Status Element::LoadChildren(DMTransaction* trans) {
  KAVRO_TRY(StillValid(trans));
  KAVRO_TRY(custom_fields_.Load(row_.abm_id, trans));
  KAVRO_TRY(kCustomers.LoadContacts(*this, trans));
  ship_tos_stale_ = true;
  return {};
}

Status Element::Add(DMTransaction* trans) {
  return KeepingDefaultOnFailure([&] {
    return Listing::Added(*this, Operation(Check::kUsable, trans, [&](DMTransaction* held) {
      KAVRO_TRY(SaveShipTos(held));
      row_.company_id = 0;
      KAVRO_TRY(kCustomers.user.TakeAbmId(row_, held));
      KAVRO_TRY(kCustomers.user.DBAdd(row_, held));
      KAVRO_TRY(StillValid(held));
      KAVRO_TRY(custom_fields_.Update(row_.abm_id, held));
      KAVRO_TRY(StillValid(held));
      KAVRO_TRY(kCustomers.AddContacts(*this, held));
      return kCustomers.FinishAdd(row_, changed_, held);
    }));
  });
}

Status Element::Update(DMTransaction* trans) {
  if (Listing::IsListed(*this)) return SaveListed(*this, trans);
  return KeepingDefaultOnFailure([&] {
    return Operation(Check::kUsable, trans, [&](DMTransaction* held) {
      row_.company_id = 0;
      if (!row_.is_deleted) KAVRO_TRY(SaveShipTos(held));
      return kCustomers.Update(*this, held, [&](const Status& so_far) {
        KAVRO_TRY(StillValid(held));
        return so_far;
      });
    });
  });
}

Status Element::Delete(DMTransaction* trans) {
  if (Listing::IsListed(*this)) return DeleteListed(*this, trans);
  const bool is_root = row_.id == row_.root_id;
  Status status = DeleteInOwnTransaction("KAVROCustomerEditListElement::Delete", trans, [&](DMTransaction* held) {
    row_.company_id = 0;
    KAVRO_TRY(kCustomers.RetireChildren(*this, held));
    if (is_root) KAVRO_TRY(KAVROShipToList().Update(row_.root_id, held));
    return kCustomers.DBDelete(row_, held);
  });
  if (status.Succeeded() && is_root) {
    // Stale and not merely empty, since the caller may yet roll back.
    ship_tos_.Forget();
    ship_tos_stale_ = true;
    pending_default_.Reset();
  }
  return status;
}

Status Element::RepairMissingInternal(long id, DMTransaction* trans) {
  return LoadName(*this, row_, id, trans, [&](DMTransaction* held) {
    Status status = kCustomers.Repair(*this, held);
    ship_tos_stale_ = status.Succeeded();
    return status;
  });
}

void Element::Clear() {
  ClearTradingName();
  ship_tos_.Forget();
  ship_tos_stale_ = false;
  pending_default_.Reset();
}

Status Element::ConvertDate(DBMgr::IDBFileMgr* file) { return kCustomers.ConvertDate(file); }

Status Element::BatchLoadDispIndex(DisplayIndexNextTag* tags, int count, DMTransaction* trans) {
  return LoadDisplayOrder(kCustomers.internal, tags, count, trans);
}

Status Element::UpdateDispIndex(const std::vector<DisplayIndexNextTag>& tags, DMTransaction* trans) {
  return UpdateDisplayOrder(kCustomers.internal, tags, trans);
}

// The addresses

Status Element::LoadStaleShipTos() const {
  if (!ship_tos_stale_) return {};
  KAVRO_TRY(
      Loading(Check::kUsable, nullptr, [&](DMTransaction* held) { return ship_tos_.Complete(row_.root_id, held); }));
  ship_tos_stale_ = false;
  return {};
}

const KAVROShipToList* Element::GetShipToList() const {
  IsLoaded(LoadStaleShipTos());
  return &ship_tos_;
}

KAVROShipToList* Element::GetShipToList() { return const_cast<KAVROShipToList*>(std::as_const(*this).GetShipToList()); }

const KAVROShipToEditElement* Element::FindDefaultShipTo() const {
  if (!pending_default_) return ship_tos_.FindEverAdded(row_.ship_to_abm_id);
  if (const KAVROShipToEditElement* found = ship_tos_.FindShipToInList(*pending_default_)) return found;
  // Any write of the address has made its company id 0.
  KAVROShipToEditElement written = *pending_default_;
  written.SetCompanyId(0);
  return ship_tos_.FindShipToInList(written);
}

const KAVROShipToEditElement* Element::GetDefaultShipTo() const {
  return IsLoaded(LoadStaleShipTos()) ? FindDefaultShipTo() : nullptr;
}

KAVROShipToEditElement* Element::GetDefaultShipTo() {
  return const_cast<KAVROShipToEditElement*>(std::as_const(*this).GetDefaultShipTo());
}

Status Element::SetDefaultShipTo(const KAVROShipToEditElement& address) {
  return Operation([&]() -> Status {
    Raise(*this, changed_.user);
    KAVRO_TRY(LoadStaleShipTos());
    char abm_id[kAbmIdSize];
    KAVRO_TRY(CopyStatus(address.GetShipToAbmId(abm_id)));
    if (!(*abm_id ? ship_tos_.Index(abm_id) : ship_tos_.FindShipToInList(address))) {
      KAVRO_TRY(ship_tos_.AddShipTo(address));
    }
    SetShipToAbmId(abm_id);
    if (!*abm_id) pending_default_.Make(*this) = address;
    return {};
  });
}

void Element::ClearDefaultShipTo() {
  NoteSet(row_.ship_to_abm_id, kAbmIdSize);
  row_.ship_to_abm_id[0] = '\0';
  pending_default_.Reset();
}

long Element::SetShipToAbmId(const char* text) {
  Raise(*this, changed_.user);
  NoteSet(row_.ship_to_abm_id, kAbmIdSize, text, kAbmIdSize);
  const long refusal = CopyData(row_.ship_to_abm_id, text, kAbmIdSize);
  DBTrim(row_.ship_to_abm_id);
  if (refusal == 0) pending_default_.Reset();
  return refusal;
}

void Element::TakeListed(const Element& from, Element& into) {
  into.ship_tos_ = from.ship_tos_;
  into.pending_default_ = from.pending_default_;
}

Status Element::SaveShipTos(DMTransaction* trans) {
  const KAVROShipToEditElement* chosen = FindDefaultShipTo();
  if (pending_default_ && !chosen) return Status::GetFailed();
  Status status;
  if (ship_tos_.IsDirty()) status = ship_tos_.Save(row_.root_id, KAVROShipToList::Unseen::kKeep, trans);

  const char* abm_id = chosen ? KAVROShipToList::LastAbmId(*chosen) : "";
  if (*abm_id && std::strcmp(abm_id, row_.ship_to_abm_id) != 0) SetShipToAbmId(abm_id);
  return status;
}
