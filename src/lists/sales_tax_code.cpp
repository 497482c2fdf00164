#include <kavro/lists/sales_tax_code.h>

#include "core/entry_columns.h"

using namespace kavro;

namespace {

using enum DQE::Column;
using enum DQE::Table;
using Element = KAVROSalesTaxCodeEditListElement;
using Row = SalesTaxCodeRow;

const Table<Row> kCodes{
    "abmc_sales_tax_code",
    kTransactionTableCodes,
    {
        FlaggedColumns("sales_tax_code_id", "sales_tax_code_abm_id"),
        Number("is_taxable_bool", &Row::is_taxable),
        Text("code", &Row::code),
        Text("description", &Row::description),
        Number("purchase_tax_item_id", &Row::purchase_tax_item_id).NullWhenZero(),
        Number("sales_tax_item_id", &Row::sales_tax_item_id).NullWhenZero(),
    },
};

const List<Element> kCodeList{
    {.type = DBVelMarType::SalesTaxCode, .table = abmc_sales_tax_code, .order = sales_tax_code_id},
    {
        AsText(code, &Element::SetCode),
        AsText(description, &Element::SetDescription),
        ListedFlags<Element>(),
        AsByte(is_taxable_bool, &Element::SetIsTaxable),
        AsLong(purchase_tax_item_id, &Element::SetPurchaseTaxItemId),
        AsLong(sales_tax_item_id, &Element::SetSalesTaxItemId),
        AsLong(modtimestamp_tms, &Element::SetModtimestampTms),
        AsLong(sales_tax_code_id, &Element::SetSalesTaxCodeId),
        AsLong(timestamp_tms, &Element::SetTimestampTms),
    },
    {.id = &Element::GetSalesTaxCodeId},
};

}  // namespace

Status Element::Load(long id, DMTransaction* trans) { return kCodes.Load(*this, row_, {id}, trans); }
Status Element::Add(DMTransaction* trans) { return kCodes.Add(*this, row_, trans); }
Status Element::Update(DMTransaction* trans) { return kCodes.Update(*this, row_, trans); }

const Element* SalesTaxCodeEDIterator::GetNext() { return kCodeList.GetNext(*this, element_); }

void SalesTaxCodeEditList::Load(SalesTaxCodeEDIterator** out, DMTransaction* trans) {
  kCodeList.Load(out, trans).Ignore();
}

void SalesTaxCodeEditList::LoadElementsByModTime(SalesTaxCodeEDIterator** out, DMTransaction* trans) {
  kCodeList.LoadElementsByModTime(out, trans).Ignore();
}
