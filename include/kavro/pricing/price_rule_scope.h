#pragma once

#include <kavro/core/edit_list.h>
#include <kavro/pricing/common.h>

namespace kavro {

struct PriceRuleScopeRow : PricingRow {
  long price_rule_scope_id;
  short entity_type_id;
  short column_id;
  short operator_id;
  char value[4000];
  long price_rule_id;
  short has_subitem;
  short include_inactive;
};

}  // namespace kavro

/// One condition of a price rule: a column of an entity type, an operator and a value.
/// Deleting a scope leaves its details in place.
class KAVRO_API KAVROPriceRuleScopeEditListElement : public DMDatabase {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans);
  Util::Status Add(DBMgr::DMTransaction* trans, DBReturnAutoPK read_back);
  Util::Status Update(long id, DBMgr::DMTransaction* trans);
  Util::Status Delete(long id, DBMgr::DMTransaction* trans);
  Util::Status DeleteByPriceRule(long price_rule_id, DBMgr::DMTransaction* trans);
  void Clear() { ClearRow(row_); }

  KAVRO_NUMBER(long, PriceRuleScopeId, row_.price_rule_scope_id)
  KAVRO_NUMBER(short, EntityTypeId, row_.entity_type_id)
  KAVRO_NUMBER(short, ColumnId, row_.column_id)
  KAVRO_NUMBER(short, OperatorId, row_.operator_id)
  KAVRO_TEXT(Value, row_.value)
  KAVRO_NUMBER(long, PriceRuleId, row_.price_rule_id)
  KAVRO_NUMBER(short, HasSubitem, row_.has_subitem)
  KAVRO_NUMBER(short, IncludeInactive, row_.include_inactive)
  KAVRO_READ_ONLY_TEXT(DbModifiedTms, row_.db_modified_tms)
  KAVRO_NUMBER(long, TimestampTms, row_.timestamp_tms)
  KAVRO_NUMBER(long, ModtimestampTms, row_.modtimestamp_tms)
  KAVRO_NUMBER(long, CompanyId, row_.company_id)

 private:
  kavro::PriceRuleScopeRow row_{};
};

/// Its elements lack the rule's id and the modification stamp.
class KAVRO_API PriceRuleScopeEDIterator : public kavro::ElementIterator<KAVROPriceRuleScopeEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROPriceRuleScopeEditListElement* GetNext();
};

/// The scopes of one rule, or the changed ones of all rules, by id. All rules share one load stamp.
class KAVRO_API PriceRuleScopeEditList : public EditList {
 public:
  void Load(PriceRuleScopeEDIterator** out, long price_rule_id, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(PriceRuleScopeEDIterator** out, DBMgr::DMTransaction* trans);
};
