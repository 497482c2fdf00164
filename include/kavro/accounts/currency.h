#pragma once

#include <kavro/core/entry.h>

namespace kavro {

struct CurrencyRow : FlaggedRow {
  char name[65];
  char code[17];
  char symbol[17];
  float current_rate;
  long symbol_position;
  char decimal_separator[2];
  char separator[2];
  char separator_grouping[33];
  long decimal_places;
  short is_emu;
  short is_user_defined_currency;
  long gain_loss_account_id;
};

}  // namespace kavro

/// One currency: its current rate and how its amounts are written.
class KAVRO_API KAVROCurrencyEditListElement : public kavro::FlaggedEntry<kavro::CurrencyRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  KAVRO_NUMBER(long, CurrencyId, row_.id)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_TEXT(Code, row_.code)
  KAVRO_TEXT(Symbol, row_.symbol)
  KAVRO_NUMBER(float, CurrentRate, row_.current_rate)
  KAVRO_NUMBER(long, SymbolPosition, row_.symbol_position)
  KAVRO_TEXT(DecimalSeparator, row_.decimal_separator)
  /// Between groups of digits. Unlike the decimal separator it may be a blank.
  KAVRO_TEXT(Separator, row_.separator)
  KAVRO_TEXT(SeparatorGrouping, row_.separator_grouping)
  KAVRO_NUMBER(long, DecimalPlaces, row_.decimal_places)
  KAVRO_NUMBER(short, IsEMU, row_.is_emu)
  KAVRO_NUMBER(short, IsUserDefinedCurrency, row_.is_user_defined_currency)
  KAVRO_NUMBER(long, GainLossAccountId, row_.gain_loss_account_id)
  KAVRO_READ_ONLY_TEXT(CurrencyAbmId, row_.abm_id)
};

/// Its elements have the company id. Only a name that does not fit ends the walk; another such text comes empty.
class KAVRO_API CurrencyEDIterator : public kavro::ElementIterator<KAVROCurrencyEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROCurrencyEditListElement* GetNext();
};

/// The currencies, by id.
class KAVRO_API CurrencyEditList : public EditList {
 public:
  void Load(CurrencyEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(CurrencyEDIterator** out, DBMgr::DMTransaction* trans);
};
