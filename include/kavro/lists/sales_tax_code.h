#pragma once

#include <kavro/core/entry.h>

namespace kavro {

struct SalesTaxCodeRow : FlaggedRow {
  short is_taxable;
  char code[4];
  char description[32];
  long purchase_tax_item_id;
  long sales_tax_item_id;
};

}  // namespace kavro

/// A short tax code, with the tax items for purchases and for sales.
class KAVRO_API KAVROSalesTaxCodeEditListElement : public kavro::FlaggedEntry<kavro::SalesTaxCodeRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  KAVRO_NUMBER(long, SalesTaxCodeId, row_.id)
  KAVRO_READ_ONLY_TEXT(SalesTaxCodeAbmId, row_.abm_id)
  KAVRO_NUMBER(short, IsTaxable, row_.is_taxable)
  KAVRO_TEXT(Code, row_.code)
  KAVRO_TEXT(Description, row_.description)
  KAVRO_NUMBER(long, PurchaseTaxItemId, row_.purchase_tax_item_id)
  KAVRO_NUMBER(long, SalesTaxItemId, row_.sales_tax_item_id)
};

class KAVRO_API SalesTaxCodeEDIterator : public kavro::ElementIterator<KAVROSalesTaxCodeEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROSalesTaxCodeEditListElement* GetNext();
};

/// The sales tax codes, by id.
class KAVRO_API SalesTaxCodeEditList : public EditList {
 public:
  void Load(SalesTaxCodeEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(SalesTaxCodeEDIterator** out, DBMgr::DMTransaction* trans);
};
