#pragma once

#include <kavro/core/entry.h>
#include <kavro/platform/tstring.h>

namespace kavro {

struct ExchangeRateRow : FlaggedRow {
  long currency_id;
  char as_of_date[11];
  float exchange_rate;
  short is_auto_rate;
  char name[32];
};

}  // namespace kavro

/// The rate of one currency as of a date.
class KAVRO_API KAVROExchangeRateHistoryEditListElement : public kavro::FlaggedEntry<kavro::ExchangeRateRow> {
 public:
  Util::Status Load(long id, DBMgr::DMTransaction* trans) override;
  Util::Status Add(DBMgr::DMTransaction* trans) override;
  Util::Status Update(DBMgr::DMTransaction* trans) override;

  KAVRO_NUMBER(long, ExchangeRateHistoryId, row_.id)
  KAVRO_NUMBER(long, CurrencyId, row_.currency_id)
  KAVRO_TEXT(AsOfDate, row_.as_of_date)
  KAVRO_NUMBER(float, ExchangeRate, row_.exchange_rate)
  KAVRO_NUMBER(short, IsAutoRate, row_.is_auto_rate)
  KAVRO_TEXT(Name, row_.name)
  KAVRO_READ_ONLY_TEXT(ExchangeRateHistoryAbmId, row_.abm_id)
};

/// Its elements have the company id. A name that does not fit comes empty.
class KAVRO_API ExchangeRateHistoryEDIterator : public kavro::ElementIterator<KAVROExchangeRateHistoryEditListElement> {
 public:
  using ElementIterator::ElementIterator;
  const KAVROExchangeRateHistoryEditListElement* GetNext();
};

/// The rates of all currencies, by id.
class KAVRO_API ExchangeRateHistoryEditList : public EditList {
 public:
  void Load(ExchangeRateHistoryEDIterator** out, DBMgr::DMTransaction* trans);
  void LoadElementsByModTime(ExchangeRateHistoryEDIterator** out, DBMgr::DMTransaction* trans);

  /// The currency's rates that are not deleted and are dated on or before the date: the latest first, and the higher
  /// id first within a day. The id is decimal text. Fails as a load does, and leaves the load stamp alone.
  void QueryLatestExchangeRateByCurrencyAndDate(ExchangeRateHistoryEDIterator** out, const Util::TString& currency_id,
                                                const Util::TString& as_of_date, DBMgr::DMTransaction* trans);
};
