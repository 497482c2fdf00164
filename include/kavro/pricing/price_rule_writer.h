#pragma once

#include <kavro/pricing/price_rule.h>

#include <map>
#include <string>

/// One entity that a Scope lists.
struct ScopeDetail {
  long entity_id = 0;
  std::string value{};  ///< at most 3,999 characters, and no NUL
};

/// One condition of a rule. Deleting it does not delete its details.
struct Scope {
  short entity_type_id = 0;
  short column_id = 0;
  short operator_id = 0;
  std::string value{};  ///< at most 3,999 characters, and no NUL
  std::map<long long, ScopeDetail*> details{};
  bool has_subitem = false;
  bool include_inactive = false;
};

/// The price of one item under a rule.
struct KAVROPriceRuleItem {
  long item_id = 0;
  std::string computed_price_amt{};  ///< at most 21 characters, and no NUL
};

/// Stores a rule and then its scopes, each with its details, and its item prices, inside the caller's transaction.
///
/// Make the children with `new`, and index each kind from 0 without gaps: a write that meets an empty entry ends with
/// GetAllocFailed. The writer deletes each child once it is stored and makes its entry null; it deletes none at any
/// other time. Inside your level a child counts as stored once its row is written: after a failure the entries that
/// are not null are yours to delete, and the rows written so far yours to roll back. With no level open it counts as
/// stored once the whole write has succeeded: a failure stores nothing and deletes nothing, so the same writer may be
/// tried again. Copies of a writer share its children: write only one of them.
class KAVRO_API KAVROPriceRule {
 public:
  void SetScope(Scope* scope, long index) { scopes_[index] = scope; }
  void SetPriceRuleItem(KAVROPriceRuleItem* item, long index) { items_[index] = item; }
  /// Asking for an index that was not set makes an empty entry there.
  Scope* GetScope(unsigned long long index) { return scopes_[static_cast<long long>(index)]; }
  KAVROPriceRuleItem* GetPriceRuleItem(unsigned long long index) { return items_[static_cast<long long>(index)]; }
  /// Empty entries count.
  unsigned long long GetScopeSize() const { return scopes_.size(); }
  unsigned long long GetPriceRuleItemSize() const { return items_.size(); }

  /// Set the rule's id first. The children take it, and the rule's two time stamps.
  Util::Status Add(KAVROPriceRuleEditListElement& rule, DBMgr::DMTransaction* trans);
  /// Adds the children beside the stored ones: delete those first to replace them. A rule that has no row gives 6042,
  /// with nothing written or deleted.
  Util::Status Update(KAVROPriceRuleEditListElement& rule, DBMgr::DMTransaction* trans);

 private:
  Util::Status AddOtherData(KAVROPriceRuleEditListElement& rule, DBMgr::DMTransaction* trans);

  std::map<long long, Scope*> scopes_;
  std::map<long long, KAVROPriceRuleItem*> items_;
};
