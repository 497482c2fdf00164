#include <kavro/items/item.h>

#include "core/list.h"

using namespace kavro;

namespace {

using Element = KAVROItemEditListElement;

/// The columns of the two canned queries, in their order.
const ListColumns<Element> kItemColumns{
    AsText({}, &Element::SetAssemblyBuildPointQnty),
    AsLong({}, &Element::SetAssetAccountId),
    AsLong({}, &Element::SetCogsAccountId),
    AsShort({}, &Element::SetDepositType),
    AsText({}, &Element::SetDescription),
    AsByte({}, &Element::SetIsDeleted),
    AsByte({}, &Element::SetIsDeletePending),
    AsByte({}, &Element::SetIsGroup),
    AsByte({}, &Element::SetIsHidden),
    AsByte({}, &Element::SetIsPassThru),
    AsLong({}, &Element::SetItemId),
    AsShort({}, &Element::SetItemType),
    AsLong({}, &Element::SetModtimestampTms),
    AsText({}, &Element::SetName),
    AsText({}, &Element::SetOnHandQnty),
    AsText({}, &Element::SetOnOrderQnty),
    AsLong({}, &Element::SetParentId),
    AsLong({}, &Element::SetPostAccountId),
    AsByte({}, &Element::SetPrintGrouped),
    AsText({}, &Element::SetPurchaseDescription),
    AsText({}, &Element::SetReorderPointQnty),
    AsText({}, &Element::SetSalesOrderQnty),
    AsText({}, &Element::SetSalesPriceAmt),
    AsText({}, &Element::SetSalesPricePct),
    AsText({}, &Element::SetSalesPriceQnty),
    AsShort({}, &Element::SetSpecialType),
    AsShort({}, &Element::SetSublevel),
    AsLong({}, &Element::SetTimestampTms),
    AsByte({}, &Element::SetIsAmtInclTax),
    AsByte({}, &Element::SetIsUsedOnPurchase),
    AsShort({}, &Element::SetSalesTaxReturnLine),
    AsLong({}, &Element::SetPurchaseTaxCodeId),
    AsText({}, &Element::SetGrossSalesPriceAmt),
    AsText({}, &Element::SetGrossSalesPricePct),
    AsText({}, &Element::SetGrossSalesPriceQnty),
    AsText({}, &Element::SetGrossUnitCostAmt),
    AsText({}, &Element::SetGrossUnitCostQnty),
    AsDate({}, &Element::SetPurchaseDate),
    AsText({}, &Element::SetAssetManagerNum),
    AsText({}, &Element::SetUnitCostAmt),
    AsText({}, &Element::SetUnitCostQnty),
    AsLong({}, &Element::SetSalesTaxCodeId),
    AsLong({}, &Element::SetPaymentMethodId),
    AsLong({}, &Element::SetTaxAgencyId),
    AsLong({}, &Element::SetPreferredVendorId),
    AsLong({}, &Element::SetCategoryId),
    AsByte({}, &Element::SetWasImported),
    AsByte({}, &Element::SetIsNew),
    AsText({}, &Element::SetCostBasisAmt),
    AsText({}, &Element::SetAccumulatedDepreciationAmt),
    AsText({}, &Element::SetBookValueAmt),
    AsDate({}, &Element::SetSaleDate),
    AsText({}, &Element::SetLocation),
    AsText({}, &Element::SetPurchaseDescription2),
    AsText({}, &Element::SetAverageCostQnty),
    AsText({}, &Element::SetNotes),
    AsText({}, &Element::SetPoNum),
    AsText({}, &Element::SetSaleExpenseAmt),
    AsText({}, &Element::SetSerialNum),
    AsLong({}, &Element::SetNumGroupedItems),
    AsText({}, &Element::SetVendorMFG),
    AsDate({}, &Element::SetWarrantyExpireDate),
    AsText({}, &Element::SetManufacturerPartNum),
    AsText({}, &Element::SetToBeBuiltByPendingBuildTxnsQnty),
    AsText({}, &Element::SetRequiredByPendingBuildTxnsQnty),
    AsLong({}, &Element::SetUnitSetId),
    AsText({}, &Element::SetListIdent),
    AsText({}, &Element::SetExternalIdent),
    AsByte({}, &Element::SetHasAttachments),
    AsText({}, &Element::SetMarkupAmt),
    AsText({}, &Element::SetMarkupPct),
    AsShort({}, &Element::SetActionMarkup),
    AsShort({}, &Element::SetActionIfSnNonUnique),
    AsShort({}, &Element::SetActionIfSnMissing),
    AsShort({}, &Element::SetActionIfSnMandatory),
    AsShort({}, &Element::SetIsSnLotNumberEnabled),
    AsShort({}, &Element::SetExpirationDateState),
    AsShort({}, &Element::SetActionIfSnNotAvailable),
    AsLong({}, &Element::SetClassId),
    AsShort({}, &Element::SetActionIfExpDateBlank),
    Unread<Element>({}),
    AsText({}, &Element::SetReorderInventoryQnty),
    AsText({}, &Element::SetReorderAssemblyQnty),
    AsText({}, &Element::SetBeforeOverrideUnitCostAmt),
    AsShort({}, &Element::SetPrefCostOverride),
    AsShort({}, &Element::SetPrefAssemblyMarkup),
};

const List<Element> kItemList{
    {.type = DBVelMarType::Item},
    kItemColumns.Lenient(),
    {
        .id = &Element::GetItemId,
        .parts = {PartOf<Element>([](Element & item) -> auto& { return *item.GetGroupedItems(); }),
                  PartOf<Element>([](Element& item) -> auto& { return *item.GetCustomFields(); })},
        .clears = true,
    }};

}  // namespace

const Element* ItemEDIterator::GetNext() { return kItemList.GetNext(*this, element_); }

void ItemEditList::Load(ItemEDIterator** out, DMTransaction* trans) {
  kItemList.Stamped(trans, [&](const char*) { return ListBase::QueryCanned(out, trans, "ItemLoadQuery"); }).Ignore();
}

void ItemEditList::LoadElementsByModTime(ItemEDIterator** out, DMTransaction* trans) {
  const Status status = kItemList.Stamped(trans, [&](const char* last_stamp) {
    return ListBase::QueryCanned(out, trans, "ItemLoadQuerywithParameters", {{"sybChangeDate", last_stamp}});
  });
  if (status.Failed()) Util::LogFailure()("LoadElementsByModTime - ItemLoadQuerywithParameters - Query Failed");
}

Status ItemEditList::ProcessCannedQuery(ItemEDIterator** out, DQE::IDBDynamicCannedQuery* query) {
  return Loading([&] { return query ? ListBase::ProcessQuery(out, *query) : Status::GetNullPtrArg(); });
}
