// The custom-field values that price rules filter by: one set for items and one for customers, each for the whole
// company file. A set is only ever added to or emptied; emptying an empty one gives 6042, which is no failure.
#pragma once

#include <kavro/core/element.h>

namespace kavro {

struct PriceRuleFilterRow {
  long id;
  char field_value[4000];
};

}  // namespace kavro

/// One value of the item set. The caller chooses the id.
class KAVRO_API KAVROPriceRuleItemCfEditListElement : public DMDatabase {
 public:
  Util::Status Add(DBMgr::DMTransaction* trans);
  Util::Status DeleteAll(DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  KAVRO_NUMBER(long, PriceRuleItemCfId, row_.id)
  KAVRO_TEXT(FieldValue, row_.field_value)

 private:
  kavro::PriceRuleFilterRow row_{};
};

/// One value of the customer set. The caller chooses the id.
class KAVRO_API KAVROPriceRuleCustCfEditListElement : public DMDatabase {
 public:
  Util::Status Add(DBMgr::DMTransaction* trans);
  Util::Status DeleteAll(DBMgr::DMTransaction* trans);
  void Clear() { row_ = {}; }

  KAVRO_NUMBER(long, PriceRuleCustCfId, row_.id)
  KAVRO_TEXT(FieldValue, row_.field_value)

 private:
  kavro::PriceRuleFilterRow row_{};
};

/// Another way to write the customer set. Without a transaction it gives -4, and for any failed statement -6023.
class KAVRO_API DBPriceRuleCustomField {
 public:
  /// Stores the position as the id, and the value untrimmed, neither ever as NULL. Refuses more than 30 characters.
  Util::Status DBCustFieldInsert(int position, const char* value, DBMgr::DMTransaction* trans) const;
  /// Empties the set.
  Util::Status DBCustFieldDelete(DBMgr::DMTransaction* trans) const;
};
