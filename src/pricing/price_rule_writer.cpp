/*
 * Stores a price rule together with its scopes, their details and its items through one
 * transaction. Add and Update each run inside one Operation: they write the rule's own row first
 * and then call AddOtherData, whose children take their timestamps and parent id from that rule.
 * Scopes go before items, and a scope's details follow as soon as the scope has an id. The first
 * failure at any level ends the write and becomes its result.
 */
#include <kavro/pricing/price_rule_item.h>
#include <kavro/pricing/price_rule_scope.h>
#include <kavro/pricing/price_rule_scope_detail.h>
#include <kavro/pricing/price_rule_writer.h>

#include <string>
#include <utility>

#include "core/operation.h"

using namespace kavro;

namespace {

using Rule = KAVROPriceRuleEditListElement;

/// Stores the children in index order, and releases each once it is stored. With no level open, that is once the
/// whole write has succeeded, so that a retry of a failed one stores every child.
template <class Child, class Store>
Status StoreEach(std::map<long long, Child*>& children, Store store) {
  // The count is read once, because children[index] inserts a null entry for a missing key and so
  // can grow the map. The keys must run from 0 without a gap: with keys 0 and 2 the count is 2,
  // index 1 comes up null, and the write ends with GetAllocFailed.
  for (long long index = 0, count = std::ssize(children); index < count; ++index) {
    Child*& child = children[index];
    if (!child) return Status::GetAllocFailed();
    KAVRO_TRY(store(*child));
    // The release may run after this loop has ended, so it holds a reference to the map's slot,
    // which stays valid while other keys are inserted. Details register before their scope does;
    // their slots live inside the scope, so they must be released before it.
    ConsumeWhenStored([&child] { delete std::exchange(child, nullptr); });
  }
  return {};
}

/// Copies a text into a child's field. One with a NUL inside would be stored cut at it, so it is refused as one that
/// does not fit.
template <class Element>
Status SetText(Element& element, long (Element::*set)(const char*), const std::string& text) {
  if (text.find('\0') != std::string::npos) return CopyStatus(DMDatabase::kDoesNotFit);
  return CopyStatus((element.*set)(text.c_str()));
}

Status AddDetail(const ScopeDetail& detail, long scope_id, const Rule& rule, DMTransaction* trans) {
  KAVROPriceRuleScopeDetailEditListElement element;
  element.SetTimestampTms(rule.GetTimestampTms());
  element.SetModtimestampTms(rule.GetModtimestampTms());
  element.SetPriceRuleScopeId(scope_id);
  element.SetEntityId(detail.entity_id);
  KAVRO_TRY(SetText(element, &KAVROPriceRuleScopeDetailEditListElement::SetValue, detail.value));
  return element.Add(trans, DBReturnAutoPK::Yes);
}

Status AddScope(Scope& scope, const Rule& rule, DMTransaction* trans) {
  KAVROPriceRuleScopeEditListElement element;
  element.SetTimestampTms(rule.GetTimestampTms());
  element.SetModtimestampTms(rule.GetModtimestampTms());
  element.SetPriceRuleId(rule.GetPriceRuleId());
  element.SetEntityTypeId(scope.entity_type_id);
  element.SetColumnId(scope.column_id);
  element.SetOperatorId(scope.operator_id);
  element.SetHasSubitem(scope.has_subitem);
  element.SetIncludeInactive(scope.include_inactive);
  KAVRO_TRY(SetText(element, &KAVROPriceRuleScopeEditListElement::SetValue, scope.value));
  // The details refer to the scope by its new id, so the scope's row has to be added before the
  // lambda below reads that id.
  KAVRO_TRY(element.Add(trans, DBReturnAutoPK::Yes));
  return StoreEach(scope.details, [&](const ScopeDetail& detail) {
    return AddDetail(detail, element.GetPriceRuleScopeId(), rule, trans);
  });
}

Status AddItem(const KAVROPriceRuleItem& item, const Rule& rule, DMTransaction* trans) {
  KAVROPriceRuleItemEditListElement element;
  element.SetTimestampTms(rule.GetTimestampTms());
  element.SetModtimestampTms(rule.GetModtimestampTms());
  element.SetPriceRuleId(rule.GetPriceRuleId());
  element.SetItemId(item.item_id);
  KAVRO_TRY(SetText(element, &KAVROPriceRuleItemEditListElement::SetComputedPriceAmt, item.computed_price_amt));
  return element.Add(trans);
}

}  // namespace

Status KAVROPriceRule::Add(Rule& rule, DMTransaction* trans) {
  return Operation([&] {
    KAVRO_TRY(rule.Add(trans));
    return AddOtherData(rule, trans);
  });
}

Status KAVROPriceRule::Update(Rule& rule, DMTransaction* trans) {
  return Operation([&] {
    // Only the rule's own row is updated. The scopes and items held here are then added as new
    // rows, just as in Add.
    KAVRO_TRY_ROW(rule.Update(trans));
    return AddOtherData(rule, trans);
  });
}

Status KAVROPriceRule::AddOtherData(Rule& rule, DMTransaction* trans) {
  KAVRO_TRY(StoreEach(scopes_, [&](Scope& scope) { return AddScope(scope, rule, trans); }));
  return StoreEach(items_, [&](const KAVROPriceRuleItem& item) { return AddItem(item, rule, trans); });
}
