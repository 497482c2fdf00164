#pragma once

#include <kavro/core/edit_list.h>
#include <kavro/pricing/common.h>

namespace kavro {

struct PriceRuleScopeDetailRow : PricingRow {
  long price_rule_scope_detail_id;
  long price_rule_scope_id;
  long entity_id;
  char value[4000];
};

}  // namespace kavro

/// One entity that a scope of a price rule lists.
class KAVRO_API KAVROPriceRuleScopeDetailEditListElement : public DMDatabase {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans);
  Util::Status Add(DBMgr::DMTransaction* trans, DBReturnAutoPK read_back);
  Util::Status Update(long id, DBMgr::DMTransaction* trans);
  Util::Status Delete(long id, DBMgr::DMTransaction* trans);
  Util::Status DeleteByPriceRuleScope(long price_rule_scope_id, DBMgr::DMTransaction* trans);
  void Clear() { ClearRow(row_); }

  KAVRO_NUMBER(long, PriceRuleScopeDetailId, row_.price_rule_scope_detail_id)
  KAVRO_NUMBER(long, PriceRuleScopeId, row_.price_rule_scope_id)
  KAVRO_NUMBER(long, EntityId, row_.entity_id)
  KAVRO_TEXT(Value, row_.value)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, TimestampTms, row_.timestamp_tms)
  KAVRO_NUMBER(long, ModtimestampTms, row_.modtimestamp_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)

 private:
  kavro::PriceRuleScopeDetailRow row_{};
};

/// Its elements lack the scope's id and the modification stamp.
class KAVRO_API PriceRuleScopeDetailEDIterator
    : public kavro::ElementIterator<KAVROPriceRuleScopeDetailEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROPriceRuleScopeDetailEditListElement* GetNext();
};

/// The details of one scope, or the changed ones of all scopes, by id. All scopes share one load stamp.
class KAVRO_API PriceRuleScopeDetailEditList : public EditList {
 public:
  void Load(PriceRuleScopeDetailEDIterator** out, long price_rule_scope_id, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(PriceRuleScopeDetailEDIterator** out, DBMgr::DMTransaction* trans);
};
