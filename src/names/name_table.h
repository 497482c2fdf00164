// The stored side of what names share: their common columns, and the steps of customers and vendors with children.
#pragma once

#include <kavro/names/name.h>

#include "contacts/contact_list.h"
#include "core/split_table.h"

namespace kavro {

Columns<NameRow> NameUserColumns(const char* key, const char* abm_id);
Columns<NameRow> NameInternalColumns(const char* key);
Columns<TradingNameRow> TradingNameUserColumns(const char* key, const char* abm_id);
Columns<TradingNameRow> TradingNameInternalColumns(const char* key);

/// The parts of a name that the save of an element from a list takes from it.
template <class Element>
std::vector<ListedPart> NameParts() {
  return {PartOf<Element>([](Element & name) -> auto& { return CurrentContact::Of(name); })};
}

/// The tables of customers or of vendors.
template <class Row>
class TradingNameTable : public SplitTable<Row> {
 public:
  using SplitTable<Row>::SplitTable;

  template <class Base>
  static Status LoadContacts(TradingName<Base, Row>& name, DMTransaction* trans) {
    KAVRO_TRY(name.contact_.Make(name).LoadCurrent(name.row_.id, trans));
    KAVRO_TRY(name.additional_contacts_[0].Make(name).LoadAdditional(name.row_.id, 1, trans));
    return name.additional_contacts_[1].Make(name).LoadAdditional(name.row_.id, 2, trans);
  }

  template <class Base>
  static Status AddContacts(TradingName<Base, Row>& name, DMTransaction* trans) {
    KAVRO_TRY(name.contact_.Make(name).Add(trans));
    for (Lazy<KAVROContactEditElement>& contact : name.additional_contacts_) {
      if (contact->GetAdditionalContactsType() != 0) KAVRO_TRY(contact.Make(name).Add(trans));
    }
    return {};
  }

  /// Writes the changed halves, and between them the changed children, of which `last_child` writes the name's own. It
  /// is given the status so far and answers it when it has nothing to write: the result is that of the last write.
  template <class Base>
  Status Update(TradingName<Base, Row>& name, DMTransaction* trans,
                FunctionRef<Status(const Status&)> last_child) const {
    Row& row = name.row_;
    if (name.changed_.user.IsRaised()) KAVRO_TRY_ROW(this->user.DBUpdate(row, trans));
    Status last;
    if (row.is_deleted) {
      KAVRO_TRY(last = DeleteCustomFields(name, trans));
      return this->FinishUpdate(row, name.changed_, trans, last);
    }

    if (name.changed_.user.IsRaised() || name.custom_fields_.IsDirty()) {
      KAVRO_TRY_ROW(this->LoadAbmId(row, trans));
      KAVRO_TRY(last = name.custom_fields_.Update(row.abm_id, trans));
    }
    if (name.contact_->IsDirty()) KAVRO_TRY(last = name.contact_.Make(name).Update(trans));
    for (Lazy<KAVROContactEditElement>& contact : name.additional_contacts_) {
      if (contact->IsDirty()) KAVRO_TRY(last = contact.Make(name).AddOrUpdate(trans));
    }
    KAVRO_TRY(last = last_child(last));
    return this->FinishUpdate(row, name.changed_, trans, last);
  }

  /// The steps of a Delete that come before the rows are removed.
  template <class Base>
  Status RetireChildren(TradingName<Base, Row>& name, DMTransaction* trans) const {
    KAVRO_TRY(DeleteCustomFields(name, trans));
    return name.contact_.Make(name).Expire(trans);
  }

  /// `name` holds only its id.
  template <class Base>
  Status Repair(TradingName<Base, Row>& name, DMTransaction* trans) const {
    Row& row = name.row_;
    KAVRO_TRY(this->RepairMissingInternal(row, trans, [&] {
      for (char* balance : {row.end_balance_amt, row.end_balance_home_amt}) {
        DMDatabase::CopyData(balance, "0.0", sizeof(row.end_balance_amt));
      }
    }));
    KAVRO_TRY(LoadContacts(name, trans));
    return name.custom_fields_.Load(row.abm_id, trans);
  }

  /// The parts of a customer or vendor that the save of an element from a list takes from it.
  template <class Element>
  static std::vector<ListedPart> Parts() {
    std::vector<ListedPart> parts = NameParts<Element>();
    parts.push_back(PartOf<Element>([](Element & name) -> auto& { return name.additional_contacts_[0]; }));
    parts.push_back(PartOf<Element>([](Element & name) -> auto& { return name.additional_contacts_[1]; }));
    parts.push_back(PartOf<Element>([](Element & name) -> auto& { return *name.GetCustomFields(); }));
    return parts;
  }

 private:
  template <class Base>
  Status DeleteCustomFields(TradingName<Base, Row>& name, DMTransaction* trans) const {
    Status found = this->LoadAbmId(name.row_, trans);
    KAVRO_TRY(found);
    if (IsNoRecord(found)) return {};  // an abm id that the element still holds is another name's
    return name.custom_fields_.Delete(name.row_.abm_id, trans);
  }
};

/// The frame of a load: checks the transaction, clears the name, gives it its id, and runs `read`.
template <class Element>
Status LoadName(Element& name, NameRow& row, long id, DMTransaction* trans, FunctionRef<Status(DMTransaction*)> read,
                const SourceContext& where = SourceContext::Current()) {
  const auto body = [&](DMTransaction* held) {
    Listing::Forget(name);
    name.Clear();
    row.id = id;
    return read(held);
  };
  return Loading(Check::kUsable, trans, body, where);
}

}  // namespace kavro
